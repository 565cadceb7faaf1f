#include "CDatabaseDoc.h"

#include "CLibrary.h"
#include "DocConstants.h"

void CDatabaseDoc::SetConnectStrings(CString main, CString second, CString third)
{
    m_strConnectMain = main;
    m_strConnectSecond = second;
    m_strConnectThird = third;
}

CString CDatabaseDoc::GetTypeDoc(CString, CString)
{
    return CString();
}

CString CDatabaseDoc::GetInterfaceDoc(CString, CString, bool)
{
    return CString();
}

CString CDatabaseDoc::GetMemberDoc(CString, CString, CString, bool, CString)
{
    return CString();
}

CString CDatabaseDoc::LinkQualifiedNames(CString text)
{
    return text;
}

CString CDatabaseDoc::GetCustomTag()
{
    return JAVADOC_CUSTOM_TAG;
}

// The library pages need the documentation databases; without them there is nothing to write.
void CLibrary::WriteLibraryDocs(CDatabaseDoc*)
{
}

/*
 * Both constructors fill the fixed name tables; the second reads entries from the given source,
 * and the custom tag comes from a shared constant.
 */
#include "CDatabaseDoc.h"

#include "DocConstants.h"

CDatabaseDoc::CDatabaseDoc()
{
    InitNameTables();
}

CDatabaseDoc::CDatabaseDoc(drevik::DocSource& source) : m_pSource(&source)
{
    InitNameTables();
}

// The connections close with m_queries.
CDatabaseDoc::~CDatabaseDoc() = default;

CString CDatabaseDoc::GetCustomTag()
{
    return JAVADOC_CUSTOM_TAG;
}

// The documentation lookups that the header block and the writers make: whether documentation
// is on, the custom tag and the comment text of a type or member. Documentation is on only in
// runs that write on one thread (the database connections are not shared).
#pragma once

#include "CDatabaseDoc.h"
#include "Platform.h"

class CType;

namespace drevik {

class DocLookups
{
public:
    explicit DocLookups(CDatabaseDoc& doc) : m_doc(doc) {}

    DocLookups(const DocLookups&) = delete;
    DocLookups& operator=(const DocLookups&) = delete;

    bool IsDocEnabled() const { return m_doc.IsDocEnabled(); }
    CString GetCustomTag() const { return m_doc.GetCustomTag(); }
    CString GetTypeDoc(const CString& typeLibPath, const CString& typeName) const
    {
        return m_doc.GetTypeDoc(typeLibPath, typeName);
    }
    CString GetInterfaceDoc(const CString& typeLibPath, const CString& typeName, bool noPlatforms) const
    {
        return m_doc.GetInterfaceDoc(typeLibPath, typeName, noPlatforms);
    }
    CString GetMemberDoc(const CString& typeLibPath, const CString& typeName, const CString& javaMemberName,
                         bool isAccessor, const CString& comName) const
    {
        return m_doc.GetMemberDoc(typeLibPath, typeName, javaMemberName, isAccessor, comName);
    }
    CString GetComTypeName(const CType* type) const { return m_doc.GetComTypeName(type); }
    static CString LinkQualifiedNames(const CString& text) { return CDatabaseDoc::LinkQualifiedNames(text); }

private:
    CDatabaseDoc& m_doc;
};

}  // namespace drevik

// The documentation database object the generator owns. It carries the two switches the
// writers test before they ask for documentation: the documentation switch (off for the whole
// command-line run) and the mapping switch. The database connections and the Javadoc
// composition are not built yet: while no connection is open every text getter answers "".
#pragma once

#include "Platform.h"

class CDatabaseDoc
{
public:
    // Both switches start on; the generator's constructor turns documentation off at once.
    CDatabaseDoc() = default;
    virtual ~CDatabaseDoc() = default;

    CDatabaseDoc(const CDatabaseDoc&) = delete;
    CDatabaseDoc& operator=(const CDatabaseDoc&) = delete;

    bool IsDocEnabled() const { return m_bDocEnabled; }
    bool IsMappingEnabled() const { return m_bMappingEnabled; }
    void SetDocEnabled(bool on) { m_bDocEnabled = on; }
    // Sets the mapping switch; reading the mapping file comes with the documentation layer.
    void SetMappingEnabled(bool on) { m_bMappingEnabled = on; }
    // Keeps the three connect strings (main, second, third); connections are not opened yet.
    void SetConnectStrings(CString main, CString second, CString third);

    // Documentation texts for the generated comments; "" without an open connection.
    CString GetTypeDoc(CString typeLibPath, CString typeName);
    CString GetInterfaceDoc(CString typeLibPath, CString typeName, bool noPlatforms);
    CString GetMemberDoc(CString typeLibPath, CString typeName, CString javaMemberName,
                         bool isAccessor, CString comName);
    // Qualified Java names followed by a blank become links; unchanged without documentation.
    CString LinkQualifiedNames(CString text);
    // The custom Javadoc tag ("@kelpundoc").
    CString GetCustomTag();

    bool m_bDocEnabled = true;
    bool m_bMappingEnabled = true;
    CString m_strConnectMain;
    CString m_strConnectSecond;
    CString m_strConnectThird;
};

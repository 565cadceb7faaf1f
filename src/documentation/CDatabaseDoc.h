// The documentation database object the generator owns: three read-only connections to the
// documentation databases (main, second, third), the SELECT statements through which the
// Javadoc composition and the library pages read them, the fixed name tables and the rows of
// the key-value mapping file, and the two switches the writers test before they ask for
// documentation: the documentation switch (off for the whole command-line run) and the
// mapping switch.
#pragma once

#include "Database.h"
#include "Platform.h"

#include <memory>

class CDatabaseDoc
{
public:
    // Both switches start on; the generator's constructor turns documentation off at once.
    CDatabaseDoc();
    virtual ~CDatabaseDoc();

    CDatabaseDoc(const CDatabaseDoc&) = delete;
    CDatabaseDoc& operator=(const CDatabaseDoc&) = delete;

    bool IsDocEnabled() const { return m_bDocEnabled; }
    bool IsMappingEnabled() const { return m_bMappingEnabled; }
    void SetDocEnabled(bool on) { m_bDocEnabled = on; }
    // Sets the mapping switch; switching it on (re)reads the mapping file.
    void SetMappingEnabled(bool on);

    // Keeps the three connect strings and opens them (OpenConnections).
    void SetConnectStrings(CString main, CString second, CString third);
    bool ResetConnectStrings();
    // Closes the three connections, then opens each whose connect string is not empty,
    // read-only. A connection that cannot be opened raises CDBException after all three are
    // closed again.
    bool OpenConnections();
    // The connection that documents the type library at `typeLibPath`, chosen by its file name.
    CDatabase* GetConnection(CString typeLibPath);

    // "SELECT fields FROM table [WHERE where] ; " with `fields` as one name (`singleField` 1)
    // or a ";" list; a name with a blank or a hyphen goes between double quotes.
    static CString BuildSelect(CString table, CString fields, CString where, int singleField);
    // Runs "SELECT fields FROM table [WHERE where] ; " on `db` and returns the text of every
    // selected field, row by row (only the first row with `firstRowOnly`). `singleField` 1
    // takes `fields` as one name, anything else as a ";" list. A failed statement prints its
    // error text on standard output and gives an empty result, as does a connection that is
    // missing or not open.
    std::unique_ptr<CStringArray> ExecuteQuery(CDatabase* db, CString table, CString fields, CString where,
                                               int singleField, bool firstRowOnly);
    // The same on the current connection, compared by `whereField op 'value'`; an empty
    // value gives an empty result.
    std::unique_ptr<CStringArray> QueryRows(CString table, CString fields, CString whereField, CString op,
                                            CString value, int singleField);
    // The first selected text, or "".
    CString QueryValue(CString table, CString field, CString whereField, CString op, CString value);

    // Name tables: a library's Java package, reference folder, overview page and diagram
    // prefix; without a row, derived from the name without its four-character prefix.
    void InitNameTables();
    CString GetJavaPackage(CString libName);
    CString GetReferenceFolder(CString libName);
    CString GetOverviewPageName(CString libName);
    CString GetDiagramPrefix(CString libName);
    // Reads "infopath-guid.txt" from the ConfigPath directory into m_mapInfoPathGuid, adding
    // and replacing rows; a file that cannot be read changes nothing.
    void LoadMappingFile();

    // Documentation texts for the generated comments; "" without an open connection.
    CString GetTypeDoc(CString typeLibPath, CString typeName);
    CString GetInterfaceDoc(CString typeLibPath, CString typeName, bool noPlatforms);
    CString GetMemberDoc(CString typeLibPath, CString typeName, CString javaMemberName,
                         bool isAccessor, CString comName);
    // Qualified Java names followed by a blank become links; unchanged without documentation.
    CString LinkQualifiedNames(CString text);
    // The custom Javadoc tag ("@kelpundoc").
    CString GetCustomTag();

    CDatabase m_dbMain;
    CDatabase m_dbSecond;
    CDatabase m_dbThird;
    CDatabase* m_pCurrentDb = nullptr;
    CString m_strConnectMain;
    CString m_strConnectSecond;
    CString m_strConnectThird;
    bool m_bDocEnabled = true;
    bool m_bMappingEnabled = true;
    CStringArray m_arrEditions;
    CStringArray m_arrExtensions;
    CMapStringToString m_mapLibraryPackage;
    CMapStringToString m_mapOverviewPage;
    CMapStringToString m_mapDiagramPrefix;
    CMapStringToString m_mapReferenceFolder;
    CMapStringToString m_mapBeanFolders;
    CMapStringToString m_mapInfoPathGuid;
};

// The documentation database object the generator owns: three read-only connections to the
// documentation databases (main, second, third), the SELECT statements through which the
// Javadoc composition and the library pages read them, the fixed name tables and the rows of
// the key-value mapping file, and the two switches the writers test before they ask for
// documentation: the documentation switch (off for the whole command-line run) and the
// mapping switch.
#pragma once

#include "Database.h"
#include "KeptTexts.h"
#include "Platform.h"
#include "SqlStatement.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CInterface;
class ITypeLib;
class CMember;
class COutputEvents;
class CType;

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
    // The sink that hears of library pages that cannot be written; without one they are
    // printed on standard output.
    void SetEvents(COutputEvents* events) { m_pEvents = events; }

    // For the time of one generation run, while the databases, the type libraries and the
    // model stand still, each composed text, library name and availability sentence is
    // formed once and then taken again (a coclass repeats the members of its interfaces).
    class RunScope
    {
    public:
        explicit RunScope(CDatabaseDoc& doc) : m_doc(doc) { m_doc.SetRunCaching(true); }
        ~RunScope() { m_doc.SetRunCaching(false); }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        CDatabaseDoc& m_doc;
    };
    // Starts reading the tables that the composition reads on every open connection, so that
    // they are there by its first statement (see CDatabase::StartReadingTable).
    void StartReadingTables();

    // Keeps the three connect strings, opens them (OpenConnections) and starts reading the
    // composition's tables (StartReadingTables) while the caller goes on.
    void SetConnectStrings(CString main, CString second, CString third);
    // Closes the three connections, then opens each whose connect string is not empty,
    // read-only. A connection that cannot be opened raises CDBException after all three are
    // closed again.
    bool OpenConnections();
    // The connection that documents the type library at `typeLibPath`, chosen by its file name.
    CDatabase* GetConnection(const CString& typeLibPath);

    // "SELECT fields FROM table [WHERE where] ; " with `fields` as one name (`singleField` 1)
    // or a ";" list; a name with a blank or a hyphen goes between double quotes.
    static CString BuildSelect(CString table, CString fields, CString where, int singleField);
    // The same on the current connection, compared by `whereField op 'value'`; an empty
    // value gives an empty result.
    std::unique_ptr<CStringArray> QueryRows(CString table, CString fields, CString whereField, CString op,
                                            CString value, int singleField);
    // The first selected text, or "".
    CString QueryValue(const CString& table, const CString& field, const CString& whereField,
                       const CString& op, const CString& value);
    // The fields of the ";" list `fields` of the first row that QueryValue would read one by
    // one, in one statement, into `values` (empty without such a row). False, with nothing
    // printed, when the statement fails.
    bool QueryFirstRow(const CString& table, const CString& fields, const CString& whereField,
                       const CString& op, const CString& value, std::vector<CString>& values);

    // Name tables: a library's Java package, reference folder, overview page and diagram
    // prefix; without a row, derived from the name without its four-character prefix.
    void InitNameTables();
    CString GetJavaPackage(CString libName);
    CString GetReferenceFolder(CString libName);
    CString GetOverviewPageName(CString libName);
    CString GetDiagramPrefix(CString libName);
    // Reads "infopath-guid.txt" from the ConfigPath directory into m_mapInfoPathGuid, adding
    // and replacing rows; a file that cannot be read changes nothing. One that is no regular
    // file, and a line longer than 64 KiB (which ends the reading), are reported.
    void LoadMappingFile();

    // Documentation texts for the generated comments: the comment lines composed from the
    // entry of a type or member; "" without an open connection or an entry.
    CString GetTypeDoc(const CString& typeLibPath, const CString& typeName);
    // The same without the Supported Platforms section when `noPlatforms` is set.
    CString GetInterfaceDoc(const CString& typeLibPath, const CString& typeName, bool noPlatforms);
    CString GetMemberDoc(const CString& typeLibPath, const CString& typeName, const CString& javaMemberName,
                         bool isAccessor, const CString& comName);
    // The type library's own name; "" when it cannot be loaded.
    CString GetLibraryName(const CString& typeLibPath);
    // Library name + "::" + name, or "" without a library name.
    CString GetDocKey(const CString& typeLibPath, const CString& name);
    // The key of a member: accessors under their COM accessor form (get_X, put_X, putref_X),
    // other members under their COM name.
    CString GetMemberDocKey(const CString& typeLibPath, const CString& typeName,
                            const CString& javaMemberName, bool isAccessor, const CString& comName);
    // The type library at `typeLibPath` (one reference for the caller), or null.
    static ITypeLib* LoadTypeLibrary(CString typeLibPath);
    // The COM name of a type whose Java name the clash rule may have changed (the name its
    // documentation is filed under).
    CString GetComTypeName(const CType* type);
    // The Java name the clash rule gives a type of COM name `comName`.
    static CString GetJavaTypeName(CString comName);
    // The Java name a member of COM name `comName` had before the generator renamed it against
    // a clash (prefix, "Proxy" suffix, conflicting coclass method, repeated name); `javaName`
    // itself when it holds no such name.
    static CString GetMemberBaseName(CString javaName, CString comName);
    // The comment lines of the entry filed under `docKey`, on the connection of the library,
    // which stays the current connection afterwards.
    CString ComposeJavadoc(const CString& typeLibPath, const CString& docKey, bool noPlatforms);
    // The availability sentence of the library row `libKey` on the current connection.
    CString GetLibraryAvailability(const CString& libKey);
    // The example filed under `title`, cleaned; "" when there is none.
    CString GetExample(const CString& title);
    // Database text made safe inside a Java comment: "/*" and "*/" get a backslash, and an odd
    // backslash run before 'u' one more. CleanDocText also trims it.
    static CString EscapeDocText(CString value);
    static CString CleanDocText(CString value);
    // The custom Javadoc tag ("@kelpundoc").
    CString GetCustomTag();

    // The sentence naming the editions that include a library and the extension it requires,
    // from the library's product code; "" for a code that names neither.
    CString GetProductAvailability(int code);

    // Links of the documentation texts turned into links between the generated pages.
    // Every help-page href of `text` becomes the relative URL of its generated page, or is
    // removed when it names a member that is not found; "&nbsp;" becomes a blank.
    CString ConvertHtmlLinks(CString text, const CString& typeLibPath);
    // Parses the href attribute of `text` at `pos` (the index of "href"): the link target
    // through its ".htm", or "" for an attribute of another shape. Moves `pos` onto the closing
    // quote, sets `isScript` for a script jump and gives the "#..." anchor of the target.
    static CString ExtractHrefTarget(CString text, int& pos, bool& isScript, CString* anchor = nullptr);
    // The relative URL of the generated page of a help-page target; "" for a member that is
    // not found.
    CString RewriteDocLink(bool isScript, const CString& link, const CString& typeLibPath);
    // Finds the Java method that the COM member name `member` of type `typeName` stands for;
    // on success `member` holds its anchor text, name and parameter signature, and
    // `javaTypeName`, when given, the Java name of the type.
    bool ResolveMemberLink(const CString& typeLibPath, CString typeName, CString& member,
                           CString* javaTypeName = nullptr);
    // The index of the first type of `library` (loaded from `typeLibPath`) named `typeName`
    // ignoring case; -1 when there is none.
    int FindTypeIndex(ITypeLib* library, const CString& typeLibPath, const CString& typeName);
    // The first inline link tag of `text` with its member resolved to the Java method.
    CString ConvertLinkTags(CString typeLibPath, CString text);
    // The " * @see target\n" lines of a ";" list of documentation keys and keywords.
    CString BuildSeeAlso(const CString& typeLibPath, const CString& seeAlsos);
    // The @see target (package[.type[#anchor]]) of a documentation key; "" without "::".
    CString GetSeeAlsoTarget(const CString& typeLibPath, const CString& docKey);
    // Qualified Java names of the component library followed by a blank become HTML links.
    static CString LinkQualifiedNames(CString text);
    // The library pages: "package.html" of one library, and of each control's bean package
    // when it is the controls library (in a folder "beans" beside the output folder).
    void DocumentLibrary(CString typeLibPath, CString outputDir, bool dirIsPackageDir);
    // Writes one "package.html" into `directory` (or into the package's folder below it),
    // creating the folders; a path that cannot be a folder is reported and skipped.
    void WritePackageHtml(CString libName, CString shortDescription, CString availabilitySection,
                          CString directory, bool dirIsPackageDir, bool oneLevelDeeper);
    // Opens `path` for writing in text mode, or raises CFileException with the real cause.
    static void OpenForWriting(CStdioFile& file, const char* path);
    // Reports a page that cannot be written, or a file that cannot be read, as an error, naming
    // the path concerned.
    void ReportPageProblem(CString message, CString path);
    // The file name of a type-library path without its folder and its four-character
    // extension; a "\\N" resource number after the file is dropped first.
    static CString GetLibName(CString typeLibPath);
    // The path of the type library `libName` in the folder of `typeLibPath`; "" when that
    // path names no folder.
    static CString GetSiblingTypeLibPath(CString typeLibPath, CString libName);

    // The keys of the documentation entries whose keyword list holds `keyword`.
    std::unique_ptr<CStringArray> FindByKeyword(CString keyword);
    // Appends "(" + the Java parameter types of `member` + ")", the signature part of an anchor.
    static void AppendParamSignature(CMember* member, CString& out, CInterface* declaringType);

    // The three connections (0 main, 1 second, 2 third) and their connect strings; the
    // connection the statements run on.
    CDatabase& GetConnectionAt(int index) { return *Connections()[index]; }
    const CString& GetConnectString(int index) const { return *ConnectStrings()[index]; }
    CDatabase* GetCurrentConnection() const { return m_pCurrentDb; }
    // Makes the connection that documents the type library at `typeLibPath` the current one.
    void UseConnection(const CString& typeLibPath) { m_pCurrentDb = GetConnection(typeLibPath); }
    // The rows read from the mapping file.
    const CMapStringToString& GetInfoPathGuids() const { return m_mapInfoPathGuid; }
    // The fixed name tables.
    struct NameTables {
        const CMapStringToString& libraryPackage;
        const CMapStringToString& referenceFolder;
        const CMapStringToString& overviewPage;
        const CMapStringToString& diagramPrefix;
        const CMapStringToString& beanFolders;
    };
    NameTables GetNameTables() const
    {
        return {m_mapLibraryPackage, m_mapReferenceFolder, m_mapOverviewPage, m_mapDiagramPrefix,
                m_mapBeanFolders};
    }

    // Lookup tables the links and the name lookups keep per interface and per library.
    // The members of an interface by the kinds of name a member link gives (Java name, Java
    // name before a rename, COM name), folded as CompareNoCase compares; the first member of
    // each name. Made again when the interface's member count changes.
    struct MemberNames {
        int count = -1;
        std::unordered_map<std::string, CMember*> byKind[3];
    };
    // The type names of a library as GetComTypeName reads them: every name, and the first name
    // behind each Java name the clash rule changed.
    struct ComTypeNames {
        std::unordered_set<std::string> comNames;
        std::unordered_map<std::string, CString> renamedFrom;
        CString Find(const CString& javaName) const;
    };

private:
    // Runs `sql` on `db`, handing `take` the recordset at each selected row (only the first row
    // with `firstRowOnly`); a connection that is missing or not open selects nothing. A failed
    // statement prints its error text on standard output (each text once in a run), or, given
    // `failed`, sets that; false then.
    bool ExecuteRows(CDatabase* db, const CString& sql, bool firstRowOnly, bool* failed,
                     const std::function<void(CRecordset&)>& take);
    // The texts of every selected field, row by row, of the statement on the current connection
    // compared by `whereField op 'value'` (see ExecuteRows); empty when it fails.
    std::unique_ptr<CStringArray> SelectWhere(const CString& table, const CString& fields,
                                              const CString& whereField, const CString& op,
                                              const CString& value, int singleField, bool firstRowOnly,
                                              bool* failed);
    // SelectWhere handing `take` the recordset at each selected row instead of collecting their
    // texts; false when the statement failed.
    bool SelectWhereRows(const CString& table, const CString& fields, const CString& whereField,
                         const CString& op, const CString& value, int singleField, bool firstRowOnly,
                         bool* failed, const std::function<void(CRecordset&)>& take);
    // Switches the run's caching on or off (RunScope); either way forgets what was kept.
    void SetRunCaching(bool on);
    std::array<CDatabase*, 3> Connections() { return {&m_dbMain, &m_dbSecond, &m_dbThird}; }
    std::array<const CString*, 3> ConnectStrings() const
    {
        return {&m_strConnectMain, &m_strConnectSecond, &m_strConnectThird};
    }

    CDatabase m_dbMain;
    CDatabase m_dbSecond;
    CDatabase m_dbThird;
    CDatabase* m_pCurrentDb = nullptr;
    // The path GetConnection was last asked about and its answer.
    CString m_strLastConnectionPath;
    CDatabase* m_pLastConnection = nullptr;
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
    COutputEvents* m_pEvents = nullptr;
    // Per type-library path: the library the index was made from and its lower-cased type
    // names with the index of the first type of each name.
    struct TypeNameIndex {
        ITypeLib* library = nullptr;
        std::unordered_map<std::string, int> firstIndex;
    };
    std::map<std::string, TypeNameIndex> m_typeNameIndexes;
    // What a run keeps (RunScope): composed texts by library path, key and platforms switch,
    // library names by path, availability sentences by connection and library key, linked
    // types.
    bool m_bRunCaching = false;
    struct ComposedTexts {
        std::string typeLibPath;
        bool noPlatforms;
        KeptTexts byKey;
    };
    std::vector<ComposedTexts> m_composed;
    // The composed texts kept for `typeLibPath` and `noPlatforms`, by documentation key.
    KeptTexts& ComposedTextsOf(const CString& typeLibPath, bool noPlatforms);
    std::unordered_map<std::string, CString> m_mapLibraryNames;
    std::unordered_map<std::string, CString> m_mapAvailability;
    // The availability sentence asked for last: its connection, library key and text.
    struct LastAvailability {
        CDatabase* db;
        CString libKey;
        CString sentence;
    };
    std::optional<LastAvailability> m_lastAvailability;
    // The model object of each type a link names, by library path and lower-cased name.
    std::unordered_map<std::string, CType*> m_mapLinkedTypes;
    std::unordered_map<const CInterface*, MemberNames> m_memberNames;
    // The type names of each library a run asked about, by library path.
    std::unordered_map<std::string, ComTypeNames> m_mapComTypeNames;
    // The keys of each keyword that selected rows, by connection and keyword.
    std::unordered_map<std::string, std::vector<CString>> m_mapKeywordKeys;
    // SelectWhereRows' statements by the table, fields, compared field and operator they were
    // asked with (a few shapes, made by the code): each parsed once (none for a statement that
    // goes as text), with the recordset of its last lookup and the connection that ran it.
    struct KeyedStatement {
        std::string table, fields, whereField, op;
        bool oneField = false;
        std::optional<SqlStatement> statement;
        std::unique_ptr<CRecordset> records;
        CDatabase* db = nullptr;
    };
    std::deque<KeyedStatement> m_keyedStatements;
    // The error texts of failed statements printed since the run began or the connections
    // were opened: each is printed once.
    std::unordered_set<std::string> m_reportedFailures;
    // GetLibName and GetJavaPackage of the last path and library the links asked about; the
    // package only while a run keeps texts (the name tables stand still then).
    const CString& LibNameOf(const CString& typeLibPath);
    const CString& JavaPackageOf(const CString& libName);
    std::optional<std::pair<CString, CString>> m_lastLibName;
    std::optional<std::pair<CString, CString>> m_lastJavaPackage;
    // The way from a page to the folder of the last package a help-page link named.
    std::optional<std::pair<CString, CString>> m_lastPackagePath;
    std::string m_linkKey;  // ResolveMemberLink's key of a linked type, its room used again
};

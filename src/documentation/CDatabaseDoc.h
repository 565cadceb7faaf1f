// The documentation database object the generator owns: the Javadoc composition, the link
// conversion and the library pages, which turn the entries of the documentation databases into
// documentation text; the fixed name tables and the rows of the key-value mapping file; and the
// two switches the writers test before they ask for documentation: the documentation switch
// (off for the whole command-line run) and the mapping switch. The entries are read through a
// DocSource: its own DocQueries (the three connections), or one that a test hands it.
#pragma once

#include "DocQueries.h"
#include "DocSource.h"
#include "KeptTexts.h"
#include "Platform.h"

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
    // The entries are read through the object's own connections.
    CDatabaseDoc();
    // The same reading the entries from `source`, which outlives the object; the connections
    // stay unused.
    explicit CDatabaseDoc(drevik::DocSource& source);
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
    // made once and then used again (a coclass repeats the members of its interfaces).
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
    // The connections (see DocQueries).
    void SetConnectStrings(CString main, CString second, CString third)
    {
        m_queries.SetConnectStrings(std::move(main), std::move(second), std::move(third));
    }
    CDatabase* GetConnection(const CString& typeLibPath) { return m_queries.GetConnection(typeLibPath); }
    static CString BuildSelect(CString table, CString fields, CString where, int singleField)
    {
        return drevik::DocQueries::BuildSelect(table, fields, where, singleField);
    }
    std::unique_ptr<CStringArray> QueryRows(CString table, CString fields, CString whereField, CString op,
                                            CString value, int singleField)
    {
        return m_queries.QueryRows(table, fields, whereField, op, value, singleField);
    }
    CString QueryValue(const CString& table, const CString& field, const CString& whereField,
                       const CString& op, const CString& value)
    {
        return m_queries.QueryValue(table, field, whereField, op, value);
    }
    CDatabase& GetConnectionAt(int index) { return m_queries.GetConnectionAt(index); }
    const CString& GetConnectString(int index) const { return m_queries.GetConnectString(index); }
    CDatabase* GetCurrentConnection() const { return m_queries.GetCurrentConnection(); }
    // Makes the database that documents the type library at `typeLibPath` the one the
    // composition reads.
    void UseConnection(const CString& typeLibPath) { m_pSource->UseLibrary(typeLibPath); }

    // Name tables: a library's Java package, reference folder, overview page and diagram
    // prefix; without a row, derived from the name without its four-character prefix.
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
    // The key of a member: accessors under their COM accessor form (get_X, put_X, putref_X),
    // other members under their COM name.
    CString GetMemberDocKey(const CString& typeLibPath, const CString& typeName,
                            const CString& javaMemberName, bool isAccessor, const CString& comName);
    // The COM name of a type whose Java name the clash rule may have changed (the name its
    // documentation is filed under).
    CString GetComTypeName(const CType* type);
    // The Java name a member of COM name `comName` had before the generator renamed it against
    // a clash (prefix, "Proxy" suffix, conflicting coclass method, repeated name); `javaName`
    // itself when it holds no such name.
    static CString GetMemberBaseName(CString javaName, CString comName);
    // The comment lines of the entry filed under `docKey`, on the connection of the library,
    // which stays the current connection afterwards.
    CString ComposeJavadoc(const CString& typeLibPath, const CString& docKey, bool noPlatforms);
    // The availability sentence of the library row `libKey` on the current connection.
    CString GetLibraryAvailability(const CString& libKey);
    // Database text made safe inside a Java comment, and trimmed (see EscapeDocText).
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

    // The keys of the documentation entries whose keyword list holds `keyword`.
    std::unique_ptr<CStringArray> FindByKeyword(CString keyword);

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
    // Fills the fixed name tables.
    void InitNameTables();
    // The type library's own name; "" when it cannot be loaded.
    CString GetLibraryName(const CString& typeLibPath);
    // Library name + "::" + name, or "" without a library name.
    CString GetDocKey(const CString& typeLibPath, const CString& name);
    // The type library at `typeLibPath` (one reference for the caller), or null.
    static ITypeLib* LoadTypeLibrary(CString typeLibPath);
    // The Java name the clash rule gives a type of COM name `comName`.
    static CString GetJavaTypeName(CString comName);
    // The example filed under `title`, cleaned; "" when there is none.
    CString GetExample(const CString& title);
    // Database text made safe inside a Java comment: "/*" and "*/" get a backslash, and an odd
    // backslash run before 'u' one more.
    static CString EscapeDocText(CString value);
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
    // Appends "(" + the Java parameter types of `member` + ")", the signature part of an anchor.
    static void AppendParamSignature(CMember* member, CString& out, CInterface* declaringType);
    // Switches the run's caching on or off (RunScope); either way forgets what was kept.
    void SetRunCaching(bool on);

    drevik::DocQueries m_queries;
    // Where the entries are read: m_queries, or the source the object was made with.
    drevik::DocSource* m_pSource = &m_queries;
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
    // names with the index of the first type of each.
    struct TypeNameIndex {
        ITypeLib* library = nullptr;
        std::unordered_map<std::string, int> firstIndex;
    };
    std::map<std::string, TypeNameIndex> m_typeNameIndexes;
    // What a run keeps (RunScope), forgotten when it starts and when it ends.
    bool m_bRunCaching = false;
    struct ComposedTexts {
        std::string typeLibPath;
        bool noPlatforms;
        KeptTexts byKey;
    };
    // The availability sentence asked for last: its database, library key and text.
    struct LastAvailability {
        int database;
        CString libKey;
        CString sentence;
    };
    struct RunCaches {
        // Composed texts by library path, platforms switch and key.
        std::vector<ComposedTexts> composed;
        // Library names by path.
        std::unordered_map<std::string, CString> libraryNames;
        // Availability sentences by database and library key.
        std::unordered_map<std::string, CString> availability;
        std::optional<LastAvailability> lastAvailability;
        // The model object of each type a link names, by library path and lower-cased name.
        std::unordered_map<std::string, CType*> linkedTypes;
        std::unordered_map<const CInterface*, MemberNames> memberNames;
        // The type names of each library a run asked about, by library path.
        std::unordered_map<std::string, ComTypeNames> comTypeNames;
        // The keys of each keyword that selected rows, by database and keyword.
        std::unordered_map<std::string, std::vector<CString>> keywordKeys;
        // The Java package of the last library the links asked about.
        std::optional<std::pair<CString, CString>> lastJavaPackage;
        // The way from a page to the folder of the last package a help-page link named (kept
        // outside a run too, for the one link being made).
        std::optional<std::pair<CString, CString>> lastPackagePath;
    };
    RunCaches m_run;
    // The composed texts kept for `typeLibPath` and `noPlatforms`, by documentation key.
    KeptTexts& ComposedTextsOf(const CString& typeLibPath, bool noPlatforms);
    // GetLibName and GetJavaPackage of the last path and library the links asked about; the
    // package only while a run keeps texts (the name tables stand still then).
    const CString& LibNameOf(const CString& typeLibPath);
    const CString& JavaPackageOf(const CString& libName);
    std::optional<std::pair<CString, CString>> m_lastLibName;
    std::string m_linkKey;  // ResolveMemberLink's key of a linked type, its buffer used again
};

// The generation driver: one run loads every registered type library into the model and hands
// each type of a library with an output directory to the writer of its kind.
#include "CDrevikerator.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CLibrary.h"
#include "CModule.h"
#include "COutputEvents.h"
#include "CStruct.h"
#include "CType.h"
#include "OptionState.h"
#include "ParallelJobs.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Empties the type registries on every way out of a run, so that no half-built type object
// of a failed run is met again by a later run in the same process.
struct RegistryCleaner {
    RegistryCleaner() = default;
    RegistryCleaner(const RegistryCleaner&) = delete;
    RegistryCleaner& operator=(const RegistryCleaner&) = delete;
    ~RegistryCleaner() { ClearTypeRegistries(); }
};

} // namespace

void CDrevikerator::Generate(CString typeLibrary, CString packageName, CString outputPath)
{
    if (!typeLibrary.IsEmpty()) {
        // An empty output path names no directory to search.
        if (!g_bInteractiveMode && m_bDontOverwrite && !outputPath.IsEmpty()) {
            CFileFind finder;
            if (finder.FindFile(outputPath + m_strPathSeparator + "*.java"))
                _com_issue_error(DISP_E_TYPEMISMATCH);
        }
        CLibrary::SetLibraryPackage(typeLibrary, packageName);
        CLibrary::AddLibraryToGenerate(typeLibrary, outputPath);
    }

    g_bParamDirectionWarned = true;
    BuildOptionsComment();
    m_nRefusedTypes = 0;
    m_setRefusals.clear();

    CLibrary library;
    RegistryCleaner cleaner;
    g_bIDispatchOnly = m_bIDispatchOnly;
    library.Load(m_pEvents);
    CLibrary::GetFirstLibraryToGenerate(&m_strPackage, &m_strOutputDir);

    CObArray* enums = nullptr;
    CObArray* classes = nullptr;
    CObArray* interfaces = nullptr;
    CObArray* structs = nullptr;
    CObArray* modules = nullptr;
    GetTypeRegistries(&enums, &classes, &interfaces, &structs, &modules);

    CString opening;
    if (!opening.LoadString(10018))
        opening.Empty();
    m_pEvents->Message(false, opening, "");
    m_pEvents->SetNrItemsToProcess(enums->GetSize() + classes->GetSize() + interfaces->GetSize()
                                   + structs->GetSize() + modules->GetSize());

    // Every type to be written, in the order one thread writes them, with its directory.
    struct Job {
        CType* type;
        CString dir;
    };
    std::vector<Job> jobs;
    std::size_t firstJob[6] = {};
    CObArray* registries[5] = {enums, classes, interfaces, structs, modules};
    for (int r = 0; r < 5; ++r) {
        firstJob[r] = jobs.size();
        for (int i = 0; i < registries[r]->GetSize(); ++i) {
            CType* type = static_cast<CType*>(registries[r]->GetAt(i));
            CString dir;
            // A type with a name that cannot be Java is refused here, with a message.
            if (type && GetOutputDirectory(type, dir) && AcceptJavaNames(type))
                jobs.push_back({type, dir + m_strPathSeparator});
        }
    }
    firstJob[5] = jobs.size();

    // The model's one change for writing is made before any writer runs: writers only read it.
    for (std::size_t j = firstJob[1]; j < firstJob[2]; ++j) {
        CClass* coclass = static_cast<CClass*>(jobs[j].type);
        if (coclass->m_arrInterfaces.GetSize() > 0)
            coclass->RemoveUnknownInterface();
    }

    // Types whose files share a path: the later one in order keeps the file, which is said.
    // Jobs joined by a shared path are written one after another, so that the bytes never
    // depend on the number of threads.
    std::vector<std::size_t> chainOf(jobs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j)
        chainOf[j] = j;
    const auto root = [&](std::size_t j) {
        while (chainOf[j] != j)
            j = chainOf[j] = chainOf[chainOf[j]];
        return j;
    };
    std::unordered_map<std::string, std::size_t> writer;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        for (const CString& path : PlannedOutputFiles(jobs[j].type, jobs[j].dir)) {
            const auto [at, added] = writer.emplace(path.str(), j);
            if (added || at->second == j)
                continue;
            const CString earlier = jobs[at->second].type->GetQualifiedName();
            const CString later = jobs[j].type->GetQualifiedName();
            m_pEvents->Message(true,
                               "The file " + path + " is written for both " + earlier + " and " + later
                                   + "; the file of " + later + " is kept.",
                               path);
            const std::size_t a = root(at->second);
            const std::size_t b = root(j);
            chainOf[std::max(a, b)] = std::min(a, b);
            at->second = j;
        }
    }

    // Walks the jobs of one registry, reporting progress for every type of it, written or
    // not, as it goes.
    auto walk = [&](int r, auto write) {
        std::size_t next = firstJob[r];
        for (int i = 0; i < registries[r]->GetSize(); ++i) {
            m_pEvents->ItemProcessed();
            if (next < firstJob[r + 1] && jobs[next].type == registries[r]->GetAt(i)) {
                write(jobs[next].type, jobs[next].dir);
                ++next;
            }
        }
    };
    // Coclasses and interfaces make most of the output. Written to files, the files of each
    // depend only on the model, which is read-only now, so they are written side by side.
    // Files kept in memory go to the sink in order, one by one.
    const bool sideBySide = m_bGenerateFiles && !m_docDatabase.IsDocEnabled();
    auto walkSideBySide = [&](int r, auto write) {
        if (!sideBySide) {
            walk(r, write);
            return;
        }
        for (int i = 0; i < registries[r]->GetSize(); ++i)
            m_pEvents->ItemProcessed();
        std::vector<std::vector<std::size_t>> chains;
        std::unordered_map<std::size_t, std::size_t> chainAt;
        for (std::size_t j = firstJob[r]; j < firstJob[r + 1]; ++j) {
            const auto [at, added] = chainAt.emplace(root(j), chains.size());
            if (added)
                chains.emplace_back();
            chains[at->second].push_back(j);
        }
        RunJobChains(chains, WriterThreadCount(), [&](std::size_t j) { write(jobs[j].type, jobs[j].dir); });
    };

    walk(0, [&](CType* t, CString& d) { WriteEnum(static_cast<CEnum*>(t), d, library); });
    walkSideBySide(1, [&](CType* t, CString& d) { WriteCoClass(static_cast<CClass*>(t), d, library); });
    walkSideBySide(2, [&](CType* t, CString& d) { WriteInterface(static_cast<CInterface*>(t), d, library); });
    walk(3, [&](CType* t, CString& d) { WriteStruct(static_cast<CStruct*>(t), d, library); });
    walk(4, [&](CType* t, CString& d) { WriteModule(static_cast<CModule*>(t), d, library); });

    if (m_docDatabase.IsDocEnabled())
        CLibrary::WriteLibraryDocs(&m_docDatabase);

    ClearTypeRegistries();
    FailOnRefusedTypes();
    ReportMessage("Finished");
}

bool CDrevikerator::GetOutputDirectory(CType* type, CString& dir)
{
    if (!type->m_bMapped)
        return false;
    dir = CLibrary::GetLibraryOutputDir(type->m_strLibId);
    return !dir.IsEmpty();
}

void CDrevikerator::ReportMessage(CString msg)
{
    m_pEvents->Message(false, msg, "");
}

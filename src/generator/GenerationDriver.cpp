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
#include "JavaNames.h"
#include "OptionState.h"
#include "ParallelJobs.h"
#include "ReplacementFile.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

// Gives back the method declarations a run keeps for interface writers, on every way out of it.
struct ShelvesCleaner {
    explicit ShelvesCleaner(SignatureShelves& shelves) : m_shelves(shelves) { m_shelves.Clear(); }
    ShelvesCleaner(const ShelvesCleaner&) = delete;
    ShelvesCleaner& operator=(const ShelvesCleaner&) = delete;
    ~ShelvesCleaner() { m_shelves.Clear(); }
    SignatureShelves& m_shelves;
};

// How a collision message names a type: by its qualified name, with its kind when the other
// type has the same name, and with its library too when the kinds are the same as well.
CString CollidingTypeName(const CType& type, const CType& other)
{
    const CString name = type.GetQualifiedName();
    if (name != other.GetQualifiedName())
        return name;
    const auto kindOf = [](const CType& t) {
        switch (t.m_nTypeKind) {
        case TKIND_ENUM:
            return "enumeration";
        case TKIND_RECORD:
            return "record";
        case TKIND_MODULE:
            return "module";
        case TKIND_DISPATCH:
            return "dispinterface";
        case TKIND_COCLASS:
            return "coclass";
        default:
            return "interface";
        }
    };
    const CString described = CString("the ") + kindOf(type) + " " + name;
    if (type.m_nTypeKind != other.m_nTypeKind)
        return described;
    return described + " of the type library '" + type.GetLibraryPath() + "'";
}

}  // namespace

// The types of a run that are to be written, in the order one thread writes them: enumerations,
// coclasses, interfaces, records, modules. Jobs whose files share a path are joined, so that
// they are written one after another whatever the number of threads; so are a coclass and the
// interface whose signatures its writer keeps.
struct WritingPlan {
    enum { Enums, Classes, Interfaces, Structs, Modules, Kinds };
    struct Job {
        CType* type;
        CString dir;  // the output directory with the separator
    };
    CObArray* registries[Kinds] = {};
    std::vector<Job> jobs;
    std::size_t firstJob[Kinds + 1] = {};  // the jobs of kind k are firstJob[k] .. firstJob[k + 1] - 1
    std::vector<std::size_t> joinedTo;     // a forest over the jobs: one tree per chain
    std::size_t sharedFiles = 0;           // paths that two jobs write: the earlier one's file is lost

    std::size_t Root(std::size_t j)
    {
        while (joinedTo[j] != j)
            j = joinedTo[j] = joinedTo[joinedTo[j]];
        return j;
    }
    void Join(std::size_t a, std::size_t b)
    {
        a = Root(a);
        b = Root(b);
        joinedTo[std::max(a, b)] = std::min(a, b);
    }
    // The jobs of kinds first .. last in chains: joined jobs in one chain, in order, chains in
    // the order of their first job. Side by side, the chains with the most members to write
    // come first, so that the longest ones do not start last and keep one thread busy while
    // the others wait.
    std::vector<std::vector<std::size_t>> Chains(int first, int last, bool sideBySide)
    {
        std::vector<std::vector<std::size_t>> chains;
        std::vector<std::size_t> costs;
        std::unordered_map<std::size_t, std::size_t> chainAt;
        for (int kind = first; kind <= last; ++kind) {
            for (std::size_t j = firstJob[kind]; j < firstJob[kind + 1]; ++j) {
                const auto [at, added] = chainAt.emplace(Root(j), chains.size());
                if (added) {
                    chains.emplace_back();
                    costs.push_back(0);
                }
                chains[at->second].push_back(j);
                costs[at->second] += Cost(kind, jobs[j].type);
            }
        }
        if (!sideBySide)
            return chains;
        std::vector<std::size_t> order(chains.size());
        for (std::size_t c = 0; c < order.size(); ++c)
            order[c] = c;
        std::stable_sort(order.begin(), order.end(),
                         [&costs](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
        std::vector<std::vector<std::size_t>> sorted;
        sorted.reserve(chains.size());
        for (const std::size_t c : order)
            sorted.push_back(std::move(chains[c]));
        return sorted;
    }
    // About how much writing a job is: the members its files carry.
    static std::size_t Cost(int kind, CType* type)
    {
        std::size_t members = 1;
        if (kind == Interfaces) {
            members += static_cast<std::size_t>(static_cast<CInterface*>(type)->m_arrMembers.GetSize());
        } else if (kind == Classes) {
            const auto* coclass = static_cast<CClass*>(type);
            for (INT_PTR i = 0; i < coclass->m_arrInterfaces.GetSize(); ++i)
                if (const CInterface* itf = coclass->GetInterface(i))
                    members += static_cast<std::size_t>(itf->m_arrMembers.GetSize());
            for (INT_PTR i = 0; i < coclass->m_arrSourceInterfaces.GetSize(); ++i)
                if (const CInterface* itf = coclass->GetSourceInterface(i))
                    members += static_cast<std::size_t>(itf->m_arrMembers.GetSize());
        }
        return members;
    }
};

void CDrevikerator::Generate(CString typeLibrary, CString packageName, CString outputPath)
{
    if (!typeLibrary.IsEmpty()) {
        // An empty output path names no directory to search.
        if (!g_bInteractiveMode && m_bDontOverwrite && !outputPath.IsEmpty()) {
            CFileFind finder;
            if (finder.FindFile(outputPath + m_strPathSeparator + "*.java"))
                throw _com_error(DISP_E_TYPEMISMATCH,
                                 "The output folder " + outputPath.str()
                                     + " holds Java files, and DontOverwrite keeps them.");
        }
        CLibrary::SetLibraryPackage(typeLibrary, packageName);
        CLibrary::AddLibraryToGenerate(typeLibrary, outputPath);
    }

    g_bParamDirectionWarned = true;
    // Folders made for this run hold only its files once it ends: a later run compares its
    // files with them, however this one ends.
    struct FoldersWritten {
        ~FoldersWritten() { drevik::ForgetFoldersMade(); }
    } const foldersWritten;
    const CDatabaseDoc::RunScope documentationRun(m_docDatabase);
    BuildOptionsComment();
    m_nRefusedTypes = 0;
    m_setRefusals.clear();

    CLibrary library;
    RegistryCleaner cleaner;
    g_bIDispatchOnly = m_bIDispatchOnly;
    library.Load(m_pEvents);
    CLibrary::GetFirstLibraryToGenerate(&m_strPackage, &m_strOutputDir);

    WritingPlan plan;
    CObArray** registries = plan.registries;
    GetTypeRegistries(&registries[WritingPlan::Enums], &registries[WritingPlan::Classes],
                      &registries[WritingPlan::Interfaces], &registries[WritingPlan::Structs],
                      &registries[WritingPlan::Modules]);

    CString opening;
    if (!opening.LoadString(10018))
        opening.Empty();
    m_pEvents->Message(false, opening, "");
    int count = 0;
    for (CObArray* types : plan.registries)
        count += types->GetSize();
    m_pEvents->SetNrItemsToProcess(count);

    PlanWriting(plan);
    auto& jobs = plan.jobs;
    auto& firstJob = plan.firstJob;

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
    // depend only on the model, which is read-only now, so they are written side by side, all
    // of them in one go. Files kept in memory go to the sink in order, one by one.
    auto writeCoClass = [&](CType* t, CString& d) { WriteCoClass(static_cast<CClass*>(t), d, library); };
    auto writeInterface = [&](CType* t, CString& d) {
        WriteInterface(static_cast<CInterface*>(t), d, library);
    };
    walk(WritingPlan::Enums, [&](CType* t, CString& d) { WriteEnum(static_cast<CEnum*>(t), d, library); });
    if (m_output.GenerateFiles() && !m_docDatabase.IsDocEnabled()) {
        for (const int r : {WritingPlan::Classes, WritingPlan::Interfaces})
            for (int i = 0; i < registries[r]->GetSize(); ++i)
                m_pEvents->ItemProcessed();
        const std::size_t firstInterface = firstJob[WritingPlan::Interfaces];
        const unsigned threads = drevik::WriterThreadCount();
        const ShelvesCleaner shelvesCleaner(m_signatureShelves);
        PairSignatureShelves(plan);
        drevik::RunJobChains(plan.Chains(WritingPlan::Classes, WritingPlan::Interfaces, threads > 1), threads,
                             [&](std::size_t j) {
                                 if (j < firstInterface)
                                     writeCoClass(jobs[j].type, jobs[j].dir);
                                 else
                                     writeInterface(jobs[j].type, jobs[j].dir);
                             });
    } else {
        walk(WritingPlan::Classes, writeCoClass);
        walk(WritingPlan::Interfaces, writeInterface);
    }
    walk(WritingPlan::Structs,
         [&](CType* t, CString& d) { WriteStruct(static_cast<CStruct*>(t), d, library); });
    walk(WritingPlan::Modules,
         [&](CType* t, CString& d) { WriteModule(static_cast<CModule*>(t), d, library); });

    if (m_docDatabase.IsDocEnabled())
        CLibrary::WriteLibraryDocs(&m_docDatabase);

    if (m_bModelKeptAtExit)
        AbandonTypeRegistries();
    else
        ClearTypeRegistries();
    FailOnLostTypes(plan.sharedFiles);
    ReportMessage("Finished");
}

void CDrevikerator::PlanWriting(WritingPlan& plan)
{
    // The types to write with their output directories, with the checks of their names; the
    // checks are cheap beside the writing, so they run on this thread (threads started for
    // them cost more than they spare).
    std::vector<WritingPlan::Job> candidates;
    std::size_t firstCandidate[WritingPlan::Kinds + 1] = {};
    for (int kind = 0; kind < WritingPlan::Kinds; ++kind) {
        firstCandidate[kind] = candidates.size();
        CObArray* types = plan.registries[kind];
        for (int i = 0; i < types->GetSize(); ++i) {
            CType* type = static_cast<CType*>(types->GetAt(i));
            CString dir;
            if (type && GetOutputDirectory(type, dir))
                candidates.push_back({type, dir});
        }
    }
    firstCandidate[WritingPlan::Kinds] = candidates.size();
    std::vector<CString> refusals(candidates.size());
    std::vector<const CType*> unmapped(candidates.size());
    // Coclasses come last: the interfaces found sound are not walked again from every coclass
    // that implements them.
    const std::size_t firstClass = firstCandidate[WritingPlan::Classes];
    const std::size_t classes = firstCandidate[WritingPlan::Classes + 1] - firstClass;
    for (std::size_t k = 0; k < candidates.size() - classes; ++k) {
        const std::size_t c = k < firstClass ? k : k + classes;
        refusals[c] = RefusedJavaNames(candidates[c].type, nullptr, &unmapped[c]);
    }
    drevik::FlatSet<const CType*> clean;
    for (std::size_t c = firstCandidate[WritingPlan::Interfaces];
         c < firstCandidate[WritingPlan::Interfaces + 1]; ++c)
        if (refusals[c].IsEmpty())
            clean.insert(candidates[c].type);
    for (std::size_t c = firstClass; c < firstClass + classes; ++c)
        refusals[c] = RefusedJavaNames(candidates[c].type, &clean, &unmapped[c]);
    std::unordered_set<std::string> warnedLibraries;
    for (int kind = 0; kind < WritingPlan::Kinds; ++kind) {
        plan.firstJob[kind] = plan.jobs.size();
        for (std::size_t c = firstCandidate[kind]; c < firstCandidate[kind + 1]; ++c) {
            // A type with a name that cannot be Java is refused here, with a message.
            if (!AcceptJavaNames(refusals[c]))
                continue;
            plan.jobs.push_back({candidates[c].type, candidates[c].dir + m_strPathSeparator});
            // The Java of a written type that names another library's type without a package
            // does not compile: the library is named once, with the first type that does so.
            if (const CType* target = unmapped[c];
                target && warnedLibraries.insert(target->m_strLibId.str()).second)
                m_pEvents->Warning("The type library '" + CLibrary::GetUnmappedLibraryPath(target->m_strLibId)
                                       + "' is not mapped to a Java package, but "
                                       + candidates[c].type->GetQualifiedName() + " refers to its type "
                                       + target->m_strName + ": the Java names " + target->m_strName
                                       + " without a package, which does not compile. Map the library to a "
                                         "package.",
                                   "");
        }
    }
    plan.firstJob[WritingPlan::Kinds] = plan.jobs.size();

    // The model's one change for writing is made before any writer runs: writers only read it.
    for (std::size_t j = plan.firstJob[WritingPlan::Classes]; j < plan.firstJob[WritingPlan::Interfaces];
         ++j) {
        CClass* coclass = static_cast<CClass*>(plan.jobs[j].type);
        if (coclass->m_arrInterfaces.GetSize() > 0)
            coclass->RemoveUnknownInterface();
    }

    // Types whose files share a path: the later one in order keeps the file, which is said.
    plan.joinedTo.resize(plan.jobs.size());
    for (std::size_t j = 0; j < plan.jobs.size(); ++j)
        plan.joinedTo[j] = j;
    std::vector<std::vector<CString>> files(plan.jobs.size());
    for (std::size_t j = 0; j < plan.jobs.size(); ++j)
        files[j] = PlannedOutputFiles(plan.jobs[j].type, plan.jobs[j].dir);
    std::unordered_map<std::string, std::size_t> writer;
    for (std::size_t j = 0; j < plan.jobs.size(); ++j) {
        for (const CString& path : files[j]) {
            const auto [at, added] = writer.emplace(path.str(), j);
            if (added || at->second == j)
                continue;
            const CType& first = *plan.jobs[at->second].type;
            const CType& second = *plan.jobs[j].type;
            const CString earlier = CollidingTypeName(first, second);
            const CString later = CollidingTypeName(second, first);
            m_pEvents->Message(true,
                               "The file " + path + " is written for both " + earlier + " and " + later
                                   + "; the file of " + later + " is kept.",
                               path);
            ++plan.sharedFiles;
            plan.Join(at->second, j);
            at->second = j;
        }
    }
}

void CDrevikerator::PairSignatureShelves(WritingPlan& plan)
{
    // A coclass is paired with the first interface it delegates to, when that interface is
    // written in this run and not paired yet; the two jobs are joined, the coclass's first.
    std::unordered_map<const CType*, std::size_t> interfaceJob;
    for (std::size_t j = plan.firstJob[WritingPlan::Interfaces];
         j < plan.firstJob[WritingPlan::Interfaces + 1]; ++j)
        interfaceJob.emplace(plan.jobs[j].type, j);
    for (std::size_t j = plan.firstJob[WritingPlan::Classes]; j < plan.firstJob[WritingPlan::Interfaces];
         ++j) {
        const auto* coclass = static_cast<const CClass*>(plan.jobs[j].type);
        for (INT_PTR i = 0; i < coclass->m_arrInterfaces.GetSize(); ++i) {
            const CInterface* itf = coclass->GetInterface(i);
            if (!itf || coclass->IsConflictingInterface(itf))
                continue;
            const auto at = interfaceJob.find(itf);
            if (at != interfaceJob.end() && m_signatureShelves.Pair(*coclass, *itf))
                plan.Join(j, at->second);
            break;
        }
    }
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

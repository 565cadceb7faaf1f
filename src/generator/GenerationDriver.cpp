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

    // Walks one registry up to the size it had when the walk began, calling the writer for
    // every type that is to be generated.
    auto walk = [&](CObArray* types, auto write) {
        const int count = types->GetSize();
        for (int i = 0; i < count; ++i) {
            m_pEvents->ItemProcessed();
            CType* type = static_cast<CType*>(types->GetAt(i));
            if (!type)
                continue;
            CString dir;
            if (!GetOutputDirectory(type, dir) || !AcceptJavaNames(type))
                continue;
            CString typeDir = dir + m_strPathSeparator;
            write(type, typeDir);
        }
    };
    // Coclasses and interfaces make most of the output. Written to files, the files of each
    // depend only on the model, which their writers leave as the next one needs it, so they
    // are written side by side. Files kept in memory go to the sink in order, one by one.
    const bool sideBySide = m_bGenerateFiles && !m_docDatabase.IsDocEnabled();
    auto walkSideBySide = [&](CObArray* types, auto write) {
        if (!sideBySide) {
            walk(types, write);
            return;
        }
        std::vector<std::pair<CType*, CString>> jobs;
        walk(types, [&](CType* t, CString& d) { jobs.emplace_back(t, d); });
        RunParallelJobs(jobs.size(), WriterThreadCount(),
                        [&](std::size_t i) { write(jobs[i].first, jobs[i].second); });
    };

    walk(enums, [&](CType* t, CString& d) { WriteEnum(static_cast<CEnum*>(t), d, library); });
    walkSideBySide(classes, [&](CType* t, CString& d) { WriteCoClass(static_cast<CClass*>(t), d, library); });
    walkSideBySide(interfaces,
                   [&](CType* t, CString& d) { WriteInterface(static_cast<CInterface*>(t), d, library); });
    walk(structs, [&](CType* t, CString& d) { WriteStruct(static_cast<CStruct*>(t), d, library); });
    walk(modules, [&](CType* t, CString& d) { WriteModule(static_cast<CModule*>(t), d, library); });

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

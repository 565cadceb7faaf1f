// The library documentation pages: one "package.html" per generated library, with its short
// description, the links to its overview and object-model diagram and its availability, and
// one more per control of the controls library, in the bean packages.
#include "CDatabaseDoc.h"

#include "CLibrary.h"
#include "COutputEvents.h"
#include "CStringUtil.h"
#include "DocConstants.h"
#include "FileSystem.h"
#include "LibraryRegistration.h"

#include <cstdio>

namespace {

// The folders and files a page may use; longer paths cannot be held by the platform.
constexpr int kMaxPath = 259;

}  // namespace

void CLibrary::WriteLibraryDocs(CDatabaseDoc* doc)
{
    // Only a library with both a type-library path and an output folder gets pages; a missing
    // folder makes Lookup leave outputDir empty.
    POSITION position = g_mapLibIdToPath.GetStartPosition();
    while (position) {
        CString libId, path, outputDir;
        g_mapLibIdToPath.GetNextAssoc(position, libId, path);
        g_mapLibIdToOutputDir.Lookup(libId, outputDir);
        if (!path.IsEmpty() && !outputDir.IsEmpty())
            doc->DocumentLibrary(path, outputDir, true);
    }
}

void CDatabaseDoc::DocumentLibrary(CString typeLibPath, CString outputDir, bool dirIsPackageDir)
{
    // The pages read the database that documents this library.
    m_pSource->UseLibrary(typeLibPath);
    const CString libName = GetLibName(typeLibPath);
    // The key is the library name after its first four characters, e.g. "ABCDWidgets" gives
    // "Widgets"; a name of four characters or fewer gives an empty key.
    const CString libKey = libName.GetLength() > 4 ? libName.Mid(4) : CString();
    const auto availability = [this](const CString& key) {
        const CString sentence = GetLibraryAvailability(key);
        // Without an availability sentence the whole section, heading included, is left out.
        return sentence.IsEmpty() ? sentence : " <h4>Product Availability</h4>\n " + sentence + "\n";
    };
    WritePackageHtml(libName, m_pSource->ReadShortDescription(libKey), availability(libKey), outputDir,
                     dirIsPackageDir, false);

    if (libName.CompareNoCase(DocProductData::kControlsLibrary) != 0)
        return;
    // The bean packages lie in a folder "beans" beside the library's own folder.
    CString folder = outputDir;
    // Trimming the trailing slash first makes ReverseFind find the parent: "out/lib/x/" becomes
    // "out/lib/x", the slash is at 7, and beansDir is "out/lib/beans/".
    folder.TrimRight('/');
    const int slash = folder.ReverseFind('/');
    // A slash at 0 or none at all means there is no parent folder to put "beans" in.
    if (slash <= 0) {
        ReportPageProblem("No folder beside " + outputDir + " holds the bean pages.", outputDir);
        return;
    }
    const CString beansDir = folder.Left(slash) + "/beans/";
    POSITION position = m_mapBeanFolders.GetStartPosition();
    while (position) {
        CString control, beanFolder;
        m_mapBeanFolders.GetNextAssoc(position, control, beanFolder);
        // Bean pages take their folder as it is and lie one level deeper, so their links get one
        // more "../".
        WritePackageHtml(libName, m_pSource->ReadShortDescription(control), availability(control),
                         beansDir + beanFolder, true, true);
    }
}

void CDatabaseDoc::WritePackageHtml(CString libName, CString shortDescription, CString availabilitySection,
                                    CString directory, bool dirIsPackageDir, bool oneLevelDeeper)
{
    CString dir = directory;
    // Otherwise the library's Java package becomes nested folders under `directory`, e.g. "a.b.c"
    // gives directory + "/a/b/c".
    if (!dirIsPackageDir) {
        CString packageFolders = GetJavaPackage(libName);
        packageFolders.Replace('.', '/');
        dir = directory + "/" + packageFolders;
    }
    const CString filePath = dir + "/package.html";
    // Checked before any folder is made, so an unusable path creates nothing.
    if (filePath.GetLength() > kMaxPath) {
        ReportPageProblem("The path " + filePath + " is too long for a documentation page.", filePath);
        return;
    }
    // Every missing folder along the path is created; only the three codes below stop the page,
    // and ERROR_ALREADY_EXISTS passes.
    const int created = SHCreateDirectoryExA(nullptr, dir, nullptr);
    if (created == ERROR_PATH_NOT_FOUND || created == ERROR_BAD_PATHNAME
        || created == ERROR_FILENAME_EXCED_RANGE) {
        ReportPageProblem("The folder " + dir + " cannot hold a documentation page.", dir);
        return;
    }

    const CString libKey = libName.GetLength() > 4 ? libName.Mid(4) : CString();
    const CString root = DOC_ROOT_RELATIVE_PATH + (oneLevelDeeper ? "../" : "");
    const CString prefix = GetDiagramPrefix(libName);
    const CString intro = "<p>For information on how to use this package, see the ";
    const CString diagram =
        "<a href=\"" + root + DOC_DIAGRAMS_FOLDER + prefix + "ObjectModel.pdf\">object model diagram</a>.";
    CString paragraph;
    // With mapping, the overview link needs the library's guid from m_mapInfoPathGuid; without a
    // guid only the diagram link remains, and only when there is a diagram prefix. Otherwise the
    // paragraph stays empty.
    if (IsMappingEnabled()) {
        CString guid;
        m_mapInfoPathGuid.Lookup(libKey, guid);
        if (!guid.IsEmpty())
            paragraph = intro + "<a href=\"" + root + DOC_JAVA_FOLDER + guid + ".htm\"> " + libKey
                        + " library overview</a> and " + diagram + "  ";
        else if (!prefix.IsEmpty())
            paragraph = intro + diagram + "  ";
    } else {
        // Without mapping, the paragraph needs both an overview page name and a diagram prefix, or
        // it stays empty.
        const CString overview = GetOverviewPageName(libName);
        if (!overview.IsEmpty() && !prefix.IsEmpty())
            paragraph = intro + "<a href=\"" + DOC_ROOT_RELATIVE_PATH + DOC_LIBRARY_REFERENCE_FOLDER
                        + GetReferenceFolder(libName) + "/" + overview + "_overview.htm\"> " + libKey
                        + " library overview</a> and " + "<a href=\"" + DOC_ROOT_RELATIVE_PATH
                        + DOC_DIAGRAMS_FOLDER + prefix + "ObjectModel.pdf\">object model diagram</a>.";
    }

    CStdioFile file;
    try {
        OpenForWriting(file, filePath);
    } catch (CFileException* error) {
        // The sink hears the real cause; the exception still ends the pass.
        ReportPageProblem(error->GetErrorText(), filePath);
        throw;
    }
    file.WriteString("<body>");
    if (!shortDescription.IsEmpty())
        file.WriteString(shortDescription + (shortDescription.Right(1) == "." ? "" : "."));
    file.WriteString(paragraph);
    file.WriteString(availabilitySection);
    file.WriteString("\n</body>");
    file.Close();
}

void CDatabaseDoc::ReportPageProblem(CString message, CString path)
{
    // Without an event sink, the message goes to standard output.
    if (m_pEvents)
        m_pEvents->Message(true, message, path);
    else
        std::fputs(message + "\n", stdout);
}

void CDatabaseDoc::OpenForWriting(CStdioFile& file, const char* path)
{
    CFileException error;
    // A failed Open becomes a thrown heap CFileException that carries the cause, the OS error and
    // the path; the caller catches it by pointer.
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, path);
}

// The fixed name tables and the key-value mapping file of the documentation layer.
#include "CDatabaseDoc.h"

#include "CStringUtil.h"
#include "DocConstants.h"
#include "InputFile.h"
#include "MessagePath.h"
#include "OptionState.h"

namespace {

// A library name without its four-character prefix; "" for a name of four characters or fewer.
CString WithoutPrefix(const CString& libName)
{
    return libName.GetLength() > 4 ? libName.Right(libName.GetLength() - 4) : CString();
}

// A table hit returns the stored value as it stands. A miss falls back to the name without its
// first four characters: a ten-character name that is not in the table gives its last six
// characters, and a name of four characters or fewer gives "".
CString LookupOrDefault(const CMapStringToString& table, const CString& libName)
{
    CString value;
    if (table.Lookup(libName, value))
        return value;
    return WithoutPrefix(libName);
}

}  // namespace

// The bean-folder rows are read last on purpose. SetAt replaces an existing value, so a key that
// also appears in kOverviewPages or kDiagramPrefixes ends up with the controls overview page and
// the controls diagram prefix instead of its own row.
void CDatabaseDoc::InitNameTables()
{
    for (const auto& row : DocProductData::kLibraryPackages)
        m_mapLibraryPackage.SetAt(row.key, JAVA_PACKAGE_PREFIX + row.value);
    for (const auto& row : DocProductData::kReferenceFolders)
        m_mapReferenceFolder.SetAt(row.key, row.value);
    for (const auto& row : DocProductData::kOverviewPages)
        m_mapOverviewPage.SetAt(row.key, row.value);
    for (const auto& row : DocProductData::kDiagramPrefixes)
        m_mapDiagramPrefix.SetAt(row.key, row.value);
    for (const auto& row : DocProductData::kBeanFolders) {
        m_mapOverviewPage.SetAt(row.key, DocProductData::kControlsOverviewPage);
        m_mapDiagramPrefix.SetAt(row.key, DocProductData::kControlsDiagramPrefix);
        m_mapBeanFolders.SetAt(row.key, row.value);
    }
}

// Stored packages already carry JAVA_PACKAGE_PREFIX, which InitNameTables adds. A miss builds the
// package from the prefix-stripped name in lower case, so a name of four characters or fewer gives
// the prefix alone.
CString CDatabaseDoc::GetJavaPackage(CString libName)
{
    CString package;
    if (m_mapLibraryPackage.Lookup(libName, package))
        return package;
    CString word = WithoutPrefix(libName);
    word.MakeLower();
    return JAVA_PACKAGE_PREFIX + word;
}

CString CDatabaseDoc::GetReferenceFolder(CString libName)
{
    return LookupOrDefault(m_mapReferenceFolder, libName);
}

CString CDatabaseDoc::GetOverviewPageName(CString libName)
{
    return LookupOrDefault(m_mapOverviewPage, libName);
}

CString CDatabaseDoc::GetDiagramPrefix(CString libName)
{
    return LookupOrDefault(m_mapDiagramPrefix, libName);
}

// Each call that turns mapping on reads the file again. The rows add to m_mapInfoPathGuid and
// replace values of keys already there. Turning mapping off leaves the map as it is.
void CDatabaseDoc::SetMappingEnabled(bool on)
{
    m_bMappingEnabled = on;
    if (on)
        LoadMappingFile();
}

void CDatabaseDoc::LoadMappingFile()
{
    CString path;
    path.Format("%s/%s", g_strConfigPath.GetString(), INFOPATH_MAP_FILE.GetString());
    // The path has space for 259 characters; a longer one names no file that is read.
    if (path.GetLength() > 259)
        return;
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
        // A missing file is no fault: the rows are optional. Anything but a regular file is.
        if (error.m_lOsError == drevik::kNotRegularFile)
            ReportPageProblem(error.GetErrorText(), path);
        return;
    }
    CString line;
    // lineNumber counts the lines read so far and is used only in the too-long message.
    for (int lineNumber = 1;; ++lineNumber) {
        try {
            if (!file.ReadString(line))
                break;
        } catch (CFileException* e) {
            // Any other file exception goes on to the caller. The one handled here is an MFC
            // exception the catcher owns, so it is deleted before the message is built.
            if (e->m_lOsError != drevik::kLineTooLong)
                throw;
            e->Delete();
            CString text;
            text.Format("Line %d of %s is longer than %zu bytes; the rest of the file is not read.",
                        lineNumber, drevik::MessagePath(path).GetString(), drevik::kInputLineLimit);
            ReportPageProblem(text, path);
            return;
        }
        line = CStringUtil::Trim(line);
        if (line.IsEmpty() || line[0] == '#')
            continue;
        // A line is "key,value" split at its first comma: "a,b,c" maps "a" to "b,c". A line with
        // no comma (-1) or with an empty key (0) is skipped.
        const int comma = line.Find(',');
        if (comma < 1)
            continue;
        m_mapInfoPathGuid.SetAt(CStringUtil::Trim(line.Left(comma)), CStringUtil::Trim(line.Mid(comma + 1)));
    }
    file.Close();
}

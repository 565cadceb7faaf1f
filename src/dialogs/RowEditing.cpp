// The main dialog's row editing: choosing a type library for the selected row, adding,
// removing and clearing rows, keeping the combo and the edits in step with the selected row,
// and the output directory that follows the package as it is typed.
#include "CLibrary.h"
#include "CWembrelDlg.h"

#include <algorithm>

// A stored value replaces an edit only when it is non-empty, so a library with no stored package
// keeps the package already shown. The row itself is not written here; callers copy m_strOutputDir
// and m_strPackage into it afterwards where the row must match the edits.
void CWembrelDlg::LoadStoredLibrarySettings()
{
    CString out = m_settings.GetStoredOutputPath(m_strTypeLibrary);
    if (!out.IsEmpty())
        m_strOutputDir = out;
    CString package = m_settings.GetStoredPackage(m_strTypeLibrary);
    if (!package.IsEmpty())
        m_strPackage = package;
    ShowEntries();
}

// A cancelled chooser returns "" and changes nothing. A file that cannot be loaded as a type
// library is reported, and the row, combo and edits stay as they were.
void CWembrelDlg::OnBrowseTypeLibrary()
{
    CString path = m_view.ChooseTypeLibraryFile(m_strTypeLibrary);
    if (path.IsEmpty())
        return;
    if (!CLibrary::IsTypeLibLoadable(path)) {
        m_view.MessageBox(ResourceText(10000), kAppName, IWembrelDlgView::Icon::None);
        return;
    }
    m_strTypeLibrary = path;
    ShowEntries();
    LoadStoredLibrarySettings();
    // The row takes what the edits now show, so that a run generates what the user sees.
    if (m_nSelectionMark >= 0)
        SetRow(m_nSelectionMark, {path, m_strOutputDir, m_strPackage});
    UpdateMruList();
}

CString CWembrelDlg::BrowseForFolder()
{
    return m_view.ChooseFolder(ResourceText(10001), m_strOutputDir);
}

void CWembrelDlg::OnBrowseOutputDirectory()
{
    CString dir = BrowseForFolder();
    if (!dir.IsEmpty()) {
        m_strOutputDir = dir;
        ShowEntries();
    }
    // Runs even when the chooser was cancelled. It reads both edits back and writes them into the
    // selected row. With the package unchanged, it also resets m_nOutputBaseLength to 0.
    OnChangeEntry();
}

// Each loadable path in turn becomes the type library, so with several the last loadable one
// stays. Unloadable paths are skipped without a message. Unlike browsing, a drop neither writes
// the selected row nor updates the MRU list.
void CWembrelDlg::OnDropFiles(const std::vector<CString>& paths)
{
    for (const CString& path : paths) {
        if (!CLibrary::IsTypeLibLoadable(path))
            continue;
        m_strTypeLibrary = path;
        ShowEntries();
        LoadStoredLibrarySettings();
    }
}

void CWembrelDlg::OnSelchangeTypeLibrary()
{
    CString text = m_view.GetComboText();
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        // A library already used by another row is refused. The combo goes back to its first item,
        // or to no selection when it has no items, and the row keeps its old library.
        if (i != m_nSelectionMark && m_rows[i].typeLibrary == text) {
            m_view.MessageBox(ResourceText(10024, text), ResourceText(10023),
                              IWembrelDlgView::Icon::Exclamation);
            m_nComboSelection = m_comboItems.empty() ? -1 : 0;
            ShowCombo();
            return;
        }
    }
    m_strTypeLibrary = text;
    // An empty first item is the placeholder that OnClearEntry or OnItemchangedTypeLibraryList
    // inserted for an empty row. Once a library is chosen the placeholder goes, and the selection
    // is found again by text because the indexes shift. Example: items {"", a, b} with b chosen
    // become {a, b} with selection 1.
    if (!m_comboItems.empty() && m_comboItems.front().IsEmpty()) {
        m_comboItems.erase(m_comboItems.begin());
        m_nComboSelection = m_comboItems.empty() ? -1 : 0;
        for (int i = 0; i < static_cast<int>(m_comboItems.size()); ++i)
            if (m_comboItems[i] == text)
                m_nComboSelection = i;
        ShowCombo();
    }
    if (m_nSelectionMark < 0)
        return;
    // The row first takes the new library with its old directory and package. Stored settings may
    // then replace the edits, and the row is written again with what the edits show.
    SetRow(m_nSelectionMark,
           {m_strTypeLibrary, m_rows[m_nSelectionMark].outputDir, m_rows[m_nSelectionMark].package});
    LoadStoredLibrarySettings();
    SetRow(m_nSelectionMark, {m_strTypeLibrary, m_strOutputDir, m_strPackage});
}

// Rows out of range are ignored. The row's three fields go into the members and the edits.
// m_nOutputBaseLength is reset so that the next package edit finds the base again from this row's
// directory. The combo gets an empty first item while an empty row is selected and loses it when a
// filled row is selected.
void CWembrelDlg::OnItemchangedTypeLibraryList(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_nSelectionMark = row;
    m_strTypeLibrary = m_rows[row].typeLibrary;
    m_strPackage = m_rows[row].package;
    m_strOutputDir = m_rows[row].outputDir;
    ShowEntries();
    UpdateMruList();
    m_nOutputBaseLength = 0;
    if (m_comboItems.empty())
        return;
    const bool firstEmpty = m_comboItems.front().IsEmpty();
    if (m_rows[row].typeLibrary.IsEmpty() && !firstEmpty) {
        m_comboItems.insert(m_comboItems.begin(), CString());
        m_nComboSelection = 0;
        ShowCombo();
    } else if (!m_rows[row].typeLibrary.IsEmpty() && firstEmpty) {
        m_comboItems.erase(m_comboItems.begin());
        m_nComboSelection = m_comboItems.empty() ? -1 : 0;
        ShowCombo();
    }
}

// Reuses the first row that has no type library rather than adding a second empty one. Only when
// none exists is an empty row inserted at the top, and then the edits are emptied here.
void CWembrelDlg::OnNewEntry()
{
    EnableEntryControls(true);
    int empty = -1;
    for (int i = 0; i < static_cast<int>(m_rows.size()) && empty < 0; ++i)
        if (m_rows[i].typeLibrary.IsEmpty())
            empty = i;
    if (empty >= 0) {
        SelectRow(empty);
    } else {
        m_rows.insert(m_rows.begin(), CTypeLibraryRow{});
        m_view.InsertRow(0, m_rows.front());
        SelectRow(0);
        m_strOutputDir.Empty();
        m_strPackage.Empty();
        ShowEntries();
    }
    m_view.FocusTypeLibraryCombo();
}

void CWembrelDlg::OnRemoveEntry()
{
    if (m_nSelectionMark < 0 || m_nSelectionMark >= static_cast<int>(m_rows.size()))
        return;
    const int removed = m_nSelectionMark;
    m_rows.erase(m_rows.begin() + removed);
    m_view.DeleteRow(removed);
    m_nSelectionMark = -1;
    // m_nSelectionMark is already -1, so OnClearEntry below writes no row. Otherwise the same
    // index is selected again, clamped to the new last row. Example: removing row 2 of 3 selects
    // row 1, and removing row 0 of 3 selects the former row 1, now at 0.
    if (m_rows.empty()) {
        EnableEntryControls(false);
        OnClearEntry();
        return;
    }
    // The edits follow a remaining row, not the deleted one.
    SelectRow(std::min(removed, static_cast<int>(m_rows.size()) - 1));
}

// The empty item put at the top of the combo is the placeholder that OnSelchangeTypeLibrary
// removes once a library is chosen.
void CWembrelDlg::OnClearEntry()
{
    m_strOutputDir.Empty();
    m_strPackage.Empty();
    ShowEntries();
    if (m_nSelectionMark >= 0)
        SetRow(m_nSelectionMark, {});
    m_comboItems.insert(m_comboItems.begin(), CString());
    m_nComboSelection = 0;
    ShowCombo();
}

// Keeps the output directory in step with the package. The directory is cut to a base of
// m_nOutputBaseLength + 1 characters, and then a slash and the package with its dots turned to
// slashes are appended. The base is computed on the first package change after it was reset, and
// it is kept while the user goes on typing.
void CWembrelDlg::OnChangeEntry()
{
    const CString oldPackage = m_strPackage;
    m_strPackage = m_view.GetPackageText();
    m_strOutputDir = m_view.GetOutputDirText();
    if (m_strPackage != oldPackage) {
        CString packagePath = m_strPackage;
        packagePath.Replace('.', '/');
        if (!m_strOutputDir.IsEmpty()) {
            // Example with no match: directory "/src" and package "c" give base 3, and the result
            // is "/src/c". Typing on to "co" keeps base 3 and gives "/src/co". A trailing slash is
            // dropped: with "/out/" the base is also 3.
            if (m_nOutputBaseLength == 0) {
                m_nOutputBaseLength = m_strOutputDir.GetLength() - 1;
                if (m_strOutputDir[m_strOutputDir.GetLength() - 1] == '/')
                    --m_nOutputBaseLength;
                if (packagePath.GetLength() > 3) {
                    CString pattern = packagePath[0] == '/' ? packagePath : '/' + packagePath;
                    // The last character is dropped because it was just typed and is not yet in
                    // the directory. Example: directory "/out/com/acme" and package "com.acme"
                    // changed to "com.acme." give the pattern "/com/acme", found at 4. The base is
                    // 3, and the result is "/out/com/acme/".
                    pattern = pattern.Left(pattern.GetLength() - 1);
                    int last = -1;
                    for (int at = m_strOutputDir.Find(pattern); at >= 0;
                         at = m_strOutputDir.Find(pattern, at + 1))
                        last = at;
                    if (last > 0)
                        m_nOutputBaseLength = last - 1;
                }
            }
            m_strOutputDir = m_strOutputDir.Left(m_nOutputBaseLength + 1) + '/' + packagePath;
            ShowEntries();
            // Selects the appended package path, starting just after the base and its slash. In
            // the example above that is position 5, which selects "com/acme/".
            m_view.SelectOutputDirFrom(m_nOutputBaseLength + 2);
        }
    } else {
        // Editing the directory alone resets the base, so the next package change finds it again
        // from the directory as edited.
        m_nOutputBaseLength = 0;
    }
    if (m_nSelectionMark >= 0)
        SetRow(m_nSelectionMark, {m_rows[m_nSelectionMark].typeLibrary, m_strOutputDir, m_strPackage});
}

// Runs when either edit loses focus. It stores both edits under the current type library, where
// LoadStoredLibrarySettings finds them later.
void CWembrelDlg::OnKillfocusEntry()
{
    m_settings.StoreLibrarySettings(m_strTypeLibrary, m_strOutputDir, m_strPackage);
    m_view.ResetOutputDirSelection();
}

// The main dialog's start-up, settings file, recently used list, command line and menu
// commands.
#include "CWembrelDlg.h"

#include "CDrevikerator.h"
#include "COptions.h"
#include "DesktopOpen.h"
#include "JavaNames.h"
#include "OptionTable.h"
#include "Profile.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// At most this many recently used type libraries are kept, in profile slots MRU0 to MRU19.
constexpr int kMruSize = 20;

// Profile key of slot i; for example, 3 gives "MRU3".
CString MruEntryName(int i)
{
    CString name;
    name.Format("MRU%d", i);
    return name;
}

bool IsBlank(char ch)
{
    // The cast to unsigned char comes first because std::isspace is undefined for negative values
    // other than EOF.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// Reads a double-quoted text at pos (after blanks) into text; false when there is none
// (text then holds what was collected).
bool ReadQuoted(const CString& line, int& pos, CString& text)
{
    text.Empty();
    while (pos < line.GetLength() && IsBlank(line[pos]))
        ++pos;
    // With no quote here, the result is false and pos is left on the first non-blank character.
    if (pos >= line.GetLength() || line[pos] != '"')
        return false;
    // No escapes are recognised, so a text cannot hold a quote; for ` "a b" "c"`, starting at pos
    // 0, text becomes `a b` and pos ends at 6, just past the closing quote.
    for (++pos; pos < line.GetLength(); ++pos) {
        if (line[pos] == '"') {
            ++pos;
            return true;
        }
        text += line[pos];
    }
    // For an unclosed quote, text holds the rest of the line and pos is at its end.
    return false;
}

}  // namespace

// Owns a generator, passing it this dialog, and points m_pGenerator at it; the options start from
// the option table's initial column.
CWembrelDlg::CWembrelDlg(IWembrelDlgView& view)
    : m_view(view), m_ownGenerator(std::make_unique<CDrevikerator>(this)), m_pGenerator(m_ownGenerator.get()),
      m_options(COptions::InitialValues())
{}

// Only a pointer is kept and m_ownGenerator stays null, so the generator must outlive the dialog.
CWembrelDlg::CWembrelDlg(IWembrelDlgView& view, CDrevikerator& generator)
    : m_view(view), m_pGenerator(&generator), m_options(COptions::InitialValues())
{}

// Defined here, where CDrevikerator is complete, so the unique_ptr can delete it.
CWembrelDlg::~CWembrelDlg() = default;

CString CWembrelDlg::ResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// A resource text that is not a format for the one insert is shown as it is.
CString CWembrelDlg::ResourceText(UINT id, const CString& insert)
{
    const CString format = ResourceText(id);
    if (!IsSingleTextFormat(format))
        return format;
    CString text;
    text.Format(format.GetString(), insert.GetString());
    return text;
}

CString CWembrelDlg::ResourceText(UINT id, int insert)
{
    const CString format = ResourceText(id);
    // The same guard applies to a format with one %d conversion, so Format never reads an argument
    // of the wrong type.
    if (!IsSingleConversionFormat(format, 'd'))
        return format;
    CString text;
    text.Format(format.GetString(), insert);
    return text;
}

void CWembrelDlg::OnInitDialog(const CString& commandLine, int argumentCount)
{
    // m_strTypeLibrary is still empty here, so the combo is filled from the profile and nothing is
    // added.
    UpdateMruList();
    CString path;
    // On the first start, empty settings are loaded, registry settings are imported once if a
    // registry option is set, and the file is saved, so that the LoadSettings below reads it.
    if (m_settings.IsXmlAvailable()) {
        path = CSettings::GetDefaultFilePath();
        std::error_code error;
        if (!std::filesystem::exists(path.GetString(), error)) {
            m_settings.Load("");
            if (!m_settings.GetRegistryOption("arraysAsObjects").IsEmpty()
                && m_settings.ReadInitInt("HasImportedRegistry", 0) != 1) {
                m_settings.ImportRegistrySettings();
                // The flag keeps a later start from importing again, even if the file is deleted.
                m_settings.WriteInitInt("HasImportedRegistry", 1);
            }
            m_settings.Save(path);
        }
    } else {
        // Without XML, path stays empty for LoadSettings.
        m_settings.SetRegistryMode(true);
    }
    LoadSettings(path);
    // This comes after the settings: one argument loads a settings file, and two quoted texts
    // overwrite the first row.
    ProcessCommandLine(commandLine, argumentCount);
    // SelectRow(0) below needs at least one row.
    if (m_rows.empty())
        OnNewEntry();
    SelectRow(0);
    // Auto-save is on when no value is stored.
    m_bAutoSaveOnExit = m_settings.ReadInitInt("autoSaveOnExit", 1) == 1;
    m_view.SetAutoSaveCheck(m_bAutoSaveOnExit);
    m_view.EnableSettingsFileItems(m_settings.IsXmlAvailable());
}

void CWembrelDlg::InitTypeLibraryList()
{
    // Columns without a stored width share the client width; for example, 600 gives 200 each.
    const int defaultWidth = m_view.GetListClientWidth() / 3;
    for (int column = 0; column < 3; ++column) {
        CString key;
        key.Format("TLB_COL%d_WIDTH", column);
        m_view.SetColumnWidth(column, m_settings.ReadInitInt(key, defaultWidth));
    }
    // The model, the view and the selection mark are reset together, so row indexes stay aligned.
    m_rows.clear();
    m_nSelectionMark = -1;
    m_view.DeleteAllRows();
    // Rows are appended, so a skipped empty name leaves no gap.
    for (int i = 0; i < m_settings.GetTypeLibraryCount(); ++i) {
        CString name = m_settings.GetTypeLibraryName(i);
        if (name.IsEmpty())
            continue;
        CTypeLibraryRow row{name, m_settings.GetTypeLibraryOutputPath(i),
                            m_settings.GetTypeLibraryPackage(i)};
        m_rows.push_back(row);
        m_view.InsertRow(static_cast<int>(m_rows.size()) - 1, row);
    }
}

void CWembrelDlg::LoadSettings(const CString& path)
{
    const bool loaded = m_settings.Load(path);
    std::error_code error;
    // This is set only when the file exists yet failed to load; an empty path or a missing file
    // leaves it false, so OnCancel may save.
    m_bKeepSettingsFile = !loaded && !path.IsEmpty() && std::filesystem::exists(path.GetString(), error);
    if (!loaded)
        m_view.MessageBox(ResourceText(10025, path), ResourceText(10027), IWembrelDlgView::Icon::None);
    // The list and options are still rebuilt after a failed load, from whatever m_settings holds.
    InitTypeLibraryList();
    for (const DialogOption* option : DialogOptionsInOrder(&DialogOption::loadOrder)) {
        switch (option->kind) {
        case DialogOption::ClashPrefix:
            // An empty prefix would let the names it prefixes clash again, and one that cannot
            // begin a Java identifier would reach the generated code: a file without a usable
            // one gets the default.
            m_options.clashPrefix = m_settings.GetOptionText(option->key);
            if (!IsJavaIdentifierPrefix(m_options.clashPrefix))
                m_options.clashPrefix = COptions::DefaultValues().clashPrefix;
            break;
        case DialogOption::MainCheck:
            m_bAwtForOcxs = m_settings.GetBoolOption(option->key);
            break;
        case DialogOption::OptionsCheck:
            m_options.checks[option->key] = m_settings.GetBoolOption(option->key);
            break;
        }
    }
    // This option is forced on after every load, whatever the file holds.
    m_options.checks["attemptNonDual"] = true;
    m_view.SetAwtForOcxs(m_bAwtForOcxs);
    // The edits show the first row; without rows there is nothing to edit, as after the last
    // row was removed.
    if (m_rows.empty()) {
        EnableEntryControls(false);
        OnClearEntry();
    } else {
        EnableEntryControls(true);
        SelectRow(0);
    }
}

void CWembrelDlg::SaveSettings(const CString& path)
{
    // The check box is read here: nothing else reads it back before a save.
    m_bAwtForOcxs = m_view.GetAwtForOcxs();
    // Options are written in the table's saveOrder, and every check of either kind goes through
    // IsOptionChecked.
    for (const DialogOption* option : DialogOptionsInOrder(&DialogOption::saveOrder)) {
        if (option->kind == DialogOption::ClashPrefix)
            m_settings.SetOptionText(option->key, m_options.clashPrefix);
        else
            m_settings.SetBoolOption(option->key, IsOptionChecked(*option));
    }
    // Widths go under the same keys InitTypeLibraryList reads.
    for (int column = 0; column < 3; ++column) {
        CString key;
        key.Format("TLB_COL%d_WIDTH", column);
        m_settings.WriteInitInt(key, m_view.GetColumnWidth(column));
    }
    // The stored list is cleared first so that removed rows do not survive, and rows without a
    // type library are left out, as on load.
    m_settings.ClearTypeLibraries();
    for (const CTypeLibraryRow& row : m_rows)
        if (!row.typeLibrary.IsEmpty())
            m_settings.SetTypeLibrary(row.typeLibrary, row.outputDir, row.package);
    // A failed save is only reported; the values in memory stay.
    if (!m_settings.Save(path))
        m_view.MessageBox(ResourceText(10026, path), ResourceText(10028), IWembrelDlgView::Icon::None);
}

void CWembrelDlg::ProcessCommandLine(const CString& commandLine, int argumentCount)
{
    // With one argument, the whole text is taken as a settings file path.
    if (argumentCount == 1) {
        LoadSettings(commandLine);
        return;
    }
    if (commandLine.IsEmpty())
        return;
    int pos = 0;
    // Otherwise the package then the output directory are expected quoted; for example, `"com.x"
    // "/tmp/out"` sets them to com.x and /tmp/out, and a missing second text returns with the
    // package already changed.
    if (!ReadQuoted(commandLine, pos, m_strPackage))
        return;
    if (!ReadQuoted(commandLine, pos, m_strOutputDir))
        return;
    // The row these fill exists first.
    if (m_rows.empty()) {
        m_rows.push_back({});
        m_view.InsertRow(0, m_rows.front());
        EnableEntryControls(true);
    }
    // The first row keeps its type library and takes both texts; ShowEntries puts them into the
    // edits.
    SetRow(0, {m_rows[0].typeLibrary, m_strOutputDir, m_strPackage});
    ShowEntries();
}

void CWembrelDlg::UpdateMruList()
{
    std::vector<CString> kept;
    for (int i = 0; i < kMruSize; ++i) {
        CString entry = GetProfileString("MRU", MruEntryName(i));
        // Empty slots are dropped, as is any case-insensitive match of the current type library,
        // so that it moves to the end instead of appearing twice.
        if (!entry.IsEmpty() && entry.CompareNoCase(m_strTypeLibrary) != 0)
            kept.push_back(entry);
    }
    // The oldest gives way only to an entry that is added.
    if (!m_strTypeLibrary.IsEmpty()) {
        // For example, with 20 kept and a library to add, the oldest at index 0 drops out.
        if (static_cast<int>(kept.size()) == kMruSize)
            kept.erase(kept.begin());
        kept.push_back(m_strTypeLibrary);
    }
    m_comboItems.clear();
    // Slots are rewritten oldest first from 0, while inserting at the front gives the combo newest
    // first.
    for (int j = 0; j < static_cast<int>(kept.size()); ++j) {
        WriteProfileString("MRU", MruEntryName(j), kept[j]);
        m_comboItems.insert(m_comboItems.begin(), kept[j]);
    }
    // The slot after the last one written is cleared with a null value.
    WriteProfileString("MRU", MruEntryName(static_cast<int>(kept.size())), nullptr);
    // The newest entry, at the top, is selected, or -1 when there are none.
    m_nComboSelection = m_comboItems.empty() ? -1 : 0;
    ShowCombo();
}

void CWembrelDlg::OnAbout()
{
    m_view.RunAboutBox();
}

void CWembrelDlg::OnOptions()
{
    // Everything the options dialog changed goes back when it is not confirmed.
    const drevik::COptionValues kept = m_options;
    // The options dialog edits m_options in place, so on false the copy is put back.
    if (!m_view.RunOptionsDialog(m_options))
        m_options = kept;
}

void CWembrelDlg::OnExit()
{
    OnCancel();
}

void CWembrelDlg::OnCancel()
{
    // The edits go into the members before any save.
    ReadEntries();
    // A file that exists but failed to load is not saved over; the save is made with an empty
    // path.
    if (m_bAutoSaveOnExit && !m_bKeepSettingsFile)
        SaveSettings(CString());
    m_view.EndDialog(IDCANCEL);
}

void CWembrelDlg::OnHelp()
{
    std::error_code error;
    // With error_code, read_symlink returns an empty path on failure, so the insert is then empty.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const CString doc = ResourceText(10012, CString(executable.string()));
    if (!drevik::OpenDocumentWithDesktop(doc))
        m_view.MessageBox(ResourceText(10005), "", IWembrelDlgView::Icon::None);
}

void CWembrelDlg::OnLoadSettings()
{
    // Nothing happens on an empty path.
    CString path = m_view.ChooseSettingsFile(false);
    if (!path.IsEmpty())
        LoadSettings(path);
}

void CWembrelDlg::OnSaveSettings()
{
    CString path = m_view.ChooseSettingsFile(true);
    if (!path.IsEmpty())
        SaveSettings(path);
}

void CWembrelDlg::OnUpdateAutoSave()
{
    // The flag is written at once, not at the next settings save.
    m_bAutoSaveOnExit = !m_bAutoSaveOnExit;
    m_view.SetAutoSaveCheck(m_bAutoSaveOnExit);
    m_settings.WriteInitInt("autoSaveOnExit", m_bAutoSaveOnExit ? 1 : 0);
}

void CWembrelDlg::ShowEntries()
{
    m_view.ShowEntries(m_strPackage, m_strOutputDir);
}

void CWembrelDlg::ReadEntries()
{
    // Only the members change here; m_rows is not updated.
    m_strPackage = m_view.GetPackageText();
    m_strOutputDir = m_view.GetOutputDirText();
    m_bAwtForOcxs = m_view.GetAwtForOcxs();
}

void CWembrelDlg::SetRow(int index, const CTypeLibraryRow& row)
{
    // An index out of range is ignored, so callers need not check.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    m_rows[index] = row;
    m_view.SetRow(index, row);
}

void CWembrelDlg::SelectRow(int index)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    // The mark is set before the item-changed handler runs, so the handler sees the new selection.
    m_nSelectionMark = index;
    m_view.SelectRow(index);
    OnItemchangedTypeLibraryList(index);
}

void CWembrelDlg::ShowCombo()
{
    m_view.ShowComboItems(m_comboItems, m_nComboSelection);
}

void CWembrelDlg::EnableEntryControls(bool enable)
{
    m_view.EnableEntryControls(enable);
}

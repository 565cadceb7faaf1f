// The main dialog's logic: the list of type libraries with the output directory and Java
// package of each, the entry fields that edit the selected row, the recently used type
// libraries, the options and the settings file. It drives an IWembrelDlgView and keeps the
// rows, the combo items and the entry texts itself, so it runs without a window.
#pragma once

#include "COptionValues.h"
#include "CSettings.h"
#include "IWembrelDlgView.h"

#include <vector>

class CWembrelDlg
{
public:
    explicit CWembrelDlg(IWembrelDlgView& view);
    virtual ~CWembrelDlg() = default;

    CWembrelDlg(const CWembrelDlg&) = delete;
    CWembrelDlg& operator=(const CWembrelDlg&) = delete;

    // Start-up: the recently used list, the settings file beside the registry (made on the
    // first start, with older registry settings imported once), the command line (the text
    // after the program name and the number of arguments), a first row, the list's
    // selection and the auto-save flag.
    void OnInitDialog(const CString& commandLine, int argumentCount);

    // Main dialog commands.
    void OnAbout();
    void OnOptions();
    void OnExit();
    void OnCancel();
    void OnHelp();
    void OnLoadSettings();
    void OnSaveSettings();
    void OnUpdateAutoSave();

    // Row editing.
    void OnBrowseTypeLibrary();
    void OnBrowseOutputDirectory();
    void OnDropFiles(const std::vector<CString>& paths);
    void OnSelchangeTypeLibrary();
    void OnItemchangedTypeLibraryList(int row);
    void OnNewEntry();
    void OnRemoveEntry();
    void OnClearEntry();
    void OnChangeEntry();
    void OnKillfocusEntry();

    void LoadSettings(const CString& path);
    void SaveSettings(const CString& path);
    void ProcessCommandLine(const CString& commandLine, int argumentCount);
    void UpdateMruList();

    // State the binding and tests read.
    const std::vector<CTypeLibraryRow>& Rows() const { return m_rows; }
    int SelectionMark() const { return m_nSelectionMark; }
    const std::vector<CString>& ComboItems() const { return m_comboItems; }
    const CString& TypeLibrary() const { return m_strTypeLibrary; }
    const CString& Package() const { return m_strPackage; }
    const CString& OutputDir() const { return m_strOutputDir; }
    bool AwtForOcxs() const { return m_bAwtForOcxs; }
    bool AutoSaveOnExit() const { return m_bAutoSaveOnExit; }
    COptionValues& Options() { return m_options; }
    CSettings& Settings() { return m_settings; }

    // The settings keys of the options dialog's check boxes and of the main dialog's own.
    static constexpr const char* kAwtForOcxsKey = "awtForOcxs";

private:
    // A text of the resource module; with an insert, a printf format given that one text.
    static CString ResourceText(UINT id);
    static CString ResourceText(UINT id, const CString& insert);
    void InitTypeLibraryList();
    CString BrowseForFolder();
    void LoadStoredLibrarySettings();
    // The entry members into the edits, and the edits into the members.
    void ShowEntries();
    void ReadEntries();
    void SetRow(int index, const CTypeLibraryRow& row);
    void SelectRow(int index);
    void ShowCombo();
    void EnableEntryControls(bool enable);

    IWembrelDlgView& m_view;
    COptionValues m_options;
    CString m_strTypeLibrary;
    CString m_strPackage;
    CString m_strOutputDir;
    bool m_bAwtForOcxs = false;
    CSettings m_settings;
    bool m_bAutoSaveOnExit = true;
    int m_nOutputBaseLength = 0;

    std::vector<CTypeLibraryRow> m_rows;
    int m_nSelectionMark = -1;
    std::vector<CString> m_comboItems;  // top first
    int m_nComboSelection = -1;
};

// The main dialog's logic: the list of type libraries with the output directory and Java
// package of each, the entry fields that edit the selected row, the recently used type
// libraries, the options, the settings file and the generation run. It drives an
// IWembrelDlgView and keeps the rows, the combo items and the entry texts itself, so it runs
// without a window. During its runs it is the generator's event sink: the log, the status
// text and the progress bars show what the run reports.
#pragma once

#include "COptionValues.h"
#include "COutputEvents.h"
#include "DialogsExport.h"
#include "CSettings.h"
#include "IWembrelDlgView.h"

#include <memory>
#include <vector>

class CDrevikerator;
struct DialogOption;

class DREVIK_DIALOGS_LOGIC CWembrelDlg : public COutputEvents
{
public:
    // With a generator of its own.
    explicit CWembrelDlg(IWembrelDlgView& view);
    // Driving the generator given (the automation object's, with the options its client set);
    // what its runs report goes on to the generator's own sink as well.
    DREVIK_DIALOGS_LOGIC CWembrelDlg(IWembrelDlgView& view, CDrevikerator& generator);
    ~CWembrelDlg() override;

    CWembrelDlg(const CWembrelDlg&) = delete;
    CWembrelDlg& operator=(const CWembrelDlg&) = delete;

    // Start-up: the recently used list, the settings file beside the registry (made on the
    // first start, with older registry settings imported once), the command line (the text
    // after the program name and the number of arguments), a first row, the list's
    // selection and the auto-save flag.
    DREVIK_DIALOGS_LOGIC void OnInitDialog(const CString& commandLine, int argumentCount);

    // Main dialog commands.
    DREVIK_DIALOGS_LOGIC void OnAbout();
    DREVIK_DIALOGS_LOGIC void OnOptions();
    DREVIK_DIALOGS_LOGIC void OnExit();
    // Closing the window (Exit, Escape, the close box): with auto-save on, the settings go
    // to the settings file last loaded first.
    DREVIK_DIALOGS_LOGIC void OnCancel();
    DREVIK_DIALOGS_LOGIC void OnHelp();
    DREVIK_DIALOGS_LOGIC void OnLoadSettings();
    DREVIK_DIALOGS_LOGIC void OnSaveSettings();
    DREVIK_DIALOGS_LOGIC void OnUpdateAutoSave();
    // Generate: checks every row (a type library, an output directory that is absolute and
    // exists or can be made, consent to overwrite Java files there, a package), then runs.
    DREVIK_DIALOGS_LOGIC void OnGenerate();

    // What a run reports.
    void ItemProcessed() override;
    void SetNrItemsToProcess(int count) override;
    void Message(bool isError, CString msg, CString fileName) override;
    void CodeGenerated(CString fileName, CString contents) override;

    // Row editing.
    DREVIK_DIALOGS_LOGIC void OnBrowseTypeLibrary();
    DREVIK_DIALOGS_LOGIC void OnBrowseOutputDirectory();
    DREVIK_DIALOGS_LOGIC void OnDropFiles(const std::vector<CString>& paths);
    DREVIK_DIALOGS_LOGIC void OnSelchangeTypeLibrary();
    DREVIK_DIALOGS_LOGIC void OnItemchangedTypeLibraryList(int row);
    DREVIK_DIALOGS_LOGIC void OnNewEntry();
    DREVIK_DIALOGS_LOGIC void OnRemoveEntry();
    DREVIK_DIALOGS_LOGIC void OnClearEntry();
    DREVIK_DIALOGS_LOGIC void OnChangeEntry();
    DREVIK_DIALOGS_LOGIC void OnKillfocusEntry();

    void LoadSettings(const CString& path);
    void SaveSettings(const CString& path);
    void ProcessCommandLine(const CString& commandLine, int argumentCount);
    void UpdateMruList();

    // State the binding and tests read.
    const std::vector<CTypeLibraryRow>& Rows() const { return m_rows; }
    int SelectionMark() const { return m_nSelectionMark; }
    const CString& TypeLibrary() const { return m_strTypeLibrary; }
    const CString& Package() const { return m_strPackage; }
    const CString& OutputDir() const { return m_strOutputDir; }
    bool AwtForOcxs() const { return m_bAwtForOcxs; }
    bool AutoSaveOnExit() const { return m_bAutoSaveOnExit; }
    drevik::COptionValues& Options() { return m_options; }
    CSettings& Settings() { return m_settings; }

    // The caption of the boxes that have no caption of their own.
    static constexpr const char* kAppName = "drevik";

    // A text of the resource module.
    DREVIK_DIALOGS_LOGIC static CString ResourceText(UINT id);

private:
    // A text of the resource module with an insert, a printf format given that one text.
    static CString ResourceText(UINT id, const CString& insert);
    static CString ResourceText(UINT id, int insert);
    // The run itself: the options into the generator, the rows registered (they alone are
    // generated), one generation; failures are reported and the Generate button comes back.
    void RunGeneration();
    void PassOptions();
    bool IsOptionChecked(const DialogOption& option) const;
    void ReportRunFailure(const CString& text);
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
    std::unique_ptr<CDrevikerator> m_ownGenerator;
    CDrevikerator* m_pGenerator;
    COutputEvents* m_pForwardEvents = nullptr;  // during a run: the sink it stands in for
    int m_nProgressRange = 0;
    int m_nProgressPosition = 0;
    int m_nLogLength = 0;
    drevik::COptionValues m_options;
    CString m_strTypeLibrary;
    CString m_strPackage;
    CString m_strOutputDir;
    bool m_bAwtForOcxs = false;
    CSettings m_settings;
    bool m_bAutoSaveOnExit = true;
    // Set while the settings file last loaded exists but could not be used: closing leaves
    // it as it is rather than write the default settings over it.
    bool m_bKeepSettingsFile = false;
    int m_nOutputBaseLength = 0;

    std::vector<CTypeLibraryRow> m_rows;
    int m_nSelectionMark = -1;
    std::vector<CString> m_comboItems;  // top first
    int m_nComboSelection = -1;
};

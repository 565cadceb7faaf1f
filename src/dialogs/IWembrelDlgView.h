// What the main dialog's logic needs of its window: the list of type libraries, the combo of
// recently used libraries, the entry fields, the check box and menu items it sets, the log,
// status text, progress bars and Generate button of a generation run, and the file, folder and
// message boxes it runs. A toolkit binding implements it; tests use a fake.
#pragma once

#include "COptionValues.h"
#include "Platform.h"

#include <vector>

// One row of the type-library list.
struct CTypeLibraryRow {
    CString typeLibrary;  // column 0
    CString outputDir;    // column 1
    CString package;      // column 2
    bool operator==(const CTypeLibraryRow&) const = default;
};

class IWembrelDlgView
{
public:
    virtual ~IWembrelDlgView() = default;

    // The list. Column widths in pixels; the client width divides among the columns.
    virtual void InsertRow(int index, const CTypeLibraryRow& row) = 0;
    virtual void SetRow(int index, const CTypeLibraryRow& row) = 0;
    virtual void DeleteRow(int index) = 0;
    virtual void DeleteAllRows() = 0;
    // Selects and focuses the row (without reporting it back as a user's choice).
    virtual void SelectRow(int index) = 0;
    virtual int GetListClientWidth() = 0;
    virtual int GetColumnWidth(int column) = 0;
    virtual void SetColumnWidth(int column, int width) = 0;

    // The combo of recently used type libraries, top item first.
    virtual void ShowComboItems(const std::vector<CString>& items, int selected) = 0;
    virtual CString GetComboText() = 0;

    // The package and output-directory edits. Showing them is no user edit.
    virtual void ShowEntries(const CString& package, const CString& outputDir) = 0;
    virtual CString GetPackageText() = 0;
    virtual CString GetOutputDirText() = 0;
    // Selects the output directory's text from position (a byte offset in its UTF-8 text, on a
    // character's first byte) to its end and scrolls it into view.
    virtual void SelectOutputDirFrom(int position) = 0;
    // Puts the output directory's caret at its start, nothing selected, and scrolls it into view.
    virtual void ResetOutputDirSelection() = 0;
    virtual bool GetAwtForOcxs() = 0;
    virtual void SetAwtForOcxs(bool checked) = 0;
    // Enables or disables the combo, the edits, the clear and browse buttons and Generate.
    virtual void EnableEntryControls(bool enable) = 0;
    virtual void FocusTypeLibraryCombo() = 0;
    virtual void FocusPackage() = 0;
    virtual void FocusOutputDir() = 0;
    virtual void SetAutoSaveCheck(bool checked) = 0;
    virtual void EnableSettingsFileItems(bool enable) = 0;

    // A generation run blocks the window's thread until it ends, so what it shows is shown at
    // once: the Generate button alone, the log (emptied, and text appended at its end), pane 0
    // of the status bar, both progress bars (the range 0 to range, at the position given),
    // and the whole window repainted.
    virtual void EnableGenerate(bool enable) = 0;
    virtual void ClearLog() = 0;
    virtual void AppendLog(const CString& text) = 0;
    virtual void SetStatusText(const CString& text) = 0;
    virtual void ShowProgress(int position, int range) = 0;
    virtual void RepaintNow() = 0;

    // Boxes. Each chooser returns "" when cancelled.
    enum class Icon { None, Exclamation, Error };
    virtual void MessageBox(const CString& text, const CString& caption, Icon icon) = 0;
    // A question with the buttons Yes and No, No the default, exclamation icon; true for Yes.
    virtual bool AskYesNo(const CString& text, const CString& caption) = 0;
    virtual CString ChooseTypeLibraryFile(const CString& initialPath) = 0;
    virtual CString ChooseFolder(const CString& title, const CString& startPath) = 0;
    virtual CString ChooseSettingsFile(bool save) = 0;
    // Runs the options dialog on the values; false when it ends otherwise than with OK.
    virtual bool RunOptionsDialog(drevik::COptionValues& options) = 0;
    virtual void RunAboutBox() = 0;
    virtual void EndDialog(int result) = 0;
};

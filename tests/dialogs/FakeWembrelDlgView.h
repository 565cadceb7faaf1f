// A window for the main dialog's logic that records what it is shown and answers its boxes
// from queued replies.
#pragma once

#include "IWembrelDlgView.h"

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// googletest prints a CTypeLibraryRow in failed assertions through this overload, as {type
// library, output directory, package}.
inline void PrintTo(const CTypeLibraryRow& row, std::ostream* out)
{
    *out << "{" << row.typeLibrary.str() << ", " << row.outputDir.str() << ", " << row.package.str() << "}";
}

// Stands in for the dialog's window. Each call stores what it is given in a public field the tests
// read back, or returns a field the tests set beforehand.
struct FakeWembrelDlgView : IWembrelDlgView {
    std::vector<CTypeLibraryRow> rows;
    // Stays -1, meaning no row is selected, until SelectRow is called.
    int selectedRow = -1;
    int columnWidths[3] = {0, 0, 0};
    int listClientWidth = 600;
    std::vector<CString> comboItems;
    int comboSelection = -1;
    CString comboText;  // what the user typed or chose in the combo
    CString package, outputDir;
    // Stays -1 while nothing is selected. SelectOutputDirFrom(0) marks the whole directory as
    // selected, and ResetOutputDirSelection sets it back to -1.
    int outputSelectionStart = -1;
    bool awtForOcxs = false;
    bool entriesEnabled = true;
    bool autoSaveCheck = false;
    bool settingsFileItems = true;
    std::vector<CString> messages;    // caption + ": " + text
    std::deque<CString> chosenPaths;  // replies of the file and folder choosers
    // By default the options are accepted unchanged. A test can replace this to edit the options
    // or to return false.
    std::function<bool(drevik::COptionValues&)> optionsDialog = [](drevik::COptionValues&) { return true; };
    int focus = 0;  // the control that has the focus, by id: 1007 combo, 1008 package, 7017 output directory
    bool generateEnabled = true;
    std::vector<bool> generateStates;  // every state given to the Generate button alone
    CString log;
    CString statusText;
    int progressPosition = 0, progressRange = 0;
    std::deque<bool> answers;  // replies to the Yes/No questions; No when none is left
    std::vector<CString> questions;
    int endResult = 0;

    void InsertRow(int index, const CTypeLibraryRow& row) override { rows.insert(rows.begin() + index, row); }
    // at() throws std::out_of_range for an index past the rows. Insert and erase just above expect
    // an index that is already valid.
    void SetRow(int index, const CTypeLibraryRow& row) override { rows.at(index) = row; }
    void DeleteRow(int index) override { rows.erase(rows.begin() + index); }
    void DeleteAllRows() override { rows.clear(); }
    void SelectRow(int index) override { selectedRow = index; }
    int GetListClientWidth() override { return listClientWidth; }
    // Column indexes run from 0 to 2, the size of columnWidths.
    int GetColumnWidth(int column) override { return columnWidths[column]; }
    void SetColumnWidth(int column, int width) override { columnWidths[column] = width; }
    void ShowComboItems(const std::vector<CString>& items, int selected) override
    {
        comboItems = items;
        comboSelection = selected;
        // A selection of -1 leaves the combo text empty. Otherwise the text is the chosen item:
        // items {"a", "b"} with selection 1 give "b".
        comboText = selected >= 0 ? items[selected] : CString();
    }
    CString GetComboText() override { return comboText; }
    void ShowEntries(const CString& newPackage, const CString& newOutputDir) override
    {
        package = newPackage;
        outputDir = newOutputDir;
    }
    CString GetPackageText() override { return package; }
    CString GetOutputDirText() override { return outputDir; }
    void SelectOutputDirFrom(int position) override { outputSelectionStart = position; }
    void ResetOutputDirSelection() override { outputSelectionStart = -1; }
    bool GetAwtForOcxs() override { return awtForOcxs; }
    void SetAwtForOcxs(bool checked) override { awtForOcxs = checked; }
    void EnableEntryControls(bool enable) override { entriesEnabled = enable; }
    void FocusTypeLibraryCombo() override { focus = 1007; }
    void FocusPackage() override { focus = 1008; }
    void FocusOutputDir() override { focus = 7017; }
    void EnableGenerate(bool enable) override
    {
        generateEnabled = enable;
        // generateEnabled keeps only the latest state. The full history lets a test see that a run
        // disabled the button and then gave it back, as in {false, true}.
        generateStates.push_back(enable);
    }
    void ClearLog() override { log.Empty(); }
    void AppendLog(const CString& text) override { log += text; }
    void SetStatusText(const CString& text) override { statusText = text; }
    void ShowProgress(int position, int range) override
    {
        progressPosition = position;
        progressRange = range;
    }
    void RepaintNow() override {}
    void SetAutoSaveCheck(bool checked) override { autoSaveCheck = checked; }
    void EnableSettingsFileItems(bool enable) override { settingsFileItems = enable; }
    void MessageBox(const CString& text, const CString& caption, Icon) override
    {
        // Each message is stored as "caption: text", for example "Bad output directory: ...", so a
        // test can compare the whole list at once.
        messages.push_back(caption + ": " + text);
    }
    bool AskYesNo(const CString& text, const CString& caption) override
    {
        questions.push_back(caption + ": " + text);
        // When no reply is queued the answer is No, so a test that queues nothing declines every
        // question.
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    CString ChooseTypeLibraryFile(const CString&) override { return NextPath(); }
    CString ChooseFolder(const CString&, const CString&) override { return NextPath(); }
    CString ChooseSettingsFile(bool) override { return NextPath(); }
    bool RunOptionsDialog(drevik::COptionValues& options) override { return optionsDialog(options); }
    void RunAboutBox() override {}
    void EndDialog(int result) override { endResult = result; }

    // The file, folder and settings choosers all read from this one queue, in call order, and get
    // an empty path once it runs out.
    CString NextPath()
    {
        if (chosenPaths.empty())
            return "";
        CString path = chosenPaths.front();
        chosenPaths.pop_front();
        return path;
    }
};

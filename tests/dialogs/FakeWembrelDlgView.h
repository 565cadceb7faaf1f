// A window for the main dialog's logic that records what it is shown and answers its boxes
// from queued replies.
#pragma once

#include "IWembrelDlgView.h"

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const CTypeLibraryRow& row, std::ostream* out)
{
    *out << "{" << row.typeLibrary.str() << ", " << row.outputDir.str() << ", " << row.package.str() << "}";
}

struct FakeWembrelDlgView : IWembrelDlgView {
    std::vector<CTypeLibraryRow> rows;
    int selectedRow = -1;
    int columnWidths[3] = {0, 0, 0};
    int listClientWidth = 600;
    std::vector<CString> comboItems;
    int comboSelection = -1;
    CString comboText;  // what the user typed or chose in the combo
    CString package, outputDir;
    int outputSelectionStart = -1;
    bool awtForOcxs = false;
    bool entriesEnabled = true;
    bool autoSaveCheck = false;
    bool settingsFileItems = true;
    std::vector<CString> messages;    // caption + ": " + text
    std::deque<CString> chosenPaths;  // replies of the file and folder choosers
    std::function<bool(COptionValues&)> optionsDialog = [](COptionValues&) { return true; };
    std::vector<CString> openedDocuments;
    int endResult = 0;

    void InsertRow(int index, const CTypeLibraryRow& row) override { rows.insert(rows.begin() + index, row); }
    void SetRow(int index, const CTypeLibraryRow& row) override { rows.at(index) = row; }
    void DeleteRow(int index) override { rows.erase(rows.begin() + index); }
    void DeleteAllRows() override { rows.clear(); }
    void SelectRow(int index) override { selectedRow = index; }
    int GetListClientWidth() override { return listClientWidth; }
    int GetColumnWidth(int column) override { return columnWidths[column]; }
    void SetColumnWidth(int column, int width) override { columnWidths[column] = width; }
    void ShowComboItems(const std::vector<CString>& items, int selected) override
    {
        comboItems = items;
        comboSelection = selected;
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
    bool GetAwtForOcxs() override { return awtForOcxs; }
    void SetAwtForOcxs(bool checked) override { awtForOcxs = checked; }
    void EnableEntryControls(bool enable) override { entriesEnabled = enable; }
    void FocusTypeLibraryCombo() override {}
    void SetAutoSaveCheck(bool checked) override { autoSaveCheck = checked; }
    void EnableSettingsFileItems(bool enable) override { settingsFileItems = enable; }
    void MessageBox(const CString& text, const CString& caption, Icon) override
    {
        messages.push_back(caption + ": " + text);
    }
    CString ChooseTypeLibraryFile(const CString&) override { return NextPath(); }
    CString ChooseFolder(const CString&, const CString&) override { return NextPath(); }
    CString ChooseSettingsFile(bool) override { return NextPath(); }
    bool RunOptionsDialog(COptionValues& options) override { return optionsDialog(options); }
    void RunAboutBox() override {}
    bool OpenDocument(const CString& path) override
    {
        openedDocuments.push_back(path);
        return true;
    }
    void EndDialog(int result) override { endResult = result; }

    CString NextPath()
    {
        if (chosenPaths.empty())
            return "";
        CString path = chosenPaths.front();
        chosenPaths.pop_front();
        return path;
    }
};

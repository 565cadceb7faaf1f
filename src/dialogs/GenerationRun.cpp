// The main dialog's generation run: the checks of the rows, the options handed to the
// generator, the registration of the rows, one run of the driver and what it reports.
#include "CDrevikerator.h"
#include "CLibrary.h"
#include "CWembrelDlg.h"
#include "FailureText.h"
#include "LibraryRegistration.h"
#include "OptionState.h"
#include "OptionTable.h"

namespace {

constexpr int kLogLimit = 500000;  // characters; text beyond is not added

// Makes every missing level of an absolute directory path, from "/" down; false when the path
// is not absolute (nothing is made then), a level cannot be made or is no directory. Levels
// made before a failure stay.
bool MakeOutputDirectory(const CString& dir)
{
    if (dir.IsEmpty() || dir[0] != '/')
        return false;
    CString path;
    for (int start = 0; start < dir.GetLength();) {
        int end = dir.Find('/', start);
        if (end < 0)
            end = dir.GetLength();
        if (end > start) {
            path += "/" + dir.Mid(start, end - start);
            const DWORD attributes = GetFileAttributesA(path);
            if (attributes == INVALID_FILE_ATTRIBUTES) {
                if (!CreateDirectoryA(path, nullptr))
                    return false;
            } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

bool HoldsJavaFiles(const CString& dir)
{
    CFileFind finder;
    return finder.FindFile(dir + "/*.java") != FALSE;
}

}  // namespace

void CWembrelDlg::OnGenerate()
{
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const CTypeLibraryRow row = m_rows[i];
        if (row.typeLibrary.IsEmpty()) {
            m_view.MessageBox(ResourceText(10022, i + 1), ResourceText(10021),
                              IWembrelDlgView::Icon::Exclamation);
            SelectRow(i);
            m_view.FocusTypeLibraryCombo();
            return;
        }
        if (!row.outputDir.IsEmpty()) {
            if (!MakeOutputDirectory(row.outputDir)) {
                m_view.MessageBox(ResourceText(10016), ResourceText(10015),
                                  IWembrelDlgView::Icon::Exclamation);
                SelectRow(i);
                m_view.FocusOutputDir();
                return;
            }
            if (HoldsJavaFiles(row.outputDir)
                && !m_view.AskYesNo(ResourceText(10002, row.outputDir), ResourceText(10003))) {
                SelectRow(i);
                m_view.FocusOutputDir();
                m_view.SelectOutputDirFrom(0);
                return;
            }
        }
        if (row.package.IsEmpty()) {
            m_view.MessageBox(ResourceText(10030, row.typeLibrary), ResourceText(10029),
                              IWembrelDlgView::Icon::None);
            SelectRow(i);
            m_view.FocusPackage();
            return;
        }
    }
    RunGeneration();
}

void CWembrelDlg::RunGeneration()
{
    // The check box may have been toggled since anything read it.
    m_bAwtForOcxs = m_view.GetAwtForOcxs();
    m_view.ClearLog();
    m_nLogLength = 0;
    m_view.EnableGenerate(false);
    m_view.RepaintNow();

    // The dialog stands in for the generator's sink during the run, whatever ends it.
    struct SinkScope {
        CWembrelDlg& dlg;
        COutputEvents* const sink = dlg.m_pGenerator->Events();
        explicit SinkScope(CWembrelDlg& owner) : dlg(owner)
        {
            dlg.m_pForwardEvents = sink == &dlg ? nullptr : sink;
            dlg.m_pGenerator->SetEvents(&dlg);
        }
        ~SinkScope()
        {
            dlg.m_pGenerator->SetEvents(sink);
            dlg.m_pForwardEvents = nullptr;
        }
    } sinkScope(*this);
    try {
        PassOptions();
        // Only the rows shown are generated, whatever earlier runs marked; the marks made
        // before (by an automation client) come back afterwards.
        CGenerationMarksScope marks;
        for (const CTypeLibraryRow& row : m_rows) {
            try {
                CLibrary::AddLibraryToGenerate(row.typeLibrary, row.outputDir);
                CLibrary::SetLibraryPackage(row.typeLibrary, row.package);
            } catch (const _com_error& e) {
                throw _com_error(e.Error(), "the type library " + row.typeLibrary.str()
                                                + " does not load or has no library identifier");
            }
        }
        try {
            m_pGenerator->Generate("", "", "");
        } catch (CFileException* e) {
            const CString text = drevik::ExceptionText(*e, "A Java file could not be written.");
            e->Delete();
            m_view.MessageBox(text, kAppName, IWembrelDlgView::Icon::Error);
        }
    } catch (...) {
        ReportRunFailure(drevik::RunFailureText(drevik::DescribeCaughtFailure()));
    }
    m_view.EnableGenerate(true);
}

void CWembrelDlg::PassOptions()
{
    for (const DialogOption* option : DialogOptionsInOrder(&DialogOption::passOrder)) {
        if (option->kind == DialogOption::ClashPrefix) {
            m_pGenerator->SetTextOption(option->id, m_options.clashPrefix);
            // The generator runs for the dialog from here on.
            g_bInteractiveMode = true;
        } else {
            m_pGenerator->SetBoolOption(option->id, IsOptionChecked(*option));
        }
    }
    m_pGenerator->SetBoolOption(CDrevikerator::MakeClsidsPublic, false);
}

bool CWembrelDlg::IsOptionChecked(const DialogOption& option) const
{
    return option.kind == DialogOption::MainCheck ? m_bAwtForOcxs : m_options.IsChecked(option.key);
}

void CWembrelDlg::ReportRunFailure(const CString& text)
{
    Message(true, text, "");
    m_view.MessageBox(text, "Error", IWembrelDlgView::Icon::Error);
}

void CWembrelDlg::ItemProcessed()
{
    if (m_nProgressPosition < m_nProgressRange)
        ++m_nProgressPosition;
    m_view.ShowProgress(m_nProgressPosition, m_nProgressRange);
    if (m_pForwardEvents)
        m_pForwardEvents->ItemProcessed();
}

void CWembrelDlg::SetNrItemsToProcess(int count)
{
    m_nProgressRange = count > 0 ? count : 0;
    m_nProgressPosition = 0;
    m_view.ShowProgress(m_nProgressPosition, m_nProgressRange);
    if (m_pForwardEvents)
        m_pForwardEvents->SetNrItemsToProcess(count);
}

void CWembrelDlg::Message(bool isError, CString msg, CString fileName)
{
    // Each message is a line of its own at the end of the log, as far as the log's limit
    // allows.
    const CString line = "\n" + msg;
    int room = kLogLimit - m_nLogLength;
    if (room < line.GetLength()) {
        // Text cut at the limit ends before a character whose bytes do not all fit.
        while (room > 0 && (static_cast<unsigned char>(line[room]) & 0xC0) == 0x80)
            --room;
    }
    if (room > 0) {
        const CString added = line.Left(room);
        m_view.AppendLog(added);
        m_nLogLength += added.GetLength();
    }
    m_view.SetStatusText(msg);
    if (m_pForwardEvents)
        m_pForwardEvents->Message(isError, msg, fileName);
}

void CWembrelDlg::CodeGenerated(CString fileName, CString contents)
{
    if (m_pForwardEvents)
        m_pForwardEvents->CodeGenerated(fileName, contents);
}

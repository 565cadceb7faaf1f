// The dialogs' windows on a (virtual) display, driven as a person would: simulated mouse
// clicks and typing through the X server. The automation library shows the main window
// (Visible twice, then DoModal, all on the one window); rows are added and removed, a package
// typed, the options dialog opened, set to its defaults and closed, and one generation run
// completes with its progress bars full and its log filled; the about box shows its text and
// the two-field prompt takes what is typed into it. Screenshots of the main window
// and of the options dialog are saved beside the test and must show something. A second
// client shows the window through Visible alone and runs its own event loop, in which the
// window generates, asks before it overwrites and shows its about box.
#include "AboutDialog.h"
#include "AutomationDialogs.h"
#include "ControlIds.h"
#include "GeneratorAutomation.h"
#include "TestSupport.h"
#include "TypelibPromptDialog.h"
#include "WembrelFrame.h"
#include "WxText.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace drevik::test;
using drevik::CAboutDialog;
using drevik::CTypelibPromptDialog;
using drevik::CWembrelFrame;
using drevik::FromWx;
using enum drevik::WembrelControlId;

const fs::path kScreenshotDir = DREVIK_SCREENSHOT_DIR;

template <class T = wxWindow>
T* Control(wxWindow* parent, int id)
{
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, parent));
}

void ClickAt(const wxPoint& point)
{
    wxUIActionSimulator simulator;
    simulator.MouseMove(point);
    simulator.MouseClick();
}

void Click(wxWindow* control)
{
    ASSERT_NE(nullptr, control);
    const wxRect rect = control->GetScreenRect();
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// The window as the screen shows it, saved as PNG. Read from the X server each time: a
// wxScreenDC on GTK 3 gives the first capture again.
wxImage Screenshot(wxWindow* window, const fs::path& file)
{
    const wxRect rect = window->GetScreenRect();
    Display* display = wxGetX11Display();
    XSync(display, False);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                               AllPlanes, ZPixmap);
    if (!pixels) {
        ADD_FAILURE() << "the screen could not be read";
        return wxImage();
    }
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff);
        }
    XDestroyImage(pixels);
    EXPECT_TRUE(image.SaveFile(wxString(file.string()), wxBITMAP_TYPE_PNG)) << file;
    return image;
}

// A window drawn with its controls and texts has many colours; a blank capture one or two.
bool ShowsControls(const wxImage& image)
{
    std::set<unsigned> colours;
    const unsigned char* rgb = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight() && colours.size() < 16; ++i)
        colours.insert(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return image.IsOk() && colours.size() >= 16;
}

// What a person does, one step at a time: each step waits until the window shows what it
// needs, then acts. A timer drives the steps, so they go on inside the modal loops that the
// window runs (its own, and the options dialog's).
class Script : public wxTimer
{
public:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
        long settleMs = 0;  // time the window gets to draw itself before the step acts
    };

    Script(std::vector<Step> steps, std::function<void()> abandon)
        : m_steps(std::move(steps)), m_abandon(std::move(abandon))
    {}

    void Notify() override
    {
        if (m_bActing || m_next >= m_steps.size())
            return;
        Step& step = m_steps[m_next];
        if (m_clock.Time() < step.settleMs)
            return;
        if (!step.ready()) {
            if (m_clock.Time() > 30000) {
                m_failure = "timed out waiting before: " + step.name;
                m_next = m_steps.size();
                m_abandon();
            }
            return;
        }
        m_bActing = true;
        ++m_next;
        m_clock.Start();
        step.act();
        m_bActing = false;
    }

    bool Finished() const { return m_next >= m_steps.size() && m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

private:
    std::vector<Step> m_steps;
    std::function<void()> m_abandon;
    size_t m_next = 0;
    bool m_bActing = false;
    wxStopWatch m_clock;
    std::string m_failure;
};

// A click on the list's first row once ready.
Script::Step ChooseTheFirstRow(std::function<bool()> ready, wxListCtrl* list)
{
    return {"choose the first row", std::move(ready), [list] {
                wxRect row;
                list->GetItemRect(0, row);
                ClickAt(list->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2)));
            }};
}

// Typing the package com.x once the row with the output directory out is shown.
Script::Step TypeThePackage(wxTextCtrl* package, wxTextCtrl* outputDir, const fs::path& out)
{
    return {"type the package",
            [=] { return FromWx(outputDir->GetValue()).str() == out.string() && package->IsEnabled(); },
            [package] {
                Click(package);
                wxUIActionSimulator().Text("com.x");
            }};
}

// The shown top-level window of the kind, or null.
template <class T>
T* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window); found && found->IsShownOnScreen())
            return found;
    return nullptr;
}

std::vector<CWembrelFrame*> MainWindows()
{
    std::vector<CWembrelFrame*> frames;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<CWembrelFrame*>(window))
            frames.push_back(frame);
    return frames;
}

// The file names that the filter a file dialog starts with lets through, as GTK's own
// filter tells; the dialog itself is not shown.
class FileDialogFilterProbe : public wxModalDialogHook
{
public:
    explicit FileDialogFilterProbe(std::vector<std::string> names) : m_names(std::move(names)) { Register(); }
    ~FileDialogFilterProbe() override { Unregister(); }

    // Null until a file dialog was about to show.
    const std::vector<std::string>* Shown() const { return m_bProbed ? &m_shown : nullptr; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<wxFileDialog*>(dialog))
            return wxID_NONE;
        // GtkFileFilterInfo, told the display name only.
        struct FilterInfo {
            int contains;
            const char* filename;
            const char* uri;
            const char* displayName;
            const char* mimeType;
        };
        constexpr int kDisplayName = 1 << 2;
        using GetFilter = void* (*)(void*);
        using Filter = int (*)(void*, const FilterInfo*);
        const auto getFilter =
            reinterpret_cast<GetFilter>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filter"));
        const auto filter = reinterpret_cast<Filter>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
        m_bProbed = true;
        if (!getFilter || !filter) {
            ADD_FAILURE() << "GTK's file filter functions are not found";
            return wxID_CANCEL;
        }
        void* current = getFilter(dialog->GetHandle());
        for (const std::string& name : m_names) {
            const FilterInfo info{kDisplayName, nullptr, nullptr, name.c_str(), nullptr};
            if (current && filter(current, &info))
                m_shown.push_back(name);
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_shown;
    bool m_bProbed = false;
};

// The settings file the window starts from: the fixture library to generate, without its
// package yet, and stdole2, which gives the package of the types the fixture refers to.
void WriteSettings(const fs::path& file, const fs::path& library, const fs::path& out)
{
    const std::string stdole2 = (BinDir() / "stdole2.tlb").string();
    WriteFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<wembrel_settings>\n"
                    "  <options>\n"
                    "    <option name=\"clashPrefix\" value=\"zz_\"/>\n"
                    "    <option name=\"makeSerializable\" value=\"True\"/>\n"
                    "  </options>\n"
                    "  <tlblist>\n"
                    "    <typelib name=\""
                        + library.string() + "\"><outputpath>" + out.string()
                        + "</outputpath><javapackage></javapackage></typelib>\n"
                          "    <typelib name=\""
                        + stdole2
                        + "\"><outputpath></outputpath>"
                          "<javapackage>ole.std</javapackage></typelib>\n"
                          "  </tlblist>\n"
                          "</wembrel_settings>\n");
}

// The dialogs (and wxWidgets with them) for the whole run: wxWidgets starts once per process.
class DialogsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        // A failed wxWidgets assertion fails the test instead of asking on the display.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
        });
        m_pDialogs = std::make_unique<CAutomationDialogs>();
    }
    void TearDown() override { m_pDialogs.reset(); }

private:
    std::unique_ptr<CAutomationDialogs> m_pDialogs;
};

[[maybe_unused]] ::testing::Environment* const g_dialogsEnvironment =
    ::testing::AddGlobalTestEnvironment(new DialogsEnvironment);

// The output directory's selection, in characters.
std::pair<long, long> Selection(wxTextCtrl* text)
{
    long from = -1, to = -1;
    text->GetSelection(&from, &to);
    return {from, to};
}

// The number of characters of a path.
long Characters(const fs::path& path)
{
    return static_cast<long>(wxString::FromUTF8(path.string()).length());
}

// The message boxes shown (their texts), each answered at once unless it is the one the test
// expects, which shows for the test to answer as a person would.
class MessageBoxes : public wxModalDialogHook
{
public:
    explicit MessageBoxes(std::string expected) : m_expected(std::move(expected)) { Register(); }
    ~MessageBoxes() override { Unregister(); }

    bool ExpectedShown() const { return m_bExpectedShown; }
    bool ExpectedAnswered() const { return m_bExpectedAnswered; }
    const std::vector<std::string>& Unexpected() const { return m_unexpected; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        const std::string text = FromWx(box->GetMessage()).str();
        if (text.find(m_expected) == std::string::npos) {
            m_unexpected.push_back(text);
            return wxID_OK;
        }
        m_bExpectedShown = true;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (m_bExpectedShown && dynamic_cast<wxMessageDialog*>(dialog))
            m_bExpectedAnswered = true;
    }

private:
    std::string m_expected;
    bool m_bExpectedShown = false;
    bool m_bExpectedAnswered = false;
    std::vector<std::string> m_unexpected;
};

class Sink : public DWembrelEvents
{
public:
    void Message(char, BSTR msg, BSTR) override { messages.push_back(BstrToUtf8(msg)); }
    HRESULT ItemProcessed() override { return S_OK; }
    HRESULT SetNrItemsToProcess(LONG) override { return S_OK; }
    std::vector<std::string> messages;
};

TEST(WembrelWindows, TheAutomationObjectsMainWindowEditsRowsSetsOptionsAndGenerates)
{
    IsolatedEnvironment environment;
    TempDir work;
    const fs::path out = work / "out";
    WriteSettings(environment.folder() / "wembrel.xml", Fixture("basic"), out);
    {
        CGeneratorAutomation automation;
        ASSERT_EQ(S_OK, automation.put_Visible(1));
        ASSERT_EQ(S_OK, automation.put_Visible(1));
        ASSERT_EQ(1u, MainWindows().size());
        CWembrelFrame* frame = MainWindows().front();
        auto* list = Control<wxListCtrl>(frame, kIdTypeLibraryList);
        auto* package = Control<wxTextCtrl>(frame, kIdPackage);
        auto* outputDir = Control<wxTextCtrl>(frame, kIdOutputDirectory);
        auto* log = Control<wxTextCtrl>(frame, kIdLog);
        auto* progress = Control<wxGauge>(frame, kIdProgress);
        auto* statusProgress = Control<wxGauge>(frame->GetStatusBar(), kIdStatusProgress);
        ASSERT_TRUE(list && package && outputDir && log && progress && statusProgress);
        const std::string typedOutputDir = (out / "com" / "x").string();
        wxImage mainShot, optionsShot;
        int promptResult = 0;
        std::pair<std::string, std::string> promptFields;
        // Type libraries copied from Windows often have upper-case extensions.
        FileDialogFilterProbe filterProbe(
            {"UPPER.TLB", "Mixed.Dll", "lower.olb", "x.OCX", "prog.Exe", "notes.txt", "tlb", "a.tlb.bak"});

        Script script(
            {
                {"New entry", [&] { return frame->IsShownOnScreen() && list->GetItemCount() == 2; },
                 [&] { Click(Control(frame, kIdNewEntry)); }},
                {"Remove entry", [&] { return list->GetItemCount() == 3 && list->GetItemText(0).empty(); },
                 [&] { Click(Control(frame, kIdRemoveEntry)); }},
                {"browse for a type library", [&] { return list->GetItemCount() == 2; },
                 [&] { Click(Control(frame, kIdBrowseTypeLibrary)); }},
                ChooseTheFirstRow([&] { return filterProbe.Shown() != nullptr; }, list),
                TypeThePackage(package, outputDir, out),
                {"open the options", [&] { return package->GetValue() == "com.x"; },
                 [&] {
                     EXPECT_EQ(typedOutputDir, FromWx(outputDir->GetValue()).str());
                     // The part that follows the package stays selected.
                     EXPECT_EQ(std::make_pair(Characters(out) + 1, Characters(typedOutputDir)),
                               Selection(outputDir));
                     EXPECT_EQ(typedOutputDir, FromWx(list->GetItemText(0, 1)).str());
                     EXPECT_EQ("com.x", list->GetItemText(0, 2));
                     Click(Control(frame, kIdOptions));
                 }},
                {"options Defaults",
                 [&] {
                     wxWindow* defaults = wxWindow::FindWindowById(kIdDefaults);
                     return defaults && defaults->IsShownOnScreen();
                 },
                 [&] {
                     wxWindow* options = wxGetTopLevelParent(wxWindow::FindWindowById(kIdDefaults));
                     Click(Control<wxTextCtrl>(options, kIdClashPrefix));
                     wxUIActionSimulator().Text("q");
                     Click(Control(options, kIdDefaults));
                 }},
                {"options OK",
                 [&] {
                     auto* prefix = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kIdClashPrefix));
                     return prefix && prefix->GetValue() == "zz_";
                 },
                 [&] {
                     wxWindow* options = wxGetTopLevelParent(wxWindow::FindWindowById(kIdDefaults));
                     optionsShot = Screenshot(options, kScreenshotDir / "options-dialog.png");
                     Click(wxWindow::FindWindowById(wxID_OK, options));
                 },
                 500},
                {"Generate", [&] { return wxWindow::FindWindowById(kIdDefaults) == nullptr; },
                 [&] {
                     EXPECT_EQ("zz_", frame->Logic().Options().clashPrefix.str());
                     EXPECT_TRUE(frame->Logic().Options().IsChecked("m_lcMemberNames"));
                     frame->Refresh();
                 },
                 1000},
                {"g2", [&] { return true; }, [&] { Click(Control(frame, kIdGenerate)); }},
                {"About", [&] { return !log->IsEmpty() && Control(frame, kIdGenerate)->IsEnabled(); },
                 [&] { Click(Control(frame, kIdAbout)); }},
                {"about OK", [&] { return Shown<CAboutDialog>() != nullptr; },
                 [&] {
                     EXPECT_EQ("About drevik", Shown<CAboutDialog>()->GetTitle());
                     Click(wxWindow::FindWindowById(wxID_OK, Shown<CAboutDialog>()));
                 }},
                {"prompt", [&] { return Shown<CAboutDialog>() == nullptr; },
                 [&] {
                     wxTheApp->CallAfter([&] {
                         CTypelibPromptDialog prompt(frame);
                         prompt.Logic().m_strFirstField = "first";
                         promptResult = prompt.ShowModal();
                         promptFields = {prompt.Logic().m_strFirstField.str(),
                                         prompt.Logic().m_strSecondField.str()};
                     });
                 }},
                {"type in the prompt", [&] { return Shown<CTypelibPromptDialog>() != nullptr; },
                 [&] {
                     auto* first = Control<wxTextCtrl>(Shown<CTypelibPromptDialog>(), kIdPromptFirstField);
                     EXPECT_EQ("first", first->GetValue());
                     Click(Control(Shown<CTypelibPromptDialog>(), kIdPromptSecondField));
                     wxUIActionSimulator().Text("second");
                 }},
                {"prompt OK",
                 [&] {
                     return Control<wxTextCtrl>(Shown<CTypelibPromptDialog>(), kIdPromptSecondField)
                                ->GetValue()
                            == "second";
                 },
                 [&] { Click(wxWindow::FindWindowById(wxID_OK, Shown<CTypelibPromptDialog>())); }},
                {"focus the log", [&] { return promptResult == wxID_OK; },
                 [&] {
                     mainShot = Screenshot(frame, kScreenshotDir / "main-window.png");
                     Click(log);
                 },
                 500},
                {"Escape", [&] { return log->HasFocus(); }, [&] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
                {"closed", [&] { return !frame->IsShown(); }, [] {}},
            },
            [&] {
                Screenshot(frame, kScreenshotDir / "timeout.png");
                frame->Logic().OnCancel();
            });
        script.Start(50);
        EXPECT_EQ(S_OK, automation.DoModal());
        script.Stop();
        EXPECT_EQ("", script.Failure());
        EXPECT_TRUE(script.Finished());

        // The modal run used the window already shown, which stays until Visible is put off.
        EXPECT_EQ(std::vector<CWembrelFrame*>{frame}, MainWindows());
        EXPECT_FALSE(frame->IsShown());

        // The run: both bars full, the log holds what the run reported, the files are there.
        EXPECT_GT(progress->GetValue(), 0);
        EXPECT_EQ(progress->GetRange(), progress->GetValue());
        EXPECT_EQ(statusProgress->GetRange(), statusProgress->GetValue());
        const std::string text = FromWx(log->GetValue()).str();
        EXPECT_NE(std::string::npos, text.find("Finished")) << text;
        EXPECT_FALSE(FileNames(out / "com" / "x").empty());

        // The browse button's dialog shows the type libraries whatever the case of their
        // extensions, and only them.
        ASSERT_NE(nullptr, filterProbe.Shown());
        EXPECT_EQ((std::vector<std::string>{"UPPER.TLB", "Mixed.Dll", "lower.olb", "x.OCX", "prog.Exe"}),
                  *filterProbe.Shown());

        // The prompt took its edited fields on OK.
        EXPECT_EQ(std::make_pair(std::string("first"), std::string("second")), promptFields);

        EXPECT_TRUE(ShowsControls(mainShot));
        EXPECT_TRUE(ShowsControls(optionsShot));
        EXPECT_EQ(S_OK, automation.put_Visible(0));
    }
    wxTheApp->ProcessIdle();
}

// A client shows the window through Visible and runs its own event loop: every handler of the
// window runs with the library's resources, so the run, its boxes and the about box work as
// under DoModal. The output directory's path holds a character of two bytes.
TEST(WembrelWindows, AWindowShownByVisibleGeneratesUnderTheClientsOwnLoop)
{
    IsolatedEnvironment environment;
    TempDir work;
    const fs::path out = work / "Ausgabe-\xc3\xa4";
    WriteSettings(environment.folder() / "wembrel.xml", Fixture("basic"), out);
    const fs::path typedOutputDir = out / "com" / "x";
    Sink sink;
    CGeneratorAutomation automation(&sink);
    ASSERT_EQ(S_OK, automation.put_Visible(1));
    CWembrelFrame* frame = nullptr;
    for (CWembrelFrame* shown : MainWindows())
        if (shown->IsShown())
            frame = shown;
    ASSERT_NE(nullptr, frame);
    auto* list = Control<wxListCtrl>(frame, kIdTypeLibraryList);
    auto* package = Control<wxTextCtrl>(frame, kIdPackage);
    auto* outputDir = Control<wxTextCtrl>(frame, kIdOutputDirectory);
    auto* log = Control<wxTextCtrl>(frame, kIdLog);
    wxWindow* generate = Control(frame, kIdGenerate);
    ASSERT_TRUE(list && package && outputDir && log && generate);
    MessageBoxes boxes(typedOutputDir.string());
    std::string aboutTitle, aboutText;

    wxGUIEventLoop loop;  // the client's own
    Script script(
        {
            ChooseTheFirstRow([&] { return frame->IsShownOnScreen() && list->GetItemCount() == 2; }, list),
            TypeThePackage(package, outputDir, out),
            {"Generate", [&] { return package->GetValue() == "com.x"; },
             [&] {
                 EXPECT_EQ(typedOutputDir.string(), FromWx(outputDir->GetValue()).str());
                 EXPECT_EQ(std::make_pair(Characters(out) + 1, Characters(typedOutputDir)),
                           Selection(outputDir));
                 Click(generate);
             }},
            {"Generate again",
             [&] {
                 return FromWx(log->GetValue()).str().find("Finished") != std::string::npos
                        && generate->IsEnabled();
             },
             [&] { Click(generate); }},
            {"answer No", [&] { return boxes.ExpectedShown(); },
             [&] { wxUIActionSimulator().Char(WXK_RETURN); }, 500},
            {"About", [&] { return boxes.ExpectedAnswered(); },
             [&] {
                 // No puts the focus into the output directory and selects all of it, for a
                 // new one to be typed.
                 EXPECT_TRUE(outputDir->HasFocus());
                 EXPECT_EQ(std::make_pair(0L, Characters(typedOutputDir)), Selection(outputDir));
                 Click(Control(frame, kIdAbout));
             }},
            {"about OK", [&] { return Shown<CAboutDialog>() != nullptr; },
             [&] {
                 wxDialog* about = Shown<CAboutDialog>();
                 aboutTitle = FromWx(about->GetTitle()).str();
                 for (wxWindow* child : about->GetChildren())
                     if (auto* text = dynamic_cast<wxStaticText*>(child))
                         aboutText += FromWx(text->GetLabel()).str();
                 Click(wxWindow::FindWindowById(wxID_OK, about));
             }},
            // The About box's own modal loop has returned, not only hidden the box: only the
            // loop that runs may be told to end.
            {"done",
             [&] { return Shown<CAboutDialog>() == nullptr && wxEventLoopBase::GetActive() == &loop; },
             [&] { loop.Exit(); }},
        },
        [&] {
            Screenshot(frame, kScreenshotDir / "timeout-visible.png");
            if (wxEventLoopBase::GetActive() == &loop)
                loop.Exit();
            else
                loop.ScheduleExit();
        });
    script.Start(50);
    loop.Run();
    script.Stop();
    EXPECT_EQ("", script.Failure());
    EXPECT_TRUE(script.Finished());

    EXPECT_EQ(std::vector<std::string>{}, boxes.Unexpected());
    const std::string text = FromWx(log->GetValue()).str();
    EXPECT_NE(std::string::npos, text.find("Finished")) << text;
    EXPECT_FALSE(FileNames(typedOutputDir).empty());
    EXPECT_NE(std::find(sink.messages.begin(), sink.messages.end(), "Finished"), sink.messages.end());
    EXPECT_EQ("About drevik", aboutTitle);
    EXPECT_EQ(0u, aboutText.find("drevik reads COM type libraries")) << aboutText;
    EXPECT_EQ(S_OK, automation.put_Visible(0));
    wxTheApp->ProcessIdle();
}

}  // namespace

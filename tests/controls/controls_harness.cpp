// The page controls tests' fixture.
#include "tests/controls/controls_harness.h"

#include "markup/scanner.h"
#include "page/controls.h"
#include "page/display_list.h"
#include "page/layout.h"
#include "page/line_fit.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "tools/screenshot/page_window.h"

namespace controlstest {

// Reset to nullptr in both SetUp and TearDown. A lambda that captures a test's locals by reference
// is therefore never called after that test ends.
std::function<void(uintptr_t)> OnCommand;

namespace {

struct Seen {
    uint32_t message;
    uintptr_t wParam;
};
// Shared by all tests in the process and emptied in SetUp, so each test sees only its own
// messages.
std::vector<Seen> Log;
// The page window's own procedure, saved when RecordingProc is installed, so every message can
// still be handed on to it.
plat::WindowProc PageProcedure = nullptr;

// Records what the page window is asked to do by its controls, then lets it act.
intptr_t RecordingProc(plat::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only commands, scroll requests and key-downs are logged. OnCommand runs before the page
    // procedure, so a handler can tear down controls before the window acts on the command.
    if (message == plat::MsgCommand || message == plat::MsgVScroll || message == plat::MsgKeyDown) {
        if (message == plat::MsgCommand && OnCommand) OnCommand(wParam);
        Log.push_back({message, wParam});
    }
    return plat::CallWindowProc(PageProcedure, window, message, wParam, lParam);
}

// Keeps arrival order, which the tests compare against exact sequences.
std::vector<uintptr_t> ParamsOf(uint32_t message) {
    std::vector<uintptr_t> out;
    for (const Seen& s : Log) {
        if (s.message == message) out.push_back(s.wParam);
    }
    return out;
}

}  // namespace



std::string Narrow(const std::u16string& text) {
    // The buffer holds one byte per UTF-16 unit plus a terminator. It is then cut to the count
    // plat::Narrow returns.
    std::string out(text.size() + 1, '\0');
    out.resize(static_cast<size_t>(plat::Narrow(text.c_str(), out.data(), static_cast<int32_t>(out.size()))));
    return out;
}

// The order matters. The window must be the main window before its procedure is hooked, and both
// happen before any page is built, so the controls' first messages are already recorded.
void ControlsTest::SetUp() {
    window = screenshot::OpenPageWindow(1);
    ASSERT_NE(window, plat::NoWindow);
    ASSERT_EQ(shell::MainWindow, window);
    PageProcedure = plat::SetWindowProc(window, RecordingProc);
    OnCommand = nullptr;
    Log.clear();
    page::ClientArea = plat::GetClientRect(window);
    plat::record::Start();
    StartPage();
}

// Controls are destroyed before their parent window is closed.
void ControlsTest::TearDown() {
    plat::record::Stop();
    OnCommand = nullptr;
    page::ResetControls();
    screenshot::ClosePageWindow(window);
    shell::MainWindow = plat::NoWindow;
}

void ControlsTest::StartPage() {
    page::ResetControls();
    page::ResetDisplayList();
    page::EmptyPendingLine();
    page::BuildBold = false;
    page::TakeFontMetrics();
    // Set after TakeFontMetrics, because that call refreshes TextHeight.
    page::LineHeight = page::TextHeight;
    page::PenY = 0;
    shell::ScrollOffset = 0;
    headless::ClearMessageBoxes();
}

void ControlsTest::ShowMarkup(const char* markup) {
    StartPage();
    markup::MarkupScanner(markup);
    Paint();
}

void ControlsTest::ShowParagraph(int16_t paragraph) {
    headless::ClearMessageBoxes();
    // The recorder is cleared first, so Draws sees only this paragraph's drawing.
    plat::record::Clear();
    screenshot::ShowParagraph(window, paragraph);
    headless::PumpMessages();
}

void ControlsTest::Paint() {
    plat::record::Clear();
    // Cleared so that the repaint draws the page already built, rather than rebuilding the book's
    // paragraph over it.
    shell::RebuildNeeded = false;
    screenshot::Repaint(window);
    headless::PumpMessages();
}

std::vector<uintptr_t> ControlsTest::Commands() const { return ParamsOf(plat::MsgCommand); }
std::vector<uintptr_t> ControlsTest::ScrollCodes() const { return ParamsOf(plat::MsgVScroll); }
std::vector<uintptr_t> ControlsTest::KeysDown() const { return ParamsOf(plat::MsgKeyDown); }

void ControlsTest::TapOn(plat::WindowId control) {
    const plat::Rect r = ScreenRect(control);
    // Taps at the centre: a rect of 10,20,70,40 gives a tap at 40,30.
    headless::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    headless::PumpMessages();
}

std::vector<std::string> ControlsTest::Messages() const {
    std::vector<std::string> out;
    // Lists the boxes shown since the last ClearMessageBoxes, which StartPage and ShowParagraph
    // call.
    for (const auto& box : headless::MessageBoxes()) out.push_back(Narrow(box.text));
    return out;
}

std::vector<std::string> ControlsTest::Captions() const {
    std::vector<std::string> out;
    for (const auto& box : headless::MessageBoxes()) out.push_back(Narrow(box.caption));
    return out;
}

}  // namespace controlstest

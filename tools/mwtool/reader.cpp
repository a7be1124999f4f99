// The in-process reader: the main window opened as start-up opens it, the reading state
// copied in and out of the engine's own tables, and the page's choices acted on through the
// main window's command handling (or, for explore, without the paint that follows).
#include "tools/mwtool/reader.h"

#include <algorithm>
#include <cstring>

#include "book/variables.h"
#include "markup/hotwords.h"
#include "page/controls.h"
#include "page/layout.h"
#include "page/line_fit.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/builtin_pages.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/startup.h"

namespace mwtool::reader {
namespace {

constexpr int InformationParagraph = 6;  // without text, the built-in inventory page
constexpr int HintsParagraph = 7;        // without text, the built-in hints page

std::u16string Widen(const std::string& text) {
    std::u16string wide(text.size() + 1, u'\0');
    plat::Widen(text.c_str(), wide.data(), static_cast<int32_t>(wide.size()));
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

std::string Narrow(const std::u16string& text) {
    std::string narrow(text.size() + 1, '\0');
    plat::Narrow(text.c_str(), narrow.data(), static_cast<int32_t>(narrow.size()));
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

// Runs an engine call with the main window out of reach, so that the move it makes is not
// painted: the tool then sees the state the move leads to before the next page's commands.
template <typename F>
void WithoutPaint(F&& call) {
    const plat::WindowId window = shell::MainWindow;
    shell::MainWindow = plat::NoWindow;
    call();
    shell::MainWindow = window;
    shell::RebuildNeeded = true;
}

// Whether the page was last built with its controls' windows: every build that paints
// makes them, RebuildWithoutLayout makes none.
bool ControlsMade = true;

// Whether button slot n or edit box n of the page holds the control id: a window made with
// that id, or on a page built without windows the table entry made for it.
bool ButtonOnPage(int n, int16_t id) {
    if (n >= page::ButtonCount) return false;
    if (!ControlsMade) return page::ButtonTable[n].id == id;
    const plat::WindowId control = page::ButtonHandles[n];
    return control != plat::NoWindow && plat::GetControlId(control) == id;
}

bool EditBoxOnPage(int n) {
    if (n >= page::EditBoxCount) return false;
    const plat::WindowId control = page::EditBoxHandles[n];
    return !ControlsMade || (control != plat::NoWindow && plat::GetControlId(control) == page::FirstEditBoxId + n);
}

}  // namespace

bool Open() {
    ControlsMade = true;
    headless::Reset();
    page::ResetLayoutState();
    shell::ResetNavigation();
    shell::SpecialPage = shell::NoSpecialPage;  // paragraph 2 at once, without the start sequence
    // The first draw seeds the generator from the clock; drawing once now leaves every
    // later seed to the tool (plat::SeedRandom).
    markup::RandomNumber();
    return shell::OpenMainWindow(plat::ShowNormal) != plat::NoWindow;
}

void Close() {
    if (shell::MainWindow != plat::NoWindow) plat::DestroyWindow(shell::MainWindow);
    shell::MainWindow = plat::NoWindow;
    headless::Reset();  // drops the quit message that closing posted
}

void DrawPages(bool on) {
    const plat::Rect outer = plat::GetWindowRect(shell::MainWindow);
    const int32_t left = on ? 0 : 4 * plat::ScreenWidth;
    plat::MoveWindow(shell::MainWindow, {left, outer.top, left + outer.right - outer.left, outer.bottom}, false);
}

void StartAtBeginning() {
    ControlsMade = true;
    book::ResetStoryVariables();
    book::ClearSnapshotFlags();
    shell::InStory = true;
    shell::SpecialPage = shell::NoSpecialPage;
    page::LayoutBold = false;
    shell::GoToParagraph(2, shell::Follow);
}

void StartState(ReadingState& state) {
    book::ResetStoryVariables();
    book::ClearSnapshotFlags();
    shell::CurrentParagraph = 2;
    shell::StoryParagraph = 2;
    shell::InStory = true;
    shell::SpecialPage = shell::NoSpecialPage;
    Capture(state);
}

// The engine keeps each variable's two bytes inside its table row: they are copied two at
// a time.
void Capture(ReadingState& state) {
    state.currentParagraph = shell::CurrentParagraph;
    state.storyParagraph = shell::StoryParagraph;
    state.inStory = shell::InStory;
    for (int i = 0; i < book::VariableCount; ++i) std::memcpy(&state.variables[2 * i], book::StoryVariableTable[i].state, 2);
    for (int k = 0; k < book::SlotCount; ++k) {
        state.saved[k] = book::SnapshotSlot[k].saved;
        state.slotParagraph[k] = book::SnapshotSlot[k].paragraph;
        if (state.saved[k] != 0) std::memcpy(state.snapshots[k], book::SnapshotStates[k], book::SnapshotBytes);
    }
}

namespace {

// Whether variables v to v + 3 (eight state bytes, fewer at the table's end) hold the same
// values in a and b.
bool SameGroup(const ReadingState& a, const ReadingState& b, int v) {
    if (v + 4 > book::VariableCount) return std::memcmp(&a.variables[2 * v], &b.variables[2 * v], static_cast<size_t>(2 * (book::VariableCount - v))) == 0;
    uint64_t x, y;
    std::memcpy(&x, &a.variables[2 * v], 8);
    std::memcpy(&y, &b.variables[2 * v], 8);
    return x == y;
}

// Puts state into the engine. With held (what the engine was last captured as, nothing
// having changed it since), only the variables and saved blocks that differ are written.
void PutState(const ReadingState& state, const ReadingState* held) {
    // As just after a build: no choice taken on the page yet.
    shell::ChoiceTaken = false;
    shell::CurrentParagraph = state.currentParagraph;
    shell::StoryParagraph = state.storyParagraph;
    shell::InStory = state.inStory;
    shell::SpecialPage = shell::NoSpecialPage;
    for (int v = 0; v < book::VariableCount; v += 4) {
        if (held != nullptr && SameGroup(state, *held, v)) continue;
        for (int i = v; i < v + 4 && i < book::VariableCount; ++i) std::memcpy(book::StoryVariableTable[i].state, &state.variables[2 * i], 2);
    }
    for (int k = 0; k < book::SlotCount; ++k) {
        book::SnapshotSlot[k].saved = state.saved[k];
        book::SnapshotSlot[k].paragraph = state.slotParagraph[k];
        if (state.saved[k] == 0) {
            // The engine may still hold the block of a slot whose flag was cleared.
            std::memset(book::SnapshotStates[k], 0, book::SnapshotBytes);
        } else if (held == nullptr || held->saved[k] == 0 || std::memcmp(held->snapshots[k], state.snapshots[k], book::SnapshotBytes) != 0) {
            std::memcpy(book::SnapshotStates[k], state.snapshots[k], book::SnapshotBytes);
        }
    }
}

}  // namespace

void Restore(const ReadingState& state) { PutState(state, nullptr); }

void RestoreOver(const ReadingState& state, const ReadingState& held) { PutState(state, &held); }

void Rebuild() {
    ControlsMade = true;
    shell::ScrollOffset = 0;
    shell::RebuildNeeded = true;
    plat::InvalidateWindow(shell::MainWindow, true);
    plat::UpdateWindow(shell::MainWindow);
}

void RebuildWithoutLayout() {
    shell::ScrollOffset = 0;
    shell::RebuildNeeded = true;
    // The page makes its controls' windows only where it has a main window to hold them.
    const plat::WindowId window = shell::MainWindow;
    shell::MainWindow = plat::NoWindow;
    page::RebuildWithoutLayout(window);
    shell::MainWindow = window;
    ControlsMade = false;
}

int HotwordsOnPage() { return std::clamp<int>(markup::HotwordCount, 0, markup::HotwordCapacity); }

bool HasPage(int paragraph) {
    if (paragraph < 1 || paragraph > book::ParagraphCount) return false;
    const book::ParagraphEntry& entry = book::ParagraphIndex[paragraph - 1];
    if (entry.chunk >= 0) return entry.endWord > entry.firstWord;
    return paragraph == InformationParagraph || paragraph == HintsParagraph;
}

void ListChoices(std::vector<PageChoice>& out) {
    out.clear();
    // The built-in information page's buttons are no hotwords: the command handling turns
    // a tap into a visit to the item's description.
    if (shell::InventoryPageShown) {
        for (int slot = 0; slot < page::ButtonCount; ++slot) {
            const auto id = static_cast<int16_t>(page::FirstButtonId + slot);
            if (ButtonOnPage(slot, id)) out.push_back({PageChoice::Button, -1, id});
        }
        return;
    }
    // A built-in page runs no scan, so the table may still hold the last paragraph's
    // hotwords: only those whose control is on the page count.
    const int count = std::clamp<int>(markup::HotwordCount, 0, markup::HotwordCapacity);
    for (int i = 0; i < count; ++i) {
        const int16_t id = markup::HotwordTable[i].controlId;
        if (id >= page::FirstButtonId) {
            const int slot = id - page::FirstButtonId;
            if (ButtonOnPage(slot, id)) out.push_back({PageChoice::Button, i, id});
        } else if (id >= page::FirstEditBoxId) {
            const int n = id - page::FirstEditBoxId;
            if (EditBoxOnPage(n)) out.push_back({PageChoice::EditBox, i, id});
        }
    }
    if (shell::NextArrow.mode != shell::ArrowOff) out.push_back({PageChoice::NextArrow, -1, shell::NextCommand});
    if (shell::PreviousArrow.mode != shell::ArrowOff) out.push_back({PageChoice::PreviousArrow, -1, shell::PreviousCommand});
}

void Tap(int16_t controlId) { Command(controlId); }

void TypeAndConfirm(int16_t editBoxId, const std::string& text) {
    const int n = editBoxId - page::FirstEditBoxId;
    if (n < 0 || n >= page::EditBoxCount || page::EditBoxHandles[n] == plat::NoWindow) return;
    ControlsMade = true;
    // The box takes no more characters than its limit, as it refuses them while typed.
    const size_t accepted = static_cast<size_t>(std::max<int16_t>(page::EditBoxTable[n].maxChars, 0));
    const std::u16string wide = Widen(text.substr(0, accepted));
    plat::SetWindowText(page::EditBoxHandles[n], wide.c_str());
    // Enter reaches the box's key hook, which passes the confirmation to the main window.
    plat::SendMessage(page::EditBoxHandles[n], plat::MsgKeyDown, plat::KeyReturn, 0);
}

void Command(int32_t id) {
    ControlsMade = true;  // the command paints whatever page it leads to
    if (id == shell::StartAgainCommand) headless::QueueAnswer(plat::AnswerYes);
    plat::SendMessage(shell::MainWindow, plat::MsgCommand, plat::MakeCommandParam(0, static_cast<uint32_t>(id)), 0);
    headless::PumpMessages();
}

void ActivateWithoutPaint(int hotword, const std::string& typed) {
    if (hotword < 0 || hotword >= markup::HotwordCapacity) return;
    const markup::HotwordEntry& entry = markup::HotwordTable[hotword];
    std::string text = typed;
    if (entry.controlId >= page::FirstEditBoxId && entry.controlId < page::FirstButtonId) {
        const int n = entry.controlId - page::FirstEditBoxId;
        if (n < page::EditBoxCount) text = text.substr(0, static_cast<size_t>(std::max<int16_t>(page::EditBoxTable[n].maxChars, 0)));
    }
    WithoutPaint([&] { markup::ActivateHotword(entry.controlId, text.c_str()); });
}

void ActivateChanceWithoutPaint(int hotword, int16_t target) {
    if (hotword < 0 || hotword >= markup::HotwordCapacity) return;
    markup::HotwordEntry& entry = markup::HotwordTable[hotword];
    const markup::HotwordEntry kept = entry;
    entry.kind = 'M';
    entry.target = target;
    WithoutPaint([&] { markup::ActivateHotword(entry.controlId, ""); });
    entry = kept;
}

void FollowArrowWithoutPaint(int16_t paragraph) {
    WithoutPaint([&] { shell::GoToParagraph(paragraph, shell::Follow); });
}

void CommandWithoutPaint(int32_t id) {
    WithoutPaint([&] { shell::HandleCommand(plat::NoWindow, id, 0); });
}

std::vector<ShownBox> TakeBoxes() {
    std::vector<ShownBox> list;
    const auto& boxes = headless::MessageBoxes();
    for (const headless::MessageBoxRecord& box : boxes) list.push_back({Narrow(box.text), box.buttons == plat::BoxOk});
    headless::ClearMessageBoxes();
    return list;
}

int32_t TextWidth(const std::string& text, bool bold) {
    const std::u16string wide = Widen(text);
    const plat::SurfaceId surface = plat::CreateCompatibleSurface();
    if (surface == 0) return 0;
    plat::SelectFont(surface, bold ? page::BoldFont : page::NormalFont);
    const plat::Size extent = plat::GetTextExtent(surface, wide.c_str(), static_cast<int32_t>(wide.size()));
    plat::DeleteSurface(surface);
    return extent.width;
}

int TitleFit(const std::string& title, int32_t& width) {
    width = TextWidth(title, true);
    const plat::SurfaceId surface = plat::CreateCompatibleSurface();
    if (surface == 0) return 0;
    int32_t lineHeight = 0;
    int32_t room = RightLimit();
    const int fit = page::FitWords(page::FitBuffer, title.c_str(), lineHeight, room, surface, true);
    plat::DeleteSurface(surface);
    return fit;
}

int32_t RightLimit() { return page::ClientArea.right - page::PageMargin; }
int32_t LeftMargin() { return page::PageMargin; }

}  // namespace mwtool::reader

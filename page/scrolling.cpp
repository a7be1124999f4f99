// Scrolling and screen fitting: PageSize, ScrollMax, the input panel check, the size
// handling, the scroll messages and the scroll keys. Called by the main window's message
// handling; the page moves under the window by ScrollOffset, which mirrors the scroll bar.
#include "page/scrolling.h"

#include <algorithm>

#include "page/controls.h"
#include "page/line_fit.h"
#include "shell/navigation.h"

namespace page {

int32_t PageSize = 0;
int32_t ScrollMax = StartScrollMax;
uint32_t InputPanelFlags = 0;

namespace {

constexpr int32_t LineStep = 16;  // pixels of one line up or down

struct ScrollKey {
    uint32_t key;
    uint32_t code;
};

constexpr ScrollKey ScrollKeyTable[] = {
    {plat::KeyPageUp, plat::ScrollPageUp}, {plat::KeyPageDown, plat::ScrollPageDown},
    {plat::KeyEnd, plat::ScrollBottom},    {plat::KeyHome, plat::ScrollTop},
    {plat::KeyUp, plat::ScrollLineUp},     {plat::KeyDown, plat::ScrollLineDown},
};

// Moves the scroll bar to position (kept within its range by the bar) and the page with it.
void ScrollTo(plat::WindowId window, int32_t from, int32_t position) {
    plat::ScrollInfo set = {};
    set.mask = plat::ScrollPos | plat::ScrollDisableNoScroll;
    set.position = position;
    // The bar keeps the position within its range; what it kept is what counts.
    const int32_t now = plat::SetScrollInfo(window, set, true);
    if (now == from) return;
    const int32_t moved = from - now;
    plat::ScrollWindow(window, moved, ClientArea, ClientArea);
    shell::ScrollOffset += moved;
    plat::UpdateWindow(window);
    // A button reached by Tab that scrolled out of sight gives the keys back to the page,
    // so that Space cannot take a choice the reader no longer sees.
    const plat::WindowId focus = plat::GetFocus();
    if (!IsPageButton(focus)) return;
    const int32_t top = plat::GetWindowRect(focus).top - plat::GetWindowRect(window).top;
    const int32_t bottom = plat::GetWindowRect(focus).bottom - plat::GetWindowRect(window).top;
    if (bottom <= 0 || top >= PageSize) plat::SetFocus(window);
}

}  // namespace

plat::Size FitToInputPanel(const plat::InputPanelInfo& panel) {
    InputPanelFlags = panel.flags;
    const plat::Rect& visible = panel.visibleDesktop;
    PageSize = visible.bottom - visible.top - (panel.flags == plat::PanelDocked ? CommandBarAllowance : 0);
    return {visible.right - visible.left, PageSize};
}

void CheckInputPanel(plat::WindowId window) {
    const plat::InputPanelInfo panel = plat::GetInputPanelInfo();
    if (panel.flags == InputPanelFlags) return;
    const plat::Size size = FitToInputPanel(panel);
    plat::ScrollInfo info = {};
    info.mask = plat::ScrollRange | plat::ScrollPage;
    info.maximum = ScrollMax;
    info.page = PageSize;
    plat::SetScrollInfo(window, info, true);
    // The size message this sends sets PageSize again, from the new client height.
    plat::ResizeTopmost(window, size.width, size.height);
    plat::InvalidateWindow(window, true);
    plat::UpdateWindow(window);
}

void ResizePage(plat::WindowId window, int32_t /*width*/, int32_t height) {
    PageSize = height - CommandBarAllowance;
    plat::ScrollInfo info = {};
    info.mask = plat::ScrollRange | plat::ScrollPage | plat::ScrollDisableNoScroll;
    info.minimum = 0;
    info.maximum = ScrollMax;
    info.page = PageSize;
    plat::SetScrollInfo(window, info, true);
}

void ScrollPage(plat::WindowId window, uint32_t code) {
    const plat::ScrollInfo bar = plat::GetScrollInfo(window);
    int32_t position = bar.position;
    switch (code) {
    case plat::ScrollLineUp: position -= LineStep; break;
    case plat::ScrollLineDown: position += LineStep; break;
    case plat::ScrollPageUp: position -= bar.page; break;
    case plat::ScrollPageDown: position += bar.page; break;
    case plat::ScrollThumbTrack: position = bar.trackPosition; break;
    case plat::ScrollTop: position = bar.minimum; break;
    case plat::ScrollBottom: position = bar.maximum; break;
    default: break;
    }
    ScrollTo(window, bar.position, position);
}

void ScrollIntoView(plat::WindowId window, int32_t top, int32_t bottom) {
    const int32_t position = plat::GetScrollInfo(window).position;
    if (bottom > PageSize) {
        ScrollTo(window, position, position + std::min(bottom - PageSize, top));
    } else if (top < 0) {
        ScrollTo(window, position, position + top);
    }
}

intptr_t ScrollKeys(plat::WindowId window, uintptr_t key, intptr_t lParam) {
    if (key == plat::KeySpace) {
        // Space pages down as on a desktop, Shift+Space up.
        key = plat::KeyHeld(plat::KeyShift) ? plat::KeyPageUp : plat::KeyPageDown;
    }
    for (const ScrollKey& k : ScrollKeyTable) {
        if (k.key != key) continue;
        plat::PostMessage(window, plat::MsgVScroll, k.code, 0);
        return 0;
    }
    return plat::DefaultWindowProc(window, plat::MsgKeyDown, key, lParam);
}

}  // namespace page

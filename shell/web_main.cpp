// The web reader's program entry: starts the web device, mirrors each page into the document
// for screen readers (from the page outline), and runs the reader. The reader ends only
// when its menu's exit is chosen or the page is left; the page then says so. Kept out of
// the engine library, as the desktop's entry (main.cpp) is; platform/web builds it.
#include "page/controls.h"
#include "page/outline.h"
#include "platform/platform.h"
#include "platform/web/web_device.h"
#include "shell/startup.h"

namespace {

void SendOutline() {
    page::BuildOutline();
    web::MirrorBegin();
    for (int16_t i = 0; i < page::PageOutline.count; ++i) {
        const page::OutlineItem& item = page::PageOutline.items[i];
        web::MirrorAdd(static_cast<int32_t>(item.kind), item.controlId, page::PageOutline.text + item.start, item.length);
    }
    web::MirrorEnd();
}

// Acts as a tap on the button or as Enter in the answer box: the same command reaches the
// main window, with the typed text in the box first.
void Activate(int32_t controlId, const char16_t* text) {
    if (controlId >= page::FirstButtonId && controlId < page::FirstButtonId + page::ButtonCount) {
        const int32_t n = controlId - page::FirstButtonId;
        const plat::WindowId button = page::ButtonHandles[n];
        if (button == plat::NoWindow) return;
        if (n == page::SoundCheckBox)
            plat::SendMessage(button, plat::MsgSetCheck, plat::SendMessage(button, plat::MsgGetCheck, 0, 0) != 0 ? 0 : 1, 0);
        plat::SendMessage(plat::GetParent(button), plat::MsgCommand, plat::MakeCommandParam(0, static_cast<uint32_t>(controlId)),
                          static_cast<intptr_t>(button));
    } else if (controlId >= page::FirstEditBoxId && controlId < page::FirstEditBoxId + page::EditBoxCount) {
        const plat::WindowId box = page::EditBoxHandles[controlId - page::FirstEditBoxId];
        if (box == plat::NoWindow) return;
        plat::SetWindowText(box, text);
        plat::SendMessage(plat::GetParent(box), plat::MsgCommand,
                          plat::MakeCommandParam(plat::EditConfirmNotification, static_cast<uint32_t>(controlId)), 0);
    }
}

}  // namespace

int main() {
    web::Start();
    web::SetPageMirror({SendOutline, Activate});
    const int code = shell::ReaderMain(plat::ShowNormal);
    web::Ended(code);
    return code;
}

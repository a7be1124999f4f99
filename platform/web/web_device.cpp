// The web device: the pocket screen on an HTML canvas at a whole scale, the pointer and
// touch as the stylus, the wheel, the keys, Web Audio, and the wait for input through the
// browser's event loop (the program sleeps in waitEvent and nothing runs while the page is
// idle). The page side lives in mirewood.js; the program's entry (shell/web_main.cpp)
// starts it.
#include <emscripten.h>

#include <cstdint>

#include "platform/device.h"
#include "platform/draw_internal.h"
#include "platform/web/web_device.h"
#include "platform/window_system.h"

namespace {

using plat::device::Event;
using plat::device::EventKind;

// ---- The page side (mirewood.js) -------------------------------------------------------

EM_JS(void, JsStart, (), { MirewoodWeb.start(document.getElementById("screen")); });
EM_JS(int32_t, JsScale, (), { return MirewoodWeb.scale(); });
EM_JS(uint32_t, JsTick, (), { return MirewoodWeb.tick(); });
EM_JS(void, JsPresent, (const uint32_t* pixels, int32_t width, int32_t height), {
    MirewoodWeb.present(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height);
});
EM_ASYNC_JS(int32_t, JsWait, (int32_t timeoutMs), { return (await MirewoodWeb.waitForEvent(timeoutMs)) ? 1 : 0; });
EM_JS(void, JsWake, (), { MirewoodWeb.wake(); });
EM_JS(int32_t, JsPlayWave, (const char* name, const uint8_t* bytes, uint32_t size), {
    return MirewoodWeb.playWave(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(void, JsStopSound, (), { MirewoodWeb.stopSound(); });
EM_JS(void, JsEnded, (int32_t code), { MirewoodWeb.ended(code); });

// Takes the oldest queued event into the fields; false when none waits. Text longer than
// the event holds stays queued for the next call.
EM_JS(int32_t, JsTakeEvent, (int32_t* kind, int32_t* x, int32_t* y, uint32_t* key, int32_t* wheelDelta,
                             char16_t* text, int32_t textCapacity), {
    const queue = MirewoodWeb.queue;
    if (queue.length === 0) return 0;
    const e = queue[0];
    HEAP32[kind >> 2] = e.kind;
    HEAP32[x >> 2] = e.x;
    HEAP32[y >> 2] = e.y;
    HEAPU32[key >> 2] = e.key;
    HEAP32[wheelDelta >> 2] = e.wheelDelta;
    const n = Math.min(e.text.length, textCapacity - 1);
    for (let i = 0; i < n; ++i) HEAPU16[(text >> 1) + i] = e.text.charCodeAt(i);
    HEAPU16[(text >> 1) + n] = 0;
    if (n < e.text.length) e.text = e.text.slice(n);
    else queue.shift();
    return 1;
});

// The mirror's activations wait in the same queue as input, as events of this kind.
constexpr int32_t ActivateKind = 100;
constexpr int32_t MaxAnswer = 256;

// Takes the oldest queued event when it is an activation of the mirror: its control id and
// its text (cut to capacity); -1 when the oldest event is something else or none waits.
EM_JS(int32_t, JsTakeActivation, (int32_t activateKind, char16_t* text, int32_t textCapacity), {
    const queue = MirewoodWeb.queue;
    if (queue.length === 0 || queue[0].kind !== activateKind) return -1;
    const e = queue.shift();
    const n = Math.min(e.text.length, textCapacity - 1);
    for (let i = 0; i < n; ++i) HEAPU16[(text >> 1) + i] = e.text.charCodeAt(i);
    HEAPU16[(text >> 1) + n] = 0;
    return e.key;
});
EM_JS(void, JsMirrorBegin, (), { MirewoodWeb.mirrorBegin(); });
EM_JS(void, JsMirrorAdd, (int32_t kind, int32_t controlId, const char16_t* text, int32_t length), {
    MirewoodWeb.mirrorAdd(kind, controlId, String.fromCharCode(...HEAPU16.subarray(text >> 1, (text >> 1) + length)));
});
EM_JS(void, JsMirrorEnd, (), { MirewoodWeb.mirrorEnd(); });

web::PageMirror Mirror = {nullptr, nullptr};

// ---- The device -------------------------------------------------------------------------

bool TakeEvent(Event& out) {
    char16_t answer[MaxAnswer];
    const int32_t controlId = JsTakeActivation(ActivateKind, answer, MaxAnswer);
    if (controlId >= 0) {
        if (Mirror.activate != nullptr) Mirror.activate(controlId, answer);
        out = Event{};
        out.kind = EventKind::WakeUp;
        return true;
    }
    int32_t kind = 0;
    out = Event{};
    if (JsTakeEvent(&kind, &out.x, &out.y, &out.key, &out.wheelDelta, out.text, plat::device::EventTextCapacity) == 0)
        return false;
    out.kind = static_cast<EventKind>(kind);
    return true;
}

// A new window size may ask for another scale: the framebuffer is made again at it and
// the window system repaints every window, with the text rasterised at that size.
void FollowScale() {
    const int32_t scale = JsScale();
    if (scale == plat::draw::Scale()) return;
    plat::draw::InitFramebuffer(scale);
    plat::ws::ExposeScreenArea(plat::Rect{0, 0, plat::ScreenWidth, plat::ScreenHeight});
}

void Present(const uint32_t* pixels, int32_t width, int32_t height) {
    JsPresent(pixels, width, height);
    if (Mirror.shown != nullptr) Mirror.shown();
}

bool WaitEvent(Event& out, uint32_t timeoutMs) {
    for (;;) {
        if (TakeEvent(out)) {
            if (out.kind == EventKind::WakeUp) FollowScale();
            return true;
        }
        if (timeoutMs == 0) return false;
        // Sleeps in the browser's event loop until input comes or the time is up.
        const int32_t wait = timeoutMs == plat::device::WaitForever ? -1
                             : timeoutMs > INT32_MAX                 ? INT32_MAX
                                                                     : static_cast<int32_t>(timeoutMs);
        if (JsWait(wait) == 0) return false;
    }
}

uint32_t TickCount() { return JsTick(); }

bool PlayWave(const char* name, const uint8_t* bytes, uint32_t size) { return JsPlayWave(name, bytes, size) != 0; }

void StopSound() { JsStopSound(); }

const char* DataFolder() { return web::DataFolder; }

// Every box is drawn on the screen by the window system and answered there.
int32_t AnswerMessageBox(plat::WindowId, const char16_t*, const char16_t*, uint32_t) {
    return plat::device::AskTheUser;
}

void Wake() { JsWake(); }

constexpr plat::device::Device WebDevice = {
    "web",     Present,    WaitEvent,        TickCount, PlayWave,
    StopSound, DataFolder, AnswerMessageBox, Wake,      nullptr,
};

}  // namespace

namespace web {

void SetPageMirror(const PageMirror& mirror) { Mirror = mirror; }

void Ended(int code) { JsEnded(code); }

void MirrorBegin() { JsMirrorBegin(); }
void MirrorAdd(int32_t kind, int32_t controlId, const char16_t* text, int32_t length) {
    JsMirrorAdd(kind, controlId, text, length);
}
void MirrorEnd() { JsMirrorEnd(); }

void Start() {
    JsStart();
    plat::draw::InitFramebuffer(JsScale());
    plat::device::Install(&WebDevice);
}

}  // namespace web

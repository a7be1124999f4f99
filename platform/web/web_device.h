// The web device (web_device.cpp, mirewood.js): started by the web program's entry before
// the reader runs. The reader's files live in the browser's storage (web_files.cpp).
#pragma once

#include <cstdint>

namespace web {

// The data folder the device names: the files in it are kept in the browser's storage.
inline constexpr char DataFolder[] = "/mirewood";

// Takes the canvas with the id "screen", sets the framebuffer's scale from the window and
// installs the device.
void Start();
// Tells the page that the reader has ended with this exit code (0: its menu's exit).
void Ended(int code);

// The page mirrored into the document for screen readers. The program's entry knows the
// page; the device calls shown after every frame it shows, and activate, from the message
// loop, for each button (text empty) or answer box (the typed text) that the mirror's
// reader activated.
struct PageMirror {
    void (*shown)();
    void (*activate)(int32_t controlId, const char16_t* text);
};
void SetPageMirror(const PageMirror& mirror);

// The mirror's document, sent by shown: Begin, one Add for each item in reading order, End.
// Kinds: 0 a title, 1 a paragraph, 2 a button, 3 an answer box.
void MirrorBegin();
void MirrorAdd(int32_t kind, int32_t controlId, const char16_t* text, int32_t length);
void MirrorEnd();

}  // namespace web

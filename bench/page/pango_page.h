// The peer of the page benchmark: the same prose laid out and drawn by Pango and Cairo, the
// way a desktop reader built on them would turn a page (a fresh layout from the page's
// marked-up text, wrapped at the page's line width, drawn onto an erased page). Built only
// when Pango and Cairo are installed (MIREWOOD_PANGO).
#pragma once

#include <cstdint>
#include <string>

namespace pangopage {

// One page as Pango gets it: the title, and the body as Pango markup (bold spans, line
// breaks and blank lines), both UTF-8.
struct Page {
    std::string title;
    std::string body;
};

// Describes the page the display list holds now (title, text, bold, breaks, tabs; pictures
// and controls are left out), for Pango.
Page PageFromDisplayList();

// Opens a page of 240 x 268 logical pixels at scale (device pixels scale times that), with
// the reader's face (from fontsFolder) at the reader's page font size. False when Pango
// or Cairo cannot make it.
bool Open(int32_t scale, const char* fontsFolder);
void Close();

// Turns to the page: erases it, lays the page out afresh (the title band, then the body
// wrapped at the reader's 219-pixel line) and draws what falls on the page.
void Turn(const Page& page);

}  // namespace pangopage

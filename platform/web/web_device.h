// The web device (web_device.cpp, mirewood.js): started by the web program's entry before
// the reader runs. The reader's files live in the browser's storage (web_files.cpp).
#pragma once

namespace web {

// The data folder the device names: the files in it are kept in the browser's storage.
inline constexpr char DataFolder[] = "/mirewood";

// Takes the canvas with the id "screen", sets the framebuffer's scale from the window and
// installs the device.
void Start();

}  // namespace web

// A display that goes away under the desktop reader (the X server ends, an ssh connection
// with X forwarding drops): instead of the X library ending the process at once, the loss
// is noted and the device closes the reader in order, so that it saves its place.
#pragma once

#include <SDL.h>

namespace sdl::loss {

// Watches the X display of window, when it has one and the X library lets a program live
// on after losing its display (its version 1.7 on). False when the loss cannot be watched.
bool Watch(SDL_Window* window);
// True once the display is gone: nothing may be drawn or asked of it any more.
bool Lost();

}  // namespace sdl::loss

// Watching the X display for its loss. The X library calls an "I/O error exit handler" when
// the connection breaks; by default it ends the process. The one installed here only notes
// the loss (asking anything of SDL there would touch the broken display again); SDL's wait
// then returns, the X library refuses further requests on that display, and the device
// stops making them.
#include "platform/sdl/sdl_display_loss.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace sdl::loss {
namespace {

std::atomic<bool> DisplayGone{false};

using ErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using ExitHandler = void (*)(Display*, void*);
using SetExitHandler = void (*)(Display*, ExitHandler, void*);

SetExitHandler SetExit = nullptr;

void NoteLoss(Display*, void*) {
    DisplayGone.store(true);
}

// The X library's own I/O error handler would end the process before the exit handler
// is asked; this one returns (the device tells the user once the reader has saved). SDL
// keeps more than one connection to the display, and whichever breaks first is caught.
int CatchIoError(Display* display) {
    SetExit(display, NoteLoss, nullptr);
    return 0;
}

}  // namespace

bool Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loaded the X library itself; the handler exists from its version 1.7 on.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return false;
    const auto setExit = reinterpret_cast<SetExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
    const auto setError = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    dlclose(x11);  // SDL still holds it
    if (setExit == nullptr || setError == nullptr) return false;
    SetExit = setExit;
    setError(CatchIoError);
    setExit(info.info.x11.display, NoteLoss, nullptr);
    return true;
}

bool Lost() { return DisplayGone.load(); }

}  // namespace sdl::loss

// The web reader's program entry: starts the web device and runs the reader. The reader
// ends only when its menu's exit is chosen; the page then says how to read again.
#include <emscripten.h>

#include "platform/web/web_device.h"
#include "shell/startup.h"

int main() {
    web::Start();
    const int code = shell::ReaderMain(plat::ShowNormal);
    EM_ASM({ MirewoodWeb.ended($0); }, code);
    return code;
}

// The desktop reader's program entry: reads the command line, makes sure a display can be
// reached, starts the SDL device with the book's title, runs the reader and closes the
// device. Kept out of the engine library: tests and tools have entries of their own.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/tables.h"
#include "platform/sdl/sdl_device.h"
#include "shell/startup.h"

#ifndef MIREWOOD_VERSION
// Used when the build defines no version, so --version prints "mirewood unknown".
#define MIREWOOD_VERSION "unknown"
#endif

namespace {

// Exit code 1 covers no display at start, a device that fails to start, and a display lost while
// reading; code 2 is a bad command line.
constexpr int ExitNoDisplay = 1;
constexpr int ExitUsage = 2;

void PrintHelp() {
    // The help goes to stdout and the run ends with 0; usage errors go to stderr instead.
    std::fputs(
        "Usage: mirewood [--scale N]\n"
        "Reads the gamebook The Mirewood Vow in a window on your desktop, and keeps your\n"
        "place between runs.\n"
        "\n"
        "  --scale N   show the 240 x 320 screen N times larger (1 to 6), as far as the\n"
        "              screen has room. Without it the window opens at the size it had\n"
        "              when it last closed, or the first time at the largest scale that\n"
        "              fits the screen (2, or 3 on a dense display, when it tells its\n"
        "              density). Resizing the window changes the scale too.\n"
        "  --help      show this help and leave\n"
        "  --version   show the version and leave\n"
        "\n"
        "The stylus is the mouse. Space and Shift+Space, Page Up, Page Down, Home, End, the\n"
        "arrow keys and the wheel scroll; Tab and Shift+Tab move to a choice, which Space or\n"
        "Enter then takes; Backspace goes back; Alt with the arrows follows the command bar's\n"
        "arrows; F10 or Alt+M opens the menu; a tap or a key skips the opening; Ctrl+Q or\n"
        "closing the window ends the reader. The reading state and the window's size\n"
        "(settings.conf) are kept in $XDG_STATE_HOME/mirewood (by default\n"
        "~/.local/state/mirewood).\n",
        stdout);
}

// Prints the problem with what follows it (empty when there is nothing to quote) and returns
// ExitUsage, so main can return the call's result directly.
int Usage(const char* problem, const char* what) {
    std::fprintf(stderr, "mirewood: %s%s\nTry 'mirewood --help' for more information.\n", problem, what);
    return ExitUsage;
}

// Ties the "1 to 6" in the help and usage texts to the device's limit; changing MaxShownScale
// stops the build until the texts follow.
static_assert(sdl::MaxShownScale == 6, "the usage messages name the largest scale");

bool ParseScale(const char* text, int32_t& scale) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Only a whole number in 1..6 with nothing after it passes: "3" gives 3, while "", "3x", "0"
    // and "7" fail and leave scale as it was. Leading spaces or a sign are accepted, as strtol
    // allows.
    if (end == text || *end != 0 || value < 1 || value > sdl::MaxShownScale) return false;
    scale = static_cast<int32_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sdl::Options options;
    // Arguments are read in order, so the first bad one ends the run before a later --help is
    // seen.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("mirewood %s\n", MIREWOOD_VERSION);
            return 0;
        }
        const char* value = nullptr;
        if (std::strcmp(arg, "--scale") == 0) {
            if (i + 1 >= argc) return Usage("--scale needs a number", "");
            // Moves i past the number so the loop does not read it as an option.
            value = argv[++i];
        } else if (std::strncmp(arg, "--scale=", 8) == 0) {
            // Skips the 8 characters of "--scale=".
            value = arg + 8;
        } else {
            return Usage("unknown option ", arg);
        }
        // A repeated --scale overwrites the earlier value, so the last one wins.
        if (!ParseScale(value, options.scale)) return Usage("--scale takes a whole number from 1 to 6: ", value);
    }

    constexpr char NoDisplay[] = "no display found: run it under a desktop session, or with xvfb-run ./dev read";
    if (!sdl::DisplayAvailable()) {
        std::fprintf(stderr, "mirewood: %s\n", NoDisplay);
        return ExitNoDisplay;
    }
    options.title = book::BookInfo.title;
    if (!sdl::Start(options)) {
        // Same message as a missing display, followed by the device's own error in parentheses.
        std::fprintf(stderr, "mirewood: %s\n(%s)\n", NoDisplay, sdl::Error());
        return ExitNoDisplay;
    }
    const int code = shell::ReaderMain(plat::ShowNormal);
    sdl::Stop();
    // Checked after the device is stopped; a lost display replaces the reader's code with 1.
    if (sdl::DisplayLost()) {
        std::fprintf(stderr, "mirewood: the display went away; your place in the book is saved\n");
        return ExitNoDisplay;
    }
    return code;
}

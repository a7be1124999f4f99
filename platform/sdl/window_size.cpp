// The desktop window's size rules and its settings file (see window_size.h).
#include "platform/sdl/window_size.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdl::window {
namespace {

constexpr int32_t MaxPath = 1024;
constexpr int32_t FileCapacity = 256;
constexpr int32_t MaxSide = 32767;

// Reads a whole number from 1 to high; 0 when the text is not one.
int32_t ReadValue(const char* text, int32_t high) {
    char* end = nullptr;
    // strtol reads base 10 and skips leading spaces; the trailing spaces and carriage return
    // skipped next let a file with Windows line endings parse.
    const long value = std::strtol(text, &end, 10);
    while (end != nullptr && (*end == ' ' || *end == '\r')) ++end;
    // The number must be followed by the end of the text or a newline, and lie in 1..high: with
    // high 6, "3 \r\n" gives 3, while "7", "3x" and "" give 0.
    if (end == text || (*end != 0 && *end != '\n') || value < 1 || value > high) return 0;
    return static_cast<int32_t>(value);
}

bool PathOf(const char* folder, const char* name, char* path) {
    if (folder == nullptr || folder[0] == 0) return false;
    // snprintf returns the length the whole path would need, so a result of MaxPath or more means
    // the path was cut and is refused.
    const int written = std::snprintf(path, MaxPath, "%s/%s", folder, name);
    return written > 0 && written < MaxPath;
}

}  // namespace

int32_t FittingScale(plat::Size usable) {
    if (usable.width <= 0 || usable.height <= 0) return MaxScale;
    int32_t scale = MaxScale;
    // Example for a 1280 x 1024 area: scale 6 needs 1440 wide, 5 needs 1648 high, 4 needs 1328
    // high, and 3 fits at 720 x 1008. Scale never goes below 1, even when the area is too small.
    while (scale > 1 && (plat::ScreenWidth * scale > usable.width ||
                         plat::ScreenHeight * scale + DecorationAllowance > usable.height)) {
        --scale;
    }
    return scale;
}

plat::Size StartSize(int32_t askedScale, const Settings& remembered, float dpi, plat::Size usable) {
    const int32_t fitting = FittingScale(usable);
    int32_t scale = fitting;
    // An asked scale wins over anything remembered, and a remembered size wins over a remembered
    // scale.
    if (askedScale > 0) {
        scale = std::min(askedScale, fitting);
    } else if (remembered.width > 0 && remembered.height > 0) {
        plat::Size size{remembered.width, remembered.height};
        if (usable.width > 0 && usable.height > 0) {
            size.width = std::min(size.width, usable.width);
            // The area is known here, so the title bar's allowance comes off the height; the line
            // below then raises each side to the screen's, so a tiny area still gives at least the
            // screen size.
            size.height = std::min(size.height, usable.height - DecorationAllowance);
        }
        return {std::max(size.width, plat::ScreenWidth), std::max(size.height, plat::ScreenHeight)};
    } else if (remembered.scale > 0) {
        scale = std::min(remembered.scale, fitting);
    } else if (dpi > 0) {
        scale = std::min(dpi >= DenseDpi ? 3 : 2, fitting);
    }
    return {plat::ScreenWidth * scale, plat::ScreenHeight * scale};
}

Settings ParseSettings(const char* text) {
    Settings out;
    // Lines without '=' before their newline are skipped, and when a name repeats, the later line
    // wins.
    for (const char* line = text; line != nullptr && *line != 0;) {
        const char* equals = std::strchr(line, '=');
        const char* next = std::strchr(line, '\n');
        if (equals != nullptr && (next == nullptr || equals < next)) {
            const auto is = [&](const char* name) {
                const size_t n = std::strlen(name);
                // The name must match exactly, so "scales=3" or " scale=3" is ignored.
                return static_cast<size_t>(equals - line) == n && std::strncmp(line, name, n) == 0;
            };
            if (is("scale")) out.scale = ReadValue(equals + 1, MaxScale);
            if (is("width")) out.width = ReadValue(equals + 1, MaxSide);
            if (is("height")) out.height = ReadValue(equals + 1, MaxSide);
        }
        line = next != nullptr ? next + 1 : nullptr;
    }
    return out;
}

int32_t FormatSettings(const Settings& settings, char* out, int32_t capacity) {
    const int written = std::snprintf(out, static_cast<size_t>(capacity),
                                      "# The reader's window as it was when it last closed.\n"
                                      "scale=%d\nwidth=%d\nheight=%d\n",
                                      settings.scale, settings.width, settings.height);
    // A cut output returns 0, which SaveSettings takes as a failure.
    return written > 0 && written < capacity ? written : 0;
}

Settings LoadSettings(const char* folder) {
    char path[MaxPath];
    if (!PathOf(folder, SettingsFileName, path)) return Settings{};
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return Settings{};
    char text[FileCapacity];
    // Only the first 255 bytes are read, leaving room for the terminator; anything past them is
    // not parsed.
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = 0;
    return ParseSettings(text);
}

bool SaveSettings(const char* folder, const Settings& settings) {
    char path[MaxPath], temporary[MaxPath];
    char text[FileCapacity];
    const int32_t length = FormatSettings(settings, text, FileCapacity);
    if (length == 0 || !PathOf(folder, SettingsFileName, path) ||
        !PathOf(folder, "settings.conf.new", temporary)) {
        return false;
    }
    std::FILE* file = std::fopen(temporary, "w");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    // The old file is replaced only by the rename after a complete write, so a failed write leaves
    // it untouched and removes the new file.
    if (std::fclose(file) != 0 || !written || std::rename(temporary, path) != 0) {
        std::remove(temporary);
        return false;
    }
    return true;
}

}  // namespace sdl::window

// The desktop window's size: the scale a new window opens at (asked for, remembered from
// the last run, or chosen from the display), never larger than the screen's usable area,
// and the settings file that remembers it beside the state file. Used by the SDL device;
// kept apart from SDL so the rules can be checked without a display.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace sdl::window {

inline constexpr int32_t MaxScale = 6;                 // the largest scale a window shows
inline constexpr int32_t DecorationAllowance = 48;     // room left for the title bar
inline constexpr float DenseDpi = 144.0f;              // from here on a display is dense
inline constexpr const char* SettingsFileName = "settings.conf";

// What the settings file remembers; 0 for a value it does not hold.
struct Settings {
    int32_t scale = 0;
    int32_t width = 0, height = 0;  // the window's size, in the desktop's window units
};

// Returns the largest scale, 1 to MaxScale, whose window fits the usable area (the
// desktop less its panels) with its title bar; MaxScale when the area is not known (0).
int32_t FittingScale(plat::Size usable);

// Returns the window's size at start. A scale asked for (1..MaxScale) wins, brought down to
// one that fits; else the size remembered, cut to the usable area; else the largest scale
// that fits, or with a known dpi (above 0) 3 on a dense display and 2 otherwise, as far as
// it fits. Never smaller than the 240 x 320 screen.
plat::Size StartSize(int32_t askedScale, const Settings& remembered, float dpi, plat::Size usable);

// Reads "name=value" lines (scale, width, height); other lines and bad values are ignored.
Settings ParseSettings(const char* text);
// Writes the settings as the file holds them; returns the characters written, 0 when out
// is too small.
int32_t FormatSettings(const Settings& settings, char* out, int32_t capacity);

// Reads the settings file of a folder; empty settings when there is none or no folder.
Settings LoadSettings(const char* folder);
// Writes the settings file of a folder whole (a new file renamed over the old one); false
// when it cannot be written, which loses nothing but the remembered size.
bool SaveSettings(const char* folder, const Settings& settings);

}  // namespace sdl::window

// The framebuffer and the surfaces that draw on it: the device pixels at scale 1..6, the
// surface table (screen surfaces with an origin and a clip, compatible surfaces without
// pixels), rectangles, inversion, scrolling, 1-bit chrome images and the draw observer.
// The window system and the page code call it; text and bitmaps live in their own files.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/draw_private.h"

namespace plat::draw {
namespace {

constexpr int32_t MaxPixelWidth = ScreenWidth * MaxScale;
constexpr int32_t MaxPixelHeight = ScreenHeight * MaxScale;
constexpr uint32_t White = 0xFFFFFF;

// Erasing to white is most of the stores of a page turn, yet most of a page is paper
// already. So the framebuffer keeps, for every row, which of its cache lines (16 pixels:
// rows start on cache lines and are whole lines long at every scale) may hold pixels that
// are not white paper: its ink. A line without ink is white, always. Erasing writes only
// lines with ink, and writes them when the row is next drawn on or the pixels are looked
// at (the erase waiting, lines of the ink): a line of text is then erased and drawn while
// its rows are in the cache, and paper that stays paper is not written at all.
constexpr int32_t LinePixels = 16;
static_assert(ScreenWidth % LinePixels == 0);

// A set of a row's lines, one bit a line.
struct Lines {
    uint64_t bits[2];
    bool Any() const { return (bits[0] | bits[1]) != 0; }
    Lines operator&(const Lines& o) const { return Lines{{bits[0] & o.bits[0], bits[1] & o.bits[1]}}; }
    Lines operator|(const Lines& o) const { return Lines{{bits[0] | o.bits[0], bits[1] | o.bits[1]}}; }
    Lines operator~() const { return Lines{{~bits[0], ~bits[1]}}; }
};
static_assert(ScreenWidth * MaxScale / LinePixels <= 128);

// Lines first to end (exclusive).
Lines LineRange(int32_t first, int32_t end) {
    Lines out{{0, 0}};
    for (int32_t word = 0; word < 2; ++word) {
        const int32_t lo = std::max(first - 64 * word, 0), hi = std::min(end - 64 * word, 64);
        if (lo >= hi) continue;
        const uint64_t below = hi == 64 ? ~uint64_t{0} : (uint64_t{1} << hi) - 1;
        out.bits[word] = below & ~((uint64_t{1} << lo) - 1);
    }
    return out;
}
// The lines that device columns left to right (exclusive) touch, and those they cover whole.
Lines LinesTouched(int32_t left, int32_t right) { return LineRange(left / LinePixels, (right + LinePixels - 1) / LinePixels); }
Lines LinesCovered(int32_t left, int32_t right) { return LineRange((left + LinePixels - 1) / LinePixels, right / LinePixels); }

using RowLines = std::array<Lines, MaxPixelHeight>;
RowLines EveryLine() {
    RowLines rows;
    rows.fill(Lines{{~uint64_t{0}, ~uint64_t{0}}});
    return rows;
}

struct Framebuffer {
    int32_t scale = 1;
    Rect changed{0, 0, 0, 0};
    DrawObserver observer = nullptr;
    alignas(64) uint32_t pixels[MaxPixelWidth * MaxPixelHeight];  // rows start on cache lines
    RowLines ink = EveryLine();  // anything, until the first fill
    RowLines erase{};
    int32_t eraseTop = 0, eraseBottom = 0;  // rows outside have no erase waiting
};
Framebuffer Screen;

detail::Surface Surfaces[MaxSurfaces];

constexpr int32_t SlotBits = 8;

SurfaceId MakeSurfaceId(int32_t slot, uint16_t generation) {
    return (static_cast<int32_t>(generation) << SlotBits) | (slot + 1);
}

// Returns the device rectangle of a logical screen rectangle.
Rect ToDevice(const Rect& r) {
    const int32_t s = Screen.scale;
    return Rect{r.left * s, r.top * s, r.right * s, r.bottom * s};
}

// Inverts the colour of count pixels, four at a time.
void InvertPixels(uint32_t* pixels, size_t count) {
    using Four = uint32_t __attribute__((vector_size(16)));
    constexpr Four white = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    size_t i = 0;
    for (Four four; i + 4 <= count; i += 4) {
        std::memcpy(&four, pixels + i, sizeof four);
        four ^= white;
        std::memcpy(pixels + i, &four, sizeof four);
    }
    for (; i < count; ++i) pixels[i] ^= 0xFFFFFF;
}

// Sets count pixels to one value: short runs (frames, the edges of a fill) inline.
inline void Fill(uint32_t* out, int32_t count, uint32_t value) {
    if (count >= 16) {
        FillPixels(out, static_cast<size_t>(count), value);
        return;
    }
    using Four = uint32_t __attribute__((vector_size(16)));
    const Four four = {value, value, value, value};
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(out + i, &four, sizeof four);
    for (; i < count; ++i) out[i] = value;
}

// Writes the white waiting on device row y, if any: those lines hold no ink after.
void EraseRow(int32_t y) {
    Lines& erase = Screen.erase[y];
    if (!erase.Any()) return;
    uint32_t* row = detail::DeviceRow(y);
    for (int32_t word = 0; word < 2; ++word) {
        // Each run of lines in one fill.
        for (uint64_t bits = erase.bits[word]; bits != 0;) {
            const int32_t first = __builtin_ctzll(bits);
            const uint64_t rest = ~(bits >> first);
            const int32_t count = rest == 0 ? 64 - first : __builtin_ctzll(rest);
            Fill(row + (64 * word + first) * LinePixels, count * LinePixels, White);
            bits &= count + first >= 64 ? 0 : ~uint64_t{0} << (first + count);
        }
    }
    Screen.ink[y] = Screen.ink[y] & ~erase;
    erase = Lines{{0, 0}};
}

// Asks for white over a device rectangle: the lines it covers whole wait to be erased, the
// pixels it covers of the lines at its edges are written now.
void EraseDevice(const Rect& d) {
    const Lines covered = LinesCovered(d.left, d.right);
    const Lines edges = LinesTouched(d.left, d.right) & ~covered;
    for (int32_t y = d.top; y < d.bottom; ++y) {
        const Lines& ink = Screen.ink[y];
        Lines& erase = Screen.erase[y];
        if ((ink & edges & ~erase).Any()) {
            uint32_t* row = detail::DeviceRow(y);
            const int32_t leftEnd = std::min(d.right, (d.left + LinePixels - 1) / LinePixels * LinePixels);
            Fill(row + d.left, leftEnd - d.left, White);
            const int32_t rightStart = std::max(leftEnd, d.right / LinePixels * LinePixels);
            Fill(row + rightStart, d.right - rightStart, White);
        }
        erase = erase | (ink & covered);
    }
    if (Screen.eraseTop == Screen.eraseBottom) {
        Screen.eraseTop = d.top;
        Screen.eraseBottom = d.bottom;
    } else {
        Screen.eraseTop = std::min(Screen.eraseTop, d.top);
        Screen.eraseBottom = std::max(Screen.eraseBottom, d.bottom);
    }
}

void FillDevice(const Rect& logical, uint32_t rgb) {
    const Rect d = ToDevice(logical);
    if (!detail::IsEmpty(d)) {
        if ((rgb & 0xFFFFFF) == White) {
            EraseDevice(d);
        } else {
            detail::PrepareRows(d.top, d.bottom);
            const int32_t stride = PixelWidth();
            int32_t width = d.right - d.left, rows = d.bottom - d.top;
            if (width == stride) {  // whole rows: one run of pixels
                width *= rows;
                rows = 1;
            }
            uint32_t* row = detail::DeviceRow(d.top) + d.left;
            for (int32_t y = 0; y < rows; ++y, row += stride) Fill(row, width, rgb & 0xFFFFFF);
            detail::MarkInk(d);
        }
    }
    detail::MarkChanged(logical);
}

SurfaceId NewSurface(bool onScreen, int32_t originX, int32_t originY, const Rect& clip) {
    for (int32_t i = 0; i < MaxSurfaces; ++i) {
        detail::Surface& s = Surfaces[i];
        if (s.inUse) continue;
        const auto generation = static_cast<uint16_t>((s.generation + 1) & 0x7FFF);
        s = detail::Surface{true, onScreen, generation, originX, originY,
                            detail::Intersect(clip, detail::ScreenRect), DefaultFont(), 0x000000};
        return MakeSurfaceId(i, generation);
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared with the other drawing files
// ---------------------------------------------------------------------------------------

namespace detail {

Surface* FindSurface(SurfaceId id) {
    const int32_t slot = (id & ((1 << SlotBits) - 1)) - 1;
    if (id <= 0 || slot < 0 || slot >= MaxSurfaces) return nullptr;
    Surface& s = Surfaces[slot];
    if (!s.inUse || MakeSurfaceId(slot, s.generation) != id) return nullptr;
    return &s;
}

uint32_t* const DevicePixels = Screen.pixels;
int32_t DeviceRowPixels = ScreenWidth;

void MarkChanged(const Rect& r) { Screen.changed = Union(Screen.changed, r); }

void PrepareRows(int32_t top, int32_t bottom) {
    top = std::max(top, Screen.eraseTop);
    bottom = std::min(bottom, Screen.eraseBottom);
    if (top >= bottom) return;
    for (int32_t y = top; y < bottom; ++y) EraseRow(y);
    // Rows written at an end of the rows that may wait no longer need looking at.
    if (top == Screen.eraseTop) Screen.eraseTop = bottom;
    else if (bottom == Screen.eraseBottom) Screen.eraseBottom = top;
}

void MarkInk(const Rect& d) {
    if (IsEmpty(d)) return;
    const Lines touched = LinesTouched(d.left, d.right);
    for (int32_t y = d.top; y < d.bottom; ++y) Screen.ink[y] = Screen.ink[y] | touched;
}

void Report(const DrawRecord& record) {
    if (Screen.observer != nullptr) Screen.observer(record);
}

Rect DrawableArea(const Surface& surface, const Rect& rect) {
    if (!surface.onScreen) return Rect{0, 0, 0, 0};
    return Intersect(Offset(rect, surface.originX, surface.originY), surface.clip);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// The framebuffer
// ---------------------------------------------------------------------------------------

void InitFramebuffer(int32_t scale) {
    Screen.scale = std::clamp(scale, 1, MaxScale);
    detail::DeviceRowPixels = PixelWidth();
    // A new scale lays the rows out anew: every pixel is written white.
    Screen.ink = EveryLine();
    Screen.erase = RowLines{};
    Screen.eraseTop = Screen.eraseBottom = 0;
    FillDevice(detail::ScreenRect, White);
    Pixels();
}

int32_t Scale() { return Screen.scale; }
const uint32_t* Pixels() {
    detail::PrepareRows(Screen.eraseTop, Screen.eraseBottom);
    Screen.eraseTop = Screen.eraseBottom = 0;
    return Screen.pixels;
}
int32_t PixelWidth() { return ScreenWidth * Screen.scale; }
int32_t PixelHeight() { return ScreenHeight * Screen.scale; }

// Four pixels to a store and sixteen a turn: -O2 makes a loop of single stores of std::fill.
void FillPixels(uint32_t* out, size_t count, uint32_t value) {
    using Four = uint32_t __attribute__((vector_size(16)));
    const Four four = {value, value, value, value};
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        std::memcpy(out + i, &four, sizeof four);
        std::memcpy(out + i + 4, &four, sizeof four);
        std::memcpy(out + i + 8, &four, sizeof four);
        std::memcpy(out + i + 12, &four, sizeof four);
    }
    for (; i + 4 <= count; i += 4) std::memcpy(out + i, &four, sizeof four);
    for (; i < count; ++i) out[i] = value;
}

Rect TakeChangedRect() {
    const Rect r = Screen.changed;
    Screen.changed = Rect{0, 0, 0, 0};
    return r;
}

DrawObserver SetDrawObserver(DrawObserver observer) {
    const DrawObserver previous = Screen.observer;
    Screen.observer = observer;
    return previous;
}

// ---------------------------------------------------------------------------------------
// Screen surfaces and screen-wide operations
// ---------------------------------------------------------------------------------------

SurfaceId CreateScreenSurface(int32_t originX, int32_t originY, const Rect& clip) {
    return NewSurface(true, originX, originY, clip);
}

bool SetSurfaceOrigin(SurfaceId surface, int32_t originX, int32_t originY) {
    detail::Surface* s = detail::FindSurface(surface);
    if (s == nullptr) return false;
    s->originX = originX;
    s->originY = originY;
    return true;
}

bool SetSurfaceClip(SurfaceId surface, const Rect& clip) {
    detail::Surface* s = detail::FindSurface(surface);
    if (s == nullptr) return false;
    s->clip = detail::Intersect(clip, detail::ScreenRect);
    return true;
}

void FillScreenRect(const Rect& screenRect, uint32_t rgb) {
    FillDevice(detail::Intersect(screenRect, detail::ScreenRect), rgb);
}

void ScrollScreenRect(const Rect& screenRect, int32_t dy) {
    const Rect r = detail::Intersect(screenRect, detail::ScreenRect);
    if (detail::IsEmpty(r) || dy == 0 || std::abs(dy) >= r.bottom - r.top) return;
    const Rect d = ToDevice(r);
    const int32_t shift = dy * Screen.scale;
    const auto bytes = static_cast<size_t>(d.right - d.left) * sizeof(uint32_t);
    detail::PrepareRows(d.top, d.bottom);
    // Copy rows in the order that never overwrites a row before it has moved; a row's ink
    // inside the rectangle moves with its pixels.
    const Lines covered = LinesCovered(d.left, d.right), touched = LinesTouched(d.left, d.right);
    const auto move = [&](int32_t y) {
        std::memcpy(detail::DeviceRow(y) + d.left, detail::DeviceRow(y - shift) + d.left, bytes);
        Screen.ink[y] = (Screen.ink[y] & ~covered) | (Screen.ink[y - shift] & touched);
    };
    if (shift < 0) {
        for (int32_t y = d.top; y < d.bottom + shift; ++y) move(y);
    } else {
        for (int32_t y = d.bottom - 1; y >= d.top + shift; --y) move(y);
    }
    detail::MarkChanged(r);
}

void DrawMonoImage(SurfaceId surface, const uint8_t* rows, int32_t width, int32_t height, int32_t x,
                   int32_t y, uint32_t rgb) {
    const detail::Surface* s = detail::FindSurface(surface);
    if (s == nullptr || rows == nullptr || width <= 0 || height <= 0) return;
    const Rect area = detail::DrawableArea(*s, Rect{x, y, x + width, y + height});
    if (detail::IsEmpty(area)) return;
    const int32_t left = x + s->originX, top = y + s->originY, scale = Screen.scale;
    const int32_t stride = (width + 7) / 8;
    const Rect d = ToDevice(area);
    detail::PrepareRows(d.top, d.bottom);
    for (int32_t dy = d.top; dy < d.bottom; ++dy) {
        const uint8_t* src = rows + static_cast<size_t>(dy / scale - top) * stride;
        uint32_t* row = detail::DeviceRow(dy);
        for (int32_t dx = d.left; dx < d.right; ++dx) {
            const int32_t bit = dx / scale - left;
            if ((src[bit >> 3] & (0x80 >> (bit & 7))) != 0) row[dx] = rgb & 0xFFFFFF;
        }
    }
    detail::MarkInk(d);
    detail::MarkChanged(area);
}

}  // namespace plat::draw

// ---------------------------------------------------------------------------------------
// The public drawing operations on surfaces
// ---------------------------------------------------------------------------------------

namespace plat {

using draw::detail::FindSurface;

SurfaceId CreateCompatibleSurface() { return draw::NewSurface(false, 0, 0, Rect{0, 0, 0, 0}); }

bool DeleteSurface(SurfaceId surface) {
    draw::detail::Surface* s = FindSurface(surface);
    if (s == nullptr) return false;
    s->inUse = false;
    return true;
}

uint32_t SetTextColor(SurfaceId surface, uint32_t rgb) {
    draw::detail::Surface* s = FindSurface(surface);
    if (s == nullptr) return 0;
    const uint32_t previous = s->textColor;
    s->textColor = rgb & 0xFFFFFF;
    return previous;
}

void FillRect(SurfaceId surface, const Rect& rect, uint32_t rgb) {
    const draw::detail::Surface* s = FindSurface(surface);
    if (s == nullptr) return;
    draw::detail::Report({draw::DrawOp::Fill, surface, draw::detail::Offset(rect, s->originX, s->originY),
                          s->clip, 0, rgb, 0, 0, nullptr, 0});
    draw::FillDevice(draw::detail::DrawableArea(*s, rect), rgb);
}

void FrameRect(SurfaceId surface, const Rect& rect, uint32_t rgb) {
    const draw::detail::Surface* s = FindSurface(surface);
    if (s == nullptr || draw::detail::IsEmpty(rect)) return;
    draw::detail::Report({draw::DrawOp::Frame, surface, draw::detail::Offset(rect, s->originX, s->originY),
                          s->clip, 0, rgb, 0, 0, nullptr, 0});
    const Rect edges[4] = {
        {rect.left, rect.top, rect.right, rect.top + 1},
        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
        {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1},
        {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1},
    };
    for (const Rect& edge : edges) draw::FillDevice(draw::detail::DrawableArea(*s, edge), rgb);
}

void InvertRect(SurfaceId surface, const Rect& rect) {
    const draw::detail::Surface* s = FindSurface(surface);
    if (s == nullptr) return;
    draw::detail::Report({draw::DrawOp::Invert, surface, draw::detail::Offset(rect, s->originX, s->originY),
                          s->clip, 0, 0, 0, 0, nullptr, 0});
    const Rect area = draw::detail::DrawableArea(*s, rect);
    const Rect d = draw::ToDevice(area);
    if (!draw::detail::IsEmpty(d)) {
        draw::detail::PrepareRows(d.top, d.bottom);
        uint32_t* row = draw::detail::DeviceRow(d.top) + d.left;
        for (int32_t y = d.top; y < d.bottom; ++y, row += draw::detail::DeviceRowPixels)
            draw::InvertPixels(row, static_cast<size_t>(d.right - d.left));
        draw::detail::MarkInk(d);
    }
    draw::detail::MarkChanged(area);
}

}  // namespace plat

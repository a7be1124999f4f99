// Page turns over a whole book: every paragraph with text is rebuilt, laid out and drawn on
// the headless device, as navigation does it, at scales 1 and 3. Reports the microseconds
// of a page turn (median and worst) and of a repaint of the same page, and the heap
// allocations per page turn once the glyph cache is warm (it must be 0). Times are the
// thread's CPU time, so other work on a shared machine does not show as slow pages.
// Built with MIREWOOD_PANGO, it also turns the same pages with Pango and Cairo, page by
// page beside ours, and prints the two side by side at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "book/tables.h"
#include "platform/draw_internal.h"
#include "tools/screenshot/page_window.h"
#ifdef MIREWOOD_PANGO
#include "bench/page/pango_page.h"
#endif

namespace {

// Microseconds of CPU time this thread has used.
double ThreadMicroseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

std::vector<int16_t> ParagraphsWithText() {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= book::ParagraphCount; ++n) {
        if (book::ParagraphIndex[n - 1].chunk != -1) out.push_back(n);
    }
    return out;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One iteration turns to every paragraph in order, then repaints it without a rebuild.
void BM_PageTurns(benchmark::State& state) {
    const std::vector<int16_t> paragraphs = ParagraphsWithText();
    if (paragraphs.empty()) {
        state.SkipWithError("the book has no paragraphs with text");
        return;
    }
    plat::WindowId window = screenshot::OpenPageWindow(static_cast<int32_t>(state.range(0)));
    for (int16_t n : paragraphs) screenshot::ShowParagraph(window, n);  // warms the glyph and bitmap caches

    std::vector<double> turns, repaints;
    int64_t allocations = 0;
    for (auto _ : state) {
        for (int16_t n : paragraphs) {
            const int64_t before = bench::AllocationCount();
            const double start = ThreadMicroseconds();
            screenshot::ShowParagraph(window, n);
            const double turned = ThreadMicroseconds();
            allocations += bench::AllocationCount() - before;
            screenshot::Repaint(window);
            const double repainted = ThreadMicroseconds();
            turns.push_back(turned - start);
            repaints.push_back(repainted - turned);
        }
    }
    screenshot::ClosePageWindow(window);

    state.counters["pages"] = static_cast<double>(paragraphs.size());
    state.counters["turn_median_us"] = Median(turns);
    state.counters["turn_worst_us"] = *std::max_element(turns.begin(), turns.end());
    state.counters["repaint_median_us"] = Median(repaints);
    state.counters["repaint_worst_us"] = *std::max_element(repaints.begin(), repaints.end());
    state.counters["allocs_per_turn"] = static_cast<double>(allocations) / static_cast<double>(turns.size());
}
BENCHMARK(BM_PageTurns)->ArgName("scale")->Arg(1)->Arg(3)->Iterations(5)->Unit(benchmark::kMillisecond);

#ifdef MIREWOOD_PANGO

struct SideBySide {
    int32_t scale;
    std::vector<double> ours, pango, bound;
    double allocationsPerTurn;
};
std::vector<SideBySide> Results;

// A finished page as the least a page turn has to write: the device rows of its client
// area, and on each row the span from its first to its last pixel that is not paper.
struct FinishedPage {
    int32_t width = 0;              // device pixels a row
    std::vector<uint32_t> pixels;   // the client area, row after row
    std::vector<int32_t> spans;     // begin, end offsets into pixels, a pair a row
};

FinishedPage TakeFinishedPage(const plat::Rect& client) {
    const int32_t s = plat::draw::Scale(), stride = plat::draw::PixelWidth();
    FinishedPage out;
    out.width = (client.right - client.left) * s;
    for (int32_t y = client.top * s; y < client.bottom * s; ++y) {
        const uint32_t* row = plat::draw::Pixels() + static_cast<size_t>(y) * stride + client.left * s;
        const auto start = static_cast<int32_t>(out.pixels.size());
        out.pixels.insert(out.pixels.end(), row, row + out.width);
        int32_t begin = 0, end = out.width;
        while (begin < end && row[begin] == 0xFFFFFF) ++begin;
        while (end > begin && row[end - 1] == 0xFFFFFF) --end;
        if (begin == end) continue;
        out.spans.push_back(start + begin);
        out.spans.push_back(start + end);
    }
    return out;
}

// A page turn done the plain way: erase the whole page, then copy the ready-made pixels
// of its text, title band and controls into place, row by row (into a page of the
// benchmark's own, as the framebuffer is the platform's).
void EraseAndCopy(const FinishedPage& finished, std::vector<uint32_t>& page) {
    plat::draw::FillPixels(page.data(), page.size(), 0xFFFFFF);
    for (size_t i = 0; i < finished.spans.size(); i += 2) {
        const int32_t begin = finished.spans[i], end = finished.spans[i + 1];
        std::memcpy(page.data() + begin, finished.pixels.data() + begin, static_cast<size_t>(end - begin) * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(page.data());
}

// Every page turned by us, by Pango and Cairo, and by the erase-and-copy bound, one after
// the other page by page, each timed by the same clock after the same warm-up round.
void BM_BesidePango(benchmark::State& state) {
    const int32_t scale = static_cast<int32_t>(state.range(0));
    const std::vector<int16_t> paragraphs = ParagraphsWithText();
    plat::WindowId window = screenshot::OpenPageWindow(scale);
    const plat::Rect client = screenshot::ClientOnScreen(window);
    // The warm-up round: our caches fill while each page's text and finished pixels are taken.
    std::vector<pangopage::Page> texts;
    std::vector<FinishedPage> finished;
    for (int16_t n : paragraphs) {
        screenshot::ShowParagraph(window, n);
        texts.push_back(pangopage::PageFromDisplayList());
        finished.push_back(TakeFinishedPage(client));
    }
    if (!pangopage::Open(scale, MIREWOOD_FONTS_DIR)) {
        state.SkipWithError("Pango and Cairo could not open a page");
        return;
    }
    for (const pangopage::Page& page : texts) pangopage::Turn(page);  // Pango's warm-up round

    SideBySide result{scale, {}, {}, {}, 0};
    std::vector<uint32_t> page(finished.front().pixels.size());
    int64_t allocations = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            const int64_t before = bench::AllocationCount();
            const double start = ThreadMicroseconds();
            screenshot::ShowParagraph(window, paragraphs[i]);
            const double ours = ThreadMicroseconds();
            allocations += bench::AllocationCount() - before;
            pangopage::Turn(texts[i]);
            const double pango = ThreadMicroseconds();
            EraseAndCopy(finished[i], page);
            const double bound = ThreadMicroseconds();
            result.ours.push_back(ours - start);
            result.pango.push_back(pango - ours);
            result.bound.push_back(bound - pango);
        }
    }
    pangopage::Close();
    screenshot::ClosePageWindow(window);
    result.allocationsPerTurn = static_cast<double>(allocations) / static_cast<double>(result.ours.size());
    state.counters["ours_median_us"] = Median(result.ours);
    state.counters["pango_median_us"] = Median(result.pango);
    state.counters["bound_median_us"] = Median(result.bound);
    Results.push_back(std::move(result));
}
BENCHMARK(BM_BesidePango)->ArgName("scale")->Arg(1)->Arg(3)->Iterations(5)->Unit(benchmark::kMillisecond);

double Worst(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

void PrintSideBySide() {
    if (Results.empty()) return;
    std::printf("\nPage turns beside Pango + Cairo: the same prose, 219-pixel lines on a 240 x 268 page,\n"
                "microseconds of thread CPU time per page, every page of the book in 5 rounds after a warm-up round.\n"
                "%-6s %-10s %9s %9s %10s %10s\n", "scale", "", "median", "worst", "x median", "x worst");
    for (const SideBySide& r : Results) {
        const double ours = Median(r.ours), oursWorst = Worst(r.ours);
        std::printf("%-6d %-10s %9.1f %9.1f %10s %10s   %.2f heap allocations per turn\n", r.scale, "Mirewood", ours,
                    oursWorst, "", "", r.allocationsPerTurn);
        std::printf("%-6s %-10s %9.1f %9.1f %9.2fx %9.2fx   Pango's time over ours\n", "", "Pango", Median(r.pango),
                    Worst(r.pango), Median(r.pango) / ours, Worst(r.pango) / oursWorst);
        std::printf("%-6s %-10s %9.1f %9.1f %9.2fx %9.2fx   ours over the bound\n", "", "bound", Median(r.bound),
                    Worst(r.bound), ours / Median(r.bound), oursWorst / Worst(r.bound));
    }
    std::printf("What differs: a Mirewood turn rebuilds the page from the book's tables, runs its markup,\n"
                "makes the page's buttons and edit boxes, erases the cache lines the last page inked and\n"
                "draws the scroll bar; Pango gets the page's title and prose only (no pictures or controls),\n"
                "paints its whole surface white and shapes the text with kerning and Unicode line breaking\n"
                "through HarfBuzz. The bound erases a whole page of its own and copies into place, row by\n"
                "row, the ready-made pixels from the first to the last that is not paper, from the finished\n"
                "page.\n");
}

#endif  // MIREWOOD_PANGO

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef MIREWOOD_PANGO
    PrintSideBySide();
#endif
    return 0;
}

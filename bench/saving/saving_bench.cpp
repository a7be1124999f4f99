// The cost of keeping the reading state as the reader does after every message. Unchanged:
// the record is gathered and compared, nothing is written (the cost every message pays).
// Changed: a whole record is written to a temporary file, flushed to disk, renamed over the
// state file and the folder flushed. PageTurn: a page turn (rebuild, layout, drawing on the
// headless device) followed by its save. The folder is TMPDIR's (a real disk), or with
// argument 1 /dev/shm (memory, where flushing costs nothing). Writes wait on the disk, so
// these report wall-clock time; heap allocations per keep are counted too (there must be
// none).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/allocation_counter.h"
#include "book/state_file.h"
#include "book/tables.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"
#include "tools/screenshot/page_window.h"

namespace {

// A scratch data folder with the state file open in it, removed afterwards.
class StateFolder {
public:
    explicit StateFolder(bool inMemory) {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = inMemory ? "/dev/shm" : (tmp != nullptr && *tmp != 0 ? tmp : "/tmp");
        std::string pattern = base + "/mirewood-saving-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        headless::SetDataFolder(path_.c_str());
        ok_ = !path_.empty() && book::LoadReadingState(shell::ClassName) != 0;
    }
    ~StateFolder() {
        book::SaveReadingState(book::FirstStoryParagraph);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

void BM_KeepUnchanged(benchmark::State& state) {
    StateFolder folder(state.range(0) == 1);
    if (!folder.ok()) return state.SkipWithError("no state file");
    book::KeepReadingState(100);
    const int64_t before = bench::AllocationCount();
    for (auto _ : state) book::KeepReadingState(100);
    state.counters["allocs_per_keep"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeepUnchanged)->ArgName("shm")->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_KeepChanged(benchmark::State& state) {
    StateFolder folder(state.range(0) == 1);
    if (!folder.ok()) return state.SkipWithError("no state file");
    int16_t paragraph = 100;
    const int64_t before = bench::AllocationCount();
    for (auto _ : state) book::KeepReadingState(paragraph = paragraph == 100 ? 101 : 100);
    state.counters["allocs_per_keep"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeepChanged)->ArgName("shm")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Turns between two pages of the generated book, saving after each turn as the reader does.
void BM_PageTurnWithSaving(benchmark::State& state) {
    plat::WindowId window = screenshot::OpenPageWindow(1);
    {
        StateFolder folder(state.range(0) == 1);
        if (!folder.ok()) return state.SkipWithError("no state file");
        const int16_t pages[] = {2, 3};
        for (int16_t n : pages) screenshot::ShowParagraph(window, n);  // warms the caches
        int turn = 0;
        for (auto _ : state) {
            const int16_t n = pages[turn++ % 2];
            screenshot::ShowParagraph(window, n);
            book::KeepReadingState(n);
        }
    }
    screenshot::ClosePageWindow(window);
}
BENCHMARK(BM_PageTurnWithSaving)->ArgName("shm")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

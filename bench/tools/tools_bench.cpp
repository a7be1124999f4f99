// explore and play over the generated benchmark book, as `mwtool explore` and `mwtool play`
// run them: states and pages per second of processor time, read from the tools' own reports.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/mwtool/book_model.h"
#include "tools/mwtool/explore.h"
#include "tools/mwtool/play.h"
#include "tools/mwtool/reader.h"

namespace {

// Runs a tool into a scratch file and returns the figure its report gives before `per`.
template <typename Run>
double RateFromReport(Run run, const char* per) {
    std::FILE* report = std::tmpfile();
    if (report == nullptr) return 0;
    run(report);
    std::rewind(report);
    double rate = 0;
    char line[512];
    while (std::fgets(line, sizeof line, report) != nullptr) {
        const char* at = std::strstr(line, per);
        if (at == nullptr) continue;
        // The figure is the last number before the words.
        const char* start = at;
        while (start > line && start[-1] == ' ') --start;
        while (start > line && (start[-1] >= '0' && start[-1] <= '9')) --start;
        rate = std::strtod(start, nullptr);
    }
    std::fclose(report);
    return rate;
}

bool LoadBook(mwtool::SourceBook& book) {
    std::string errors;
    return mwtool::LoadSourceBook(BENCH_BOOK_DIR, true, book, errors) && mwtool::reader::Open();
}

// Runs a tool over the benchmark book with options made from the benchmark's argument,
// and reports the rate its report gives before `per` as the counter `counter`.
template <typename Options, typename Run>
void BenchTool(benchmark::State& state, Options options, Run run, const char* per, const char* counter) {
    mwtool::SourceBook book;
    if (!LoadBook(book)) {
        state.SkipWithError("the benchmark book cannot be read");
        return;
    }
    double rate = 0;
    for (auto _ : state) rate = RateFromReport([&](std::FILE* out) { run(book, options, out); }, per);
    mwtool::reader::Close();
    state.counters[counter] = rate;
}

void BM_Explore(benchmark::State& state) {
    mwtool::ExploreOptions options;
    options.budget = state.range(0);
    BenchTool(state, options, mwtool::Explore, "states per second", "states_per_second");
}
BENCHMARK(BM_Explore)->ArgName("states")->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Play(benchmark::State& state) {
    mwtool::PlayOptions options;
    options.runs = state.range(0);
    BenchTool(state, options, mwtool::Play, "pages per second", "pages_per_second");
}
BENCHMARK(BM_Play)->ArgName("runs")->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

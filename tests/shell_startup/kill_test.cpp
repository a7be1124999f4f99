// The reader killed (SIGKILL) at random moments of a scripted reading through the nav_story
// book: every time, the state file is either absent (killed before the first page) or
// exactly the record of a page the reading had shown, with the story state of that page,
// and the next start resumes from it. MIREWOOD_KILL_RUNS sets how many kills (100 by
// default; the soak in docs/headless-scripts.md runs 1,000), MIREWOOD_KILL_SEED the seed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell_startup/reader_process.h"
#include "tests/shell_startup/state_bytes.h"

namespace startup_test {
namespace {

// The reading: through the opening sequence into the story, an answer typed into the
// ferryman's box (which sets variables), a snapshot saved on paragraph 24, a long page.
const std::vector<std::string> Steps = {
    "wait 4000",       "tap-control 513", "menu 510",        "tap-control 5000", "tap-control 5000",
    "type \"mirewood\"", "key Return",      "tap-control 5000", "tap-control 5000",
};

std::string Script(size_t steps, const char* between) {
    std::string script;
    for (size_t i = 0; i < steps; ++i) script += Steps[i] + "\n" + between;
    return script;
}

long FromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? std::strtol(value, nullptr, 10) : fallback;
}

TEST(KilledReader, AlwaysRestartsAtAPageItHadShownWithItsStoryState) {
    // The records a reading leaves after each step, from readings that end there in order.
    std::set<std::vector<uint8_t>> shown;
    for (size_t k = 0; k <= Steps.size(); ++k) {
        ScratchFolder folder;
        std::string errors;
        ASSERT_EQ(RunReader(folder, Script(k, ""), &errors), 0) << errors;
        const std::vector<uint8_t> record = ReadBytes(folder.StateFile());
        ASSERT_EQ(record.size(), static_cast<size_t>(book::ReadingStateSize));
        shown.insert(record);
    }
    ASSERT_GE(shown.size(), 5u) << "the reading moves the story";

    // Small real-time pauses spread the reading out, so that kills land all along it.
    const std::string script = Script(Steps.size(), "pause 3\n");
    const auto start = std::chrono::steady_clock::now();
    {
        ScratchFolder folder;
        ASSERT_EQ(RunReader(folder, script), 0);
    }
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    const long runs = FromEnvironment("MIREWOOD_KILL_RUNS", 100);
    std::mt19937 random(static_cast<uint32_t>(FromEnvironment("MIREWOOD_KILL_SEED", 16)));
    std::uniform_int_distribution<long> moment(0, static_cast<long>(span.count()));
    int withoutFile = 0;
    for (long run = 0; run < runs; ++run) {
        const long at = moment(random);
        SCOPED_TRACE("kill " + std::to_string(run) + " after " + std::to_string(at) + " us");
        ScratchFolder folder;
        {
            ReaderProcess reader(folder, script);
            std::this_thread::sleep_for(std::chrono::microseconds(at));
            reader.Signal(SIGKILL);
            reader.Wait();
        }
        const std::vector<uint8_t> left = ReadBytes(folder.StateFile());
        if (left.empty()) {
            ASSERT_FALSE(FileExists(folder.StateFile())) << "an empty state file";
            ++withoutFile;
        } else {
            ASSERT_TRUE(shown.count(left) == 1) << "a record no page of the reading had: " << left.size() << " bytes, "
                                                << "paragraph " << Paragraph(left);
        }
        // The next start resumes there: a run that changes nothing ends with the same record.
        std::string errors;
        ASSERT_EQ(RunReader(folder, "", &errors), 0) << errors;
        const std::vector<uint8_t> resumed = ReadBytes(folder.StateFile());
        if (!left.empty()) {
            ASSERT_EQ(resumed, left);
        }
        ASSERT_TRUE(shown.count(resumed) == 1);
    }
    std::printf("%ld kills, %d before the first page was kept\n", runs, withoutFile);
}

}  // namespace
}  // namespace startup_test

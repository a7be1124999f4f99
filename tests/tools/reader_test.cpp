// The in-process reader that play and explore drive: a page built without its controls'
// windows (as explore builds every page) offers the same choices as the same page painted
// with them, on every page of the book and on the built-in pages, whose hotword table
// still holds the last paragraph's hotwords; and restoring over a state the engine holds
// leaves what a whole restore leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/tables.h"
#include "book/variables.h"
#include "platform/platform.h"
#include "shell/navigation.h"
#include "tools/mwtool/reader.h"

namespace {

using mwtool::PageChoice;
using mwtool::ReadingState;
namespace reader = mwtool::reader;

constexpr int32_t InformationCommand = 501;
constexpr int32_t SoundsCommand = 504;
constexpr int32_t HintsCommand = 506;
constexpr int32_t AboutCommand = 507;

std::string Choices() {
    std::vector<PageChoice> choices;
    reader::ListChoices(choices);
    std::string text;
    for (const PageChoice& c : choices)
        text += std::to_string(c.kind) + ":" + std::to_string(c.hotword) + ":" + std::to_string(c.controlId) + " ";
    return text;
}

class ReaderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reader::Open()); }
    void TearDown() override { reader::Close(); }
};

TEST_F(ReaderTest, EveryPageOffersWithoutWindowsWhatItOffersPainted) {
    ReadingState start;
    reader::StartState(start);
    int withChoices = 0;
    for (int n = 1; n <= book::ParagraphCount; ++n) {
        if (!reader::HasPage(n)) continue;
        for (const bool inStory : {true, false}) {
            ReadingState state = start;
            state.currentParagraph = static_cast<int16_t>(n);
            state.inStory = inStory;
            reader::Restore(state);
            plat::SeedRandom(1);
            reader::Rebuild();
            const std::string painted = Choices();
            reader::Restore(state);
            plat::SeedRandom(1);
            reader::RebuildWithoutLayout();
            EXPECT_EQ(Choices(), painted) << "paragraph " << n << (inStory ? " in the story" : " aside");
            withChoices += !painted.empty();
            reader::TakeBoxes();
        }
    }
    EXPECT_GT(withChoices, 100) << "the pages compared offer choices";
}

TEST_F(ReaderTest, BuiltInPagesDoNotOfferTheLastParagraphsHotwords) {
    // A special page is built once: the navigation forgets it after its build.
    const struct {
        int32_t command;
        int specialPage;
    } pages[] = {{InformationCommand, shell::NoSpecialPage},
                 {SoundsCommand, shell::SoundPage},
                 {HintsCommand, shell::NoSpecialPage},
                 {AboutCommand, shell::SupportPage}};
    for (const auto& page : pages) {
        reader::StartAtBeginning();
        ASSERT_GT(reader::HotwordsOnPage(), 0) << "the table holds the first paragraph's hotwords";
        reader::Command(page.command);
        const std::string painted = Choices();
        if (page.specialPage != shell::NoSpecialPage) {
            EXPECT_EQ(painted, "") << "command " << page.command << " offers a hotword";
        }
        shell::SpecialPage = page.specialPage;
        reader::RebuildWithoutLayout();
        EXPECT_EQ(Choices(), painted) << "command " << page.command;
        reader::TakeBoxes();
    }
}

// Returns what differs between the engine and state as Restore leaves it: the variables,
// the slots, and every block (zero for a slot that is not saved).
std::string Differences(const ReadingState& state) {
    ReadingState engine;
    reader::Capture(engine);
    std::string differences;
    if (std::memcmp(engine.variables, state.variables, sizeof state.variables) != 0) differences += "variables ";
    const uint8_t zero[book::SnapshotBytes] = {};
    for (int k = 0; k < book::SlotCount; ++k) {
        if (engine.saved[k] != state.saved[k] || engine.slotParagraph[k] != state.slotParagraph[k]) differences += "slot " + std::to_string(k) + " ";
        const uint8_t* block = state.saved[k] != 0 ? state.snapshots[k] : zero;
        if (std::memcmp(book::SnapshotStates[k], block, book::SnapshotBytes) != 0) differences += "block " + std::to_string(k) + " ";
    }
    return differences;
}

TEST_F(ReaderTest, RestoringOverAHeldStateLeavesWhatRestoreLeaves) {
    ReadingState start, saved, cleared;
    reader::StartState(start);
    book::SetVariableValue(3, 7);
    book::SaveSnapshot(0, 20);
    book::SetVariableValue(3, 9);
    book::SetVariableValue(book::VariableCount - 1, 2);  // the last, short group of variables
    book::SaveSnapshot(1, 30);
    reader::Capture(saved);
    // A restart clears the flags and leaves the blocks behind.
    book::ClearSnapshotFlags();
    reader::Capture(cleared);

    reader::RestoreOver(start, cleared);
    EXPECT_EQ(Differences(start), "") << "blocks left by cleared flags are cleared";
    reader::Capture(cleared);
    reader::RestoreOver(saved, cleared);
    EXPECT_EQ(Differences(saved), "");
    reader::RestoreOver(saved, saved);
    EXPECT_EQ(Differences(saved), "");
    book::SaveSnapshot(1, 40);
    reader::Capture(cleared);
    reader::RestoreOver(start, cleared);
    EXPECT_EQ(Differences(start), "");
}

}  // namespace

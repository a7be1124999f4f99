// The authoring tools on fixture books with one planted fault each: every fault is caught
// by the right tool, at the right place in the source, and the tool's exit status says
// whether it found an error. Runs the mwtool_<fixture> executables of this folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// One run of one fixture's tool and one line to find in its output; several cases share a fixture
// and arguments but check different lines of the same run.
struct Case {
    // Becomes the gtest parameter name, so each must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* fixture;
    // Split into words by the shell; @BOOKS@ is replaced by the fixture books folder before the
    // run.
    const char* arguments;
    int exitStatus;        // 0 clean (warnings at most), 1 errors found
    const char* expected;  // a line, or part of one, the tool prints
};

// expected is searched as a substring of the tool's standard output and error together, so a case
// with "\n" must match consecutive lines exactly, indentation included. A case checking only a
// warning can still expect status 1 when the same run finds another planted error:
// ExploreMergesDeadValues and ExploreKeepsLiveValues are the same run, which reports the dead end.
// RiddlePlayTypesAnswers expects exact counts, 13 and 7 summing to the 20 runs, so it relies on
// play giving the same readings on every run.
const Case Cases[] = {
    {"BrokenTargetLint", "tools_broken_target", "lint", 1,
     "tools_broken_target/text/story.mw:4:30: error: the hotword leads to paragraph 30, which has no text"},
    {"BrokenTargetPlay", "tools_broken_target", "play --runs 20", 1,
     "tools_broken_target/text/story.mw:4:30: error: a reading went by this hotword of paragraph 2 to paragraph 30, which has no text"},
    {"BrokenTargetExplore", "tools_broken_target", "explore", 1,
     "tools_broken_target/text/story.mw:4:30: error: paragraph 30 has no text, but a reading reaches it by 2 -(\"Take the right path\")-> 30"},
    {"UnreachableLint", "tools_unreachable", "lint", 0,
     "tools_unreachable/text/story.mw:11:1: warning: paragraph 25 is unreachable: no target leads to it"},
    {"UnreachableExplore", "tools_unreachable", "explore", 0,
     "tools_unreachable/text/story.mw:11:1: warning: no reading state reaches paragraph 25"},
    {"ExploreForksEveryDraw", "tools_unreachable", "explore", 0, "ending 21 in 1 moves: 2 -(\"Pole out\" (50% to 21))-> 21"},
    {"GraphLabelsChances", "tools_unreachable", "graph", 0, "p2 -> p21 [color=\"#c06000\", fontcolor=\"#c06000\", style=dashed, label=\"50%\"]"},
    {"RiddleLint", "tools_riddle", "lint", 1,
     "tools_riddle/text/story.mw:5:5: error: answer 1 is empty: no typed text can ever match it"},
    {"RiddleExplore", "tools_riddle", "explore", 0, "tools_riddle/text/story.mw:7:1: warning: no reading state reaches paragraph 20"},
    {"RiddleExploreAnswers", "tools_riddle", "explore", 0, "ending 22 in 1 moves: 2 -(typed \"a river\")-> 22"},
    {"RiddlePlayTypesAnswers", "tools_riddle", "play --runs 20", 0, "play: endings reached: 21 (13) 22 (7)"},
    {"DeadEndLintCannotTell", "tools_dead_end", "lint", 0, "lint: 0 errors, 0 warnings"},
    {"DeadEndPlay", "tools_dead_end", "play --runs 20", 1,
     "tools_dead_end/text/story.mw:6:1: error: dead end: paragraph 20 offers no way on and is not an ending"},
    {"DeadEndExplore", "tools_dead_end", "explore", 1,
     "tools_dead_end/text/story.mw:6:1: error: dead end: paragraph 20 offers no way on and is not an ending, reached by 2 -(\"Go on without it\")-> 20"},
    {"DeadEndReplay", "tools_dead_end", "play --replay 0", 1, "step 1: paragraph 20 has no way on"},
    {"WideCaptionLint", "tools_wide_caption", "lint", 1,
     "tools_wide_caption/text/story.mw:4:1: error: the button \"Follow the towpath all the way to the lock-keeper's cottage\" is"},
    {"NeverHoldsLint", "tools_never_holds", "lint", 1,
     "tools_never_holds/text/story.mw:7:40: error: the condition \"(%0 x 5)\" can never hold: %count (Count) stays within 0..3, so it is never above 5"},
    {"NeverHoldsExplore", "tools_never_holds", "explore", 0,
     "tools_never_holds/text/story.mw:7:53: warning: no reading state offers this hotword of paragraph 20"},
    {"EndlessLoopExplore", "tools_endless_loop", "explore", 1,
     "tools_endless_loop/text/story.mw:5:1: error: endless loop: readings go round paragraphs 20, 21 for ever (2 reading states)"},
    {"EndlessLoopPlay", "tools_endless_loop", "play --runs 20 --steps 50", 0, "warning: 20 readings reached no ending in 50 steps"},
    {"DataFaultLint", "tools_data_fault", "lint", 1,
     "tools_data_fault/text/story.mw:7:10: error: <l %moon (The Moon)> shows a picture in the title: the reader says \"Images not allowed in title\""},
    {"DataFaultPlay", "tools_data_fault", "play --runs 20", 1,
     "tools_data_fault/text/story.mw:6:1: error: data fault: the reader showed \"Images not allowed in title\" on the way from paragraph 2"},
    {"DataFaultExplore", "tools_data_fault", "explore", 1,
     "tools_data_fault/text/story.mw:6:1: error: data fault: the reader showed \"Images not allowed in title\" at paragraph 20 (building the page)"},
    {"GraphMarksBrokenTarget", "tools_broken_target", "graph", 0, "p30 [label=\"30\\n(no text)\", color=red"},
    {"GraphMarksEnding", "tools_broken_target", "graph --chapter story", 0, "p20 [label=\"20\\nThe Ferry\", peripheries=2"},
    {"StatsLongestParagraph", "tools_never_holds", "stats", 0, "longest paragraph: 2, 108 characters"},
    // Without the menu, a variable overwritten on entry before anything reads it does not
    // split states (8 states become 7), and one still read later keeps them apart.
    {"ExploreMergesDeadValues", "tools_live", "explore --no-menu", 1, "explore: 7 states, 7 moves, 5 paragraphs reached"},
    {"ExploreKeepsLiveValues", "tools_live", "explore --no-menu", 1,
     "story.mw:16:1: error: dead end: paragraph 22 offers no way on and is not an ending, reached by 2 -(\"Light the lamp\")-> 20"},
    // What must be reached, and the ledger of what arrives.
    {"PlayRequiresEveryEnding", "tools_riddle", "play --runs 20 --all-endings", 1, "story.mw:7:1: error: ending 20 is never reached in 20 readings"},
    {"PlayRequiredValueMissing", "tools_live", "play --runs 20 --require 23:coins=1,5", 1, "error: required 23:coins=1,5: coins 1 never arrives in 20 readings"},
    {"PlayNotYetReachedIsAnError", "tools_riddle", "play --runs 20 --not-yet 21", 1, "error: ending 21 is reached, but is listed as not reached yet"},
    {"ExploreLedger", "tools_live", "explore --no-menu --ledger 20,21 --vars lamp,coins", 1, "ledger: 21: 2 reading states\n  lamp           held, not held\n"},
    {"ExploreLedgerByValue", "tools_live", "explore --no-menu --ledger 21 --by lamp", 1,
     "ledger: 21: 2 reading states\n  lamp not held: 1 reading states\n  lamp held: 1 reading states\n"},
    // The page-versus-map check: paragraph 2 is written as its map line asks, with a guarded
    // change on entry, an if/else chain and a guarded relative button; each other paragraph
    // plants one fault.
    {"MapCheckGuardLeftOut", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:11:1: error: paragraph 20: the map's exit choice?lamp:21 is written outside any condition; the map wants it under <O (X %lamp)>"},
    {"MapCheckExitMissing", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:13:1: error: paragraph 21: the map's exit choice:23 is not on the page (<M \"...\" @23>)"},
    {"MapCheckEntryChangeMissing", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:17:1: error: paragraph 22: the change on entry coins=1 is not on the page as the map asks (<R %coins 1>)"},
    {"MapCheckRelativeEntry", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:18:24: error: paragraph 22: a relative change on entry runs again every time the page is rebuilt"},
    {"MapCheckTestedVariable", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:21:1: error: paragraph 23: the map says the text shows or tests gate, but nothing on the page uses it"},
    {"MapCheckShownBeforeSet", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:22:23: error: paragraph 23: moon is shown before the page sets it"},
    {"MapCheckMirrorNotCopied", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:26:20: error: paragraph 24: moon mirrors nights and is shown without copying it first (<R %moon %nights>)"},
    {"MapCheckExitNotInMap", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1,
     "text/story.mw:27:17: error: paragraph 24: this way on (<M> to 2) is not one of the map's exits"},
    {"MapCheckCleanParagraph", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt", 1, "mapcheck: 8 errors, 0 warnings"},
    {"MapCheckNotYetAgreesNow", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt --not-yet 2,21", 1,
     "error: paragraph 2 agrees with the map now, but is listed as not yet: take it off the list"},
    {"MapCheckNotYetWarns", "tools_map_pages", "mapcheck --map @BOOKS@/tools_map_pages/map.txt --not-yet 2,21", 1,
     "warning: paragraph 21: the map's exit choice:23 is not on the page"},
    // The style warnings: each planted once, and none for "!" and "?" inside what people say.
    {"ProseSuddenly", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "story.mw:7:18: warning: paragraph 20: \"Suddenly\""},
    {"ProseFindYourself", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "story.mw:7:47: warning: paragraph 20: \"You find yourself\""},
    {"ProseExclamationInNarration", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0,
     "story.mw:7:45: warning: paragraph 20: \"!\" in the narration, outside what someone says"},
    {"ProseQuestionInNarration", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0,
     "story.mw:11:58: warning: paragraph 21: \"?\" in the narration, outside what someone says"},
    {"ProseRepeatedOpening", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "paragraph 21 opens as paragraph 2 does: \"you pole out\""},
    {"ProseTooManyYou", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "2 of 4 story paragraphs open with \"You\" (50%); keep it to 15%"},
    {"ProseLongCaption", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0,
     "story.mw:4:5: warning: paragraph 2: the caption \"Wade along the drowned causeway\" has 31 characters"},
    {"ProseLengthByKind", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "paragraph 21 has 12 words; a one-way result page has 110 to 150"},
    {"ProseLengthOfBadEnding", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "paragraph 22 has 14 words; a bad ending has 130 to 170"},
    // The reader drops a blank right after a command or a block: glued text runs on.
    {"ProseBlankDroppedAfterCommand", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0,
     "story.mw:15:39: warning: paragraph 22: the blank after \"<D>\" is dropped and the words run together"},
    {"ProseBlankDroppedAfterBlock", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0,
     "story.mw:15:90: warning: paragraph 22: the blank after \"}\" is dropped and the words run together"},
    {"ProseOnlyThePlanted", "tools_prose", "prose --map @BOOKS@/tools_prose/map.txt", 0, "prose: 0 errors, 13 warnings"},
};

// Runs a fixture's tool and returns its standard output; status receives its exit status.
std::string RunTool(const Case& c, int& status) {
    std::string arguments = c.arguments;
    // Only the first @BOOKS@ is replaced; 7 is the length of "@BOOKS@".
    if (const auto at = arguments.find("@BOOKS@"); at != std::string::npos) arguments.replace(at, 7, MIREWOOD_FIXTURE_BOOKS);
    // 2>&1 merges the tool's error stream into the captured output, where the diagnostics are
    // searched for.
    const std::string command = std::string(MWTOOL_FIXTURE_TOOLS) + "/mwtool_" + c.fixture + " " + arguments + " 2>&1";
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    // A failed popen gives status -1 and empty output, so both expectations of the case fail.
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on a read error.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose waits for the tool to exit and returns its wait status.
    const int raw = pclose(pipe);
    // A tool ended by a signal gives -1, which matches no case's exit status.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// Found by argument-dependent lookup, so gtest prints a failing Case as its fixture and arguments
// rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.fixture << " " << c.arguments; }

class PlantedFault : public testing::TestWithParam<Case> {};

// Each case runs the tool afresh; cases sharing a run repeat it.
TEST_P(PlantedFault, IsCaughtAtItsPlace) {
    const Case& c = GetParam();
    int status = 0;
    const std::string output = RunTool(c, status);
    EXPECT_NE(output.find(c.expected), std::string::npos) << "expected: " << c.expected << "\noutput:\n" << output;
    // The output is printed again so a wrong status shows what the tool reported.
    EXPECT_EQ(status, c.exitStatus) << output;
}

// Names each instance after Case::name, as in
// Tools/PlantedFault.IsCaughtAtItsPlace/BrokenTargetLint.
INSTANTIATE_TEST_SUITE_P(Tools, PlantedFault, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace

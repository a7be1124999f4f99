// The paragraph map's guards and changes become the markup the writers' guide gives: left
// to right with full parentheses, negated groups, else-if chains, raised and lowered values
// under their guards; and a malformed guard is refused with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/bookmap/map.h"

namespace {

// Operators bind left to right with no precedence, so "a|b&c" groups as (a|b)&c; a bare name
// becomes (X %name), "<" becomes " y " and ">" becomes " x ".
TEST(BookMap, GuardsBecomeConditionsReadLeftToRight) {
    const struct {
        const char* guard;
        const char* condition;
    } cases[] = {
        {"crook", "(X %crook)"},
        {"!crook", "!(X %crook)"},
        {"nerve<3", "(%nerve y 3)"},
        {"a|b&c", "((X %a) | (X %b)) & (X %c)"},
        {"a|(b&c)", "(X %a) | ((X %b) & (X %c))"},
        {"!(a|b)", "!((X %a) | (X %b))"},
        {"(reeve_word=2|reeve>3)&(pell_chain|ledger)", "((%reeve_word = 2) | (%reeve x 3)) & ((X %pell_chain) | (X %ledger))"},
    };
    for (const auto& c : cases) {
        std::string error;
        // On failure ParseTest returns null and fills error, which the assertion prints.
        const auto test = bookmap::ParseTest(c.guard, error);
        ASSERT_NE(test, nullptr) << c.guard << ": " << error;
        EXPECT_EQ(bookmap::Condition(*test), c.condition) << c.guard;
    }
}

TEST(BookMap, MalformedGuardsAreRefused) {
    // Cases: empty input, a trailing operator, an unclosed group, a missing value, a stray close,
    // a leading operator.
    for (const char* guard : {"", "a&", "(a|b", "a=", "a)b", "&a"}) {
        std::string error;
        EXPECT_EQ(bookmap::ParseTest(guard, error), nullptr) << guard;
        // A refusal must give a reason as well as a null result.
        EXPECT_FALSE(error.empty()) << guard;
    }
}

// A folder of this test's own: CTest runs the tests of this file as parallel processes, so a
// shared folder would have one test reading the map another is writing.
std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name plus the process id keep folders apart across the parallel processes and
    // across tests of one process.
    const auto dir = std::filesystem::temp_directory_path() / ("bookmap_test_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A one-line map in a folder of its own, read with a four-variable book.
bookmap::Paragraph ReadLine(const std::string& line) {
    const auto dir = TestFolder();
    // Four variables: two numbers with ranges and two items, so map lines may name fever, salve,
    // cut and cut_flooded.
    std::ofstream(dir / "variables.txt") << "0 | fever | Fever | number | 0..9 | @11 |\n1 | salve | Salve | item | | @12 |\n"
                                          << "2 | cut | Cut | number | 0..6 | @13 |\n3 | cut_flooded | Flooded | item | | @14 |\n";
    // Declares the HORN sound so a map line may name it.
    std::ofstream(dir / "book.facts") << "sound 0 HORN\n";
    std::ofstream(dir / "map.txt") << line << "\n";
    bookmap::Book book;
    std::vector<std::string> errors;
    // Each ofstream above is a temporary closed at the end of its statement, so the files are
    // flushed before Load reads them.
    EXPECT_TRUE(bookmap::Load((dir / "map.txt").string(), dir.string(), book, errors)) << (errors.empty() ? "" : errors[0]);
    // The folder is removed before returning; the paragraph is returned by value from book.
    std::filesystem::remove_all(dir);
    return book.paragraphs.begin()->second;
}

// Changes sharing one guard share one <O> block; cut^3 becomes a set to 3 guarded by cut being
// below 3, fever_2 a set to 2 guarded by fever above 2.
TEST(BookMap, ChangesOnEntryAreAbsoluteAndGrouped) {
    const bookmap::Paragraph p = ReadLine(
        "200 | 1 | T | S | choice?salve:201 choice?~fever>3:202 choice?else:203 | fever=0?salve&fever>3 -salve?salve&fever>3 cut^3?!cut_flooded fever_2 *4 | - | HORN | -");
    EXPECT_EQ(bookmap::EntryMarkup(p),
              "<O (X %salve) & (%fever x 3)>{<R %fever 0><Q %salve>}"
              "<O !(X %cut_flooded) & (%cut y 3)>{<R %cut 3>}<O (%fever x 2)>{<R %fever 2>}<s *4>");
    // A leading ~ continues the chain as an else-if (<o>), and else becomes <E>.
    ASSERT_EQ(p.exits.size(), 3u);
    EXPECT_EQ(bookmap::GuardedExitMarkup(p.exits[0], "Rest"), "<O (X %salve)>{<M \"Rest\" @201>}");
    EXPECT_EQ(bookmap::GuardedExitMarkup(p.exits[1], "Sweat"), "<o (%fever x 3)>{<M \"Sweat\" @202>}");
    EXPECT_EQ(bookmap::GuardedExitMarkup(p.exits[2], "Go on"), "<E>{<M \"Go on\" @203>}");
    EXPECT_EQ(bookmap::MostHotwords(p), 1) << "one chain shows one button at a time";
}

TEST(BookMap, ElseExitsInARowShareOneBlock) {
    // Consecutive else exits collect into one <E> block; the unguarded exit stands on its own
    // line.
    const bookmap::Paragraph p = ReadLine("200 | 1 | T | S | choice?salve:201 choice?else:202 choice?else:203 choice:204 | - | - | - | -");
    EXPECT_EQ(bookmap::ExitsMarkup(p, [](const bookmap::Exit&) { return std::string("C"); }),
              "<O (X %salve)>{<M \"C\" @201>}\n<E>{<M \"C\" @202> <M \"C\" @203>}\n<M \"C\" @204>\n");
    // The guarded exit and the else block exclude each other, so the most shown is max(1, 2) plus
    // the plain exit: 3.
    EXPECT_EQ(bookmap::MostHotwords(p), 3) << "the else block's two, and the plain one";
}

TEST(BookMap, ExitsOfEveryAction) {
    const bookmap::Paragraph p = ReadLine(
        "200 | 1 | T | S | add(fever-2)?fever>1:201 add(fever+cut):201 take(salve):201 set(cut=4):201 chance(100:50,20):201/202/203 "
        "chance(20:12):201/202 answer(BOG_OAK,BOGWOOD):201/201/202 next:201 prev:202 | - | - | - | -");
    std::vector<std::string> markup;
    // ExitMarkup leaves out the guard: add(fever-2)?fever>1 appears with no <O> around it.
    for (const bookmap::Exit& e : p.exits) markup.push_back(bookmap::ExitMarkup(e, "C"));
    // answer names are lower-cased with underscores as blanks; arrows (<n>, <p>) take no caption.
    const std::vector<std::string> expected = {"<r %fever -2 \"C\" @201>", "<r %fever %cut \"C\" @201>", "<N %salve \"C\" @201>", "<R %cut 4 \"C\" @201>",
                                               "<d \"C\" (50) @201 (20) @202 @203>", "<L \"C\" (12) @201 @202>", "<S (bog oak) @201 (bogwood) @201 @202>",
                                               "<n @201>", "<p @202>"};
    EXPECT_EQ(markup, expected);
    // Nine exits minus the two arrows.
    EXPECT_EQ(bookmap::MostHotwords(p), 7) << "arrows are not hotwords";
}

TEST(BookMap, UnknownNamesAreReportedWithTheirLine) {
    const auto dir = TestFolder();
    std::ofstream(dir / "variables.txt") << "0 | fever | Fever | number | 0..9 | @11 |\n";
    std::ofstream(dir / "map.txt") << "# a comment\n200 | 1 | T | S | choice?fevre>1:201 | +salve | - | BELL | -\n";
    bookmap::Book book;
    std::vector<std::string> errors;
    EXPECT_FALSE(bookmap::Load((dir / "map.txt").string(), dir.string(), book, errors));
    // Exactly three errors, in the order the line's fields are read.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("map.txt:2: error: unknown variable fevre"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown variable salve"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("unknown sound BELL"), std::string::npos) << errors[2];
    std::filesystem::remove_all(dir);
}

}  // namespace

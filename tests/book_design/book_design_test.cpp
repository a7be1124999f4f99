// Checks the design of The Mirewood Vow before and while it is written: the paragraph map
// (docs/book/map.txt), the variables file, the book facts and the paragraphs written so far
// must fit the shape the reader expects and stay in step with each other. Needs no engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/bookmap/map.h"

namespace {

// Every file the tests read is found by joining a path onto this directory, which the build
// supplies as a macro.
const std::string Source = MIREWOOD_SOURCE_DIR;
// The map must hold exactly this many paragraphs, numbered from 1 to this value, and the last
// story paragraph is this one.
constexpr int ParagraphCount = 713;

using bookmap::Exit;
using bookmap::Paragraph;
using bookmap::Split;
using bookmap::Trim;
using bookmap::Words;

// One record of the variables file. For a number, low and high come from its range field. For a
// text or a picture, low stays 0 and high becomes the last index of its values list, so a list of
// 4 values gives high 3.
struct Variable {
    int number = 0;
    std::string shortName, name, kind;
    int low = 0, high = 0, description = 0;
    std::vector<std::string> values;
};

// Holds what book.facts says: each restart slot with the paragraph it saves at, the sound names in
// file order, and each picture number with its bitmap, width and height in that order.
struct Facts {
    std::map<int, int> slots;  // slot -> paragraph
    std::vector<std::string> sounds;
    std::map<int, std::vector<int>> pictures;  // number -> bitmap, width, height
};

// Returns the lines of a file of the source tree that are neither blank nor comments.
std::vector<std::string> ContentLines(const std::string& path) {
    // A file that cannot be opened adds a failure but still gives an empty list, so the callers
    // loop over nothing instead of stopping the run.
    std::ifstream in(Source + "/" + path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Only the test uses the trimmed text; the untrimmed line is kept, and Readings depends on
        // that because it tells steps from headers by a leading space.
        const std::string t = Trim(line);
        if (!t.empty() && t[0] != '#') lines.push_back(line);
    }
    return lines;
}

// Story paragraphs are 2 and 180 up to the last; HasText leaves out 1 and 8 to 10, so an exit to 9
// counts as an exit to a paragraph without text.
bool IsStory(int p) { return p == 2 || (p >= 180 && p <= ParagraphCount); }
bool HasText(int p) { return p >= 2 && p <= ParagraphCount && (p < 8 || p > 10); }

// The file is parsed once, on the first call, and the static vector is never changed afterwards,
// so the pointers that FindVariable returns stay valid.
const std::vector<Variable>& Variables() {
    static const std::vector<Variable> variables = [] {
        std::vector<Variable> out;
        for (const std::string& line : ContentLines("book/mirewood/variables.txt")) {
            const auto f = Split(line, "|");
            // A record must split into exactly seven fields on "|"; any other count is reported
            // and the record is dropped, so later counts come out short.
            if (f.size() != 7) {
                ADD_FAILURE() << "variable record without seven fields: " << line;
                continue;
            }
            Variable v;
            v.number = std::stoi(f[0]);
            v.shortName = f[1];
            v.name = f[2];
            v.kind = f[3];
            // A number's range is written "low..high": for example "-1..20" splits at the dots
            // into low -1 and high 20.
            if (v.kind == "number") {
                const auto dots = f[4].find("..");
                v.low = std::stoi(f[4].substr(0, dots));
                v.high = std::stoi(f[4].substr(dots + 2));
            }
            // The first character of the field is dropped and the rest read as the paragraph
            // number, so a letter followed by 42 gives 42; a field one character long or empty
            // gives 0.
            v.description = f[5].size() > 1 ? std::stoi(f[5].substr(1)) : 0;
            if (!f[6].empty()) v.values = Split(f[6], ";");
            // An empty list gives high -1 here; MapState::Store allows for that when it clamps.
            if (v.kind == "text" || v.kind == "picture") v.high = static_cast<int>(v.values.size()) - 1;
            out.push_back(v);
        }
        return out;
    }();
    return variables;
}

// A linear search in file order that returns the first variable with this short name, or null when
// there is none.
const Variable* FindVariable(const std::string& shortName) {
    for (const Variable& v : Variables())
        if (v.shortName == shortName) return &v;
    return nullptr;
}

// Reports every name in an expression (a guard, an argument) that is not a story variable.
void ExpectKnownNames(const std::string& text, const std::string& where) {
    // Any lowercase run that starts with a letter or underscore counts as a name, and digits
    // inside it are part of the name. Plain numbers and operators are skipped, and "else" is let
    // through because a chain's last guard is written that way.
    static const std::regex name(R"([a-z_][a-z0-9_]*)");
    for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
        const std::string n = it->str();
        if (n != "else") {
            EXPECT_NE(FindVariable(n), nullptr) << where << ": unknown variable " << n;
        }
    }
}

// The paragraph map, read as the tools read it.
const std::map<int, Paragraph>& Map() {
    // The map is loaded once, on the first call, and every error from the loader becomes a
    // separate test failure at that time.
    static const bookmap::Book book = [] {
        bookmap::Book out;
        std::vector<std::string> errors;
        bookmap::Load(Source + "/docs/book/map.txt", Source + "/book/mirewood", out, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return out;
    }();
    return book.paragraphs;
}

// An exit's guard as the map writes it: "~" opens the guard of an else-if.
std::string WrittenGuard(const Exit& e) { return e.chain == Exit::ElseIf ? "~" + e.guard : e.guard; }

// Only three kinds of line count: "slot N @P", "sound" lines of exactly three words (the third
// word is the name), and lines matching the whole picture pattern "picture N B WxH". Every other
// line is skipped.
const Facts& BookFacts() {
    static const Facts facts = [] {
        Facts out;
        static const std::regex picture(R"(^picture (\d+) (\d+) (\d+)x(\d+)$)");
        for (const std::string& line : ContentLines("book/mirewood/book.facts")) {
            const auto w = Words(line);
            std::smatch m;
            if (w[0] == "slot" && w.size() >= 3 && w[2][0] == '@')
                out.slots[std::stoi(w[1])] = std::stoi(w[2].substr(1));
            else if (w[0] == "sound" && w.size() == 3)
                out.sounds.push_back(w[2]);
            else if (std::regex_match(line, m, picture))
                out.pictures[std::stoi(m[1])] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
        }
        return out;
    }();
    return facts;
}

// Returns the paragraphs reached from the given ones by following every exit.
std::set<int> Reached(const std::vector<int>& roots) {
    // A depth-first walk over a worklist. The roots count as reached even when the map lacks them,
    // and a target with no map entry is marked as reached but not followed further.
    std::set<int> seen(roots.begin(), roots.end());
    std::vector<int> work(roots.begin(), roots.end());
    while (!work.empty()) {
        const int p = work.back();
        work.pop_back();
        const auto it = Map().find(p);
        if (it == Map().end()) continue;
        for (const Exit& e : it->second.exits)
            for (int t : e.targets)
                if (seen.insert(t).second) work.push_back(t);
    }
    return seen;
}

// Each paragraph's chapter field has to match its fixed place in the book, and its title has to be
// short enough for the screen.
TEST(BookDesign, MapHasOneLinePerParagraphInItsFixedRole) {
    ASSERT_EQ(Map().size(), static_cast<size_t>(ParagraphCount));
    ASSERT_EQ(Map().begin()->first, 1);
    ASSERT_EQ(Map().rbegin()->first, ParagraphCount);
    for (const auto& [n, p] : Map()) {
        // Reading the chain: 1 is "none", 2 is "0", 3 to 7 "role", 8 to 10 "empty", 11 to 179
        // "desc"; from 180 on the role is empty and a chapter number is wanted.
        std::string role = n == 1 ? "none" : n == 2 ? "0" : n <= 7 ? "role" : n <= 10 ? "empty" : n <= 179 ? "desc" : "";
        if (role.empty()) {
            const int chapter = std::atoi(p.chapter.c_str());
            // Because the number is written back and compared, "05" fails even though atoi reads
            // it as 5; only 1 to 12 written plainly will pass.
            EXPECT_TRUE(chapter >= 1 && chapter <= 12 && std::to_string(chapter) == p.chapter) << n << ": chapter " << p.chapter;
        } else {
            EXPECT_EQ(p.chapter, role) << n;
        }
        EXPECT_FALSE(p.title.empty()) << n;
        EXPECT_LE(p.title.size(), 28u) << n << ": title too long to fit the screen: " << p.title;
    }
}

TEST(BookDesign, ExitsAreWellFormedAndLeadToParagraphsWithText) {
    // A typed answer has 1 to 11 characters, each an uppercase letter, an underscore or a hyphen.
    static const std::regex answer(R"([A-Z_-]{1,11})");
    // A draw is out of 20 or 100 with one to three chances, and one more target than it has
    // chances: for example "100:30,20" sums to 50, which is within 100, and wants three targets.
    static const std::regex chance(R"((20|100):(\d+)(?:,(\d+))?(?:,(\d+))?)");
    for (const auto& [n, p] : Map()) {
        const std::string where = "paragraph " + std::to_string(n);
        for (const Exit& e : p.exits) {
            size_t want = 1;
            if (e.action == "chance") {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(e.arg, m, chance)) << where << ": chance(" << e.arg << ")";
                int sum = 0;
                want = 1;
                for (size_t i = 2; i < m.size(); ++i)
                    if (m[i].matched) sum += std::stoi(m[i]), ++want;
                EXPECT_LE(sum, std::stoi(m[1])) << where;
                EXPECT_TRUE(m[1] == "100" || want == 2) << where << ": a draw out of 20 has one chance";
            } else if (e.action == "answer") {
                const auto answers = Split(e.arg, ",");
                // An answer box has one target per answer plus one more, so "ASH,OAK" needs three
                // targets, and at most three answers are allowed.
                want = answers.size() + 1;
                EXPECT_LE(answers.size(), 3u) << where;
                for (const std::string& a : answers) EXPECT_TRUE(std::regex_match(a, answer)) << where << ": answer " << a;
            } else if (e.action == "take" || e.action == "drop" || e.action == "set" || e.action == "add") {
                ExpectKnownNames(e.arg, where);
            } else if (e.action == "restore") {
                // A restore exit is allowed only on paragraph 3.
                EXPECT_EQ(n, 3) << where << ": restart offers belong on the restart page";
            } else {
                static const std::set<std::string> plain = {"choice", "story", "aside", "next", "prev"};
                EXPECT_TRUE(plain.count(e.action)) << where << ": unknown action " << e.action;
            }
            // Every action other than a draw or an answer box must have exactly one target.
            EXPECT_EQ(e.targets.size(), want) << where << ": " << e.action << " needs " << want << " targets";
            ExpectKnownNames(e.guard, where);
            // Every target must have text, so an exit to 1, to 8 through 10, or past the last
            // paragraph fails.
            for (int t : e.targets) EXPECT_TRUE(HasText(t)) << where << ": exit to " << t << ", which has no text";
        }
    }
}

TEST(BookDesign, EveryParagraphIsReachable) {
    // Play is reached from 2 and the menu from 3 to 7. A story paragraph must be reached in play;
    // any other paragraph with text must be reached from the menu.
    const std::set<int> play = Reached({2});
    const std::set<int> menu = Reached({3, 4, 5, 6, 7});
    for (int p = 2; p <= ParagraphCount; ++p) {
        if (IsStory(p)) {
            EXPECT_TRUE(play.count(p)) << "story paragraph " << p << " is never reached in play";
        } else if (HasText(p)) {
            EXPECT_TRUE(menu.count(p)) << "paragraph " << p << " is never reached from the menu";
        }
    }
    // The inventory buttons lead to every variable's page, so the pages are found from 6.
    const std::set<int> fromInformation = Reached({6});
    for (const Variable& v : Variables()) {
        EXPECT_TRUE(fromInformation.count(v.description)) << v.shortName << ": its page is not reached from 6";
    }
}

// Only story paragraphs may carry an end mark, and each story paragraph without one has to lead on
// to the story whatever the state is.
TEST(BookDesign, OnlyMarkedEndingsEndTheStory) {
    std::map<std::string, int> endings;
    for (const auto& [n, p] : Map()) {
        if (!IsStory(n)) {
            EXPECT_EQ(p.end, "-") << n;
            continue;
        }
        // An ending may only go aside or back, never further into the story.
        if (p.end != "-") {
            ++endings[p.end];
            for (const Exit& e : p.exits) {
                EXPECT_TRUE(e.action == "aside" || e.action == "prev") << n << ": an ending leads on with " << e.action;
            }
            continue;
        }
        // A way on whatever the state: an exit without a guard, a chain's else, a draw or an
        // answer box (which always has an else target), or two exits guarded by g and !g.
        bool storyExit = false, fallback = false;
        std::set<std::string> guards;
        for (const Exit& e : p.exits) {
            for (int t : e.targets) storyExit |= IsStory(t);
            fallback |= e.guard.empty() || e.guard == "else" || e.action == "chance" || e.action == "answer";
            guards.insert(WrittenGuard(e));
        }
        // Guards are compared as they are written, so an else-if guard keeps its "~" and only
        // pairs with a guard written with "!" in front of that same text.
        for (const std::string& g : guards) fallback |= !g.empty() && guards.count("!" + g);
        EXPECT_TRUE(storyExit) << "paragraph " << n << " is a dead end";
        EXPECT_TRUE(fallback) << "paragraph " << n << " may offer no way on";
    }
    // operator[] adds each of the three keys even when its count is 0, so the size check below
    // fails only when some other end mark was used.
    EXPECT_EQ(endings["end:best"], 1);
    EXPECT_GE(endings["end:good"], 3);
    EXPECT_GE(endings["end:bad"], 10);
    EXPECT_EQ(endings.size(), 3u) << "end marks are end:bad, end:good and end:best";
}

TEST(BookDesign, VariablesHaveTheBooksMix) {
    const auto& vars = Variables();
    // There must be exactly 179 variables, and each variable's number must equal its place in the
    // file, starting from 0.
    ASSERT_EQ(vars.size(), 179u);
    int items = 0, texts = 0, numbers = 0, pictures = 0, belowZero = 0;
    std::set<int> listLengths, descriptions;
    std::set<std::string> names;
    for (size_t i = 0; i < vars.size(); ++i) {
        const Variable& v = vars[i];
        EXPECT_EQ(v.number, static_cast<int>(i));
        EXPECT_TRUE(names.insert(v.shortName).second) << v.shortName << " twice";
        EXPECT_NE(v.name, "Character") << "the reader gives that name a meaning of its own";
        // Every variable is described on a page from 11 to 179.
        EXPECT_TRUE(v.description >= 11 && v.description <= 179) << v.shortName;
        descriptions.insert(v.description);
        if (v.kind == "item") {
            ++items;
            EXPECT_TRUE(v.values.empty()) << v.shortName;
        } else if (v.kind == "text") {
            ++texts;
            listLengths.insert(static_cast<int>(v.values.size()));
            EXPECT_TRUE(v.values.size() >= 1 && v.values.size() <= 16) << v.shortName;
        } else if (v.kind == "number") {
            ++numbers;
            // With low 0, high + 1 is the count of values from 0 up to high, so this allows high
            // from 2 to 500.
            EXPECT_TRUE(v.high + 1 >= 3 && v.high + 1 <= 501) << v.shortName;
            EXPECT_TRUE(v.low == 0 || v.low == -1) << v.shortName;
            belowZero += v.low == -1;
        } else if (v.kind == "picture") {
            ++pictures;
            const size_t n = v.values.size();
            // A picture variable lists 7, 8 or 10 pictures, each one numbered from 2 to 164.
            EXPECT_TRUE(n == 7 || n == 8 || n == 10) << v.shortName << " lists " << n << " pictures";
            for (const std::string& pic : v.values) EXPECT_TRUE(std::stoi(pic) >= 2 && std::stoi(pic) <= 164) << v.shortName;
        } else {
            ADD_FAILURE() << v.shortName << ": kind " << v.kind;
        }
    }
    EXPECT_EQ(items, 119);
    EXPECT_EQ(texts, 33);
    EXPECT_EQ(numbers, 16);
    EXPECT_EQ(pictures, 11);
    EXPECT_EQ(belowZero, 2);
    // Some text list has exactly 1 entry and some has exactly 16.
    EXPECT_TRUE(listLengths.count(1) && listLengths.count(16)) << "text lists run from 1 to 16 texts";
    // The pages 11 to 179 that describe no variable are the lists that keep the information
    // page within its hotwords: each leads aside to pages of its own.
    for (int page = 11; page <= 179; ++page) {
        if (descriptions.count(page)) continue;
        int asides = 0;
        for (const Exit& e : Map().at(page).exits) asides += e.action == "aside";
        EXPECT_GE(asides, 3) << "page " << page << " describes no variable and lists nothing";
    }
    // The 179 variables must share 159 different pages.
    EXPECT_EQ(descriptions.size(), 159u) << "179 variables on 159 pages, 10 of them lists";
    // The smallest and largest high + 1 over all number variables must be exactly 3 and 501.
    int lowest = 501, highest = 0;
    for (const Variable& v : vars)
        if (v.kind == "number") lowest = std::min(lowest, v.high + 1), highest = std::max(highest, v.high + 1);
    EXPECT_EQ(lowest, 3);
    EXPECT_EQ(highest, 501);
}

// Only the first character is checked: a string that starts with a digit or a minus sign is read
// as a literal number, and anything else is a name.
bool IsNumber(const std::string& s) {
    return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-');
}

TEST(BookDesign, MapChangesVariablesWithinTheirBounds) {
    // Unknown variables and values that are names are skipped here. An item given a number fails;
    // any other kind must get a value from low to high, so a text with 4 values takes 3 but not 4.
    auto checkValue = [](const Variable* v, const std::string& value, const std::string& where) {
        if (!v || !IsNumber(value)) return;
        EXPECT_NE(v->kind, "item") << where << ": " << v->shortName << " is held or not, it has no value";
        const int x = std::stoi(value);
        EXPECT_TRUE(x >= v->low && x <= v->high) << where << ": " << v->shortName << " cannot hold " << x;
    };
    for (const auto& [n, p] : Map()) {
        const std::string where = "paragraph " + std::to_string(n);
        for (const bookmap::Change& c : p.changes) {
            ExpectKnownNames(c.guard, where);
            // A "*" change saves a restart slot, and its value is the slot number;
            // RestartPointsAreSavedWhereTheSlotsSay checks those changes.
            if (c.op == '*') continue;
            const Variable* v = FindVariable(c.variable);
            EXPECT_NE(v, nullptr) << where << ": unknown variable " << c.variable;
            // A value that is not a number must be the name of another variable, whose value is
            // copied in.
            if (!c.value.empty() && !IsNumber(c.value)) {
                EXPECT_NE(FindVariable(c.value), nullptr) << where << ": " << c.variable << " takes " << c.value;
            }
            checkValue(v, c.value, where);
        }
        for (const std::string& tested : p.tested) ExpectKnownNames(tested, where);
        for (const Exit& e : p.exits) {
            if (e.action != "set") continue;
            // A set exit's argument is "name=value", split at the first "=".
            const auto eq = e.arg.find('=');
            checkValue(FindVariable(e.arg.substr(0, eq)), e.arg.substr(eq + 1), where);
        }
    }
}

TEST(BookDesign, RestartPointsAreSavedWhereTheSlotsSay) {
    // Three records must agree: the slots in book.facts, the "*" saves in the map (each slot saved
    // only once), and the restore offers, each of which leads to its slot's paragraph.
    const std::map<int, int> expected = {{0, 180}, {1, 471}, {2, 448}, {3, 560}, {4, 609},
                                         {5, 524}, {6, 660}, {7, 2},   {8, 579}};
    EXPECT_EQ(BookFacts().slots, expected);
    std::map<int, int> saved, offered;
    for (const auto& [n, p] : Map()) {
        for (const bookmap::Change& c : p.changes) {
            if (c.op != '*') continue;
            const int slot = std::stoi(c.value);
            EXPECT_FALSE(saved.count(slot)) << "slot " << slot << " saved twice";
            saved[slot] = n;
        }
        for (const Exit& e : p.exits)
            if (e.action == "restore") offered[std::stoi(e.arg)] = e.targets[0];
    }
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(offered, expected) << "the restart page offers every slot, each leading where it was saved";
}

TEST(BookDesign, PicturesAndSoundsAreCompleteAndUsed) {
    const Facts& facts = BookFacts();
    // Bitmaps follow a fixed rule: picture 0 uses 1100, picture 1 uses 1864, and picture n from 2
    // on uses 1699 + n, so picture 5 must use 1704.
    ASSERT_EQ(facts.pictures.size(), 165u);
    for (const auto& [n, entry] : facts.pictures) {
        const int bitmap = n == 0 ? 1100 : n == 1 ? 1864 : 1699 + n;
        EXPECT_EQ(entry[0], bitmap) << "picture " << n;
        // The width must lie from 40 to 227 and the height from 46 to 397.
        EXPECT_TRUE(entry[1] >= 40 && entry[1] <= 227 && entry[2] >= 46 && entry[2] <= 397) << "picture " << n << " size";
    }
    ASSERT_EQ(facts.sounds.size(), 39u);
    // Thirty-nine sound entries that still form a set of 39 means no name is used twice; each name
    // is 1 to 18 uppercase letters, digits or underscores.
    static const std::regex soundName(R"([A-Z0-9_]{1,18})");
    std::set<std::string> sounds(facts.sounds.begin(), facts.sounds.end());
    EXPECT_EQ(sounds.size(), 39u) << "sound names are all different";
    for (const std::string& s : facts.sounds) EXPECT_TRUE(std::regex_match(s, soundName)) << s;

    std::set<int> shown;
    std::set<std::string> played;
    // A picture counts as shown when a picture variable lists it or a paragraph names it directly;
    // "%name" names a picture variable and adds nothing by itself.
    for (const Variable& v : Variables())
        if (v.kind == "picture")
            for (const std::string& pic : v.values) shown.insert(std::stoi(pic));
    for (const auto& [n, p] : Map()) {
        for (const std::string& pic : p.pictures) {
            if (pic[0] == '%') {
                const Variable* v = FindVariable(pic.substr(1));
                EXPECT_TRUE(v && v->kind == "picture") << n << ": " << pic;
            } else {
                EXPECT_TRUE(facts.pictures.count(std::stoi(pic))) << n << ": picture " << pic;
                shown.insert(std::stoi(pic));
            }
        }
        EXPECT_LE(p.sounds.size(), 4u) << n;
        for (const std::string& s : p.sounds) {
            EXPECT_TRUE(sounds.count(s)) << n << ": sound " << s;
            played.insert(s);
        }
    }
    // Only pictures 2 to 164 must be shown; 0 and 1 are not checked here.
    for (int pic = 2; pic <= 164; ++pic) EXPECT_TRUE(shown.count(pic)) << "picture " << pic << " is never shown";
    EXPECT_EQ(played, sounds) << "every sound plays somewhere";
}

TEST(BookDesign, WrittenParagraphsFollowTheMap) {
    // A header is "=== N", optionally followed by "ending". A command is "<" and one letter, then
    // its arguments up to ">", and an exit inside the arguments is "@N".
    static const std::regex header(R"(^===\s*(\d+)(\s+ending)?\s*$)");
    static const std::regex command(R"(<([A-Za-z])([^>]*)>)");
    static const std::regex target(R"(@(\d+))");
    std::map<int, std::string> texts;
    std::map<int, bool> endingMarks;
    std::vector<std::filesystem::path> files;
    // Only .mw files are read, sorted by path so the order is fixed. A paragraph whose header
    // appears again is appended to, and its ending mark comes from its last header.
    for (const auto& entry : std::filesystem::directory_iterator(Source + "/book/mirewood/text"))
        if (entry.path().extension() == ".mw") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        int current = 0;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            // Lines before the first header are dropped, and so are lines starting with "#" after
            // trimming. All other lines are joined with a space after each.
            if (std::regex_match(line, m, header)) {
                current = std::stoi(m[1]);
                endingMarks[current] = m[2].matched;
                texts[current];
            } else if (current && Trim(line).rfind('#', 0) != 0) {
                texts[current] += line + " ";
            }
        }
    }
    ASSERT_FALSE(texts.empty());
    // Paragraphs 2 to 10 must each have a header, including 8 to 10, which the map lists as having
    // no text.
    for (int p = 2; p <= 10; ++p) EXPECT_TRUE(texts.count(p)) << "paragraph " << p << " is not written";
    for (const auto& [n, text] : texts) {
        const auto it = Map().find(n);
        ASSERT_NE(it, Map().end()) << n;
        const Paragraph& p = it->second;
        // A written paragraph has the ending mark exactly when the map gives it an end mark.
        EXPECT_EQ(endingMarks[n], p.end != "-") << n << ": the ending mark differs from the map";
        std::set<int> mapped;
        for (const Exit& e : p.exits) mapped.insert(e.targets.begin(), e.targets.end());
        // Each "@N" inside a command must be a target of some exit in the map, so the written
        // exits are always a subset of the mapped ones.
        for (std::sregex_iterator c(text.begin(), text.end(), command), end; c != end; ++c) {
            const std::string args = (*c)[2];
            for (std::sregex_iterator t(args.begin(), args.end(), target), none; t != none; ++t) {
                EXPECT_TRUE(mapped.count(std::stoi((*t)[1]))) << n << ": written exit to " << (*t)[1] << " is not in the map";
            }
        }
        // The title is checked only when the first "<" after "<H>" opens "<J>". The text in
        // between must equal the map title exactly, so "<H>Hut<J>" must match "Hut".
        const auto h = text.find("<H>"), j = text.find("<J>");
        if (h != std::string::npos && j != std::string::npos && text.find('<', h + 3) == j) {
            EXPECT_EQ(text.substr(h + 3, j - h - 3), p.title) << n;
        }
    }
}

// No page shows more than the 14 hotwords the reader's page holds, counted as the skeleton
// writes the map line: every exit a button, an if/else chain one at a time, arrows none.
TEST(BookDesign, NoPageShowsMoreThanFourteenHotwords) {
    // bookmap::MostHotwords counts the worst case for a page, and that count may not go past 14.
    for (const auto& [n, p] : Map()) {
        const int most = bookmap::MostHotwords(p);
        EXPECT_LE(most, 14) << "paragraph " << n << " can show " << most << " hotwords";
    }
}

TEST(BookDesign, EveryVariableHasItsPurposeWritten) {
    // Each variable needs a table row in variables.md that starts "| N | `name` |" with its own
    // number and short name.
    std::ifstream in(Source + "/docs/book/variables.md");
    ASSERT_TRUE(in.good());
    std::set<std::string> rows;
    static const std::regex row(R"(^\| (\d+) \| `([a-z_0-9]+)` \|)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) rows.insert(m[1].str() + " " + m[2].str());
    }
    for (const Variable& v : Variables()) {
        EXPECT_TRUE(rows.count(std::to_string(v.number) + " " + v.shortName)) << v.shortName << " has no purpose line";
    }
}


// A reader's state as the map sees it: the value of every number, text and picture, and the
// held flag of every variable. Values are clamped to the variable's bounds as the reader does.
struct MapState {
    // Numbers, texts and pictures keep their values in value; items are only members of held and
    // never appear in value.
    std::map<std::string, int> value;
    std::set<std::string> held;

    // A literal is read as written; a name that has never been stored reads 0, so every variable
    // starts at 0.
    int Value(const std::string& operand) const {
        if (IsNumber(operand)) return std::stoi(operand);
        const auto it = value.find(operand);
        return it == value.end() ? 0 : it->second;
    }
    // Unknown names are ignored. An item becomes held on any nonzero value and dropped on 0. Other
    // kinds are clamped, so a number with range -1..20 stores 25 as 20, and max keeps a text with
    // no values, whose high is -1, at 0.
    void Store(const std::string& name, int x) {
        const Variable* v = FindVariable(name);
        if (!v) return;
        if (v->kind == "item") {
            if (x)
                held.insert(name);
            else
                held.erase(name);
            return;
        }
        value[name] = std::clamp(x, v->low, std::max(v->low, v->high));
    }

    // Reads a guard left to right: & and | bind alike, ! and parentheses as written.
    bool Test(const std::string& guard) const {
        size_t at = 0;
        return Expression(guard, at);
    }
    // The operators apply in the order they come, so "a|b&c" is read as (a|b)&c.
    bool Expression(const std::string& g, size_t& at) const {
        bool result = Term(g, at);
        while (at < g.size() && (g[at] == '&' || g[at] == '|')) {
            const char op = g[at++];
            const bool next = Term(g, at);
            result = op == '&' ? result && next : result || next;
        }
        return result;
    }
    bool Term(const std::string& g, size_t& at) const {
        // "!" applies only to the next term, so "!a&b" is read as (!a)&b.
        if (g[at] == '!') return !Term(g, ++at);
        if (g[at] == '(') {
            const bool inner = Expression(g, ++at);
            ++at;  // the closing parenthesis
            return inner;
        }
        // A simple test runs to the next "&", "|" or ")". With no "<", ">" or "=", it is true when
        // that item is held; otherwise both sides are read with Value, so "gold>3" compares gold's
        // value with 3.
        const size_t end = g.find_first_of("&|)", at);
        const std::string test = g.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? g.size() : end;
        const auto op = test.find_first_of("<>=");
        if (op == std::string::npos) return held.count(test) > 0;
        const int a = Value(test.substr(0, op)), b = Value(test.substr(op + 1));
        return test[op] == '<' ? a < b : test[op] == '>' ? a > b : a == b;
    }

    // The changes a paragraph makes as it is built, in map order.
    void Enter(const Paragraph& p) {
        // Saves and changes whose guard fails are skipped. "+" and "-" hold or drop an item; "="
        // sets the value, "^" raises it to at least x, and any other op lowers it to at most x.
        // With a value of 5, "^3" keeps 5 and "=3" stores 3.
        for (const bookmap::Change& c : p.changes) {
            if (c.op == '*' || (!c.guard.empty() && !Test(c.guard))) continue;
            if (c.op == '+') held.insert(c.variable);
            if (c.op == '-') held.erase(c.variable);
            if (c.op == '+' || c.op == '-') continue;
            const int x = Value(c.value), now = Value(c.variable);
            Store(c.variable, c.op == '=' ? x : c.op == '^' ? std::max(now, x) : std::min(now, x));
        }
    }

    // What a button does before it turns the page.
    void Press(const Exit& e) {
        // A take or drop exit holds or drops the item named in its argument. A set exit reads
        // "name=value"; an add exit reads "name+x" or "name-x", so gold at 4 with "gold-6" stores
        // -2, clamped to gold's low.
        if (e.action == "take") held.insert(e.arg);
        if (e.action == "drop") held.erase(e.arg);
        // For a set exit the split is at "="; otherwise at the first "+" or "-", which only an add
        // exit uses.
        const auto op = e.arg.find_first_of(e.action == "set" ? "=" : "+-");
        if (e.action == "set") Store(e.arg.substr(0, op), Value(e.arg.substr(op + 1)));
        if (e.action == "add") {
            const int x = Value(e.arg.substr(op + 1));
            Store(e.arg.substr(0, op), Value(e.arg.substr(0, op)) + (e.arg[op] == '+' ? x : -x));
        }
    }

    // The exits a page offers now: a chain of guards offers its first that holds, or its else.
    std::vector<const Exit*> Offered(const Paragraph& p) const {
        // An If opens a new chain and is offered when its guard holds. An ElseIf is offered only
        // if nothing earlier in its chain held and its own guard holds, and an Else only if
        // nothing held. With a false, b true and an Else, only the ElseIf is offered.
        std::vector<const Exit*> out;
        bool inChain = false, chainHeld = false;
        for (const Exit& e : p.exits) {
            bool offer = true;
            if (e.chain == Exit::Else) {
                offer = inChain && !chainHeld;
            } else if (e.chain == Exit::ElseIf) {
                offer = inChain && !chainHeld && Test(e.guard);
                chainHeld |= offer;
            } else if (e.chain == Exit::If) {
                offer = Test(e.guard);
                inChain = true;
                chainHeld = offer;
            }
            if (offer) out.push_back(&e);
        }
        return out;
    }
};

// The readings of tests/book_design/readings.txt, by their header: "road N" or "ending N".
std::map<std::string, std::vector<std::string>> Readings() {
    // A line that does not start with a space is a header named by its text up to ":"; each
    // indented line adds its words as steps under the last header. Steps before any header go
    // under an empty name.
    std::map<std::string, std::vector<std::string>> readings;
    std::string header;
    for (const std::string& line : ContentLines("tests/book_design/readings.txt")) {
        if (line[0] != ' ') {
            header = line.substr(0, line.find(':'));
            continue;
        }
        for (const std::string& w : Words(line)) readings[header].push_back(w);
    }
    return readings;
}

// Walks a reading against the map: every page it passes must offer a way to the next (a draw
// or a typed answer may take any of its targets). Returns the last paragraph reached, and the
// state there; a step the map does not allow is reported and ends the walk.
int Walk(const std::string& name, const std::vector<std::string>& steps, MapState& state) {
    // The first step is the paragraph to start on, and its changes are made before any move.
    int at = std::stoi(steps.front());
    state.Enter(Map().at(at));
    for (size_t i = 1; i < steps.size(); ++i) {
        const auto arrow = steps[i].find('>');
        const std::string way = arrow == std::string::npos ? "" : steps[i].substr(0, arrow);
        // A step is "N", or "way>N" when the exit must be picked by how it is written; for example
        // "take(rope)>212" matches only an exit whose text starts with "take(rope)".
        const int next = std::stoi(arrow == std::string::npos ? steps[i] : steps[i].substr(arrow + 1));
        const Exit* taken = nullptr;
        for (const Exit* e : state.Offered(Map().at(at))) {
            // The exit's written form is action, then "(arg)" and then "?guard" when those are
            // present; the way is matched as a prefix of this form.
            const std::string text = e->action + (e->arg.empty() ? "" : "(" + e->arg + ")") + (e->guard.empty() ? "" : "?" + WrittenGuard(*e));
            if (!taken && std::count(e->targets.begin(), e->targets.end(), next) && text.rfind(way, 0) == 0) taken = e;
        }
        if (!taken) {
            ADD_FAILURE() << name << ": paragraph " << at << " offers no way to " << steps[i];
            return at;
        }
        // The button's changes are made before the next page's own changes, which is the order
        // MapState::Enter needs for guards that test what was just taken.
        state.Press(*taken);
        at = next;
        state.Enter(Map().at(at));
    }
    return at;
}

// Each road has a reading to the best ending, and it stays on its road.
TEST(BookDesign, EveryRoadHasAReadingToTheBestEnding) {
    // A reading headed "road N" must end on the best ending with road equal to N, and the readings
    // together must cover roads 1, 2 and 3 exactly.
    std::set<int> roads;
    for (const auto& [name, steps] : Readings()) {
        if (name.rfind("road ", 0) != 0) continue;
        const int road = std::stoi(name.substr(5));
        MapState state;
        EXPECT_EQ(Map().at(Walk(name, steps, state)).end, "end:best") << name;
        EXPECT_EQ(state.Value("road"), road) << "the reading for " << name << " took another road";
        roads.insert(road);
    }
    EXPECT_EQ(roads, (std::set<int>{1, 2, 3})) << "one reading for each of the three roads";
}

// The endings a random reading seldom meets (a collapse after many wounds, a fever built up
// over days) each have a reading that shows they can be reached.
TEST(BookDesign, RareEndingsHaveAReading) {
    // A reading headed "ending N" must stop at paragraph N. A step that fails ends the walk early
    // on another paragraph, so it fails here as well.
    for (const auto& [name, steps] : Readings()) {
        if (name.rfind("ending ", 0) != 0) continue;
        MapState state;
        EXPECT_EQ(Walk(name, steps, state), std::stoi(name.substr(7))) << name;
    }
}

}  // namespace

// mwtool: the authoring tools of one book, linked with that book's tables. Subcommands:
// lint, play, explore, graph and stats (docs/tools.md). Each build of the tool knows its
// book's name and source folder; --book-dir reads the source from another folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mwtool/arrivals.h"
#include "tools/mwtool/book_model.h"
#include "tools/mwtool/explore.h"
#include "tools/mwtool/graph.h"
#include "tools/mwtool/lint.h"
#include "tools/mwtool/mapcheck.h"
#include "tools/mwtool/prose.h"
#include "tools/mwtool/play.h"
#include "tools/mwtool/reader.h"
#include "tools/mwtool/stats.h"

#ifndef MWTOOL_BOOK
// A build can define these three macros on the compiler command line, and these defaults apply
// only when it does not. The book name fills the usage text's second %s, and the folder is where
// the source is read from unless --book-dir names another.
#define MWTOOL_BOOK "mirewood"
#endif
#ifndef MWTOOL_BOOK_DIR
#define MWTOOL_BOOK_DIR "book/mirewood"
#endif
#ifndef MWTOOL_FIXTURE
// Only whether this is zero matters: it is passed to LoadSourceBook as a bool, so any nonzero
// value counts as true.
#define MWTOOL_FIXTURE 0
#endif

namespace {

// Exit statuses: 0 when nothing failed, 1 when a check reported errors or a graph, play or explore
// run failed, 2 for a bad command line and also for a source, map or reader window that cannot be
// opened.
constexpr int ExitClean = 0;
constexpr int ExitFindings = 1;
constexpr int ExitUsage = 2;

// A printf format with two %s, the program name and then the book name, so any literal percent
// sign added to this text must be written as %%.
const char* const UsageText =
    "usage: %s <command> [options]\n"
    "  lint                     static checks of the book source; errors fail\n"
    "      --no-facts           leave out the facts of the book\n"
    "  play                     automated readings through the reader on the headless device\n"
    "      --runs N             readings (1000); reading i uses seed i\n"
    "      --steps N            steps a reading may take before it counts as endless (500)\n"
    "      --uniform            choose uniformly among the ways on, not least-used first\n"
    "      --detours P          percent of steps that use the menu or the back button (5)\n"
    "      --replay SEED        print the path of reading SEED\n"
    "      --hits               print hit counts for every paragraph and hotword\n"
    "  explore                  every reading state reachable from paragraph 2\n"
    "      --states N           state budget (2000000)\n"
    "      --no-menu            do not visit the menu's paragraphs from every state\n"
    "      --paths              print the shortest path to each ending in full\n"
    "      --tested-only        states that differ only in what pages show, never test, are one\n"
    "      --spread V,..        expand first the states of the least-explored paragraph and values of V\n"
    "  ledger                   play --detours 0 --ledger <restart points> (takes play's options)\n"
    "play, explore and ledger:\n"
    "  --all-endings            every ending must be reached\n"
    "  --require P,..:V=x,..    one of the paragraphs P must be reached with each value x of V\n"
    "  --ledger P,..            print what arrives at the paragraphs P\n"
    "  --vars V,..              the variables the ledger lists (default: those that vary)\n"
    "  --by V                   the ledger in a block for each value of V\n"
    "  --not-yet P,..|P,..:V=x,..  endings or required values known not to be reached yet:\n"
    "                           warnings while they are not, errors once they are\n"
    "  graph                    the paragraph graph as Graphviz DOT\n"
    "      --chapter NAME       only this chapter (a paragraph file's name) and its neighbours\n"
    "      --out FILE           write the DOT to FILE (default: standard output)\n"
    "      --svg FILE, --png FILE  render with Graphviz dot\n"
    "  stats                    words and characters per paragraph, chapter and book\n"
    "      --paragraphs         list every paragraph\n"
    "  mapcheck                 every written paragraph against its line of the paragraph map\n"
    "      --map FILE           the paragraph map (docs/book/map.txt)\n"
    "      --not-yet P,..       paragraphs known to disagree still: warnings, an error once they agree\n"
    "  prose                    style warnings: banned words, \"!\" and \"?\" in narration, openings,\n"
    "                           captions, lengths by the kind the map gives each paragraph\n"
    "      --map FILE           the paragraph map (docs/book/map.txt)\n"
    "common options:\n"
    "  --book-dir DIR           read the book source from DIR (the tables stay those of book %s)\n"
    "  --draft                  the book is still being written: paragraphs, pictures and sounds\n"
    "                           not yet made are warnings, and readings stop where the text stops\n";

// Prints the problem, if any, and then the usage text to standard error, and returns ExitUsage so
// callers can return its result from main directly.
int Usage(const char* program, const char* problem) {
    if (problem != nullptr) std::fprintf(stderr, "mwtool: %s\n", problem);
    std::fprintf(stderr, UsageText, program, MWTOOL_BOOK);
    return ExitUsage;
}

// Accepts only a base-10 number that fills the whole text and lies within low..high: "12x" fails
// because end stops at 'x', "" fails because end stays at text, and a number too large for long
// comes back from strtol as LONG_MAX, which every high used here rejects. out is written even when
// false is returned.
bool ParseCount(const char* text, long low, long high, long& out) {
    if (text == nullptr) return false;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == 0 && out >= low && out <= high;
}

// The options of every subcommand, read from the command line.
struct Options {
    std::string command;
    // Starts at the build's source folder; --book-dir replaces it.
    std::string bookDir = MWTOOL_BOOK_DIR;
    bool facts = true;
    bool draft = false;
    mwtool::PlayOptions play;
    mwtool::ExploreOptions explore;
    mwtool::GraphOptions graph;
    bool paragraphs = false;
    // Read by mapcheck and prose only, together with bookDir.
    std::string map = "docs/book/map.txt";
    std::vector<int> mapNotYet;
    // Filled in by ResolveNames and then copied into both play and explore, so both read the same
    // arrival rules.
    mwtool::ArrivalOptions arrivals;
    // Options that name variables, resolved once the book is read.
    std::vector<std::string> requirements, notYet;
    // Raw texts kept until the book is loaded and their variable names can be resolved. ledgerAt
    // also serves as scratch text for mapcheck's --not-yet list.
    std::string spread, vars, ledgerAt, by;
    // Without --ledger, the ledger command lists every paragraph that has a defined slot.
    bool ledgerGiven = false;
};

// Always returns at least one item and keeps empty items: "" gives {""}, "a,,b" gives
// {"a","","b"}, and "a," gives {"a",""}.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(',', start)) != std::string::npos; start = at + 1) out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Every item must be a whole number from 2 to 713, so "3,,4" fails on its empty item. Duplicates
// are kept, and items parsed before a failing one stay appended to out.
bool ParseParagraphs(const std::string& text, std::vector<int>& out) {
    for (const std::string& item : SplitList(text)) {
        long n = 0;
        if (!ParseCount(item.c_str(), 2, 713, n)) return false;
        out.push_back(static_cast<int>(n));
    }
    return true;
}

// Resolves the options that name variables; returns an error text, or "".
std::string ResolveNames(const mwtool::SourceBook& book, Options& o) {
    // An unset option is "", which SplitList turns into one empty item; the break skips that item,
    // so nothing is appended to out.
    auto names = [&](const std::string& text, std::vector<int>& out) -> std::string {
        for (const std::string& name : SplitList(text)) {
            if (text.empty()) break;
            const int v = mwtool::VariableNamed(book, name);
            if (v < 0) return "unknown variable " + name;
            out.push_back(v);
        }
        return "";
    };
    if (std::string e = names(o.spread, o.explore.spread); !e.empty()) return e;
    if (std::string e = names(o.vars, o.arrivals.ledgerVariables); !e.empty()) return e;
    // The index is stored in ledgerBy within the condition itself; a negative index means the name
    // is unknown. When --by was not given, ledgerBy keeps its default.
    if (!o.by.empty() && (o.arrivals.ledgerBy = mwtool::VariableNamed(book, o.by)) < 0) return "unknown variable " + o.by;
    for (const std::string& text : o.requirements) {
        mwtool::ArrivalOptions::Requirement r;
        if (std::string e = mwtool::ParseRequirement(book, text, r); !e.empty()) return e;
        o.arrivals.require.push_back(r);
    }
    // A --not-yet text without ':' is a list of endings, for example "450,451". With ':' it is
    // parsed as a requirement, for example "450:V=1".
    for (const std::string& text : o.notYet) {
        mwtool::ArrivalOptions::Requirement r;
        if (text.find(':') == std::string::npos) {
            std::vector<int> endings;
            if (!ParseParagraphs(text, endings)) return "--not-yet takes endings P,.. or a requirement P,..:V=x,.. (" + text + ")";
            o.arrivals.notYetEndings.insert(endings.begin(), endings.end());
        } else if (std::string e = mwtool::ParseRequirement(book, text, r); !e.empty()) {
            return e;
        } else {
            o.arrivals.notYet.push_back(r);
        }
    }
    // Unlike the other reading commands, ledger with no --ledger option lists every defined slot's
    // paragraph.
    if (o.command == "ledger" && !o.ledgerGiven)
        for (const bookc::Slot& slot : book.book.slots)
            if (slot.defined) o.arrivals.ledger.push_back(slot.paragraph);
    // Sorting and then erasing adjacent duplicates leaves the list ascending and distinct, so
    // "--ledger 9,3,9" yields 3,9. This also covers slots that share a paragraph and repeated
    // --ledger options.
    std::sort(o.arrivals.ledger.begin(), o.arrivals.ledger.end());
    o.arrivals.ledger.erase(std::unique(o.arrivals.ledger.begin(), o.arrivals.ledger.end()), o.arrivals.ledger.end());
    // The copies are made only after every option above is resolved. Any later change to
    // o.arrivals would reach neither play nor explore.
    o.play.arrivals = o.arrivals;
    o.explore.arrivals = o.arrivals;
    return "";
}

// Reads the options; returns an error text, or an empty one when all is well.
std::string ReadOptions(int argc, char** argv, Options& o) {
    // These flags decide which options a command accepts. ledger accepts all of play's options.
    const bool play = o.command == "play" || o.command == "ledger";
    const bool reading = play || o.command == "explore";
    // This is set before the loop, so an explicit --detours given to ledger still overrides the 0.
    if (o.command == "ledger") o.play.detourPercent = 0;
    // Starts at 2 because argv[1] is the command. value is consumed only when a handler advances
    // i.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        auto count = [&](long low, long high) {
            if (!ParseCount(value, low, high, n)) return false;
            ++i;
            return true;
        };
        auto text = [&](std::string& into) {
            if (value == nullptr) return false;
            into = value;
            ++i;
            return true;
        };
        bool ok = true;
        // Handlers that take a value return false when it is missing or invalid. --require,
        // --not-yet and --ledger may be repeated: the first two accumulate texts, and --ledger
        // appends paragraphs while setting ledgerGiven inside its condition. An option that the
        // current command does not accept falls through to the unknown-option error.
        if (arg == "--book-dir") ok = text(o.bookDir);
        else if (arg == "--draft") o.draft = true;
        else if (o.command == "lint" && arg == "--no-facts") o.facts = false;
        else if (reading && arg == "--all-endings") o.arrivals.allEndings = true;
        else if (reading && arg == "--require") ok = value != nullptr && (o.requirements.push_back(value), ++i, true);
        else if (reading && arg == "--ledger") ok = text(o.ledgerAt) && ParseParagraphs(o.ledgerAt, o.arrivals.ledger) && (o.ledgerGiven = true);
        else if (reading && arg == "--vars") ok = text(o.vars);
        else if (reading && arg == "--by") ok = text(o.by);
        else if (reading && arg == "--not-yet") ok = value != nullptr && (o.notYet.push_back(value), ++i, true);
        else if (o.command == "explore" && arg == "--tested-only") o.explore.testedOnly = true;
        else if (o.command == "explore" && arg == "--spread") ok = text(o.spread);
        else if (play && arg == "--runs") ok = count(1, 100000000) && (o.play.runs = n, true);
        else if (play && arg == "--steps") ok = count(1, 1000000) && (o.play.steps = n, true);
        else if (play && arg == "--uniform") o.play.uniform = true;
        else if (play && arg == "--detours") ok = count(0, 100) && (o.play.detourPercent = static_cast<int>(n), true);
        else if (play && arg == "--replay") ok = count(0, 100000000) && (o.play.replay = n, true);
        else if (play && arg == "--hits") o.play.hits = true;
        else if (o.command == "explore" && arg == "--states") ok = count(1, 200000000) && (o.explore.budget = n, true);
        else if (o.command == "explore" && arg == "--no-menu") o.explore.menu = false;
        else if (o.command == "explore" && arg == "--paths") o.explore.fullPaths = true;
        else if (o.command == "graph" && arg == "--chapter") ok = text(o.graph.chapter);
        else if (o.command == "graph" && arg == "--out") ok = text(o.graph.out);
        else if (o.command == "graph" && arg == "--svg") ok = text(o.graph.svg);
        else if (o.command == "graph" && arg == "--png") ok = text(o.graph.png);
        else if (o.command == "stats" && arg == "--paragraphs") o.paragraphs = true;
        else if ((o.command == "mapcheck" || o.command == "prose") && arg == "--map") ok = text(o.map);
        else if (o.command == "mapcheck" && arg == "--not-yet") ok = text(o.ledgerAt) && ParseParagraphs(o.ledgerAt, o.mapNotYet);
        else return "unknown option " + arg + " for " + o.command;
        if (!ok) return "option " + arg + " needs a valid value";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    // With no command given, the usage text is printed with no problem line.
    if (argc < 2) return Usage(argv[0], nullptr);
    Options o;
    o.command = argv[1];
    // Help goes to standard output and exits 0, unlike usage errors, which go to standard error.
    if (o.command == "-h" || o.command == "--help") {
        std::printf(UsageText, argv[0], MWTOOL_BOOK);
        return ExitClean;
    }
    // The command is checked before the options are read, because ReadOptions uses the command to
    // decide which options are allowed.
    if (o.command != "lint" && o.command != "play" && o.command != "explore" && o.command != "graph" && o.command != "stats" &&
        o.command != "ledger" && o.command != "mapcheck" && o.command != "prose")
        return Usage(argv[0], ("unknown command " + o.command).c_str());
    if (std::string problem = ReadOptions(argc, argv, o); !problem.empty()) return Usage(argv[0], problem.c_str());
    // Copied only after parsing, because --draft may appear anywhere on the command line.
    o.play.draft = o.draft;
    o.explore.draft = o.draft;

    mwtool::SourceBook book;
    std::string errors;
    // The source must be loaded before ResolveNames, which looks variable names up in the book.
    // Any error text from the loader is printed ahead of the final message.
    if (!mwtool::LoadSourceBook(o.bookDir, MWTOOL_FIXTURE != 0, book, errors)) {
        std::fprintf(stderr, "%smwtool: the book source in %s cannot be read\n", errors.c_str(), o.bookDir.c_str());
        return ExitUsage;
    }

    if (std::string problem = ResolveNames(book, o); !problem.empty()) return Usage(argv[0], problem.c_str());

    // mapcheck and prose also need the paragraph map, and they never open the reader.
    if (o.command == "mapcheck" || o.command == "prose") {
        bookmap::Book map;
        std::vector<std::string> problems;
        if (!bookmap::Load(o.map, o.bookDir, map, problems)) {
            for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
            std::fprintf(stderr, "mwtool: the paragraph map %s cannot be read\n", o.map.c_str());
            return ExitUsage;
        }
        mwtool::Findings findings;
        if (o.command == "prose") mwtool::Prose(book, map, findings);
        else mwtool::MapCheck(book, map, std::set<int>(o.mapNotYet.begin(), o.mapNotYet.end()), findings);
        findings.Print(book.book, stdout);
        std::printf("%s: %d errors, %d warnings\n", o.command.c_str(), findings.Errors(), findings.Warnings());
        return findings.Errors() > 0 ? ExitFindings : ExitClean;
    }
    // Graph and stats return before the reader is opened; stats always exits 0.
    if (o.command == "graph") return mwtool::Graph(book, o.graph) ? ExitClean : ExitFindings;
    if (o.command == "stats") {
        mwtool::PrintStats(book, o.paragraphs, stdout);
        return ExitClean;
    }

    // The reader is opened only for lint, play, ledger and explore. If it fails, the run exits 2
    // without running any check.
    if (!mwtool::reader::Open()) {
        std::fprintf(stderr, "mwtool: the reader's window could not be made on the headless device\n");
        return ExitUsage;
    }
    int status = ExitClean;
    if (o.command == "lint") {
        mwtool::Findings findings;
        mwtool::LintOptions lint;
        lint.draft = o.draft;
        mwtool::Lint(book, lint, findings);
        findings.Print(book.book, stdout);
        // The book's facts follow the findings unless --no-facts was given.
        if (o.facts) mwtool::PrintFacts(book, stdout);
        std::printf("lint: %d errors, %d warnings\n", findings.Errors(), findings.Warnings());
        status = findings.Errors() > 0 ? ExitFindings : ExitClean;
    } else if (o.command == "play" || o.command == "ledger") {
        // ledger runs through Play with detours set to 0 and with the ledger paragraphs chosen in
        // ResolveNames.
        status = mwtool::Play(book, o.play, stdout) ? ExitClean : ExitFindings;
    } else {
        status = mwtool::Explore(book, o.explore, stdout) ? ExitClean : ExitFindings;
    }
    // Reached after every one of the three branches, so the reader is closed before the status is
    // returned.
    mwtool::reader::Close();
    return status;
}

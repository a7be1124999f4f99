// bookc on broken books: every kind of source error is reported as file:line:column with
// exit status 1, and no tables are written (an older unit is removed too). Most books are
// folders under fixtures/; those that need odd bytes or bulk are written by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Result of one bookc run. status is the exit code, or -1 when popen failed or the child did not
// exit normally. messages holds stdout and stderr together. wroteTables is whether the output path
// still exists once the run is over.
struct Result {
    int status;
    std::string messages;
    bool wroteTables;
};

// Runs bookc on folder, with an older output file in place, and collects its messages. A
// run that would hang is stopped after 30 seconds (exit status 124).
Result RunBookc(const fs::path& folder, bool fixture, fs::path out = {}) {
    // Test cases run as parallel processes: each run gets an output path of its own.
    static int runs = 0;
    // With no path given, the pid and a per-process counter keep names apart. For example, the
    // third run in process 4242 writes bookc_errors_out_4242_3.cpp.
    if (out.empty()) {
        out = fs::path(testing::TempDir()) /
              ("bookc_errors_out_" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".cpp");
    }
    // The older unit is planted before every run so that wroteTables being false shows bookc
    // removed it. Without it, a failing run that merely wrote nothing would pass too. A
    // caller-given path is overwritten here as well.
    std::ofstream(out) << "// an older unit\n";
    // 2>&1 merges the error stream into the pipe, so the file:line:column errors land in messages.
    std::string command = std::string("timeout 30 '") + BOOKC_PATH + "'" + (fixture ? " --fixture" : "") +
                          " --out '" + out.string() + "' '" + folder.string() + "' 2>&1";
    // Starts with status -1 and no tables, which is what a failed popen returns. ExpectFailure
    // rejects that result because it wants status 1.
    Result result{-1, {}, false};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.messages.append(buffer, n);
    int status = pclose(pipe);
    // A run killed by a signal gives -1. timeout's 124 is a normal exit and comes through as 124.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Checked after pclose, so the child has finished and cannot still create or delete the file.
    result.wroteTables = fs::exists(out);
    return result;
}

// A book folder written by the test: files maps relative paths to their bytes.
fs::path WriteBook(const std::string& name,
                   std::initializer_list<std::pair<std::string, std::string>> files) {
    // The folder name carries no pid. The loops below reuse one name per case, so remove_all
    // clears the previous case's files, including a FIFO or a link, before the new book is
    // written.
    fs::path folder = fs::path(testing::TempDir()) / ("bookc_" + name);
    fs::remove_all(folder);
    for (const auto& [path, bytes] : files) {
        // Creates nested parents such as text/ for text/a.mw.
        fs::create_directories((folder / path).parent_path());
        // Binary mode and a std::string write every byte unchanged, including '\0' and bytes that
        // are not UTF-8.
        std::ofstream(folder / path, std::ios::binary) << bytes;
    }
    return folder;
}

// All three checks run on every call. expected is matched as a substring, so it can start at the
// book folder's relative path whatever the temporary prefix is.
void ExpectFailure(const Result& result, const std::string& expected) {
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.messages.find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n"
                                                                 << result.messages;
    EXPECT_FALSE(result.wroteTables);
}

TEST(BookcErrors, FixtureBooksReportEachKindOfError) {
    struct Case {
        const char* book;
        bool fixture;
        const char* expected;  // a part of the messages, from the book folder on
    } cases[] = {
        {"unknown_name", true, "/text/a.mw:2:21: error: unknown variable name 'lantren'"},
        {"target_range", true, "/text/a.mw:2:9: error: target @1 outside 2..713"},
        {"target_range", true, "/text/a.mw:2:23: error: target @714 outside 2..713"},
        {"paragraph_twice", true, "/text/b.mw:4:1: error: paragraph 2 defined twice (first at "},
        {"paragraph_header", true, "/text/a.mw:1:5: error: paragraph number must be 1 to 713, not '0'"},
        {"paragraph_header", true, "/text/a.mw:2:5: error: paragraph number must be 1 to 713, not '714'"},
        {"paragraph_header", true, "/text/a.mw:3:5: error: paragraph number must be 1 to 713, not 'two'"},
        {"paragraph_header", true, "/text/a.mw:4:7: error: unexpected 'the' in a paragraph header"},
        {"paragraph_header", true, "/text/a.mw:5:4: error: expected a paragraph number after '==='"},
        {"paragraph_header", true, "/text/a.mw:6:1: error: paragraph 1 never has text"},
        {"text_before_header", true, "/text/a.mw:3:1: error: text before the first paragraph header"},
        {"unterminated", true, "/text/a.mw:2:4: error: unterminated quote\n"},
        {"unterminated", true, "/text/a.mw:4:4: error: unterminated parenthesis\n"},
        {"unterminated", true, "/text/a.mw:7:1: error: unterminated command"},
        {"bad_variables", true, "/variables.txt:2:5: error: short name 'lantern' already used by variable 0"},
        {"bad_variables", true, "/variables.txt:3:5: error: short name must be a letter"},
        {"bad_variables", true, "/variables.txt:4:11: error: variable name is empty"},
        {"bad_variables", true, "/variables.txt:5:1: error: variable number must be 0 to 178, not '179'"},
        {"bad_variables", true, "/variables.txt:6:1: error: variable number must be 0 to 178, not 'x'"},
        {"bad_variables", true, "/variables.txt:7:21: error: kind must be item, text, number or picture"},
        {"bad_variables", true, "/variables.txt:8:28: error: bounds must be min..max"},
        {"bad_variables", true, "/variables.txt:9:28: error: bounds must be min..max"},  // max + 1 overflows
        {"bad_variables", true, "/variables.txt:10:28: error: bounds are given only for a number"},
        {"bad_variables", true, "/variables.txt:11:26: error: description must be @11 to @179, not '@10'"},
        {"bad_variables", true, "/variables.txt:12:26: error: description must be @11 to @179, not '@180'"},
        {"bad_variables", true, "/variables.txt:13:29: error: description must be @11 to @179, not '11'"},
        {"bad_variables", true, "/variables.txt:14:1: error: variable 0 defined twice (first on line 1)"},
        {"bad_variable_values", true,
         "/variables.txt:1:35: error: only a text or picture variable has values"},
        {"bad_variable_values", true,
         "/variables.txt:2:34: error: a text variable has 1 to 16 values, found 0"},
        {"bad_variable_values", true,
         "/variables.txt:3:35: error: a text variable has 1 to 16 values, found 17"},
        {"bad_variable_values", true, "/variables.txt:4:39: error: empty text in the value list"},
        {"bad_variable_values", true,
         "/variables.txt:5:41: error: picture number must be 0 to 164, not '165'"},
        {"bad_variable_values", true,
         "/variables.txt:6:39: error: picture number must be 0 to 164, not 'two'"},
        {"bad_variable_values", true, "/variables.txt:7:1: error: a variable record has 6 or 7 fields"},
        {"bad_variable_values", true, "/variables.txt:8:1: error: a variable record has 6 or 7 fields"},
        {"bad_facts", true, "/book.facts:2:1: error: title defined twice (first on line 1)"},
        {"bad_facts", true, "/book.facts:3:8: error: expected a quoted text"},
        {"bad_facts", true, "/book.facts:4:20: error: expected a quoted text"},
        {"bad_facts", true, "/book.facts:5:11: error: unterminated quote"},
        {"bad_facts", true, "/book.facts:6:14: error: picture number must be 0 to 164, not '165'"},
        {"bad_facts", true, "/book.facts:7:1: error: unknown fact 'colour'"},
        {"bad_facts", true, "/book.facts:9:6: error: slot 0 defined twice (first on line 8)"},
        {"bad_facts", true, "/book.facts:10:6: error: slot number must be 0 to 8, not '9'"},
        {"bad_facts", true, "/book.facts:11:8: error: slot paragraph must be @2 to @713, not '@1'"},
        {"bad_facts", true, "/book.facts:12:11: error: a slot label is a quoted text"},
        {"bad_facts", true, "/book.facts:14:7: error: sound 0 defined twice (first on line 13)"},
        {"bad_facts", true, "/book.facts:15:9: error: sound name 'BELL' already used by sound 0"},
        {"bad_facts", true, "/book.facts:16:9: error: sound name must be 1 to 18 upper-case"},
        {"bad_facts", true, "/book.facts:17:9: error: sound name must be 1 to 18 upper-case"},
        {"bad_facts", true, "/book.facts:19:9: error: picture 0 defined twice (first on line 18)"},
        {"bad_facts", true, "/book.facts:20:9: error: picture number must be 0 to 164, not '165'"},
        {"bad_facts", true, "/book.facts:21:16: error: picture size must be <width>x<height>, not '10by10'"},
        {"bad_facts", true, "/book.facts:22:11: error: bitmap id must be 0 to 32767, not '40000'"},
        // Outside --fixture every table must be complete.
        {"table_sizes", false, "/variables.txt: error: 179 variables are needed, 178 missing: 1, 2,"},
        {"table_sizes", false, "/book.facts: error: missing fact 'copyright'"},
        {"table_sizes", false, "/book.facts: error: missing fact 'title-picture'"},
        {"table_sizes", false, "/book.facts: error: 9 slots are needed, 9 missing: 0, 1,"},
        {"table_sizes", false, "/book.facts: error: 39 sounds are needed, 39 missing: 0, 1,"},
        {"table_sizes", false, "/book.facts: error: 165 pictures are needed, 165 missing: 0, 1,"},
    };
    // Each case is a fresh bookc run. A book with several expected messages, such as target_range,
    // runs once per message, and each run checks one of them. Every run must still exit with 1 and
    // leave no tables.
    for (const Case& c : cases) {
        // The book name is added to any failure message, since many cases share a book.
        SCOPED_TRACE(c.book);
        ExpectFailure(RunBookc(fs::path(BOOKC_FIXTURES) / c.book, c.fixture), c.expected);
    }
}

TEST(BookcErrors, BadCharactersAreReportedAtTheirColumn) {
    struct Case {
        const char* line;  // the second line of paragraph 2, as UTF-8 bytes
        const char* expected;
    } cases[] = {
        {"go \xE2\x86\x92 north", ":2:4: error: character U+2192 has no Windows-1252 byte"},
        {"caf\xC3\xA9 \xFF", ":2:6: error: invalid UTF-8"},
        {"cut \xE2\x80", ":2:5: error: invalid UTF-8"},
        {"bell\x07", ":2:5: error: control character 0x07"},
        {"a\tb", ":2:2: error: tab in paragraph text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        fs::path book =
            WriteBook("bad_character", {{"text/a.mw", std::string("=== 2\n") + c.line + "<G>\n"}});
        ExpectFailure(RunBookc(book, true), std::string("/text/a.mw") + c.expected);
    }
    // A zero byte cannot sit in the const char* table because the string would end there, so it is
    // appended to a std::string. "ab" then '\0' puts the zero byte at column 3.
    std::string zero = "=== 2\nab";
    zero += '\0';
    zero += "c<G>\n";
    fs::path book = WriteBook("zero_byte", {{"text/a.mw", zero}});
    ExpectFailure(RunBookc(book, true), "/text/a.mw:2:3: error: zero byte");
}

TEST(BookcErrors, MissingFilesOutsideFixtures) {
    // The folder exists but holds neither variables.txt, book.facts nor any .mw file.
    fs::path book = WriteBook("no_files", {{"pictures/readme", ""}});
    Result result = RunBookc(book, false);
    // All three ExpectFailure calls inspect the same single run, so one run must report all three
    // problems.
    ExpectFailure(result, "/variables.txt: error: cannot open the file");
    ExpectFailure(result, "/book.facts: error: cannot open the file");
    ExpectFailure(result, "no paragraph files (*.mw)");
    // A fixture book may leave every file out.
    EXPECT_EQ(RunBookc(book, true).status, 0);
}

TEST(BookcErrors, ParagraphLongerThanTheReaderHoldsOutsideFixtures) {
    std::string text = "=== 2\n";
    // 642 repeats of a 10-character chunk (trailing space included) give 6420 characters, one more
    // than the 6419 the message allows. The error points at the header, 1:1.
    for (int i = 0; i < 642; ++i) text += "abcdefghi ";  // 6420 characters assembled
    fs::path book = WriteBook("long_paragraph", {{"text/a.mw", text + "\n"}});
    Result result = RunBookc(book, false);
    ExpectFailure(
        result, "/text/a.mw:1:1: error: paragraph 2 is 6420 characters long; the reader shows at most 6419");
}

// A book of paragraphs with 32 distinct 30-character words each: 31 pool bytes per word.
std::string DistinctWords(int paragraphs) {
    // Paragraphs are numbered from 2 up. 500 paragraphs use 2..501 and 600 use 2..601.
    std::string text;
    for (int p = 2; p < 2 + paragraphs; ++p) {
        text += "=== " + std::to_string(p) + "\n";
        for (int w = 0; w < 32; ++w) {
            char word[48];
            // The format gives w, 6 digits, x, 22 zeros and a space: 31 bytes, well inside the
            // 48-byte buffer. p*32+w is unique because w < 32; for example p=2, w=0 gives w000064x
            // followed by zeros.
            std::snprintf(word, sizeof word, "w%06dx%022d ", p * 32 + w, 0);
            text += word;
        }
        text += "\n";
    }
    return text;
}

TEST(BookcErrors, MarkupCharactersInsideArgumentsOutsideFixtures) {
    fs::path book = WriteBook("argument_markup",
                              {{"text/a.mw", "=== 2\n<M \"a > b\" @3> <O ((X %3) |\n (X {4))>{x}<G>\n"}});
    Result result = RunBookc(book, false);
    ExpectFailure(
        result, "/text/a.mw:2:7: error: '>' inside a quoted argument would break the command in the reader");
    ExpectFailure(result,
                  "/text/a.mw:3:5: error: '{' inside a parenthesised argument would break the command");
    // A fixture book may hold them, to test how the reader copes.
    EXPECT_EQ(RunBookc(book, true).status, 0);
}

TEST(BookcErrors, ChunkPoolsThatWouldOverflowStopTheCompiler) {
    // 500 paragraphs need about 496 KB of pools: the eight chunks of 64 KiB take them.
    fs::path fits = WriteBook("pool_fits", {{"text/a.mw", DistinctWords(500)}});
    // 500 × 32 × 31 = 496000 bytes, under eight × 65536 = 524288.
    EXPECT_EQ(RunBookc(fits, true).status, 0);
    // 600 need about 595 KB, more than eight pools can start words in.
    fs::path overflows = WriteBook("pool_overflow", {{"text/a.mw", DistinctWords(600)}});
    // 600 × 992 = 595200 bytes, above that total.
    ExpectFailure(RunBookc(overflows, true),
                  "error: the word chunks are full: the distinct words of paragraph ");
}

TEST(BookcErrors, StopsAfterTwentyErrors) {
    std::string text = "=== 2\n";
    for (int i = 0; i < 30; ++i) text += "<S %missing" + std::to_string(i) + " 1>\n";
    fs::path book = WriteBook("many_errors", {{"text/a.mw", text}});
    Result result = RunBookc(book, true);
    // The stop message must follow the twentieth error directly, with nothing reported in between.
    ExpectFailure(result,
                  "/text/a.mw:21:4: error: unknown variable name 'missing19'\nbookc: error: too many errors, "
                  "stopping\n");
    // Shows that no error after the twentieth is printed at all.
    EXPECT_EQ(result.messages.find("missing20"), std::string::npos);
}

// Sources that are not regular files are reported by name and never waited on: a FIFO is
// not opened for reading in a way that blocks, a link that loops is no crash.
TEST(BookcErrors, SourcesThatAreNotRegularFilesAreReported) {
    struct Case {
        const char* what;
        const char* path;
        // Each maker follows the POSIX convention of returning 0 on success.
        std::function<int(const fs::path&)> make;
        const char* expected;
    };
    const auto fifo = [](const fs::path& p) { return mkfifo(p.c_str(), 0600); };
    // A relative link whose target is its own file name, so resolving it never ends. The expected
    // text is the strerror wording for ELOOP.
    const auto loop = [](const fs::path& p) { return symlink(p.filename().c_str(), p.c_str()); };
    const auto folder = [](const fs::path& p) { return mkdir(p.c_str(), 0700); };
    const Case cases[] = {
        {"variables.txt as a FIFO", "variables.txt", fifo, "/variables.txt: error: is a FIFO, not a regular file"},
        {"book.facts as a FIFO", "book.facts", fifo, "/book.facts: error: is a FIFO, not a regular file"},
        {"book.facts as a folder", "book.facts", folder, "/book.facts: error: is a folder, not a regular file"},
        {"a paragraph file as a FIFO", "text/b.mw", fifo, "/text/b.mw: error: is a FIFO, not a regular file"},
        {"a paragraph file linked to itself", "text/b.mw", loop,
         "/text/b.mw: error: cannot open the file: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // a.mw supplies one valid paragraph and creates text/, so text/b.mw can be made as a FIFO
        // or a link beside it. Rebuilding the folder leaves only one odd source per case.
        fs::path book = WriteBook("not_regular", {{"text/a.mw", "=== 2\nA page.<G>\n"}});
        // ASSERT stops the test if the special file could not be made, rather than blaming bookc.
        ASSERT_EQ(c.make(book / c.path), 0);
        // --fixture is passed so that the files left out are not errors themselves. Only the odd
        // source should fail.
        ExpectFailure(RunBookc(book, true), c.expected);
    }
}

// The temporary output is made afresh: neither a link nor a folder that a killed run or
// someone else left under the output's name plus ".tmp" is followed or stops the compiler.
TEST(BookcErrors, TheTemporaryOutputFollowsNoLink) {
    fs::path book = WriteBook("temporary_output", {{"text/a.mw", "=== 2\nA page.<G>\n"}});
    const fs::path scratch = fs::path(testing::TempDir()) / ("bookc_temporary_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    // A non-empty folder sits at tables.cpp.tmp; the "full" subfolder keeps it from being empty.
    fs::create_directories(scratch / "tables.cpp.tmp" / "full");
    const fs::path victim = scratch / "victim.txt";
    std::ofstream(victim) << "not the compiler's";
    // linked.cpp.tmp points at victim.txt, so a write through it would change the victim.
    fs::create_symlink(victim, scratch / "linked.cpp.tmp");
    for (const char* out : {"tables.cpp", "linked.cpp"}) {
        SCOPED_TRACE(out);
        // RunBookc first writes the older unit to scratch/out itself, then runs bookc with that
        // output path.
        Result result = RunBookc(book, true, scratch / out);
        EXPECT_EQ(result.status, 0) << result.messages;
        // symlink_status looks at the entry itself, so a link left at out fails this check even if
        // its target is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch / out)));
    }
    std::ifstream in(victim);
    // The victim's bytes must be unchanged, showing nothing was written through the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the compiler's");
    fs::remove_all(scratch);
}

}  // namespace

// End-to-end runs of the reader (the headless reader with the startup_basic book) in
// processes of their own: the state file across runs, a second reader, the ways a run
// ends, and a write that fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "tests/shell_startup/reader_process.h"
#include "tests/shell_startup/state_bytes.h"

namespace startup_test {
namespace {

// The exit code of a reader that does not take the state file, whether another reader answers or
// the lock is held with nobody behind it.
constexpr int ExitSecondReader = 1;

TEST(ReaderRun, FirstStartCreatesTheFileAndSavesACompleteRecordAtTheEnd) {
    ScratchFolder folder;
    std::string errors;
    // expect-no-box fails the run if any message box appeared. With no script step left, the run
    // ends on its own and saves.
    ASSERT_EQ(RunReader(folder, "expect-no-box\n", &errors), 0) << errors;
    const std::vector<uint8_t> saved = ReadBytes(folder.StateFile());
    ASSERT_EQ(saved.size(), static_cast<size_t>(book::ReadingStateSize));
    EXPECT_EQ(Version(saved), 203);
    EXPECT_EQ(Paragraph(saved), 2);
    EXPECT_EQ(saved[book::SoundOnOffset], 1) << "a new file starts with sound on";
}

// What a start applies from the file it finds, seen in what the end of that run saves:
// the story variables come back only from a complete record of version 203.
TEST(ReaderRun, AppliesAStateFileByItsRules) {
    // size truncates the prepared record before it is written; the 6844-byte cases are the
    // complete ones. savedParagraph is what the run's end writes back, and variablesApplied says
    // whether the 300 coins must survive.
    struct Case {
        const char* what;
        int16_t paragraph;
        int32_t version;
        size_t size;
        int32_t savedParagraph;
        bool variablesApplied;
        const char* script;
    };
    const Case cases[] = {
        {"a saved paragraph is the first page", 100, 203, 6844, 100, true, "expect-text \"Old stones lead out\"\n"},
        {"paragraph 0 starts at 2", 0, 203, 6844, 2, true, ""},
        {"paragraph 714 starts at 2", 714, 203, 6844, 2, true, ""},
        {"another version applies nothing", 100, 202, 6844, 2, false, ""},
        {"a short file applies nothing", 100, 203, 100, 2, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        // Sound is written as off. Every case, including the ones that apply no variables, expects
        // 0 at the end, so the sound byte is taken from a file that is not version 203 or is short
        // too, while a new file starts with sound on.
        std::vector<uint8_t> record = Record(c.paragraph, c.version, 0);
        StateBytes(record, CoinsVariable)[0] = 0x2C;  // 300 coins
        StateBytes(record, CoinsVariable)[1] = 0x01;
        record[SlotOffset(CoinsVariable)] = 0xAB;     // bytes the record does not use
        record[book::ReadingStateSize - 1] = 0xCD;
        record[book::ReservedOffset] = 0x77;          // reserved: written back as zero
        // Out-of-range paragraphs such as 0 and 714 still apply the variables (the expected value
        // is true), and only the paragraph falls back to 2. Version 202 or 100 bytes applies
        // neither.
        record.resize(c.size);
        ASSERT_TRUE(WriteBytes(folder.StateFile(), record));

        std::string errors;
        // Only the first case also checks that paragraph 100 is the page shown.
        ASSERT_EQ(RunReader(folder, c.script, &errors), 0) << errors;
        const std::vector<uint8_t> saved = ReadBytes(folder.StateFile());
        ASSERT_EQ(saved.size(), static_cast<size_t>(book::ReadingStateSize));
        EXPECT_EQ(Version(saved), 203);
        EXPECT_EQ(Paragraph(saved), c.savedParagraph);
        EXPECT_EQ(saved[book::SoundOnOffset], 0) << "the sound setting is the file's byte 2";
        EXPECT_EQ(saved[book::ReservedOffset], 0);
        // The value sits VariableStateInSlot bytes into the variable's slot, low byte first: 0x2C
        // then 0x01 for 300 when applied, otherwise zeros.
        const uint8_t* coins = saved.data() + SlotOffset(CoinsVariable) + book::VariableStateInSlot;
        EXPECT_EQ(coins[0], c.variablesApplied ? 0x2C : 0);
        EXPECT_EQ(coins[1], c.variablesApplied ? 0x01 : 0);
        // Only a complete record carries its unused bytes through; a 100-byte file never had those
        // offsets.
        if (c.size == 6844) {
            EXPECT_EQ(saved[SlotOffset(CoinsVariable)], 0xAB);
            EXPECT_EQ(saved[book::ReadingStateSize - 1], 0xCD);
        }
    }
}

TEST(ReaderRun, EveryWayOfClosingSavesTheState) {
    // Exit by name, a menu item by its number 509, a window close, and an empty script whose run
    // ends after the script; each must keep paragraph 100.
    const char* scripts[] = {"menu \"Exit\"\n", "menu 509\n", "close\n", ""};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ScratchFolder folder;
        ASSERT_TRUE(WriteBytes(folder.StateFile(), Record(100, 203, 1)));
        std::string errors;
        EXPECT_EQ(RunReader(folder, script, &errors), 0) << errors;
        const std::vector<uint8_t> saved = ReadBytes(folder.StateFile());
        ASSERT_EQ(saved.size(), static_cast<size_t>(book::ReadingStateSize));
        EXPECT_EQ(Paragraph(saved), 100);
    }
}

TEST(ReaderRun, AFirstStartShowsTheOpeningSequenceAndAResumedOneDoesNot) {
    ScratchFolder fresh;
    std::string errors;
    // wait 4000 gives the opening sequence time to reach the author line. The resumed run must
    // show paragraph 100's text straight away instead.
    EXPECT_EQ(RunReader(fresh, "wait 4000\nexpect-text \"author: Mirewood tests\"\n", &errors), 0) << errors;
    ScratchFolder resumed;
    ASSERT_TRUE(WriteBytes(resumed.StateFile(), Record(100, 203, 1)));
    EXPECT_EQ(RunReader(resumed, "expect-text \"The Causeway\"\n", &errors), 0) << errors;
}

// Menu pages and built-in pages are read aside: the state file keeps the story paragraph.
TEST(ReaderRun, LeavingOnAMenuPageSavesTheStoryParagraph) {
    // Each script leaves from a page that is not a story paragraph, by Exit, by close or by the
    // end of the script.
    const char* scripts[] = {
        "menu \"Objective\"\nexpect-text \"Cross the mire\"\n",
        "menu \"Restart\"\nexpect-text \"Choose where to begin again\"\nmenu \"Exit\"\n",
        "menu \"Sounds\"\n",
        "menu \"About ...\"\nclose\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ScratchFolder folder;
        ASSERT_TRUE(WriteBytes(folder.StateFile(), Record(100, 203, 1)));
        std::string errors;
        EXPECT_EQ(RunReader(folder, script, &errors), 0) << errors;
        EXPECT_EQ(Paragraph(ReadBytes(folder.StateFile())), 100);
    }
}

// No file is written beforehand. While the reader pauses after ready, the new file must already be
// a whole record; then the signal must bring exit code 0 and a version-203 save.
TEST(ReaderRun, EndRequestsFromTheSystemCloseInOrderAndSave) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ScratchFolder folder;
        ReaderProcess reader(folder, "echo ready\npause 30000\n");
        ASSERT_TRUE(reader.WaitForLine("ready")) << reader.Errors();
        EXPECT_EQ(ReadBytes(folder.StateFile()).size(), static_cast<size_t>(book::ReadingStateSize))
            << "a new file is a whole record from the first page on";
        reader.Signal(signal);
        EXPECT_EQ(reader.Wait(), 0) << reader.Errors();
        const std::vector<uint8_t> saved = ReadBytes(folder.StateFile());
        ASSERT_EQ(saved.size(), static_cast<size_t>(book::ReadingStateSize));
        EXPECT_EQ(Version(saved), 203);
    }
}

// A second request while the reader closes (or a burst of them) does not end it before
// it has saved.
TEST(ReaderRun, RepeatedEndRequestsStillCloseInOrder) {
    // Five signals alternate within a pair: first, second, first, second, first. The trace label
    // is the first signal times 100 plus the second.
    const int pairs[][2] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGTERM, SIGHUP}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0] * 100 + pair[1]);
        ScratchFolder folder;
        ASSERT_TRUE(WriteBytes(folder.StateFile(), Record(100, 203, 1)));
        ReaderProcess reader(folder, "echo ready\npause 30000\n");
        ASSERT_TRUE(reader.WaitForLine("ready")) << reader.Errors();
        for (int i = 0; i < 5; ++i) reader.Signal(pair[i % 2]);
        EXPECT_EQ(reader.Wait(), 0) << reader.Errors();
        EXPECT_EQ(Paragraph(ReadBytes(folder.StateFile())), 100);
    }
}

TEST(ReaderRun, ASecondReaderAsksTheFirstToTheFrontAndLeavesTheFileAlone) {
    ScratchFolder folder;
    const std::vector<uint8_t> before = Record(100, 203, 1);
    ASSERT_TRUE(WriteBytes(folder.StateFile(), before));
    // The first reader waits up to 20000 ms to be brought forward and prints fronted once it is.
    ReaderProcess first(folder, "echo ready\nawait-front 20000\necho fronted\n");
    ASSERT_TRUE(first.WaitForLine("ready")) << first.Errors();

    std::string errors;
    // The second reader must leave as a second reader without a message box, and its script must
    // be reported as skipped. The first must then have been fronted, and the file's bytes are
    // unchanged.
    EXPECT_EQ(RunReader(folder, "wait 100\n", &errors), ExitSecondReader);
    EXPECT_EQ(errors.find("message box"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Mirewood is already open; brought it to the front\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("skipped"), std::string::npos) << "the second reader never ran its script: " << errors;

    EXPECT_TRUE(first.WaitForLine("fronted")) << first.Errors();
    EXPECT_EQ(ReadBytes(folder.StateFile()), before);
    EXPECT_EQ(first.Wait(), 0) << first.Errors();
}

TEST(ReaderRun, ALockedFileWithNobodyToAnswerIsReported) {
    ScratchFolder folder;
    const std::vector<uint8_t> before = Record(100, 203, 1);
    ASSERT_TRUE(WriteBytes(folder.StateFile(), before));
    // The test itself holds an exclusive flock on the lock file beside the state file, so the
    // reader meets a lock with no reader behind it to answer.
    const int held = open((folder.StateFile() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    std::string errors;
    // The box, a line on standard error and the second-reader exit code all report it, and the
    // state file keeps its bytes.
    EXPECT_EQ(RunReader(folder, "expect-box \"I cannot the book?\"\n", &errors), ExitSecondReader) << errors;
    EXPECT_NE(errors.find("message box \"Error\": I cannot the book?"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the reading state cannot be opened"), std::string::npos) << "said on standard error too";
    EXPECT_EQ(ReadBytes(folder.StateFile()), before);
    close(held);
}

// A file that cannot grow keeps its old bytes: the record is never half written over them.
TEST(ReaderRun, AFailedWriteLeavesThePreviousFileIntact) {
    ScratchFolder folder;
    std::vector<uint8_t> before = Record(100, 203, 1);
    // A 100-byte file with the run's size limit set to those 100 bytes lets the old file exist but
    // not grow to a whole record. The run still exits 0 and says the save failed.
    before.resize(100);
    ASSERT_TRUE(WriteBytes(folder.StateFile(), before));
    std::string errors;
    RunOptions options;
    options.fileSizeLimit = before.size();
    EXPECT_EQ(RunReader(folder, "", &errors, options), 0) << errors;
    EXPECT_EQ(ReadBytes(folder.StateFile()), before);
    EXPECT_NE(errors.find("cannot save " + folder.StateFile()), std::string::npos) << errors;
}

// Deleting the state file while a reader reads lets no second reader in, and the first
// one's place is still kept under the file's name.
TEST(ReaderRun, DeletingTheFileWhileReadingLosesNothing) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteBytes(folder.StateFile(), Record(100, 203, 1)));
    ReaderProcess first(folder, "echo ready\nawait-front 20000\necho fronted\n");
    ASSERT_TRUE(first.WaitForLine("ready")) << first.Errors();
    // The lock file beside it is left in place, so the second reader still finds the first. The
    // first's end then writes paragraph 100 back under the same name.
    ASSERT_EQ(std::remove(folder.StateFile().c_str()), 0);

    EXPECT_EQ(RunReader(folder, "wait 100\n"), ExitSecondReader);
    EXPECT_TRUE(first.WaitForLine("fronted")) << first.Errors();
    EXPECT_EQ(first.Wait(), 0) << first.Errors();
    EXPECT_EQ(Paragraph(ReadBytes(folder.StateFile())), 100);
}

// A link, a FIFO or a folder where the state file belongs is left alone (never written
// through, never waited on), and the reader says why it cannot keep the place.
TEST(ReaderRun, AStateFileThatIsNotARegularFileIsLeftAloneAndReported) {
    constexpr char Box[] =
        "Your place in the book cannot be kept: QRN5The_Mirewood_Vow.dat in the reader's folder is not a file the "
        "reader can use (a link, a pipe, a folder or a device, or it cannot be read). It is left alone, and this "
        "reading will not be saved.";
    // kind is compared with the array's entries by pointer, which works because it is taken from
    // that same array. The three kinds are a link to a 10000-byte victim, a FIFO and a folder.
    const char* kinds[] = {"a symbolic link", "a FIFO", "a folder"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const std::string victim = folder.Path() + "/victim.txt";
        const std::vector<uint8_t> text(10000, 'v');
        ASSERT_TRUE(WriteBytes(victim, text));
        const std::string state = folder.StateFile();
        const int made = kind == kinds[0]   ? symlink(victim.c_str(), state.c_str())
                         : kind == kinds[1] ? mkfifo(state.c_str(), 0600)
                                            : mkdir(state.c_str(), 0700);
        ASSERT_EQ(made, 0);

        std::string errors;
        // The run passes only if the box with this exact text appears. Standard error must name
        // the kind, the victim must keep every byte, and lstat must show that no regular file
        // replaced the name.
        EXPECT_EQ(RunReader(folder, std::string("expect-box \"") + Box + "\"\n", &errors), 0)
            << errors;
        EXPECT_NE(errors.find(state + " is " + kind + ", not a regular file"), std::string::npos) << errors;
        EXPECT_EQ(ReadBytes(victim), text);
        struct stat info;
        ASSERT_EQ(lstat(state.c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << "still what it was";
    }
}

}  // namespace
}  // namespace startup_test

namespace startup_test {
namespace {

// The script's own faults and failed checks, as the exit code and the report name them.
TEST(HeadlessScript, ReportsMalformedStepsAndFailedChecksByLine) {
    // Exit code 2 marks a script that cannot run (unknown step, unclosed quote, unknown menu item,
    // wrong argument count), 3 a failed check, and 0 a passing one. Reports give the script line
    // as :N:, and a comment line still counts, as in the tap-control case.
    struct Case {
        const char* script;
        int exitCode;
        const char* report;
    };
    const Case cases[] = {
        {"expect-no-box\nfly 3\n", 2, ":2: unknown step \"fly\""},
        {"type \"open\n", 2, ":1: a quote does not close"},
        {"menu \"Fly away\"\n", 2, ":1: no menu item \"Fly away\""},
        {"tap 10\n", 2, ":1: tap takes 2 argument(s), not 1"},
        {"expect-box \"Hello\"\n", 3, ":1: expected a message box \"Hello\""},
        {"# comment\ntap-control 4242\n", 3, ":2: no control 4242 is shown"},
        {"key PageDown\nexpect-text \"Old stones\"\n", 3, ":2: \"Old stones\" was not drawn"},
        {"expect-text \"The end.\"   # below the window\n", 3, "\"The end.\" was not drawn where it can be seen"},
        {"key PageDown\nexpect-text \"The end.\"\nexpect-text \"Startup Fixture\"\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScratchFolder folder;
        // Paragraph 101 is the long page, so "The end." is below the window until Page Down brings
        // it into view.
        ASSERT_TRUE(WriteBytes(folder.StateFile(), Record(101, 203, 1)));
        std::string errors;
        EXPECT_EQ(RunReader(folder, c.script, &errors), c.exitCode) << errors;
        EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace startup_test

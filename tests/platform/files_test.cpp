// Files in the data folder: the lock beside the file (against this process and another,
// whatever becomes of the file), whole replacement that keeps a longer file's tail, things
// that are not a regular file left alone, a write that fails, and names that are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

using plat::FileState;

// Each test gets a fresh temporary folder as the headless data folder. Every file opened through
// Open is closed in TearDown before the folder is removed.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "mirewood-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        headless::SetDataFolder(folder.c_str());
    }
    void TearDown() override {
        for (plat::FileId f : opened) plat::CloseFile(f);
        std::filesystem::remove_all(folder);
    }
    // Only nonzero ids are recorded, because 0 is the refusal value and there is nothing to close.
    plat::FileId Open(const char16_t* name, FileState& state) {
        const plat::FileId f = plat::OpenExclusive(name, state);
        if (f != 0) opened.push_back(f);
        return f;
    }
    plat::FileId Open(const char16_t* name) {
        FileState ignored;
        return Open(name, ignored);
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    // Reads raw bytes, and a missing file reads as an empty string.
    std::string Contents(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const char* name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Runs body in a child process and returns its exit code (the lock of another process).
    static int InChild(const std::function<int()>& body) {
        const pid_t child = fork();
        // _exit keeps the child from running static destructors or flushing stdio buffers it
        // inherited from the test process.
        if (child == 0) _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal reports -1, which no exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string folder;
    // Ids still open at teardown; a test clears this after closing its files itself, so no id is
    // closed twice.
    std::vector<plat::FileId> opened;
};

TEST_F(FilesTest, TheLockKeepsASecondOpenerOutWhateverBecomesOfTheFile) {
    FileState state;
    const plat::FileId first = Open(u"state.dat", state);
    ASSERT_NE(first, 0);
    // The file did not exist yet, yet the lock file beside it was made.
    EXPECT_EQ(state, FileState::Missing);
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("state.dat.lock")));
    EXPECT_EQ(Open(u"state.dat"), 0) << "the same process";
    EXPECT_EQ(InChild([] { FileState s; return plat::OpenExclusive(u"state.dat", s) == 0 ? 0 : 1; }), 0)
        << "another process";

    // Deleting, renaming or replacing the file lets nobody in; the holder keeps saving.
    ASSERT_TRUE(plat::ReplaceFile(first, "one", 3));
    // The lock file stays at state.dat.lock, so a rename frees nothing.
    std::filesystem::rename(Path("state.dat"), Path("moved.dat"));
    EXPECT_EQ(Open(u"state.dat"), 0);
    // Another writer creating and then deleting the file at the name does not release the lock
    // either.
    Put("state.dat", "someone else's");
    std::filesystem::remove(Path("state.dat"));
    EXPECT_EQ(InChild([] { FileState s; return plat::OpenExclusive(u"state.dat", s) == 0 ? 0 : 1; }), 0);
    ASSERT_TRUE(plat::ReplaceFile(first, "two", 3));
    // The replacement is written to the name, so the renamed file keeps the earlier save.
    EXPECT_EQ(Contents("state.dat"), "two") << "the save goes to the name, not to the moved file";
    EXPECT_EQ(Contents("moved.dat"), "one");

    EXPECT_TRUE(plat::CloseFile(first));
    opened.clear();
    EXPECT_NE(Open(u"state.dat", state), 0) << "closing releases it";
    // This time the file existed before the open.
    EXPECT_EQ(state, FileState::Regular);
    EXPECT_FALSE(plat::CloseFile(first)) << "a closed file stays closed";
}

// Replacing "0123456789" with "abc" overwrites only the first 3 bytes and leaves "abc3456789",
// while a longer record replaces the whole file.
TEST_F(FilesTest, ReplacesTheWholeFileKeepingALongerFilesTail) {
    Put("state.dat", "0123456789");
    FileState state;
    const plat::FileId f = Open(u"state.dat", state);
    ASSERT_EQ(state, FileState::Regular);
    char buffer[32] = {};
    EXPECT_EQ(plat::ReadFile(f, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Four of the ten bytes are already read, so only six remain.
    EXPECT_EQ(plat::ReadFile(f, buffer, 32), 6) << "a short read at the end";
    EXPECT_EQ(plat::ReadFile(f, buffer, 32), 0);

    ASSERT_TRUE(plat::ReplaceFile(f, "abc", 3));
    EXPECT_EQ(Contents("state.dat"), "abc3456789") << "the rest of the file stays";
    ASSERT_TRUE(plat::ReplaceFile(f, "DEFGHIJKLMNOP", 13));
    EXPECT_EQ(Contents("state.dat"), "DEFGHIJKLMNOP");
    // After a replacement, reads start again at offset 0 of the new contents.
    EXPECT_EQ(plat::ReadFile(f, buffer, 3), 3) << "the new file is the open one, read from its start";
    EXPECT_EQ(std::string(buffer, 3), "DEF");
    EXPECT_FALSE(std::filesystem::exists(Path("state.dat.tmp")));
}

// What a killed save may leave (a temporary file, even one made a link to another file)
// is replaced without touching anything it points to.
TEST_F(FilesTest, ALeftoverTemporaryFileIsReplacedNotFollowed) {
    Put("victim.txt", "not the reader's");
    std::filesystem::create_symlink(Path("victim.txt"), Path("state.dat.tmp"));
    const plat::FileId f = Open(u"state.dat");
    ASSERT_NE(f, 0);
    ASSERT_TRUE(plat::ReplaceFile(f, "record", 6));
    EXPECT_EQ(Contents("state.dat"), "record");
    EXPECT_EQ(Contents("victim.txt"), "not the reader's");
    // symlink_status looks at state.dat itself, so a link left in its place would fail this check.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path("state.dat"))));
}

TEST_F(FilesTest, WhatIsNotARegularFileIsLeftAloneAndNeverBlocks) {
    Put("victim.txt", "an unrelated text file");
    const std::string victim = Path("victim.txt");
    const std::string missing = Path("created-by-nobody.txt");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a link to a file", [&](const std::string& p) { std::filesystem::create_symlink(victim, p); }},
        {"a dangling link", [&](const std::string& p) { std::filesystem::create_symlink(missing, p); }},
        {"a link to itself", [&](const std::string& p) { std::filesystem::create_symlink(p, p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        for (const char* lockOrFile : {"state.dat", "state.dat.lock"}) {
            SCOPED_TRACE(std::string(c.what) + " as " + lockOrFile);
            // The odd entry is made at the data file's name in one pass and at the lock's name in
            // the next.
            c.make(Path(lockOrFile));
            testing::internal::CaptureStderr();
            FileState state;
            const plat::FileId f = Open(u"state.dat", state);
            // A non-regular data file still yields an id marked NotOurs, but it reads nothing and
            // cannot be replaced.
            if (std::string(lockOrFile) == "state.dat") {
                ASSERT_NE(f, 0);
                EXPECT_EQ(state, FileState::NotOurs);
                char buffer[8];
                EXPECT_EQ(plat::ReadFile(f, buffer, 8), 0);
                EXPECT_FALSE(plat::ReplaceFile(f, "record", 6));
                plat::CloseFile(f);
                opened.clear();
            } else {
                // A non-regular lock refuses the open entirely.
                EXPECT_EQ(f, 0) << "no lock, no reader";
            }
            const std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_NE(errors.find(Path(lockOrFile)), std::string::npos) << "the message names the path: " << errors;
            EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
            EXPECT_EQ(Contents("victim.txt"), "an unrelated text file");
            // Following the dangling link would have created its target.
            EXPECT_FALSE(std::filesystem::exists(missing));
            // remove_all removes a link itself without following it, so the victim file survives
            // for the next case.
            std::filesystem::remove_all(Path("state.dat"));
            std::filesystem::remove_all(Path("state.dat.lock"));
        }
    }
}

// A disk that fills up (a file-size limit stands in for it) fails the save with a message
// and leaves the previous file whole; no temporary file is left behind.
TEST_F(FilesTest, AFailedReplacementKeepsTheOldFile) {
    // 6844 bytes is more than the 4096-byte size limit the child sets, so writing the new record
    // must fail partway.
    const std::string before(6844, 'o');
    Put("state.dat", before);
    const std::string errorsPath = Path("errors.txt");
    const int code = InChild([&] {
        // The child's stderr goes to a file, so the parent can read the failure message after the
        // child exits.
        const int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileState state;
        const plat::FileId f = plat::OpenExclusive(u"state.dat", state);
        const std::string record(6844, 'n');
        // The child exits 0 only if the open succeeded and the replacement reported failure.
        return f != 0 && !plat::ReplaceFile(f, record.data(), static_cast<int32_t>(record.size())) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Contents("state.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(Path("state.dat.tmp")));
    const std::string errors = Contents("errors.txt");
    EXPECT_NE(errors.find("cannot save " + Path("state.dat")), std::string::npos) << errors;
}

TEST_F(FilesTest, RefusesNamesThatAreNotPlainNamesAndUnknownFiles) {
    for (const char16_t* name : {u"", u"../escape.dat", u"sub/file.dat", u".", u".."}) {
        EXPECT_EQ(Open(name), 0);
    }
    // The refused "../" name must not have made a lock outside the data folder either.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "escape.dat.lock"));
    char buffer[4];
    // 12345 was never returned by an open here, so it is an unknown id.
    EXPECT_EQ(plat::ReadFile(12345, buffer, 4), 0);
    EXPECT_FALSE(plat::ReplaceFile(12345, buffer, 4));
    // 0 is the refusal value, never an open file.
    EXPECT_FALSE(plat::CloseFile(0));
}

}  // namespace

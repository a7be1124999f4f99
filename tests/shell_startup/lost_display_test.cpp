// The desktop reader losing its display (the X server ends under it): it closes in order,
// keeps the reader's place and says so, instead of being ended by the X library. Needs
// Xvfb for a display that can be taken away; skipped without it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/shell_startup/reader_process.h"
#include "tests/shell_startup/state_bytes.h"

namespace startup_test {
namespace {

constexpr int ExitNoDisplay = 1;

bool HaveXvfb() { return system("command -v Xvfb >/dev/null 2>&1") == 0; }

// Starts Xvfb on a free display; returns its pid and the display's name.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) return -1;
    display = ":" + std::string(number, static_cast<size_t>(n - 1));
    return pid;
}

TEST(LostDisplay, TheDesktopReaderSavesAndEndsInOrder) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    ScratchFolder folder;
    const std::string stateFolder = folder.Path() + "/mirewood";
    mkdir(stateFolder.c_str(), 0700);
    const std::string stateFile = stateFolder + "/" + StateFileName;
    ASSERT_TRUE(WriteBytes(stateFile, Record(100, 203, 1)));

    std::string display;
    const pid_t xvfb = StartXvfb(display);
    ASSERT_GT(xvfb, 0);
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t reader = fork();
    if (reader == 0) {
        dup2(err[1], STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_STATE_HOME", folder.Path().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(DESKTOP_READER, DESKTOP_READER, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    // The reader has its window once it holds its lock (the device starts first).
    for (int i = 0; i < 200 && !FileExists(stateFile + ".lock"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);

    int status = 0;
    for (int i = 0; i < 100 && waitpid(reader, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (waitpid(reader, &status, WNOHANG) == 0) {
        kill(reader, SIGKILL);
        waitpid(reader, &status, 0);
        FAIL() << "the reader did not end after losing its display";
    }
    std::string errors;
    char buffer[1024];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, static_cast<size_t>(n));
    close(err[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << errors;
    EXPECT_EQ(WEXITSTATUS(status), ExitNoDisplay) << errors;
    EXPECT_NE(errors.find("the display went away; your place in the book is saved"), std::string::npos) << errors;
    const std::vector<uint8_t> saved = ReadBytes(stateFile);
    ASSERT_EQ(saved.size(), static_cast<size_t>(book::ReadingStateSize));
    EXPECT_EQ(Paragraph(saved), 100);
}

}  // namespace
}  // namespace startup_test

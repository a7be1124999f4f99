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

// Starts Xvfb on a free display, its messages into log; returns its pid and the display.
pid_t StartXvfb(const std::string& log, std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return -1;
    display = ":" + number;
    return pid;
}

pid_t StartReader(const std::string& display, const std::string& stateHome, int errorsFd) {
    const pid_t reader = fork();
    if (reader == 0) {
        dup2(errorsFd, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("XAUTHORITY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(DESKTOP_READER, DESKTOP_READER, static_cast<char*>(nullptr));
        _exit(127);
    }
    return reader;
}

TEST(LostDisplay, TheDesktopReaderSavesAndEndsInOrder) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    ScratchFolder folder;
    const std::string stateFolder = folder.Path() + "/mirewood";
    mkdir(stateFolder.c_str(), 0700);
    const std::string stateFile = stateFolder + "/" + StateFileName;
    ASSERT_TRUE(WriteBytes(stateFile, Record(100, 203, 1)));

    // On a busy machine a fresh server may not take the reader at once: a reader that
    // could not open its display is started again, on a new server, twice at most.
    const std::string xvfbLog = folder.Path() + "/xvfb.log";
    std::string display;
    pid_t xvfb = -1, reader = -1;
    int err[2] = {-1, -1};
    int status = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        xvfb = StartXvfb(xvfbLog, display);
        ASSERT_GT(xvfb, 0) << "Xvfb did not start";
        ASSERT_EQ(pipe(err), 0);
        reader = StartReader(display, folder.Path(), err[1]);
        close(err[1]);
        // The reader has its window once it holds its lock (the device starts first).
        bool ended = false;
        for (int i = 0; i < 200 && !FileExists(stateFile + ".lock"); ++i) {
            if ((ended = waitpid(reader, &status, WNOHANG) == reader)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) break;
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        close(err[0]);
        xvfb = -1;
    }
    if (xvfb <= 0) {
        const std::vector<uint8_t> log = ReadBytes(xvfbLog);
        FAIL() << "the reader never reached its display " << display << ":\n" << std::string(log.begin(), log.end());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);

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

// The desktop's data folder: where it is, and what standard error says when it cannot be
// made. Each case runs in a child process, since the folder is found once a process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/device.h"

namespace {

struct Outcome {
    bool found;
    std::string errors;
};

// Looks the folder up in a child with XDG_STATE_HOME set to state (unset for null) and
// HOME to home, and returns whether it was found and what the child wrote on stderr.
Outcome FindFolder(const char* state, const char* home) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {false, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        state != nullptr ? setenv("XDG_STATE_HOME", state, 1) : unsetenv("XDG_STATE_HOME");
        home != nullptr ? setenv("HOME", home, 1) : unsetenv("HOME");
        _exit(plat::device::UserDataFolder() != nullptr ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string errors;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, errors};
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedWithItsPathAndTheReason) {
    char scratch[] = "/tmp/mirewood-folder-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    const std::string plainFile = std::string(scratch) + "/file";
    std::ofstream(plainFile) << "not a folder";

    const Outcome made = FindFolder(scratch, nullptr);
    EXPECT_TRUE(made.found);
    EXPECT_EQ(made.errors, "");

    const Outcome blocked = FindFolder(plainFile.c_str(), nullptr);  // a folder inside a file
    EXPECT_FALSE(blocked.found);
    EXPECT_NE(blocked.errors.find("cannot make the state folder " + plainFile + "/mirewood: Not a directory\n"),
              std::string::npos)
        << blocked.errors;

    const Outcome nowhere = FindFolder(nullptr, nullptr);
    EXPECT_FALSE(nowhere.found);
    EXPECT_NE(nowhere.errors.find("neither XDG_STATE_HOME nor HOME"), std::string::npos) << nowhere.errors;

    std::remove(plainFile.c_str());
    std::remove((std::string(scratch) + "/mirewood").c_str());
    rmdir(scratch);
}

}  // namespace

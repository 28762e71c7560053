#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/base/error.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace vyr {

/// A child process with this one's environment. It is killed if it is still running at the end.
class Process {
public:
    explicit Process(std::vector<std::string> command) {
        std::vector<char*> words;
        for (std::string& word : command) words.push_back(word.data());
        words.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, mFolder.Path("output").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        const int failure = posix_spawn(&mId, words[0], &files, nullptr, words.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failure) throw Error("Cannot start {0}", command[0]);
    }
    ~Process() { Stop(SIGKILL); }

    /// What it has written to both streams so far.
    std::string Output() const { return mFolder.Read("output").value_or(""); }
    bool HasEnded() { return Reap(WNOHANG); }
    /// Its exit code, or 128 plus the signal that ended it.
    int Wait() {
        Reap(0);
        return *mExitCode;
    }
    /// Sends it a signal, and does not wait.
    void Signal(int signal) {
        if (!HasEnded()) kill(mId, signal);
    }
    int Stop(int signal = SIGTERM) {
        if (!HasEnded()) kill(mId, signal);
        return Wait();
    }

private:
    bool Reap(int options) {
        if (int status = 0; !mExitCode && waitpid(mId, &status, options) == mId) {
            mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return mExitCode.has_value();
    }

    TempFolder mFolder;
    pid_t mId = 0;
    std::optional<int> mExitCode;
};

}  // namespace vyr

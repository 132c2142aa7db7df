#pragma once
// An X server of a test's own (Xvfb on a display number it chose), stopped
// when the test ends, and the helpers the real-window tests drive it with.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace xtest {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Xvfb chooses a free display number itself and tells it through a pipe
// (-displayfd), so that tests and test programs running at the same time,
// on this machine, never take the same number.
class XServer {
public:
    explicit XServer(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string writeEnd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", writeEnd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        readEnd_ = fds[0];
    }
    ~XServer() {
        if (readEnd_ >= 0) close(readEnd_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Waits until the server is ready for clients, which is when it writes
    // its display number; false when it did not start in time.
    bool Ready() {
        if (display_ >= 0) return true;
        if (pid_ <= 0 || readEnd_ < 0) return false;
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait = {readEnd_, POLLIN, 0};
            if (poll(&wait, 1, 200) <= 0) continue;
            char c = 0;
            if (read(readEnd_, &c, 1) != 1) break;  // the server ended
            if (c == '\n') break;
            number += c;
        }
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
        display_ = std::stoi(number);
        return true;
    }
    // "DISPLAY=:n " to put before a command.
    std::string Env() const { return "DISPLAY=" + Name() + " "; }
    std::string Name() const { return ":" + std::to_string(display_); }

private:
    int display_ = -1;
    int readEnd_ = -1;
    pid_t pid_ = -1;
};

// The lines a command prints.
inline std::vector<std::string> RunLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line(buffer.data());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

}  // namespace xtest

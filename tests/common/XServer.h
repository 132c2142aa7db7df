#pragma once
// An X server of a test's own (Xvfb on a free display number), stopped when
// the test ends, and the helpers the real-window tests drive it with.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

inline int FreeDisplay() {
    for (int n = 90; n < 400; ++n) {
        const std::string n_ = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n_) && !std::filesystem::exists("/tmp/.X" + n_ + "-lock"))
            return n;
    }
    return -1;
}

class XServer {
public:
    XServer(int display, const std::string& screen) : display_(display) {
        const std::string name = ":" + std::to_string(display);
        std::vector<std::string> args = {"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Waits for the server's socket.
    bool Ready() const {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (std::filesystem::exists(socket)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // "DISPLAY=:n " to put before a command.
    std::string Env() const { return "DISPLAY=:" + std::to_string(display_) + " "; }
    std::string Name() const { return ":" + std::to_string(display_); }

private:
    int display_;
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

// Real keystrokes and clicks on a real X server (Xvfb), typed with xdotool
// on a Polish keyboard layout.  The form runs in a child program on that
// server; this test starts the server, runs the child and checks what the
// handlers received.
#include <gtest/gtest.h>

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

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

int FreeDisplay() {
    for (int n = 90; n < 400; ++n) {
        const std::string n_ = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n_) && !std::filesystem::exists("/tmp/.X" + n_ + "-lock"))
            return n;
    }
    return -1;
}

// An X server of the test's own, stopped when the test ends.
class XServer {
public:
    explicit XServer(int display) : display_(display) {
        const std::string name = ":" + std::to_string(display);
        std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "800x600x24", "-nolisten", "tcp"};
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
    // Waits for the server's socket.
    bool Ready() const {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (std::filesystem::exists(socket)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    int display_;
    pid_t pid_ = -1;
};

std::vector<std::string> RunLines(const std::string& command) {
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

TEST(XInput, RealKeystrokesAndClickReachTheHandlers) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/deps.sh installs xvfb, xauth, xdotool)";
    const int display = FreeDisplay();
    ASSERT_GT(display, 0) << "no free X display number";
    XServer server(display);
    ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
    const std::string env = "DISPLAY=:" + std::to_string(display) + " ";
    ASSERT_EQ(std::system((env + "setxkbmap pl").c_str()), 0) << "setxkbmap pl failed";

    const std::vector<std::string> lines =
        RunLines(env + "QT_QPA_PLATFORM=xcb " + KW_XINPUT_CHILD + " 2>/dev/null");
    ASSERT_FALSE(lines.empty()) << "the child program printed nothing";
    // Where the server takes the Polish layout the letters come with AltGr;
    // else xdotool types them by keysym after pressing AltGr alone.
    const bool polish = lines.front() == "layout pl";
    std::vector<std::string> expected = {
        lines.front(),
        "down 16 S", "down 75 S", "press 75",  // K
        "down 79 -", "press 111",              // o
        "down 84 -", "press 116",              // t
        "down 8 -", "press 8",                 // Backspace
        "down 18 A",                           // AltGr
    };
    const std::vector<std::string> letters =
        polish ? std::vector<std::string>{"down 65 A", "press 185", "down 90 A", "press 191",  // ą ż
                                          "down 18 A", "down 16 SA", "down 76 SA", "press 163"}  // Ł
               : std::vector<std::string>{"down 65 -", "press 185", "down 90 -", "press 191",  // ą ż
                                          "down 76 -", "press 179"};                           // ł
    expected.insert(expected.end(), letters.begin(), letters.end());
    const std::vector<std::string> rest = {
        "down 27 -", "press 27",  // Esc
        "down 19 -",              // Pause
        "down 106 -", "press 42", // keypad *
        "down 116 -",             // F5
        "down 37 -",              // Left
        "click",
        // A press on the up-down's upper arrow steps it; a press on the
        // combo box opens its list, a click on an item chooses it.
        "arrow next 4",
        "list open",
        "choose 1",
        "list closed",
        "again closed gone",  // a second press on the box closes its list
        // The edit's text in Windows-1250: "Koąż" then Ł or ł, then "*".
        polish ? "text 4B6FB9BFA32A" : "text 4B6FB9BFB32A",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(lines, expected);
}

}  // namespace

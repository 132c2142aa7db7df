// Real keystrokes and clicks on a real X server (Xvfb), typed with xdotool
// on a Polish keyboard layout.  The form runs in a child program on that
// server; this test starts the server, runs the child and checks what the
// handlers received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/XServer.h"

namespace {

using xtest::OnPath;
using xtest::RunLines;

TEST(XInput, RealKeystrokesAndClickReachTheHandlers) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/deps.sh installs xvfb, xauth, xdotool)";
    xtest::XServer server("800x600x24");
    ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
    const std::string env = server.Env();
    ASSERT_EQ(std::system((env + "setxkbmap pl").c_str()), 0) << "setxkbmap pl failed";

    const std::vector<std::string> lines =
        RunLines(env + "QT_QPA_PLATFORM=xcb " + KW_XINPUT_CHILD + " 2>/dev/null");
    ASSERT_FALSE(lines.empty()) << "the child program printed nothing";
    // Where the server takes the Polish layout the letters come with AltGr;
    // else xdotool types them by keysym after pressing AltGr alone, and they
    // come as letters of keys of their own.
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
               : std::vector<std::string>{"down 222 -", "press 185", "down 219 -", "press 191",  // ą ż
                                          "down 186 -", "press 179"};                            // ł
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

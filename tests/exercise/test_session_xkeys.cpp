// Real keystrokes into a real exercise session on an X server of the test's
// own (Xvfb), with the Polish keyboard layouts a patient's computer has: the
// typewriter layout (Polish letters on keys of their own), the programmer
// layout (AltGr and left Alt with the Latin key), and text injected as key
// symbols (xdotool type, as an input method delivers it).  The session runs
// in a child program on that server; this test sets the layout, runs the
// child and checks the cells and the result word it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ScratchFolder.h"
#include "common/XServer.h"

namespace {

using xtest::OnPath;
using xtest::RunLines;

struct KeymapCase {
    const char* name;
    const char* layout;  // setxkbmap arguments
    const char* phrase;  // a phrase-list line, UTF-8
    const char* keys;    // xdotool arguments; Return follows them
    const char* cells;
};

void PrintTo(const KeymapCase& c, std::ostream* os) { *os << c.name; }

class RealKeymap : public ::testing::TestWithParam<KeymapCase> {};

}  // namespace

TEST_P(RealKeymap, TypesThePolishLettersAsTheyAre) {
    const KeymapCase& c = GetParam();
    if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("setxkbmap"))
        GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed (tools/deps.sh installs xvfb, xdotool)";
    xtest::XServer server("1024x768x24");
    ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
    const std::string env = server.Env();
    ASSERT_EQ(std::system((env + "setxkbmap " + c.layout).c_str()), 0) << "setxkbmap " << c.layout;

    ScratchFolder folder(std::string("xkeys_") + c.name);
    const std::string command = env + "QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy " + KW_XKEYS_CHILD + " '" +
                                folder.Dir().string() + "' '" + c.phrase + "' '" + c.keys + "' 2>/dev/null";
    const std::vector<std::string> lines = RunLines(command);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("cells ") + c.cells, "result DOBRZE"}));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RealKeymap,
    ::testing::Values(
        KeymapCase{"TypewriterOwnKeys", "pl qwertz", "PDST 1 1 1 Żółw idzie.",
                   "key --delay 60 zabovedot oacute lstroke w", "Żółw"},
        KeymapCase{"TypewriterShiftedOwnKey", "pl qwertz", "PDST 1 1 2 Mam źdźbło trawy.",
                   "key --delay 60 zacute d zacute b lstroke o", "źdźbło"},
        KeymapCase{"ProgrammerAltGr", "pl", "PDST 1 1 1 Żółw idzie.",
                   "keydown ISO_Level3_Shift key --delay 60 z o l keyup ISO_Level3_Shift key w", "Żółw"},
        KeymapCase{"ProgrammerLeftAlt", "pl", "PDST 1 1 1 Żółw idzie.",
                   "key --delay 60 alt+z alt+o alt+l w", "Żółw"},
        KeymapCase{"InjectedKeySymbols", "pl", "PDST 1 1 2 Mam źdźbło trawy.",
                   // xdotool lends a spare key to each letter only while it
                   // types it, and the window reads the key map back when
                   // told of the change: a longer delay keeps the loan open
                   // until the window has read it.
                   "type --delay 150 źdźbło", "źdźbło"},
        KeymapCase{"OverlappingKeys", "pl", "PDST 1 1 2 Ten kot śpi.", "keydown k keydown o keyup k keyup o key t",
                   "kot"}),
    [](const auto& info) { return std::string(info.param.name); });

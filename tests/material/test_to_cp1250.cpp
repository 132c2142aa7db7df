// The build's text converter: UTF-8 in, Windows-1250 with CR LF out, and a
// refusal naming the line for text the code page cannot hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "text/AnsiString.h"

namespace {

// Runs the converter as a separate process and judges it from outside by exit code, output file
// and error text. Each table row goes through Run, which leaves its files in the fixture's folder,
// where the test body reads them with Slurp. A refusal means exit code 1, a message naming the
// line and no output file; wrong arguments give 2.
struct ConvertCase {
    std::string name;
    std::string input;     // bytes of the source
    int exitCode;          // 0 written, 1 refused
    std::string output;    // expected bytes when written (UTF-8 here, converted below)
    std::string message;   // expected in the refusal
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

// Binary mode keeps CR LF visible to the comparison. A file that cannot be opened reads as an
// empty string, so the refusal branch has to ask whether the output exists.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToCp1250 : public ::testing::TestWithParam<ConvertCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("kw_to_cp1250_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all reports instead of throwing, so a failed clean-up does not
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Runs the converter on `input`; the exit code, the output file and stderr.
    int Run(const std::string& input) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the converter starts.
        std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
        // An old output must not survive a refusal.
        std::ofstream(dir_ / "out.txt", std::ios::binary) << "old";
        const std::string command = std::string("'") + KW_TO_CP1250 + "' '" + (dir_ / "in.txt").string() + "' '" +
                                    (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself. The -1 matches no row, as
        // they expect 0 or 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path dir_;
};

TEST_P(ToCp1250, ConvertsOrRefusesNamingTheLine) {
    const ConvertCase& c = GetParam();
    ASSERT_EQ(Run(c.input), c.exitCode) << Slurp(dir_ / "err.txt");
    if (c.exitCode == 0) {
        // The table holds UTF-8, so the expected text is converted to the code page before the
        // bytes are compared.
        EXPECT_EQ(Slurp(dir_ / "out.txt"), AnsiString::FromUtf8(c.output));
        EXPECT_EQ(Slurp(dir_ / "err.txt"), "");
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
        EXPECT_NE(Slurp(dir_ / "err.txt").find(c.message), std::string::npos) << Slurp(dir_ / "err.txt");
    }
}

// The byte order mark stands in a literal of its own because the "d" of "dom" would otherwise be
// read as one more hex digit of the escape. 0xC5 opens a two-byte sequence, so a space or the end
// of input after it is broken UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToCp1250,
    ::testing::Values(
        ConvertCase{"LfBecomesCrLf", "ala\nma kota\n", 0, "ala\r\nma kota\r\n", ""},
        ConvertCase{"CrLfStaysAndLastLineIsClosed", "ala\r\nma kota", 0, "ala\r\nma kota\r\n", ""},
        ConvertCase{"PolishLettersAndSignsOfTheCodePage", "Zażółć gęślą jaźń? „–”\n", 0,
                    "Zażółć gęślą jaźń? „–”\r\n", ""},
        ConvertCase{"EmptyInput", "", 0, "", ""},
        ConvertCase{"LetterOutsideTheCodePage", "dom\nkot\nmañana\n", 1, "", "line 3"},
        ConvertCase{"ByteOrderMark", "\xEF\xBB\xBF" "dom\n", 1, "", "line 1"},
        ConvertCase{"BrokenUtf8", "dom\n\xC5 kot\n", 1, "", "line 2"},
        ConvertCase{"TruncatedAtTheEnd", "dom\nko\xC5", 1, "", "line 2"},
        ConvertCase{"OverlongEncoding", "\xC0\xAF\n", 1, "", "line 1"},
        ConvertCase{"LoneCarriageReturn", "dom\rkot\n", 1, "", "line 1"}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return info.param.name; });

TEST(ToCp1250Usage, WrongArgumentsAreAUsageError) {
    const int status = std::system((std::string("'") + KW_TO_CP1250 + "' only-one 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

// `tbz-pack check` on fixture packages: what it prints, what it returns, and
// that it leaves the module's log alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PackageCheck.h"
#include "data/MaterialFixtures.h"

namespace {

using mattest::Entry;
using mattest::MaterialTest;
using mattest::PhraseList;

// The fixture keeps both streams as members, so a test can read them after Check has returned.
// Each Check starts from empty text, and a second call in one test does not see the output of the
// first.
class PackageCheckTest : public MaterialTest {
protected:
    int Check(const AnsiString& path) {
        out_.str("");
        err_.str("");
        return RunPackageCheck(path, out_, err_);
    }
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(PackageCheckTest, PrintsRecordsMessagesAndMissingResources) {
    const AnsiString path = Write({
        PhraseList("DPRZ 2 1 1 Kto pyta nie błądzi.\r\n"
                   "PDST 1 1 2 ala ma kota\r\n"
                   "DPOR 1 1 9 zły jak osa\r\n"
                   "XXXX 1 1 1 a b c\r\n"
                   "DPOR 3 1 3 biały jak śnieg\r\n"),
        Entry("wav\\kwelp\\Ala_ma_kota.wav"),
        Entry("wav\\kweln\\biały_jak_śnieg.wav"),
        Entry("wav\\kwelp\\biały_jak_śnieg.wav"),
        Entry("pic\\ma.jpg"),
        Entry("pic\\śnieg.jpg"),
    });
    ASSERT_EQ(Check(path), 1) << err_.str();
    // The whole text is compared, so the order counts: PDST, DPOR, DPRZ here, against DPRZ, PDST,
    // DPOR in the list. The refused DPOR line comes back as a message, the XXXX line in neither
    // stream. A recording may be listed twice, as Nr 1 and Nr 2, and the pictures count from 1
    // again.
    EXPECT_EQ(out_.str(),
              "PDST1 Ala ma kota. 2{ma}\n"
              "DPOR3 biały jak śnieg 3{śnieg}\n"
              "DPRZ2 Kto pyta nie błądzi. 1{kto_pyta_nie_błądzi}\n"
              "message: DPOR 1 1 9 zły jak osa\n"
              "Lista brakujących zasobów:\n"
              "Nr: 1:\twav\\kwelp\\Kto_pyta_nie_błądzi.wav\n"
              "Nr: 2:\twav\\kwelp\\Kto_pyta_nie_błądzi.wav\n"
              "Nr: 1:\tpic\\kto_pyta_nie_błądzi.jpg\n");
    // The DPOR line is the third of the list, and its 9 asks for a ninth word where the phrase has
    // three.
    EXPECT_EQ(err_.str(), "Kwelmor.txt line 3: a missing-word number names no word of the phrase: DPOR 1 1 9 zły jak osa\n");
}

TEST_F(PackageCheckTest, CompletePackagePrintsTheBareHeading) {
    const AnsiString path = Write({
        PhraseList("DPOR 1 1 1 zły jak osa\n"),
        Entry("wav\\kwelp\\zły_jak_osa.wav"),
        Entry("pic\\zły.jpg"),
    });
    ASSERT_EQ(Check(path), 0);
    // The heading is printed even with nothing missing below it.
    EXPECT_EQ(out_.str(), "DPOR1 zły jak osa 1{zły}\nLista brakujących zasobów:\n");
}

// A check is not a session: the log stays unwritten and keeps its folder.
TEST_F(PackageCheckTest, WritesNoLogAndRestoresTheLogFolder) {
    const AnsiString before = HostFolder();
    const AnsiString path = Write({PhraseList("DPOR 1 1 9 a b c\n")});
    // The only line is refused, since 9 names none of three words, yet the heading still follows
    // the message.
    ASSERT_EQ(Check(path), 1);
    EXPECT_EQ(HostFolder(), before);
    EXPECT_FALSE(std::filesystem::exists(TodayLogFile(kw::kLogSource).ToUtf8()));
    EXPECT_EQ(out_.str(), "message: DPOR 1 1 9 a b c\nLista brakujących zasobów:\n");
}

// Every phrase list for which the module would pass a line over, or the host
// would refuse the package, fails the check; warnings alone do not.
struct ListCase {
    std::string name;
    std::string phrases;              // UTF-8
    int exitCode;
    // Each text is searched for behind the previous match, so the entries must stand in the order
    // of the output.
    std::vector<std::string> errors;  // each found in the error stream, in order
};

// A line holds a code, a level, the count of missing words, that many word numbers from 1, then
// the phrase: "DPOR 1 4 1 2 3 4 a b c d" hides all four words.
std::vector<ListCase> ListCases() {
    return {
        {"OnlyLevelsNoSessionReaches", "DPOR 0 1 1 zły jak osa\nDPOR 99 1 1 biały jak śnieg\n", 1,
         {"line 1: the level lies outside", "line 2: the level lies outside", "holds no usable phrase"}},
        {"OnlyPhrasesOverTheWindowsLimits", "DPOR 1 1 1 a b c d e f g h i j k l m\nDPOR 1 4 1 2 3 4 a b c d\n", 1,
         {"line 1: more words than the window shows", "line 2: more missing words", "holds no usable phrase"}},
        {"NoMissingWordBesideAUsableLine", "PDST 1 0 Ala ma kota.\nPDST 1 1 3 Ala ma kota.\n", 1,
         {"line 1: no missing word: PDST 1 0 Ala ma kota."}},
        {"WarningsAloneAreNoProblem", "DPOR 1 1 3 szybki jak taxi\nDPOW 1 1 2 flaga biało-czerwona\n", 0,
         {"warning: DPOR1 szybki jak taxi 3{taxi}: no key of the on-screen keyboard types \"x\" in a missing word",
          "warning: DPOW1 flaga biało-czerwona 2{biało-czerwona}: no key of the on-screen keyboard types \"-\""}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class PackageCheckListTest : public PackageCheckTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PackageCheckListTest, ExitsOneExactlyWhenALineOrThePackageIsRefused) {
    const ListCase& c = GetParam();
    // EXPECT rather than ASSERT, so that the error texts are still compared after a wrong exit
    // code.
    EXPECT_EQ(Check(Write({PhraseList(c.phrases)})), c.exitCode) << err_.str();
    std::size_t from = 0;
    for (const std::string& error : c.errors) {
        const std::size_t at = err_.str().find(error, from);
        EXPECT_NE(at, std::string::npos) << error << "\nin:\n" << err_.str();
        // A text that is not found leaves the position alone, and the later ones are still looked
        // for.
        if (at != std::string::npos) from = at + error.size();
    }
}

INSTANTIATE_TEST_SUITE_P(PackageCheck, PackageCheckListTest, ::testing::ValuesIn(ListCases()),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(PackageCheckTest, MissingPackageReturns2) {
    // No file of this name is written, which gives 2, apart from the 1 of a package with problems.
    EXPECT_EQ(Check((Dir() / "brak.dat").string()), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str(), "");
}

TEST_F(PackageCheckTest, PackageWithoutPhraseListReturns1) {
    EXPECT_EQ(Check(Write({Entry("pic\\kot.jpg")})), 1);
    // Without a phrase list not even the heading is printed.
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("Kwelmor.txt"), std::string::npos);
}

}  // namespace

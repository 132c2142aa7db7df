// `tbz-pack check` on fixture packages: what it prints, what it returns, and
// that it leaves the module's log alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "PackageCheck.h"
#include "data/MaterialFixtures.h"

namespace {

using mattest::Entry;
using mattest::MaterialTest;
using mattest::PhraseList;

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
    ASSERT_EQ(Check(path), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              "PDST1 Ala ma kota. 2{ma}\n"
              "DPOR3 biały jak śnieg 3{śnieg}\n"
              "DPRZ2 Kto pyta nie błądzi. 1{kto_pyta_nie_błądzi}\n"
              "message: DPOR 1 1 9 zły jak osa\n"
              "Lista brakujących zasobów:\n"
              "Nr: 1:\twav\\kwelp\\Kto_pyta_nie_błądzi.wav\n"
              "Nr: 2:\twav\\kwelp\\Kto_pyta_nie_błądzi.wav\n"
              "Nr: 1:\tpic\\kto_pyta_nie_błądzi.jpg\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(PackageCheckTest, CompletePackagePrintsTheBareHeading) {
    const AnsiString path = Write({
        PhraseList("DPOR 1 1 1 zły jak osa\n"),
        Entry("wav\\kwelp\\zły_jak_osa.wav"),
        Entry("pic\\zły.jpg"),
    });
    ASSERT_EQ(Check(path), 0);
    EXPECT_EQ(out_.str(), "DPOR1 zły jak osa 1{zły}\nLista brakujących zasobów:\n");
}

// A check is not a session: the log stays unwritten and keeps its folder.
TEST_F(PackageCheckTest, WritesNoLogAndRestoresTheLogFolder) {
    const AnsiString before = HostFolder();
    const AnsiString path = Write({PhraseList("DPOR 1 1 9 a b c\n")});
    ASSERT_EQ(Check(path), 0);
    EXPECT_EQ(HostFolder(), before);
    EXPECT_FALSE(std::filesystem::exists(TodayLogFile(kw::kLogSource).ToUtf8()));
    EXPECT_EQ(out_.str(), "message: DPOR 1 1 9 a b c\nLista brakujących zasobów:\n");
}

TEST_F(PackageCheckTest, MissingPackageReturns2) {
    EXPECT_EQ(Check((Dir() / "brak.dat").string()), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str(), "");
}

TEST_F(PackageCheckTest, PackageWithoutPhraseListReturns1) {
    EXPECT_EQ(Check(Write({Entry("pic\\kot.jpg")})), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("Kwelmor.txt"), std::string::npos);
}

}  // namespace

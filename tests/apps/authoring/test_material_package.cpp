// A package opened for editing, changed and written back: the module's
// reader finds every entry again, new lines stand with their set and level,
// media no phrase names go, the window's resources stay, and nothing is
// ever half written or written below /usr.
#include <gtest/gtest.h>

#include <filesystem>

#include "AuthoringError.h"
#include "MaterialPackage.h"
#include "common/ScratchFolder.h"
#include "data/Material.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"

namespace {

namespace fs = std::filesystem;
using authoring::MaterialPackage;

// Exercises a package through a whole editing session on a small sample written afresh for each
// test. The fixture writes a phrase list, pictures, sounds and one window resource; a test opens
// that file, edits lines by their number from 1, and then looks at the returned positions, the
// remaining entries or a copy read back. Text becomes entry bytes unchanged, so contents can be
// compared as short words. The last test needs no package and checks just where a user's package
// is placed.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class PackageEditing : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string list =
            "PDST 1 1 3 Ala ma kota. $kot\r\n"
            "PDST 1 1 3 To jest dom.\r\n"
            "PDST 2 1 3 Tomek ma psa. $pies\r\n"
            "\r\n"
            "DPRZ 1 1 4 Kto pyta, nie błądzi.\r\n";
        const AnsiString listText = AnsiString::FromUtf8(list);
        WritePackage(AnsiString::FromUtf8(path.string()),
                     {{"Kwelmor.txt", {listText.begin(), listText.end()}, 1},
                      {"pic\\kot.jpg", Bytes("cat"), 2},
                      {"pic\\dom.jpg", Bytes("house"), 2},
                      {"pic\\pies.jpg", Bytes("dog"), 2},
                      {"wav\\kwelp\\Ala_ma_kota.wav", Bytes("whole"), 3},
                      {"wav\\kweln\\Ala_ma.wav", Bytes("prompt"), 3},
                      {"Std\\Clock_L_00.bmp", Bytes("clock"), 4}});
    }
    std::vector<AnsiString> Lines(const MaterialPackage& package) { return package.Lines(); }

    // Must stay declared before path, whose initializer calls folder.Dir(); members are
    // initialized in order of declaration.
    ScratchFolder folder{"material_package"};
    fs::path path = folder.Dir() / "tbz_Kwelmor.dat";
};

TEST_F(PackageEditing, WrittenBackTheReaderFindsEveryEntryUnderItsOwnName) {
    MaterialPackage package = MaterialPackage::Open(path);
    EXPECT_EQ(package.Phrases().size(), 4u);
    // The copy folder does not exist yet, so Save has to create it.
    const fs::path copy = folder.Dir() / "copy" / "tbz_Kwelmor.dat";
    package.Save(copy);
    const RESDATFILE reread(AnsiString::FromUtf8(copy.string()));
    ASSERT_EQ(reread.Status(), 0);
    EXPECT_TRUE(reread.DirectoryProblem().IsEmpty());
    EXPECT_EQ(reread.Directory().size(), 7u);
    // Looked up in lower case but stored in mixed case: the search ignores case, while the
    // directory keeps the spelling it was given.
    const int clock = reread.FindEntry("std\\clock_l_00.bmp");
    ASSERT_GE(clock, 0);
    EXPECT_EQ(reread.Directory()[static_cast<std::size_t>(clock)].storedName, "Std\\Clock_L_00.bmp");
    EXPECT_EQ(reread.ReadEntry(reread.FindEntry("pic\\dom.jpg")), Bytes("house"));
    // The list reads the same, blank line and all, and nothing is left beside it.
    EXPECT_EQ(MaterialPackage::Open(copy).Lines(), package.Lines());
    // Counts the files beside the copy, so a temporary file left behind by Save would fail here.
    EXPECT_EQ(std::distance(fs::directory_iterator(copy.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(PackageEditing, ANewLineStandsWithItsSetAndLevel) {
    MaterialPackage package = MaterialPackage::Open(path);
    EXPECT_EQ(package.AddLine("PDST 1 1 3 Ela je ser."), 3);           // after the last of level 1
    // After the first insertion Tomek's line is number 4, so the new line takes 5 and pushes the
    // blank line to 6 and the DPRZ line to 7.
    EXPECT_EQ(package.AddLine("PDST 5 1 3 Ola pije sok."), 5);          // after the last of the set, below 5
    EXPECT_EQ(package.AddLine("DPOR 2 1 3 Biały jak śnieg."), 8);       // a set without lines: at the end
    // The DPRZ line of level 1 stands at 7 by now; the new one takes its place and moves it to 8.
    EXPECT_EQ(package.AddLine("DPRZ 0 1 1 Zero na początku."), 7);     // before the set's first, above it
    // AddLine returns positions counted from 1, while Lines() is indexed from 0, so position 3 is
    // index 2.
    EXPECT_EQ(package.Lines()[2], "PDST 1 1 3 Ela je ser.");
    EXPECT_EQ(package.DuplicateLine(1), 2);
    EXPECT_EQ(package.Lines()[1], package.Lines()[0]);
}

TEST_F(PackageEditing, RemovingAPhraseTakesTheMediaNoOtherPhraseNames) {
    MaterialPackage package = MaterialPackage::Open(path);
    package.DuplicateLine(1);
    package.RemoveLine(1);
    EXPECT_TRUE(package.HasEntry("pic\\kot.jpg")) << "the copy still shows it";
    package.RemoveLine(1);
    EXPECT_FALSE(package.HasEntry("pic\\kot.jpg"));
    EXPECT_FALSE(package.HasEntry("wav\\kwelp\\Ala_ma_kota.wav"));
    EXPECT_FALSE(package.HasEntry("wav\\kweln\\Ala_ma.wav"));
    EXPECT_TRUE(package.HasEntry("pic\\dom.jpg"));
    EXPECT_TRUE(package.HasEntry("std\\clock_l_00.bmp"));
    EXPECT_THROW(package.RemoveLine(99), AuthoringError);
}

TEST_F(PackageEditing, ChangingAPhraseTakesTheMediaItNoLongerNames) {
    MaterialPackage package = MaterialPackage::Open(path);
    package.ReplaceLine(1, "PDST 1 1 3 Ala ma psa. $pies");
    EXPECT_FALSE(package.HasEntry("pic\\kot.jpg"));
    // Both the changed line and Tomek's line name this picture, so it has to survive the
    // replacement.
    EXPECT_TRUE(package.HasEntry("pic\\pies.jpg"));
    EXPECT_EQ(package.Lines()[0], "PDST 1 1 3 Ala ma psa. $pies");
}

TEST_F(PackageEditing, APhrasesMissingMediaAreNamed) {
    const MaterialPackage package = MaterialPackage::Open(path);
    const authoring::PhraseMedia ala = package.MissingMedia(*package.Phrase(1)->record);
    EXPECT_TRUE(ala.pictures.empty());
    EXPECT_TRUE(ala.sounds.empty());
    const authoring::PhraseMedia tomek = package.MissingMedia(*package.Phrase(3)->record);
    EXPECT_TRUE(tomek.pictures.empty());
    // The whole sentence comes first, then the prompt with the words before the missing one.
    // Spaces turn into underscores and the closing full stop is dropped.
    EXPECT_EQ(tomek.sounds, (std::vector<AnsiString>{"wav\\kwelp\\Tomek_ma_psa.wav", "wav\\kweln\\Tomek_ma.wav"}));
    EXPECT_FALSE(package.Phrase(4)) << "a blank line is no phrase";
}

TEST_F(PackageEditing, ANewPackageHasTheWindowResourcesOnly) {
    const MaterialPackage fresh = MaterialPackage::NewFrom(MaterialPackage::Open(path));
    EXPECT_TRUE(fresh.Lines().empty());
    // The one entry is the clock picture; not even an empty phrase list counts as an entry yet.
    EXPECT_EQ(fresh.EntryCount(), 1u);
    EXPECT_TRUE(fresh.HasEntry("std\\clock_l_00.bmp"));
}

TEST_F(PackageEditing, NothingIsWrittenBelowUsrNorFromADamagedPackage) {
    MaterialPackage package = MaterialPackage::Open(path);
    EXPECT_THROW(package.Save("/usr/lib/tbz-host/tbz_Kwelmor.dat"), AuthoringError);
    // The path climbs out of /usr and back in, so it has to be resolved before it is judged.
    EXPECT_TRUE(authoring::IsInstalledPlace("/usr/../usr/share/x"));
    EXPECT_FALSE(authoring::IsInstalledPlace(folder.Dir() / "x"));
    std::vector<std::uint8_t> cut = package.Bytes();
    // Three bytes less than the package needs is enough for Open to refuse it, so a damaged file
    // never becomes a package that could be saved.
    cut.resize(cut.size() - 3);
    const fs::path damaged = folder.Dir() / "damaged.dat";
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fwrite(cut.data(), 1, cut.size(), f);
    std::fclose(f);
    EXPECT_THROW(MaterialPackage::Open(damaged), AuthoringError);
    EXPECT_THROW(MaterialPackage::Open(folder.Dir() / "none.dat"), AuthoringError);
}

TEST(UserPackages, LiveInTheUsersDataFolder) {
    setenv("XDG_DATA_HOME", "/home/terapeuta/.local/share", 1);
    EXPECT_EQ(authoring::UserPackagePath("Zosia"), "/home/terapeuta/.local/share/tbz-host/packages/Zosia/tbz_Kwelmor.dat");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace

// Creation of the data module: the package, the phrase list, the failure
// flag, the log lines of loading and the resource check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixtures.h"

namespace {

using datatest::A;
using datatest::DataTest;
using datatest::Entry;
using datatest::PhraseList;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class Lifecycle : public DataTest {
protected:
    // A fresh module over a package of `items`, with today's log started anew.
    void ReloadWith(const std::vector<PackageItem>& items) {
        delete data;
        data = nullptr;
        std::filesystem::remove(TodayLogFile(kw::kLogSource).ToUtf8());
        WritePackageItems(items);
        MakeData(false);
    }
};

std::size_t PhraseCount(const TKwelmorData& d) {
    std::size_t n = 0;
    for (const auto& topic : d.Material()) n += topic.size();
    return n;
}

TEST_F(Lifecycle, MissingPackageFailsWithoutLoadingOrLogging) {
    MakeData(false);
    EXPECT_EQ(data->Failed(), -1);
    EXPECT_EQ(PhraseCount(*data), 0u);
    EXPECT_EQ(data->Name(), "DataKwelmor");
    // The log folder is prepared, but a missing package writes no line.
    EXPECT_TRUE(DirectoryExists(LogFolder(kw::kLogSource)));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(Lifecycle, MissingPhraseListFailsWithTheLoadingLines) {
    WritePackageItems({Entry("inna.txt")});
    MakeData(false);
    EXPECT_EQ(data->Failed(), 1);
    const auto lines = LogLines();
    EXPECT_THAT(lines, Contains(A("Wystąpił błąd przy ładowaniu zasobów.")));
    EXPECT_THAT(lines, Not(Contains(A("Lista brakujących zasobów:"))));
}

TEST_F(Lifecycle, CompletePackageLogsAnEmptyResourceList) {
    const auto phrases = PhraseList("PDST 1 1 3 ala ma kota\nDPRZ 1 1 1 kto rano wstaje\n");
    WritePackageItems({phrases});
    MakeData(false);
    ASSERT_EQ(data->Failed(), 0);
    std::vector<PackageItem> items = {phrases};
    for (const auto& name : data->SoundList()) items.push_back(Entry(name));
    for (const auto& name : data->PictureList()) items.push_back(Entry(name));

    ReloadWith(items);
    EXPECT_EQ(data->Failed(), 0);
    EXPECT_EQ(PhraseCount(*data), 2u);
    EXPECT_THAT(LogLines(), ElementsAre(A("Rozpoczęcie ładowania zasobów."), A("Ładowanie zasobów zakończone pomyślnie."),
                                        A("Lista brakujących zasobów:")));
}

TEST_F(Lifecycle, MissingSoundIsReportedByItsPositionAndTheModuleStaysReady) {
    // The missing word is the last one, so the phrase sound and the whole-phrase
    // sound have different names.
    const auto phrases = PhraseList("PDST 1 1 3 ala ma kota\n");
    WritePackageItems({phrases});
    MakeData(false);
    ASSERT_EQ(data->Failed(), 0);
    const NameList sounds = data->SoundList();
    ASSERT_EQ(sounds.size(), 2u);
    ASSERT_NE(sounds[0], sounds[1]);
    std::vector<PackageItem> items = {phrases, Entry(sounds[0])};
    for (const auto& name : data->PictureList()) items.push_back(Entry(name));

    ReloadWith(items);
    EXPECT_EQ(data->Failed(), 0);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], A("Lista brakujących zasobów:"));
    EXPECT_EQ(lines[3], "Nr: 2:\t" + sounds[1]);
}

// The module shows the parser's bad lines (one "!" box per bad number, one
// per phrase no patient can do) in file order, logs what is wrong with each,
// and stays ready with the good records.
TEST_F(Lifecycle, BadLinesAreShownInMessageBoxesInFileOrderAndLogged) {
    WritePackageItems({PhraseList("DPOR 1 1 9 zły jak osa\nPDST 1 1 3 ala ma kota\nDPOR 1 2 0 7 a b c\n"
                                  "PDST 1 0 Ala ma kota.\nPDST 1 2 3 3 Ala ma kota.\nDPOR 99 1 1 a b c\n")});
    winapi::ClearRecordedMessageBoxes();
    MakeData(false);
    EXPECT_EQ(data->Failed(), 0);
    EXPECT_EQ(PhraseCount(*data), 1u);
    std::vector<std::string> texts;
    for (const auto& box : winapi::RecordedMessageBoxes()) {
        texts.push_back(AnsiString(box.text).ToUtf8());
        EXPECT_EQ(box.caption, "!");
        EXPECT_EQ(box.type, MB_OK);
    }
    EXPECT_THAT(texts, ElementsAre("DPOR 1 1 9 zły jak osa", "DPOR 1 2 0 7 a b c", "DPOR 1 2 0 7 a b c",
                                   "PDST 1 0 Ala ma kota.", "PDST 1 2 3 3 Ala ma kota.", "DPOR 99 1 1 a b c"));
    std::vector<std::string> logged;
    for (const AnsiString& line : LogLinesStartingWith(A("Pominięto wiersz listy fraz"))) logged.push_back(line.ToUtf8());
    EXPECT_THAT(logged, ElementsAre("Pominięto wiersz listy fraz (numer brakującego słowa spoza frazy): DPOR 1 1 9 zły jak osa",
                                    "Pominięto wiersz listy fraz (numer brakującego słowa spoza frazy): DPOR 1 2 0 7 a b c",
                                    "Pominięto wiersz listy fraz (numer brakującego słowa spoza frazy): DPOR 1 2 0 7 a b c",
                                    "Pominięto wiersz listy fraz (brak brakującego słowa): PDST 1 0 Ala ma kota.",
                                    "Pominięto wiersz listy fraz (brakujące słowo podane dwa razy): PDST 1 2 3 3 Ala ma kota.",
                                    "Pominięto wiersz listy fraz (poziom spoza zakresu ustawień): DPOR 99 1 1 a b c"));
}

TEST_F(Lifecycle, OneArgumentConstructorLooksInTheCurrentFolderAndLeavesTheLogAlone) {
    WritePackageItems({PhraseList("PDST 1 1 3 ala ma kota\n")});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder().ToUtf8());
    data = Create<TKwelmorData>(nullptr);
    std::filesystem::current_path(previous);
    EXPECT_EQ(data->Failed(), 0);
    EXPECT_EQ(PhraseCount(*data), 1u);
    EXPECT_FALSE(DirectoryExists(LogFolder(kw::kLogSource)));
}

}  // namespace

// What the speech generator speaks into which entry: a phrase whose only
// missing word is the last gets a prompt without that word beside the whole
// phrase, every other phrase one sound; the names are exactly the ones the
// module's loader finds; the window's table reads strictly.

#include <gtest/gtest.h>

#include "MaterialErrors.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/PhraseSource.h"
#include "common/Sandbox.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "sounds/SpeechJobs.h"
#include "check/MaterialChecks.h"
#include "sounds/Synthesis.h"

namespace {

// Writes `utf8` in Windows-1250 to `name` in the folder and returns its path.
std::filesystem::path WriteText(const ScratchFolder& folder, const char* name, const std::string& utf8, bool convert) {
    const std::filesystem::path path = folder.Dir() / name;
    const std::string bytes = convert ? std::string(AnsiString::FromUtf8(utf8)) : utf8;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct Job {
    std::string name;
    std::string text;
    bool operator==(const Job&) const = default;
};
void PrintTo(const Job& j, std::ostream* os) { *os << j.name << " <" << j.text << ">"; }

std::vector<Job> Utf8Jobs(const std::vector<SpeechJob>& jobs) {
    std::vector<Job> out;
    for (const SpeechJob& j : jobs) out.push_back({j.name.ToUtf8(), j.text.ToUtf8()});
    return out;
}

const char* const kPhrases =
    "DPOR 1 1 3 biały jak śnieg\n"
    "PDST 6 2 1 3 kot i pies śpią\n"
    "DPRZ 1 1 4 Kto pyta, nie błądzi.\n"
    "DPRZ 2 1 3 Kto pyta, nie błądzi.\n"
    "DPOW 1 1 3 Biały jak śnieg\n";

TEST(SpeechJobs, PromptLeavesTheLastWordOutAndTheWholePhraseIsSpokenOnce) {
    ScratchFolder folder("kw_speech_jobs");
    const LoadedPhrases loaded = LoadStagedPhrases(WriteText(folder, "Kwelmor.txt", kPhrases, true));
    EXPECT_EQ(Utf8Jobs(PhraseSpeechJobs(loaded.material)),
              (std::vector<Job>{
                  // The basic set is read as the module shows it: a sentence.
                  {"wav\\kwelp\\Kot_i_pies_śpią.wav", "Kot i pies śpią."},
                  {"wav\\kweln\\biały_jak.wav", "biały jak,"},
                  {"wav\\kwelp\\biały_jak_śnieg.wav", "biały jak śnieg"},
                  // "Biały jak śnieg" names the same entries in another letter case: one sound.
                  {"wav\\kweln\\Kto_pyta_nie.wav", "Kto pyta, nie,"},
                  {"wav\\kwelp\\Kto_pyta_nie_błądzi.wav", "Kto pyta, nie błądzi."},
              }));
}

TEST(SpeechJobs, EveryNameIsOneTheModuleFinds) {
    ScratchFolder folder("kw_speech_found");
    const std::filesystem::path list = WriteText(folder, "Kwelmor.txt", kPhrases, true);
    const LoadedPhrases loaded = LoadStagedPhrases(list);
    const std::vector<SpeechJob> jobs = PhraseSpeechJobs(loaded.material);

    // A package holding the phrase list and exactly the spoken entries.
    std::ifstream in(list, std::ios::binary);
    const std::vector<std::uint8_t> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<PackageItem> items{{kw::kMaterialEntry, text, resText}};
    for (const SpeechJob& j : jobs) items.push_back({j.name, {'R', 'I', 'F', 'F'}, resWave});
    const std::filesystem::path packagePath = folder.Dir() / "tbz_Kwelmor.dat";
    WritePackage(AnsiString(packagePath.string()), items);

    RESDATFILE package(AnsiString(packagePath.string()));
    QuestSet material;
    NameList sounds, pictures;
    ASSERT_EQ(LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures, ReportBadLine), 0);
    std::set<AnsiString> spoken;
    for (const SpeechJob& j : jobs) spoken.insert(j.name.LowerCase());
    std::set<AnsiString> listed;
    for (const AnsiString& s : sounds) listed.insert(s.LowerCase());
    EXPECT_EQ(listed, spoken) << "every listed sound is spoken, and nothing else is";
    for (const QuestTopic& topic : material)
        for (const SngQuest& q : topic) {
            EXPECT_FALSE(q.SoundName.empty()) << q.Describe().ToUtf8();
            EXPECT_EQ(q.SoundName.starts_with(kPromptSoundFolder), MissesOnlyLastWord(q)) << q.Describe().ToUtf8();
        }
}

struct TableCase {
    const char* name;
    std::string content;
    std::string error;  // empty: read
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
class SpeechTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(SpeechTable, ReadsOrNamesTheLine) {
    ScratchFolder folder("kw_speech_table");
    const std::filesystem::path table = WriteText(folder, "window.utf8.txt", GetParam().content, false);
    if (GetParam().error.empty()) {
        EXPECT_EQ(Utf8Jobs(ReadSpeechTable(table)),
                  (std::vector<Job>{{"std\\wav\\_saytimeexp.wav", "Minął czas."}, {"a.wav", "Proszę poprawić."}}));
        return;
    }
    ExpectRefused([&] { ReadSpeechTable(table); }, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechTable,
    ::testing::Values(
        TableCase{"TwoLinesAndABlankOne", "std\\wav\\_saytimeexp.wav\tMinął czas.\r\n\na.wav\tProszę poprawić.\n", ""},
        TableCase{"NoTab", "a.wav\tx\nb.wav Minął czas.\n", ":2: expected"},
        TableCase{"NoText", "a.wav\t\n", ":1: expected"},
        TableCase{"NoName", "\tMinął czas.\n", ":1: expected"},
        TableCase{"NameTwiceInAnyCase", "a.wav\tx\nA.WAV\ty\n", ":2: the name comes twice"},
        TableCase{"OutsideTheCodePage", "a.wav\tmañana\n", ":1: a character Windows-1250 cannot write"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(SpeechInput, TheLonePrepositionWJoinsItsWord) {
    EXPECT_EQ(SpeechInput("W lesie rosną grzyby w trawie."_a), "Wlesie rosną grzyby wtrawie."_a);
    EXPECT_EQ(SpeechInput("wilk w owczej skórze"_a), "wilk wowczej skórze"_a);
    // Only the word "w": not a "w" that ends or starts a word.
    EXPECT_EQ(SpeechInput("z domu i wóz"_a), "z domu i wóz"_a);
}

// A prompt stops where the patient's word comes; a lone "w" or "z" there has
// no word to lean on and would be read as the letter's name, "wy" or "zy".
TEST(SpeechInput, ALonePrepositionAtTheEndIsSpokenAsItsBareConsonant) {
    struct Case {
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {"Pies śpi w,", "Pies śpi [[v]],"},
        {"lać jak z,", "lać jak [[z]],"},
        {"kropla w", "kropla [[v]]"},
        {"Idę W,", "Idę [[v]],"},
        {"nów w", "nów [[v]]"},
        // Words that only end or start with the letter stay as they are.
        {"mam nowy wóz,", "mam nowy wóz,"},
        {"jak raz,", "jak raz,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AnsiString spoken = SpeechInput(AnsiString::FromUtf8(c.text));
        EXPECT_EQ(spoken.ToUtf8(), c.spoken);
        EXPECT_FALSE(EndsInLonePreposition(spoken));
    }
}

TEST(SpeechJobs, ATableNameThePhrasesAlsoGiveIsRefused) {
    const std::vector<SpeechJob> phrases{{"wav\\kwelp\\a.wav", "a"}};
    EXPECT_THROW(MergeSpeechJobs(phrases, {{"WAV\\KWELP\\A.WAV", "b"}}), MaterialError);
    EXPECT_EQ(MergeSpeechJobs(phrases, {{"std\\wav\\b.wav", "b"}}).size(), 2u);
}

TEST(PhraseSource, ALineTheModuleWouldRefuseStopsTheBuild) {
    ScratchFolder folder("kw_phrase_source");
    ExpectRefused([&] { LoadStagedPhrases(WriteText(folder, "Kwelmor.txt", "DPOR 1 1 7 biały jak śnieg\n", true)); },
                  "DPOR 1 1 7 biały jak śnieg");
    EXPECT_THROW(LoadStagedPhrases(folder.Dir() / "missing.txt"), MaterialError);
}

}  // namespace

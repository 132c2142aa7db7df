// The bundled phrase list: the staged file is Windows-1250 text with CR LF and
// says what its UTF-8 source says; every line is a record the module can show
// (known category and level, missing-word numbers inside the phrase and in
// phrase order, within the window's limits, picture names in lower case that
// stand for the missing word they follow); the categories are contiguous,
// their levels ascend, every level of the settings has ten phrases and no
// level asks for fewer words than the one below it; the spelling contrasts
// therapy trains are among the missing words of every category; and the
// packed list loads without a message.

#include <gtest/gtest.h>

#include "common/Sandbox.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "text/AnsiString.h"

namespace {

// The level range of each category, as the settings offer them.
struct CategoryRange {
    const char* tag;
    int maxLevel;
};
constexpr CategoryRange kRanges[] = {{"PDST", 16}, {"DPOR", 6}, {"DPOW", 7}, {"DPRZ", 3}};
constexpr int kProverbs = 3;

// What the exercise window can hold and what the line reader takes.
constexpr std::size_t kMaxFurtherFields = 16;
constexpr std::size_t kMaxWords = 12;
constexpr std::size_t kMaxMissing = 3;
constexpr std::size_t kMaxLetters = 30;
constexpr std::size_t kMinPhrasesPerLevel = 10;

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of the staged file without their CR LF.
std::vector<AnsiString> StagedLines() {
    const std::string text = ReadFile(KW_STAGED_PHRASES);
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<AnsiString> Fields(const AnsiString& line) {
    std::vector<AnsiString> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        fields.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool IsNumber(const AnsiString& field) {
    return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AnsiString StripMarks(AnsiString word) {
    while (!word.empty() && std::string_view(".!,?").find(word.back()) != std::string_view::npos) word.pop_back();
    return word;
}

// Letters the letter cells, the keyboards and the syllable splitter know.
bool IsPolishLetter(char c) {
    static const AnsiString letters = "aąbcćdeęfghijklłmnńoóprsśtuwyzźż"_a;
    return letters.find(static_cast<char>(cp1250::ToLower(static_cast<unsigned char>(c)))) != std::string::npos;
}

bool IsUpperInitial(const AnsiString& word) {
    const auto c = static_cast<unsigned char>(word[0]);
    return cp1250::ToLower(c) != c;
}

// One line split as the material reader splits it.
struct Record {
    int category = -1;
    int level = 0;
    std::vector<int> missing;  // 1-based, as written
    std::vector<AnsiString> words;
    std::vector<AnsiString> overrides;
};

// Splits `line` as the reader does and checks every rule that holds for one line alone.
void CheckLine(const AnsiString& line) {
    Record r;
    const std::vector<AnsiString> f = Fields(line);
    for (const auto& field : f) EXPECT_FALSE(field.empty()) << "blank next to another blank or at an end";
    EXPECT_GE(f.size(), 6u);
    if (f.size() < 6) return;

    for (int c = 0; c < static_cast<int>(std::size(kRanges)); ++c)
        if (f[0] == kRanges[c].tag) r.category = c;
    EXPECT_NE(r.category, -1) << "unknown tag " << f[0];
    EXPECT_TRUE(IsNumber(f[1]) && IsNumber(f[2])) << "level and count must be numbers";
    if (r.category < 0 || !IsNumber(f[1]) || !IsNumber(f[2])) return;
    r.level = std::stoi(f[1]);
    EXPECT_GE(r.level, 1);
    EXPECT_LE(r.level, kRanges[r.category].maxLevel);

    const std::size_t count = std::stoul(f[2]);
    const std::vector<AnsiString> further(f.begin() + 3, f.end());
    EXPECT_GE(count, 1u);
    EXPECT_LE(count, kMaxMissing);
    EXPECT_LE(further.size(), kMaxFurtherFields) << "fields past the sixteenth are not read";
    const bool overridden = further.back().starts_with("$");
    const std::size_t overrideCount = overridden ? (r.category == kProverbs ? 1 : count) : 0;
    EXPECT_GT(further.size(), count + overrideCount) << "no phrase words left";
    if (further.size() <= count + overrideCount) return;

    for (std::size_t k = 0; k < count; ++k) {
        EXPECT_TRUE(IsNumber(further[k])) << "missing-word number " << further[k];
        r.missing.push_back(IsNumber(further[k]) ? std::stoi(further[k]) : 0);
    }
    r.words.assign(further.begin() + static_cast<long>(count), further.end() - static_cast<long>(overrideCount));
    r.overrides.assign(further.end() - static_cast<long>(overrideCount), further.end());
    EXPECT_LE(r.words.size(), kMaxWords);
    for (const auto& w : r.words) EXPECT_FALSE(w.starts_with("$")) << "a \"$\" field among the words: " << w.ToUtf8();
    for (const auto& o : r.overrides) {
        EXPECT_TRUE(o.starts_with("$") && o.size() > 1) << "override " << o.ToUtf8();
        for (char c : o.substr(1)) EXPECT_TRUE(IsPolishLetter(c)) << "override " << o.ToUtf8();
        // Picture names are written as they are named: lower case.
        EXPECT_EQ(o, o.LowerCase()) << "override " << o.ToUtf8();
    }

    // Numbers inside the phrase, in phrase order (the answer is judged in this
    // order against the cells, which follow the phrase).
    std::size_t letters = 0;
    for (std::size_t k = 0; k < r.missing.size(); ++k) {
        const int n = r.missing[k];
        EXPECT_GE(n, 1);
        EXPECT_LE(n, static_cast<int>(r.words.size()));
        if (k > 0) {
            EXPECT_GT(n, r.missing[k - 1]) << "missing words out of phrase order";
        }
        if (n < 1 || n > static_cast<int>(r.words.size())) continue;
        const AnsiString word = StripMarks(r.words[static_cast<std::size_t>(n - 1)]);
        EXPECT_FALSE(word.empty()) << "missing word " << n << " has no letters";
        for (char c : word) EXPECT_TRUE(IsPolishLetter(c)) << "missing word " << word.ToUtf8();
        letters += word.size();
    }
    EXPECT_LE(letters, kMaxLetters) << "more letters to write than letter cells";

    // An override is the dictionary form of the missing word it follows, so
    // it starts as that word does (psa: pies, oczy: oko, spadł: spaść); one
    // that does not has slipped to another word.
    if (r.category != kProverbs) {
        for (std::size_t k = 0; k < r.overrides.size() && k < r.missing.size(); ++k) {
            const int n = r.missing[k];
            if (n < 1 || n > static_cast<int>(r.words.size())) continue;
            const AnsiString word = r.words[static_cast<std::size_t>(n - 1)].LowerCase();
            EXPECT_EQ(r.overrides[k].substr(1, 1), word.substr(0, 1))
                << "override " << r.overrides[k].ToUtf8() << " for " << word.ToUtf8();
        }
    }

    // A basic-set sentence written with a capital gets no full stop added.
    if (r.category == 0 && IsUpperInitial(r.words.front())) {
        EXPECT_NE(r.words.back().find_first_of(".?!"), std::string::npos) << "sentence without a closing mark";
    }
}

TEST(SamplePhraseList, IsWindows1250WithCrLfAndSaysWhatItsSourceSays) {
    const std::string staged = ReadFile(KW_STAGED_PHRASES);
    ASSERT_FALSE(staged.empty()) << KW_STAGED_PHRASES;
    ASSERT_TRUE(staged.ends_with("\r\n"));
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const auto b = static_cast<unsigned char>(staged[i]);
        if (b == '\r') {
            ASSERT_TRUE(i + 1 < staged.size() && staged[i + 1] == '\n') << "lone CR at " << i;
        } else if (b == '\n') {
            ASSERT_TRUE(i > 0 && staged[i - 1] == '\r') << "LF without CR at " << i;
            ASSERT_FALSE(i >= 3 && staged.compare(i - 3, 2, "\r\n") == 0) << "empty line at " << i;
        } else {
            ASSERT_GE(b, 0x20) << "control byte at " << i;
            ASSERT_TRUE(b < 0x80 || cp1250::ToUnicode(b) != 0) << "byte undefined in Windows-1250 at " << i;
        }
    }

    // Read back as Windows-1250 it is the UTF-8 source with LF line ends, so
    // every Polish letter is one byte of the code page and none became "?".
    std::string back = AnsiString(staged).ToUtf8();
    for (std::size_t at; (at = back.find("\r\n")) != std::string::npos;) back.erase(at, 1);
    std::string source = ReadFile(KW_PHRASES_SOURCE);
    if (!source.ends_with("\n")) source += "\n";
    EXPECT_EQ(back, source);
    EXPECT_NE(staged.find("ż"_a), std::string::npos);
}

TEST(SamplePhraseList, EveryLineIsARecordTheWindowCanShow) {
    const std::vector<AnsiString> lines = StagedLines();
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i].ToUtf8());
        CheckLine(lines[i]);
    }
}

// Category and level of every line with a known tag and a numeric level.
struct Placed {
    int line;
    int category;
    int level;
};

std::vector<Placed> Placement() {
    std::vector<Placed> placed;
    int number = 0;
    for (const auto& line : StagedLines()) {
        ++number;
        const std::vector<AnsiString> f = Fields(line);
        if (f.size() < 2 || !IsNumber(f[1])) continue;  // reported line by line above
        for (int c = 0; c < static_cast<int>(std::size(kRanges)); ++c)
            if (f[0] == kRanges[c].tag) placed.push_back({number, c, std::stoi(f[1])});
    }
    return placed;
}

TEST(SamplePhraseList, CategoriesStandTogetherAndEveryLevelHasTenPhrases) {
    const std::vector<Placed> placed = Placement();
    ASSERT_FALSE(placed.empty());
    std::vector<bool> seen(std::size(kRanges), false);
    std::map<std::pair<int, int>, std::size_t> perLevel;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        SCOPED_TRACE("line " + std::to_string(p.line));
        if (i == 0 || placed[i - 1].category != p.category) {
            EXPECT_FALSE(seen[static_cast<std::size_t>(p.category)]) << kRanges[p.category].tag << " comes back";
            seen[static_cast<std::size_t>(p.category)] = true;
        } else {
            EXPECT_GE(p.level, placed[i - 1].level) << "level goes down within " << kRanges[p.category].tag;
        }
        ++perLevel[std::make_pair(p.category, p.level)];
    }
    for (int c = 0; c < static_cast<int>(std::size(kRanges)); ++c)
        for (int level = 1; level <= kRanges[c].maxLevel; ++level)
            EXPECT_GE(perLevel[std::make_pair(c, level)], kMinPhrasesPerLevel) << kRanges[c].tag << " level " << level;
}

// The missing words of every line, lower-cased and without marks, by category and level.
struct MissingWords {
    int category;
    int level;
    std::vector<AnsiString> words;
};

std::vector<MissingWords> AllMissingWords() {
    std::vector<MissingWords> all;
    for (const auto& line : StagedLines()) {
        const std::vector<AnsiString> f = Fields(line);
        if (f.size() < 6 || !IsNumber(f[1]) || !IsNumber(f[2])) continue;
        MissingWords m{-1, std::stoi(f[1]), {}};
        for (int c = 0; c < static_cast<int>(std::size(kRanges)); ++c)
            if (f[0] == kRanges[c].tag) m.category = c;
        const std::size_t count = std::stoul(f[2]);
        const bool overridden = f.back().starts_with("$");
        const std::size_t overrideCount = overridden ? (m.category == kProverbs ? 1 : count) : 0;
        if (m.category < 0 || f.size() < 3 + count + overrideCount) continue;
        const std::vector<AnsiString> words(f.begin() + 3 + static_cast<long>(count),
                                            f.end() - static_cast<long>(overrideCount));
        for (std::size_t k = 0; k < count; ++k) {
            if (!IsNumber(f[3 + k])) continue;
            const std::size_t n = std::stoul(f[3 + k]);
            if (n >= 1 && n <= words.size()) m.words.push_back(StripMarks(words[n - 1]).LowerCase());
        }
        all.push_back(std::move(m));
    }
    return all;
}

TEST(SamplePhraseList, NoLevelAsksForFewerWordsThanTheOneBelowIt) {
    std::map<std::pair<int, int>, std::size_t> most, least;
    for (const MissingWords& m : AllMissingWords()) {
        const auto key = std::make_pair(m.category, m.level);
        most[key] = std::max(most[key], m.words.size());
        least[key] = least.count(key) ? std::min(least[key], m.words.size()) : m.words.size();
    }
    for (const auto& [key, fewest] : least) {
        const auto below = most.find({key.first, key.second - 1});
        if (below == most.end()) continue;
        EXPECT_GE(fewest, below->second) << kRanges[key.first].tag << " level " << key.second;
    }
}

// Whether `word` holds the spelling `contrast` stands for: the letters
// themselves, "h" not as part of "ch", and "om", "on", "em", "en" where they
// could be heard as a nasal vowel (before a consonant or at the word's end).
bool HasSpelling(const std::string& word, const std::string& contrast) {
    if (contrast == "h") {
        for (std::size_t at = 0; (at = word.find('h', at)) != std::string::npos; ++at)
            if (at == 0 || word[at - 1] != 'c') return true;
        return false;
    }
    if (contrast.size() == 2 && contrast[1] == '*') {
        static const std::string vowels = "aeiouyąęó";
        for (std::size_t at = 0; (at = word.find(contrast[0], at)) != std::string::npos; ++at) {
            if (at + 1 >= word.size() || (word[at + 1] != 'm' && word[at + 1] != 'n')) continue;
            if (at + 2 == word.size()) return true;
            // The byte after "m" or "n" starts the next letter (UTF-8).
            const std::string next = word.substr(at + 2, (static_cast<unsigned char>(word[at + 2]) < 0x80) ? 1 : 2);
            if (vowels.find(next) == std::string::npos && next != "i" && next != "j") return true;
        }
        return false;
    }
    return word.find(contrast) != std::string::npos;
}

TEST(SamplePhraseList, EveryCategoryTrainsTheSpellingContrasts) {
    // ó and u, rz and ż, ch and h, ą and om/on, ę and em/en.
    const char* const contrasts[] = {"ó", "u", "rz", "ż", "ch", "h", "ą", "o*", "ę", "e*"};
    std::vector<std::set<std::string>> found(std::size(kRanges));
    for (const MissingWords& m : AllMissingWords())
        for (const AnsiString& word : m.words)
            for (const char* c : contrasts)
                if (HasSpelling(word.ToUtf8(), c)) found[static_cast<std::size_t>(m.category)].insert(c);
    for (std::size_t c = 0; c < std::size(kRanges); ++c)
        for (const char* contrast : contrasts)
            EXPECT_EQ(found[c].count(contrast), 1u)
                << kRanges[c].tag << " has no missing word with " << contrast << " (o*: om/on, e*: em/en)";
}

// The packed list as the module loads it: no message box, every line a record.
class SamplePackage : public ::testing::Test {
protected:
    void SetUp() override { sandbox_.emplace("kw_sample"); dir_ = sandbox_->Dir(); }
    void TearDown() override { sandbox_.reset(); }
    std::optional<Sandbox> sandbox_;
    std::filesystem::path dir_;
};

TEST_F(SamplePackage, LoadsWithoutAMessageAndKeepsEveryLine) {
    RESDATFILE package(KW_SAMPLE_PACKAGE);
    ASSERT_EQ(package.Status(), 0) << KW_SAMPLE_PACKAGE;
    QuestSet material;
    NameList sounds;
    NameList pictures;
    std::vector<AnsiString> badLines;
    ASSERT_EQ(LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures,
                           [&badLines](const BadLine& bad) { badLines.push_back(bad.line); }),
              0);
    for (const AnsiString& line : badLines) ADD_FAILURE() << line.ToUtf8();

    std::vector<std::size_t> lines(std::size(kRanges), 0);
    for (const auto& line : StagedLines())
        for (std::size_t c = 0; c < std::size(kRanges); ++c)
            if (line.starts_with(kRanges[c].tag)) ++lines[c];
    for (std::size_t c = 0; c < std::size(kRanges); ++c) {
        EXPECT_EQ(material[c].size(), lines[c]) << kRanges[c].tag;
        EXPECT_GE(material[c].size(), kMinPhrasesPerLevel * static_cast<std::size_t>(kRanges[c].maxLevel));
    }
    // Basic-set sentences come out as sentences: a capital and a closing mark.
    for (const auto& q : material[0]) {
        ASSERT_FALSE(q.Words.empty());
        EXPECT_TRUE(IsUpperInitial(q.Words.front())) << q.Describe().ToUtf8();
        EXPECT_NE(q.Words.back().find_first_of(".?!"), std::string::npos) << q.Describe().ToUtf8();
    }
}

}  // namespace

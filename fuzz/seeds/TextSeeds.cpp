// Seeds of the text readers: phrase lists and single words, in Windows-1250.
// Besides the sample package's own list, one small list per kind of line the
// reader must take or refuse: overrides, proverbs, basic-set phrases to be
// capitalised, numbers outside the phrase, counts past the fields, lines and
// fields past their buffers, stray bytes and line ends.  The spelling
// classifier's pairs are UTF-8, the expected word and the typed one on two
// lines.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "seeds/Seeds.h"
#include "text/AnsiString.h"

namespace {

// Recodes a UTF-8 literal into the AnsiString bytes the phrase and word readers take. The name is
// copied into the Seed, so the c_str() of a temporary will do.
Seed Text(const char* name, const std::string& utf8)
{
    const AnsiString text = AnsiString::FromUtf8(utf8);
    return {name, std::vector<std::uint8_t>(text.begin(), text.end())};
}

// Throws when the file cannot be opened, which ends the whole run through main's handler. An empty
// file gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A script stays UTF-8, as the host reads it.
Seed Utf8(const char* name, std::string_view text) { return {name, std::vector<std::uint8_t>(text.begin(), text.end())}; }

}  // namespace

SeedList PhraseSeeds(const std::filesystem::path& samplePhraseList)
{
    // The sample list in pieces of whole lines: inputs of a few kilobytes
    // mutate fast, and together they hold every line.
    SeedList seeds;
    const std::vector<std::uint8_t> sample = FileBytes(samplePhraseList);
    constexpr std::size_t kPieceBytes = 2048;
    for (std::size_t start = 0, piece = 1; start < sample.size(); ++piece) {
        // A piece runs on from 2048 bytes to the next line feed: if that is byte 2059, the piece
        // is bytes 0 to 2059 and the next starts at 2060. The end is always past the start, so the
        // loop finishes, and an empty list gives no piece.
        std::size_t end = std::min(start + kPieceBytes, sample.size());
        while (end < sample.size() && sample[end - 1] != '\n') ++end;
        seeds.push_back({"sample_list_" + std::string(piece < 10 ? "0" : "") + std::to_string(piece) + ".txt",
                         std::vector<std::uint8_t>(sample.begin() + static_cast<std::ptrdiff_t>(start),
                                                   sample.begin() + static_cast<std::ptrdiff_t>(end))});
        start = end;
    }
    // Nearly the same phrase with another missing word, another ending and no full stop, here with
    // CRLF line ends.
    seeds.push_back(Text("sounds_found.txt",
                         "PDST 1 1 3 Ala ma kota.\r\n"
                         "PDST 2 1 2 Ala ma kota\r\n"
                         "PDST 1 1 2 Ala ma psa.\r\n"
                         "DPRZ 5 1 6 Gdzie kucharek sześć, tam nie ma co jeść.\r\n"));
    seeds.push_back(Text("overrides.txt",
                         "DPOR 3 2 3 5 biały jak śnieg i mleko $śnieg $mleko\n"
                         "DPRZ 7 2 1 2 Kto pyta, nie błądzi. $pytać\n"
                         "DPOW 4 1 2 mieć $\n"));
    // First letters to raise outside ASCII (ż) and inside it (a), one that is a capital already
    // (Ć), and a lower-case phrase under another tag.
    seeds.push_back(Text("capitals.txt",
                         "PDST 15 1 1 żaba skacze\n"
                         "PDST 3 1 2 ala ma kota?!\n"
                         "PDST 14 1 1 Ćma lata\n"
                         "DPOR 1 1 1 ala ma kota\n"));
    // In order: positions 0 and 9 in a phrase of three words, a negative position, a letter for a
    // position, a count of 9 with two numbers after it, a negative count, plus signs, and a level
    // one past the largest 32-bit signed integer.
    seeds.push_back(Text("bad_numbers.txt",
                         "PDST 2 2 0 9 Ala ma kota\n"
                         "DPOW 1 1 -3 Mieć muchy w nosie\n"
                         "DPOR 1 1 x jak\n"
                         "DPOW 1 9 1 2\n"
                         "PDST 1 -2 1 2 3\n"
                         "PDST +1 1 +2 Ala ma\n"
                         "PDST 2147483648 1 1 Ala ma kota\n"));
    // Blank lines of each sort, an unknown tag, a word in place of the level, a line that stops
    // after its numbers, and a tag in lower case.
    seeds.push_back(Text("skipped.txt",
                         "\n\r\n   \t\n"
                         "XXXX 1 1 1 Ala ma kota\n"
                         "PDST jeden 1 1 Ala\n"
                         "PDST 1 1\n"
                         "pdst 1 1 1 Ala ma kota\n"));
    std::string longLine = "PDST 1 1 1";
    while (longLine.size() < 1100) longLine += " słowo";
    std::string longField = "PDST 1 1 1 " + std::string(150, 'a') + " b c";
    // Two missing words, 1 and 17, in a phrase of twenty: w0 is word 1, so word 17 is w16. The $a
    // and $b added below belong to these two.
    std::string manyFields = "DPOW 2 2 1 17";
    for (int i = 0; i < 20; ++i) manyFields += " w" + std::to_string(i);
    seeds.push_back(Text("limits.txt", longLine + "\n" + longField + "\n" + manyFields + " $a $b\n" +
                                           "PDST 1 1 1 " + std::string(99, 'b') + " c\n"));
    // Given as bytes because a NUL would cut short a literal passed to Text, and 0x81 stands for
    // no character in Windows-1250. A lone CR parts the two entries, and the last has no line end.
    seeds.push_back({"stray_bytes.txt", {'P', 'D', 'S', 'T', ' ', '1', ' ', '1', ' ', '1', ' ', 'A', 0, 'l', 'a',
                                         ' ', 'm', 'a', '\r', 'P', 'D', 'S', 'T', ' ', '1', ' ', '1', ' ', '2',
                                         ' ', 0xFF, 0x81, ' ', 'x'}});
    return seeds;
}

SeedList SyllableSeeds()
{
    const char* const words[] = {
        "kartka", "szkoła", "piasek", "mama", "kot", "dzień", "w", "kot?!", "dżdżownica",
        "źdźbło", "Chrząszcz", "auto", "Xawery", "qu-qu", "123", "ą", "IĄ", "", "...",
    };
    SeedList seeds;
    int number = 0;
    for (const char* word : words) {
        ++number;
        std::string name = (number < 10 ? "0" : "") + std::to_string(number) + "_";
        // Goes byte by byte, so a Polish letter becomes two underscores: "szkoła" is saved as
        // 02_szko__a.txt. The unsigned char matters, as isalnum is undefined for negative values.
        // The empty word still gets a name, 18_.txt, from its number.
        for (unsigned char c : std::string(word)) name += std::isalnum(c) ? static_cast<char>(c) : '_';
        seeds.push_back(Text((name + ".txt").c_str(), word));
    }
    return seeds;
}

SeedList ScriptSeeds(const std::filesystem::path& demoScript)
{
    SeedList seeds;
    seeds.push_back({"demo.tbzscript", FileBytes(demoScript)});
    // Besides one of each step, this mixes in a CRLF line, an indented step, modifiers in both
    // orders of case, doubled and trailing spaces in typed text, and a last line without a line
    // end.
    seeds.push_back(Utf8("every_step.tbzscript",
                         "# every kind of step\n"
                         "set CkPierwszaLitera 1\n"
                         "set KwelmorECzasTreningu 5 min\n"
                         "\n"
                         "wait 250.5\r\n"
                         "  key return\n"
                         "key LEFT+shift+ctrl\n"
                         "key VK_F5+alt\n"
                         "key a\n"
                         "type Żółw  ma \n"
                         "click BReplay\n"
                         "screenshot first-task.1\n"
                         "dump tree_1\n"
                         "answer\n"
                         "answer WRONG"));
    seeds.push_back(Utf8("unknown_step.tbzscript", "wait 10\njump 3\n"));
    seeds.push_back(Utf8("set_too_late.tbzscript", "answer\nset CkPierwszaLitera 1\n"));
    seeds.push_back(Utf8("bad_waits.tbzscript", "wait -1\nwait 1e9\nwait nan\nwait 86400001\nwait\n"));
    // A modifier without a key, an unknown modifier, no key at all, and two keys.
    seeds.push_back(Utf8("bad_keys.tbzscript", "key +shift\nkey RETURN+meta\nkey\nkey A B\n"));
    seeds.push_back(Utf8("bad_names.tbzscript", "screenshot ../escape\ndump .hidden\nclick 1st\nset Ck\n"));
    // A lead byte with its second byte missing, a valid euro sign, a control character, and a
    // four-byte character that Windows-1250 does not have.
    seeds.push_back(Utf8("bad_text.tbzscript", "type \xC5\nset E1 \xE2\x82\xAC\ntype \x01\ntype \xF0\x9F\x98\x80\n"));
    seeds.push_back(Utf8("blank.tbzscript", "\n\r\n   \n# only a comment"));
    return seeds;
}

SeedList SpellingSeeds()
{
    // One pair for each contrast written the other way, and the awkward ones:
    // nothing typed, nothing expected, empty cells, extra letters, several
    // words and marks, capitals, bytes that are not UTF-8.
    const char* const pairs[][2] = {
        {"kura", "kóra"},    {"rzeka", "żeka"},     {"chleb", "hleb"},      {"ząb", "zomp"},
        {"ręka", "renka"},   {"koń", "koni"},       {"siano", "śano"},      {"ćma", "cima"},
        {"weź", "weś"},      {"dźwig", "dziwig"},   {"dziecko", "dźecko"},  {"chleb", "chlep"},
        {"Maria", "Marja"},  {"Ala", "ala"},        {"lekko", "leko"},      {"linii", "lini"},
        {"brzóz", "bżus"},   {"kompot", "kąpot"},   {"kot", ""},            {"", "kot"},
        {"kot", "k t"},      {"kot", "kotek"},      {"Ala ma kota", "alamakota"}, {"biało-czerwony", "biało czerwony"},
        {"ŻÓŁW", "rzułf"},   {"chrząszcz", "hżonszcz"},
    };
    SeedList seeds;
    int number = 0;
    for (const auto& pair : pairs) {
        ++number;
        std::string name = (number < 10 ? "0" : "") + std::to_string(number) + "_";
        // The name comes from the expected word alone, and "kot" and "chleb" are expected more
        // than once, so the number is what keeps one pair from overwriting another.
        for (unsigned char c : std::string(pair[0])) name += std::isalnum(c) ? static_cast<char>(c) : '_';
        // No line end follows the typed word, so the pair with nothing typed is "kot" and a line
        // feed, with an empty second line.
        seeds.push_back(Utf8((name + ".txt").c_str(), std::string(pair[0]) + "\n" + pair[1]));
    }
    seeds.push_back({"not_utf8.txt", {'g', 0xF3, 'r', 'a', '\n', 0xC5, 'g', 0xFF, 'r', 'a'}});
    return seeds;
}

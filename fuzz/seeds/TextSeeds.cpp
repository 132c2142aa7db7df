// Seeds of the text readers: phrase lists and single words, in Windows-1250.
// Besides the sample package's own list, one small list per kind of line the
// reader must take or refuse: overrides, proverbs, basic-set phrases to be
// capitalised, numbers outside the phrase, counts past the fields, lines and
// fields past their buffers, stray bytes and line ends.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "seeds/Seeds.h"
#include "text/AnsiString.h"

namespace {

Seed Text(const char* name, const std::string& utf8)
{
    const AnsiString text = AnsiString::FromUtf8(utf8);
    return {name, std::vector<std::uint8_t>(text.begin(), text.end())};
}

}  // namespace

SeedList PhraseSeeds(const std::filesystem::path& samplePhraseList)
{
    std::ifstream in(samplePhraseList, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the sample phrase list " + samplePhraseList.string());
    // The sample list in pieces of whole lines: inputs of a few kilobytes
    // mutate fast, and together they hold every line.
    SeedList seeds;
    const std::vector<std::uint8_t> sample{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t kPieceBytes = 2048;
    for (std::size_t start = 0, piece = 1; start < sample.size(); ++piece) {
        std::size_t end = std::min(start + kPieceBytes, sample.size());
        while (end < sample.size() && sample[end - 1] != '\n') ++end;
        seeds.push_back({"sample_list_" + std::string(piece < 10 ? "0" : "") + std::to_string(piece) + ".txt",
                         std::vector<std::uint8_t>(sample.begin() + static_cast<std::ptrdiff_t>(start),
                                                   sample.begin() + static_cast<std::ptrdiff_t>(end))});
        start = end;
    }
    seeds.push_back(Text("sounds_found.txt",
                         "PDST 1 1 3 Ala ma kota.\r\n"
                         "PDST 2 1 2 Ala ma kota\r\n"
                         "PDST 1 1 2 Ala ma psa.\r\n"
                         "DPRZ 5 1 6 Gdzie kucharek sześć, tam nie ma co jeść.\r\n"));
    seeds.push_back(Text("overrides.txt",
                         "DPOR 3 2 3 5 biały jak śnieg i mleko $śnieg $mleko\n"
                         "DPRZ 7 2 1 2 Kto pyta, nie błądzi. $pytać\n"
                         "DPOW 4 1 2 mieć $\n"));
    seeds.push_back(Text("capitals.txt",
                         "PDST 15 1 1 żaba skacze\n"
                         "PDST 3 1 2 ala ma kota?!\n"
                         "PDST 14 1 1 Ćma lata\n"
                         "DPOR 1 1 1 ala ma kota\n"));
    seeds.push_back(Text("bad_numbers.txt",
                         "PDST 2 2 0 9 Ala ma kota\n"
                         "DPOW 1 1 -3 Mieć muchy w nosie\n"
                         "DPOR 1 1 x jak\n"
                         "DPOW 1 9 1 2\n"
                         "PDST 1 -2 1 2 3\n"
                         "PDST +1 1 +2 Ala ma\n"
                         "PDST 2147483648 1 1 Ala ma kota\n"));
    seeds.push_back(Text("skipped.txt",
                         "\n\r\n   \t\n"
                         "XXXX 1 1 1 Ala ma kota\n"
                         "PDST jeden 1 1 Ala\n"
                         "PDST 1 1\n"
                         "pdst 1 1 1 Ala ma kota\n"));
    std::string longLine = "PDST 1 1 1";
    while (longLine.size() < 1100) longLine += " słowo";
    std::string longField = "PDST 1 1 1 " + std::string(150, 'a') + " b c";
    std::string manyFields = "DPOW 2 2 1 17";
    for (int i = 0; i < 20; ++i) manyFields += " w" + std::to_string(i);
    seeds.push_back(Text("limits.txt", longLine + "\n" + longField + "\n" + manyFields + " $a $b\n" +
                                           "PDST 1 1 1 " + std::string(99, 'b') + " c\n"));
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
        for (unsigned char c : std::string(word)) name += std::isalnum(c) ? static_cast<char>(c) : '_';
        seeds.push_back(Text((name + ".txt").c_str(), word));
    }
    return seeds;
}

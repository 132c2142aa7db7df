#include "SoakPackages.h"

#include <random>

#include "data/ModuleCode.h"
#include "data/Material.h"
#include "text/AnsiString.h"

namespace soak {

namespace {

const char* const kTags[] = {"PDST", "DPOR", "DPOW", "DPRZ"};

// Ordinary phrases (missing word numbers, then the words), one of which is
// put into every category at every level the awkward lines leave free.
const char* const kPlain[] = {
    "2 Ten kot pije mleko.",
    "3 Ala ma małego psa.",
    "1 Rano świeci słońce.",
    "2 4 Mama piecze smaczne ciasto.",
};

// Phrases at the window's limits: 12 words, 3 missing words of 30 letters.
const char* const kLimits[] = {
    "2 6 11 Na koszykówka i w telewizory a tu i tam jest chrabąszcz dom.",
    "1 2 3 koszykówka telewizory chrabąszcz to są trzy długie słowa.",
    "1 A b c d e f g h i j k l.",
    // Past the limits: 13 words, 31 letters, 4 missing words.
    "1 A b c d e f g h i j k l m.",
    "1 2 3 koszykówka telewizory chrabąszcze to są trzy długie słowa.",
    "1 2 3 4 Raz dwa trzy cztery pięć.",
};

// Long words, digraphs, punctuation, letters the splitter does not know.
const char* const kWords[] = {
    "2 To najprawdopodobniej prawda.",
    "1 Dziewięćdziesięciokilkuletni dziadek śpi.",
    "3 Był sobie konstantynopolitańczykowianeczka raz.",
    "2 W szczęściu chrząszcz brzmi w trzcinie.",
    "1 3 Dżdżownica i dźwig rzeżucha.",
    "1 Naprawdę?! Tak, no...",
    "2 Ha! Ha?! Hi, hi.",
    "1 Quiz z video xero.",
    "2 Mam e-mail i 3D.",
    "1 W.",
};

// Lines the reader must refuse or take apart safely.
const char* const kMalformed[] = {
    "PDST x 1 2 Ala ma kota.",
    "PDST 1 5 1 2 Ala ma",
    "PDST 1 1 9 Ala ma kota.",
    "XXXX 1 1 1 Ala ma kota.",
    "PDST 1 1 0 Ala ma kota.",
    "PDST 1 2 3 1 Ala ma kota.",
    "PDST 1 2 2 2 Ala ma kota.",
    "PDST 1 1 1 $",
    "PDST 1 1 2 Ala $ma",
    "DPRZ 1 3 1 2 3 Co nagle, to po diable. $",
    "",
    "   ",
    "PDST",
    "PDST 1",
    "PDST 1 1",
    "PDST 1 1 1",
};

std::string Line(int category, int level, const std::string& rest) {
    return std::string(kTags[category]) + " " + std::to_string(level) + " " + rest;
}

// "2 4 words...": the count of leading numbers becomes the line's count of missing words.
std::string WithCount(const std::string& numbersAndWords) {
    int count = 0;
    std::size_t pos = 0;
    while (pos < numbersAndWords.size() && std::isdigit(static_cast<unsigned char>(numbersAndWords[pos]))) {
        ++count;
        pos = numbersAndWords.find(' ', pos);
        if (pos == std::string::npos) break;
        ++pos;
    }
    return std::to_string(count) + " " + numbersAndWords;
}

}  // namespace

const char* AwkwardName(Awkward kind) {
    switch (kind) {
    case Awkward::Limits: return "limits";
    case Awkward::Words: return "words";
    case Awkward::Malformed: return "malformed";
    }
    return "?";
}

std::string AwkwardPhrases(Awkward kind, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::string text;
    // Levels stand together within their category, as the material expects.
    for (int category = 0; category < kCategoryCount; ++category) {
        const int levels = category == kCategoryBasic ? 4 : 3;
        for (int level = 1; level <= levels; ++level) {
            if (kind == Awkward::Malformed && level == 2) continue;  // a gap in the levels
            std::vector<std::string> lines;
            for (const char* plain : kPlain) lines.push_back(Line(category, level, WithCount(plain)));
            if (kind == Awkward::Limits)
                for (const char* limit : kLimits) lines.push_back(Line(category, level, WithCount(limit)));
            if (kind == Awkward::Words)
                for (const char* word : kWords) lines.push_back(Line(category, level, WithCount(word)));
            std::shuffle(lines.begin(), lines.end(), rng);
            for (const std::string& line : lines) text += line + (rng() % 2 ? "\r\n" : "\n");
        }
    }
    if (kind == Awkward::Malformed) {
        std::string awkward;
        for (const char* line : kMalformed) awkward += std::string(line) + "\n";
        awkward += "PDST 1 1 2 Ala " + std::string(1200, 'a') + " kota.\n";
        awkward += "PDST 1 1 2 Ala " + std::string(150, 'b') + " kota.\n";
        text = awkward + text;
    }
    return text;
}

std::vector<PackageItem> AwkwardPackage(Awkward kind, std::uint32_t seed) {
    const AnsiString list = AnsiString::FromUtf8(AwkwardPhrases(kind, seed));
    std::vector<PackageItem> items = {{kw::kMaterialEntry, std::vector<std::uint8_t>(list.begin(), list.end()), 1}};
    // A few sounds and pictures, some of them unreadable, so that every path is taken.
    auto wave = [](std::size_t size) {
        // The start of a wave header, cut off where `size` says.
        static const char header[] = "RIFF\0\0\0\0WAVEfmt ";
        std::vector<std::uint8_t> bytes(header, header + 16);
        bytes.resize(size, 0);
        return bytes;
    };
    items.push_back({AnsiString::FromUtf8("wav\\kwelp\\Ten_kot_pije_mleko.wav"), wave(88200), 3});
    items.push_back({AnsiString::FromUtf8("wav\\kweln\\Ala_ma_małego.wav"), wave(8), 3});
    items.push_back({AnsiString::FromUtf8("pic\\kot.jpg"), {0xFF, 0xD8, 0xFF, 0x00, 0x01}, 2});
    items.push_back({AnsiString::FromUtf8("pic\\psa.jpg"), {}, 2});
    items.push_back({AnsiString::FromUtf8("std\\_głośnik.bmp"), {'B', 'M', 0, 0}, 4});
    return items;
}

}  // namespace soak

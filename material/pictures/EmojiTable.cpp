/*
 * Reads the table that maps picture names to pictograms and compares it with the names the phrase
 * list uses. ReadEmojiTable stops at the first faulty line, whereas CoverageProblems gathers its
 * mismatches into one text. CharacterKey brings the notations of both sets to one spelling, which
 * lets the reader notice that a Noto row and an OpenMoji row show the same characters. PictureKey
 * turns an entry name into the form the table is keyed by.
 */
#include "pictures/EmojiTable.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "common/MaterialError.h"

namespace {
const AnsiString kPrefix = "pic\\";
const AnsiString kSuffix = ".jpg";
constexpr char32_t kVariationSelector = 0xFE0F;

struct SetSpelling {
    PictureSet set;
    const char* name;
};
// Used both to recognise a set's name in the table and to print it; a set without an entry here
// cannot be read and is printed as "?".
constexpr SetSpelling kSets[] = {{PictureSet::Noto, "noto"}, {PictureSet::OpenMoji, "openmoji"}};

// The code points of UTF-8 text that the table reader has already found valid.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, and the mask keeps its payload bits. F0 9F 90 B1 has
        // length 4 and payload 0; the next three bytes add 1F, 10 and 31 in six-bit steps, which
        // gives 1F431. A one-byte character is taken whole, as the mask would cut off a bit.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) c = c << 6 | (utf8[i + k] & 0x3F);
        points.push_back(c);
        i += length;
    }
    return points;
}

// "1F9D1-200D-1F373": one to eight hex digits per character, upper case.
bool IsHexcode(const std::string& code) {
    // Counts the digits since the last hyphen. Zero at a hyphen means a leading or doubled one;
    // zero at the end means a trailing hyphen or an empty code.
    std::size_t digits = 0;
    for (const char c : code) {
        if (c == '-') {
            if (digits == 0) return false;
            digits = 0;
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            if (++digits > 8) return false;
        } else {
            return false;
        }
    }
    return digits != 0;
}

// Keeps the order of the pictograms, so the same two emoji swapped make a different key. No
// character key contains a space, so the boundaries between pictograms stay clear.
std::string RowKey(const PictureRow& row) {
    std::string key;
    for (const Pictogram& p : row.pictograms) key += (key.empty() ? "" : " ") + CharacterKey(p);
    return key;
}

}  // namespace

const char* SetName(PictureSet set) {
    for (const SetSpelling& s : kSets)
        if (s.set == set) return s.name;
    return "?";
}

// An OpenMoji code must have passed IsHexcode, because std::stoul throws exceptions of its own on
// a part that is not hexadecimal. Noto characters are padded to four digits to match the hexcodes:
// U+00A9 becomes "00A9". A heart written 2764-FE0F gives "2764" from either set.
std::string CharacterKey(const Pictogram& pictogram) {
    std::vector<std::string> parts;
    if (pictogram.set == PictureSet::OpenMoji) {
        std::istringstream hex(pictogram.code);
        for (std::string part; std::getline(hex, part, '-');)
            if (std::stoul(part, nullptr, 16) != kVariationSelector) parts.push_back(part);
    } else {
        for (const char32_t c : CodePoints(pictogram.code)) {
            if (c == kVariationSelector) continue;
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
            parts.emplace_back(buffer);
        }
    }
    std::string key;
    for (const std::string& part : parts) key += (key.empty() ? "" : "-") + part;
    return key;
}

AnsiString PictureKey(const AnsiString& pictureName) {
    // The size test also turns away "pic\.jpg", whose key would be empty. For "pic\kot.jpg", 11
    // characters less 4 and 4 leave the 3 that start at position 4.
    if (!pictureName.starts_with(kPrefix) || !pictureName.ends_with(kSuffix) ||
        pictureName.size() <= kPrefix.size() + kSuffix.size())
        return pictureName;
    return pictureName.substr(kPrefix.size(), pictureName.size() - kPrefix.size() - kSuffix.size());
}

EmojiTable ReadEmojiTable(const std::filesystem::path& table) {
    std::ifstream in(table, std::ios::binary);
    if (!in) throw MaterialError(table.string() + ": cannot be read");
    EmojiTable rows;
    std::map<std::string, AnsiString> shownBy;  // row key to the name that shows it
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is opened in binary, so the carriage return of a Windows line end is still
        // there and would otherwise become part of the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("#")) continue;
        const std::string where = table.string() + ":" + std::to_string(number) + ": ";
        const auto tab = line.find('\t');
        // A missing first tab is passed on as npos, so the test of secondTab below covers both
        // tabs.
        const auto secondTab = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        if (tab == 0 || secondTab == std::string::npos)
            throw MaterialError(where + "expected \"name<TAB>set<TAB>pictograms ...\"");
        const std::string utf8Name = line.substr(0, tab);
        const AnsiString name = AnsiString::FromUtf8(utf8Name);
        // Converting back and comparing reveals any character that did not survive the conversion
        // to the key's encoding.
        if (name.ToUtf8() != utf8Name) throw MaterialError(where + "a character Windows-1250 cannot write");
        if (name.LowerCase() != name) throw MaterialError(where + "picture names are lower-case");

        const std::string setName = line.substr(tab + 1, secondTab - tab - 1);
        const SetSpelling* set = nullptr;
        for (const SetSpelling& s : kSets)
            if (setName == s.name) set = &s;
        if (set == nullptr) throw MaterialError(where + "unknown set \"" + setName + "\" (noto or openmoji)");

        std::string codes = line.substr(secondTab + 1);
        // Cuts at the first "#" wherever it stands in the field, so no pictogram can contain that
        // character.
        if (const auto comment = codes.find('#'); comment != std::string::npos) codes.erase(comment);
        PictureRow row{{}, number};
        std::istringstream fields(codes);
        for (std::string code; fields >> code;) {
            if (set->set == PictureSet::OpenMoji && !IsHexcode(code))
                throw MaterialError(where + "\"" + code + "\" is not an OpenMoji hexcode");
            row.pictograms.push_back({set->set, code});
        }
        if (row.pictograms.empty() || row.pictograms.size() > kMaxEmojiPerPicture)
            throw MaterialError(where + "one to three pictograms per picture");
        // emplace leaves an existing entry alone, so `earlier` names the first row with these
        // characters. As this runs before the name check, a line repeated in full is reported as a
        // shared picture.
        const auto [earlier, fresh] = shownBy.emplace(RowKey(row), name);
        if (!fresh)
            throw MaterialError(where + "shows what " + earlier->second.ToUtf8() +
                                " shows: no two words share a picture");
        if (!rows.emplace(name, std::move(row)).second) throw MaterialError(where + "the name comes twice");
    }
    return rows;
}

std::string CoverageProblems(const std::vector<AnsiString>& pictureNames, const EmojiTable& table) {
    std::string problems;
    std::set<AnsiString> used;
    for (const AnsiString& name : pictureNames) {
        const AnsiString key = PictureKey(name);
        if (table.count(key) == 0 && used.count(key) == 0) problems += "\n  no picture row for " + key.ToUtf8();
        // Missing keys are recorded too, so a picture named several times is reported once.
        used.insert(key);
    }
    for (const auto& row : table)
        if (used.count(row.first) == 0) problems += "\n  no phrase shows the picture " + row.first.ToUtf8();
    return problems;
}

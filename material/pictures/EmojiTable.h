#pragma once
// The table that says what each answer picture shows: one line per picture,
// its name as the module derives it from the answer (without "pic\" and
// ".jpg"), a tab, the set its pictograms come from, a tab, then one to three
// pictograms separated by spaces; "#" after them starts a comment.  Lines
// starting with "#" and blank lines are comments.
//   noto       emoji of the Noto Color Emoji font, written as the emoji
//   openmoji   OpenMoji's colour pictograms, written as the hexcode that
//              names the file (1F431, E141, 1F9D1-200D-1F373)

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "text/AnsiString.h"

constexpr std::size_t kMaxEmojiPerPicture = 3;

enum class PictureSet { Noto, OpenMoji };

// One pictogram: the emoji (UTF-8) for Noto, the hexcode for OpenMoji.
struct Pictogram {
    PictureSet set = PictureSet::Noto;
    std::string code;
    bool operator==(const Pictogram&) const = default;
};

struct PictureRow {
    std::vector<Pictogram> pictograms;
    int line = 0;  // in the table, for messages
};

// Picture name (Windows-1250, as the key) to what it shows, in name order.
using EmojiTable = std::map<AnsiString, PictureRow>;

// The set's name in the table ("noto", "openmoji").
const char* SetName(PictureSet set);

// Raises MaterialError naming the line for a malformed line, a name that is
// not lower-case or Windows-1250 cannot write, a name given twice, an unknown
// set, a count of pictograms outside 1 to 3, an OpenMoji code that is not a
// hexcode, and a row that shows what an earlier row shows (the same
// characters, from either set, in the same order): two words never share a
// picture.
EmojiTable ReadEmojiTable(const std::filesystem::path& table);

// The Unicode characters a pictogram stands for, without variation selectors,
// as "1F9D1-200D-1F373": the same for one emoji in either set.
std::string CharacterKey(const Pictogram& pictogram);

// What keeps the table and the picture names the phrase list gives apart: one
// line per named picture without a row and per row no picture uses; empty
// when they agree.
[[nodiscard]] std::string CoverageProblems(const std::vector<AnsiString>& pictureNames, const EmojiTable& table);

// The table key of a picture entry name ("pic\kot.jpg" gives "kot"); the name
// itself when it has not that form.
AnsiString PictureKey(const AnsiString& pictureName);

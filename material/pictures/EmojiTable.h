#pragma once
// The table that says what each answer picture shows: one line per picture,
// its name as the module derives it from the answer (without "pic\" and
// ".jpg"), a tab, then one to three emoji separated by spaces.  Lines starting
// with "#" and blank lines are comments.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "text/AnsiString.h"

constexpr std::size_t kMaxEmojiPerPicture = 3;

// Picture name (Windows-1250, as the key) to its emoji (UTF-8), in name order.
using EmojiTable = std::map<AnsiString, std::vector<std::string>>;

// Raises MaterialError naming the line for a malformed line, a name that is
// not lower-case or Windows-1250 cannot write, a name given twice, or a count
// of emoji outside 1 to 3.
EmojiTable ReadEmojiTable(const std::filesystem::path& table);

// What keeps the table and the picture names the phrase list gives apart: one
// line per named picture without a row and per row no picture uses; empty
// when they agree.
[[nodiscard]] std::string CoverageProblems(const std::vector<AnsiString>& pictureNames, const EmojiTable& table);

// The table key of a picture entry name ("pic\kot.jpg" gives "kot"); the name
// itself when it has not that form.
AnsiString PictureKey(const AnsiString& pictureName);

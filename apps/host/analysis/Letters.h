#pragma once
// The letters the spelling analysis reads: UTF-8 in and out, lower-casing and
// the Polish vowels.  Covers every letter of the Windows-1250 code page (the
// module's text) and the rest of Latin-1 and Latin Extended-A; any other
// character is not a letter here.  Bytes that are not UTF-8 become U+FFFD,
// one for each byte, so no input is refused and none is lost silently.

#include <string>
#include <string_view>

namespace spelling {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view text);
// A code point that is no character (a surrogate, past U+10FFFF) is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

bool IsLetter(char32_t c);
// The lower-case form of a letter; any other character as it is.
char32_t LowerLetter(char32_t c);
inline bool IsCapital(char32_t c) { return LowerLetter(c) != c; }
std::u32string LowerLetters(std::u32string_view text);
// Spaces, tabs, line ends and the no-break space.
bool IsWhiteSpace(char32_t c);
// a, ą, e, ę, i, o, ó, u, y (lower case).
bool IsVowel(char32_t lower);

}  // namespace spelling

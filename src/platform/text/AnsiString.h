#pragma once
// 8-bit text in the Windows-1250 code page, the text of the whole module: in
// memory, in the resource package, in the log and in the results record.
// Conversion to and from UTF-8 happens only where text meets Qt, the terminal
// or a UTF-8 source literal.

#include <cstddef>
#include <string>
#include <string_view>

class AnsiString : public std::string {
public:
    using std::string::string;
    AnsiString() = default;
    AnsiString(const std::string& s) : std::string(s) {}
    AnsiString(std::string&& s) : std::string(std::move(s)) {}
    AnsiString(std::string_view s) : std::string(s) {}
    explicit AnsiString(int value) : std::string(std::to_string(value)) {}
    explicit AnsiString(long value) : std::string(std::to_string(value)) {}

    // Text converted from UTF-8; a character the code page lacks becomes "?".
    static AnsiString FromUtf8(std::string_view utf8);
    // The same text in UTF-8; the five bytes the code page leaves undefined become "?".
    std::string ToUtf8() const;

    int Length() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }

    // Upper- and lower-casing that know every letter of the code page,
    // Polish letters included (ą Ą, ć Ć, ę Ę, ł Ł, ń Ń, ó Ó, ś Ś, ź Ź, ż Ż).
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;

    // 1-based substring in the manner of the class library; out-of-range parts are clipped.
    AnsiString SubString(int start, int count) const;
    // 1-based position of `sub`, 0 when absent.
    int Pos(std::string_view sub) const;
    // Leading and trailing blanks and control characters (bytes up to 32) removed.
    AnsiString Trim() const;
};

// UTF-8 source literal converted to Windows-1250 at run time: "Poziom trudności"_a.
AnsiString operator""_a(const char* utf8, std::size_t length);

namespace cp1250 {
// Unicode code point of a Windows-1250 byte; 0 for the five undefined bytes.
char32_t ToUnicode(unsigned char byte);
// Windows-1250 byte of a code point, or '?' when the code page lacks it.
unsigned char FromUnicode(char32_t codePoint);
unsigned char ToUpper(unsigned char byte);
unsigned char ToLower(unsigned char byte);
// Lower-cases `text` into `out`, which holds text.size() bytes: for a look-up
// that should not allocate a lower-cased copy.
void LowerCaseInto(std::string_view text, char* out);
// A letter: a byte the code page knows in two cases.
bool IsLetter(unsigned char byte);
// Ordinal comparison, bytes taken as unsigned: <0, 0 or >0.
int CompareOrdinal(std::string_view a, std::string_view b);
// Case-insensitive equality by the code page's upper-casing.
bool SameText(std::string_view a, std::string_view b);
}  // namespace cp1250

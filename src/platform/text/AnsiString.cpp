#include "text/AnsiString.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Unicode code points of the bytes 0x80 to 0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Case pairs of the high half (upper, lower); the Latin letters of the low half are handled arithmetically.
constexpr std::array<std::pair<unsigned char, unsigned char>, 10> kHighPairs = {{
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
}};

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTables() {
        for (int b = 0; b < 256; ++b) upper[b] = lower[b] = static_cast<unsigned char>(b);
        for (int b = 'a'; b <= 'z'; ++b) {
            upper[b] = static_cast<unsigned char>(b - 32);
            lower[b - 32] = static_cast<unsigned char>(b);
        }
        for (auto [up, low] : kHighPairs) {
            upper[low] = up;
            lower[up] = low;
        }
        // À..Þ and à..þ pair up 32 apart, except × (0xD7) and ÷ (0xF7); ß (0xDF) has no capital.
        for (int b = 0xE0; b <= 0xFE; ++b) {
            if (b == 0xF7) continue;
            upper[b] = static_cast<unsigned char>(b - 32);
            lower[b - 32] = static_cast<unsigned char>(b);
        }
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

// `text` with every byte mapped through `table`.
AnsiString Cased(const AnsiString& text, const std::array<unsigned char, 256>& table) {
    AnsiString out(text);
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; malformed input yields U+FFFD and consumes one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

namespace cp1250 {

char32_t ToUnicode(unsigned char byte) { return byte < 0x80 ? byte : kHighHalf[byte - 0x80]; }

unsigned char FromUnicode(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    for (std::size_t k = 0; k < kHighHalf.size(); ++k)
        if (kHighHalf[k] != 0 && kHighHalf[k] == cp) return static_cast<unsigned char>(0x80 + k);
    return '?';
}

unsigned char ToUpper(unsigned char byte) { return Tables().upper[byte]; }
unsigned char ToLower(unsigned char byte) { return Tables().lower[byte]; }

void LowerCaseInto(std::string_view text, char* out) {
    const auto& lower = Tables().lower;
    for (const char c : text) *out++ = static_cast<char>(lower[static_cast<unsigned char>(c)]);
}

bool IsLetter(unsigned char byte) { return ToUpper(byte) != ToLower(byte); }

int CompareOrdinal(std::string_view a, std::string_view b) {
    // memcmp takes the bytes as unsigned, and compares many at a time: the
    // package's sorted names share long prefixes.
    const std::size_t n = std::min(a.size(), b.size());
    if (const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n); order != 0) return order < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper(static_cast<unsigned char>(a[i])) != ToUpper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace cp1250

AnsiString AnsiString::FromUtf8(std::string_view utf8) {
    AnsiString out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) out += static_cast<char>(cp1250::FromUnicode(NextCodePoint(utf8, i)));
    return out;
}

std::string AnsiString::ToUtf8() const {
    std::string out;
    out.reserve(size() + size() / 4);
    for (char c : *this) {
        const char32_t cp = cp1250::ToUnicode(static_cast<unsigned char>(c));
        AppendUtf8(out, cp == 0 && c != 0 ? U'?' : cp);
    }
    return out;
}

AnsiString AnsiString::UpperCase() const { return Cased(*this, Tables().upper); }

AnsiString AnsiString::LowerCase() const { return Cased(*this, Tables().lower); }

AnsiString AnsiString::SubString(int start, int count) const {
    if (count <= 0) return {};
    long first = start < 1 ? 0 : start - 1;
    long last = static_cast<long>(start) - 1 + count;  // one past the end, 0-based
    if (first >= static_cast<long>(size()) || last <= first) return {};
    last = std::min<long>(last, static_cast<long>(size()));
    return AnsiString(substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

int AnsiString::Pos(std::string_view sub) const {
    const auto at = find(sub);
    return at == npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString AnsiString::Trim() const {
    std::size_t first = 0;
    std::size_t last = size();
    while (first < last && static_cast<unsigned char>((*this)[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>((*this)[last - 1]) <= ' ') --last;
    return AnsiString(substr(first, last - first));
}

AnsiString operator""_a(const char* utf8, std::size_t length) {
    return AnsiString::FromUtf8(std::string_view(utf8, length));
}

/*
 * Turns raw name bytes into terminal text and back again. Both directions gather the stretch
 * between two escapes in `plain`, convert it through the code page in one go, and flush it before
 * each escape and once more at the end, so the order of the bytes is kept.
 */
#include "PackageNames.h"

#include <cstdio>

namespace {

bool NeedsEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '%' || cp1250::ToUnicode(byte) == 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PrintableName(const AnsiString& name) {
    std::string printable;
    AnsiString plain;  // the bytes since the last escape, converted together
    for (const char c : name) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte)) {
            plain += c;
            continue;
        }
        printable += plain.ToUtf8();
        plain.clear();
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        printable += escape;
    }
    return printable + plain.ToUtf8();
}

AnsiString NameFromPrintable(const std::string& printable) {
    AnsiString name;
    std::string plain;  // UTF-8 since the last escape
    for (std::size_t i = 0; i < printable.size(); ++i) {
        // True only when two characters follow, so the "%4" ending a name stays literal.
        const bool room = i + 2 < printable.size();
        const int high = room ? HexDigit(printable[i + 1]) : -1;
        const int low = room ? HexDigit(printable[i + 2]) : -1;
        if (printable[i] != '%' || high < 0 || low < 0) {
            plain += printable[i];
            continue;
        }
        name += AnsiString::FromUtf8(plain);
        plain.clear();
        // "%1B" gives 1 * 16 + 11 = 27.
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name + AnsiString::FromUtf8(plain);
}

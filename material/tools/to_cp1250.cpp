// Build-time converter of a UTF-8 text source into the Windows-1250 text the
// module reads, with CR LF line ends.  A character the code page lacks, or a
// byte sequence that is not UTF-8, stops the build with the line that holds
// it: a silent "?" would end up as a wrong letter in an exercise.
//
// Usage: to_cp1250 INPUT.utf8.txt OUTPUT.txt
// Exit codes: 0 written, 1 the input holds text the code page cannot take,
// 2 usage error or a file that cannot be read or written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "text/AnsiString.h"

namespace {

// One code point from strict UTF-8 at `i` (advanced past it), or nothing for
// a malformed, overlong or surrogate sequence.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string CodePointName(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

struct Failure {
    std::size_t line;
    std::string what;
};

// The converted text, or the first fault found.
std::optional<Failure> Convert(std::string_view utf8, std::string& out) {
    std::size_t line = 1;
    std::size_t column = 1;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char c = utf8[i];
        if (c == '\n' || (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) {
            i += c == '\r' ? 2 : 1;
            out += "\r\n";
            ++line;
            column = 1;
            continue;
        }
        const std::size_t at = i;
        const auto cp = DecodeUtf8(utf8, i);
        if (!cp) {
            std::ostringstream what;
            what << "column " << column << ": bytes that are not UTF-8 (0x" << std::hex
                 << static_cast<unsigned>(static_cast<unsigned char>(utf8[at])) << ")";
            return Failure{line, what.str()};
        }
        if (*cp == '\r' || *cp == 0) {
            return Failure{line, "column " + std::to_string(column) + ": a control character " +
                                     CodePointName(*cp) + " inside the line"};
        }
        const unsigned char byte = cp1250::FromUnicode(*cp);
        if (byte == '?' && *cp != U'?') {
            return Failure{line, "column " + std::to_string(column) + ": character " + CodePointName(*cp) +
                                     " (" + std::string(utf8.substr(at, i - at)) + ") is not in Windows-1250"};
        }
        out += static_cast<char>(byte);
        ++column;
    }
    // Every line ends with CR LF, the last one too.
    if (!out.empty() && !out.ends_with("\r\n")) out += "\r\n";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: to_cp1250 INPUT.utf8.txt OUTPUT.txt\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot be read\n";
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string converted;
    if (const auto failure = Convert(text, converted)) {
        std::cerr << input.string() << ":" << failure->line << ": line " << failure->line << ", "
                  << failure->what << "\n";
        std::error_code ignored;
        std::filesystem::remove(output, ignored);  // no stale output that looks up to date
        return 1;
    }

    // Written beside the target and renamed, so a failed write never leaves half a file.
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        if (!out) {
            std::cerr << temporary.string() << ": cannot be written\n";
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << output.string() << ": cannot be written: " << error.message() << "\n";
        return 2;
    }
    return 0;
}

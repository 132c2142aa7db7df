/*
 * Checks a string type that keeps text as Windows-1250 bytes, along with the cp1250 functions that
 * work on those bytes. Text enters as UTF-8 through FromUtf8 or the _a literal, is changed or
 * compared as single bytes, and leaves through ToUtf8. A plain AnsiString built from a literal
 * takes the bytes as written, which lets the tests state exact expected bytes.
 */
#include <gtest/gtest.h>

#include "text/AnsiString.h"

namespace {

struct CasePair {
    const char* lower;
    const char* upper;
};

TEST(AnsiString, PolishLettersChangeCaseBothWays) {
    const CasePair pairs[] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
                              {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}, {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"}};
    for (const auto& p : pairs) {
        const AnsiString low = AnsiString::FromUtf8(p.lower);
        const AnsiString up = AnsiString::FromUtf8(p.upper);
        EXPECT_EQ(low.UpperCase(), up) << p.lower;
        EXPECT_EQ(up.LowerCase(), low) << p.upper;
    }
}

TEST(AnsiString, LowerCasingIntoABufferGivesTheLowerCasedCopy) {
    AnsiString every;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
    std::string buffer(every.size(), '\0');
    cp1250::LowerCaseInto(every, buffer.data());
    EXPECT_EQ(buffer, every.LowerCase());
}

TEST(AnsiString, CasingLeavesSignsAndCaselessLettersAlone) {
    const AnsiString signs = "×÷ß µ 1-2?"_a;
    EXPECT_EQ(signs.UpperCase(), signs);
    EXPECT_EQ(signs.LowerCase(), signs);
}

TEST(AnsiString, PolishTextIsOneBytePerLetterAndRoundTrips) {
    const AnsiString text = "Źdźbło"_a;
    EXPECT_EQ(text.Length(), 6);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x8F);
    EXPECT_EQ(text.ToUtf8(), "Źdźbło");
}

TEST(AnsiString, EveryDefinedByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        const AnsiString one(1, static_cast<char>(b));
        // A zero from ToUnicode marks a byte with no character; it turns into a question mark and
        // so cannot come back as itself.
        if (cp1250::ToUnicode(static_cast<unsigned char>(b)) == 0) {
            EXPECT_EQ(one.ToUtf8(), "?") << b;
            continue;
        }
        EXPECT_EQ(AnsiString::FromUtf8(one.ToUtf8()), one) << b;
    }
}

TEST(AnsiString, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(AnsiString::FromUtf8("a€b"), AnsiString("a\x80" "b"));
    EXPECT_EQ(AnsiString::FromUtf8("日本"), AnsiString("??"));
    EXPECT_EQ(AnsiString::FromUtf8("x\xC5"), AnsiString("x?"));
    EXPECT_EQ(AnsiString::FromUtf8("\xFF" "a"), AnsiString("?a"));
}

TEST(AnsiString, SubStringPosAndTrimFollowOneBasedRules) {
    const AnsiString s = "  kot, pies\r\n";
    EXPECT_EQ(s.Trim(), "kot, pies");
    EXPECT_EQ(s.SubString(3, 3), "kot");
    // Position 0 lies before the first character, so four positions from there cover only three
    // characters.
    EXPECT_EQ(s.SubString(0, 4), "  k");
    EXPECT_EQ(s.SubString(12, 50), "\r\n");
    EXPECT_EQ(s.SubString(40, 2), "");
    EXPECT_EQ(s.Pos("pies"), 8);
    EXPECT_EQ(s.Pos("kotek"), 0);
}

TEST(AnsiString, OrdinalComparisonTakesBytesUnsignedAndPrefixesFirst) {
    EXPECT_LT(cp1250::CompareOrdinal("CBInfoPanel", "CkPoziom"), 0);
    EXPECT_LT(cp1250::CompareOrdinal("pic\\kot", "pic\\kot.jpg"), 0);
    EXPECT_GT(cp1250::CompareOrdinal("ż"_a, "z"), 0);
    EXPECT_EQ(cp1250::CompareOrdinal("abc", "abc"), 0);
    // Long shared prefixes, as the package's names have, and bytes on both sides of 0x80.
    EXPECT_GT(cp1250::CompareOrdinal("wav\\kwelp\\ala_ma_kota", "wav\\kwelp\\ala_ma_kot"), 0);
    // Read as signed chars, 0x80 would be -128 and sort before 0x7F, turning the result round.
    EXPECT_LT(cp1250::CompareOrdinal("wav\\kwelp\\ala_ma_kot\x7f", "wav\\kwelp\\ala_ma_kot\x80"), 0);
    EXPECT_LT(cp1250::CompareOrdinal("", "a"), 0);
    EXPECT_EQ(cp1250::CompareOrdinal("", ""), 0);
    EXPECT_TRUE(cp1250::SameText("Wav\\ŹLE"_a, "wav\\źle"_a));
    EXPECT_FALSE(cp1250::SameText("kot", "kota"));
}

}  // namespace

/*
 * Pins down the date, clock, number, path and file functions by tables of known inputs and
 * results. A date is a double that counts days from 1899-12-30, with the time of day as its
 * fraction; the clock, formatting and file time checks all build on EncodeDate and EncodeTime.
 * Expected texts use Polish conventions such as the decimal comma. The clock tests share one
 * process-wide clock that their fixture returns to real time, and the file tests work in a scratch
 * folder made anew for each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "sys/Exceptions.h"
#include "sys/SysUtils.h"

namespace {

namespace fs = std::filesystem;

// ---- dates ------------------------------------------------------------------

struct DateCase {
    Word year, month, day;
    // Whole days from 1899-12-30, negative before it: 1900-01-01 is 2 and 1899-12-29 is -1.
    double serial;
};

TEST(EncodeDate, KnownSerialsRoundTrip) {
    const DateCase cases[] = {
        {1899, 12, 30, 0.0},  {1899, 12, 31, 1.0},  {1900, 1, 1, 2.0},     {1899, 12, 29, -1.0},
        {1900, 3, 1, 61.0},   {2000, 2, 29, 36585.0}, {2000, 3, 1, 36586.0}, {2024, 2, 29, 45351.0},
        {2024, 5, 17, 45429.0}, {1, 1, 1, -693593.0},  {9999, 12, 31, 2958465.0},
    };
    // Each row is checked both ways, so an error that encoding and decoding share cannot cancel
    // out: the serial itself is fixed in the table.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeDate(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month;
        Word y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.year) << c.serial;
        EXPECT_EQ(m, c.month) << c.serial;
        EXPECT_EQ(d, c.day) << c.serial;
    }
}

TEST(EncodeDate, EveryDayOfALeapCenturyRoundTrips) {
    // 1896 to 1904 spans the epoch and 1900, which is not a leap year.
    double expected = EncodeDate(1896, 1, 1);
    // Days run to 31 in every month, and TryEncodeDate sorts out those that do not exist. A
    // rejected day does not advance the expected serial, so the next real day has to follow
    // without a gap: 1900-02-28 is 60 and 1900-03-01 is 61.
    for (Word y = 1896; y <= 1904; ++y)
        for (Word m = 1; m <= 12; ++m)
            for (Word d = 1; d <= 31; ++d) {
                TDateTime value;
                if (!TryEncodeDate(y, m, d, value)) continue;
                ASSERT_DOUBLE_EQ(value, expected) << y << "-" << m << "-" << d;
                Word yy, mm, dd;
                DecodeDate(value, yy, mm, dd);
                // Packs the date into one number, 1900-03-01 as 19000301, so that one comparison
                // covers all three parts.
                ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
                expected += 1.0;
            }
    // Nine years with two leap days, 1896 and 1904, make 3287 steps; a valid day wrongly refused
    // at the very end would show here.
    EXPECT_DOUBLE_EQ(expected, EncodeDate(1905, 1, 1));
}

TEST(EncodeDate, LeapYearRules) {
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    TDateTime unused;
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, unused));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, unused));
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, unused));
}

// The bad values lie just outside their ranges: month 13, April 31, hour 24, minute 60,
// millisecond 1000. Year 0 is refused as well, the first date being in year 1.
TEST(EncodeDate, InvalidPartsRaiseConvertError) {
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 0, 0, 1000), EConvertError);
}

TEST(EncodeTime, TimesRoundTripToTheMillisecond) {
    // The last row is one millisecond before midnight, where a rounding error in the sum of date
    // and time would move the day from 17 to 18.
    const Word times[][4] = {{0, 0, 0, 0}, {6, 0, 0, 0}, {12, 30, 15, 250}, {23, 59, 59, 999}};
    for (const auto& t : times) {
        const TDateTime value = EncodeDate(2024, 5, 17) + EncodeTime(t[0], t[1], t[2], t[3]);
        Word h, n, s, z;
        DecodeTime(value, h, n, s, z);
        EXPECT_EQ(h, t[0]);
        EXPECT_EQ(n, t[1]);
        EXPECT_EQ(s, t[2]);
        EXPECT_EQ(z, t[3]);
        Word y, m, d;
        DecodeDate(value, y, m, d);
        EXPECT_EQ(d, 17) << "the time must not spill into another day";
    }
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

// The whole part and the fraction are read apart: -1 is 1899-12-29, and 0.25 counts forward from
// its midnight to 06:00. Plain arithmetic on the number line would give 18:00 on the 28th instead.
TEST(DecodeTime, BeforeTheEpochTheFractionIsStillTheTimeOfDay) {
    Word y, m, d, h, n, s, z;
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, z);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(n, 0);
}

// ---- the clock --------------------------------------------------------------

class VirtualClock : public ::testing::Test {
protected:
    // The clock setting outlasts a test, so it is reset here, which also happens when an assertion
    // ends the test early.
    void TearDown() override { kwclock::SetReal(); }
};

TEST_F(VirtualClock, StandsStillAndAdvancesByWholeMilliseconds) {
    const TDateTime start = EncodeDate(2024, 5, 17) + EncodeTime(23, 59, 59, 900);
    kwclock::SetVirtual(start);
    EXPECT_TRUE(kwclock::IsVirtual());
    EXPECT_DOUBLE_EQ(Now(), start);
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 5, 17));
    // 36000 steps of 100 ms make 3600 s, which carries 23:59:59.900 over midnight to 00:59:59.900.
    // A tenth of a second has no exact value as a fraction of a day, so the many small steps would
    // also reveal a drift of a millisecond.
    for (int i = 0; i < 36000; ++i) kwclock::Advance(100);  // one hour in timer ticks
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()), "2024-05-18 00:59:59.900");
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 5, 18));
    // The 900 ms are cut off, not rounded up to the next minute.
    EXPECT_EQ(TimeToStr(Time()), "00:59:59");
}

TEST_F(VirtualClock, RealModeFollowsTheSystemClock) {
    kwclock::SetVirtual(EncodeDate(2000, 1, 1));
    kwclock::SetReal();
    EXPECT_FALSE(kwclock::IsVirtual());
    // 1e9 ms is more than eleven days, far outside the tolerance below if it were applied.
    kwclock::Advance(1e9);  // ignored in real mode
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The tm structure counts years from 1900 and months from 0, hence the additions. A leap
    // second, reported as 60, is held at 59.
    const double expected = EncodeDate(static_cast<Word>(tm.tm_year + 1900),
                                       static_cast<Word>(tm.tm_mon + 1), static_cast<Word>(tm.tm_mday)) +
                            EncodeTime(static_cast<Word>(tm.tm_hour), static_cast<Word>(tm.tm_min),
                                       static_cast<Word>(std::min(tm.tm_sec, 59)), 0);
    // Five seconds cover the dropped fraction and the time that passes between the two clock
    // readings.
    EXPECT_NEAR(Now(), expected, 5.0 / 86400.0);
}

// ---- formatting ---------------------------------------------------------------

TEST(FormatDateTime, FormatLetters) {
    // Month, day, hour, minute and second are single digits, so that padded and unpadded letters
    // give different texts.
    const TDateTime value = EncodeDate(2024, 5, 7) + EncodeTime(8, 3, 9, 45);
    const TDateTime midnight = EncodeDate(2024, 5, 7);
    // The letter m depends on what precedes it: in "mm hh mm" the first is the month 05 and the
    // second, after an hour, the minutes 03. "c" leaves the time out at midnight, an empty format
    // acts like "c", a slash becomes the date separator, and an unclosed quote runs to the end.
    struct Case {
        const char* format;
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"yyyy-mm-dd", value, "2024-05-07"},
        {"yy m d", value, "24 5 7"},
        {"YYYY-MM-DD", value, "2024-05-07"},
        {"hh:nn:ss", value, "08:03:09"},
        {"h:n:s", value, "8:3:9"},
        {"hh:mm", value, "08:03"},  // minutes right after an hour
        {"mm hh mm", value, "05 08 03"},
        {"zzz|z", value, "045|45"},
        {"c", value, "2024-05-07 08:03:09"},
        {"c", midnight, "2024-05-07"},
        {"", midnight, "2024-05-07"},
        {"'yyyy' \"hh\" yyyy", value, "yyyy hh 2024"},
        {"dd/mm/yyyy", value, "07-05-2024"},
        {"t|tt", value, "08:03|08:03:09"},
        {"dd.mm.yyyy r.", value, "07.05.2024 r."},
        {"yyyy-mm-dd", 0.0, "1899-12-30"},
        {"'unterminated", value, "unterminated"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected) << c.format;
}

TEST(FormatDateTime, DefaultsArePolishShortDateAndLongTime) {
    const TDateTime value = EncodeDate(2024, 5, 17) + EncodeTime(14, 5, 0, 0);
    // The default formats are checked first because the conversions below depend on them.
    EXPECT_EQ(ShortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(LongTimeFormat, "hh:mm:ss");
    EXPECT_EQ(DateToStr(value), "2024-05-17");
    EXPECT_EQ(TimeToStr(value), "14:05:00");
    EXPECT_EQ(DateTimeToStr(value), "2024-05-17 14:05:00");
    EXPECT_EQ(value.DateString() + " " + value.TimeString(), "2024-05-17 14:05:00");
}

TEST(FormatDateTime, RoundsToTheMillisecondAcrossMidnight) {
    // 23:59:59.9996 rounds up into the next day, date and time together.
    const TDateTime value = EncodeDate(2024, 12, 31) + (MSecsPerDay - 0.4) / MSecsPerDay;
    // Rounding the time on its own would give midnight but keep the old date, 2024-12-31, a whole
    // day too early.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value), "2025-01-01 00:00:00.000");
}

TEST(FormatFloat, Patterns) {
    // Halves round away from zero, judged on the decimal number as written: 1.005 is stored
    // slightly below that value and still gives 1,01. Sections after semicolons serve negative
    // numbers and zero. An empty negative section falls back to the first one, and a value that
    // rounds to zero takes the zero section, so -0.01 with "0.0;;zero" gives "zero". A result of
    // zero carries no minus sign.
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"0", 0.0, "0"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 1234567.0, "1234567"},
        {"0.0", 3.14159, "3,1"},
        {"0.0", 0.05, "0,1"},
        {"0.0", -0.04, "0,0"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -12.5, "-12,50"},
        {"0.00", 0.999, "1,00"},
        {"#,##0.00", 1234567.891, "1 234 567,89"},
        {"#,##0.00", 999.999, "1 000,00"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", -1234.5, "-1 234,50"},
        {"#,##0", 123.0, "123"},
        {"#0.0", 0.25, "0,3"},
        {"#0.0", 12.0, "12,0"},
        {"#.##", 0.5, ",5"},
        {"0.##", 1.0, "1"},
        {"0.0#", 1.25, "1,25"},
        {"0.0#", 1.2, "1,2"},
        {"000", 7.0, "007"},
        {"0.00", 1e20, "100000000000000000000,00"},
        {"0.0000", 0.00012, "0,0001"},
        {"0.0 s", 12.34, "12,3 s"},
        {"'Wynik: '0.0'%'", 66.66, "Wynik: 66,7%"},
        {"0.0;(0.0)", -1.25, "(1,3)"},
        {"0.0;(0.0);zero", 0.0, "zero"},
        {"0.0;;zero", -0.01, "zero"},
        {"0.0;;", -3.0, "-3,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(FloatToStr, ShortestTextWithDecimalComma) {
    // At most 15 significant digits are written, so a third ends after fifteen threes. 0.0001 is
    // still written out, while 1e-5 changes to an exponent. Negative zero loses its sign.
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.5, "1,5"}, {-2.25, "-2,25"}, {100.0, "100"},
        {0.1, "0,1"}, {1.0 / 3.0, "0,333333333333333"}, {1.5e20, "1,5E20"}, {1e-5, "1E-5"},
        {0.0001, "0,0001"}, {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
    // An empty pattern gives the same text as FloatToStr.
    EXPECT_EQ(FormatFloat("", 2.5), "2,5");
}

// ---- integers -------------------------------------------------------------------

TEST(StrToInt, AcceptsDecimalHexSignsAndLeadingBlanks) {
    // Hexadecimal digits fill the 32 bits as they stand, so $FFFFFFFF is -1, although the decimal
    // 2147483648 is refused. The smallest int is written as a subtraction because 2147483648 does
    // not fit an int literal.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"0", 0}, {"42", 42}, {"-17", -17}, {"+5", 5}, {"  12", 12}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$1F", 31}, {"0x10", 16},
        {"$FFFFFFFF", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToInt, BadTextRaisesConvertErrorNamingTheText) {
    // Blanks are accepted in front but not behind, and a sign or a hexadecimal prefix needs digits
    // after it. The two long numbers lie one beyond either end of the int range.
    const char* bad[] = {"", "abc", "12a", "12 ", " ", "-", "1.5", "2147483648", "-2147483649",
                         "$", "0x", "$1G", "1e3"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            // Reached when StrToInt returns without raising; otherwise the loop would pass over
            // the missing error in silence.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, "'" + std::string(text) + "' is not a valid integer value");
        }
        // StrToIntDef has to refuse the same texts, but answers with the default instead of
        // raising.
        EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
    }
    EXPECT_EQ(StrToIntDef("15", -99), 15);
}

TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    // Ten thousand million exceeds 32 bits, so this needs the 64-bit overload.
    EXPECT_EQ(IntToStr(std::int64_t{10000000000}), "10000000000");
}

// ---- paths and files --------------------------------------------------------------

TEST(ExtractFilePath, BothSeparatorsCount) {
    // The last separator of either kind ends the folder and stays with it, so folder and name
    // joined give the path again: "a/b\" and "c.txt".
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/opt/tbz/tbz-host", "/opt/tbz/", "tbz-host"},
        {"C:\\Program\\host.exe", "C:\\Program\\", "host.exe"},
        {"a/b\\c.txt", "a/b\\", "c.txt"},
        {"plain.txt", "", "plain.txt"},
        {"folder/", "folder/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    }
    // Dots in the folder part do not count, and the extension includes its own dot.
    EXPECT_EQ(ExtractFileExt("dir.x/2024-05-17.log"), ".log");
    EXPECT_EQ(ExtractFileExt("dir.x/README"), "");
}

TEST(MatchesMask, WildcardsIgnoreLetterCase) {
    EXPECT_TRUE(MatchesMask("2024-05-17.log", "*.log"));
    EXPECT_TRUE(MatchesMask("OLD.LOG", "*.log"));
    // The literals are split because a hexadecimal escape takes in every hex digit after it: the A
    // and D of "AD" would otherwise become part of the escape.
    EXPECT_TRUE(MatchesMask("\xA3" "AD.log", "\xB3" "a?.LOG"));  // Ł matches ł
    EXPECT_FALSE(MatchesMask("a.logx", "*.log"));
    EXPECT_FALSE(MatchesMask("alog", "*.log"));
    // As on Windows, "*.*" also matches a name without a dot.
    EXPECT_TRUE(MatchesMask("README", "*.*"));
    EXPECT_TRUE(MatchesMask("abc", "a*c*"));
    // A question mark stands for exactly one character: here it takes the b, and nothing is left
    // for the c.
    EXPECT_FALSE(MatchesMask("ab", "a?c"));
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders; remove_all then clears what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("kw_sysutils_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // One test makes ro.log read-only. Other tests have no such file, so the error goes into
        // ec instead of being thrown.
        fs::permissions(root_ / "ro.log", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    AnsiString Path(const std::string& name) const { return (root_ / name).string(); }
    // Writes through the C library, so the file does not depend on the functions under test. A
    // failed ASSERT leaves this helper, not the test that called it.
    void Touch(const std::string& name, const std::string& content = "x") const {
        std::FILE* f = std::fopen((root_ / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    fs::path root_;
};

TEST_F(TempFolder, FoldersAndFiles) {
    EXPECT_TRUE(DirectoryExists(Path("")));
    EXPECT_FALSE(CreateDir(Path("a/b")));  // parent missing
    EXPECT_TRUE(CreateDir(Path("a")));
    EXPECT_FALSE(CreateDir(Path("a")));  // exists already
    // Unlike CreateDir, this makes the missing parents x and x/y as well.
    EXPECT_TRUE(ForceDirectories(Path("x/y/z")));
    EXPECT_TRUE(DirectoryExists(Path("x/y/z")));
    EXPECT_FALSE(FileExists(Path("x/y/z")));
    Touch("f.txt");
    EXPECT_TRUE(FileExists(Path("f.txt")));
    EXPECT_FALSE(DirectoryExists(Path("f.txt")));
    EXPECT_FALSE(DeleteFile(Path("a")));  // never a folder
    EXPECT_TRUE(DirectoryExists(Path("a")));
    EXPECT_TRUE(DeleteFile(Path("f.txt")));
    EXPECT_FALSE(FileExists(Path("f.txt")));
    // Deleting a file that is already gone reports false and does not raise.
    EXPECT_FALSE(DeleteFile(Path("f.txt")));
    EXPECT_TRUE(RemoveDir(Path("a")));
    EXPECT_FALSE(DirectoryExists(Path("a")));
}

TEST_F(TempFolder, PolishNamesReachTheFileSystemAsUtf8) {
    const AnsiString name = "Łódź.log"_a;
    // One byte per letter, four for the name and four for ".log"; the same text takes 11 bytes in
    // UTF-8.
    ASSERT_EQ(name.size(), 8u);
    Touch("Łódź.log");
    EXPECT_TRUE(FileExists(Path("") + "/" + name));
    TSearchRec rec;
    // The upper-case mask has to find the lower-case file, and the name found comes back in the
    // one-byte encoding.
    ASSERT_EQ(FindFirst(Path("") + "/*.LOG", 0, rec), 0);
    EXPECT_EQ(rec.Name, name);
    FindClose(rec);
}

TEST_F(TempFolder, LastWriteRoundTripsInLocalTime) {
    Touch("f.txt");
    const TDateTime when = EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 500);
    ASSERT_TRUE(SetFileLastWrite(Path("f.txt"), when));
    TDateTime read;
    ASSERT_TRUE(FileAge(Path("f.txt"), read));
    // Compared as text to the millisecond, so a difference in the last bits of the double does not
    // matter.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", read), "2024-02-29 13:45:10.500");
    EXPECT_FALSE(FileAge(Path("missing"), read));
    EXPECT_FALSE(SetFileLastWrite(Path("missing"), when));
}

TEST_F(TempFolder, FindFirstReportsAttributesAndFiltersByThem) {
    Touch("b.log", "12345");
    Touch("ro.log");
    Touch(".hidden.log");
    Touch("other.txt");
    fs::create_directory(root_ / "dir.log");
    fs::permissions(root_ / "ro.log", fs::perms::owner_read | fs::perms::group_read);
    // A pipe is neither an ordinary file nor a folder; the search reports it with the system
    // attribute, 4.
    ASSERT_EQ(::mkfifo((root_ / "pipe.log").c_str(), 0644), 0);
    const TDateTime when = EncodeDate(2024, 1, 2) + EncodeTime(3, 4, 5, 0);
    ASSERT_TRUE(SetFileLastWrite(Path("b.log"), when));

    // Joins each name with its attribute sum, so one string comparison checks the selection, the
    // attributes and the order. 33 is archive 32 plus read-only 1, and 34 is archive plus hidden
    // 2.
    auto list = [&](int attr) {
        std::string names;
        TSearchRec rec;
        for (int rc = FindFirst(Path("") + "/*.log", attr, rec); rc == 0; rc = FindNext(rec))
            names += std::string(rec.Name) + ":" + std::to_string(rec.Attr) + " ";
        FindClose(rec);
        return names;
    };
    // Ordinary and read-only files come back whatever attributes are asked for, even 0. Hidden
    // entries, folders and pipes appear when their own bit is set, in addition to these two.
    // other.txt fails the mask throughout.
    const std::string ordinary = "b.log:32 ro.log:33 ";
    EXPECT_EQ(list(faReadOnly | faArchive), ordinary);
    EXPECT_EQ(list(0), ordinary);
    EXPECT_EQ(list(faHidden), ".hidden.log:34 " + ordinary);
    EXPECT_EQ(list(faDirectory), "b.log:32 dir.log:16 ro.log:33 ");
    EXPECT_EQ(list(faSysFile), "b.log:32 pipe.log:4 ro.log:33 ");
    EXPECT_EQ(list(faAnyFile), ".hidden.log:34 b.log:32 dir.log:16 pipe.log:4 ro.log:33 ");

    TSearchRec rec;
    // A name without wildcards works as a mask for one file.
    ASSERT_EQ(FindFirst(Path("b.log"), 0, rec), 0);
    EXPECT_EQ(rec.Name, "b.log");
    EXPECT_EQ(rec.Size, 5);
    EXPECT_DOUBLE_EQ(rec.Time, when);
    EXPECT_NE(FindNext(rec), 0);
    EXPECT_NE(FindNext(rec), 0);  // stays at the end
    FindClose(rec);
    FindClose(rec);  // twice is harmless
}

TEST_F(TempFolder, FindFirstWithoutMatchesOrFolderFails) {
    TSearchRec rec;
    EXPECT_NE(FindFirst(Path("") + "/*.none", faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(Path("missing") + "/*.log", faAnyFile, rec), 0);
    // After a failed FindFirst the record has nothing to continue with, yet FindNext and FindClose
    // may still be called on it.
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
}

}  // namespace

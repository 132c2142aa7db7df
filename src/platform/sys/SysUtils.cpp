/*
 * Converts dates, times and numbers to and from text, supplies a clock that can be real or
 * virtual, and wraps file system work. A date value is a count of days whose fraction is the time
 * of day; decoding goes through SplitValue, so the date and time parts agree on the rounding.
 * Formatting reads the global format strings and separators at the moment of the call, so changing
 * one affects later output. A folder search takes a sorted snapshot in FindFirst that FindNext
 * then walks.
 */
#include "sys/SysUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "sys/Exceptions.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 back to the epoch of TDateTime, 1899-12-30.
constexpr std::int64_t kUnixEpochDays = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February are counted with the year before, so the leap day falls at the end of a
    // year that starts in March. For 1970-01-01 this gives year 1969, era 4, year of era 369, day
    // of year 306 and day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: day 0 gives era 4, year of era 369 and day of year 306, and `mp`,
// the month counted from March, comes out as 10, which is January 1970 after the year is raised by
// one.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

unsigned DaysInMonth(Word year, Word month) {
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A value split the way the class library splits it: rounded to the
// millisecond, whole days toward zero, the time of day as a magnitude.
struct Split {
    std::int64_t day;
    std::int64_t msOfDay;
};

// -1.25 is -108000000 ms: the division truncates to day -1 and the remainder's magnitude is
// 21600000 ms, so it means 06:00 on 1899-12-29. Rounding comes before the split, so a positive
// value less than half a millisecond short of midnight becomes the next day at 00:00.
Split SplitValue(double value) {
    const std::int64_t total = std::llround(value * MSecsPerDay);
    const std::int64_t day = total / kMsPerDay;
    const std::int64_t ms = total < 0 ? (-total) % kMsPerDay : total % kMsPerDay;
    return {day, ms};
}

// A date plus a time of day; before the epoch the time still counts forward
// within its day.
double Combine(double date, double time) { return date >= 0 ? date + time : date - time; }

TDateTime FromLocalTm(const std::tm& tm, double extraMs) {
    TDateTime date;
    TDateTime time;
    if (!TryEncodeDate(static_cast<Word>(tm.tm_year + 1900), static_cast<Word>(tm.tm_mon + 1),
                       static_cast<Word>(tm.tm_mday), date))
        return TDateTime();
    const int sec = std::min(tm.tm_sec, 59);  // a leap second counts as the last one
    TryEncodeTime(static_cast<Word>(tm.tm_hour), static_cast<Word>(tm.tm_min),
                  static_cast<Word>(sec), 0, time);
    return Combine(date, time + extraMs / MSecsPerDay);
}

TDateTime FromSystemTime(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    // Rounding down to the second keeps the remainder at 0 to below 1000 ms even for times before
    // 1970, while the whole seconds go through the local calendar.
    const auto secs = floor<seconds>(tp);
    const double extraMs = duration<double, std::milli>(tp - secs).count();
    const std::time_t tt = system_clock::to_time_t(time_point_cast<system_clock::duration>(secs));
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromLocalTm(tm, extraMs);
}

bool ToSystemTime(TDateTime value, std::chrono::system_clock::time_point& tp) {
    using namespace std::chrono;
    Word y, mo, d, h, mi, s, ms;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value makes mktime find out itself whether daylight saving time applies to this
    // local time.
    tm.tm_isdst = -1;
    const std::time_t tt = std::mktime(&tm);
    // -1 is mktime's error result but also the last second before 1970, so it is accepted when the
    // date is 1969-12-31.
    if (tt == static_cast<std::time_t>(-1) && !(y == 1969 && mo == 12 && d == 31)) return false;
    tp = system_clock::from_time_t(tt) + milliseconds(ms);
    return true;
}

// ---- the clock ------------------------------------------------------------------
bool g_virtual = false;
double g_virtualMs = 0.0;  // milliseconds since the epoch; whole steps add exactly

}  // namespace

namespace kwclock {
bool IsVirtual() { return g_virtual; }
void SetVirtual(TDateTime start) {
    g_virtual = true;
    g_virtualMs = start.Val * MSecsPerDay;
}
void Advance(double ms) {
    if (g_virtual) g_virtualMs += ms;
}
void SetReal() { g_virtual = false; }
TDateTime Current() {
    if (g_virtual) return g_virtualMs / MSecsPerDay;
    return FromSystemTime(std::chrono::system_clock::now());
}
}  // namespace kwclock

TDateTime Now() { return kwclock::Current(); }

TDateTime Date() { return static_cast<double>(SplitValue(Now()).day); }

TDateTime Time() { return static_cast<double>(SplitValue(Now()).msOfDay) / MSecsPerDay; }

TDateTime TDateTime::CurrentDateTime() { return Now(); }
TDateTime TDateTime::CurrentDate() { return Date(); }
TDateTime TDateTime::CurrentTime() { return Time(); }
AnsiString TDateTime::DateString() const { return DateToStr(*this); }
AnsiString TDateTime::TimeString() const { return TimeToStr(*this); }
AnsiString TDateTime::DateTimeString() const { return DateTimeToStr(*this); }
AnsiString TDateTime::FormatString(const AnsiString& format) const {
    return FormatDateTime(format, *this);
}
void TDateTime::DecodeDate(Word* year, Word* month, Word* day) const {
    ::DecodeDate(*this, *year, *month, *day);
}
void TDateTime::DecodeTime(Word* hour, Word* min, Word* sec, Word* msec) const {
    ::DecodeTime(*this, *hour, *min, *sec, *msec);
}

// ---- encoding ---------------------------------------------------------------------
bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The order of the tests matters: the month is known to be 1 to 12 before DaysInMonth uses it as
// an index. `result` is written only on success.
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    result = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDays);
    return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& result) {
    if (hour > 23 || min > 59 || sec > 59 || msec > 999) return false;
    const std::int64_t ms = ((hour * 60 + min) * 60 + sec) * 1000 + msec;
    result = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, min, sec, msec, result))
        throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
    const Split split = SplitValue(value);
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(split.day - kUnixEpochDays, y, m, d);
    year = static_cast<Word>(std::clamp<std::int64_t>(y, 0, 65535));
    month = static_cast<Word>(m);
    day = static_cast<Word>(d);
}

// Each step divides off the smaller unit. The milliseconds are below one day, so the hour is at
// most 23, and the sign of the value has no effect: -1.25 and 1.25 both give 06:00.
void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec) {
    std::int64_t ms = SplitValue(value).msOfDay;
    msec = static_cast<Word>(ms % 1000);
    ms /= 1000;
    sec = static_cast<Word>(ms % 60);
    ms /= 60;
    min = static_cast<Word>(ms % 60);
    hour = static_cast<Word>(ms / 60);
}

// ---- date and time formatting ---------------------------------------------------
AnsiString ShortDateFormat = "yyyy-mm-dd";
AnsiString LongTimeFormat = "hh:mm:ss";
AnsiString ShortTimeFormat = "hh:nn";
char DateSeparator = '-';
char TimeSeparator = ':';
char DecimalSeparator = ',';
char ThousandSeparator = ' ';

namespace {

void AppendNumber(AnsiString& out, unsigned value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*u", width, value);
    out += buf;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Walks the format once, taking a run of one letter in either case as a token and copying other
// characters. `c` and `t` call this function again with the global formats, and `depth` stops them
// at the second level, so a global format that names itself ends with nothing written there.
void AppendDateTime(AnsiString& out, const AnsiString& format, TDateTime value, int depth) {
    Word y, mo, d, h, mi, s, ms;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    const std::size_t n = format.size();
    char lastToken = 0;  // "m" right after an hour means minutes
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            const std::size_t stop = end == std::string::npos ? n : end;
            out.append(format, i + 1, stop - i - 1);
            i = stop == n ? n : stop + 1;
            continue;
        }
        const char uc = Upper(c);
        std::size_t count = 1;
        while (i + count < n && Upper(format[i + count]) == uc) ++count;
        bool isToken = true;
        switch (uc) {
            case 'Y':
                if (count <= 2)
                    AppendNumber(out, y % 100u, 2);
                else
                    AppendNumber(out, y, 4);
                break;
            case 'M':
                // Only tokens update `lastToken`, so separators and quoted text in between do not
                // break the link: in "hh:mm:ss" `mm` is minutes, and in "hh:nn mm" it is the month
                // because `N` came last.
                if (lastToken == 'H')
                    AppendNumber(out, mi, count == 1 ? 1 : 2);
                else
                    AppendNumber(out, mo, count == 1 ? 1 : 2);
                break;
            case 'D': AppendNumber(out, d, count == 1 ? 1 : 2); break;
            case 'H': AppendNumber(out, h, count == 1 ? 1 : 2); break;
            case 'N': AppendNumber(out, mi, count == 1 ? 1 : 2); break;
            case 'S': AppendNumber(out, s, count == 1 ? 1 : 2); break;
            // One or two letters write the milliseconds without padding, three or more with three
            // digits: 7 is 7 or 007.
            case 'Z': AppendNumber(out, ms, count >= 3 ? 3 : 1); break;
            case 'C':
                if (depth < 2) {
                    AppendDateTime(out, ShortDateFormat, value, depth + 1);
                    // At midnight to the second the time is left out, so a pure date prints as a
                    // date alone; milliseconds do not count here.
                    if (h != 0 || mi != 0 || s != 0) {
                        out += ' ';
                        AppendDateTime(out, LongTimeFormat, value, depth + 1);
                    }
                }
                break;
            case 'T':
                if (depth < 2)
                    AppendDateTime(out, count == 1 ? ShortTimeFormat : LongTimeFormat, value,
                                   depth + 1);
                break;
            default: isToken = false; break;
        }
        if (isToken) {
            lastToken = uc;
            i += count;
            continue;
        }
        if (c == '/')
            out += DateSeparator;
        else if (c == ':')
            out += TimeSeparator;
        else
            out += c;
        ++i;
    }
}

}  // namespace

AnsiString FormatDateTime(const AnsiString& format, TDateTime value) {
    AnsiString out;
    AppendDateTime(out, format.empty() ? AnsiString("c") : format, value, 0);
    return out;
}

AnsiString DateToStr(TDateTime value) { return FormatDateTime(ShortDateFormat, value); }
AnsiString TimeToStr(TDateTime value) { return FormatDateTime(LongTimeFormat, value); }
AnsiString DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

// ---- numbers ------------------------------------------------------------------------
namespace {

// The decimal digits of a magnitude, at most 15 significant, with the count of
// digits before the point (which may be zero or negative).
struct Decimal {
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;
};

// The exponent form with 14 decimals gives 15 significant digits. 1234.5 prints as
// 1.23450000000000e+03 and becomes digits 12345 with point 4; 0.05 becomes digit 5 with point -1.
// The argument must be finite and not negative, since a sign would land among the digits.
Decimal ToDecimal(double magnitude) {
    Decimal dec;
    if (magnitude == 0.0) return dec;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    const std::string text(buf);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') dec.digits += text[i];
    dec.point = std::atoi(text.c_str() + e + 1) + 1;
    while (!dec.digits.empty() && dec.digits.back() == '0') dec.digits.pop_back();
    return dec;
}

// Keeps `fraction` digits after the point, rounding half away from zero.
void RoundDecimal(Decimal& dec, int fraction) {
    // Rounding works on decimal digits, not on the binary value, so 1.005 to 2 places has digits
    // 1005 and point 1: 3 digits stay, the next is 5, and the result is 1.01.
    const int keep = dec.point + fraction;
    if (keep >= static_cast<int>(dec.digits.size())) return;
    // The first digit stands more than one place behind the last kept one, so nothing can round
    // up: 0.05 to 0 places has point -1 and becomes zero.
    if (keep < 0) {
        dec.digits.clear();
        return;
    }
    const bool up = dec.digits[static_cast<std::size_t>(keep)] >= '5';
    dec.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && dec.digits[static_cast<std::size_t>(i)] == '9')
            dec.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++dec.digits[static_cast<std::size_t>(i)];
        } else {
            // All kept digits were nines, or none were kept: 9.99 to 1 place becomes 100 with
            // point 2, which is 10, and 0.5 to 0 places becomes 1 with point 1.
            dec.digits.insert(dec.digits.begin(), '1');
            ++dec.point;
        }
    }
    while (!dec.digits.empty() && dec.digits.back() == '0') dec.digits.pop_back();
    if (dec.digits.empty()) dec.point = 0;
}

struct Section {
    AnsiString prefix, suffix;
    int minInt = 0;    // integer digits always written
    int minFrac = 0;   // fraction digits always written
    int maxFrac = 0;   // fraction digits at most
    bool grouping = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// Text before the first placeholder becomes the prefix; all later text becomes the suffix, even
// when more placeholders follow it. "#,##0.0#" gives grouping, minInt 1, minFrac 1 and maxFrac 2.
Section ParseSection(const std::string& text) {
    Section sec;
    bool seenPlaceholder = false;
    bool afterPoint = false;
    bool intZeroSeen = false;
    int fracIndex = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = text.find(c, i + 1);
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            (seenPlaceholder ? sec.suffix : sec.prefix).append(text, i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (!IsPlaceholder(c)) {
            (seenPlaceholder ? sec.suffix : sec.prefix) += c;
            continue;
        }
        seenPlaceholder = true;
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) sec.grouping = true;
        } else if (afterPoint) {
            ++fracIndex;
            sec.maxFrac = fracIndex;
            if (c == '0') sec.minFrac = fracIndex;
        } else {
            if (c == '0') intZeroSeen = true;
            // From the first `0` on each integer placeholder counts, so "0##" pads to three digits
            // while "##0" pads to one.
            if (intZeroSeen) ++sec.minInt;
        }
    }
    return sec;
}

AnsiString FormatSection(const Section& sec, const Decimal& dec) {
    std::string intDigits;
    std::string fracDigits;
    for (int pos = 0; pos < static_cast<int>(dec.digits.size()); ++pos)
        (pos < dec.point ? intDigits : fracDigits) += dec.digits[static_cast<std::size_t>(pos)];
    if (dec.point > static_cast<int>(dec.digits.size()) && !dec.digits.empty())
        intDigits.append(static_cast<std::size_t>(dec.point) - dec.digits.size(), '0');
    // Zeros between the point and the first digit: digit 5 with point -1 gives the fraction 05.
    if (dec.point < 0 && !dec.digits.empty())
        fracDigits.insert(0, static_cast<std::size_t>(-dec.point), '0');
    if (static_cast<int>(intDigits.size()) < sec.minInt)
        intDigits.insert(0, static_cast<std::size_t>(sec.minInt) - intDigits.size(), '0');
    if (static_cast<int>(fracDigits.size()) < sec.minFrac)
        fracDigits.append(static_cast<std::size_t>(sec.minFrac) - fracDigits.size(), '0');
    std::string grouped;
    if (sec.grouping) {
        for (std::size_t i = 0; i < intDigits.size(); ++i) {
            // A separator goes where a multiple of three digits remains: 1234567 is split before
            // index 1 and 4, giving 1 234 567.
            if (i > 0 && (intDigits.size() - i) % 3 == 0) grouped += ThousandSeparator;
            grouped += intDigits[i];
        }
    } else {
        grouped = intDigits;
    }
    AnsiString out = sec.prefix;
    out += grouped;
    if (!fracDigits.empty()) {
        out += DecimalSeparator;
        out += fracDigits;
    }
    out += sec.suffix;
    return out;
}

// The result has one to three sections; a further semicolon stays as text in the third. Quotes
// hide semicolons and are kept in the output, because ParseSection needs them to recognise literal
// text.
std::vector<std::string> SplitSections(const std::string& pattern) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && sections.size() < 3) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

}  // namespace

// Sections are for positive, negative and zero values. With "0.00;(0.00);none", 1.5 gives 1,50,
// -1.5 gives (1,50) and 0 gives none, using the comma as decimal separator. A missing or empty
// second or third section falls back to the first.
AnsiString FormatFloat(const AnsiString& pattern, double value) {
    if (pattern.empty()) return FloatToStr(value);
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const std::vector<std::string> sections = SplitSections(pattern);
    const Section first = ParseSection(sections[0]);
    const Decimal exact = ToDecimal(std::fabs(value));
    Decimal dec = exact;
    RoundDecimal(dec, first.maxFrac);
    // Zero is judged after rounding to the first section's places, so -0.001 with "0.00" prints
    // 0,00 without a minus sign.
    if (dec.digits.empty()) {
        if (sections.size() >= 3 && !sections[2].empty())
            return FormatSection(ParseSection(sections[2]), Decimal{});
        return FormatSection(first, dec);
    }
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        const Section negative = ParseSection(sections[1]);
        // Starts again from the unrounded digits, as the negative section may keep more or fewer
        // places than the first.
        Decimal neg = exact;
        RoundDecimal(neg, negative.maxFrac);
        return FormatSection(negative, neg);
    }
    AnsiString out = FormatSection(first, dec);
    // Only the first section gets a minus sign added, placed before its prefix; a negative section
    // must show the sign itself.
    if (value < 0) out.insert(0, 1, '-');
    return out;
}

// Writes up to 15 significant digits, which hides binary noise: 0.1 + 0.2 gives 0,3. The exponent
// is rewritten without plus sign and leading zeros, so 1e+20 becomes 1E20 and 1.5e-07 becomes
// 1,5E-7.
AnsiString FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text(buf);
    std::string exponent;
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const int exp = std::atoi(text.c_str() + e + 1);
        exponent = "E" + std::to_string(exp);
        text.resize(e);
    }
    std::replace(text.begin(), text.end(), '.', DecimalSeparator);
    return text + exponent;
}

AnsiString IntToStr(int value) { return AnsiString(std::to_string(value)); }
AnsiString IntToStr(std::int64_t value) { return AnsiString(std::to_string(value)); }

// Accepts leading blanks, one sign and a decimal number, or a hexadecimal one after $ or 0x.
// Trailing blanks and other characters fail, and `result` is written only on success.
bool TryStrToInt(const AnsiString& text, int& result) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;
    // Hexadecimal covers the whole 32-bit pattern ($FFFFFFFF is -1).
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFll : (negative ? 2147483648ll : 2147483647ll);
    std::int64_t acc = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        acc = acc * base + digit;
        // Tested after each digit, so `acc` stays near the 32-bit range and cannot overflow its 64
        // bits however long the text is.
        if (acc > limit) return false;
    }
    if (base == 16) acc = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
    result = static_cast<int>(negative ? -acc : acc);
    return true;
}

int StrToInt(const AnsiString& text) {
    int result = 0;
    if (!TryStrToInt(text, result))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return result;
}

int StrToIntDef(const AnsiString& text, int fallback) {
    int result = 0;
    return TryStrToInt(text, result) ? result : fallback;
}

// ---- files ----------------------------------------------------------------------------
namespace {

fs::path ToPath(const AnsiString& path) { return fs::path(path.ToUtf8()); }

TDateTime FromFileTime(fs::file_time_type ft) {
    return FromSystemTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(ft)));
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(const AnsiString& path) { return path.find_last_of("/\\"); }

// A link is judged by its target; if that status gives an error, by the link itself, which counts
// as faArchive. faHidden comes from a leading dot, and faReadOnly from the owner's write bit
// alone, not from what the current user may do.
int AttributesOf(const fs::directory_entry& entry, const AnsiString& name) {
    std::error_code ec;
    fs::file_status st = entry.status(ec);
    if (ec) st = entry.symlink_status(ec);
    int attr = 0;
    if (fs::is_directory(st))
        attr |= faDirectory;
    else if (fs::is_regular_file(st) || fs::is_symlink(st))
        attr |= faArchive;
    else
        attr |= faSysFile;
    if (!name.empty() && name[0] == '.') attr |= faHidden;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) attr |= faReadOnly;
    return attr;
}

// Compares from `ni` and `mi` to the end of both texts. A star tries each remaining start, the
// empty match included: "AB.TXT" against "*.TXT" fails at 0 and 1 and succeeds at 2. Runs of stars
// are merged so they do not multiply the attempts.
bool MatchFrom(const AnsiString& name, std::size_t ni, const AnsiString& mask, std::size_t mi) {
    while (mi < mask.size()) {
        const char m = mask[mi];
        if (m == '*') {
            while (mi < mask.size() && mask[mi] == '*') ++mi;
            if (mi == mask.size()) return true;
            for (std::size_t k = ni; k <= name.size(); ++k)
                if (MatchFrom(name, k, mask, mi)) return true;
            return false;
        }
        if (ni == name.size()) return false;
        if (m != '?' && m != name[ni]) return false;
        ++ni;
        ++mi;
    }
    return ni == name.size();
}

}  // namespace

// The snapshot behind one search. FindHandle shares its ownership, so copies of a TSearchRec also
// share `next` and advance one another.
struct TSearchState {
    std::vector<TSearchRec> entries;
    std::size_t next = 0;
};

bool FileExists(const AnsiString& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(ToPath(path), ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool DirectoryExists(const AnsiString& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(ToPath(path), ec);
}

bool ForceDirectories(const AnsiString& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(ToPath(path), ec);
    return DirectoryExists(path);
}

bool CreateDir(const AnsiString& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // Makes one level only; a folder that already exists gives false.
    return fs::create_directory(ToPath(path), ec) && !ec;
}

bool RemoveDir(const AnsiString& path) {
    if (!DirectoryExists(path)) return false;
    std::error_code ec;
    return fs::remove(ToPath(path), ec) && !ec;
}

bool DeleteFile(const AnsiString& path) {
    std::error_code ec;
    const fs::path p = ToPath(path);
    // The status of the link itself is taken, so a dangling link or a link to a folder can be
    // deleted without touching its target.
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st) || fs::is_directory(st)) return false;
    return fs::remove(p, ec) && !ec;
}

AnsiString ExtractFilePath(const AnsiString& path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? AnsiString() : AnsiString(path.substr(0, sep + 1));
}

AnsiString ExtractFileName(const AnsiString& path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : AnsiString(path.substr(sep + 1));
}

AnsiString ExtractFileExt(const AnsiString& path) {
    // Searching the name alone keeps a dot in a folder from counting: "a.d/file" has no extension.
    // The dot is part of the result.
    const AnsiString name = ExtractFileName(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? AnsiString() : AnsiString(name.substr(dot));
}

AnsiString IncludeTrailingPathDelimiter(const AnsiString& path) {
    if (!path.empty() && IsSeparator(path.back())) return path;
    return path + "/";
}

bool FileAge(const AnsiString& path, TDateTime& lastWrite) {
    std::error_code ec;
    const fs::file_time_type ft = fs::last_write_time(ToPath(path), ec);
    if (ec) return false;
    lastWrite = FromFileTime(ft);
    return true;
}

bool SetFileLastWrite(const AnsiString& path, TDateTime lastWrite) {
    std::chrono::system_clock::time_point tp;
    if (!ToSystemTime(lastWrite, tp)) return false;
    std::error_code ec;
    fs::last_write_time(ToPath(path), std::chrono::file_clock::from_sys(tp), ec);
    return !ec;
}

bool MatchesMask(const AnsiString& name, const AnsiString& mask) {
    // "*.*" also matches names without a dot, as it always has.
    const AnsiString m = mask == "*.*" ? AnsiString("*") : mask;
    return MatchFrom(name.UpperCase(), 0, m.UpperCase(), 0);
}

namespace {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kNoMoreFiles = 18;

int TakeNext(TSearchRec& rec) {
    TSearchState* state = rec.FindHandle.get();
    if (!state || state->next >= state->entries.size()) return kNoMoreFiles;
    // Fields are copied one by one, as assigning the whole record would replace ExcludeAttr and
    // `rec.FindHandle`, and with it the snapshot being read.
    const TSearchRec& found = state->entries[state->next++];
    rec.Name = found.Name;
    rec.Attr = found.Attr;
    rec.Size = found.Size;
    rec.Time = found.Time;
    return 0;
}
}  // namespace

// Reads the whole folder before it returns the first entry, so files made or deleted later do not
// disturb FindNext. An old search in `rec` is closed first; if this one fails or finds nothing,
// the handle stays empty and FindNext reports no more files.
int FindFirst(const AnsiString& pathMask, int attr, TSearchRec& rec) {
    FindClose(rec);
    // Only these four kinds must be asked for; faArchive and faReadOnly do not exclude an entry.
    // With `attr` as faDirectory, folders and ordinary files are found but hidden entries are not.
    rec.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const AnsiString folder = ExtractFilePath(pathMask);
    const AnsiString mask = ExtractFileName(pathMask);
    const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return kPathNotFound;
    auto state = std::make_shared<TSearchState>();
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        TSearchRec found;
        found.Name = AnsiString::FromUtf8(entry.path().filename().string());
        if (mask.empty() || !MatchesMask(found.Name, mask)) continue;
        found.Attr = AttributesOf(entry, found.Name);
        if (found.Attr & rec.ExcludeAttr) continue;
        // A file may vanish or refuse a query while the folder is read; it is still listed, with
        // size 0 or a default time.
        std::error_code ignored;
        if (!(found.Attr & faDirectory)) {
            const std::uintmax_t size = entry.file_size(ignored);
            found.Size = ignored ? 0 : static_cast<std::int64_t>(size);
        }
        const fs::file_time_type ft = entry.last_write_time(ignored);
        if (!ignored) found.Time = FromFileTime(ft);
        state->entries.push_back(std::move(found));
    }
    // The listing order of the file system is arbitrary; by name it is repeatable.
    std::sort(state->entries.begin(), state->entries.end(),
              [](const TSearchRec& a, const TSearchRec& b) {
                  return cp1250::CompareOrdinal(a.Name, b.Name) < 0;
              });
    if (state->entries.empty()) return kFileNotFound;
    rec.FindHandle = std::move(state);
    return TakeNext(rec);
}

int FindNext(TSearchRec& rec) { return TakeNext(rec); }

// Drops this record's hold on the snapshot; a later FindNext then gives kNoMoreFiles, and a second
// close changes nothing.
void FindClose(TSearchRec& rec) { rec.FindHandle.reset(); }

#pragma once
// Date, number and file services of the class library.  Dates are days since
// 30 December 1899 held in a double; texts and paths are Windows-1250 and are
// converted to UTF-8 only where they meet the file system.  Formatting follows
// Polish conventions: short date "yyyy-mm-dd", long time "hh:mm:ss", decimal
// comma and a space between thousands.

#include <cstdint>
#include <memory>

#include "text/AnsiString.h"

using Word = std::uint16_t;

// A point in time or a span: whole days since 1899-12-30 plus the fraction of
// a day.  Converts freely to and from double, so arithmetic and comparisons
// are those of double.  Before the epoch the fraction keeps its meaning as a
// time of day: -1.25 is 1899-12-29 06:00.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr TDateTime(double value) : Val(value) {}
    constexpr operator double() const { return Val; }

    TDateTime& operator+=(double days) { Val += days; return *this; }
    TDateTime& operator-=(double days) { Val -= days; return *this; }

    // The current moment of the library clock.
    static TDateTime CurrentDateTime();
    static TDateTime CurrentDate();
    static TDateTime CurrentTime();

    AnsiString DateString() const;      // DateToStr
    AnsiString TimeString() const;      // TimeToStr
    AnsiString DateTimeString() const;  // DateTimeToStr
    AnsiString FormatString(const AnsiString& format) const;
    void DecodeDate(Word* year, Word* month, Word* day) const;
    void DecodeTime(Word* hour, Word* min, Word* sec, Word* msec) const;

    double Val = 0.0;
};

// Records shared with the host hold it as a plain double.
static_assert(sizeof(TDateTime) == sizeof(double));

constexpr double MSecsPerDay = 86400000.0;

// The one clock of the library: Now, Date, Time and the timers read it.  Real
// mode follows the system's local time.  Virtual mode stands still until it is
// advanced, so tests and the demonstration run are repeatable.
namespace kwclock {
bool IsVirtual();
// Switches to virtual time starting at `start`.
void SetVirtual(TDateTime start);
// Moves virtual time forward (negative values move it back); ignored in real mode.
void Advance(double ms);
void SetReal();
TDateTime Current();
}  // namespace kwclock

TDateTime Now();
TDateTime Date();  // today at midnight
TDateTime Time();  // the time of day only

// Raise EConvertError on a date or time that does not exist.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& result);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& result);
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec);
bool IsLeapYear(Word year);

// Format settings, shared by every caller.
extern AnsiString ShortDateFormat;  // "yyyy-mm-dd"
extern AnsiString LongTimeFormat;   // "hh:mm:ss"
extern AnsiString ShortTimeFormat;  // "hh:nn"
extern char DateSeparator;          // '-', written for "/" in a date format
extern char TimeSeparator;          // ':', written for ":" in a date format
extern char DecimalSeparator;       // ','
extern char ThousandSeparator;      // ' '

// Format letters (any case): yyyy (yyy) four-digit year, yy (y) two-digit
// year; mm, m month (minutes right after an hour); dd, d day; hh, h
// hour; nn, n minute; ss, s second; zzz milliseconds padded to three digits, z
// unpadded; c short date, then long time unless the time is midnight; t short
// time, tt long time; "/" and ":" the separators; '...' and "..." literal
// text.  Every other character is copied.  An empty format means "c".
AnsiString FormatDateTime(const AnsiString& format, TDateTime value);
AnsiString DateToStr(TDateTime value);
AnsiString TimeToStr(TDateTime value);
AnsiString DateTimeToStr(TDateTime value);

// Pattern of up to three sections "positive;negative;zero".  In a section: 0
// a digit always written, # a digit written when significant, "." the decimal
// separator, "," anywhere in the integer part turns on thousands grouping,
// '...' and "..." literal text; other characters before or after the digits
// are copied.  A value is rounded half away from zero to the number of
// placeholders after the point.  A single section writes a negative value
// with a leading "-"; a negative section gets the magnitude.  An empty pattern
// formats as FloatToStr.
AnsiString FormatFloat(const AnsiString& pattern, double value);
// Shortest text of up to 15 significant digits, with the decimal separator;
// very large and very small magnitudes as 1,5E20 or 1E-5.
AnsiString FloatToStr(double value);

AnsiString IntToStr(int value);
AnsiString IntToStr(std::int64_t value);
// Decimal, or hexadecimal after "$" or "0x", with an optional sign; leading
// blanks are skipped.  Raises EConvertError ("'abc' is not a valid integer
// value") on other text or a value outside int.
int StrToInt(const AnsiString& text);
int StrToIntDef(const AnsiString& text, int fallback);
bool TryStrToInt(const AnsiString& text, int& result);

// ---- files -------------------------------------------------------------------
// File attributes as the class library reports them.  On this system a name
// starting with "." is hidden, a file without write permission for its owner
// is read-only, a device, pipe or socket is a system file, and every ordinary
// file carries the archive mark.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

bool FileExists(const AnsiString& path);  // a file, not a folder
bool DirectoryExists(const AnsiString& path);
// Creates the folder and every missing parent; true when it exists afterwards.
[[nodiscard]] bool ForceDirectories(const AnsiString& path);
// Creates one folder; false when it exists already or its parent is missing.
bool CreateDir(const AnsiString& path);
bool RemoveDir(const AnsiString& path);  // an empty folder
// Deletes a file (never a folder); false when it could not be deleted.
bool DeleteFile(const AnsiString& path);
// Path parts; "/" and "\" both separate folders.  The path keeps its final separator.
AnsiString ExtractFilePath(const AnsiString& path);
AnsiString ExtractFileName(const AnsiString& path);
AnsiString ExtractFileExt(const AnsiString& path);  // with the dot, "" when none
AnsiString IncludeTrailingPathDelimiter(const AnsiString& path);

// Last write of a file or folder in local time; false when it does not exist.
[[nodiscard]] bool FileAge(const AnsiString& path, TDateTime& lastWrite);
// Sets the last write (local time); false on failure.
[[nodiscard]] bool SetFileLastWrite(const AnsiString& path, TDateTime lastWrite);

struct TSearchState;

struct TSearchRec {
    AnsiString Name;      // the entry's name, without folder
    int Attr = 0;         // fa* bits
    std::int64_t Size = 0;
    TDateTime Time;       // last write, local time
    int ExcludeAttr = 0;  // hidden, system and folder bits not asked for
    std::shared_ptr<TSearchState> FindHandle;  // the entries still to come
};

// Lists the entries of a folder whose names match the mask of `pathMask`
// ("folder/*.log"; "*" and "?" as wildcards, letter case ignored).  Ordinary,
// read-only and archive entries always qualify; hidden ones, system ones and
// folders only when `attr` holds their bit.  "." and ".." are not listed.
// Returns 0 with `rec` filled, or a nonzero code when nothing (more) is found.
int FindFirst(const AnsiString& pathMask, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
// Releases the search; safe to call again or after a failed FindFirst.
void FindClose(TSearchRec& rec);
// Whether `name` matches the wildcard `mask` the way FindFirst matches.
bool MatchesMask(const AnsiString& name, const AnsiString& mask);

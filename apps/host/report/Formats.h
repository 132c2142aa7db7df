#pragma once
// How numbers, dates and durations read for a Polish therapist: in the
// window, in the PDF report and in the spreadsheet export alike.  Decimal
// comma, dates as "rrrr-mm-dd gg:mm" (which Polish spreadsheets read as a
// date), days of a period as "5 marca 2026", durations as "gg:mm:ss".  The
// documents a therapist takes away are Polish whichever language the
// terminal speaks, so these do not follow SetHostLanguage.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The Polish locale (Poland), whatever the system's is.
const QLocale& PolishLocale();

// A stored time ("yyyy-MM-ddTHH:mm:ss", local) as "2026-03-05 10:00"; a
// text that is not such a time comes back as it is.
QString DateTimeText(const QString& stored);
// A day in words: "5 marca 2026".
QString DayText(const QDate& day);
// Whole seconds as "01:02:03" (hours go past 24 rather than wrap).
QString DurationText(qint64 seconds);
// A number rounded to `decimals` places, with a decimal comma: "62,5".
QString DecimalText(double value, int decimals);

// A stored time as a QDateTime; invalid for a text that is not one.
QDateTime StoredTime(const QString& stored);

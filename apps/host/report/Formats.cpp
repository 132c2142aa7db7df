/*
 * Turns stored times, days, durations and numbers into text: days and decimals through one shared
 * locale, times and durations through fixed patterns.
 */
#include "report/Formats.h"

#include <cmath>
#include <cstdlib>

const QLocale& PolishLocale() {
    static const QLocale locale = [] {
        QLocale polish(QLocale::Polish, QLocale::Poland);
        // Large counts read "1234", not "1 234": they are never that large,
        // and a spreadsheet takes a plain number more readily.
        polish.setNumberOptions(QLocale::OmitGroupSeparator);
        return polish;
    }();
    return locale;
}

QDateTime StoredTime(const QString& stored) { return QDateTime::fromString(stored, Qt::ISODate); }

QString DateTimeText(const QString& stored) {
    const QDateTime time = StoredTime(stored);
    // Seconds are dropped, not rounded: 10:00:59 reads 10:00.
    return time.isValid() ? time.toString("yyyy-MM-dd HH:mm") : stored;
}

QString DayText(const QDate& day) { return PolishLocale().toString(day, "d MMMM yyyy"); }

QString DurationText(qint64 seconds) {
    const char* sign = seconds < 0 ? "-" : "";
    // The sign is set apart first, since / and % would carry a minus into each field: -90 gives
    // "-00:01:30".
    const qint64 magnitude = std::llabs(seconds);
    return QString("%1%2:%3:%4")
        .arg(sign)
        .arg(magnitude / 3600, 2, 10, QChar('0'))
        .arg(magnitude / 60 % 60, 2, 10, QChar('0'))
        .arg(magnitude % 60, 2, 10, QChar('0'));
}

QString DecimalText(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    // No "-0,0" for a value that rounds to nothing.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // Negative zero equals 0.0, so this assignment swaps it for plain zero: -0.04 to one place
    // rounds to -0.0 and reads "0,0".
    if (rounded == 0.0) rounded = 0.0;
    return PolishLocale().toString(rounded, 'f', decimals);
}

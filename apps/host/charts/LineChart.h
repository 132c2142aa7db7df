#pragma once
// A chart of one line over days, as a plain value: everything the chart
// library needs to draw it, and nothing of QtCharts, so that what a chart
// shows is decided (and tested) in the host without loading that library.
// The helpers below give the axes the host's charts share.

#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

// One point of the line: when (milliseconds since the epoch) and its value.
struct ChartPoint {
    qint64 when;
    double value;
};

// The dates along the bottom: the start of `from` to the start of `to`.
struct DaysAxis {
    QDate from;
    QDate to;
    QString format;  // of a tick's label, as QDateTime::toString takes it
    QString title;   // below the labels; may be empty
    int ticks = 2;
};

// The values up the side, from `low` to `high`: `ticks` evenly spread, or,
// when `interval` is above 0, a tick at every multiple of it.
struct ValueAxis {
    double low = 0;
    double high = 1;
    int ticks = 2;
    double interval = 0;
    QString labelFormat;  // printf-like: "%d %%", "%d"
};

struct LineChart {
    QString title;
    QColor colour;
    std::vector<ChartPoint> points;  // oldest first
    DaysAxis days;
    ValueAxis values;
};

// The days from `first` to `last`, a day wider on each side so that a point
// never sits on the frame; the labels short enough for a narrow chart, the
// year below them when it is one.  Today alone when either day is invalid.
DaysAxis DaysAround(QDate first, QDate last);
// The days `points` span, as DaysAround gives them (today when there are none).
DaysAxis DaysAround(const std::vector<ChartPoint>& points);
// 0 to 100 %, a tick every 20.
ValueAxis PercentAxis();
// Whole numbers from 0 to one above `top` (at least 1), about eight ticks at most.
ValueAxis WholeNumberAxis(int top);

/*
 * Works out the ranges, tick counts and label formats of a chart's axes from plain dates and
 * numbers. The overload that takes points finds their earliest and latest day and passes them to
 * the one that takes dates, whose fallback for invalid dates also serves a chart without points.
 */
#include "charts/LineChart.h"

#include <QDateTime>
#include <algorithm>

DaysAxis DaysAround(QDate first, QDate last) {
    if (!first.isValid() || !last.isValid()) first = last = QDate::currentDate();
    DaysAxis axis;
    axis.from = first.addDays(-1);
    axis.to = last.addDays(1);
    const bool oneYear = axis.from.year() == axis.to.year();
    axis.format = oneYear ? "d.MM" : "d.MM.yy";
    axis.title = oneYear ? QString::number(axis.from.year()) : QString();
    // One day gives a range of 2 days and 3 ticks; 1 to 5 May gives 6 days, and the 7 is cut to 5.
    axis.ticks = std::clamp(static_cast<int>(axis.from.daysTo(axis.to)) + 1, 3, 5);
    return axis;
}

DaysAxis DaysAround(const std::vector<ChartPoint>& points) {
    if (points.empty()) return DaysAround(QDate(), QDate());
    const auto [first, last] = std::minmax_element(
        points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; });
    return DaysAround(QDateTime::fromMSecsSinceEpoch(first->when).date(),
                      QDateTime::fromMSecsSinceEpoch(last->when).date());
}

ValueAxis PercentAxis() {
    ValueAxis axis;
    axis.low = 0;
    axis.high = 100;
    axis.ticks = 6;
    axis.labelFormat = "%d %%";
    return axis;
}

ValueAxis WholeNumberAxis(int top) {
    top = std::max(top, 1);
    ValueAxis axis;
    axis.low = 0;
    axis.high = top + 1;
    // A top of 20 gives 21 / 8 = 2; a top of 3 gives 0, raised to 1 because an interval of 0 would
    // mean evenly spread ticks.
    axis.interval = std::max(1, (top + 1) / 8);
    axis.labelFormat = "%d";
    return axis;
}

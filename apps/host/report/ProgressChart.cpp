/*
 * Turns session records into a drawable chart: graded sessions with a readable start become points
 * in time order, and the date axis and, for levels, the value axis are then fitted to those
 * points, so the points must be collected first.
 */
#include "report/ProgressChart.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

#include "report/Formats.h"
#include "report/SessionTable.h"

namespace {

std::vector<ChartPoint> PointsOf(const std::vector<SessionRecord>& sessions, ProgressMeasure measure) {
    std::vector<ChartPoint> points;
    for (const SessionRecord& s : sessions) {
        const QDateTime started = StoredTime(s.started);
        // A session whose stored start cannot be read has no place on the time axis.
        if (!started.isValid()) continue;
        std::optional<double> value;
        if (measure == ProgressMeasure::CorrectShare) value = CorrectShare(s);
        else if (const std::optional<int> level = LevelReached(s)) value = *level;
        // An ungraded session yields no value and so no point, rather than a zero.
        if (value) points.push_back({started.toMSecsSinceEpoch(), *value});
    }
    std::sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; });
    return points;
}

}  // namespace

LineChart ProgressChart(const std::vector<SessionRecord>& sessions, ProgressMeasure measure) {
    const bool share = measure == ProgressMeasure::CorrectShare;
    LineChart chart;
    chart.title = QString::fromUtf8(share ? quantity::kCorrectShare : "Poziom trudności");
    chart.colour = share ? QColor(40, 110, 200) : QColor(200, 100, 20);
    chart.points = PointsOf(sessions, measure);
    chart.days = DaysAround(chart.points);
    if (share) {
        chart.values = PercentAxis();
    } else {
        // Whole levels only, from 0 to a little above the highest reached.
        int top = 1;
        // Levels 2, 5 and 3 give a top of 5; with no points it stays 1.
        for (const ChartPoint& p : chart.points) top = std::max(top, static_cast<int>(p.value));
        chart.values = WholeNumberAxis(top);
    }
    return chart;
}

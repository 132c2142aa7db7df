/*
 * Collects one dated point per usable session, sorts the points by time, and only then derives the
 * day axis from them; the value axis does not depend on the data.
 */
#include "report/ContrastChart.h"

#include <QDateTime>
#include <algorithm>

#include "report/AnswerTable.h"
#include "report/Formats.h"

LineChart ContrastChart(const std::vector<SessionContrasts>& sessions, spelling::Contrast contrast) {
    LineChart chart;
    chart.title = QString::fromUtf8("%1: zapisane dobrze (%)").arg(QString::fromUtf8(spelling::ContrastLabel(contrast)));
    chart.colour = QColor(120, 60, 170);
    for (const SessionContrasts& session : sessions) {
        const std::optional<double> share = RightShare(session.tally.Figures(contrast));
        const QDateTime started = StoredTime(session.started);
        // A session without a share, or whose start does not parse, leaves no point instead of a
        // false 0 %.
        if (share && started.isValid()) chart.points.push_back({started.toMSecsSinceEpoch(), *share});
    }
    std::sort(chart.points.begin(), chart.points.end(),
              [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; });
    chart.days = DaysAround(chart.points);
    chart.values = PercentAxis();
    return chart;
}

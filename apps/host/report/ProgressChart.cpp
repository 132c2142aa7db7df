#include "report/ProgressChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <optional>

#include "report/Formats.h"
#include "report/SessionTable.h"

namespace {

struct Point {
    qint64 when;  // ms since the epoch
    double value;
};

std::vector<Point> PointsOf(const std::vector<SessionRecord>& sessions, ProgressMeasure measure) {
    std::vector<Point> points;
    for (const SessionRecord& s : sessions) {
        const QDateTime started = StoredTime(s.started);
        if (!started.isValid()) continue;
        std::optional<double> value;
        if (measure == ProgressMeasure::CorrectShare) value = CorrectShare(s);
        else if (const std::optional<int> level = LevelReached(s)) value = *level;
        if (value) points.push_back({started.toMSecsSinceEpoch(), *value});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.when < b.when; });
    return points;
}

}  // namespace

QDateTimeAxis* MakeDateAxis(QChart* chart, QDate first, QDate last) {
    auto* axis = new QDateTimeAxis(chart);
    if (!first.isValid() || !last.isValid()) first = last = QDate::currentDate();
    const QDate from = first.addDays(-1), to = last.addDays(1);
    const bool oneYear = from.year() == to.year();
    axis->setFormat(oneYear ? "d.MM" : "d.MM.yy");
    axis->setTitleText(oneYear ? QString::number(from.year()) : QString());
    axis->setRange(from.startOfDay(), to.startOfDay());
    axis->setTickCount(std::clamp(static_cast<int>(from.daysTo(to)) + 1, 3, 5));
    return axis;
}

QChart* MakeProgressChart(const std::vector<SessionRecord>& sessions, ProgressMeasure measure) {
    const bool share = measure == ProgressMeasure::CorrectShare;
    auto* chart = new QChart;
    chart->setTitle(QString::fromUtf8(share ? quantity::kCorrectShare : "Poziom trudności"));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));

    const std::vector<Point> points = PointsOf(sessions, measure);
    auto* series = new QLineSeries(chart);
    series->setPointsVisible(true);
    series->setPen(QPen(share ? QColor(40, 110, 200) : QColor(200, 100, 20), 2.5));
    for (const Point& p : points) series->append(static_cast<qreal>(p.when), p.value);
    chart->addSeries(series);

    QDateTimeAxis* dates =
        points.empty() ? MakeDateAxis(chart, {}, {})
                       : MakeDateAxis(chart, QDateTime::fromMSecsSinceEpoch(points.front().when).date(),
                                      QDateTime::fromMSecsSinceEpoch(points.back().when).date());
    auto* values = new QValueAxis(chart);
    if (share) {
        values->setRange(0, 100);
        values->setTickCount(6);
        values->setLabelFormat("%d %%");
    } else {
        // Whole levels only, from 1 to a little above the highest reached.
        int top = 1;
        for (const Point& p : points) top = std::max(top, static_cast<int>(p.value));
        values->setRange(0, top + 1);
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(0);
        values->setTickInterval(std::max(1, (top + 1) / 8));
        values->setLabelFormat("%d");
    }
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(dates);
    series->attachAxis(values);
    return chart;
}

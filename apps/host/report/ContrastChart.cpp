#include "report/ContrastChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "report/AnswerTable.h"
#include "report/Formats.h"
#include "report/ProgressChart.h"

QChart* MakeContrastChart(const std::vector<SessionContrasts>& sessions, spelling::Contrast contrast) {
    auto* chart = new QChart;
    chart->setTitle(QString::fromUtf8("%1: zapisane dobrze (%)").arg(QString::fromUtf8(spelling::ContrastLabel(contrast))));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto* series = new QLineSeries(chart);
    series->setPointsVisible(true);
    series->setPen(QPen(QColor(120, 60, 170), 2.5));
    QDate first, last;
    for (const SessionContrasts& session : sessions) {
        const std::optional<double> share = RightShare(session.tally.Figures(contrast));
        const QDateTime started = StoredTime(session.started);
        if (!share || !started.isValid()) continue;
        series->append(static_cast<qreal>(started.toMSecsSinceEpoch()), *share);
        if (!first.isValid() || started.date() < first) first = started.date();
        if (!last.isValid() || started.date() > last) last = started.date();
    }
    chart->addSeries(series);
    QDateTimeAxis* dates = MakeDateAxis(chart, first, last);
    auto* values = new QValueAxis(chart);
    values->setRange(0, 100);
    values->setTickCount(6);
    values->setLabelFormat("%d %%");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(dates);
    series->attachAxis(values);
    return chart;
}

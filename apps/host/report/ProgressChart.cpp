#include "report/ProgressChart.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

#include "HostText.h"
#include "report/SessionTable.h"

QChart* MakeProgressChart(const std::vector<SessionRecord>& sessions) {
    auto* chart = new QChart;
    chart->setTitle(Say("Postępy", "Progress"));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* share = new QLineSeries(chart);
    share->setName(Say("Dobre odpowiedzi (%)", "Correct answers (%)"));
    share->setPointsVisible(true);
    share->setPen(QPen(QColor(40, 110, 200), 2.5));
    auto* level = new QLineSeries(chart);
    level->setName(Say("Poziom", "Level"));
    level->setPointsVisible(true);
    level->setPen(QPen(QColor(220, 120, 30), 2.5));

    int firstNumber = 0, lastNumber = 1, topLevel = 1;
    for (const SessionRecord& s : sessions) {
        if (const std::optional<double> p = CorrectShare(s)) share->append(s.number, *p);
        if (const std::optional<int> l = LevelReached(s)) {
            level->append(s.number, *l);
            topLevel = std::max(topLevel, *l);
        }
        if (firstNumber == 0 || s.number < firstNumber) firstNumber = s.number;
        lastNumber = std::max(lastNumber, s.number);
    }
    chart->addSeries(share);
    chart->addSeries(level);

    auto* sessionAxis = new QValueAxis(chart);
    sessionAxis->setTitleText(Say("Sesja", "Session"));
    sessionAxis->setLabelFormat("%d");
    sessionAxis->setRange(std::max(0, firstNumber - 1), lastNumber + 1);
    sessionAxis->setTickType(QValueAxis::TicksDynamic);
    sessionAxis->setTickAnchor(0);
    sessionAxis->setTickInterval(std::max(1, (lastNumber - firstNumber + 2) / 10));
    auto* shareAxis = new QValueAxis(chart);
    shareAxis->setTitleText(Say("% dobrych", "% correct"));
    shareAxis->setRange(0, 100);
    shareAxis->setLabelFormat("%d");
    auto* levelAxis = new QValueAxis(chart);
    levelAxis->setTitleText(Say("Poziom", "Level"));
    levelAxis->setRange(0, topLevel + 1);
    levelAxis->setLabelFormat("%d");
    levelAxis->setTickType(QValueAxis::TicksDynamic);
    levelAxis->setTickAnchor(0);
    levelAxis->setTickInterval(std::max(1, (topLevel + 1) / 8));

    chart->addAxis(sessionAxis, Qt::AlignBottom);
    chart->addAxis(shareAxis, Qt::AlignLeft);
    chart->addAxis(levelAxis, Qt::AlignRight);
    share->attachAxis(sessionAxis);
    share->attachAxis(shareAxis);
    level->attachAxis(sessionAxis);
    level->attachAxis(levelAxis);
    return chart;
}

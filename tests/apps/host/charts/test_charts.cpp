// The host's charts: what a progress chart shows, decided without the chart
// library (points in time order, sessions that cannot be drawn left out,
// the axes' ranges), and the chart library itself, found through the run
// path and drawing what it is given, or named with the reason when it
// cannot be used.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include "apps/host/report/ReportFixture.h"
#include "charts/ChartFunctions.h"
#include "charts/Charts.h"
#include "common/QtPrinters.h"
#include "report/ProgressChart.h"

namespace {

using namespace reportfixture;

struct DaysCase {
    const char* name;
    QDate first, last;
    QDate from, to;
    QString format, title;
    int ticks;
};
void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.name; }

class ChartDays : public ::testing::TestWithParam<DaysCase> {};

TEST_P(ChartDays, SpanTheDaysWithADayToSpareOnEachSide) {
    const DaysCase& c = GetParam();
    const DaysAxis axis = DaysAround(c.first, c.last);
    EXPECT_EQ(axis.from, c.from);
    EXPECT_EQ(axis.to, c.to);
    EXPECT_EQ(axis.format, c.format);
    EXPECT_EQ(axis.title, c.title);
    EXPECT_EQ(axis.ticks, c.ticks);
}

const DaysCase kDays[] = {
    {"OneDay", {2026, 3, 5}, {2026, 3, 5}, {2026, 3, 4}, {2026, 3, 6}, "d.MM", "2026", 3},
    {"FourDays", {2026, 3, 5}, {2026, 3, 6}, {2026, 3, 4}, {2026, 3, 7}, "d.MM", "2026", 4},
    {"AMonth", {2026, 3, 1}, {2026, 3, 28}, {2026, 2, 28}, {2026, 3, 29}, "d.MM", "2026", 5},
    {"OverNewYear", {2025, 12, 20}, {2026, 1, 10}, {2025, 12, 19}, {2026, 1, 11}, "d.MM.yy", "", 5},
    // The spare day alone crosses the year: the labels say which.
    {"EndingOnNewYearsEve", {2025, 12, 30}, {2025, 12, 31}, {2025, 12, 29}, {2026, 1, 1}, "d.MM.yy", "", 4},
};
INSTANTIATE_TEST_SUITE_P(Spans, ChartDays, ::testing::ValuesIn(kDays),
                         [](const ::testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.name); });

TEST(ChartDays, WithoutADayShowToday) {
    const QDate today = QDate::currentDate();
    for (const DaysAxis& axis : {DaysAround(QDate(), QDate(2026, 3, 5)), DaysAround(std::vector<ChartPoint>{})}) {
        EXPECT_EQ(axis.from, today.addDays(-1));
        EXPECT_EQ(axis.to, today.addDays(1));
    }
}

qint64 March(int day) { return QDateTime(QDate(2026, 3, day), QTime(10, 0)).toMSecsSinceEpoch(); }

TEST(ProgressChart, DrawsGradedSessionsInTheOrderTheyStarted) {
    std::vector<SessionRecord> sessions = {Graded(3, 9, 9, 10, 2, 3), Graded(1, 2, 5, 10, 1, 1),
                                           TooShort(2, 5), Graded(4, 12, 7, 10, 3, 4)};
    SessionRecord unknownStart = Graded(5, 13, 10, 10, 4, 4);
    unknownStart.started = "not a time";
    sessions.push_back(unknownStart);

    const LineChart share = ProgressChart(sessions, ProgressMeasure::CorrectShare);
    ASSERT_EQ(share.points.size(), 3u);
    EXPECT_EQ(share.points[0].when, March(2));
    EXPECT_DOUBLE_EQ(share.points[0].value, 50);
    EXPECT_EQ(share.points[1].when, March(9));
    EXPECT_DOUBLE_EQ(share.points[1].value, 90);
    EXPECT_EQ(share.points[2].when, March(12));
    EXPECT_DOUBLE_EQ(share.points[2].value, 70);
    EXPECT_EQ(share.days.from, QDate(2026, 3, 1));
    EXPECT_EQ(share.days.to, QDate(2026, 3, 13));
    EXPECT_DOUBLE_EQ(share.values.low, 0);
    EXPECT_DOUBLE_EQ(share.values.high, 100);
    EXPECT_EQ(share.values.labelFormat, "%d %%");

    const LineChart level = ProgressChart(sessions, ProgressMeasure::Level);
    ASSERT_EQ(level.points.size(), 3u);
    EXPECT_DOUBLE_EQ(level.points[0].value, 1);
    EXPECT_DOUBLE_EQ(level.points[2].value, 4);
    EXPECT_NE(level.title, share.title);
    EXPECT_NE(level.colour, share.colour);
}

TEST(ProgressChart, CountsLevelsInWholeStepsJustAboveTheHighest) {
    struct {
        int top;
        double high;
        double interval;
    } const cases[] = {{1, 2, 1}, {4, 5, 1}, {7, 8, 1}, {15, 16, 2}, {30, 31, 3}};
    for (const auto& c : cases) {
        const LineChart chart = ProgressChart({Graded(1, 3, 5, 10, 1, c.top)}, ProgressMeasure::Level);
        EXPECT_DOUBLE_EQ(chart.values.low, 0) << c.top;
        EXPECT_DOUBLE_EQ(chart.values.high, c.high) << c.top;
        EXPECT_DOUBLE_EQ(chart.values.interval, c.interval) << c.top;
        EXPECT_EQ(chart.values.labelFormat, "%d");
    }
    // No graded session: still a scale from 0 to 2, not an empty one.
    EXPECT_DOUBLE_EQ(ProgressChart({}, ProgressMeasure::Level).values.high, 2);
}

// How many pixels of `image` are near `colour`.
int PixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 30)
                ++count;
        }
    return count;
}

TEST(ChartLibrary, IsFoundThroughTheRunPathAndDrawsTheLineInItsColour) {
    QString whyNot;
    ASSERT_NE(LoadedCharts(&whyNot), nullptr) << whyNot.toStdString();

    const LineChart chart = ProgressChart(Lucja().sessions, ProgressMeasure::CorrectShare);
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawChart(painter, QRectF(0, 0, 600, 300), QSizeF(450, 225), chart), "");
    }
    // The line and its six points, in the chart's colour, and nothing of it outside the area.
    EXPECT_GT(PixelsNear(image, chart.colour), 300);
    QImage blank(600, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    {
        QPainter painter(&blank);
        EXPECT_EQ(DrawChart(painter, QRectF(0, 0, 300, 300), QSizeF(225, 225), chart), "");
    }
    EXPECT_EQ(PixelsNear(blank.copy(300, 0, 300, 300), chart.colour), 0);
}

TEST(ChartLibrary, AViewIsMadeOnlyWithItsFirstChart) {
    ChartView view;
    view.resize(500, 300);
    EXPECT_EQ(view.Inner(), nullptr);
    EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());

    view.Show(ProgressChart(Lucja().sessions, ProgressMeasure::Level));
    auto* inner = qobject_cast<QGraphicsView*>(view.Inner());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->scene(), nullptr);
    const qsizetype items = inner->scene()->items().size();
    EXPECT_GT(items, 0);
    // A later chart takes the first one's place in the same view.
    view.Show(ProgressChart(Lucja(3).sessions, ProgressMeasure::Level));
    EXPECT_EQ(view.Inner(), inner);
    EXPECT_EQ(view.findChildren<QGraphicsView*>().size(), 1);
}

TEST(ChartLibrary, OneThatCannotBeUsedIsNamedWithTheReason) {
    QString whyNot;
    EXPECT_EQ(OpenChartLibrary("tbz_no_such_charts.so", &whyNot), nullptr);
    EXPECT_TRUE(whyNot.contains("tbz_no_such_charts.so")) << whyNot.toStdString();
    // A library of the program, found along the run path, but not the chart library.
    EXPECT_EQ(OpenChartLibrary("libtbzvcl.so", &whyNot), nullptr);
    EXPECT_TRUE(whyNot.contains(KW_BIN_DIR "/libtbzvcl.so")) << whyNot.toStdString();
}

}  // namespace

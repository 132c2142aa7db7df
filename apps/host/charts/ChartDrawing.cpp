// The chart library's side of ChartFunctions.h: a LineChart made into a
// QChart, shown in a QChartView or drawn onto any painter (the PDF's).
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "charts/ChartFunctions.h"

namespace {

// The chart is returned without an owner: Show hands it to a view, Draw to a scene. The series and
// both axes are its children and go with it.
QChart* MakeChart(const LineChart& plan) {
    auto* chart = new QChart;
    chart->setTitle(plan.title);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto* series = new QLineSeries(chart);
    series->setPointsVisible(true);
    series->setPen(QPen(plan.colour, 2.5));
    // The horizontal value is milliseconds since the epoch, the unit in which QDateTimeAxis places
    // its dates.
    for (const ChartPoint& p : plan.points) series->append(static_cast<qreal>(p.when), p.value);
    chart->addSeries(series);

    auto* days = new QDateTimeAxis(chart);
    days->setFormat(plan.days.format);
    days->setTitleText(plan.days.title);
    days->setRange(plan.days.from.startOfDay(), plan.days.to.startOfDay());
    days->setTickCount(plan.days.ticks);

    auto* values = new QValueAxis(chart);
    values->setRange(plan.values.low, plan.values.high);
    // An interval puts ticks at multiples counted from the anchor 0; without one the ticks are
    // spread evenly, so 6 ticks over 0 to 100 stand 20 apart.
    if (plan.values.interval > 0) {
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(0);
        values->setTickInterval(plan.values.interval);
    } else {
        values->setTickCount(plan.values.ticks);
    }
    values->setLabelFormat(plan.values.labelFormat);

    // attachAxis takes only an axis that the series' own chart already holds, so the series and
    // both axes are added first.
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(values);
    return chart;
}

QWidget* NewView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

void Show(QWidget* view, const LineChart& plan) {
    auto* chartView = qobject_cast<QChartView*>(view);
    if (!chartView) return;  // not a view of newView's
    // setChart gives the new chart to the view and the old one back to the caller, so the old one
    // is deleted here, once the view has let go of it.
    QChart* old = chartView->chart();
    chartView->setChart(MakeChart(plan));
    delete old;
}

void Draw(QPainter& painter, const QRectF& area, const QSizeF& layoutSize, const LineChart& plan) {
    QGraphicsScene scene;
    QChart* chart = MakeChart(plan);
    // The scene owns the chart from here, and both end with this call.
    scene.addItem(chart);
    chart->resize(layoutSize);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The source is the size the chart really took, which its minimum size can make larger than
    // layoutSize. By default render keeps the proportions, so a layout shaped unlike the area
    // leaves part of it empty.
    scene.render(&painter, area, QRectF(QPointF(0, 0), chart->size()));
}

// The values stand in the order of the struct's fields. The table is static, so the pointer given
// out holds for as long as the library stays loaded.
const ChartFunctions kFunctions = {kChartFunctionsVersion, NewView, Show, Draw};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ChartFunctions* tbz_chart_functions() { return &kFunctions; }

#pragma once
// The host's charts, drawn by the chart library (ChartFunctions.h), which is
// loaded the first time a chart is wanted and then stays: a start that draws
// no chart never loads it.
//
// ChartView is the window's place for one chart: a plain widget until its
// first Show, which loads the library and puts the library's chart view in
// it.  When the library cannot be loaded, a view says why in its place and
// DrawChart returns why; the reason names the library and what dlopen said.

#include <QString>
#include <QWidget>

#include "charts/LineChart.h"

class QLabel;
class QPainter;
class QRectF;
class QSizeF;
struct ChartFunctions;

// The chart library's table, loaded on the first call; nullptr, with the
// reason in `whyNot`, when it cannot be.
const ChartFunctions* LoadedCharts(QString* whyNot);
// A chart library of that file name, loaded now (LoadedCharts' step, which
// a test gives a missing or a foreign library); nullptr, with the reason.
const ChartFunctions* OpenChartLibrary(const char* name, QString* whyNot);

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    // Shows `chart` in place of what was shown.
    void Show(const LineChart& chart);
    // The library's view, once the first chart is shown (nullptr before, and
    // when the library could not be loaded).
    QWidget* Inner() const { return inner_; }

private:
    QWidget* inner_ = nullptr;
    QLabel* whyNot_ = nullptr;
};

// `chart` laid out at `layoutSize` and drawn stretched into `area`; an empty
// text, or why it could not be drawn.
[[nodiscard]] QString DrawChart(QPainter& painter, const QRectF& area, const QSizeF& layoutSize, const LineChart& chart);

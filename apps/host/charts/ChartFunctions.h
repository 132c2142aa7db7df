#pragma once
// The boundary of the chart library, tbz_charts.so: the only code of the
// host that uses QtCharts.  The host loads it with dlopen the first time a
// chart is drawn (Charts.h), so that a start maps neither QtCharts nor the
// OpenGL libraries it brings.  It lies beside the program (the build tree's
// bin/, the installed lib/tbz-host/) and is found through the program's run
// path.  Both sides are built from one tree with one compiler, so the
// boundary is C++; only the one entry below is looked up by name.
//
// kChartFunctionsVersion goes up whenever this table or LineChart changes,
// so that a library left from another build is refused, not called.

#include "charts/LineChart.h"

class QPainter;
class QRectF;
class QSizeF;
class QWidget;

inline constexpr int kChartFunctionsVersion = 1;
inline constexpr const char* kChartLibraryName = "tbz_charts.so";
inline constexpr const char* kChartFunctionsEntry = "tbz_chart_functions";

struct ChartFunctions {
    int version;  // kChartFunctionsVersion of the library's build
    // A new, empty chart view (a picture, not a control: Tab passes it by).
    QWidget* (*newView)(QWidget* parent);
    // `chart` in a view newView made, in place of what it showed.
    void (*show)(QWidget* view, const LineChart& chart);
    // `chart` laid out at `layoutSize` and drawn stretched into `area`
    // (a layout smaller than the area draws its text larger).
    void (*draw)(QPainter& painter, const QRectF& area, const QSizeF& layoutSize, const LineChart& chart);
};

extern "C" {
// The library's table; the one name the host looks up.
const ChartFunctions* tbz_chart_functions();
using ChartFunctionsEntry = const ChartFunctions* (*)();
}

#include "charts/Charts.h"

#include <dlfcn.h>

#include <QLabel>
#include <QVBoxLayout>

#include "HostText.h"
#include "charts/ChartFunctions.h"

// A bare name makes the dynamic loader look along the program's run path,
// which is the program's own folder in the build tree and when installed.
const ChartFunctions* OpenChartLibrary(const char* name, QString* whyNot) {
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *whyNot = Say("nie można załadować %1 (%2)", "cannot load %1 (%2)")
                      .arg(QString::fromUtf8(name), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    auto entry = reinterpret_cast<ChartFunctionsEntry>(dlsym(library, kChartFunctionsEntry));
    const ChartFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->version != kChartFunctionsVersion) {
        *whyNot = Say("%1 pochodzi z innej wersji programu", "%1 is of another version of the program")
                      .arg(QString::fromUtf8(name));
        dlclose(library);
        return nullptr;
    }
    return functions;
}

// Loaded once and kept; a failure is not retried (the files do not change
// while the program runs).
const ChartFunctions* LoadedCharts(QString* whyNot) {
    struct Loaded {
        QString whyNot;
        const ChartFunctions* functions = OpenChartLibrary(kChartLibraryName, &whyNot);
    };
    static const Loaded loaded;
    if (!loaded.functions && whyNot) *whyNot = loaded.whyNot;
    return loaded.functions;
}

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ChartView::Show(const LineChart& chart) {
    if (!inner_ && !whyNot_) {
        QString whyNot;
        if (const ChartFunctions* charts = LoadedCharts(&whyNot)) {
            inner_ = charts->newView(this);
            layout()->addWidget(inner_);
        } else {
            whyNot_ = new QLabel(Say("Wykres niedostępny: %1", "No chart: %1").arg(whyNot), this);
            whyNot_->setWordWrap(true);
            whyNot_->setAlignment(Qt::AlignCenter);
            layout()->addWidget(whyNot_);
        }
    }
    if (inner_) LoadedCharts(nullptr)->show(inner_, chart);
}

QString DrawChart(QPainter& painter, const QRectF& area, const QSizeF& layoutSize, const LineChart& chart) {
    QString whyNot;
    const ChartFunctions* charts = LoadedCharts(&whyNot);
    if (!charts) return whyNot;
    charts->draw(painter, area, layoutSize, chart);
    return {};
}

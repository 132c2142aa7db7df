#include "charts/Charts.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <QLabel>
#include <QVBoxLayout>
#include <cstddef>
#include <vector>

#include "HostText.h"
#include "charts/ChartFunctions.h"

namespace {

// The folders the dynamic loader searches for the program's own libraries,
// in its order: LD_LIBRARY_PATH, the program's run path ($ORIGIN made the
// program's folder), the system's.  Searched here rather than by dlopen
// with a bare name, which looks along the run path of the object calling
// it: a sanitizer's run-time library that stands in for dlopen would be
// that object.
std::vector<QByteArray> LibraryFolders() {
    std::vector<QByteArray> folders;
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return folders;
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) return folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

}  // namespace

const ChartFunctions* OpenChartLibrary(const char* name, QString* whyNot) {
    QByteArray path;
    for (const QByteArray& folder : LibraryFolders())
        if (access((folder + "/" + name).constData(), F_OK) == 0) {
            path = folder + "/" + name;
            break;
        }
    if (path.isEmpty()) {
        *whyNot = Say("nie ma %1 w folderach programu", "there is no %1 in the program's folders")
                      .arg(QString::fromUtf8(name));
        return nullptr;
    }
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *whyNot = Say("nie można załadować %1 (%2)", "cannot load %1 (%2)")
                      .arg(QString::fromUtf8(path), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    auto entry = reinterpret_cast<ChartFunctionsEntry>(dlsym(library, kChartFunctionsEntry));
    const ChartFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->version != kChartFunctionsVersion) {
        *whyNot = Say("%1 pochodzi z innej wersji programu", "%1 is of another version of the program")
                      .arg(QString::fromUtf8(path));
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

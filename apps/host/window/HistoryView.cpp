#include "window/HistoryView.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "report/ProgressChart.h"
#include "report/SessionTable.h"

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    const std::vector<SessionColumn>& columns = SessionColumns();
    table_ = new QTableWidget(0, static_cast<int>(columns.size()), this);
    table_->setObjectName("historyTable");
    QStringList headers;
    for (const SessionColumn& column : columns) headers << column.header;
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    chart_ = new QChartView(this);
    chart_->setObjectName("historyChart");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(260);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // The chart is made as the splitter comes on screen, before it shares
    // its height out by what the chart view asks for.
    splitter->installEventFilter(this);
    splitter->addWidget(table_);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    Show({});
}

void HistoryView::Show(const std::vector<SessionRecord>& sessions) {
    const std::vector<SessionColumn>& columns = SessionColumns();
    table_->setRowCount(static_cast<int>(sessions.size()));
    for (std::size_t row = 0; row < sessions.size(); ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(columns[c].text(sessions[row]));
            item->setTextAlignment(Qt::AlignVCenter | (columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft));
            if (sessions[row].Failed()) item->setForeground(QColor(170, 40, 40));
            table_->setItem(static_cast<int>(row), static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
    if (!sessions.empty()) table_->scrollToBottom();
    sessions_ = sessions;
    chartStale_ = true;
    if (isVisible()) RefreshChart();
}

bool HistoryView::eventFilter(QObject* watched, QEvent* event) {
    // A hidden splitter gets neither: it is being shown, or is on screen.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && chartStale_) RefreshChart();
    return QWidget::eventFilter(watched, event);
}

void HistoryView::RefreshChart() {
    QChart* old = chart_->chart();
    chart_->setChart(MakeProgressChart(sessions_));
    delete old;
    chartStale_ = false;
}

#pragma once
// A patient's history in the window: the table of sessions above the
// progress chart.  The chart is laid out only when the view is on screen:
// the window starts on its other tab, and each patient chosen there would
// otherwise lay out a chart nobody sees.

#include <QWidget>
#include <vector>

#include "store/SessionRecord.h"

class QTableWidget;
class QChartView;

class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);
    void Show(const std::vector<SessionRecord>& sessions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshChart();

    QTableWidget* table_;
    QChartView* chart_;
    std::vector<SessionRecord> sessions_;
    bool chartStale_ = true;
};

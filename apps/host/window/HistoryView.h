#pragma once
// A patient's history in the window: the table of sessions above the
// progress chart.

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

private:
    QTableWidget* table_;
    QChartView* chart_;
};

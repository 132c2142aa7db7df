#pragma once
// A patient's history in the window: the table of sessions, beside it what
// the chosen session was set to, and below them the two progress charts
// (correct answers, level).  The session's details are where a view of its
// single tasks belongs once the results carry them.  The charts are laid
// out only when the view is on screen: the window starts on its other tab,
// and each patient chosen there would otherwise lay out charts nobody sees.

#include <QWidget>
#include <vector>

#include "store/SessionRecord.h"

class QTableWidget;
class QChartView;
class QLabel;

class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);
    void Show(const std::vector<SessionRecord>& sessions);
    // The session of the chosen row, or nullptr.
    const SessionRecord* ChosenSession() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosen();
    void RefreshCharts();

    std::vector<SessionRecord> sessions_;
    QTableWidget* table_;
    QLabel* details_;
    QChartView* shareChart_;
    QChartView* levelChart_;
    bool chartsStale_ = true;
};

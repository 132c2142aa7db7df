#pragma once
// A patient's history in the window: the table of sessions, beside it what
// the chosen session was set to, and below them the two progress charts
// (correct answers, level).  The session's details are where a view of its
// single tasks belongs once the results carry them.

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

private:
    void ShowChosen();

    std::vector<SessionRecord> sessions_;
    QTableWidget* table_;
    QLabel* details_;
    QChartView* shareChart_;
    QChartView* levelChart_;
};

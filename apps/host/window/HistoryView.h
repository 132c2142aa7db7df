#pragma once
// A patient's history in the window: the table of sessions; beside it what
// the chosen session was set to and the therapist's note on it, which the
// therapist writes here; below them the two progress charts (correct
// answers, level).  The session's details are where a view of its single
// tasks belongs once the results carry them.
//
// A note is handed on to be kept (NoteWritten) when "Zapisz notatkę" is
// pressed, when the note loses the keyboard, and before another session is
// chosen or the history is shown anew, so nothing typed is lost.
//
// The charts are made only when the view is on screen: the window starts on
// its other tab, and each patient chosen there would otherwise lay out
// charts nobody sees (and a start would load the chart library).

#include <QWidget>
#include <vector>

#include "store/SessionRecord.h"

class ChartView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);
    // Shows `sessions`; the session chosen before stays chosen when it is
    // among them, else the latest is.
    void Show(const std::vector<SessionRecord>& sessions);
    // The session of the chosen row, or nullptr.
    const SessionRecord* ChosenSession() const;
    // Chooses the session of that row id; false when it is not shown.
    bool ChooseSession(std::int64_t sessionId);
    // Whether notes can be written (a database that takes writes).
    void SetNotesWritable(bool writable);
    // The widgets of the view in the order Tab visits them.
    QList<QWidget*> TabStops() const;

signals:
    // The therapist wrote a note on the session of that row id.
    void NoteWritten(std::int64_t sessionId, const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosen();
    void RefreshCharts();
    // Hands on the note typed for the session shown, when it differs from the kept one.
    void HandOnNote();

    std::vector<SessionRecord> sessions_;
    std::int64_t noteSession_ = 0;  // the session the note editor shows
    bool notesWritable_ = true;
    QTableWidget* table_;
    QLabel* details_;
    QPlainTextEdit* note_;
    QPushButton* saveNote_;
    ChartView* shareChart_;
    ChartView* levelChart_;
    bool chartsStale_ = true;
};

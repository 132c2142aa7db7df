#pragma once
// A patient's history in the window: the table of sessions; beside it what
// the chosen session was set to and the therapist's note on it, which the
// therapist writes here; below them the two progress charts (correct
// answers, level) and, in tabs beside them, the chosen session's tasks
// attempt by attempt (the letters written otherwise marked, a filter for the
// wrong answers) and the patient's spelling contrasts: their figures over
// every session and the chart of the chosen one over the sessions' dates.
//
// A note is handed on to be kept (NoteWritten) when "Zapisz notatkę" is
// pressed, when the note loses the keyboard, and before another session is
// chosen or the history is shown anew, so nothing typed is lost.
//
// The charts are made, and the attempts read, only when the view is on
// screen and then only for the tab shown: the window starts on its other
// tab, and each patient chosen there would otherwise lay out charts and read
// attempts nobody sees (and a start would load the chart library).

#include <QWidget>
#include <functional>
#include <vector>

#include "report/AnswerAnalysis.h"
#include "store/SessionRecord.h"

class ChartView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

// Where the history reads the attempts from (the store); an empty one reads none.
struct AnswerSource {
    std::function<std::vector<AnswerRecord>(std::int64_t sessionId)> session;
    std::function<AnswersBySession()> patient;
};

class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);
    // Shows `sessions`, their attempts read from `answers`; the session
    // chosen before stays chosen when it is among them, else the latest is.
    void Show(const std::vector<SessionRecord>& sessions, AnswerSource answers = {});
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
    // Brings the tab shown up to date, when the view is on screen.
    void RefreshShown();
    void RefreshCharts();
    void RefreshTasks();
    void RefreshContrasts();
    void ShowContrastChart();
    // Hands on the note typed for the session shown, when it differs from the kept one.
    void HandOnNote();

    std::vector<SessionRecord> sessions_;
    std::int64_t noteSession_ = 0;  // the session the note editor shows
    bool notesWritable_ = true;
    QTableWidget* table_;
    QLabel* details_;
    QPlainTextEdit* note_;
    QPushButton* saveNote_;
    QTabWidget* tabs_;
    ChartView* shareChart_;
    ChartView* levelChart_;
    QCheckBox* missedOnly_;
    QLabel* tasksSummary_;
    QTableWidget* tasks_;
    QLabel* contrastsSummary_;
    QTableWidget* contrasts_;
    ChartView* contrastChart_;
    AnswerSource answers_;
    std::vector<AnswerRecord> sessionAnswers_;  // of the session shown in the task list
    std::vector<SessionContrasts> contrastsBySession_;
    std::vector<spelling::Contrast> contrastRows_;  // the contrast of each row of contrasts_
    bool chartsStale_ = true;
    bool tasksStale_ = true;
    bool contrastsStale_ = true;
};

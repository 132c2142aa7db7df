/*
 * Shows one patient's sessions in a table, with the chosen session's details and note beside it,
 * and tabs below for progress charts, single attempts and spelling contrasts. Show replaces the
 * sessions and the answer source, keeps the chosen session where it can, and marks the three tabs
 * stale; ShowChosen then follows the table's current row. A stale tab is rebuilt by RefreshShown
 * when it is on screen, so answers are not fetched for a tab nobody has opened. A typed note
 * leaves through NoteWritten, and HandOnNote must run before the shown session or the list
 * changes, since it compares the text with the record it belongs to.
 */
#include "window/HistoryView.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "charts/Charts.h"
#include "report/AnswerTable.h"
#include "report/ContrastChart.h"
#include "report/Formats.h"
#include "report/ProgressChart.h"
#include "report/SessionTable.h"
#include "window/RichTextDelegate.h"

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

// The widest a column of long texts (hints, state, note) grows, in pixels.
constexpr int kLongTextColumn = 220;

ChartView* NewChartView(QWidget* parent, const char* name) {
    auto* view = new ChartView(parent);
    view->setObjectName(name);
    view->setMinimumHeight(220);
    return view;
}

// A session that did not end as sessions do stands apart: failed in red,
// interrupted (the program ended inside it) in brown on a pale background,
// one running in another copy in blue; the last two in italics.
void MarkState(QTableWidgetItem& item, SessionState state) {
    // font() returns a copy, so the italics take effect only through setFont at the end. Done and
    // Failed return before that and stay upright.
    QFont font = item.font();
    switch (state) {
    case SessionState::Done: return;
    case SessionState::Failed: item.setForeground(QColor(170, 40, 40)); return;
    case SessionState::Interrupted:
        item.setForeground(QColor(130, 80, 0));
        item.setBackground(QColor(255, 243, 214));
        break;
    case SessionState::Running: item.setForeground(QColor(30, 80, 170)); break;
    }
    font.setItalic(true);
    item.setFont(font);
}

// A read-only table of whole rows, one chosen at a time.
QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then moves on to the next widget instead of walking through the cells.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QTableWidgetItem* NewCell(const QString& text, bool numeric) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    return item;
}

// Taken from the same AnswerColumns() that RefreshTasks fills the rows by, so header and cell at
// one index belong together.
QStringList AnswerHeaders() {
    QStringList headers;
    for (const AnswerColumn& column : AnswerColumns()) headers << column.header;
    return headers;
}

QStringList ContrastHeaders() {
    QStringList headers;
    for (const ContrastColumn& column : ContrastColumns()) headers << column.header;
    return headers;
}

// "Próby: 24 · dobrze 18 · źle 4 · minął czas 1 · pominięte 1"
QString TasksSummaryText(const std::vector<AnswerRecord>& answers) {
    // Without this, a session with no attempts would read as one with 0 tasks and 0 attempts.
    if (answers.empty()) return Pl("Ta sesja nie zapisała pojedynczych odpowiedzi.");
    std::map<AnswerOutcome, int> counts;
    int tasks = 0;
    for (const AnswerRecord& a : answers) {
        // A first use of an outcome starts its count at 0. Tasks are told by the highest task
        // number, not by counting records, because one task may take several attempts: records
        // with tasks 1, 1 and 2 give 2 tasks and 3 attempts.
        ++counts[a.outcome];
        tasks = std::max(tasks, a.task);
    }
    QStringList parts{Pl("Zadania: %1 · próby: %2").arg(tasks).arg(answers.size())};
    // The list fixes the order of the parts, whatever order the attempts came in. An outcome that
    // did not occur is left out rather than shown as 0.
    for (const AnswerOutcome outcome : {AnswerOutcome::Right, AnswerOutcome::Wrong, AnswerOutcome::TimeOut,
                                        AnswerOutcome::Skipped, AnswerOutcome::PassedOver})
        if (counts[outcome] > 0) parts << Pl("%1: %2").arg(OutcomeText(outcome)).arg(counts[outcome]);
    return parts.join(Pl(" · "));
}

// What the chosen session was set to and how it went, as a few lines.
QString DetailsText(const SessionRecord& s) {
    // The lines are joined with <br> and shown as rich text, so texts taken from the record are
    // escaped first; a "<" in one would otherwise be read as markup. The setup lines appear only
    // when the settings could be put in words, and the mean answer time only when there is one.
    const SettingsInWords setup = SessionSetup(s);
    QStringList lines;
    lines << Pl("<b>Sesja %1</b> · %2").arg(s.number).arg(DateTimeText(s.started).toHtmlEscaped());
    lines << Pl("Stan: %1").arg(SessionStateText(s).toHtmlEscaped());
    if (setup.known) {
        lines << Pl("Materiał: %1").arg(setup.material.toHtmlEscaped());
        lines << Pl("Podpowiedzi: %1").arg(HintsText(setup).toHtmlEscaped());
    }
    if (const std::optional<double> mean = MeanAnswerSeconds(s))
        lines << Pl("%1: %2").arg(Pl(quantity::kMeanAnswerTime), DecimalText(*mean, 1));
    return lines.join("<br>");
}

}  // namespace

// Builds the widgets as children of this view, which deletes them with itself. The tables have no
// rows yet, so their signals stay quiet while later members are still unset; the closing Show({})
// puts everything into its empty state.
HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    const std::vector<SessionColumn>& columns = SessionColumns();
    QStringList headers;
    for (const SessionColumn& column : columns) headers << column.header;
    table_ = NewTable(this, "historyTable", headers);
    // The score column is found by its header, so it keeps its explanation when the columns are
    // reordered.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].header == Pl(quantity::kScore))
            table_->horizontalHeaderItem(static_cast<int>(c))->setToolTip(ScoreExplanation());
    // This also fires when only the column changes; ShowChosen returns early then.
    connect(table_, &QTableWidget::currentCellChanged, this, [this] { ShowChosen(); });

    details_ = new QLabel(this);
    details_->setObjectName("sessionDetails");
    details_->setWordWrap(true);
    details_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setMinimumWidth(260);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName("sessionNote");
    // Tab leaves the note for the next widget instead of typing a tab character.
    note_->setTabChangesFocus(true);
    note_->setPlaceholderText(Pl("Co zauważyłeś w tej sesji…"));
    // Lets eventFilter see the note lose focus, so a note is handed on without the button being
    // pressed.
    note_->installEventFilter(this);
    auto* noteLabel = new QLabel(Pl("Notat&ka do sesji:"), this);
    noteLabel->setBuddy(note_);
    saveNote_ = new QPushButton(Pl("Zapisz no&tatkę"), this);
    saveNote_->setObjectName("saveNote");
    connect(saveNote_, &QPushButton::clicked, this, [this] { HandOnNote(); });
    // The chosen session: its details and note; a table of its single tasks
    // (phrase, expected and typed words, attempts, time, hints) goes below
    // them, and the patient's spelling contrasts beside the charts.
    auto* detailsPane = new QWidget(this);
    auto* detailsLayout = new QVBoxLayout(detailsPane);
    detailsLayout->setContentsMargins(6, 0, 0, 0);
    detailsLayout->addWidget(details_);
    detailsLayout->addWidget(noteLabel);
    detailsLayout->addWidget(note_, 1);
    detailsLayout->addWidget(saveNote_, 0, Qt::AlignRight);

    shareChart_ = NewChartView(this, "shareChart");
    levelChart_ = NewChartView(this, "levelChart");
    auto* charts = new QWidget(this);
    auto* chartsLayout = new QHBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    chartsLayout->addWidget(shareChart_, 1);
    chartsLayout->addWidget(levelChart_, 1);

    missedOnly_ = new QCheckBox(Pl("Tylko błędne odpowiedzi"), this);
    missedOnly_->setObjectName("missedOnly");
    missedOnly_->setToolTip(Pl("Odpowiedzi źle wpisane i te, na które minął czas"));
    // The filter changes the rows only, but they are made in RefreshTasks, so the tab is marked
    // stale and rebuilt.
    connect(missedOnly_, &QCheckBox::toggled, this, [this] {
        tasksStale_ = true;
        RefreshShown();
    });
    tasksSummary_ = new QLabel(this);
    tasksSummary_->setObjectName("tasksSummary");
    tasks_ = NewTable(this, "taskTable", AnswerHeaders());
    // Draws the cells for which RefreshTasks stores HTML under kRichTextRole.
    tasks_->setItemDelegate(new RichTextDelegate(tasks_));
    tasks_->setWordWrap(false);
    auto* tasksPane = new QWidget(this);
    auto* tasksLayout = new QVBoxLayout(tasksPane);
    tasksLayout->setContentsMargins(4, 4, 4, 4);
    auto* tasksTop = new QHBoxLayout;
    tasksTop->addWidget(tasksSummary_, 1);
    tasksTop->addWidget(missedOnly_);
    tasksLayout->addLayout(tasksTop);
    tasksLayout->addWidget(tasks_, 1);

    contrastsSummary_ = new QLabel(this);
    contrastsSummary_->setObjectName("contrastsSummary");
    contrastsSummary_->setWordWrap(true);
    contrasts_ = NewTable(this, "contrastTable", ContrastHeaders());
    connect(contrasts_, &QTableWidget::currentCellChanged, this, [this] { ShowContrastChart(); });
    contrastChart_ = NewChartView(this, "contrastChart");
    auto* contrastsPane = new QWidget(this);
    auto* contrastsLayout = new QVBoxLayout(contrastsPane);
    contrastsLayout->setContentsMargins(4, 4, 4, 4);
    contrastsLayout->addWidget(contrastsSummary_);
    auto* contrastsBody = new QHBoxLayout;
    contrastsBody->addWidget(contrasts_, 3);
    contrastsBody->addWidget(contrastChart_, 2);
    contrastsLayout->addLayout(contrastsBody, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("historyTabs");
    tabs_->addTab(charts, Pl("Postęp&y"));
    tabs_->addTab(tasksPane, Pl("Zadan&ia sesji"));
    tabs_->addTab(contrastsPane, Pl("&Błędy pisowni"));
    // Connected after the tabs are added, since adding the first one already changes the current
    // tab.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { RefreshShown(); });

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(table_);
    top->addWidget(detailsPane);
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    // The charts are made as the splitter comes on screen, before it shares
    // its height out by what the chart views ask for.
    splitter->installEventFilter(this);
    splitter->addWidget(top);
    splitter->addWidget(tabs_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    Show({});
}

void HistoryView::Show(const std::vector<SessionRecord>& sessions, AnswerSource answers) {
    // Must come first: the typed text belongs to a session of the old list, which is replaced
    // below.
    HandOnNote();
    answers_ = std::move(answers);
    // The pointer leads into sessions_, so the id is copied out before the assignment makes it
    // invalid.
    const SessionRecord* before = ChosenSession();
    const std::int64_t chosenId = before ? before->id : 0;
    sessions_ = sessions;
    const std::vector<SessionColumn>& columns = SessionColumns();
    {
        // Changing rows and the current cell would call ShowChosen on a half-filled table. It is
        // called once below instead.
        const QSignalBlocker blocker(table_);
        table_->setRowCount(static_cast<int>(sessions_.size()));
        for (std::size_t row = 0; row < sessions_.size(); ++row) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                auto* item = new QTableWidgetItem(columns[c].text(sessions_[row]));
                item->setTextAlignment(Qt::AlignVCenter | (columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft));
                MarkState(*item, sessions_[row].state);
                // A long text shows whole when the mouse rests on it.
                if (columns[c].wraps) item->setToolTip(item->text());
                table_->setItem(static_cast<int>(row), static_cast<int>(c), item);
            }
        }
        table_->resizeColumnsToContents();
        // Texts that may run long take a column of readable width, not the whole table.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].wraps && table_->columnWidth(static_cast<int>(c)) > kLongTextColumn)
                table_->setColumnWidth(static_cast<int>(c), kLongTextColumn);
        // The session chosen before stays chosen if the new list still has it, wherever it now
        // stands. Otherwise the last row is taken: row 2 of three sessions.
        if (!sessions_.empty() && !ChooseSession(chosenId)) {
            table_->setCurrentCell(static_cast<int>(sessions_.size()) - 1, 0);
            table_->scrollToBottom();
        }
    }
    // Makes ShowChosen load the details and note afresh when the same stored session stays chosen,
    // as its record may have changed. It also keeps the HandOnNote in there from comparing the old
    // text with the new records.
    noteSession_ = 0;
    chartsStale_ = contrastsStale_ = tasksStale_ = true;
    ShowChosen();
    RefreshShown();
}

// Finds the session by id and makes its row current, which shows it through the table's signal
// unless the caller blocks that, as Show does. An id of 0 names no stored session, so it is
// refused; for it and for an unknown id the choice stays as it was.
bool HistoryView::ChooseSession(std::int64_t sessionId) {
    if (sessionId == 0) return false;
    for (std::size_t row = 0; row < sessions_.size(); ++row)
        if (sessions_[row].id == sessionId) {
            table_->setCurrentCell(static_cast<int>(row), 0);
            table_->scrollToItem(table_->item(static_cast<int>(row), 0));
            return true;
        }
    return false;
}

void HistoryView::SetNotesWritable(bool writable) {
    notesWritable_ = writable;
    ShowChosen();
}

QList<QWidget*> HistoryView::TabStops() const {
    return {table_, note_, saveNote_, tabs_, missedOnly_, tasks_, contrasts_};
}

// Sends the note only if it differs from the kept one, so the button, a loss of focus and a change
// of session can all call this without writing twice. Spaces and line breaks at the ends do not
// count as a change: "abc " over a kept "abc" sends nothing.
void HistoryView::HandOnNote() {
    if (noteSession_ == 0 || !notesWritable_) return;
    const QString typed = note_->toPlainText();
    for (const SessionRecord& s : sessions_)
        if (s.id == noteSession_ && s.note != typed.trimmed()) {
            // The kept notes are updated before the signal goes out. A receiver that calls Show
            // gets back into HandOnNote, which then finds no difference and does not send again.
            const std::int64_t id = noteSession_;
            // Handed on once: the kept note is what was typed from now on.
            for (SessionRecord& kept : sessions_)
                if (kept.id == id) kept.note = typed.trimmed();
            emit NoteWritten(id, typed);
            // Leaves the loop at once, because a receiver may have replaced sessions_ while the
            // signal was handled.
            return;
        }
}

// Watches the note and the outer splitter. It takes no event away: each goes on to its widget.
bool HistoryView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == note_) {
        if (event->type() == QEvent::FocusOut) HandOnNote();
        return QWidget::eventFilter(watched, event);
    }
    // A hidden splitter gets neither: it is being shown, or is on screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) RefreshShown();
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the current tab if it is stale. A hidden view or tab keeps its flag until eventFilter
// or a change of tab calls this again; after Show with the charts in front, the tasks and
// contrasts wait until their tabs are opened.
void HistoryView::RefreshShown() {
    if (!isVisible()) return;
    QWidget* shown = tabs_->currentWidget();
    if (chartsStale_ && shown->isAncestorOf(shareChart_)) RefreshCharts();
    if (tasksStale_ && shown->isAncestorOf(tasks_)) RefreshTasks();
    if (contrastsStale_ && shown->isAncestorOf(contrasts_)) RefreshContrasts();
}

void HistoryView::RefreshCharts() {
    shareChart_->Show(ProgressChart(sessions_, ProgressMeasure::CorrectShare));
    levelChart_->Show(ProgressChart(sessions_, ProgressMeasure::Level));
    chartsStale_ = false;
}

void HistoryView::RefreshTasks() {
    tasksStale_ = false;
    const SessionRecord* chosen = ChosenSession();
    // The source may hold no function, and a session with id 0 has no stored answers to ask for;
    // both give an empty list.
    sessionAnswers_ = chosen && chosen->id != 0 && answers_.session ? answers_.session(chosen->id)
                                                                     : std::vector<AnswerRecord>{};
    // The summary counts every attempt of the session, even while the table is limited to the
    // missed ones.
    tasksSummary_->setText(chosen ? TasksSummaryText(sessionAnswers_) : Pl("Brak sesji."));
    const std::vector<AnswerColumn>& columns = AnswerColumns();
    const bool missedOnly = missedOnly_->isChecked();
    // Rows are appended one by one because the filter may skip answers, so a row number is not an
    // index into sessionAnswers_.
    tasks_->setRowCount(0);
    for (const AnswerRecord& answer : sessionAnswers_) {
        if (missedOnly && !MissedAttempt(answer)) continue;
        const int row = tasks_->rowCount();
        tasks_->insertRow(row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            QTableWidgetItem* item = NewCell(columns[c].text(answer), columns[c].numeric);
            if (columns[c].html) item->setData(kRichTextRole, columns[c].html(answer));
            tasks_->setItem(row, static_cast<int>(c), item);
        }
    }
    tasks_->resizeColumnsToContents();
}

// Covers all the patient's sessions, not the chosen one, so choosing another session does not make
// this tab stale.
void HistoryView::RefreshContrasts() {
    contrastsStale_ = false;
    contrastsBySession_ = ContrastsBySession(sessions_, answers_.patient ? answers_.patient() : AnswersBySession{});
    spelling::SpellingTally all;
    int sessionsWithAnswers = 0;
    for (const SessionContrasts& session : contrastsBySession_) {
        all.Merge(session.tally);
        // Sessions without typed answers are left out of the count: tallies of 10, 0 and 5 read as
        // 15 words in 2 sessions.
        if (session.tally.Answers() > 0) ++sessionsWithAnswers;
    }
    contrastsSummary_->setText(
        all.Answers() == 0
            ? Pl("Brak wpisanych odpowiedzi do oceny pisowni.")
            : Pl("Wpisane słowa: %1 w sesjach: %2. Liczą się tylko litery wpisane przez pacjenta, "
                 "nie te pokazane przez podpowiedź. Wybierz kontrast, by zobaczyć go na wykresie.")
                  .arg(all.Answers())
                  .arg(sessionsWithAnswers));
    // The current row is an index into the old contrastRows_, so the contrast is read before the
    // list is replaced. Its row may differ in the new one.
    std::optional<spelling::Contrast> before;
    if (const int row = contrasts_->currentRow(); row >= 0 && row < static_cast<int>(contrastRows_.size()))
        before = contrastRows_[static_cast<std::size_t>(row)];
    contrastRows_ = ContrastsHeld(all);
    const std::vector<ContrastColumn>& columns = ContrastColumns();
    {
        const QSignalBlocker blocker(contrasts_);
        contrasts_->setRowCount(static_cast<int>(contrastRows_.size()));
        // The first row is chosen when nothing was chosen before or that contrast is no longer
        // held.
        int chosenRow = 0;
        for (std::size_t row = 0; row < contrastRows_.size(); ++row) {
            const spelling::Contrast contrast = contrastRows_[row];
            if (contrast == before) chosenRow = static_cast<int>(row);
            for (std::size_t c = 0; c < columns.size(); ++c)
                contrasts_->setItem(static_cast<int>(row), static_cast<int>(c),
                                    NewCell(columns[c].text(contrast, all.Figures(contrast)), columns[c].numeric));
        }
        contrasts_->resizeColumnsToContents();
        if (!contrastRows_.empty()) contrasts_->setCurrentCell(chosenRow, 0);
    }
    ShowContrastChart();
}

// Draws from contrastsBySession_ as RefreshContrasts left it, so moving between rows fetches no
// answers.
void HistoryView::ShowContrastChart() {
    const int row = contrasts_->currentRow();
    if (row < 0 || row >= static_cast<int>(contrastRows_.size())) {
        // With no data the contrast passed here only fills the parameter; the title is replaced
        // below.
        LineChart none = ContrastChart({}, spelling::Contrast::Other);
        none.title = Pl("Brak wpisanych słów do pokazania");
        contrastChart_->Show(none);
        return;
    }
    contrastChart_->Show(ContrastChart(contrastsBySession_, contrastRows_[static_cast<std::size_t>(row)]));
}

// Relies on row n of the table being sessions_[n], so the table must not be sorted on its own. The
// pointer holds until sessions_ is next replaced; null means no row is current.
const SessionRecord* HistoryView::ChosenSession() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(sessions_.size())) return nullptr;
    return &sessions_[static_cast<std::size_t>(row)];
}

void HistoryView::ShowChosen() {
    const SessionRecord* chosen = ChosenSession();
    // Moving along the row of the session already shown must not reload the note over what is
    // being typed.
    if (chosen && chosen->id == noteSession_) return;
    // Runs while noteSession_ and the editor still belong to the session being left.
    HandOnNote();
    details_->setText(chosen ? DetailsText(*chosen) : Pl("Brak sesji."));
    // A session without a row of its own (held while the database takes none) takes no note yet.
    noteSession_ = chosen ? chosen->id : 0;
    note_->setPlainText(chosen ? chosen->note : QString());
    const bool writable = notesWritable_ && noteSession_ != 0;
    // A note that cannot be written stays enabled, so it can still be read and copied. The field
    // is disabled only when no session is chosen.
    note_->setReadOnly(!writable);
    note_->setEnabled(chosen != nullptr);
    saveNote_->setEnabled(writable);
    // Only the tasks depend on the chosen session; the charts and contrasts span all of them.
    tasksStale_ = true;
    RefreshShown();
}

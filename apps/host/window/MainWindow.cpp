/*
 * Builds the therapist's window and runs it until it is closed. Choosing a patient drives the
 * rest: PatientChosen keeps the panel's edits for the patient loaded before, loads the new one's
 * settings, history and material, and UpdateActions then sets which buttons work. Three members
 * tie the steps together: changeStamp_ marks the state of the store already shown, panelKept_ the
 * panel values last loaded or kept, and inSession_ holds back timers and saves while a session
 * runs. The module's panel is lent to a form inside the window and must be given back before the
 * module is unloaded.
 */
#include "window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include "HostText.h"
#include "module/ModuleHost.h"
#include "qt/QtEmbed.h"
#include "report/Formats.h"
#include "report/Reports.h"
#include "report/SessionTable.h"
#include "session/SessionEnd.h"
#include "session/SessionRunner.h"
#include "store/DatabaseChoice.h"
#include "store/PatientNames.h"
#include "store/UnsavedSessions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ModalLoop.h"
#include "win/WinApi.h"
#include "window/HistoryView.h"
#include "window/MaterialTab.h"
#include "window/PatientDialog.h"
#include "window/SaveDialogs.h"

namespace {

// The list item carries the patient's row id, so CurrentPatient and FilterPatients look the
// patient up by id and not by the text shown, which has a suffix for archived patients.
constexpr int kIdRole = Qt::UserRole;
constexpr int kArchivedRole = Qt::UserRole + 1;
// How often the window looks what other copies of the program changed.
constexpr int kOtherCopiesLookMs = 2000;
// How often a session no place took is tried again.
constexpr int kUnkeptRetryMs = 30000;
// An end signal is noted when it comes and acted on from a timer, so the window closes from its
// own event loop, about 200 ms later at a regular tick.
constexpr int kEndSignalLookMs = 200;
// How long a message of something that happened stays in the status bar.
constexpr int kEventMessageMs = 20000;
// When the window looks whether sound will play.
constexpr int kSoundLookDelayMs = 300;

// The literals hold UTF-8 bytes, so they are decoded as such whatever the locale of the computer
// is.
QString Pl(const char* text) { return QString::fromUtf8(text); }

// The last session in a line: how it went, in the history's words.
QString SessionSummary(const SessionOutcome& outcome) {
    // The line grows by what is known: number, start and state come first, the figures follow for
    // a graded session, and the duration when one can be told.
    const SessionRecord& s = outcome.record;
    // Both texts go in through one arg call, which fills %2 and %3 in a single pass, so a percent
    // mark with a digit inside the first text is not taken for a placeholder.
    QString line = Pl("Sesja %1 (%2): %3").arg(s.number).arg(DateTimeText(s.started), SessionStateText(s));
    // Graded is the condition for reading s.results, which is dereferenced below without another
    // check.
    if (Graded(s))
        line += Pl(" · dobrze %1 z %2 · poziom %3 · wynik %4")
                    .arg(s.results->Correct)
                    .arg(s.results->Total)
                    .arg(LevelText(s), DecimalText(s.results->Score, 1));
    if (const std::optional<qint64> seconds = SessionSeconds(s)) line += Pl(" · czas %1").arg(DurationText(*seconds));
    return line;
}

// Why sounds will not be heard, in the therapist's words; empty when they will.
QString SoundProblem(const winapi::SoundOutput& output) {
    const QString detail = QString::fromStdString(output.problem);
    switch (output.state) {
    case winapi::SoundState::Heard: return {};
    case winapi::SoundState::SwitchedOff:
        return Pl("dźwięk wyłączono zmienną środowiska SDL_AUDIODRIVER=%1").arg(QString::fromStdString(output.driver));
    case winapi::SoundState::NoDevice:
        return Pl("nie udało się otworzyć urządzenia dźwiękowego (%1)").arg(detail.isEmpty() ? Pl("brak urządzenia") : detail);
    case winapi::SoundState::NoLibrary: return Pl("brak biblioteki dźwięku SDL2 (pakiet libsdl2-2.0-0)");
    }
    // Reached only by a state not named above; it counts as no problem, so no notice is shown.
    return {};
}

// The events in the panel after which its values may have changed.
bool MayChangePanel(QEvent::Type type) {
    // Releases and not presses, because by then the control has seen the press that changes it.
    // FocusOut adds the editors that take over their text only when the keyboard leaves them.
    return type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease || type == QEvent::FocusOut;
}

// A button that tests and the tab order find by its name.
QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// A bold, larger font for a heading or the Start button.
void Emphasise(QWidget* widget, int larger) {
    // Starts from the widget's present font, so the sizes keep their relation to the desktop's
    // setting. With larger = 0, as for the patients' heading, the text only turns bold.
    QFont font = widget->font();
    font.setPointSize(font.pointSize() + larger);
    font.setBold(true);
    widget->setFont(font);
}

// The history reads a patient's attempts from the store when it shows them.
AnswerSource AnswersIn(const PatientStore& store, std::int64_t patientId) {
    // Nothing is read here: the history calls these when it needs the attempts. The store is held
    // by reference and must outlive the view, while the patient's id is copied, so a later choice
    // in the list does not change whose attempts are read.
    return {[&store](std::int64_t sessionId) { return store.Answers(sessionId); },
            [&store, patientId] { return store.PatientAnswers(patientId); }};
}

}  // namespace

MainWindow::MainWindow(const HostOptions& options, TApplication& app, ModuleHost& module, PatientStore& store)
    : options_(options), app_(app), module_(module), store_(store), settings_(store, module),
      location_(DatabaseToOpen(options.databasePath)) {
    setObjectName("mainWindow");
    auto* splitter = new QSplitter(this);
    splitter->addWidget(BuildPatientsPane());
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(right);
    tabs_->setObjectName("tabs");
    tabs_->addTab(BuildExercisePane(), Pl("Ć&wiczenie"));
    tabs_->addTab(BuildHistoryPane(), Pl("&Historia"));
    material_ = new MaterialTab(store_, module_, tabs_);
    tabs_->addTab(material_, Pl("&Materiał"));
    rightLayout->addWidget(tabs_, 1);
    // Below both tabs: Start is at hand whichever tab is shown.
    rightLayout->addWidget(BuildSessionBar());
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    BuildMenus();
    BuildShortcuts();
    // The database's state stays in view; what happens shows beside it for a while.
    storeState_ = new QLabel(this);
    storeState_->setObjectName("storeState");
    statusBar()->addPermanentWidget(storeState_);
    resize(1280, 800);
    // The panel's changes are seen wherever in it they are made.
    qApp->installEventFilter(this);

    // Needs the widgets built above: it writes the title, the message and the reload button and,
    // when the module starts, embeds the panel and calls PatientChosen, which reaches into the
    // list, the history, the material tab and the session bar. The list is still empty then, so
    // that call shows the window without a patient.
    LoadModule();
    ShowStoreState();
    // One load of the list and of the chosen patient's settings and history.
    if (options_.patient.isEmpty() || !SelectPatient(options_.patient)) ReloadPatients(0);
    // Taken once the list and history are loaded; otherwise the first tick of TakeInOtherCopies
    // would see an unknown stamp and load them a second time.
    changeStamp_ = store_.ChangeStamp();
    patients_->setFocus();

    otherCopies_ = new QTimer(this);
    connect(otherCopies_, &QTimer::timeout, this, [this] { TakeInOtherCopies(); });
    otherCopies_->start(kOtherCopiesLookMs);
    // Made but not started: StartSession starts it when a session found no place, and KeepUnkept
    // stops it when none is held any more.
    retry_ = new QTimer(this);
    connect(retry_, &QTimer::timeout, this, [this] { KeepUnkept(); });
    // A logout: the session (if one runs) ends as Esc would, then the window closes.
    endWatch_ = new QTimer(this);
    connect(endWatch_, &QTimer::timeout, this, [this] {
        // During a session this look does nothing, since the session has its own loop and reports
        // the signal in outcome.endSignal. The first tick after StartSession clears inSession_
        // closes the window.
        if (EndSignal() == 0 || inSession_) return;
        // A message box waiting for an answer would keep the program open.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        close();
    });
    endWatch_->start(kEndSignalLookMs);
    // Opening the sound device takes a moment: once the window is up, well before a session.
    QTimer::singleShot(kSoundLookDelayMs, this, [this] { ShowSoundOutput(); });
}

MainWindow::~MainWindow() {
    // Removed before the panel is taken apart, because the events this causes would otherwise
    // still pass through eventFilter and could queue another look at the panel.
    qApp->removeEventFilter(this);
    // Has to happen while the module is still loaded; RunMainWindow unloads it only after this
    // destructor has run.
    ReleasePanel();
}

void MainWindow::BuildMenus() {
    // UpdateActions greys out the buttons but not these entries, so ExportReport and ExportData
    // check for a patient themselves and do nothing without one.
    QMenu* file = menuBar()->addMenu(Pl("&Plik"));
    QAction* report = file->addAction(Pl("Raport PDF pacjenta…"), this, [this] { ExportReport(false); });
    report->setShortcut(QKeySequence::Print);
    file->addAction(Pl("Raport PDF wszystkich pacjentów…"), this, [this] { ExportReport(true); });
    QAction* data = file->addAction(Pl("Eksport danych pacjenta…"), this, [this] { ExportData(); });
    data->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    file->addAction(Pl("Nazwa placówki w raportach…"), this, [this] { SetClinic(); });
    file->addAction(Pl("Baza danych…"), this, [this] { ChooseDatabase(); });
    file->addSeparator();
    QAction* quit = file->addAction(Pl("&Zakończ"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, [this] { close(); });
}

void MainWindow::BuildShortcuts() {
    // Wraps round at both ends. With three tabs, a step back from the first gives (0 - 1 + 3) % 3
    // = 2, the last one, and a step on from the last gives (2 + 1 + 3) % 3 = 0. Adding the count
    // first matters, as -1 % 3 is -1 in C++ and no tab has that index.
    const auto step = [this](int by) {
        tabs_->setCurrentIndex((tabs_->currentIndex() + by + tabs_->count()) % tabs_->count());
    };
    // Shift+Tab comes as Backtab; both forms of each, and the page keys as well.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        // The old search is selected, so typing replaces it at once.
        search_->selectAll();
    });
}

QWidget* MainWindow::BuildPatientsPane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    auto* heading = new QLabel(Pl("Pac&jenci"), pane);
    Emphasise(heading, 0);
    layout->addWidget(heading);
    search_ = new QLineEdit(pane);
    search_->setObjectName("patientSearch");
    search_->setPlaceholderText(Pl("Szukaj (Ctrl+F)…"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(Pl("&Szukaj:"), pane);
    searchLabel->setBuddy(search_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    layout->addLayout(searchRow);
    patients_ = new QListWidget(pane);
    patients_->setObjectName("patients");
    // A label's mnemonic works only through its buddy, so the list has to exist before the heading
    // can lead to it.
    heading->setBuddy(patients_);
    layout->addWidget(patients_, 1);
    showArchived_ = new QCheckBox(Pl("Pokaż &zarchiwizowanych"), pane);
    showArchived_->setObjectName("showArchived");
    layout->addWidget(showArchived_);
    auto* buttons = new QGridLayout;
    addButton_ = NamedButton(Pl("&Nowy…"), "addButton", pane);
    editButton_ = NamedButton(Pl("&Dane…"), "editButton", pane);
    editButton_->setToolTip(Pl("Imię i nazwisko, rok urodzenia, rozpoznanie, terapeuta"));
    archiveButton_ = NamedButton(Pl("&Archiwizuj"), "archiveButton", pane);
    deleteButton_ = NamedButton(Pl("&Usuń…"), "deleteButton", pane);
    buttons->addWidget(addButton_, 0, 0);
    buttons->addWidget(editButton_, 0, 1);
    buttons->addWidget(archiveButton_, 1, 0);
    buttons->addWidget(deleteButton_, 1, 1);
    shareButton_ = NamedButton(Pl("Wspó&lni terapeuci…"), "shareButton", pane);
    shareButton_->setToolTip(Pl("Terapeuci przychodni, którzy widzą tego pacjenta i mogą z nim ćwiczyć"));
    buttons->addWidget(shareButton_, 2, 0, 1, 2);
    layout->addLayout(buttons);
    // Comes for clicks, arrow keys and the moves FilterPatients makes while the therapist types a
    // search. It does not come from FillPatientList, which blocks the signal; the callers of that
    // method call PatientChosen themselves where it is needed.
    connect(patients_, &QListWidget::currentItemChanged, this, [this] { PatientChosen(); });
    connect(patients_, &QListWidget::itemActivated, this, [this] { EditPatient(); });
    connect(shareButton_, &QPushButton::clicked, this, [this] { SharePatient(); });
    connect(search_, &QLineEdit::textChanged, this, [this] { FilterPatients(); });
    // Enter ends the search in the list, where the arrow keys can go on from the patient found.
    connect(search_, &QLineEdit::returnPressed, this, [this] { patients_->setFocus(Qt::OtherFocusReason); });
    connect(showArchived_, &QCheckBox::toggled, this, [this] {
        // The chosen patient is asked for before the list is rebuilt, so they stay chosen if the
        // new list has them. An archived patient drops out when the box is cleared, and the first
        // patient shown takes their place.
        const std::optional<Patient> current = CurrentPatient();
        ReloadPatients(current ? current->id : 0);
    });
    connect(addButton_, &QPushButton::clicked, this, [this] { AddPatient(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { EditPatient(); });
    connect(archiveButton_, &QPushButton::clicked, this, [this] { ToggleArchived(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { DeletePatient(); });
    pane->setMinimumWidth(280);
    return pane;
}

QWidget* MainWindow::BuildExercisePane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    moduleTitle_ = new QLabel(pane);
    moduleTitle_->setObjectName("moduleTitle");
    Emphasise(moduleTitle_, 6);
    layout->addWidget(moduleTitle_);
    auto* messageRow = new QHBoxLayout;
    moduleMessage_ = new QLabel(pane);
    moduleMessage_->setObjectName("moduleMessage");
    moduleMessage_->setWordWrap(true);
    moduleMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    moduleMessage_->setStyleSheet("QLabel { color: #a01010; background: #fbe9e9; padding: 8px; }");
    reloadButton_ = NamedButton(Pl("Załaduj p&onownie"), "reloadButton", pane);
    connect(reloadButton_, &QPushButton::clicked, this, [this] { LoadModule(); });
    messageRow->addWidget(moduleMessage_, 1);
    messageRow->addWidget(reloadButton_);
    layout->addLayout(messageRow);

    auto* scroll = new QScrollArea(pane);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area is no stop of its own: Tab goes into the panel.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Made without a parent because setWidget below makes the scroll area its owner. With resizing
    // off it keeps the fixed size EmbedPanel gives it, so a window smaller than the panel scrolls
    // and does not squeeze it.
    panelContainer_ = new QWidget;
    panelContainer_->setObjectName("panelContainer");
    scroll->setWidget(panelContainer_);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);
    return pane;
}

QWidget* MainWindow::BuildHistoryPane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    history_ = new HistoryView(pane);
    // The history may hand on a note while PatientChosen is already showing the next patient. The
    // note is therefore stored by the session id it comes with and not through the patient chosen
    // now.
    connect(history_, &HistoryView::NoteWritten, this, [this](std::int64_t id, const QString& note) { KeepNote(id, note); });
    layout->addWidget(history_, 1);
    auto* buttons = new QHBoxLayout;
    reportButton_ = NamedButton(Pl("Raport PD&F…"), "reportButton", pane);
    exportButton_ = NamedButton(Pl("&Eksport danych…"), "exportButton", pane);
    exportButton_->setToolTip(Pl("Arkusz kalkulacyjny (CSV) albo wszystkie dane (JSON)"));
    connect(reportButton_, &QPushButton::clicked, this, [this] { ExportReport(false); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportData(); });
    buttons->addStretch(1);
    buttons->addWidget(reportButton_);
    buttons->addWidget(exportButton_);
    layout->addLayout(buttons);
    return pane;
}

QWidget* MainWindow::BuildSessionBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName("sessionBar");
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    auto* lines = new QVBoxLayout;
    patientLine_ = new QLabel(bar);
    patientLine_->setObjectName("patientLine");
    Emphasise(patientLine_, 1);
    lastSession_ = new QLabel(bar);
    lastSession_->setObjectName("lastSession");
    lastSession_->setWordWrap(true);
    soundNotice_ = new QLabel(bar);
    soundNotice_->setObjectName("soundNotice");
    soundNotice_->setWordWrap(true);
    soundNotice_->setStyleSheet("QLabel { color: #7a4b00; background: #fff3d6; padding: 4px; }");
    // Stays hidden unless ShowSoundOutput finds that sound will not be heard.
    soundNotice_->hide();
    lines->addWidget(patientLine_);
    lines->addWidget(lastSession_);
    lines->addWidget(soundNotice_);
    startButton_ = NamedButton(Pl("&Rozpocznij ćwiczenie"), "startButton", bar);
    Emphasise(startButton_, 3);
    startButton_->setMinimumHeight(48);
    // Out of the click's own handling first: the session runs its own loop.
    connect(startButton_, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { StartSession(); }); });
    layout->addLayout(lines, 1);
    layout->addWidget(startButton_, 0, Qt::AlignVCenter);
    return bar;
}

void MainWindow::SetTabOrder() {
    // Called from EmbedPanel on each load, because the surface of the panel is a new widget each
    // time and has to be put between the reload button and the history.
    QList<QWidget*> order = {search_,       patients_,      showArchived_, addButton_,   editButton_,
                             archiveButton_, deleteButton_, tabs_,         reloadButton_};
    if (QWidget* surface = panelHost_ ? EmbeddedSurface(*panelHost_) : nullptr) order << surface;
    order << history_->TabStops() << reportButton_ << exportButton_ << startButton_;
    // Each call places the second widget right after the first, so the pairs must be linked from
    // front to back: 1 to 2, 2 to 3 and so on. The test i + 1 < size stops at the last pair.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

// ---- the module --------------------------------------------------------------------

void MainWindow::LoadModule() {
    // The reload button comes here too, so something of an earlier try may still be loaded. The
    // panel has to be back in its own window before Unload, which destroys that window.
    ReleasePanel();
    module_.Unload();
    const QString path = options_.modulePath.isEmpty() ? ModuleHost::DefaultModulePath() : options_.modulePath;
    QString error = module_.Load(path);
    // An empty text means success in both steps. Initialize runs only on a module that loaded, and
    // the first reason for a failure is the one shown beside the reload button.
    if (error.isEmpty()) error = module_.Initialize(&app_, ::Screen);
    // Asks whether the module is loaded and not whether there was an error: a module that loaded
    // but did not initialize still shows its name above the message.
    moduleTitle_->setText(module_.Loaded() ? module_.LongName() : Say("Brak modułu ćwiczenia", "No exercise module"));
    setWindowTitle(QString("%1 — tbz-host").arg(module_.Loaded() ? module_.LongName() : QString("tbz-host")));
    moduleMessage_->setText(error);
    moduleMessage_->setVisible(!error.isEmpty());
    reloadButton_->setVisible(!error.isEmpty());
    if (error.isEmpty()) {
        // The defaults are what the panel holds straight after Initialize. They must be read
        // before PatientChosen, which puts a patient's settings over them.
        settings_.SetDefaults(ReadPanelValues(*module_.Panel()));
        EmbedPanel();
        PatientChosen();
    }
    UpdateActions();
}

void MainWindow::EmbedPanel() {
    TPanel* panel = module_.Panel();
    // A panel already embedded is left where it is; embedding it twice would overwrite the note of
    // its first parent.
    if (!panel || panelHost_) return;
    // The module's panel cannot be put into a Qt layout directly. A borderless form is made for
    // it, that form is embedded in panelContainer_, and the panel then becomes the form's child.
    panelHost_ = new TForm(&app_);
    panelHost_->SetBorderStyle(bsNone);
    panelHost_->SetBounds(0, 0, panel->Width(), panel->Height());
    EmbedForm(*panelHost_, *panelContainer_);
    panelHost_->Show();
    // The first parent is noted before SetParent replaces it, since ReleasePanel has to give the
    // panel back there.
    panelHome_.Reset(panel->Parent());
    panel->SetParent(panelHost_);
    // In its own window the panel may sit at an offset; here it starts at the corner of the form.
    // The form's client area and the container then take exactly its size, which is what the
    // scroll area scrolls over.
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panelHost_->SetClientWidth(panel->Width());
    panelHost_->SetClientHeight(panel->Height());
    panelContainer_->setFixedSize(panel->Width(), panel->Height());
    SetTabOrder();
}

void MainWindow::ReleasePanel() {
    if (!panelHost_) return;
    // The panel goes back to its own window, which the module destroys.
    if (TPanel* panel = module_.Panel(); panel && panel->Parent() == panelHost_)
        panel->SetParent(panelHome_.As<TWinControl>());
    // The form is deleted only after the panel has left it, so the panel's parent does not point
    // at a deleted form. The null afterwards lets EmbedPanel work again and makes a second call
    // return at once.
    panelHome_.Reset();
    delete panelHost_;
    panelHost_ = nullptr;
}

// ---- patients ------------------------------------------------------------------

void MainWindow::ShowStoreState() {
    if (!store_.IsOpen()) return;
    // The line is built afresh at each call, one piece for each condition that holds. Each piece
    // fills its own placeholders before it is joined on, so a percent mark in the path is not
    // touched by the later ones.
    QString state = store_.ReadOnlyReason().isEmpty()
                        ? Say("Baza: %1", "Database: %1").arg(store_.Path())
                        : Say("Baza: %1 (tylko do odczytu: %2; wyniki trafią do pliku obok)",
                              "Database: %1 (read-only: %2; results go to a file beside it)")
                              .arg(store_.Path(), store_.ReadOnlyReason());
    if (store_.OnServer() && !store_.Connected())
        state += Say(" · brak połączenia z serwerem (wyniki sesji trafią do folderu danych użytkownika; łączę ponownie)",
                     " · no connection to the server (session results go to the user's data folder; reconnecting)");
    if (store_.OtherCopyOpen())
        state += Say(" · otwarta także w innej kopii programu", " · open in another copy of the program too");
    if (!unkept_.empty())
        state += Say(" · niezapisanych sesji: %1 (ponawiam zapis)", " · sessions not kept yet: %1 (trying again)")
                     .arg(unkept_.size());
    storeState_->setText(state);
}

void MainWindow::TakeInOtherCopies() {
    if (!inSession_ && store_.KeepConnected()) {
        // Back on the server: what was kept in files meanwhile is stored, and
        // what other copies wrote while the notices could not come is read.
        QStringList problems;
        if (const int stored = ImportUnsaved(store_, &problems); stored > 0)
            statusBar()->showMessage(Pl("Połączono ponownie z serwerem; zapisano w bazie sesji z plików: %1.").arg(stored),
                                     kEventMessageMs);
        // A value chosen to differ from the stamp read below, so the early return for an unchanged
        // store is not taken and everything is read again.
        changeStamp_ = -1;
    }
    // Comes before the returns, so the line follows a lost connection or a second copy even when
    // nothing else is to be reloaded.
    ShowStoreState();
    if (!store_.IsOpen() || inSession_) return;
    const qint64 stamp = store_.ChangeStamp();
    // With the same stamp the tick ends here, and the list and history are not rebuilt every two
    // seconds under the therapist's hands.
    if (stamp == changeStamp_) return;
    changeStamp_ = stamp;
    // Compares the choice before and after the rebuild, as FillPatientList announces nothing. If
    // another copy archived the chosen patient and archived ones are hidden, the row is gone, the
    // first one shown is taken, the ids differ and PatientChosen loads the new patient. If the
    // patient was deleted, `before` is already empty, with the same result.
    const std::optional<Patient> before = CurrentPatient();
    FillPatientList(before ? before->id : 0);
    const std::optional<Patient> now = CurrentPatient();
    if (!now || !before || now->id != before->id) {
        PatientChosen();
        return;
    }
    // For the same patient PatientChosen is not called: it would load the settings anew and clear
    // the line about the last session. Only what changed is taken into the panel, and the history
    // is shown again.
    if (settings_.TakeInOtherChanges())
        statusBar()->showMessage(Say("Ustawienia pacjenta %1 zmieniono w innej kopii programu; panel pokazuje je teraz.",
                                     "%1's settings were changed in another copy of the program; the panel shows them now.")
                                     .arg(now->name),
                                 kEventMessageMs);
    history_->Show(store_.Sessions(now->id), AnswersIn(store_, now->id));
    UpdateActions();
}

void MainWindow::ReloadPatients(std::int64_t selectId) {
    // FillPatientList blocks the list's signal, so PatientChosen is called by hand. This gives
    // exactly one load, also when the same patient stays chosen and Qt would announce no change.
    FillPatientList(selectId);
    PatientChosen();
}

void MainWindow::FillPatientList(std::int64_t selectId) {
    // Without this, clearing the list and choosing rows in it would each run PatientChosen,
    // loading patients in passing and keeping the panel's settings halfway through.
    const QSignalBlocker blocker(patients_);
    patients_->clear();
    for (const Patient& p : store_.Patients(showArchived_->isChecked())) {
        auto* item = new QListWidgetItem(p.archived ? Pl("%1 (archiwum)").arg(p.name) : p.name, patients_);
        item->setData(kIdRole, QVariant::fromValue<qlonglong>(p.id));
        item->setData(kArchivedRole, p.archived);
        QStringList facts;
        if (p.birthYear > 0) facts << Pl("ur. %1").arg(p.birthYear);
        if (!p.therapist.isEmpty()) facts << Pl("terapeuta: %1").arg(p.therapist);
        if (!p.diagnosis.isEmpty()) facts << p.diagnosis;
        item->setToolTip(facts.join("\n"));
        if (p.archived) item->setForeground(Qt::gray);
        if (p.id == selectId) patients_->setCurrentItem(item);
    }
    // New rows are all visible, so the search typed earlier is applied again. If it hides the row
    // of selectId, the first row shown is chosen instead; that is why SelectPatient and AddPatient
    // clear the search first.
    FilterPatients();
    if (!patients_->currentItem() && patients_->count() > 0) patients_->setCurrentRow(0);
}

void MainWindow::FilterPatients() {
    // Spaces alone count as no search, and then each row is shown.
    const QString wanted = search_->text().trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < patients_->count(); ++row) {
        QListWidgetItem* item = patients_->item(row);
        // The name is taken from the store, because the text of the row may carry the archive
        // suffix, which would then take part in the match.
        const std::optional<Patient> patient = store_.PatientById(item->data(kIdRole).toLongLong());
        const bool shown = wanted.isEmpty() || (patient && NameMatches(patient->name, wanted));
        item->setHidden(!shown);
        if (shown && !firstShown) firstShown = item;
    }
    // The chosen patient is always one the list shows.
    if (QListWidgetItem* current = patients_->currentItem(); (!current || current->isHidden()) && firstShown)
        patients_->setCurrentItem(firstShown);
}

std::optional<Patient> MainWindow::CurrentPatient() const {
    const QListWidgetItem* item = patients_->currentItem();
    if (!item) return std::nullopt;
    // Read from the store at each call, so the answer also reflects what another copy changed. It
    // is empty when no row is chosen or the store finds nobody of that id, and callers have to
    // check for that.
    return store_.PatientById(item->data(kIdRole).toLongLong());
}

bool MainWindow::SelectPatient(const QString& name) {
    const std::optional<Patient> patient = store_.FindPatient(name);
    if (!patient) return false;
    // Archived patients are listed only while this box is checked, so it must be checked before
    // the list is filled; otherwise the patient asked for would have no row and another one would
    // be chosen.
    if (patient->archived) showArchived_->setChecked(true);
    search_->clear();
    ReloadPatients(patient->id);
    return true;
}

void MainWindow::PatientChosen() {
    // What the panel holds belongs to the patient it was loaded for.
    KeepPanelSettings();
    const std::optional<Patient> patient = CurrentPatient();
    if (patient && module_.Panel()) {
        settings_.Load(patient->id);
        // The values are read back from the panel and not taken from the store, since they are
        // later compared with another reading of the panel. Choosing a patient and touching
        // nothing then counts as no change and writes nothing.
        panelKept_ = ReadPanelValues(*module_.Panel());
    }
    history_->SetNotesWritable(store_.IsOpen() && store_.ReadOnlyReason().isEmpty());
    if (patient) history_->Show(store_.Sessions(patient->id), AnswersIn(store_, patient->id));
    else history_->Show({});
    material_->ShowPatient(patient);
    if (patient) {
        QStringList facts;
        if (patient->birthYear > 0) facts << Pl("ur. %1").arg(patient->birthYear);
        if (!patient->therapist.isEmpty()) facts << Pl("terapeuta: %1").arg(patient->therapist);
        patientLine_->setText(facts.isEmpty() ? patient->name : Pl("%1 (%2)").arg(patient->name, facts.join(", ")));
    } else {
        patientLine_->setText(Pl("Dodaj pacjenta (Nowy…), aby rozpocząć."));
    }
    // The line tells of the session run just before, which need not be this patient's.
    lastSession_->clear();
    UpdateActions();
}

void MainWindow::UpdateActions() {
    const std::optional<Patient> patient = CurrentPatient();
    // Changes to patients need an open database that takes writes. Start and the exports do not
    // depend on it, as the results of a session can go to a file when the database does not take
    // them.
    const bool writable = store_.IsOpen() && store_.ReadOnlyReason().isEmpty();
    addButton_->setEnabled(writable);
    editButton_->setEnabled(writable && patient.has_value());
    archiveButton_->setEnabled(writable && patient.has_value());
    deleteButton_->setEnabled(writable && patient.has_value());
    shareButton_->setVisible(store_.OnServer());
    shareButton_->setEnabled(writable && patient.has_value());
    archiveButton_->setText(patient && patient->archived ? Pl("Przywróć z &archiwum") : Pl("&Archiwizuj"));
    // StartSession checks the same conditions again, because it runs from a queued timer and not
    // inside the click.
    startButton_->setEnabled(module_.Ready() && patient && !patient->archived);
    reportButton_->setEnabled(patient.has_value());
    exportButton_->setEnabled(patient.has_value());
}

QStringList MainWindow::Therapists() const {
    QStringList names;
    // Archived patients count too, so a therapist whose patients are all archived is still
    // offered. The comparison is exact: two spellings that differ only in case stay two entries,
    // and the sort puts them side by side.
    for (const Patient& p : store_.Patients(true))
        if (!p.therapist.isEmpty() && !names.contains(p.therapist)) names << p.therapist;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void MainWindow::AddPatient() {
    Patient fresh;
    // Most patients of one computer have one therapist: the chosen patient's is offered.
    if (const std::optional<Patient> chosen = CurrentPatient()) fresh.therapist = chosen->therapist;
    std::int64_t id = 0;
    // The dialog passes in what was typed and gets back a problem, or an empty text when the
    // patient was stored. The id lives outside the function because the code after the dialog
    // needs it in both cases.
    PatientDialog dialog(this, fresh, Therapists(), [this, &id](const Patient& p) {
        const QString problem = store_.AddPatient(p, &id);
        // A patient of that name is there already (perhaps another copy added
        // them a moment ago): the list shows them at once, chosen.
        if (const std::optional<Patient> existing = problem.isEmpty() ? std::nullopt : store_.FindPatient(p.name)) {
            id = existing->id;
            search_->clear();
            if (existing->archived) showArchived_->setChecked(true);
            ReloadPatients(id);
        }
        return problem;
    });
    const bool added = dialog.exec() == QDialog::Accepted;
    // A cancelled dialog can still leave an id. Say the name typed belongs to patient 7: adding
    // fails, the lookup sets id to 7 and the list shows them. After Cancel, patient 7 is chosen
    // again here; only with id 0 is there nothing to show.
    if (!added && id == 0) return;
    search_->clear();
    ReloadPatients(id);
}

void MainWindow::EditPatient() {
    const std::optional<Patient> patient = CurrentPatient();
    // Also reached by Enter or a double click in the list, which no disabled button holds back, so
    // a read-only database is checked for here.
    if (!patient || !store_.ReadOnlyReason().isEmpty()) return;
    PatientDialog dialog(this, *patient, Therapists(), [this](const Patient& p) { return store_.UpdatePatient(p); });
    if (dialog.exec() != QDialog::Accepted) return;
    ReloadPatients(patient->id);
}

void MainWindow::ToggleArchived() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    // Only archiving asks first; bringing a patient back goes ahead at once.
    if (!patient->archived &&
        QMessageBox::question(this, Pl("Archiwizacja"),
                              Pl("Przenieść pacjenta „%1” do archiwum? Jego sesje zostaną zachowane, a archiwum "
                                 "pokazuje „Pokaż zarchiwizowanych”.")
                                  .arg(patient->name)) != QMessageBox::Yes)
        return;
    if (const QString error = store_.SetArchived(patient->id, !patient->archived); !error.isEmpty()) {
        QMessageBox::warning(this, Pl("Archiwizacja"), error);
        return;
    }
    // After archiving with archived patients hidden, this id has no row any more and the first
    // patient shown is chosen.
    ReloadPatients(patient->id);
}

void MainWindow::DeletePatient() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    // Read before the deletion, because both the question and the closing message tell how many
    // sessions go with the patient.
    const std::vector<SessionRecord> sessions = store_.Sessions(patient->id);
    QString period;
    // The period runs from the first to the last record, so it relies on the store giving sessions
    // in order of time. Without sessions it stays empty, as front and back may not be called on an
    // empty vector.
    if (!sessions.empty())
        period = Pl(" (od %1 do %2)").arg(DateTimeText(sessions.front().started), DateTimeText(sessions.back().started));
    const QString title = Pl("Usunięcie pacjenta");
    const QString text =
        Pl("Usunąć pacjenta „%1” na zawsze?\n\nZ bazy znikną: jego dane (rok urodzenia, rozpoznanie i uwagi, "
           "terapeuta), wszystkie jego sesje: %2%3, z wynikami i notatkami, oraz zapamiętane ustawienia ćwiczenia.\n\n"
           "Tego nie można cofnąć. Jeśli pacjent chce otrzymać swoje dane, zapisz je najpierw do pliku.")
            .arg(patient->name)
            .arg(sessions.size())
            .arg(period);
    // Saving the data leads back to the question, so a deletion takes its own click on its own
    // button, whether the file was written or not. A new box is made each round.
    for (;;) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, this);
        box.setObjectName("deleteConfirmation");
        QPushButton* save = box.addButton(Pl("&Zapisz najpierw dane…"), QMessageBox::ActionRole);
        QPushButton* erase = box.addButton(Pl("&Usuń na zawsze"), QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        // Enter pressed without reading leaves the patient in place.
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() == save) {
            (void)SaveExport(this, Histories(store_, {*patient}), FileBaseFor(patient->name), ExportFormat::Json);
            continue;
        }
        // Cancel, Escape and closing the box all end here, since only the one button leads on to
        // the deletion.
        if (box.clickedButton() != erase) return;
        break;
    }
    if (const QString error = store_.DeletePatient(patient->id); !error.isEmpty()) {
        QMessageBox::warning(this, title, error);
        return;
    }
    statusBar()->showMessage(Pl("Usunięto pacjenta %1 z %2 sesjami.").arg(patient->name).arg(sessions.size()),
                             kEventMessageMs);
    ReloadPatients(0);
}

void MainWindow::KeepPanelSettings() {
    TPanel* panel = module_.Panel();
    // During a session the panel is the session's to change, and StartSession takes a new reading
    // afterwards. Patient id 0 means no settings are loaded, so there is nobody to keep the values
    // for.
    if (!panel || inSession_ || settings_.PatientId() == 0) return;
    const ControlValues now = ReadPanelValues(*panel);
    // This runs after nearly every click in the panel, so only a real difference from the last
    // reading goes to the store.
    if (now == panelKept_) return;
    const SettingsKeeping kept = settings_.Keep();
    if (kept.changedElsewhere)
        statusBar()->showMessage(Pl("Ustawienia tego pacjenta zmieniono w innej kopii programu; panel pokazuje je teraz, "
                                    "z Twoimi zmianami na wierzchu."),
                                 kEventMessageMs);
    else if (!kept.error.isEmpty())
        statusBar()->showMessage(Pl("Nie zapisano ustawień pacjenta: %1").arg(kept.error), kEventMessageMs);
    // Read again because Keep may have brought another copy's changes into the panel. It is also
    // done after a failed save, so the same message does not come back at each click; the next try
    // comes with the next change.
    panelKept_ = ReadPanelValues(*panel);
}

bool MainWindow::event(QEvent* event) {
    // A dialog closed: the keyboard comes back here, also where no window
    // manager gives it back (the mnemonics work only in the active window).
    if (event->type() == QEvent::WindowUnblocked && isVisible()) {
        raise();
        activateWindow();
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Whatever in the panel the therapist clicked or typed into: its values
    // are looked at once the event is over (the panel's own rules run first).
    if (!keepQueued_ && MayChangePanel(event->type()))
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && panelContainer_->isAncestorOf(widget)) {
            // One look serves a burst of events: a click that moves the keyboard gives both a
            // FocusOut and a button release, and the second finds the flag set. The flag is
            // cleared before the look, so an event that comes during it can queue another.
            keepQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                keepQueued_ = false;
                KeepPanelSettings();
            });
        }
    // The event is only watched and goes on to its widget as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowSoundOutput() {
    // Called by the timer soon after the start and again before each session; whichever comes
    // first opens the device, and the answer then holds until the window closes.
    if (soundChecked_) return;
    soundChecked_ = true;
    const winapi::SoundOutput output = winapi::GetSoundOutput();
    const QString problem = SoundProblem(output);
    soundNotice_->setText(problem.isEmpty() ? QString()
                                            : Pl("Dźwięk nie zagra: %1. Ćwiczenie pójdzie bez czytania zdań i bez "
                                                 "sygnałów dźwiękowych.")
                                                  .arg(problem));
    soundNotice_->setVisible(!problem.isEmpty());
}

void MainWindow::KeepNote(std::int64_t sessionId, const QString& note) {
    if (const QString error = store_.SetSessionNote(sessionId, note); !error.isEmpty()) {
        QMessageBox::warning(this, Pl("Notatka do sesji"), Pl("Nie zapisano notatki: %1").arg(error));
        return;
    }
    // The window's own write changes the stamp as well. Taking it over keeps the next tick from
    // treating the note as another copy's change and loading the history again.
    changeStamp_ = store_.ChangeStamp();
    statusBar()->showMessage(Pl("Zapisano notatkę."), kEventMessageMs);
}

void MainWindow::SetClinic() {
    bool ok = false;
    const QString clinic = QInputDialog::getText(this, Pl("Placówka"),
                                                 Pl("Nazwa placówki lub gabinetu, w nagłówku raportów PDF:"),
                                                 QLineEdit::Normal, store_.Clinic(), &ok);
    // Cancel is told apart from an empty name by ok: an empty text that was confirmed is stored.
    if (!ok) return;
    if (const QString error = store_.SetClinic(clinic); !error.isEmpty())
        QMessageBox::warning(this, Pl("Placówka"), error);
}

void MainWindow::ChooseDatabase() {
    const QString title = Pl("Baza danych");
    if (inSession_) return;
    // Held sessions are retried against whatever database is open, so after a change they would go
    // into the wrong one.
    if (!unkept_.empty()) {
        QMessageBox::warning(this, title,
                             Pl("Sesji, których nie zapisano jeszcze nigdzie, jest %1: najpierw muszą trafić do bazy albo "
                                "pliku (ponawiam zapis), potem można zmienić bazę.")
                                 .arg(unkept_.size()));
        return;
    }
    bool ok = false;
    const QString given = QInputDialog::getText(
        this, title,
        Pl("Plik bazy na tym komputerze albo adres bazy przychodni na serwerze PostgreSQL:\n"
           "postgresql://ROLA@SERWER/BAZA (hasło roli z pliku ~/.pgpass, nigdy w adresie).\n"
           "Puste: baza domyślna w folderze danych użytkownika."),
        QLineEdit::Normal, location_, &ok);
    if (!ok) return;
    // Only spaces count as empty and lead to the default database; other text is used without the
    // spaces around it.
    const QString location = given.trimmed().isEmpty() ? DefaultDatabasePath() : given.trimmed();
    // The panel's settings go to the database they were loaded from, and none
    // of that patient's are kept into the next one.
    KeepPanelSettings();
    // With no patient loaded, the KeepPanelSettings that PatientChosen starts with finds id 0 and
    // writes nothing into the newly opened database.
    settings_.Load(0);
    const StoreOpening opening = OpenAndTakeIn(store_, location);
    if (!opening.error.isEmpty()) {
        QMessageBox::warning(this, title,
                             // Not the address as given: it may hold a password (the error says so).
                             Pl("Nie otwarto wybranej bazy:\n%1\n\nZostaje poprzednia baza.").arg(opening.error));
        // The same store object was used for the failed try, so the earlier database has to be
        // opened again. location_ still names it, as it changes only after a success.
        TellStoreOpening(OpenAndTakeIn(store_, location_));
    } else {
        location_ = location;
        if (const QString error = RememberDatabase(given); !error.isEmpty()) QMessageBox::warning(this, title, error);
        TellStoreOpening(opening);
    }
    ReloadPatients(0);
    // The stamp of the earlier database says nothing about this one, so a new one is taken after
    // the reload.
    changeStamp_ = store_.ChangeStamp();
    ShowStoreState();
}

void MainWindow::SharePatient() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient || !store_.OnServer()) return;
    QDialog dialog(this);
    dialog.setObjectName("shareDialog");
    dialog.setWindowTitle(Pl("Wspólni terapeuci: %1").arg(patient->name));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Pl("Pacjent należy do roli %1. Role terapeutów, którzy też go widzą i z nim ćwiczą\n"
                                    "(udostępnia i cofa właściciel albo administrator przychodni):")
                                     .arg(patient->owner),
                                 &dialog));
    auto* shares = new QListWidget(&dialog);
    shares->setObjectName("shares");
    layout->addWidget(shares);
    auto* role = new QLineEdit(&dialog);
    role->setObjectName("shareRole");
    role->setPlaceholderText(Pl("rola terapeuty na serwerze"));
    layout->addWidget(role);
    auto* row = new QHBoxLayout;
    auto* add = NamedButton(Pl("&Dodaj"), "addShare", &dialog);
    auto* remove = NamedButton(Pl("&Cofnij zaznaczone"), "removeShare", &dialog);
    auto* close = NamedButton(Pl("&Zamknij"), "closeShares", &dialog);
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    // The functions below hold references to this method's local variables. That works because
    // exec does not return before the dialog closes, so the variables live as long as the buttons
    // can be pressed.
    auto fill = [&] {
        shares->clear();
        shares->addItems(store_.PatientShares(patient->id));
    };
    fill();
    connect(add, &QPushButton::clicked, &dialog, [&] {
        if (const QString error = store_.SharePatient(patient->id, role->text()); !error.isEmpty())
            QMessageBox::warning(&dialog, dialog.windowTitle(), error);
        else role->clear();
        // Filled again after a failure too, so the list shows what the server holds and not what
        // was asked for. A role that was refused stays in the field to be corrected.
        fill();
    });
    connect(remove, &QPushButton::clicked, &dialog, [&] {
        if (!shares->currentItem()) return;
        if (const QString error = store_.UnsharePatient(patient->id, shares->currentItem()->text()); !error.isEmpty())
            QMessageBox::warning(&dialog, dialog.windowTitle(), error);
        fill();
    });
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

// ---- sessions and exports ---------------------------------------------------------------

void MainWindow::StartSession() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!module_.Ready() || !patient || patient->archived) return;
    // What another copy changed is shown before anything is written over it.
    if (settings_.TakeInOtherChanges()) {
        TellSettingsChangedElsewhere();
        return;
    }
    // The therapist knows before the session whether it will be heard.
    ShowSoundOutput();
    startButton_->setEnabled(false);
    // Set before Run, because timers can fire inside the session's own loop: TakeInOtherCopies,
    // the watch for a logout and KeepPanelSettings all look at this flag and leave the list, the
    // window and the settings alone.
    inSession_ = true;
    SessionRunner runner(module_, store_);
    const SessionOutcome outcome = runner.Run(*patient, settings_);
    inSession_ = false;
    // The session may leave other values in the panel. Taking them as the new starting point keeps
    // them from being saved as an edit of the therapist's.
    if (TPanel* panel = module_.Panel()) panelKept_ = ReadPanelValues(*panel);
    activateWindow();
    // This and the next case end without a session to keep. UpdateActions comes before the
    // message, as Start was disabled above and has to work again.
    if (!outcome.packageError.isEmpty()) {
        UpdateActions();
        QMessageBox::warning(this, Pl("Pakiet pacjenta"), outcome.packageError);
        return;
    }
    if (outcome.settingsChangedElsewhere) {
        UpdateActions();
        TellSettingsChangedElsewhere();
        return;
    }
    if (!outcome.Kept()) {
        // Held here until a place takes it.
        unkept_.push_back(outcome.record);
        retry_->start(kUnkeptRetryMs);
    }
    lastSession_->setText(SessionSummary(outcome) + (outcome.Kept() ? QString() : Pl(" — NIEZAPISANA")));
    // A database that did not take the session may not give its history
    // either (locked, damaged): the table keeps what it shows.
    if (outcome.storeError.isEmpty()) history_->Show(store_.Sessions(patient->id), AnswersIn(store_, patient->id));
    // Taken after the session was written, so the next tick does not load the same history once
    // more.
    changeStamp_ = store_.ChangeStamp();
    UpdateActions();
    ShowStoreState();
    // A logout ended the session: nobody is there to read a message.
    if (outcome.endSignal != 0) return;
    if (!outcome.storeError.isEmpty()) {
        // Two cases are told apart by savedTo: with a file, the results wait there to be imported;
        // without one, they exist only in unkept_ and are lost if the program ends before a retry
        // succeeds.
        const QString where =
            outcome.savedTo.isEmpty()
                ? Say("Nie udało się go też zapisać w żadnym pliku (%1). Wyniki są tylko w tym oknie: program będzie "
                      "ponawiał zapis; nie zamykaj go, dopóki się nie uda.",
                      "No file took it either (%1). The results are only in this window: the program keeps trying; "
                      "do not close it until it succeeds.")
                      .arg(outcome.saveError)
                : Say("Wyniki zapisano w pliku %1; zostaną przeniesione do bazy przy następnym uruchomieniu.",
                      "The results are kept in %1 and go into the database at the next start.")
                      .arg(outcome.savedTo);
        QMessageBox::critical(this, Say("Wyniki sesji", "Session results"),
                              Say("Baza danych %1 nie przyjęła sesji: %2\n\n%3",
                                  "The database %1 did not take the session: %2\n\n%3")
                                  .arg(store_.Path(), outcome.storeError, where));
    } else if (outcome.record.Failed()) {
        QMessageBox::warning(this, Say("Wyniki sesji", "Session results"), SessionSummary(outcome));
    }
}

void MainWindow::TellSettingsChangedElsewhere() {
    QMessageBox::information(
        this, Say("Ustawienia pacjenta", "The patient's settings"),
        Say("Ustawienia tego pacjenta zmieniono w innej kopii programu. Panel pokazuje je teraz (z Twoimi zmianami "
            "na wierzchu). Sprawdź je i rozpocznij ćwiczenie ponownie.",
            "This patient's settings were changed in another copy of the program. The panel shows them now (with "
            "your own changes on top). Check them and start the exercise again."));
}

bool MainWindow::KeepUnkept() {
    // Each held session is tried once per round and one failure does not stop the others. With A,
    // B and C held and only B refused again, erase returns the place of the next one each time and
    // B alone remains.
    for (auto it = unkept_.begin(); it != unkept_.end();) {
        const SessionKeeping keeping = KeepSession(store_, *it, module_.ModuleCode());
        it = keeping.Kept() ? unkept_.erase(it) : it + 1;
    }
    if (unkept_.empty()) retry_->stop();
    ShowStoreState();
    // Also true when nothing was held to begin with, which is the case that lets closeEvent go on
    // without a question.
    return unkept_.empty();
}

void MainWindow::ExportReport(bool allPatients) {
    std::vector<Patient> patients;
    // A report on all patients leaves the archived ones out; a single report takes the chosen
    // patient even if archived.
    if (allPatients) patients = store_.Patients(false);
    else if (const std::optional<Patient> patient = CurrentPatient()) patients.push_back(*patient);
    if (patients.empty()) return;
    const QString suggested = (allPatients ? QString("raport") : FileBaseFor(patients.front().name)) + ".pdf";
    (void)SaveReport(this, Histories(store_, patients), {module_.LongName(), store_.Clinic()}, suggested);
}

void MainWindow::ExportData() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    (void)SaveExport(this, Histories(store_, {*patient}), FileBaseFor(patient->name));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Done here because a look queued by the last click may not run any more once the window
    // closes.
    KeepPanelSettings();
    // Results held only here are not let go unasked (a logout cannot be asked: one last try).
    if (!KeepUnkept() && EndSignal() == 0 &&
        QMessageBox::warning(this, Say("Wyniki sesji", "Session results"),
                             Say("Wyników %1 sesji nie udało się zapisać ani w bazie, ani w żadnym pliku. Po zamknięciu "
                                 "programu przepadną. Zamknąć mimo to?",
                                 "The results of %1 session(s) could not be kept in the database or in any file. "
                                 "They are lost when the program closes. Close all the same?")
                                 .arg(unkept_.size()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        // The window stays open, and as closed_ remains false the loop in RunMainWindow goes on
        // and the retry timer keeps trying.
        event->ignore();
        return;
    }
    // RunMainWindow's loop asks for this through Closed and ends once it is set.
    closed_ = true;
    event->accept();
}

// ---- the window's start: the database opened and the sessions kept beside
// it taken in before the window shows, the therapist told what that came to,
// and the loop that runs until the window is closed.

void MainWindow::TellStoreOpening(const StoreOpening& opening) {
    // An opening error and a read-only database exclude each other here. The messages after them
    // are independent, so one opening can show several boxes, one after the other.
    const QString title = Say("Baza danych", "Database");
    if (!opening.error.isEmpty())
        QMessageBox::critical(this, title,
                              Say("%1\n\nPacjentów nie można teraz zapisywać; wyniki sesji trafią do pliku obok bazy.",
                                  "%1\n\nPatients cannot be kept now; session results go to a file beside the database.")
                                  .arg(opening.error));
    else if (!store_.ReadOnlyReason().isEmpty())
        QMessageBox::warning(this, title,
                             Say("Baza %1 nie przyjmuje zapisu: %2.\n\nPacjentów nie można teraz dodawać ani zmieniać; "
                                 "wyniki sesji trafią do pliku obok bazy.",
                                 "The database %1 takes no writes: %2.\n\nPatients cannot be added or changed now; "
                                 "session results go to a file beside the database.")
                                 .arg(store_.Path(), store_.ReadOnlyReason()));
    if (!opening.warning.isEmpty()) QMessageBox::warning(this, title, opening.warning);
    if (!opening.interrupted.empty()) {
        QStringList lines;
        for (const SessionRecord& s : opening.interrupted)
            lines << Say("• %1, sesja %2, rozpoczęta %3", "• %1, session %2, started %3")
                         .arg(s.patientName)
                         .arg(s.number)
                         .arg(QDateTime::fromString(s.started, Qt::ISODate).toString("yyyy-MM-dd HH:mm"));
        QMessageBox::information(this, title,
                                 Say("Te sesje nie zostały zakończone (program zamknięto w ich trakcie). Zapisano je "
                                     "jako przerwane, z czasem rozpoczęcia i ustawieniami:\n\n%1",
                                     "These sessions never ended (the program ended inside them). They are kept as "
                                     "interrupted, with their start time and settings:\n\n%1")
                                     .arg(lines.join("\n")));
    }
    if (store_.OtherCopyOpen())
        QMessageBox::information(this, title,
                                 Say("Ta baza jest już otwarta w innej kopii tbz-host. Można pracować w obu: zmiany "
                                     "jednej kopii pojawiają się w drugiej po chwili, a ustawień zmienionych w drugiej "
                                     "kopii ta nie zapisze, zanim ich nie pokaże.",
                                     "This database is open in another copy of tbz-host already. Both can be used: "
                                     "what one copy changes shows in the other after a moment, and settings changed "
                                     "in the other copy are shown here before this one writes any."));
    // Also shown when nothing was imported but problems came up: the count then reads 0 and the
    // problems follow below it.
    if (opening.imported > 0 || !opening.problems.isEmpty())
        QMessageBox::information(this, title,
                                 Say("Przeniesiono do bazy %1 zapisanych wcześniej sesji.", "%1 sessions kept earlier are stored now.")
                                         .arg(opening.imported) +
                                     (opening.problems.isEmpty() ? QString() : "\n\n" + opening.problems.join("\n")));
}

bool UsePolishQtTexts() {
    // Static because Qt keeps only a pointer to an installed translator, which therefore has to
    // live on after this function returns.
    static QTranslator qtTexts;
    // Runs once, however often the function is called, so the texts are not installed twice. Later
    // calls return the first answer.
    static const bool loaded = [] {
        if (!qtTexts.load(PolishLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return false;
        QCoreApplication::installTranslator(&qtTexts);
        return true;
    }();
    // Set even when the translation was not found: dates and numbers then follow Polish rules
    // while Qt's own buttons keep their built-in texts.
    QLocale::setDefault(PolishLocale());
    return loaded;
}

int RunMainWindow(const HostOptions& options, TApplication& app) {
    NoteEndSignals();
    UsePolishQtTexts();
    // Declared before the window, so it is destroyed after it; the history holds functions that
    // refer to this store.
    PatientStore store;
    const StoreOpening opening = OpenAndTakeIn(store, DatabaseToOpen(options.databasePath));
    ModuleHost module;
    int status = 0;
    {
        // The inner braces end the window before module.Unload below. Its destructor gives the
        // panel back to the module's own window, which is possible only while the module is
        // loaded.
        MainWindow window(options, app, module, store);
        window.show();
        // Without a window manager nobody else gives the window the keyboard.
        window.raise();
        window.activateWindow();
        window.TellStoreOpening(opening);
        // Queued only after the opening messages were answered, so the window closes at the first
        // turn of the loop below.
        if (options.exitWhenReady) QTimer::singleShot(0, &window, [&window] { window.close(); });
        kwloop::RunUntil([&window] { return window.Closed(); });
        // Read before Unload, so it tells whether the exercise could be run in this window: 0 when
        // the module was ready, otherwise 1.
        status = module.Ready() ? 0 : 1;
    }
    module.Unload();
    return status;
}

#include "window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "HostText.h"
#include "module/ModuleHost.h"
#include "qt/QtEmbed.h"
#include "report/Reports.h"
#include "session/SessionEnd.h"
#include "session/SessionRunner.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ModalLoop.h"
#include "window/HistoryView.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kArchivedRole = Qt::UserRole + 1;
// How often the window looks what other copies of the program changed.
constexpr int kOtherCopiesLookMs = 2000;
// How often a session no place took is tried again.
constexpr int kUnkeptRetryMs = 30000;
constexpr int kEndSignalLookMs = 200;
// How long a message of something that happened stays in the status bar.
constexpr int kEventMessageMs = 20000;

QString SessionSummary(const SessionOutcome& outcome) {
    const SessionRecord& s = outcome.record;
    if (s.Failed()) return Say("Sesja %1 nieudana: %2", "Session %1 failed: %2").arg(s.number).arg(s.failure);
    const ResultsCopy& r = *s.results;
    return Say("Sesja %1: dobrze %2 z %3, poziom %4 → %5, wynik %6",
               "Session %1: %2 of %3 correct, level %4 → %5, score %6")
        .arg(s.number)
        .arg(r.Correct)
        .arg(r.Total)
        .arg(r.LevelStart)
        .arg(r.LevelStop)
        .arg(QString::number(r.Score, 'f', 1));
}

}  // namespace

MainWindow::MainWindow(const HostOptions& options, TApplication& app, ModuleHost& module, PatientStore& store)
    : options_(options), app_(app), module_(module), store_(store), settings_(store, module) {
    setObjectName("mainWindow");
    auto* splitter = new QSplitter(this);
    splitter->addWidget(BuildPatientsPane());
    tabs_ = new QTabWidget(splitter);
    tabs_->setObjectName("tabs");
    tabs_->addTab(BuildExercisePane(), Say("Ćwiczenie", "Exercise"));
    auto* historyPane = new QWidget(tabs_);
    auto* historyLayout = new QVBoxLayout(historyPane);
    history_ = new HistoryView(historyPane);
    historyLayout->addWidget(history_, 1);
    auto* historyButtons = new QHBoxLayout;
    reportButton_ = new QPushButton(Say("Raport &PDF…", "&PDF report…"), historyPane);
    csvButton_ = new QPushButton(Say("Eksport &CSV…", "&CSV export…"), historyPane);
    connect(reportButton_, &QPushButton::clicked, this, [this] { ExportReport(false); });
    connect(csvButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
    historyButtons->addStretch(1);
    historyButtons->addWidget(reportButton_);
    historyButtons->addWidget(csvButton_);
    historyLayout->addLayout(historyButtons);
    tabs_->addTab(historyPane, Say("Historia", "History"));
    splitter->addWidget(tabs_);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    BuildMenus();
    // The database's state stays in view; what happens shows beside it for a while.
    storeState_ = new QLabel(this);
    storeState_->setObjectName("storeState");
    statusBar()->addPermanentWidget(storeState_);
    resize(1100, 720);

    LoadModule();
    ShowStoreState();
    // One load of the list and of the chosen patient's settings and history.
    if (options_.patient.isEmpty() || !SelectPatient(options_.patient)) ReloadPatients(0);
    changeStamp_ = store_.ChangeStamp();

    otherCopies_ = new QTimer(this);
    connect(otherCopies_, &QTimer::timeout, this, [this] { TakeInOtherCopies(); });
    otherCopies_->start(kOtherCopiesLookMs);
    retry_ = new QTimer(this);
    connect(retry_, &QTimer::timeout, this, [this] { KeepUnkept(); });
    // A logout: the session (if one runs) ends as Esc would, then the window closes.
    endWatch_ = new QTimer(this);
    connect(endWatch_, &QTimer::timeout, this, [this] {
        if (EndSignal() == 0 || inSession_) return;
        // A message box waiting for an answer would keep the program open.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        close();
    });
    endWatch_->start(kEndSignalLookMs);
}

MainWindow::~MainWindow() {
    ReleasePanel();
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(Say("&Plik", "&File"));
    file->addAction(Say("Raport PDF pacjenta…", "PDF report of the patient…"), this, [this] { ExportReport(false); });
    file->addAction(Say("Raport PDF wszystkich pacjentów…", "PDF report of every patient…"), this,
                    [this] { ExportReport(true); });
    file->addAction(Say("Eksport CSV…", "CSV export…"), this, [this] { ExportCsv(); });
    file->addSeparator();
    QAction* quit = file->addAction(Say("&Zakończ", "&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, [this] { close(); });
}

QWidget* MainWindow::BuildPatientsPane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    auto* heading = new QLabel(Say("Pacjenci", "Patients"), pane);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    patients_ = new QListWidget(pane);
    patients_->setObjectName("patients");
    layout->addWidget(patients_, 1);
    showArchived_ = new QCheckBox(Say("Pokaż zarchiwizowanych", "Show archived"), pane);
    layout->addWidget(showArchived_);
    auto* buttons = new QHBoxLayout;
    addButton_ = new QPushButton(Say("&Dodaj…", "&Add…"), pane);
    addButton_->setObjectName("addButton");
    renameButton_ = new QPushButton(Say("&Zmień nazwę…", "Re&name…"), pane);
    archiveButton_ = new QPushButton(Say("&Archiwizuj", "Ar&chive"), pane);
    buttons->addWidget(addButton_);
    buttons->addWidget(renameButton_);
    buttons->addWidget(archiveButton_);
    layout->addLayout(buttons);
    connect(patients_, &QListWidget::currentItemChanged, this, [this] { PatientChosen(); });
    connect(showArchived_, &QCheckBox::toggled, this, [this] {
        const std::optional<Patient> current = CurrentPatient();
        ReloadPatients(current ? current->id : 0);
    });
    connect(addButton_, &QPushButton::clicked, this, [this] { AddPatient(); });
    connect(renameButton_, &QPushButton::clicked, this, [this] { RenamePatient(); });
    connect(archiveButton_, &QPushButton::clicked, this, [this] { ToggleArchived(); });
    pane->setMinimumWidth(260);
    return pane;
}

QWidget* MainWindow::BuildExercisePane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    moduleTitle_ = new QLabel(pane);
    moduleTitle_->setObjectName("moduleTitle");
    QFont titleFont = moduleTitle_->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    moduleTitle_->setFont(titleFont);
    layout->addWidget(moduleTitle_);
    auto* messageRow = new QHBoxLayout;
    moduleMessage_ = new QLabel(pane);
    moduleMessage_->setObjectName("moduleMessage");
    moduleMessage_->setWordWrap(true);
    moduleMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    moduleMessage_->setStyleSheet("QLabel { color: #a01010; background: #fbe9e9; padding: 8px; }");
    reloadButton_ = new QPushButton(Say("Załaduj &ponownie", "&Load again"), pane);
    reloadButton_->setObjectName("reloadButton");
    connect(reloadButton_, &QPushButton::clicked, this, [this] { LoadModule(); });
    messageRow->addWidget(moduleMessage_, 1);
    messageRow->addWidget(reloadButton_);
    layout->addLayout(messageRow);

    auto* scroll = new QScrollArea(pane);
    scroll->setFrameShape(QFrame::NoFrame);
    panelContainer_ = new QWidget;
    panelContainer_->setObjectName("panelContainer");
    scroll->setWidget(panelContainer_);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);

    auto* startRow = new QHBoxLayout;
    lastSession_ = new QLabel(pane);
    lastSession_->setObjectName("lastSession");
    lastSession_->setWordWrap(true);
    startButton_ = new QPushButton(Say("&Rozpocznij ćwiczenie", "&Start the exercise"), pane);
    startButton_->setObjectName("startButton");
    QFont startFont = startButton_->font();
    startFont.setPointSize(startFont.pointSize() + 3);
    startFont.setBold(true);
    startButton_->setFont(startFont);
    startButton_->setMinimumHeight(48);
    // Out of the click's own handling first: the session runs its own loop.
    connect(startButton_, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { StartSession(); }); });
    startRow->addWidget(lastSession_, 1);
    startRow->addWidget(startButton_);
    layout->addLayout(startRow);
    return pane;
}

// ---- the module --------------------------------------------------------------------

void MainWindow::LoadModule() {
    ReleasePanel();
    module_.Unload();
    const QString path = options_.modulePath.isEmpty() ? ModuleHost::DefaultModulePath() : options_.modulePath;
    QString error = module_.Load(path);
    if (error.isEmpty()) error = module_.Initialize(&app_, ::Screen);
    moduleTitle_->setText(module_.Loaded() ? module_.LongName() : Say("Brak modułu ćwiczenia", "No exercise module"));
    setWindowTitle(QString("%1 — tbz-host").arg(module_.Loaded() ? module_.LongName() : QString("tbz-host")));
    moduleMessage_->setText(error);
    moduleMessage_->setVisible(!error.isEmpty());
    reloadButton_->setVisible(!error.isEmpty());
    if (error.isEmpty()) {
        settings_.SetDefaults(ReadPanelValues(*module_.Panel()));
        EmbedPanel();
        PatientChosen();
    }
    UpdateActions();
}

void MainWindow::EmbedPanel() {
    TPanel* panel = module_.Panel();
    if (!panel || panelHost_) return;
    panelHost_ = new TForm(&app_);
    panelHost_->SetBorderStyle(bsNone);
    panelHost_->SetBounds(0, 0, panel->Width(), panel->Height());
    EmbedForm(*panelHost_, *panelContainer_);
    panelHost_->Show();
    panelHome_.Reset(panel->Parent());
    panel->SetParent(panelHost_);
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panelHost_->SetClientWidth(panel->Width());
    panelHost_->SetClientHeight(panel->Height());
    panelContainer_->setFixedSize(panel->Width(), panel->Height());
}

void MainWindow::ReleasePanel() {
    if (!panelHost_) return;
    // The panel goes back to its own window, which the module destroys.
    if (TPanel* panel = module_.Panel(); panel && panel->Parent() == panelHost_)
        panel->SetParent(panelHome_.As<TWinControl>());
    panelHome_.Reset();
    delete panelHost_;
    panelHost_ = nullptr;
}

// ---- patients ------------------------------------------------------------------

void MainWindow::ShowStoreState() {
    if (!store_.IsOpen()) return;
    QString state = store_.ReadOnlyReason().isEmpty()
                        ? Say("Baza: %1", "Database: %1").arg(store_.Path())
                        : Say("Baza: %1 (tylko do odczytu: %2; wyniki trafią do pliku obok)",
                              "Database: %1 (read-only: %2; results go to a file beside it)")
                              .arg(store_.Path(), store_.ReadOnlyReason());
    if (store_.OtherCopyOpen())
        state += Say(" · otwarta także w innej kopii programu", " · open in another copy of the program too");
    if (!unkept_.empty())
        state += Say(" · niezapisanych sesji: %1 (ponawiam zapis)", " · sessions not kept yet: %1 (trying again)")
                     .arg(unkept_.size());
    storeState_->setText(state);
}

void MainWindow::TakeInOtherCopies() {
    ShowStoreState();
    if (!store_.IsOpen() || inSession_) return;
    const qint64 stamp = store_.ChangeStamp();
    if (stamp == changeStamp_) return;
    changeStamp_ = stamp;
    const std::optional<Patient> before = CurrentPatient();
    FillPatientList(before ? before->id : 0);
    const std::optional<Patient> now = CurrentPatient();
    if (!now || !before || now->id != before->id) {
        PatientChosen();
        return;
    }
    if (settings_.TakeInOtherChanges())
        statusBar()->showMessage(Say("Ustawienia pacjenta %1 zmieniono w innej kopii programu; panel pokazuje je teraz.",
                                     "%1's settings were changed in another copy of the program; the panel shows them now.")
                                     .arg(now->name),
                                 kEventMessageMs);
    history_->Show(store_.Sessions(now->id));
    UpdateActions();
}

void MainWindow::ReloadPatients(std::int64_t selectId) {
    FillPatientList(selectId);
    PatientChosen();
}

void MainWindow::FillPatientList(std::int64_t selectId) {
    const QSignalBlocker blocker(patients_);
    patients_->clear();
    for (const Patient& p : store_.Patients(showArchived_->isChecked())) {
        auto* item = new QListWidgetItem(p.archived ? Say("%1 (archiwum)", "%1 (archived)").arg(p.name) : p.name, patients_);
        item->setData(kIdRole, QVariant::fromValue<qlonglong>(p.id));
        item->setData(kArchivedRole, p.archived);
        if (p.archived) item->setForeground(Qt::gray);
        if (p.id == selectId) patients_->setCurrentItem(item);
    }
    if (!patients_->currentItem() && patients_->count() > 0) patients_->setCurrentRow(0);
}

std::optional<Patient> MainWindow::CurrentPatient() const {
    const QListWidgetItem* item = patients_->currentItem();
    if (!item) return std::nullopt;
    return store_.PatientById(item->data(kIdRole).toLongLong());
}

bool MainWindow::SelectPatient(const QString& name) {
    const std::optional<Patient> patient = store_.FindPatient(name);
    if (!patient) return false;
    if (patient->archived) showArchived_->setChecked(true);
    ReloadPatients(patient->id);
    return true;
}

void MainWindow::PatientChosen() {
    const std::optional<Patient> patient = CurrentPatient();
    if (patient && module_.Panel()) settings_.Load(patient->id);
    history_->Show(patient ? store_.Sessions(patient->id) : std::vector<SessionRecord>{});
    lastSession_->setText(patient ? Say("Pacjent: %1", "Patient: %1").arg(patient->name)
                                  : Say("Dodaj pacjenta, aby rozpocząć.", "Add a patient to begin."));
    UpdateActions();
}

void MainWindow::UpdateActions() {
    const std::optional<Patient> patient = CurrentPatient();
    const bool writable = store_.IsOpen() && store_.ReadOnlyReason().isEmpty();
    addButton_->setEnabled(writable);
    renameButton_->setEnabled(writable && patient.has_value());
    archiveButton_->setEnabled(writable && patient.has_value());
    archiveButton_->setText(patient && patient->archived ? Say("P&rzywróć", "Res&tore") : Say("&Archiwizuj", "Ar&chive"));
    startButton_->setEnabled(module_.Ready() && patient && !patient->archived);
    reportButton_->setEnabled(patient.has_value());
    csvButton_->setEnabled(patient.has_value());
}

void MainWindow::AddPatient() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, Say("Nowy pacjent", "New patient"),
                                               Say("Imię i nazwisko (lub inny opis):", "Name (or another label):"),
                                               QLineEdit::Normal, {}, &ok);
    if (!ok) return;
    std::int64_t id = 0;
    if (const QString error = store_.AddPatient(name, &id); !error.isEmpty()) {
        QMessageBox::warning(this, Say("Nowy pacjent", "New patient"), error);
        return;
    }
    ReloadPatients(id);
}

void MainWindow::RenamePatient() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, Say("Zmiana nazwy", "Rename"), Say("Nowa nazwa:", "New name:"),
                                               QLineEdit::Normal, patient->name, &ok);
    if (!ok) return;
    if (const QString error = store_.RenamePatient(patient->id, name); !error.isEmpty()) {
        QMessageBox::warning(this, Say("Zmiana nazwy", "Rename"), error);
        return;
    }
    ReloadPatients(patient->id);
}

void MainWindow::ToggleArchived() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    if (!patient->archived &&
        QMessageBox::question(this, Say("Archiwizacja", "Archive"),
                              Say("Przenieść pacjenta „%1” do archiwum? Jego sesje zostaną zachowane.",
                                  "Move \"%1\" to the archive? The sessions are kept.")
                                  .arg(patient->name)) != QMessageBox::Yes)
        return;
    if (const QString error = store_.SetArchived(patient->id, !patient->archived); !error.isEmpty()) {
        QMessageBox::warning(this, Say("Archiwizacja", "Archive"), error);
        return;
    }
    ReloadPatients(patient->id);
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
    startButton_->setEnabled(false);
    inSession_ = true;
    SessionRunner runner(module_, store_);
    const SessionOutcome outcome = runner.Run(*patient, settings_);
    inSession_ = false;
    activateWindow();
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
    lastSession_->setText(SessionSummary(outcome) +
                          (outcome.Kept() ? QString() : Say(" — NIEZAPISANA", " — NOT KEPT")));
    // A database that did not take the session may not give its history
    // either (locked, damaged): the table keeps what it shows.
    if (outcome.storeError.isEmpty()) history_->Show(store_.Sessions(patient->id));
    changeStamp_ = store_.ChangeStamp();
    UpdateActions();
    ShowStoreState();
    // A logout ended the session: nobody is there to read a message.
    if (outcome.endSignal != 0) return;
    if (!outcome.storeError.isEmpty()) {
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
    for (auto it = unkept_.begin(); it != unkept_.end();) {
        const SessionKeeping keeping = KeepSession(store_, *it, module_.ModuleCode());
        it = keeping.Kept() ? unkept_.erase(it) : it + 1;
    }
    if (unkept_.empty()) retry_->stop();
    ShowStoreState();
    return unkept_.empty();
}

void MainWindow::ExportReport(bool allPatients) {
    std::vector<Patient> patients;
    if (allPatients) patients = store_.Patients(false);
    else if (const std::optional<Patient> patient = CurrentPatient()) patients.push_back(*patient);
    if (patients.empty()) return;
    const QString suggested = allPatients ? Say("raport.pdf", "report.pdf") : patients.front().name + ".pdf";
    const QString path = QFileDialog::getSaveFileName(this, Say("Raport PDF", "PDF report"), suggested, "PDF (*.pdf)");
    if (path.isEmpty()) return;
    if (const QString error = WritePdfReport(store_, patients, path, module_.LongName()); !error.isEmpty())
        QMessageBox::warning(this, Say("Raport PDF", "PDF report"), error);
}

void MainWindow::ExportCsv() {
    const std::optional<Patient> patient = CurrentPatient();
    if (!patient) return;
    const QString path = QFileDialog::getSaveFileName(this, Say("Eksport CSV", "CSV export"), patient->name + ".csv",
                                                      "CSV (*.csv)");
    if (path.isEmpty()) return;
    if (const QString error = WriteSessionsCsv(store_, {*patient}, path); !error.isEmpty())
        QMessageBox::warning(this, Say("Eksport CSV", "CSV export"), error);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Results held only here are not let go unasked (a logout cannot be asked: one last try).
    if (!KeepUnkept() && EndSignal() == 0 &&
        QMessageBox::warning(this, Say("Wyniki sesji", "Session results"),
                             Say("Wyników %1 sesji nie udało się zapisać ani w bazie, ani w żadnym pliku. Po zamknięciu "
                                 "programu przepadną. Zamknąć mimo to?",
                                 "The results of %1 session(s) could not be kept in the database or in any file. "
                                 "They are lost when the program closes. Close all the same?")
                                 .arg(unkept_.size()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
}

// ---- the window's start: the database opened and the sessions kept beside
// it taken in before the window shows, the therapist told what that came to,
// and the loop that runs until the window is closed.

void MainWindow::TellStoreOpening(const StoreOpening& opening) {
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
    if (opening.imported > 0 || !opening.problems.isEmpty())
        QMessageBox::information(this, title,
                                 Say("Przeniesiono do bazy %1 zapisanych wcześniej sesji.", "%1 sessions kept earlier are stored now.")
                                         .arg(opening.imported) +
                                     (opening.problems.isEmpty() ? QString() : "\n\n" + opening.problems.join("\n")));
}

int RunMainWindow(const HostOptions& options, TApplication& app) {
    NoteEndSignals();
    PatientStore store;
    const StoreOpening opening =
        OpenAndTakeIn(store, options.databasePath.isEmpty() ? DefaultDatabasePath() : options.databasePath);
    ModuleHost module;
    int status = 0;
    {
        MainWindow window(options, app, module, store);
        window.show();
        // Without a window manager nobody else gives the window the keyboard.
        window.raise();
        window.activateWindow();
        window.TellStoreOpening(opening);
        if (options.exitWhenReady) QTimer::singleShot(0, &window, [&window] { window.close(); });
        kwloop::RunUntil([&window] { return window.Closed(); });
        status = module.Ready() ? 0 : 1;
    }
    module.Unload();
    return status;
}

#pragma once
// The window a therapist works in: the patients on the left (a search
// field, the list in the order of surnames, their particulars, archive and
// erasure); on the right three tabs, the exercise (the module's settings
// panel, embedded), the chosen patient's history (table, notes, charts,
// PDF report, export) and the material (the patient's package and the
// therapist's own: window/MaterialTab.h), and below them the chosen patient, the last session,
// whether sound will play, and the Start button.
//
// The settings panel belongs to the module; the window shows it on a form of
// its own that lives inside a Qt widget (qt/QtEmbed.h), and hands it back to
// the module's settings window before the module is finalised.  Choosing a
// patient puts the settings the patient last trained with back into the
// panel (the module's defaults for a patient without any).  What the
// therapist changes in the panel is kept for the patient as soon as the
// change is made (a click or a key in the panel, the panel left), and again
// when another patient is chosen, a session starts or the window closes;
// a session's end keeps the level it brought.
//
// The keyboard reaches everything: Tab goes round the patients' pane, the
// tabs, the panel's controls (qt/QtEmbed.h) and the Start button, each
// mnemonic is the window's only one of its letter, Alt+R starts a session
// from either tab, Ctrl+Tab and Ctrl+Shift+Tab switch the tabs, Ctrl+F goes
// to the search field.
//
// Other copies of the program on the same database: the window is told at
// its start that another is open, looks every few seconds whether another
// changed something (patients, the chosen patient's settings and sessions)
// and shows it, and never writes settings over ones it has not shown
// (session/PatientSettings.h).  A session no place would take (the database
// nor any file) stays in the window, which tries again and asks before it
// closes with it.  SIGTERM (a logout) ends a session as Esc would and then
// closes the window.
//
// A module that cannot be loaded or initialised leaves the window usable:
// the message says which file failed and why, and "Załaduj ponownie" tries
// again.  A database that cannot be opened or takes no writes is named in a
// message box as the window opens, and a session it does not take in one
// after the session: its results are then in a file beside the database.

#include <QMainWindow>
#include <memory>
#include <optional>

#include "HostOptions.h"
#include "module/PanelSettings.h"
#include "session/PatientSettings.h"
#include "store/PatientStore.h"
#include "store/UnsavedSessions.h"
#include "vcl/ComponentRef.h"

class ModuleHost;
class HistoryView;
class MaterialTab;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class TApplication;
class TForm;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const HostOptions& options, TApplication& app, ModuleHost& module, PatientStore& store);
    ~MainWindow() override;

    // Loads and initialises the module (again); the message is shown in the window.
    void LoadModule();
    // Selects the patient of that name; false when there is none.
    bool SelectPatient(const QString& name);
    // Runs a session for the chosen patient, as the Start button does.
    void StartSession();
    std::optional<Patient> CurrentPatient() const;
    // Tells the therapist what opening the database came to: why it is not
    // open or takes no writes, and the sessions kept beside it stored now.
    void TellStoreOpening(const StoreOpening& opening);
    // Set when the window was closed.
    bool Closed() const { return closed_; }
    // Looks what other copies of the program changed since the last look and
    // shows it (the window does so every two seconds).
    void TakeInOtherCopies();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // The panel's changes, seen as they are made.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildPatientsPane();
    QWidget* BuildExercisePane();
    QWidget* BuildHistoryPane();
    QWidget* BuildSessionBar();
    void BuildShortcuts();
    // Tab's way round the window, the panel's surface included once it is shown.
    void SetTabOrder();
    void ReloadPatients(std::int64_t selectId);
    // The list anew, the patient of `selectId` chosen, without loading anything of theirs.
    void FillPatientList(std::int64_t selectId);
    void PatientChosen();
    void AddPatient();
    void EditPatient();
    void ToggleArchived();
    void DeletePatient();
    // Hides the patients whose names lack the search text.
    void FilterPatients();
    void ExportReport(bool allPatients);
    void ExportData();
    void SetClinic();
    // Plik → Baza danych…: another file or a clinic's server, opened now and remembered.
    void ChooseDatabase();
    // On a clinic's server: the other therapists the chosen patient is shared with.
    void SharePatient();
    void KeepNote(std::int64_t sessionId, const QString& note);
    // Keeps the panel's values for the patient when they changed since last kept.
    void KeepPanelSettings();
    // Says in the window when sounds will not be heard, and why.
    void ShowSoundOutput();
    QStringList Therapists() const;
    void EmbedPanel();
    void ReleasePanel();
    void UpdateActions();
    void ShowStoreState();
    // Sessions no place took, tried again; true when none is left.
    bool KeepUnkept();
    void TellSettingsChangedElsewhere();

    const HostOptions& options_;
    TApplication& app_;
    ModuleHost& module_;
    PatientStore& store_;
    PatientSettings settings_;  // the chosen patient's, as the panel shows them
    ControlValues panelKept_;   // the panel's values when they were last loaded or kept
    bool keepQueued_ = false;   // a look at the panel's values is due
    bool soundChecked_ = false;
    qint64 changeStamp_ = -1;   // of the database, when the window last looked
    QString location_;          // the database's file or server address as opened (with all its parameters)
    std::vector<SessionRecord> unkept_;  // sessions neither the database nor any file took yet
    bool inSession_ = false;
    QTimer* otherCopies_ = nullptr;
    QTimer* retry_ = nullptr;
    QTimer* endWatch_ = nullptr;
    TForm* panelHost_ = nullptr;  // the class-library form the panel sits on
    TComponentRef panelHome_;     // the panel's own window, which it goes back to
    bool closed_ = false;

    QLineEdit* search_ = nullptr;
    QListWidget* patients_ = nullptr;
    QCheckBox* showArchived_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* archiveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* shareButton_ = nullptr;  // on a clinic's server only
    QTabWidget* tabs_ = nullptr;
    QLabel* moduleTitle_ = nullptr;
    QLabel* moduleMessage_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QWidget* panelContainer_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QLabel* patientLine_ = nullptr;
    QLabel* lastSession_ = nullptr;
    QLabel* soundNotice_ = nullptr;
    QLabel* storeState_ = nullptr;
    HistoryView* history_ = nullptr;
    MaterialTab* material_ = nullptr;  // the patient's package and the therapist's own material
    QPushButton* reportButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

// The window speaks Polish whatever the system's language, so Qt's own
// buttons and dialogs (Qt 6's Polish translations, qt6-translations-l10n)
// and its formats do too.  False when the translations are not installed.
bool UsePolishQtTexts();

// Opens the window and runs until it is closed; the exit status.
int RunMainWindow(const HostOptions& options, TApplication& app);

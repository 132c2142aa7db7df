#pragma once
// The window a therapist works in: the patients on the left; on the right
// the exercise (the module's settings panel, embedded, and the Start button)
// and the chosen patient's history (table, chart, PDF report, CSV export).
//
// The settings panel belongs to the module; the window shows it on a form of
// its own that lives inside a Qt widget (qt/QtEmbed.h), and hands it back to
// the module's settings window before the module is finalised.  Choosing a
// patient puts the settings the patient last trained with back into the
// panel (the module's defaults for a patient without any); starting a session
// keeps the panel's values for the patient, and so does its end, which may
// have brought a new level.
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
class QCheckBox;
class QLabel;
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

private:
    void BuildMenus();
    QWidget* BuildPatientsPane();
    QWidget* BuildExercisePane();
    void ReloadPatients(std::int64_t selectId);
    // The list anew, the patient of `selectId` chosen, without loading anything of theirs.
    void FillPatientList(std::int64_t selectId);
    void PatientChosen();
    void AddPatient();
    void RenamePatient();
    void ToggleArchived();
    void ExportReport(bool allPatients);
    void ExportCsv();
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
    qint64 changeStamp_ = -1;   // of the database, when the window last looked
    std::vector<SessionRecord> unkept_;  // sessions neither the database nor any file took yet
    bool inSession_ = false;
    QTimer* otherCopies_ = nullptr;
    QTimer* retry_ = nullptr;
    QTimer* endWatch_ = nullptr;
    TForm* panelHost_ = nullptr;  // the class-library form the panel sits on
    TComponentRef panelHome_;     // the panel's own window, which it goes back to
    bool closed_ = false;

    QListWidget* patients_ = nullptr;
    QCheckBox* showArchived_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* archiveButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* moduleTitle_ = nullptr;
    QLabel* moduleMessage_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QWidget* panelContainer_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QLabel* lastSession_ = nullptr;
    QLabel* storeState_ = nullptr;
    HistoryView* history_ = nullptr;
    QPushButton* reportButton_ = nullptr;
    QPushButton* csvButton_ = nullptr;
};

// Opens the window and runs until it is closed; the exit status.
int RunMainWindow(const HostOptions& options, TApplication& app);

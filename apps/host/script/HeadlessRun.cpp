/*
 * Carries out the command line's windowless jobs and turns their results into text on standard
 * output, messages on standard error and an exit status. A scripted run parses the script first,
 * then loads the module, opens the store, finds the patient and fills the settings panel;
 * SessionRunner then runs the session while ScriptRunner feeds it the steps. The SessionOutcome
 * that comes back decides what is printed, which troubles are told and which status is returned.
 * Reports, import, clinic set-up and the version print share the same pattern: an error is a
 * non-empty QString, told through Tell.
 */
#include "script/HeadlessRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "module/ModuleHost.h"
#include "module/PanelSettings.h"
#include "report/Reports.h"
#include "script/DemoScript.h"
#include "script/ScriptRunner.h"
#include "session/SessionEnd.h"
#include "session/SessionRunner.h"
#include "store/ClinicSetup.h"
#include "store/PatientStore.h"
#include "store/UnsavedSessions.h"
#include "sys/SysUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace {

// Goes to standard error, so the JSON on standard output stays parseable when the two streams are
// read apart.
void Tell(const QString& text) { std::fprintf(stderr, "tbz-host: %s\n", text.toLocal8Bit().constData()); }

// Tells what the opening brought to light, but hands the error itself back untold, since callers
// differ: a scripted session goes on without a database, while reports and the import stop.
QString OpenStore(PatientStore& store, const HostOptions& options) {
    const StoreOpening opening =
        OpenAndTakeIn(store, options.databasePath.isEmpty() ? DefaultDatabasePath() : options.databasePath);
    if (!opening.warning.isEmpty()) Tell(opening.warning);
    if (opening.imported > 0)
        Tell(QString("%1 session(s) kept beside the database earlier are stored now").arg(opening.imported));
    for (const QString& problem : opening.problems) Tell(problem);
    for (const SessionRecord& s : opening.interrupted)
        Tell(QString("session %1 of %2, started %3, never ended (the program ended inside it); it is kept as interrupted")
                 .arg(s.number)
                 .arg(s.patientName, s.started));
    return opening.error;
}

// The patient of the run, made with the module's defaults when missing.  A
// database that cannot take the patient still lets the session run: its
// results then go beside the database.
Patient ScriptPatient(PatientStore& store, const QString& name) {
    if (store.IsOpen()) {
        if (std::optional<Patient> known = store.FindPatient(name)) return *known;
        // Another copy may add the same patient at this moment: then it is that one.
        std::int64_t id = 0;
        const QString error = store.FindOrAddPatient(name, &id);
        if (error.isEmpty()) return *store.PatientById(id);
        Tell(QString("the patient \"%1\" cannot be added: %2").arg(name, error));
    }
    // Reached when the store is closed or refused the patient. This patient has a name and nothing
    // else from the store; its id keeps the default that Patient gives it.
    Patient patient;
    patient.name = name.trimmed();
    return patient;
}

bool ReadScriptText(const HostOptions& options, QString& text) {
    if (options.demo) {
        text = QString::fromUtf8(kDemoScript);
        return true;
    }
    QFile file(options.scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QString("cannot read the script %1: %2").arg(options.scriptPath, file.errorString()));
        return false;
    }
    // Bytes that are not UTF-8 become the replacement character here, so the parser meets that
    // character and not the raw bytes.
    text = QString::fromUtf8(file.readAll());
    return true;
}

}  // namespace

int RunScriptedSession(const HostOptions& options, TApplication& app) {
    QString text;
    if (!ReadScriptText(options, text)) return 2;
    const QString scriptName = options.demo ? QString("the demonstration script") : options.scriptPath;
    // Parsed before anything is loaded or opened, so a faulty script ends with status 2 and leaves
    // no session or database entry behind.
    const hostscript::Script script = hostscript::ParseScript(text.toStdString());
    if (script.error) {
        Tell(QString("%1, %2").arg(scriptName, QString::fromStdString(Describe(*script.error))));
        return 2;
    }
    // Has to come before the module is loaded and the session starts, so that both see one clock
    // throughout.
    if (options.virtualTime) kwclock::SetVirtual(Now());  // still the real clock here
    NoteEndSignals();

    ModuleHost module;
    QString error = module.Load(options.modulePath.isEmpty() ? ModuleHost::DefaultModulePath() : options.modulePath);
    // Initialize runs only after a successful Load, and one error string serves both. A failure of
    // either ends the run before any database is opened.
    if (error.isEmpty()) error = module.Initialize(&app, ::Screen);
    if (!error.isEmpty()) {
        Tell(error);
        return 1;
    }
    // The demonstration is no patient's: without --database it keeps its
    // session in a database of its own that goes when the run ends.
    QTemporaryDir demoFolder;
    // A copy, so that only the store sees the demonstration's path. The check further down on the
    // temporary folder matters just for a demonstration without --database; other runs ignore the
    // folder.
    HostOptions storeOptions = options;
    if (options.demo && options.databasePath.isEmpty()) {
        if (!demoFolder.isValid()) {
            Tell("cannot make a temporary folder for the demonstration's database: " + demoFolder.errorString());
            return 1;
        }
        storeOptions.databasePath = demoFolder.filePath("demo.sqlite");
    }
    // Declared after demoFolder and so destroyed before it: the folder is removed once the store
    // using the file inside it is gone.
    PatientStore store;
    // Neither a failed opening nor a read-only database stops the run. Both are told here, and the
    // later messages about the session's start and the settings stay silent about a read-only
    // database for that reason.
    if (QString storeError = OpenStore(store, storeOptions); !storeError.isEmpty())
        Tell(storeError + " (the results will be written beside it)");
    else if (!store.ReadOnlyReason().isEmpty())
        Tell(QString("the database %1 takes no writes: %2 (the results will be written beside it)")
                 .arg(store.Path(), store.ReadOnlyReason()));
    const Patient patient = ScriptPatient(store, options.patient);
    PatientSettings settings(store, module);
    // The order decides which value wins: the panel is read for defaults first, Load then brings
    // in the patient's settings, and the script's set steps come last and override both.
    if (TPanel* panel = module.Panel()) settings.SetDefaults(ReadPanelValues(*panel));
    settings.Load(patient.id);

    ScriptRunner runner(module, options.screenshotDir.isEmpty() ? QDir::currentPath() : options.screenshotDir);
    // A set step the panel refuses counts as a script error, status 2, and is found before the
    // session begins.
    if (QString setError = runner.ApplySettings(script); !setError.isEmpty()) {
        Tell(QString("%1, %2").arg(scriptName, setError));
        return 2;
    }
    SessionRunner sessions(module, store);
    sessions.SetOrigin(options.demo ? SessionOrigin::Demo : SessionOrigin::Script);
    // The steps are queued from a callback and not beforehand, because Queue makes the input
    // driver, whose clock starts counting at that moment.
    SessionOutcome outcome = sessions.Run(patient, settings, [&] { runner.Queue(script); });
    // Another copy changed the patient's settings a moment ago: the panel
    // holds them now with the script's own on top, and they are kept.
    if (outcome.settingsChangedElsewhere) outcome = sessions.Run(patient, settings, [&] { runner.Queue(script); });
    // Without a usable package there is no record worth printing, so standard output stays empty.
    if (!outcome.packageError.isEmpty()) {
        Tell(outcome.packageError);
        return 1;
    }

    // The record, with every attempt of the session beside its fields.
    QString printed = ResultsJson(outcome.record.results, outcome.record.returnValue);
    // Splices the answers in before the last character, which has to be the closing brace of a
    // non-empty object: {"a": 1} becomes {"a": 1, "Answers": ...}. Trailing white space or an
    // empty object from ResultsJson would break the JSON.
    printed.insert(printed.size() - 1, ", \"Answers\": " + AnswersJson(outcome.record.answers));
    // Printed before any trouble is told and whatever the status will be, as this may be the only
    // copy of the results left when neither the database nor a file took them.
    std::printf("%s\n", printed.toUtf8().constData());
    std::fflush(stdout);
    // Asked for after the session, since Warnings also collects the failures of screenshots
    // written in the background.
    for (const QString& warning : runner.Warnings()) Tell(warning);
    // Told only if the session's start was stored; otherwise the message on the start below covers
    // the cause.
    if (!outcome.answerError.isEmpty() && outcome.startError.isEmpty())
        Tell(QString("the database %1 did not take an answer as it came (%2); it went with the session")
                 .arg(store.Path(), outcome.answerError));
    if (!outcome.startError.isEmpty() && store.IsOpen() && store.ReadOnlyReason().isEmpty())
        Tell(QString("the database %1 did not take the session's start (%2)").arg(store.Path(), outcome.startError));
    // The cases are tried in order of cause. A failed step ends the session itself, so it is named
    // first and hides the follow-ups; then comes a failure of the session, and last a session that
    // ended normally with steps still waiting.
    if (!runner.Failure().isEmpty()) {
        Tell(QString("%1, line %2: %3; the session was ended there as Esc would end it")
                 .arg(scriptName)
                 .arg(runner.FailureLine())
                 .arg(runner.Failure()));
    } else if (outcome.record.Failed()) {
        // CurrentLine is 0 until a first step has begun, so a failure before that is not pinned to
        // a line.
        const QString where =
            runner.CurrentLine() > 0 ? QString("line %1").arg(runner.CurrentLine()) : QString("before its first step");
        Tell(QString("%1, %2: %3").arg(scriptName, where, outcome.record.failure));
    }
    else if (const int pending = runner.FirstPendingLine())
        Tell(QString("%1: the session ended before the step of line %2").arg(scriptName).arg(pending));
    // A database that takes no writes was named as the run began.
    if (!outcome.settingsError.isEmpty() && store.ReadOnlyReason().isEmpty())
        Tell("the settings were not kept: " + outcome.settingsError);
    int status = outcome.record.returnValue == scriptmodule::kSessionDone ? 0 : 1;
    // A session that ran to its end still yields status 1 when the database did not take it, even
    // if a file holds it.
    if (!outcome.storeError.isEmpty()) {
        if (outcome.savedTo.isEmpty())
            Tell(QString("the session is not kept anywhere: the database %1 did not take it (%2), and no file took it "
                         "either (%3); only the results printed above remain")
                     .arg(store.Path(), outcome.storeError, outcome.saveError));
        else
            Tell(QString("the database %1 did not take the session (%2); it is kept in %3")
                     .arg(store.Path(), outcome.storeError, outcome.savedTo));
        status = 1;
    }
    // Takes precedence over the other statuses and follows the shell convention of 128 plus the
    // signal number: SIGTERM, 15, gives 143.
    if (outcome.endSignal != 0) {
        Tell(QString("%1 ended the session as Esc would; the program ends now").arg(SignalName(outcome.endSignal)));
        return 128 + outcome.endSignal;
    }
    // A failed step gives 2 even where the status worked out above is 1.
    if (!runner.Failure().isEmpty()) return 2;
    return status;
}

int PrintVersion(const HostOptions& options, TApplication& app) {
    std::printf("tbz-host %s\n", KW_VERSION);
    // Flushed before the module is tried, so the version is out, and ahead of any error message,
    // even if loading fails.
    std::fflush(stdout);
    const QString path = options.modulePath.isEmpty() ? ModuleHost::DefaultModulePath() : options.modulePath;
    ModuleHost module;
    QString error = module.Load(path);
    if (error.isEmpty()) error = module.Initialize(&app, ::Screen);
    if (!error.isEmpty()) {
        Tell(error);
        return 1;
    }
    std::printf("module: %s (%s)\npackage: %s, %d phrases\n", module.LongName().toLocal8Bit().constData(),
                QFileInfo(path).absoluteFilePath().toLocal8Bit().constData(),
                module.PackagePath().toLocal8Bit().constData(), module.PhraseCount());
    return 0;
}

// The report and the export are independent: a failed report sets status 1 and the export is still
// tried. Without a patient name the stored patients are taken together; an unknown name ends with
// 2 before any file is written.
int RunReports(const HostOptions& options) {
    PatientStore store;
    if (QString error = OpenStore(store, options); !error.isEmpty()) {
        Tell(error);
        return 1;
    }
    // Written all the same from what can be read, and said to be incomplete.
    int status = 0;
    if (!store.Damage().isEmpty()) {
        Tell(QString("%1: %2; what it writes out lacks what the damage hides").arg(store.Path(), store.Damage()));
        status = 1;
    }
    std::vector<Patient> patients;
    if (options.patient.isEmpty()) {
        patients = store.Patients(false);
    } else if (std::optional<Patient> patient = store.FindPatient(options.patient)) {
        patients.push_back(*patient);
    } else {
        Tell(QString("there is no patient \"%1\" in %2").arg(options.patient, store.Path()));
        return 2;
    }
    if (!options.reportPath.isEmpty()) {
        // The module names itself without being initialised.
        ModuleHost module;
        // The module is needed here for the report's title alone, so a failed load is not told and
        // the title falls back to the program's name.
        const bool named = module.Load(options.modulePath.isEmpty() ? ModuleHost::DefaultModulePath()
                                                                    : options.modulePath)
                               .isEmpty();
        const QString title = named ? module.LongName() : QString("tbz-host");
        if (QString error = WritePdfReport(Histories(store, patients), {title, store.Clinic()}, options.reportPath);
            !error.isEmpty()) {
            Tell(error);
            status = 1;
        }
    }
    if (!options.exportPath.isEmpty()) {
        if (QString error = WriteExport(Histories(store, patients), options.exportPath); !error.isEmpty()) {
            Tell(error);
            status = 1;
        }
    }
    return status;
}

// Setting up a clinic takes precedence: when initClinic is given, the import options are not
// looked at.
int RunClinicCommand(const HostOptions& options) {
    if (!options.initClinic.isEmpty()) {
        QString summary;
        if (QString error = InitClinic(options.initClinic, options.admin, &summary); !error.isEmpty()) {
            Tell(error);
            return 1;
        }
        std::printf("%s\n", summary.toLocal8Bit().constData());
        return 0;
    }
    // A missing path or a folder is turned away with its own message before the store tries to
    // open it.
    if (!QFileInfo(options.importPath).isFile()) {
        Tell(QString("there is no database file %1 to import").arg(options.importPath));
        return 1;
    }
    PatientStore source, target;
    if (QString error = source.Open(options.importPath); !error.isEmpty()) {
        Tell(error);
        return 1;
    }
    // The target goes through OpenStore and the source through a plain Open, so sessions kept
    // beside a database are taken in for the target only.
    if (QString error = OpenStore(target, options); !error.isEmpty()) {
        Tell(error);
        return 1;
    }
    ImportSummary summary;
    if (QString error = target.ImportFrom(source, &summary); !error.isEmpty()) {
        Tell(QString("the import into %1 failed, nothing of it is stored: %2").arg(target.Path(), error));
        return 1;
    }
    std::printf("%s -> %s: %s\n", source.Path().toLocal8Bit().constData(), target.Path().toLocal8Bit().constData(),
                summary.Text().toLocal8Bit().constData());
    return 0;
}

// tbz-host run as a program: scripted sessions stored and printed as JSON,
// settings kept per patient, the demonstration, and the messages of a module,
// a package, a script or a database that fails, with what was stored before
// still there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "BadFiles.h"
#include "HostRun.h"
#include "data/Material.h"
#include "data/ModuleCode.h"
#include "store/PatientStore.h"

namespace {

const QStringList kResultFields = {"DateTime",  "CzasPracy",  "PauseTime",   "HostValue1",     "HostValue2",
                                   "LevelStart", "LevelStop", "Correct",     "Incorrect",      "Total",
                                   "TimeExp",   "PausesAvg",  "Replays",     "CorrectionsAvg", "Score",
                                   "ReactionMin", "ReactionMax", "ReactionMean", "Script",     "Props",
                                   "Completion", "UserClosed", "ShowExerForm"};

// Three tasks answered right (a level the patient ends counts from three
// tasks on), then the end.
const QByteArray kRightAnswers =
    "answer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\n"
    "wait 3000\nkey ESCAPE\n";

QJsonObject Json(const HostResult& result) {
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    EXPECT_TRUE(document.isObject()) << result.out.toStdString() << result.err.toStdString();
    return document.object();
}

// The sessions the test's database holds for the patient (-1: no such patient).
int StoredSessions(const HostRun& host, const QString& patient) {
    PatientStore store;
    if (!store.Open(host.Database()).isEmpty()) return -1;
    const std::optional<Patient> found = store.FindPatient(patient);
    return found ? static_cast<int>(store.Sessions(found->id).size()) : -1;
}

QStringList KeptBeside(const HostRun& host) { return QDir(host.Path("")).entryList({"host.unsaved-*.json"}); }

TEST(HostRun, AScriptedSessionIsPrintedWithEveryFieldAndStored) {
    HostRun host("host_run_json");
    const HostResult first = host.Script(kRightAnswers, "Anna");
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QJsonObject json = Json(first);
    EXPECT_EQ(json.keys().size(), kResultFields.size() + 1) << "the fields and the answers";
    for (const QString& field : kResultFields) EXPECT_TRUE(json.contains(field)) << field.toStdString();
    const QJsonArray answers = json["Answers"].toArray();
    ASSERT_EQ(answers.size(), 3);
    for (const QJsonValue& answer : answers) {
        EXPECT_EQ(answer["outcome"].toString(), "right");
        EXPECT_EQ(answer["answerMs"].toInt(), 1500);
    }
    EXPECT_EQ(host.Sqlite("SELECT COUNT(*) FROM answers WHERE outcome = 'right'"), "3");
    EXPECT_EQ(json["ShowExerForm"].toInt(), 2);
    EXPECT_EQ(json["Correct"].toInt(), 3);
    EXPECT_EQ(json["Total"].toInt(), 3);
    EXPECT_EQ(json["Completion"].toDouble(), 100.0);
    // The host's values: the patient's id and the session number.
    EXPECT_EQ(json["HostValue1"].toInt(), 1);
    EXPECT_EQ(json["HostValue2"].toInt(), 1);
    EXPECT_TRUE(json["Props"].toString().contains("KwelmorCkPoziom=1; "));

    const HostResult second = host.Script(kRightAnswers, "Anna");
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(Json(second)["HostValue2"].toInt(), 2);

    const QString csv = host.Path("sessions.csv");
    ASSERT_EQ(host.Run({"--database", host.Database(), "--export", csv}).exitCode, 0);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("\"Anna\";;;1;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("\"Anna\";;;2;")) << lines[2].toStdString();
    // The same sessions with every field as it is, for programs.
    const QString plainPath = host.Path("sessions.json");
    ASSERT_EQ(host.Run({"--database", host.Database(), "--export", plainPath}).exitCode, 0);
    QFile plain(plainPath);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QJsonArray patients = QJsonDocument::fromJson(plain.readAll()).object()["patients"].toArray();
    ASSERT_EQ(patients.size(), 1);
    EXPECT_EQ(patients[0].toObject()["sessions"].toArray().size(), 2);
    EXPECT_EQ(host.Run({"--database", host.Database(), "--export", host.Path("sessions.txt")}).exitCode, 2)
        << "a name that says no format is a faulty command line";
}

TEST(HostRun, EachPatientTrainsWithTheSettingsTheyLastUsed) {
    HostRun host("host_run_settings");
    ASSERT_EQ(host.Script("set ECzasTreningu 5\nset CkPierwszaLitera 1\n" + kRightAnswers, "Anna").exitCode, 0);
    const HostResult again = host.Script(kRightAnswers, "Anna");
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QString props = Json(again)["Props"].toString();
    EXPECT_TRUE(props.contains("KwelmorECzasTreningu=5; ")) << props.toStdString();
    EXPECT_TRUE(props.contains("KwelmorCkPierwszaLitera=1; "));
    const HostResult other = host.Script(kRightAnswers, "Jan");
    const QString defaults = Json(other)["Props"].toString();
    EXPECT_TRUE(defaults.contains("KwelmorECzasTreningu=30; ")) << defaults.toStdString();
    EXPECT_TRUE(defaults.contains("KwelmorCkPierwszaLitera=0; "));
}

TEST(HostRun, TheDemonstrationAnswersRightWrongAndCorrected) {
    HostRun host("host_run_demo");
    const HostResult demo = host.Run({"--demo", "--database", host.Database(), "--screenshots", host.Path("shots")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const QJsonObject json = Json(demo);
    EXPECT_GE(json["Correct"].toInt(), 3);
    EXPECT_GE(json["Incorrect"].toInt(), 1);
    EXPECT_GE(json["CorrectionsAvg"].toInt(), 1);
    EXPECT_GT(json["ReactionMin"].toDouble(), 0.0);
    const QStringList shots = QDir(host.Path("shots")).entryList({"*.png"});
    EXPECT_GE(shots.size(), 10);
    EXPECT_TRUE(QFile::exists(host.Path("shots/10-koniec-treningu.txt")));
    // Stored for the patient "Demo", marked as the demonstration's; a script's as a script's.
    ASSERT_EQ(host.Run({"--database", host.Database(), "--patient", "Demo", "--export", host.Path("d.csv")}).exitCode, 0);
    EXPECT_EQ(host.Sqlite("SELECT origin FROM sessions"), "demo");
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    EXPECT_EQ(host.Sqlite("SELECT s.origin FROM sessions s JOIN patients p ON p.id = s.patient_id WHERE p.name = 'Anna'"),
              "script");

    // Without --database the demonstration keeps nothing in the user's database.
    const HostResult alone = host.Run({"--demo"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    EXPECT_FALSE(QFile::exists(host.DataFolder() + "/tbz-host.sqlite"));
    QDirIterator left(host.Path("tmp"), {"*.sqlite*"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << "its own database goes with the run: " << left.next().toStdString();
}

TEST(HostRun, AScriptThatEndsInAPauseEndsTheSession) {
    HostRun host("host_run_paused");
    const HostResult paused = host.Script("# the patient pauses and nobody comes back\nwait 6000\nkey PAUSE\n", "Anna");
    EXPECT_EQ(paused.exitCode, 0) << paused.err.toStdString();
    EXPECT_TRUE(paused.err.contains("the script ended with the session paused; it was ended with ESCAPE"))
        << paused.err.toStdString();
    EXPECT_EQ(Json(paused)["ShowExerForm"].toInt(), 2);
}

TEST(HostRun, ANumberSettingTakesOnlyANumber) {
    HostRun host("host_run_number");
    const HostResult text = host.Script("set ECzasTreningu 5 min\nkey ESCAPE\n", "Anna");
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_TRUE(text.err.contains("line 1: the control 'ECzasTreningu' does not take the value '5 min'"))
        << text.err.toStdString();
    EXPECT_TRUE(text.out.isEmpty()) << "no session was run";
    const HostResult number = host.Script("set ECzasTreningu 5\nkey ESCAPE\n", "Anna");
    EXPECT_EQ(number.exitCode, 0) << number.err.toStdString();
    EXPECT_TRUE(Json(number)["Props"].toString().contains("KwelmorECzasTreningu=5; "));
}

TEST(HostRun, ScriptErrorsNameTheLine) {
    HostRun host("host_run_errors");
    const HostResult parse = host.Script("wait 10\n\nkey RETRUN\n", "Anna");
    EXPECT_EQ(parse.exitCode, 2);
    EXPECT_TRUE(parse.err.contains("line 3: unknown key 'RETRUN'")) << parse.err.toStdString();
    EXPECT_TRUE(parse.out.isEmpty());

    const HostResult set = host.Script("set CkNoSuchBox 1\n", "Anna");
    EXPECT_EQ(set.exitCode, 2);
    EXPECT_TRUE(set.err.contains("line 1: the settings panel has no control 'CkNoSuchBox'")) << set.err.toStdString();

    // A step the host does not know: refused before anything runs, the session above kept.
    const HostResult step = host.Script("wait 10\nfly away\n", "Anna");
    EXPECT_EQ(step.exitCode, 2);
    EXPECT_TRUE(step.err.contains(host.Path("script.txt") + ", line 2: unknown step 'fly'")) << step.err.toStdString();
    EXPECT_TRUE(step.out.isEmpty());
    EXPECT_EQ(StoredSessions(host, "Anna"), 0) << "no session ran";

    EXPECT_EQ(host.Run({"--script"}).exitCode, 2);
    EXPECT_EQ(host.Run({"--screen", "12x12", "--demo"}).exitCode, 2);
    const HostResult missing = host.Run({"--script", host.Path("nothing.txt")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("nothing.txt"));
}

// A step that fails inside the session (here a misspelt control after four
// answers) ends the session as Esc would: what the patient did is stored,
// and the run names the step's line and exits 2 for the faulty script.
TEST(HostRun, AMisspeltStepAfterFourAnswersEndsTheSessionAndKeepsThem) {
    HostRun host("host_run_misspelt");
    QByteArray script;
    for (int i = 0; i < 4; ++i) script += "answer\nwait 1500\nkey RETURN\n";
    script += "click Foo\nwait 100\n";
    const HostResult run = host.Script(script, "Anna");
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    const QJsonObject json = Json(run);
    EXPECT_EQ(json["ShowExerForm"].toInt(), 2);
    EXPECT_EQ(json["Correct"].toInt(), 4);
    EXPECT_EQ(json["Total"].toInt(), 4);
    EXPECT_TRUE(run.err.contains(host.Path("script.txt") + ", line 13: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Foo")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("ended there as Esc would end it")) << run.err.toStdString();
    EXPECT_EQ(StoredSessions(host, "Anna"), 1);
    PatientStore store;
    ASSERT_EQ(store.Open(host.Database()), "");
    const SessionRecord stored = store.Sessions(store.FindPatient("Anna")->id).at(0);
    EXPECT_EQ(stored.state, SessionState::Done);
    ASSERT_TRUE(stored.results);
    EXPECT_EQ(stored.results->Correct, 4);
}

// A database that cannot take the session: the run says so naming the file,
// exits 1 with the results printed and kept in a file beside the database,
// writes nothing into it, and the first run after it is mended takes the
// session in.
struct DatabaseFault {
    const char* tag;
    const char* message;  // what the run says; %1 is the database file
    int exportStatus;     // of a CSV export meanwhile: 1 when what it wrote may lack sessions
    // Breaks the database at the path; what it returns mends it again.
    std::function<std::function<void()>(const QString& path)> apply;
};

void PrintTo(const DatabaseFault& fault, std::ostream* out) { *out << fault.tag; }

std::function<void()> Hold(const QString& path, badfiles::DatabaseLock::Kind kind) {
    auto lock = std::make_shared<badfiles::DatabaseLock>(path, kind);
    EXPECT_TRUE(lock->Held());
    return [lock] { lock->Release(); };
}

const DatabaseFault kDatabaseFaults[] = {
    {"ReadOnly", "the database %1 takes no writes: the file is read-only", 0,
     [](const QString& path) -> std::function<void()> {
         EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
         return [path] { EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0); };
     }},
    {"WriteUnderWay", "the database %1 did not take the session (the database is locked by another program)", 0,
     [](const QString& path) { return Hold(path, badfiles::DatabaseLock::WriteUnderWay); }},
    {"ExclusiveLock", "The database %1 is locked by another program", 1,
     [](const QString& path) { return Hold(path, badfiles::DatabaseLock::Exclusive); }},
    {"DamagedPage", "the database %1 takes no writes: the database is damaged (", 1,
     [](const QString& path) -> std::function<void()> {
         const QByteArray before = badfiles::DamageTable(path, "sessions");
         return [path, before] { EXPECT_TRUE(badfiles::WriteFresh(path, before)); };
     }},
};

class DatabaseFaultRun : public ::testing::TestWithParam<DatabaseFault> {};

TEST_P(DatabaseFaultRun, KeepsTheSessionBesideTheDatabaseUntilItIsMended) {
    const DatabaseFault& fault = GetParam();
    HostRun host("host_run_database");
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    const std::function<void()> mend = fault.apply(host.Database());
    const QByteArray before = badfiles::ReadAll(host.Database());

    const HostResult kept = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(kept.err.contains(QString(fault.message).arg(host.Database()))) << kept.err.toStdString();
    EXPECT_TRUE(kept.err.contains("it is kept in " + host.Path("host.unsaved-"))) << kept.err.toStdString();
    EXPECT_EQ(Json(kept)["Correct"].toInt(), 3);
    EXPECT_EQ(KeptBeside(host).size(), 1);
    EXPECT_EQ(host.Run({"--database", host.Database(), "--export", host.Path("meanwhile.csv")}).exitCode,
              fault.exportStatus);
    EXPECT_EQ(badfiles::ReadAll(host.Database()), before) << "nothing is written into the database";

    mend();
    const HostResult later = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_TRUE(later.err.contains("1 session(s) kept beside the database earlier are stored now")) << later.err.toStdString();
    EXPECT_TRUE(KeptBeside(host).isEmpty());
    EXPECT_EQ(Json(later)["HostValue2"].toInt(), 3);
    EXPECT_EQ(StoredSessions(host, "Anna"), 3);
}

INSTANTIATE_TEST_SUITE_P(Faults, DatabaseFaultRun, ::testing::ValuesIn(kDatabaseFaults),
                         [](const ::testing::TestParamInfo<DatabaseFault>& info) { return std::string(info.param.tag); });

// A copy of the program's folder without (or with a broken) package.
QString CopyProgramFolder(const HostRun& host, const QString& name) {
    const QString dir = host.Path(name);
    QDir().mkpath(dir);
    for (const char* file : {"tbz-host", "libtbzvcl.so", "tbz_Kwelmor.so"}) {
        QFile::copy(QString(KW_BIN_DIR) + "/" + file, dir + "/" + file);
        QFile(dir + "/" + file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return dir;
}

TEST(HostRun, AModuleThatCannotBeUsedIsNamedWithTheReason) {
    HostRun host("host_run_module");
    const QByteArray script = "key ESCAPE\n";
    const HostResult absent = host.Script(script, "Anna", {"--module", host.Path("none/tbz_Kwelmor.so")});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_TRUE(absent.err.contains(host.Path("none/tbz_Kwelmor.so") + ": there is no such file")) << absent.err.toStdString();

    const HostResult foreign = host.Script(script, "Anna", {"--module", KW_BIN_DIR "/libtbzvcl.so"});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_TRUE(foreign.err.contains("lacks the export InitializeScriptForms")) << foreign.err.toStdString();

    QDir().mkpath(host.Path("text"));
    const QString text = host.Write("text/tbz_Kwelmor.so", "This is no library: only text.\n");
    const HostResult notLibrary = host.Script(script, "Anna", {"--module", text});
    EXPECT_EQ(notLibrary.exitCode, 1);
    EXPECT_TRUE(notLibrary.err.contains(text + ": it is not a shared library")) << notLibrary.err.toStdString();

    const QString bare = CopyProgramFolder(host, "bare");
    const HostResult noPackage = host.Run({"--demo", "--database", host.Database()}, bare + "/tbz-host");
    EXPECT_EQ(noPackage.exitCode, 1);
    EXPECT_TRUE(noPackage.err.contains("its resource package " + bare + "/tbz_Kwelmor.dat is missing"))
        << noPackage.err.toStdString();

    QDir().mkpath(bare + "/tbz_Kwelmor.dat");
    const HostResult folder = host.Run({"--demo", "--database", host.Database()}, bare + "/tbz-host");
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains(bare + "/tbz_Kwelmor.dat is not a file")) << folder.err.toStdString();
}

// Each package a session cannot use stops the run before the database is
// opened: the patient's stored session stays, and nothing is kept beside it.
TEST(HostRun, APackageNoSessionCanUseIsNamedWithWhatIsWrong) {
    HostRun host("host_run_package");
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    const QString program = CopyProgramFolder(host, "bad") + "/tbz-host";
    const QString package = host.Path("bad/tbz_Kwelmor.dat");
    for (const badfiles::PackageCase& bad : badfiles::PackageCases()) {
        SCOPED_TRACE(bad.name);
        ASSERT_TRUE(badfiles::WriteFresh(package, bad.bytes()));
        const HostResult run = host.Script(kRightAnswers, "Anna", {}, program);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("Cannot initialise the module " + host.Path("bad/tbz_Kwelmor.so") + ": "))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(package)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(bad.english)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(StoredSessions(host, "Anna"), 1);
    EXPECT_TRUE(KeptBeside(host).isEmpty());
    // The sample package again: the same copy of the program runs the session.
    QFile::remove(package);
    ASSERT_TRUE(QFile::copy(badfiles::SamplePackagePath(), package));
    EXPECT_EQ(host.Script(kRightAnswers, "Anna", {}, program).exitCode, 0);
    EXPECT_EQ(StoredSessions(host, "Anna"), 2);
}

// An installed tbz-host is started through a link in /usr/bin: the module
// finds its package beside the program the link leads to, not beside the link.
TEST(HostRun, VersionNamesTheModuleAndCountsItsPackagesPhrasesThroughALink) {
    HostRun host("host_run_version");
    const QString link = host.Path("tbz-host");
    ASSERT_TRUE(QFile::link(KW_BIN_DIR "/tbz-host", link));
    const HostResult run = host.Run({"--version"}, link);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    RESDATFILE package(AnsiString::FromUtf8(badfiles::SamplePackagePath().toStdString()));
    QuestSet material;
    NameList sounds, pictures;
    ASSERT_EQ(LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures, [](const BadLine&) {}), 0);
    std::size_t phrases = 0;
    for (const QuestTopic& topic : material) phrases += topic.size();
    ASSERT_GT(phrases, 0u);

    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(QRegularExpression("^tbz-host \\d+\\.\\d+\\.\\d+$").match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "module: Kwelmor Trelvan (" KW_BIN_DIR "/tbz_Kwelmor.so)");
    EXPECT_EQ(lines[2], QString("package: %1, %2 phrases").arg(badfiles::SamplePackagePath()).arg(phrases));

    // Without its module the version is still said, and what is missing.
    const HostResult bare = host.Run({"--version"}, CopyProgramFolder(host, "bare") + "/tbz-host");
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_TRUE(bare.out.startsWith(lines[0] + "\n")) << bare.out.toStdString();
    EXPECT_TRUE(bare.err.contains("tbz_Kwelmor.dat is missing")) << bare.err.toStdString();
}

// The chart library and QtCharts are loaded when a chart is drawn, not at
// the start: the dynamic loader's own account (LD_DEBUG) of the files each
// run loads.
TEST(HostRun, AStartLoadsNoChartLibraryAndAReportLoadsItFromBesideTheProgram) {
    HostRun host("host_run_charts");
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    host.SetEnvironment("LD_DEBUG", "files");

    const HostResult start = host.Run({"--database", host.Database(), "--exit-when-ready"});
    ASSERT_EQ(start.exitCode, 0) << start.err.right(2000).toStdString();
    EXPECT_TRUE(start.err.contains("file=libQt6Widgets.so.6")) << "LD_DEBUG said nothing";
    EXPECT_FALSE(start.err.contains("tbz_charts.so"));
    EXPECT_FALSE(start.err.contains("libQt6Charts"));

    const QString pdf = host.Path("report.pdf");
    const HostResult report = host.Run({"--database", host.Database(), "--report", pdf});
    ASSERT_EQ(report.exitCode, 0) << report.err.right(2000).toStdString();
    EXPECT_TRUE(report.err.contains("file=" KW_BIN_DIR "/tbz_charts.so")) << report.err.right(2000).toStdString();
    EXPECT_TRUE(report.err.contains("file=libQt6Charts.so.6"));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

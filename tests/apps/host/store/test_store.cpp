// The host's database: patients, settings per patient, sessions kept whole,
// the migrations from an older schema, a read-only file whose sessions go to
// a file beside it and come back into the database later, a database another
// program holds locked, and one with a damaged page, which is never written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "HostText.h"
#include "apps/host/BadFiles.h"
#include "common/QtPrinters.h"
#include "common/Sandbox.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/UnsavedSessions.h"
#include "text/AnsiString.h"

namespace {

SessionRecord SampleSession(std::int64_t patient, int number) {
    SessionRecord s;
    s.patientId = patient;
    s.patientName = "Anna Nowak";
    s.number = number;
    s.started = "2026-03-01T10:00:00";
    s.ended = "2026-03-01T10:20:00";
    s.returnValue = 2;
    ResultsCopy r;
    r.DateTime = 46082.4166;
    r.CzasPracy = 0.0125;
    r.PauseTime = 0.0001;
    r.HostValue1 = static_cast<std::int32_t>(patient);
    r.HostValue2 = number;
    r.LevelStart = 3;
    r.LevelStop = 4;
    r.Correct = 8;
    r.Incorrect = 2;
    r.Total = 10;
    r.TimeExp = 0;
    r.PausesAvg = 1;
    r.Replays = 3;
    r.CorrectionsAvg = 2;
    r.Score = 60.0f;
    r.ReactionMin = 1.25f;
    r.ReactionMax = 7.5f;
    r.ReactionMean = 3.333f;
    r.Script = "";
    r.Props = "KwelmorCkPoziom=1; KwelmorEPoziom=3; Żółć=ą; ";
    r.Completion = 100.0;
    r.UserClosed = 1;
    s.results = r;
    return s;
}

struct StoreTest : ::testing::Test {
    StoreTest() : folder("host_store") { SetHostLanguage(HostLanguage::English); }
    QString Path(const char* name) const { return QString::fromStdString((folder.Dir() / name).string()); }
    // A database at `path` with the patient Anna Nowak and her first `sessions` sessions; her id.
    std::int64_t WithAnna(const QString& path, int sessions = 0) {
        PatientStore store;
        std::int64_t id = 0;
        EXPECT_EQ(store.Open(path), "");
        EXPECT_EQ(store.AddPatient("Anna Nowak", &id), "");
        for (int number = 1; number <= sessions; ++number) EXPECT_EQ(store.AddSession(SampleSession(id, number), "Kwelmor"), "");
        return id;
    }
    ScratchFolder folder;
};

TEST_F(StoreTest, PatientsAreAddedRenamedAndArchived) {
    PatientStore store;
    ASSERT_EQ(store.Open(Path("a.sqlite")), "");
    EXPECT_EQ(store.SchemaVersion(), schema::kCurrentVersion);
    std::int64_t anna = 0, jan = 0;
    ASSERT_EQ(store.AddPatient("  Anna Nowak ", &anna), "");
    ASSERT_EQ(store.AddPatient("Jan", &jan), "");
    EXPECT_NE(store.AddPatient("anna nowak", nullptr), "") << "names are unique, letter case aside";
    EXPECT_NE(store.AddPatient("   ", nullptr), "");
    EXPECT_EQ(store.FindPatient("Anna Nowak")->id, anna);
    EXPECT_EQ(store.RenamePatient(jan, "Jan Kowalski"), "");
    EXPECT_NE(store.RenamePatient(jan, "ANNA NOWAK"), "");
    EXPECT_EQ(store.SetArchived(anna, true), "");
    ASSERT_EQ(store.Patients(false).size(), 1u);
    EXPECT_EQ(store.Patients(false)[0].name, "Jan Kowalski");
    EXPECT_EQ(store.Patients(true).size(), 2u);
    EXPECT_TRUE(store.PatientById(anna)->archived);
}

TEST_F(StoreTest, SessionsAndSettingsComeBackWhole) {
    std::int64_t id = 0;
    {
        PatientStore store;
        ASSERT_EQ(store.Open(Path("b.sqlite")), "");
        ASSERT_EQ(store.AddPatient("Anna Nowak", &id), "");
        EXPECT_EQ(store.NextSessionNumber(id), 1);
        ASSERT_EQ(store.AddSession(SampleSession(id, 1), "Kwelmor"), "");
        SessionRecord failed = SampleSession(id, 2);
        failed.returnValue = -2;
        failed.failure = "an exception ended the session (-2): przerwane";
        failed.results.reset();
        ASSERT_EQ(store.AddSession(failed, "Kwelmor"), "");
        ASSERT_EQ(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "3"}, {"KwelmorCBSzybkosc", "szybkie"}}), "");
        ASSERT_EQ(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "4"}}), "");
    }
    PatientStore store;
    ASSERT_EQ(store.Open(Path("b.sqlite")), "");
    const std::vector<SessionRecord> sessions = store.Sessions(id);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(store.NextSessionNumber(id), 3);
    const SessionRecord expected = SampleSession(id, 1);
    EXPECT_EQ(sessions[0].started, expected.started);
    EXPECT_EQ(sessions[0].returnValue, 2);
    EXPECT_FALSE(sessions[0].Failed());
    ASSERT_TRUE(sessions[0].results);
    // Every field, the texts in UTF-8 included, as it went in.
    EXPECT_EQ(ResultsJson(sessions[0].results, 2), ResultsJson(expected.results, 2));
    EXPECT_TRUE(sessions[1].Failed());
    EXPECT_EQ(sessions[1].returnValue, -2);
    EXPECT_FALSE(sessions[1].results);
    // The settings saved last replace the earlier ones; other modules have their own.
    EXPECT_EQ(store.Settings(id, "Kwelmor"), (ControlValues{{"KwelmorEPoziom", "4"}}));
    EXPECT_TRUE(store.Settings(id, "Other").empty());
}

TEST_F(StoreTest, AnOlderDatabaseIsMigratedWithItsData) {
    const QString path = Path("old.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char* statement : schema::Migrations().front().statements) ASSERT_TRUE(query.exec(statement));
        ASSERT_TRUE(query.exec("PRAGMA user_version = 1"));
        ASSERT_TRUE(query.exec("INSERT INTO patients (id, name, archived, created) VALUES (5, 'Ola', 0, 'x')"));
        ASSERT_TRUE(query.exec("INSERT INTO patient_settings VALUES (5, 'KwelmorEPoziom', '7')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_EQ(store.SchemaVersion(), 2);
    EXPECT_EQ(store.FindPatient("Ola")->id, 5);
    EXPECT_EQ(store.Settings(5, "Kwelmor"), (ControlValues{{"KwelmorEPoziom", "7"}}));
    EXPECT_EQ(store.AddSession(SampleSession(5, 1), "Kwelmor"), "");
}

TEST_F(StoreTest, ANewerDatabaseIsReadButNotWritten) {
    const QString path = Path("new.sqlite");
    {
        PatientStore store;
        ASSERT_EQ(store.Open(path), "");
        ASSERT_EQ(store.AddPatient("Ola", nullptr), "");
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA user_version = 99");
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_NE(store.ReadOnlyReason(), "");
    EXPECT_TRUE(store.FindPatient("Ola"));
    EXPECT_NE(store.AddPatient("Jan", nullptr), "");
}

TEST_F(StoreTest, AReadOnlyFileKeepsItsSessionsBesideItUntilItCanTakeThem) {
    const QString path = Path("ro.sqlite");
    const std::int64_t id = WithAnna(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    {
        PatientStore store;
        ASSERT_EQ(store.Open(path), "");
        EXPECT_NE(store.ReadOnlyReason(), "");
        const SessionRecord session = SampleSession(id, 1);
        EXPECT_NE(store.AddSession(session, "Kwelmor"), "");
        EXPECT_TRUE(store.Sessions(id).empty());
        QString error;
        const QString saved = SaveBeside(store, session, "Kwelmor", &error);
        ASSERT_NE(saved, "") << error.toStdString();
        EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_EQ(ImportUnsaved(store, nullptr), 0) << "a read-only database takes nothing in";
        EXPECT_TRUE(QFile::exists(saved));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    QStringList problems;
    EXPECT_EQ(ImportUnsaved(store, &problems), 1) << problems.join("; ").toStdString();
    const std::vector<SessionRecord> sessions = store.Sessions(id);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(ResultsJson(sessions[0].results, 2), ResultsJson(SampleSession(id, 1).results, 2));
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({"ro.unsaved-*"}).isEmpty());
}

TEST_F(StoreTest, AFileThatIsNoDatabaseIsRefused) {
    const QString path = Path("text.sqlite");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a database, only some text that goes on for a while\n");
    file.close();
    PatientStore store;
    EXPECT_NE(store.Open(path), "");
    EXPECT_FALSE(store.IsOpen()) << "nothing reads from a file that is no database";
    PatientStore folderStore;
    EXPECT_NE(folderStore.Open(QString::fromStdString(folder.Dir().string())), "");
}

TEST_F(StoreTest, ADatabaseLockedByAnotherProgramIsSaidToBeLocked) {
    const QString path = Path("locked.sqlite");
    const std::int64_t id = WithAnna(path);
    {
        // Nobody else reads: the database is not open, and the message says why.
        badfiles::DatabaseLock lock(path, badfiles::DatabaseLock::Exclusive);
        ASSERT_TRUE(lock.Held());
        PatientStore store(100);
        EXPECT_EQ(store.Open(path), "The database " + path + " is locked by another program (another tbz-host may "
                                                             "be writing to it).");
        EXPECT_FALSE(store.IsOpen());
    }
    {
        // A write under way: reading goes on, writing waits and then says so.
        badfiles::DatabaseLock lock(path, badfiles::DatabaseLock::WriteUnderWay);
        ASSERT_TRUE(lock.Held());
        PatientStore store(100);
        ASSERT_EQ(store.Open(path), "");
        EXPECT_EQ(store.FindPatient("Anna Nowak")->id, id);
        EXPECT_EQ(store.AddSession(SampleSession(id, 1), "Kwelmor"), "the database is locked by another program");
    }
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_EQ(store.AddSession(SampleSession(id, 1), "Kwelmor"), "");
    EXPECT_EQ(store.Sessions(id).size(), 1u);
    EXPECT_FALSE(store.FindPatient("Zapis w toku")) << "the other program's write was rolled back";
}

TEST_F(StoreTest, ADamagedDatabaseIsReadButNeverWritten) {
    const QString path = Path("damaged.sqlite");
    const std::int64_t id = WithAnna(path, 1);
    badfiles::DamageTable(path, "sessions");
    const QByteArray damaged = badfiles::ReadAll(path);
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_TRUE(store.Damage().startsWith("the database is damaged (")) << store.Damage().toStdString();
    EXPECT_EQ(store.ReadOnlyReason(), store.Damage());
    EXPECT_EQ(store.FindPatient("Anna Nowak")->id, id) << "what can still be read is read";
    EXPECT_NE(store.AddSession(SampleSession(id, 2), "Kwelmor"), "");
    EXPECT_NE(store.AddPatient("Jan", nullptr), "");
    EXPECT_NE(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "4"}}), "");
    QString error;
    ASSERT_NE(SaveBeside(store, SampleSession(id, 2), "Kwelmor", &error), "") << error.toStdString();
    EXPECT_EQ(ImportUnsaved(store, nullptr), 0);
    EXPECT_EQ(badfiles::ReadAll(path), damaged);
}

TEST(ResultsJson, HasEveryFieldByNameAndTheReturnValue) {
    ResultsCopy r;
    r.HostValue1 = 12;
    r.Score = -55.555557f;
    r.Props = "Kwelmor\"a\"=ż; ";
    r.UserClosed = 1;
    EXPECT_EQ(ResultsJson(r, 2),
              "{\"DateTime\": 0, \"CzasPracy\": 0, \"PauseTime\": 0, \"HostValue1\": 12, \"HostValue2\": 0, "
              "\"LevelStart\": 0, \"LevelStop\": 0, \"Correct\": 0, \"Incorrect\": 0, \"Total\": 0, \"TimeExp\": 0, "
              "\"PausesAvg\": 0, \"Replays\": 0, \"CorrectionsAvg\": 0, \"Score\": -55.555557, \"ReactionMin\": 0, "
              "\"ReactionMax\": 0, \"ReactionMean\": 0, \"Script\": \"\", \"Props\": \"Kwelmor\\\"a\\\"=ż; \", "
              "\"Completion\": 0, \"UserClosed\": 1, \"ShowExerForm\": 2}");
    EXPECT_TRUE(ResultsJson(std::nullopt, -1).contains("\"Total\": null, "));
    EXPECT_TRUE(ResultsJson(std::nullopt, -1).contains("\"ShowExerForm\": -1}"));
}

TEST(ResultsCopy, TakesEveryFieldOfTheModulesRecordWithItsTextsInUtf8) {
    // Every field its own value, so a field copied from the wrong one shows.
    const std::string props = AnsiString::FromUtf8("KwelmorEPoziom=3; Żółć=ą; ").c_str();
    TRN_RESULTS m;
    m.DateTime = 46082.5;
    m.CzasPracy = 0.25;
    m.PauseTime = 0.125;
    std::int32_t next = 101;
    for (std::int32_t* field : {&m.HostValue1, &m.HostValue2, &m.LevelStart, &m.LevelStop, &m.Correct,
                                &m.Incorrect, &m.Total, &m.TimeExp, &m.PausesAvg, &m.Replays, &m.CorrectionsAvg})
        *field = next++;
    m.Score = 1.5f;
    m.ReactionMin = 2.5f;
    m.ReactionMax = 3.5f;
    m.ReactionMean = 4.5f;
    m.Props = props.c_str();
    m.Completion = 99.0;
    m.UserClosed = 1;

    const ResultsCopy c = ResultsCopy::From(m);
    EXPECT_EQ(ResultsJson(c, 2),
              "{\"DateTime\": 46082.5, \"CzasPracy\": 0.25, \"PauseTime\": 0.125, \"HostValue1\": 101, "
              "\"HostValue2\": 102, \"LevelStart\": 103, \"LevelStop\": 104, \"Correct\": 105, \"Incorrect\": 106, "
              "\"Total\": 107, \"TimeExp\": 108, \"PausesAvg\": 109, \"Replays\": 110, \"CorrectionsAvg\": 111, "
              "\"Score\": 1.5, \"ReactionMin\": 2.5, \"ReactionMax\": 3.5, \"ReactionMean\": 4.5, \"Script\": \"\", "
              "\"Props\": \"KwelmorEPoziom=3; Żółć=ą; \", \"Completion\": 99, \"UserClosed\": 1, \"ShowExerForm\": 2}");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// The host's database as an SQLite file: one of a newer schema, a read-only
// file whose sessions go to a file beside it and come back into the database
// later, files that are no database of ours, a database another program
// holds locked, one with a damaged page, which is never written, and the
// owner-only permissions; what a patient's name may hold; the results record
// as JSON and as copied from the module.  (What holds for both engines is in
// test_store_engines.cpp.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>

#include "HostText.h"
#include "apps/host/BadFiles.h"
#include "apps/host/store/StoreFixture.h"
#include "common/QtPrinters.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/UnsavedSessions.h"
#include "text/AnsiString.h"

namespace {

using namespace storetest;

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
        EXPECT_NE(store.StoreSession(session, "Kwelmor"), "");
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
                                                             "be writing to it). Close that program, or wait for it "
                                                             "to finish, and start again.");
        EXPECT_FALSE(store.IsOpen());
    }
    {
        // A write under way: reading goes on, writing waits and then says so.
        badfiles::DatabaseLock lock(path, badfiles::DatabaseLock::WriteUnderWay);
        ASSERT_TRUE(lock.Held());
        PatientStore store(100);
        ASSERT_EQ(store.Open(path), "");
        EXPECT_EQ(store.FindPatient("Anna Nowak")->id, id);
        EXPECT_EQ(store.StoreSession(SampleSession(id, 1), "Kwelmor"), "the database is locked by another program");
    }
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_EQ(store.StoreSession(SampleSession(id, 1), "Kwelmor"), "");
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
    EXPECT_NE(store.StoreSession(SampleSession(id, 2), "Kwelmor"), "");
    EXPECT_NE(store.AddPatient("Jan", nullptr), "");
    EXPECT_NE(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "4"}}), "");
    QString error;
    ASSERT_NE(SaveBeside(store, SampleSession(id, 2), "Kwelmor", &error), "") << error.toStdString();
    EXPECT_EQ(ImportUnsaved(store, nullptr), 0);
    EXPECT_EQ(badfiles::ReadAll(path), damaged);
}

// What opening finds at the path, each said once with the file's name, what
// is wrong and what to do, and the file left exactly as it was.
struct FileCase {
    const char* name;
    // Makes the file at the path (the test's store has made a database with Anna's 40 sessions at `good`).
    std::function<void(const QString& path, const QString& good)> make;
    const char* says;  // a part of the message
    bool opens;        // read-only then
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

void WriteBytes(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(badfiles::WriteFresh(path, bytes)); }

void WithTables(const QString& path, const std::vector<const char*>& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tables");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char* statement : statements) ASSERT_TRUE(query.exec(statement)) << statement;
        db.close();
    }
    QSqlDatabase::removeDatabase("tables");
}

const FileCase kFileCases[] = {
    {"Folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkpath(path)); }, "is a folder, not a database file",
     false},
    {"Empty", [](const QString& path, const QString&) { WriteBytes(path, {}); },
     "is empty (0 bytes): it holds no patients or sessions any more. Restore it from a backup, or move it elsewhere", false},
    {"Text", [](const QString& path, const QString&) { WriteBytes(path, "Pacjenci:\nAnna Nowak\n"); },
     "is not a database (it is not an SQLite file)", false},
    {"CutOff",
     [](const QString& path, const QString& good) { WriteBytes(path, badfiles::ReadAll(good).left(8192)); },
     "is cut off: it holds 8192 of the ", false},
    {"AnotherProgramsDatabase",
     [](const QString& path, const QString&) { WithTables(path, {"CREATE TABLE notes (id INTEGER, text TEXT)"}); },
     "is an SQLite database, but not one of tbz-host (it holds another program's tables)", false},
    {"WithoutItsSessionsTable",
     [](const QString& path, const QString& good) {
         WriteBytes(path, badfiles::ReadAll(good));
         WithTables(path, {"DROP TABLE sessions"});
     },
     "is an SQLite database, but not one of tbz-host (it has no table sessions)", false},
};

class OpeningAFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(OpeningAFile, SaysWhatIsWrongWithItAndLeavesItAsItIs) {
    SetHostLanguage(HostLanguage::English);
    ScratchFolder folder("host_store_file");
    const QString good = QString::fromStdString((folder.Dir() / "good.sqlite").string());
    {
        PatientStore store;
        std::int64_t anna = 0;
        ASSERT_EQ(store.Open(good), "");
        ASSERT_EQ(store.AddPatient("Anna Nowak", &anna), "");
        for (int number = 1; number <= 40; ++number) ASSERT_EQ(store.StoreSession(SampleSession(anna, number), "Kwelmor"), "");
    }
    const QString path = QString::fromStdString((folder.Dir() / "case.sqlite").string());
    GetParam().make(path, good);
    const QByteArray before = badfiles::ReadAll(path);
    PatientStore store(200);
    const QString error = store.Open(path);
    const QString said = GetParam().opens ? store.ReadOnlyReason() : error;
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
    EXPECT_TRUE(said.contains(GetParam().says)) << said.toStdString();
    EXPECT_EQ(store.IsOpen(), GetParam().opens) << error.toStdString();
    if (GetParam().opens) {
        EXPECT_EQ(error, "");
    }
    EXPECT_NE(store.AddPatient("Jan", nullptr), "") << "nothing is written into it";
    EXPECT_EQ(store.Open(good), "") << "and the file goes out of use";
    EXPECT_EQ(badfiles::ReadAll(path), before);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, OpeningAFile, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// Health data at rest: the owner's only, and an older world-readable file
// tightened as it opens (the user's own folder elsewhere is left as it is).
TEST_F(StoreTest, TheDatabaseAndItsFolderAreTheOwnersOnly) {
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("xdg")));
    ::umask(022);
    {
        PatientStore store;
        ASSERT_EQ(store.Open(DefaultDatabasePath()), "");
        EXPECT_EQ(ModeOf(DefaultDataFolder()), 0700u);
        EXPECT_EQ(ModeOf(DefaultDatabasePath()), 0600u);
        EXPECT_EQ(ModeOf(DefaultDatabasePath() + ".lock"), 0600u);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(DefaultDataFolder()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(DefaultDatabasePath()).constData(), 0644), 0);
    const QString elsewhere = Path("documents/host.sqlite");
    WithAnna(elsewhere);
    ASSERT_EQ(::chmod(QFile::encodeName(Path("documents")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0664), 0);
    PatientStore store;
    ASSERT_EQ(store.Open(DefaultDatabasePath()), "");
    EXPECT_EQ(ModeOf(DefaultDataFolder()), 0700u);
    EXPECT_EQ(ModeOf(DefaultDatabasePath()), 0600u);
    ASSERT_EQ(store.Open(elsewhere), "");
    EXPECT_EQ(ModeOf(elsewhere), 0600u);
    EXPECT_EQ(ModeOf(Path("documents")), 0755u);
    qputenv("XDG_DATA_HOME", savedXdg);
}

TEST_F(StoreTest, ANameWithAControlCharacterIsRefused) {
    PatientStore store;
    ASSERT_EQ(store.Open(Path("names.sqlite")), "");
    const struct {
        QString name;
        const char* says;
    } cases[] = {
        {QString::fromUtf8("A\0la", 4), "The name holds a control character (U+0000)."},
        {"Ala\x1b[31m", "The name holds a control character (U+001b)."},
        {QString("Ala") + QChar::LineSeparator + "Kot", "The name holds a control character (U+2028)."},
        {QString(101, 'a'), "The name is too long (at most 100 characters)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.AddPatient(c.name, nullptr), c.says);
        EXPECT_EQ(store.FindOrAddPatient(c.name, nullptr), c.says);
    }
    EXPECT_TRUE(store.Patients(true).empty());
    std::int64_t ala = 0;
    EXPECT_EQ(store.FindOrAddPatient(QString::fromUtf8("Ala Żółć"), &ala), "");
    std::int64_t again = 0;
    EXPECT_EQ(store.FindOrAddPatient(QString::fromUtf8("ALA Żółć"), &again), "") << "found, letter case aside";
    EXPECT_EQ(again, ala);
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

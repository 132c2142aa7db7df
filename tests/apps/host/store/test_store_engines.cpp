// The store on each of its engines, an SQLite file and a PostgreSQL server,
// from one set of cases: patients, sessions and settings back whole, the
// migrations from an older schema (once, when copies open it at the same
// moment), a session's row from its start to its end, several copies of the
// program on one database (each session number given once, a session left
// running by a copy that is gone marked interrupted and one another copy
// runs left alone, settings another copy changed never written over unseen,
// another copy's write noticed).  Two stores in one process stand for two
// copies: the locks that tell copies apart belong to each store's own
// opening of the lock file, or its own connection to the server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <functional>
#include <set>

#include "apps/host/store/EngineFixture.h"
#include "common/EventWait.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "store/StoreEngine.h"

namespace {

using namespace storetest;

SessionRecord Starting(std::int64_t patient) {
    SessionRecord record;
    record.patientId = patient;
    record.started = "2026-03-02T09:00:00";
    record.settings = "KwelmorEPoziom=3; ";
    return record;
}

// Makes the database at `location` as the program's first schema had it
// (through the engine's own spelling of it), and fills it with `fill`.
void WithSchemaOne(const QString& location, const std::function<void(QSqlQuery&)>& fill) {
    const std::unique_ptr<StoreEngine> engine = EngineFor(location);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(engine->Driver(), "old");
        if (IsServerLocation(location)) db.setConnectOptions(ParseServerAddress(location).connectOptions);
        else db.setDatabaseName(location);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        ASSERT_EQ(engine->BeforeMigrations(db), "");
        QSqlQuery query(db);
        for (const schema::MigrationStep& step : schema::Migrations().front().steps)
            ASSERT_TRUE(query.exec(engine->Dialect(step.sql))) << query.lastError().text().toStdString();
        QSqlError error;
        ASSERT_TRUE(engine->SetSchemaVersion(db, 1, &error)) << error.text().toStdString();
        fill(query);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
}

using testwait::WaitFor;

TEST_P(StoreOnEachEngine, PatientsAreAddedRenamedAndArchived) {
    PatientStore store;
    ASSERT_EQ(store.Open(Location("a.sqlite")), "");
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

TEST_P(StoreOnEachEngine, SessionsAndSettingsComeBackWhole) {
    std::int64_t id = 0;
    {
        PatientStore store;
        ASSERT_EQ(store.Open(Location("b.sqlite")), "");
        ASSERT_EQ(store.AddPatient("Anna Nowak", &id), "");
        EXPECT_EQ(store.NextSessionNumber(id), 1);
        ASSERT_EQ(store.StoreSession(SampleSession(id, 1), "Kwelmor"), "");
        SessionRecord failed = SampleSession(id, 2);
        failed.returnValue = -2;
        failed.failure = "an exception ended the session (-2): przerwane";
        failed.results.reset();
        ASSERT_EQ(store.StoreSession(failed, "Kwelmor"), "");
        ASSERT_EQ(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "3"}, {"KwelmorCBSzybkosc", "szybkie"}}), "");
        ASSERT_EQ(store.SaveSettings(id, "Kwelmor", {{"KwelmorEPoziom", "4"}}), "");
    }
    PatientStore store;
    ASSERT_EQ(store.Open(Location("b.sqlite")), "");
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

// Two copies of an older program on one database numbered some sessions
// alike: the first of a number keeps it, the later ones go after the highest.
TEST_P(StoreOnEachEngine, AnOlderDatabaseIsMigratedWithItsDataAndItsSessionNumbersMadeUnique) {
    const QString location = Location("old.sqlite");
    std::int64_t ola = 0;
    WithSchemaOne(location, [&](QSqlQuery& query) {
        ASSERT_TRUE(query.exec("INSERT INTO patients (name, archived, created) VALUES ('Ola', 0, 'x') RETURNING id"))
            << query.lastError().text().toStdString();
        ASSERT_TRUE(query.next());
        ola = query.value(0).toLongLong();
        query.finish();
        ASSERT_TRUE(query.exec(QString("INSERT INTO patient_settings VALUES (%1, 'KwelmorEPoziom', '7')").arg(ola)));
        for (const char* row : {"1, '', 2", "1, 'przerwane', -2", "2, '', 2"})
            ASSERT_TRUE(query.exec(QString("INSERT INTO sessions (number, failure, return_value, patient_id, started,"
                                           " ended, has_results) VALUES (%1, %2, 's', 'e', 0)")
                                       .arg(row)
                                       .arg(ola)))
                << query.lastError().text().toStdString();
    });
    PatientStore store;
    ASSERT_EQ(store.Open(location), "");
    EXPECT_EQ(store.SchemaVersion(), schema::kCurrentVersion);
    EXPECT_EQ(store.FindPatient("Ola")->id, ola);
    EXPECT_EQ(store.Settings(ola, "Kwelmor"), (ControlValues{{"KwelmorEPoziom", "7"}}));
    std::vector<std::pair<std::int64_t, int>> numbers;
    std::vector<SessionState> states;
    for (const SessionRecord& s : store.Sessions(ola)) {
        numbers.emplace_back(s.id, s.number);
        states.push_back(s.state);
    }
    EXPECT_EQ(numbers, (std::vector<std::pair<std::int64_t, int>>{{1, 1}, {3, 2}, {2, 3}}));
    EXPECT_EQ(states, (std::vector<SessionState>{SessionState::Done, SessionState::Done, SessionState::Failed}));
    SessionRecord next = SampleSession(ola, 0);
    ASSERT_EQ(store.BeginSession(next, "Kwelmor"), "");
    EXPECT_EQ(next.number, 4);
}

// Two copies opening a database of the old schema at the same moment migrate
// it once between them.
TEST_P(StoreOnEachEngine, TwoCopiesOpeningAnOldDatabaseAtOnceMigrateItOnce) {
    const QString location = Location("race.sqlite");
    WithSchemaOne(location, [](QSqlQuery& query) {
        ASSERT_TRUE(query.exec("INSERT INTO patients (name, archived, created) VALUES ('Ola', 0, 'x')"));
    });
    std::vector<QString> errors(4);
    std::vector<std::unique_ptr<QThread>> copies;
    for (QString& error : errors) {
        copies.emplace_back(QThread::create([&error, location] {
            PatientStore store;
            error = store.Open(location);
        }));
        copies.back()->start();
    }
    for (auto& copy : copies) copy->wait();
    for (const QString& error : errors) EXPECT_EQ(error, "");
    PatientStore store;
    ASSERT_EQ(store.Open(location), "");
    EXPECT_EQ(store.SchemaVersion(), schema::kCurrentVersion);
    EXPECT_EQ(store.Patients(true).size(), 1u);
}
TEST_P(StoreOnEachEngine, ASessionsRowIsWrittenAsItStartsAndCompletedAsItEnds) {
    const std::int64_t anna = WithAnna(Location("rows.sqlite"), 2);
    PatientStore store;
    ASSERT_EQ(store.Open(Location("rows.sqlite")), "");
    SessionRecord record = Starting(anna);
    ASSERT_EQ(store.BeginSession(record, "Kwelmor"), "");
    EXPECT_EQ(record.number, 3);
    EXPECT_FALSE(record.uid.isEmpty());
    std::vector<SessionRecord> rows = store.Sessions(anna);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].state, SessionState::Running);
    EXPECT_EQ(rows[2].started, "2026-03-02T09:00:00");
    EXPECT_EQ(rows[2].settings, "KwelmorEPoziom=3; ");
    EXPECT_FALSE(rows[2].results);

    SessionRecord ended = SampleSession(anna, record.number);
    ended.id = record.id;
    ended.uid = record.uid;
    ASSERT_EQ(store.StoreSession(ended, "Kwelmor"), "");
    rows = store.Sessions(anna);
    ASSERT_EQ(rows.size(), 3u) << "the row of the start is the one completed";
    EXPECT_EQ(rows[2].state, SessionState::Done);
    EXPECT_EQ(rows[2].settings, "KwelmorEPoziom=3; ");
    EXPECT_EQ(ResultsJson(rows[2].results, 2), ResultsJson(ended.results, 2));

    // The same session once more (a record kept beside the database, taken in twice): stored once.
    bool already = false;
    ASSERT_EQ(store.StoreSession(ended, "Kwelmor", &already), "");
    EXPECT_TRUE(already);
    EXPECT_EQ(store.Sessions(anna).size(), 3u);
}

TEST_P(StoreOnEachEngine, TwoCopiesStartingSessionsOfOnePatientGetNumbersOfTheirOwn) {
    const QString path = Location("numbers.sqlite");
    const std::int64_t anna = WithAnna(path, 1);
    PatientStore first, second;
    ASSERT_EQ(first.Open(path), "");
    ASSERT_EQ(second.Open(path), "");
    std::set<int> numbers;
    for (int i = 0; i < 5; ++i)
        for (PatientStore* store : {&first, &second}) {
            // Both have read the same highest number before either writes.
            EXPECT_EQ(first.NextSessionNumber(anna), second.NextSessionNumber(anna));
            SessionRecord record = Starting(anna);
            ASSERT_EQ(store->BeginSession(record, "Kwelmor"), "");
            EXPECT_TRUE(numbers.insert(record.number).second) << record.number;
        }
    EXPECT_EQ(numbers, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_P(StoreOnEachEngine, ASessionLeftRunningByACopyThatIsGoneIsMarkedInterrupted) {
    const QString path = Location("interrupted.sqlite");
    const std::int64_t anna = WithAnna(path, 1);
    PatientStore other;
    ASSERT_EQ(other.Open(path), "");
    SessionRecord running = Starting(anna);
    ASSERT_EQ(other.BeginSession(running, "Kwelmor"), "");
    SessionRecord abandoned = Starting(anna);
    {
        PatientStore gone;
        ASSERT_EQ(gone.Open(path), "");
        ASSERT_EQ(gone.BeginSession(abandoned, "Kwelmor"), "");
    }  // its copy ends inside the session, as kill -9 would end it

    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    const std::vector<SessionRecord> interrupted = store.MarkInterrupted();
    ASSERT_EQ(interrupted.size(), 1u);
    EXPECT_EQ(interrupted[0].uid, abandoned.uid);
    EXPECT_EQ(interrupted[0].patientName, "Anna Nowak");
    EXPECT_EQ(interrupted[0].started, "2026-03-02T09:00:00");
    const std::vector<SessionRecord> rows = store.Sessions(anna);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].state, SessionState::Running) << "the other copy's session runs on";
    EXPECT_EQ(rows[2].state, SessionState::Interrupted);
    EXPECT_EQ(rows[2].settings, "KwelmorEPoziom=3; ");
    EXPECT_TRUE(store.MarkInterrupted().empty()) << "marked once";

    // The other copy's session ends as any does.
    SessionRecord ended = SampleSession(anna, running.number);
    ended.uid = running.uid;
    ASSERT_EQ(other.StoreSession(ended, "Kwelmor"), "");
    EXPECT_EQ(store.Sessions(anna)[1].state, SessionState::Done);
}

// Copy A shows the settings it read at revision r; copy B writes others.
// A's write at r is refused, says so, and writes nothing, until A has read
// B's settings (and their revision) again.
TEST_P(StoreOnEachEngine, SettingsAnotherCopyChangedAreNotWrittenOverUnseen) {
    const QString path = Location("settings.sqlite");
    const std::int64_t anna = WithAnna(path);
    PatientStore a, b;
    ASSERT_EQ(a.Open(path), "");
    ASSERT_EQ(b.Open(path), "");
    EXPECT_EQ(a.SettingsRevision(anna, "Kwelmor"), 0);
    SettingsWrite first = a.SaveSettingsIfUnchanged(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "0"}}, 0);
    ASSERT_EQ(first.error, "");
    EXPECT_FALSE(first.changedElsewhere);
    const std::int64_t seenByA = first.revision;

    const SettingsWrite byB = b.SaveSettingsIfUnchanged(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "1"}},
                                                        b.SettingsRevision(anna, "Kwelmor"));
    ASSERT_EQ(byB.error, "");
    EXPECT_GT(byB.revision, seenByA);

    const SettingsWrite stale = a.SaveSettingsIfUnchanged(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "0"}}, seenByA);
    EXPECT_EQ(stale.error, "");
    EXPECT_TRUE(stale.changedElsewhere);
    EXPECT_EQ(stale.revision, byB.revision);
    EXPECT_EQ(a.Settings(anna, "Kwelmor").at("KwelmorCkPrzyslowia"), "1") << "B's settings stay";

    const SettingsWrite seen = a.SaveSettingsIfUnchanged(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "0"}}, stale.revision);
    EXPECT_FALSE(seen.changedElsewhere);
    EXPECT_EQ(b.Settings(anna, "Kwelmor").at("KwelmorCkPrzyslowia"), "0");
}

// Another copy's write moves the change stamp on (and, from a server, calls
// the listener as the notice comes); the copy's own writes do not.
TEST_P(StoreOnEachEngine, ACopyNoticesAnotherCopysWriteButNotItsOwn) {
    const QString location = Location("notices.sqlite");
    const std::int64_t anna = WithAnna(location);
    PatientStore first, second;
    ASSERT_EQ(first.Open(location), "");
    ASSERT_EQ(second.Open(location), "");
    int told = 0;
    first.SetChangeListener([&told] { ++told; });
    const qint64 stamp = first.ChangeStamp();
    ASSERT_EQ(first.SaveSettings(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "0"}}), "");
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(first.ChangeStamp(), stamp) << "its own write";
    std::int64_t jan = 0;
    ASSERT_EQ(second.AddPatient("Jan", &jan), "");
    EXPECT_TRUE(WaitFor([&] { return first.ChangeStamp() != stamp; }));
    if (GetParam() == Engine::Postgres) {
        EXPECT_GE(told, 1);
    }
    EXPECT_TRUE(first.FindPatient("Jan"));
}

INSTANTIATE_TEST_SUITE_P(, StoreOnEachEngine, ::testing::Values(Engine::Sqlite, Engine::Postgres), EngineCaseName);

}  // namespace

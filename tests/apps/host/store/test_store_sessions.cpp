// A session's row from its start to its end, and several copies of the
// program on one database: each session number given once, a session left
// running by a copy that is gone marked interrupted (and one another copy is
// running left alone), each copy seeing the other and its changes, and
// settings another copy changed never written over unseen.  Two stores in
// one process stand for two copies: the locks that tell copies apart belong
// to each store's own opening of the lock file.
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "apps/host/store/StoreFixture.h"
#include "store/PatientStore.h"

namespace {

using namespace storetest;

SessionRecord Starting(std::int64_t patient) {
    SessionRecord record;
    record.patientId = patient;
    record.started = "2026-03-02T09:00:00";
    record.settings = "KwelmorEPoziom=3; ";
    return record;
}

TEST_F(StoreTest, ASessionsRowIsWrittenAsItStartsAndCompletedAsItEnds) {
    const std::int64_t anna = WithAnna(Path("rows.sqlite"), 2);
    PatientStore store;
    ASSERT_EQ(store.Open(Path("rows.sqlite")), "");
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

TEST_F(StoreTest, TwoCopiesStartingSessionsOfOnePatientGetNumbersOfTheirOwn) {
    const QString path = Path("numbers.sqlite");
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

TEST_F(StoreTest, ASessionLeftRunningByACopyThatIsGoneIsMarkedInterrupted) {
    const QString path = Path("interrupted.sqlite");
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

TEST_F(StoreTest, ACopySeesThatAnotherHasTheDatabaseOpenAndWhenItChangesSomething) {
    const QString path = Path("copies.sqlite");
    const std::int64_t anna = WithAnna(path);
    PatientStore first;
    ASSERT_EQ(first.Open(path), "");
    EXPECT_FALSE(first.OtherCopyOpen());
    const qint64 stamp = first.ChangeStamp();
    {
        PatientStore second;
        ASSERT_EQ(second.Open(path), "");
        EXPECT_TRUE(first.OtherCopyOpen());
        EXPECT_TRUE(second.OtherCopyOpen());
        EXPECT_EQ(first.ChangeStamp(), stamp) << "opening changes nothing";
        ASSERT_EQ(second.SaveSettings(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "1"}}), "");
        EXPECT_NE(first.ChangeStamp(), stamp);
    }
    EXPECT_FALSE(first.OtherCopyOpen());
}

// Copy A shows the settings it read at revision r; copy B writes others.
// A's write at r is refused, says so, and writes nothing, until A has read
// B's settings (and their revision) again.
TEST_F(StoreTest, SettingsAnotherCopyChangedAreNotWrittenOverUnseen) {
    const QString path = Path("settings.sqlite");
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

}  // namespace

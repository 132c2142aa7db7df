// Every attempt of a session in the database: stored one by one as they
// come, each in its own transaction and tied to the session's row, read back
// whole with their words; kept once however often they are stored; kept by a
// session that never ended; carried by a session kept beside the database;
// and refused when they break the rules.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "apps/host/store/StoreFixture.h"
#include "store/PatientStore.h"
#include "store/UnsavedSessions.h"

namespace {

using namespace storetest;

// An attempt as the module reports one: "rzeka" written "żeka " with the
// first-letter hint's two letters given.
AnswerRecord Attempt(int sequence, AnswerOutcome outcome = AnswerOutcome::Wrong) {
    AnswerRecord a;
    a.sequence = sequence;
    a.sessionMs = 1000 * sequence;
    a.category = "PDST";
    a.level = 3;
    a.task = (sequence + 1) / 2;
    a.phrase = "Szeroka rzeka płynie, kura gdacze.";
    a.words = {{2, "rzeka", "żeka ", "11000"}, {4, "kura", "kóra", "0000"}};
    a.attempt = 2 - sequence % 2;
    a.correctionsLeft = sequence % 2;
    a.outcome = outcome;
    a.lastAttempt = sequence % 2 == 0;
    a.answerMs = 2300;
    a.replays = 1;
    a.firstLetter = true;
    a.letterSharePercent = 50;
    a.lettersOnScreen = true;
    return a;
}

SessionRecord Running(std::int64_t patient) {
    SessionRecord record;
    record.patientId = patient;
    record.patientName = "Anna Nowak";
    record.started = "2026-03-02T09:00:00";
    return record;
}

TEST_F(StoreTest, AnAttemptIsStoredWithItsWordsAndReadBackWhole) {
    const std::int64_t anna = WithAnna(Path("answers.sqlite"));
    PatientStore store;
    ASSERT_EQ(store.Open(Path("answers.sqlite")), "");
    SessionRecord record = Running(anna);
    ASSERT_EQ(store.BeginSession(record, "Kwelmor"), "");
    for (int sequence = 1; sequence <= 3; ++sequence) ASSERT_EQ(store.AddAnswer(record.id, Attempt(sequence)), "");

    const std::vector<AnswerRecord> back = store.Answers(record.id);
    ASSERT_EQ(back.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AnswerJson(back[i]), AnswerJson(Attempt(i + 1))) << "attempt " << i + 1;
    const auto byPatient = store.PatientAnswers(anna);
    ASSERT_EQ(byPatient.size(), 1u);
    EXPECT_EQ(byPatient.at(record.id).size(), 3u);
    EXPECT_TRUE(store.PatientAnswers(anna + 1).empty());
}

TEST_F(StoreTest, AnAttemptStoredAgainIsKeptOnceAndTheSessionBringsTheOnesMissing) {
    const std::int64_t anna = WithAnna(Path("again.sqlite"));
    PatientStore store;
    ASSERT_EQ(store.Open(Path("again.sqlite")), "");
    SessionRecord record = Running(anna);
    ASSERT_EQ(store.BeginSession(record, "Kwelmor"), "");
    ASSERT_EQ(store.AddAnswer(record.id, Attempt(1)), "");
    ASSERT_EQ(store.AddAnswer(record.id, Attempt(1)), "");
    EXPECT_EQ(store.Answers(record.id).size(), 1u);

    // The session ends with three attempts, the database having taken only the first.
    SessionRecord ended = SampleSession(anna, record.number);
    ended.id = record.id;
    ended.uid = record.uid;
    ended.answers = {Attempt(1), Attempt(2, AnswerOutcome::Right), Attempt(3)};
    ASSERT_EQ(store.StoreSession(ended, "Kwelmor"), "");
    const std::vector<AnswerRecord> back = store.Answers(record.id);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].outcome, AnswerOutcome::Right);
}

TEST_F(StoreTest, ASessionThatNeverEndedKeepsTheAttemptsItHad) {
    const QString path = Path("crash.sqlite");
    const std::int64_t anna = WithAnna(path);
    std::int64_t sessionId = 0;
    {
        // The copy that runs the session ends inside it after four attempts.
        PatientStore running;
        ASSERT_EQ(running.Open(path), "");
        SessionRecord record = Running(anna);
        ASSERT_EQ(running.BeginSession(record, "Kwelmor"), "");
        sessionId = record.id;
        for (int sequence = 1; sequence <= 4; ++sequence) ASSERT_EQ(running.AddAnswer(record.id, Attempt(sequence)), "");
    }
    PatientStore next;
    ASSERT_EQ(next.Open(path), "");
    const std::vector<SessionRecord> interrupted = next.MarkInterrupted();
    ASSERT_EQ(interrupted.size(), 1u);
    EXPECT_EQ(interrupted[0].id, sessionId);
    const std::vector<SessionRecord> sessions = next.Sessions(anna);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].state, SessionState::Interrupted);
    EXPECT_EQ(next.Answers(sessionId).size(), 4u);
}

TEST_F(StoreTest, ASessionKeptBesideTheDatabaseCarriesItsAttemptsIn) {
    const QString path = Path("beside.sqlite");
    const std::int64_t anna = WithAnna(path);
    SessionRecord record = SampleSession(anna, 1);
    record.uid = "4d2c6a52-0d56-4f5c-9d53-7e4b0c1f2a10";
    record.answers = {Attempt(1), Attempt(2, AnswerOutcome::Right)};
    {
        PatientStore store;
        ASSERT_EQ(store.Open(path), "");
        QString error;
        const QString savedTo = SaveBeside(store, record, "Kwelmor", &error);
        ASSERT_FALSE(savedTo.isEmpty()) << error.toStdString();
        QFile file(savedTo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("\"typed\": \"żeka \"")) << "the file carries the attempts";
    }
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    QStringList problems;
    ASSERT_EQ(ImportUnsaved(store, &problems), 1) << problems.join("; ").toStdString();
    const std::vector<SessionRecord> sessions = store.Sessions(anna);
    ASSERT_EQ(sessions.size(), 1u);
    const std::vector<AnswerRecord> back = store.Answers(sessions[0].id);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(AnswerJson(back[0]), AnswerJson(Attempt(1)));
    EXPECT_EQ(AnswerJson(back[1]), AnswerJson(Attempt(2, AnswerOutcome::Right)));
}

// Attempts that break a rule, each refused with its reason; a record that
// carries one is refused whole.
struct BadAttempt {
    const char* name;
    void (*spoil)(AnswerRecord&);
    const char* reason;
};
void PrintTo(const BadAttempt& c, std::ostream* os) { *os << c.name; }

const BadAttempt kBadAttempts[] = {
    {"UnknownCategory", [](AnswerRecord& a) { a.category = "XXXX"; }, "unknown category"},
    {"NegativeTime", [](AnswerRecord& a) { a.answerMs = -1; }, "answerMs is -1"},
    {"NoSequence", [](AnswerRecord& a) { a.sequence = 0; }, "sequence is 0"},
    {"FourWords", [](AnswerRecord& a) { a.words.resize(4, a.words[0]); }, "words is 4"},
    {"TypedLongerThanExpected", [](AnswerRecord& a) { a.words[0].typed = "rzekaa"; }, "not as long as"},
    {"GivenMarksCutShort", [](AnswerRecord& a) { a.words[0].given = "11"; }, "given marks"},
    {"GivenMarksNotBits", [](AnswerRecord& a) { a.words[0].given = "1100x"; }, "given marks"},
    {"NulInThePhrase", [](AnswerRecord& a) { a.phrase += QChar(0); }, "NUL"},
    {"PercentOverAHundred", [](AnswerRecord& a) { a.letterSharePercent = 101; }, "letterSharePercent"},
};

class BadAttemptRefused : public StoreTest, public ::testing::WithParamInterface<BadAttempt> {};

TEST_P(BadAttemptRefused, ByTheStoreAndInARecord) {
    AnswerRecord bad = Attempt(1);
    GetParam().spoil(bad);
    const QString problem = CheckAnswerRecord(bad);
    EXPECT_TRUE(problem.contains(GetParam().reason)) << problem.toStdString();

    const std::int64_t anna = WithAnna(Path("bad.sqlite"));
    PatientStore store;
    ASSERT_EQ(store.Open(Path("bad.sqlite")), "");
    SessionRecord record = Running(anna);
    ASSERT_EQ(store.BeginSession(record, "Kwelmor"), "");
    EXPECT_EQ(store.AddAnswer(record.id, bad), problem);
    EXPECT_TRUE(store.Answers(record.id).empty());

    SessionRecord carrying = SampleSession(anna, 2);
    carrying.answers = {bad};
    EXPECT_EQ(CheckSessionRecord(carrying), problem);
}

INSTANTIATE_TEST_SUITE_P(Rules, BadAttemptRefused, ::testing::ValuesIn(kBadAttempts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerJson, ReadsBackAsWrittenAndNamesWhatIsMissing) {
    SetHostLanguage(HostLanguage::English);
    const AnswerRecord a = Attempt(2, AnswerOutcome::PassedOver);
    QString problem;
    const std::optional<AnswerRecord> back =
        AnswerFromJson(QJsonDocument::fromJson(AnswerJson(a).toUtf8()).object(), &problem);
    ASSERT_TRUE(back) << problem.toStdString();
    EXPECT_EQ(AnswerJson(*back), AnswerJson(a));

    QJsonObject cut = QJsonDocument::fromJson(AnswerJson(a).toUtf8()).object();
    cut.remove("answerMs");
    EXPECT_FALSE(AnswerFromJson(cut, &problem));
    EXPECT_TRUE(problem.contains("answerMs")) << problem.toStdString();
    cut = QJsonDocument::fromJson(AnswerJson(a).toUtf8()).object();
    cut["outcome"] = "maybe";
    EXPECT_FALSE(AnswerFromJson(cut, &problem));
    EXPECT_TRUE(problem.contains("unknown outcome")) << problem.toStdString();
}

}  // namespace

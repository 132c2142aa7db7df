// The host's figures for every attempt of a session, on a database as a
// clinic's grows to have it: 10,000 sessions (50 patients of 200 sessions,
// ten attempts each) and one more patient of 200 sessions with 100 attempts
// each.
//   StoreOneAnswer      one attempt stored as the module reports it (its own
//                       transaction, on the disk), the 99th percentile of
//                       1,000 attempts of a running session
//   PatientAnalysis     the analysis the history opens for a patient: the
//                       200 sessions and 20,000 attempts read, every word
//                       classified, a tally per session and the total
#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "common/Target.h"
#include "report/AnswerAnalysis.h"
#include "store/PatientStore.h"

namespace {

// 50 patients of 200 sessions make the 10,000 small sessions with 100,000 attempts. The analysed
// patient comes on top with 200 sessions of 100, another 20,000 attempts.
constexpr int kPatients = 50;
constexpr int kSessionsEach = 200;
constexpr int kAttemptsEach = 10;
constexpr int kAnalysedAttempts = 100;

// Words as patients write them, right and wrong.
struct Writing {
    const char* expected;
    const char* typed;
};
// A typed form may carry trailing spaces to reach the expected word's length ("hleb " for "chleb")
// or run past it ("renka" for "ręka"); Attempt brings both to the same length.
constexpr Writing kWritings[] = {
    {"kura", "kóra"},   {"rzeka", "żeka "}, {"chleb", "hleb "}, {"ząb", "zop"},   {"góra", "gura"},
    {"morze", "może "}, {"dziecko", "dziecko"}, {"książka", "ksiąszka"}, {"ręka", "renka"}, {"kot", "kot"},
};

// Builds the record from the sequence number alone, so equal numbers give equal attempts. The
// writings repeat every ten numbers: 1 picks "rzeka", 10 picks "kura" again.
AnswerRecord Attempt(int sequence) {
    const Writing& w = kWritings[static_cast<std::size_t>(sequence) % std::size(kWritings)];
    AnswerRecord a;
    a.sequence = sequence;
    a.sessionMs = 4000 * sequence;
    a.category = "PDST";
    a.level = 4;
    a.task = sequence;
    a.phrase = QString("Widzę, że %1 jest tutaj.").arg(QString::fromUtf8(w.expected));
    // Lengths are counted on the QString, not on the UTF-8 bytes, where "ą" would count twice.
    // "ksiąszka" has eight characters against the seven of "książka" and is cut to "ksiąszk"; a
    // shorter form would be filled up with spaces.
    QString typed = QString::fromUtf8(w.typed).left(QString::fromUtf8(w.expected).size());
    typed = typed.leftJustified(QString::fromUtf8(w.expected).size(), ' ');
    // The last field holds one '0' for each character of the expected word, so expected, typed and
    // given all have the same length.
    a.words = {{3, QString::fromUtf8(w.expected), typed, QString(QString::fromUtf8(w.expected).size(), '0')}};
    a.attempt = 1;
    // Compared after the cutting and padding. Of the ten writings only "dziecko" and "kot" come
    // out Right.
    a.outcome = typed == a.words[0].expected ? AnswerOutcome::Right : AnswerOutcome::Wrong;
    a.lastAttempt = true;
    a.answerMs = 2500;
    a.letterSharePercent = 50;
    return a;
}

// The database of the benchmarks, made once: the store makes the schema,
// then one transaction fills it (a store writes each session apart; that
// would only make the setting up slow).
class ClinicDatabase {
public:
    // The store is opened and closed first, so the tables exist before the inserts are prepared on
    // a connection of their own. If that opening reports an error, the constructor returns early
    // and ready_ stays false, which makes OpenClinic skip the benchmark.
    ClinicDatabase() {
        path_ = dir_.filePath("clinic.sqlite");
        {
            PatientStore store;
            if (!store.Open(path_).isEmpty()) return;
        }
        {
            // The inner scope ends the handle and the four queries before removeDatabase is
            // called; Qt requires that no query or handle still uses a connection when it is
            // removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-fill");
            db.setDatabaseName(path_);
            db.open();
            db.transaction();
            QSqlQuery patient(db), session(db), answer(db), word(db);
            patient.prepare("INSERT INTO patients (name, created) VALUES (:name, '2026-01-01T08:00:00')");
            // :started stands for both started and ended, so one bound value fills the two
            // columns. In the answers insert :ordinal likewise serves ordinal and task.
            session.prepare(
                "INSERT INTO sessions (uid, state, patient_id, module, number, started, ended, return_value,"
                " failure, has_results, Correct, Incorrect, Total, TimeExp) VALUES (:uid, 'done', :patient,"
                " 'Kwelmor', :number, :started, :started, 2, '', 1, 7, 3, 10, 0)");
            answer.prepare(
                "INSERT INTO answers (session_id, ordinal, session_ms, category, level, task, phrase, attempt,"
                " corrections_left, outcome, last_attempt, answer_ms, replays, first_letter, first_syllable,"
                " vowels_only, letter_share, letter_share_percent, scramble, letters_on_screen) VALUES (:session,"
                " :ordinal, :ms, 'PDST', 4, :ordinal, :phrase, 1, 0, :outcome, 1, 2500, 0, 0, 0, 0, 0, 50, 0, 0)");
            word.prepare("INSERT INTO answer_words (answer_id, word_index, number, expected, typed, given)"
                         " VALUES (:answer, 0, 3, :expected, :typed, :given)");
            // The bound is inclusive: p from 0 to 49 are the ordinary patients, and p = 50 is the
            // extra one with 100 attempts a session, whose id is kept for PatientAnalysis.
            for (int p = 0; p <= kPatients; ++p) {
                patient.bindValue(":name", QString("Pacjent %1").arg(p));
                patient.exec();
                const qlonglong patientId = patient.lastInsertId().toLongLong();
                if (p == kPatients) analysed_ = patientId;
                const int attempts = p == kPatients ? kAnalysedAttempts : kAttemptsEach;
                for (int n = 1; n <= kSessionsEach; ++n) {
                    session.bindValue(":uid", QString("p%1-s%2").arg(p).arg(n));
                    session.bindValue(":patient", patientId);
                    session.bindValue(":number", n);
                    // Gives every session of a patient its own day, rising with n and never past
                    // the 28th, so it is valid in any month. n = 27 falls on day 28 of month 01, n
                    // = 28 on day 01 of month 02, n = 200 on day 05 of month 08.
                    session.bindValue(":started", QString("2026-%1-%2T09:00:00")
                                                      .arg(1 + n / 28 % 12, 2, 10, QChar('0'))
                                                      .arg(1 + n % 28, 2, 10, QChar('0')));
                    session.exec();
                    const qlonglong sessionId = session.lastInsertId().toLongLong();
                    for (int o = 1; o <= attempts; ++o) {
                        // Adding n shifts the starting word from session to session: session 1
                        // begins with "chleb", session 2 with "ząb". Only the phrase, the outcome
                        // and the word are taken from the record; ordinal and time come from o.
                        const AnswerRecord a = Attempt(o + n);
                        answer.bindValue(":session", sessionId);
                        answer.bindValue(":ordinal", o);
                        answer.bindValue(":ms", 4000 * o);
                        answer.bindValue(":phrase", a.phrase);
                        answer.bindValue(":outcome", OutcomeCode(a.outcome));
                        answer.exec();
                        word.bindValue(":answer", answer.lastInsertId());
                        word.bindValue(":expected", a.words[0].expected);
                        word.bindValue(":typed", a.words[0].typed);
                        word.bindValue(":given", a.words[0].given);
                        word.exec();
                    }
                }
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("bench-fill");
        ready_ = true;
    }

    bool Ready() const { return ready_; }
    const QString& Path() const { return path_; }
    std::int64_t AnalysedPatient() const { return analysed_; }

private:
    // Owns the folder on disk and deletes it with the object, so it must outlive every store
    // opened on path_.
    QTemporaryDir dir_{QDir::tempPath() + "/kw-bench-answers-XXXXXX"};
    QString path_;
    std::int64_t analysed_ = 0;
    bool ready_ = false;
};

// Filled on the first call and then shared by both benchmarks, however often the library calls
// them. That first call comes from OpenClinic, ahead of the timed loops.
ClinicDatabase& Clinic() {
    static ClinicDatabase clinic;
    return clinic;
}

// Opens the clinic's database as the host does; false (the benchmark
// skipped with the reason) when it cannot.
bool OpenClinic(benchmark::State& state, PatientStore& store) {
    // PatientStore::Open answers with an error text, so an empty string means success.
    if (!Clinic().Ready()) {
        state.SkipWithError("the clinic's database could not be made");
        return false;
    }
    if (!store.Open(Clinic().Path()).isEmpty()) {
        state.SkipWithError("the clinic's database does not open");
        return false;
    }
    return true;
}

// Each iteration stores 1,000 attempts in the same running session, clocks every AddAnswer by
// itself and reports one percentile as its time. The sequence runs on across iterations, so no
// number comes twice in the session.
void StoreOneAnswer(benchmark::State& state) {
    PatientStore store;
    if (!OpenClinic(state, store)) return;
    SessionRecord record;
    record.patientId = 1;
    record.started = "2026-12-31T09:00:00";
    if (!store.BeginSession(record, "Kwelmor").isEmpty()) {
        state.SkipWithError("no session row");
        return;
    }
    int sequence = 0;
    for (auto _ : state) {
        std::vector<double> seconds;
        seconds.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            // Built before the clock starts, so that only the storing is measured.
            const AnswerRecord answer = Attempt(++sequence);
            const auto start = std::chrono::steady_clock::now();
            const QString error = store.AddAnswer(record.id, answer);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!error.isEmpty()) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
        }
        std::sort(seconds.begin(), seconds.end());
        // With 1,000 sorted times the index is 1000 * 99 / 100 = 990, which leaves nine slower
        // ones above it. The multiplication has to come first: 99 / 100 alone is 0 in integers.
        state.SetIterationTime(seconds[seconds.size() * 99 / 100]);
    }
    SetTargetMilliseconds(state, 5);
}
// UseManualTime makes SetIterationTime the reported figure. The fixed count holds the run to 3,000
// stored attempts; otherwise the library would repeat until the small reported times added up to
// its minimum.
BENCHMARK(StoreOneAnswer)->Name("StoreOneAnswer p99 in 10000 sessions")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening the store stays outside the loop; both reads, the classifying and the merging are timed
// together.
void PatientAnalysis(benchmark::State& state) {
    PatientStore store;
    if (!OpenClinic(state, store)) return;
    for (auto _ : state) {
        const std::vector<SessionRecord> sessions = store.Sessions(Clinic().AnalysedPatient());
        const AnswersBySession answers = store.PatientAnswers(Clinic().AnalysedPatient());
        const std::vector<SessionContrasts> bySession = ContrastsBySession(sessions, answers);
        spelling::SpellingTally total;
        for (const SessionContrasts& session : bySession) total.Merge(session.tally);
        // Guards the figure against a short read: the merged tally must hold 200 * 100 = 20,000
        // answers. Attempts added to the analysed patient elsewhere would break this equality;
        // StoreOneAnswer writes to patient 1.
        if (total.Answers() != kSessionsEach * kAnalysedAttempts) state.SkipWithError("not every attempt was read");
        benchmark::DoNotOptimize(total);
    }
    SetTargetMilliseconds(state, 200);
}
BENCHMARK(PatientAnalysis)->Name("PatientAnalysis 200 sessions 20000 answers")->Unit(benchmark::kMillisecond);

}  // namespace

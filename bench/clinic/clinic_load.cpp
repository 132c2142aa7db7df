// The clinic's load: many host processes at once storing sessions of 200
// patients on one database for a while, and what that came to, as rows of
// bench/run's table (name, value, unit, comparison, bound; tab-separated):
// sessions stored, the 99th percentile of a session's store (its start row
// and its whole record with its three answers: the two writes a session
// makes), sessions without their answers, sessions kept in a
// file beside when the database did not take them (as the host keeps them;
// stored at the end, as the next start of a host does), sessions lost
// (reported kept but not in the database then, or kept nowhere),
// sessions stored twice, session numbers given twice.
//
//   clinic_load --engine postgresql|sqlite --hosts N --seconds S [--pace-ms P] [--bound-ms B]
//
// --pace-ms: the pause of a host between two sessions (0: none, every host
// storing as fast as it can).  A therapist's session takes minutes; even a
// pause of 100 ms makes each host a thousand times busier than one.
//
// PostgreSQL: a server of the run's own (tests/common/PostgresServer.h,
// durable: fsync on, as a clinic's server runs), reached over the loopback
// port only; SQLite: a file in a scratch folder.  Each host is a process of
// its own (this program, --worker), with a store of its own, as tbz-host
// is.  Exit status 1 when a session was lost, stored twice or numbered
// twice, or the percentile is over the bound.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "HostText.h"
#include "common/PostgresServer.h"
#include "store/AnswerRecord.h"
#include "store/PatientStore.h"
#include "store/UnsavedSessions.h"

namespace {

constexpr int kPatients = 200;
constexpr int kAnswersPerSession = 3;

QString PatientName(int i) { return QString("Pacjent %1").arg(i, 3, 10, QChar('0')); }

SessionRecord Session(const Patient& patient) {
    SessionRecord s;
    s.patientId = patient.id;
    s.patientName = patient.name;
    s.started = "2026-03-01T10:00:00";
    s.ended = "2026-03-01T10:20:00";
    s.returnValue = 2;
    s.settings = "KwelmorEPoziom=3; ";
    ResultsCopy r;
    r.DateTime = 46082.4166;
    r.CzasPracy = 0.0125;
    r.LevelStart = 3;
    r.LevelStop = 3;
    r.Completion = 100.0;
    r.Correct = 8;
    r.Incorrect = 2;
    r.Total = 10;
    r.Score = 80.0f;
    r.Props = "KwelmorEPoziom=3; ";
    s.results = r;
    // Three attempts of one task, stored with the session's end.
    for (int sequence = 1; sequence <= kAnswersPerSession; ++sequence) {
        AnswerRecord a;
        a.sequence = sequence;
        a.sessionMs = 1000 * sequence;
        a.category = "PDST";
        a.level = 3;
        a.task = 1;
        a.phrase = "Kot pije mleko.";
        a.words = {{3, "mleko", sequence == kAnswersPerSession ? "mleko" : "mlyko", "00000"}};
        a.attempt = sequence;
        a.outcome = sequence == kAnswersPerSession ? AnswerOutcome::Right : AnswerOutcome::Wrong;
        a.lastAttempt = sequence == kAnswersPerSession;
        a.answerMs = 2500;
        s.answers.push_back(a);
    }
    return s;
}

// One host: stores sessions of random patients until the time is up; a line
// per session to `out`: "uid<TAB>stored|beside<TAB>microseconds", or
// "FAIL<TAB>why<TAB>0" for one that neither the database nor a file took.
int Worker(const QString& location, int seconds, int paceMs, const QString& out) {
    PatientStore store;
    if (QString error = store.Open(location); !error.isEmpty()) {
        std::fprintf(stderr, "worker: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    const std::vector<Patient> patients = store.Patients(true);
    if (patients.empty()) return 1;
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    QTextStream lines(&file);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        SessionRecord record = Session(patients[QRandomGenerator::global()->bounded(int(patients.size()))]);
        QElapsedTimer one;
        one.start();
        // As the host does: a session that runs without its row (the start
        // not taken) is kept all the same, and one the database does not take
        // at its end goes to a file beside it.
        (void)store.BeginSession(record, "Kwelmor");
        const SessionKeeping kept = KeepSession(store, record, "Kwelmor");
        const qint64 us = one.nsecsElapsed() / 1000;
        if (kept.storeError.isEmpty()) lines << record.uid << "\tstored\t" << us << '\n';
        else if (!kept.savedTo.isEmpty()) lines << record.uid << "\tbeside\t" << us << '\n';
        else lines << "FAIL\t" << kept.saveError.simplified() << "\t0\n";
        if (paceMs > 0) QThread::msleep(paceMs);
    }
    lines.flush();
    return 0;
}

void Row(const QString& name, double value, const char* unit, const char* comparison, double bound) {
    if (*comparison)
        std::printf("%s\t%.3f\t%s\t%s\t%g\n", name.toUtf8().constData(), value, unit, comparison, bound);
    else
        std::printf("%s\t%.3f\t%s\t\t\n", name.toUtf8().constData(), value, unit);
}

int Run(const QString& engine, int hosts, int seconds, int paceMs, double boundMs) {
    QTemporaryDir scratch;
    std::unique_ptr<pgtest::PostgresServer> server;
    std::unique_ptr<pgtest::Database> database;
    QString location;
    if (engine == "postgresql") {
        pgtest::ServerOptions options;
        options.durable = true;
        server = pgtest::PostgresServer::Start(options);
        database = std::make_unique<pgtest::Database>("load", *server);
        location = server->LoopbackUri(database->Name());
    } else {
        location = scratch.filePath("load.sqlite");
    }
    {
        PatientStore store;
        if (QString error = store.Open(location); !error.isEmpty()) {
            std::fprintf(stderr, "clinic_load: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        for (int i = 0; i < kPatients; ++i)
            if (QString error = store.AddPatient(PatientName(i), nullptr); !error.isEmpty()) {
                std::fprintf(stderr, "clinic_load: %s\n", error.toLocal8Bit().constData());
                return 1;
            }
    }
    // The hosts' records kept beside a server's database go to their data folder: the run's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < hosts; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {"--worker", location, "--seconds", QString::number(seconds), "--pace-ms",
                        QString::number(paceMs), "--out",
                        scratch.filePath(QString("host%1.txt").arg(i))});
        workers.push_back(std::move(process));
    }
    int failedHosts = 0;
    for (auto& process : workers)
        if (!process->waitForFinished((seconds + 120) * 1000) || process->exitCode() != 0) ++failedHosts;

    std::vector<qint64> micros;
    std::set<QString> reported;
    int failures = 0, reportedTwice = 0, beside = 0;
    for (int i = 0; i < hosts; ++i) {
        QFile file(scratch.filePath(QString("host%1.txt").arg(i)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        while (!file.atEnd()) {
            const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split('\t');
            if (fields.size() != 3) continue;
            if (fields[0] == "FAIL") {
                // The first few, said: a number alone does not tell a lock from a fault.
                if (++failures <= 3) std::fprintf(stderr, "clinic_load: a host's write failed: %s\n", fields[1].toLocal8Bit().constData());
                continue;
            }
            if (!reported.insert(fields[0]).second) ++reportedTwice;
            if (fields[1] == "beside") ++beside;
            micros.push_back(fields[2].toLongLong());
        }
    }
    // What the database holds, patient by patient.
    int stored = 0, storedTwice = 0, numberedTwice = 0, lost = 0, notDone = 0, answersMissing = 0;
    {
        // The next start of a host: what was kept beside is stored now.
        PatientStore store;
        const StoreOpening opening = OpenAndTakeIn(store, location);
        if (!opening.error.isEmpty()) {
            std::fprintf(stderr, "clinic_load: %s\n", opening.error.toLocal8Bit().constData());
            return 1;
        }
        for (const QString& problem : opening.problems) std::fprintf(stderr, "clinic_load: %s\n", problem.toLocal8Bit().constData());
        std::set<QString> found;
        for (const Patient& patient : store.Patients(true)) {
            std::set<int> numbers;
            const std::map<std::int64_t, std::vector<AnswerRecord>> answers = store.PatientAnswers(patient.id);
            for (const SessionRecord& s : store.Sessions(patient.id)) {
                const auto kept = answers.find(s.id);
                if (kept == answers.end() || kept->second.size() != kAnswersPerSession) ++answersMissing;
                ++stored;
                if (!found.insert(s.uid).second) ++storedTwice;
                if (!numbers.insert(s.number).second) ++numberedTwice;
                if (s.state != SessionState::Done) ++notDone;
            }
        }
        for (const QString& uid : reported)
            if (!found.count(uid)) ++lost;
    }
    std::sort(micros.begin(), micros.end());
    const double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)] / 1000.0;
    const double median = micros.empty() ? 0 : micros[micros.size() / 2] / 1000.0;
    const QString name = QString("clinic %1 %2 hosts %3 s pace %4 ms")
                             .arg(engine == "postgresql" ? "PostgreSQL" : "SQLite")
                             .arg(hosts)
                             .arg(seconds)
                             .arg(paceMs);
    Row(name + ": sessions stored", stored, "", "", 0);
    Row(name + ": session store median", median, "ms", "", 0);
    if (boundMs > 0) Row(name + ": session store p99", p99, "ms", "<", boundMs);
    else Row(name + ": session store p99", p99, "ms", "", 0);
    Row(name + ": sessions kept beside then stored", beside, "", "", 0);
    Row(name + ": sessions lost or failed", lost + failures + failedHosts + notDone, "", "<=", 0);
    Row(name + ": sessions without their 3 answers", answersMissing, "", "<=", 0);
    Row(name + ": sessions stored twice", storedTwice + reportedTwice, "", "<=", 0);
    Row(name + ": numbers given twice", numberedTwice, "", "<=", 0);
    const bool sound = lost + failures + failedHosts + notDone + storedTwice + reportedTwice + numberedTwice +
                               answersMissing ==
                           0 &&
                       stored == int(reported.size()) && stored > 0;
    return sound && (boundMs <= 0 || p99 < boundMs) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetHostLanguage(HostLanguage::English);
    const QStringList args = app.arguments().mid(1);
    auto value = [&](const QString& name, const QString& fallback = {}) {
        const int at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    const int paceMs = value("--pace-ms", "0").toInt();
    if (args.contains("--worker"))
        return Worker(value("--worker"), value("--seconds", "10").toInt(), paceMs, value("--out"));
    const QString engine = value("--engine", "postgresql");
    if (engine != "postgresql" && engine != "sqlite") {
        std::fprintf(stderr, "clinic_load: --engine postgresql|sqlite\n");
        return 2;
    }
    try {
        return Run(engine, value("--hosts", "20").toInt(), value("--seconds", "120").toInt(), paceMs,
                   value("--bound-ms", "0").toDouble());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clinic_load: %s\n", e.what());
        return 1;
    }
}

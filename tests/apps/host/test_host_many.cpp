// Many copies of tbz-host at once on one database file, as processes (not
// threads: the locks and the races are those between programs): a database
// none of them finds yet, so they all migrate it at once; three patients,
// one new to all of them; three sessions kept beside the database earlier,
// which every copy tries to take in.  Every session must be stored exactly
// once, each patient's numbers 1 to n without a gap or a double, each
// patient once, and no record left; all within a bounded time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <set>
#include <vector>

#include "HostRun.h"
#include "common/QtPrinters.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/UnsavedSessions.h"

namespace {

constexpr int kCopies = 12;
constexpr int kBoundMs = 120000;

const QByteArray kRightAnswers =
    "answer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\nwait 3000\nkey ESCAPE\n";

// Records of sessions kept beside a database of the same name elsewhere,
// moved beside the test's database before it exists; their tokens.
std::vector<QString> KeepThreeRecords(const HostRun& host) {
    const QString seed = host.Path("seed/host.sqlite");
    std::vector<QString> tokens;
    std::int64_t anna = 0;
    {
        PatientStore store;
        EXPECT_EQ(store.Open(seed), "");
        EXPECT_EQ(store.AddPatient("Anna", &anna), "");
    }
    ::chmod(QFile::encodeName(seed).constData(), 0444);
    PatientStore readOnly;
    EXPECT_EQ(readOnly.Open(seed), "");
    for (int i = 0; i < 3; ++i) {
        SessionRecord record;
        record.patientId = anna;
        record.patientName = i == 2 ? "Ela" : "Anna";
        record.number = 1;
        record.started = "2026-03-01T10:00:00";
        record.ended = "2026-03-01T10:20:00";
        record.returnValue = 2;
        record.uid = QString("kept-earlier-%1").arg(i);
        QString error;
        const QString kept = SaveBeside(readOnly, record, "Kwelmor", &error);
        EXPECT_NE(kept, "") << error.toStdString();
        EXPECT_TRUE(QFile::rename(kept, host.Path(QFileInfo(kept).fileName())));
        tokens.push_back(record.uid);
    }
    return tokens;
}

TEST(ManyHosts, EverySessionIsStoredOnceWithNumbersOfItsOwn) {
    HostRun host("host_many");
    const std::vector<QString> kept = KeepThreeRecords(host);
    ASSERT_FALSE(QFile::exists(host.Database()));
    const QStringList patients = {"Anna", "Ola", "Ela"};

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back(host.Start(host.ScriptArguments(kRightAnswers, patients[i % 3], true, QString("script-%1.txt").arg(i))));
    int imported = 0;
    for (auto& copy : copies) {
        const HostResult result = HostRun::Finish(*copy, kBoundMs);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (result.err.contains("3 session(s) kept beside the database earlier are stored now")) imported += 3;
        else if (result.err.contains("2 session(s) kept")) imported += 2;
        else if (result.err.contains("1 session(s) kept")) imported += 1;
    }
    EXPECT_LT(clock.elapsed(), kBoundMs);
    EXPECT_EQ(imported, 3) << "each record taken in by one copy only";

    EXPECT_EQ(host.Sqlite("PRAGMA user_version"), QString::number(schema::kCurrentVersion));
    EXPECT_EQ(host.Sqlite("SELECT COUNT(*) FROM sessions"), QString::number(kCopies + 3));
    EXPECT_EQ(host.Sqlite("SELECT COUNT(DISTINCT uid) FROM sessions"), QString::number(kCopies + 3));
    for (const QString& token : kept)
        EXPECT_EQ(host.Sqlite(QString("SELECT COUNT(*) FROM sessions WHERE uid = '%1'").arg(token)), "1") << token.toStdString();
    EXPECT_EQ(host.Sqlite("SELECT group_concat(name, ',') FROM (SELECT name FROM patients ORDER BY name)"), "Anna,Ela,Ola");
    // Each patient's numbers run from 1 to their count, every one once.
    EXPECT_EQ(host.Sqlite("SELECT group_concat(line, ' ') FROM (SELECT p.name || ':' || n || ':' || lo || ':' || hi AS line"
                          " FROM (SELECT patient_id, COUNT(*) AS n, COUNT(DISTINCT number) AS d, MIN(number) AS lo,"
                          " MAX(number) AS hi FROM sessions GROUP BY patient_id HAVING d = n) s"
                          " JOIN patients p ON p.id = s.patient_id ORDER BY p.name)"),
              "Anna:6:1:6 Ela:5:1:5 Ola:4:1:4");
    EXPECT_EQ(host.Sqlite("SELECT COUNT(*) FROM sessions WHERE state <> 'done'"), "0");
    EXPECT_TRUE(QDir(host.Path("")).entryList({"host.unsaved-*"}).isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

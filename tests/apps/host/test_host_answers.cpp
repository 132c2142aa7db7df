// Every attempt of a session through tbz-host as a program: scripted
// sessions with known wrong writings on a package of the test's own, printed
// beside the record and stored row by row; and a session killed after four
// attempts keeps them, shown as interrupted at the next start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <functional>

#include "BadFiles.h"
#include "HostRun.h"

namespace {

// Three missing words in one phrase of the basic set, one in a comparison.
const char* const kPhrases =
    "PDST 1 3 3 6 9 Na podwórku kura, w dolinie rzeka, na stole chleb.\r\n"
    "DPOR 1 1 3 Twardy jak ząb.\r\n";

// A copy of the program's folder with the package of kPhrases beside it.
QString ProgramWithOwnPackage(const HostRun& host) {
    const QString dir = host.Path("program");
    QDir().mkpath(dir);
    for (const char* file : {"tbz-host", "libtbzvcl.so", "libtbzvcl_qt.so", "tbz_Kwelmor.so"}) {
        QFile::copy(QString(KW_BIN_DIR) + "/" + file, dir + "/" + file);
        QFile(dir + "/" + file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_TRUE(badfiles::WriteFresh(dir + "/tbz_Kwelmor.dat",
                                     badfiles::PackageOf({badfiles::TextEntry("Kwelmor.txt", kPhrases)})));
    return dir + "/tbz-host";
}

QJsonObject Json(const HostResult& result) {
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    EXPECT_TRUE(document.isObject()) << result.out.toStdString() << result.err.toStdString();
    return document.object();
}

// Each word of an attempt as "expected>typed".
QStringList Writings(const QJsonValue& answer) {
    QStringList words;
    for (const QJsonValue& word : answer["words"].toArray())
        words << word["expected"].toString() + ">" + word["typed"].toString();
    return words;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (condition()) return true;
        QThread::msleep(100);
    }
    return condition();
}

// The instruction stands 5 s; the phrases have no sound, so input follows.
// One correction is allowed.
const QByteArray kWrongThenRight =
    "set ELiczbaPoprawek 1\n"
    "wait 6000\n"
    "type kóra\ntype żeka\nkey RIGHT\ntype hleb\nkey RETURN\n"
    "answer\nwait 1000\nkey RETURN\n"
    "wait 4000\nkey ESCAPE\n";

const QByteArray kToothWrong =
    "set CkPorownania 1\nset ELiczbaPoprawek 0\n"
    "wait 6000\ntype zop\nkey RETURN\n"
    "wait 4000\nkey ESCAPE\n";

TEST(HostAnswers, KnownWrongWritingsArePrintedAndStoredAsTheyCame) {
    HostRun host("host_answers");
    const QString program = ProgramWithOwnPackage(host);
    const HostResult run = host.Script(kWrongThenRight, "Łucja Żółkiewska", {}, program);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray answers = Json(run)["Answers"].toArray();
    ASSERT_EQ(answers.size(), 2) << run.out.toStdString();
    EXPECT_EQ(answers[0]["outcome"].toString(), "wrong");
    EXPECT_EQ(answers[0]["attempt"].toInt(), 1);
    EXPECT_EQ(answers[0]["phrase"].toString(), "Na podwórku kura, w dolinie rzeka, na stole chleb.");
    EXPECT_EQ(Writings(answers[0]), QStringList({"kura>kóra", "rzeka>żeka ", "chleb>hleb "}));
    EXPECT_EQ(answers[1]["outcome"].toString(), "right");
    EXPECT_EQ(answers[1]["attempt"].toInt(), 2);
    EXPECT_EQ(answers[1]["task"].toInt(), answers[0]["task"].toInt());
    EXPECT_EQ(answers[1]["answerMs"].toInt(), 1000);

    // The rows, as someone checking the database by hand reads them.
    EXPECT_EQ(host.Sqlite("SELECT a.ordinal || ':' || a.outcome || ':' || a.attempt FROM answers a"
                          " JOIN sessions s ON s.id = a.session_id ORDER BY a.ordinal"),
              "1:wrong:1\n2:right:2");
    EXPECT_EQ(host.Sqlite("SELECT w.number || '=' || w.expected || '>' || w.typed || '|' FROM answer_words w"
                          " JOIN answers a ON a.id = w.answer_id WHERE a.ordinal = 1 ORDER BY w.word_index"),
              "3=kura>kóra|\n6=rzeka>żeka |\n9=chleb>hleb |");

    const HostResult tooth = host.Script(kToothWrong, "Łucja Żółkiewska", {}, program);
    ASSERT_EQ(tooth.exitCode, 0) << tooth.err.toStdString();
    const QJsonArray toothAnswers = Json(tooth)["Answers"].toArray();
    ASSERT_EQ(toothAnswers.size(), 1);
    EXPECT_EQ(toothAnswers[0]["category"].toString(), "DPOR");
    EXPECT_EQ(Writings(toothAnswers[0]), QStringList({"ząb>zop"}));
    EXPECT_EQ(host.Sqlite("SELECT COUNT(*) FROM answers"), "3");
}

// kill -9 after four attempts: the four rows stay, tied to the session's
// row, which the next start shows as interrupted.
TEST(HostAnswers, ASessionKilledAfterFourAnswersKeepsThemAndIsShownInterrupted) {
    HostRun host("host_answers_kill");
    const std::unique_ptr<QProcess> session = host.Start(host.ScriptArguments(
        "set ELiczbaPoprawek 0\n"
        "answer\nkey RETURN\nanswer wrong\nkey RETURN\nanswer\nkey RETURN\nanswer wrong\nkey RETURN\n"
        "wait 600000\n",
        "Anna"));
    ASSERT_TRUE(WaitFor([&] { return host.Sqlite("SELECT COUNT(*) FROM answers") == "4"; }, 60000))
        << host.Sqlite("SELECT COUNT(*) FROM answers").toStdString();
    session->kill();
    session->waitForFinished();
    EXPECT_EQ(host.Sqlite("SELECT state FROM sessions"), "running");

    const HostResult next = host.Script("answer\nkey RETURN\nwait 3000\nkey ESCAPE\n", "Anna");
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains("it is kept as interrupted")) << next.err.toStdString();
    EXPECT_EQ(host.Sqlite("SELECT s.state || ':' || COUNT(a.id) FROM sessions s LEFT JOIN answers a"
                          " ON a.session_id = s.id GROUP BY s.id ORDER BY s.number"),
              "interrupted:4\ndone:1");
    EXPECT_EQ(host.Sqlite("SELECT group_concat(outcome, ',') FROM (SELECT a.outcome FROM answers a JOIN sessions s"
                          " ON s.id = a.session_id WHERE s.number = 1 ORDER BY a.ordinal)"),
              "right,wrong,right,wrong");

    // What the history reads, the export carries: the interrupted session with its four attempts.
    const QString csv = host.Path("dane.csv");
    ASSERT_EQ(host.Run({"--database", host.Database(), "--export", csv}).exitCode, 0);
    QFile answers(host.Path("dane-odpowiedzi.csv"));
    ASSERT_TRUE(answers.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(answers.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 4 + 1) << "the header, four attempts of session 1, one of session 2";
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(lines[i].startsWith("\"Anna\";1;")) << lines[i].toStdString();
    QFile sessions(csv);
    ASSERT_TRUE(sessions.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(sessions.readAll()).contains(QString::fromUtf8(";\"przerwana")));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

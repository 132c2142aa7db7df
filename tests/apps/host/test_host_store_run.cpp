// tbz-host run as a program against a database in trouble, checked from the
// outside (sqlite3 counts the rows): a full disk and a read-only mount keep
// the session in the first place that takes a file and say so (or say that
// none did), and the next start takes it in from there; a session killed
// with kill -9 is shown as interrupted at the next start, SIGTERM ends one as
// Esc would and stores it (and closes the window, a message box and all); the pace dialog no longer keeps a session from
// ending; a lock another program holds is named within five seconds; and
// the database is the user's only while the module's log names no patient.
//
// The mounts need root (tmpfs, bind mounts); without it those tests say so
// and skip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>

#include "BadFiles.h"
#include "HostRun.h"
#include "text/AnsiString.h"

namespace {

// Three tasks answered right (a level the patient ends counts from three
// tasks on).
const QByteArray kThreeAnswers = "answer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\nanswer\nwait 1500\nkey RETURN\n";
const QByteArray kRightAnswers = kThreeAnswers + "wait 3000\nkey ESCAPE\n";

QJsonObject Json(const HostResult& result) {
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    EXPECT_TRUE(document.isObject()) << result.out.toStdString() << result.err.toStdString();
    return document.object();
}

int Count(const HostRun& host, const QString& where = "1 = 1") {
    bool number = false;
    const int count = host.Sqlite("SELECT COUNT(*) FROM sessions WHERE " + where).toInt(&number);
    return number ? count : -1;
}

// Every record a run may have left: in the database's folder, the data folder and the temporary folder.
QStringList RecordsEverywhere(const HostRun& host) {
    QStringList found;
    for (const QString& folder : {QFileInfo(host.Database()).absolutePath(), host.DataFolder(), host.Path("tmp")})
        for (const QString& name : QDir(folder).entryList({"*.unsaved-*"}, QDir::Files | QDir::Hidden))
            found << folder + "/" + name;
    return found;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(50);
    }
    return true;
}

// A mount of the test's own, undone when it goes.
class Mount {
public:
    static bool Possible() { return ::geteuid() == 0; }
    // A tmpfs of `size` at `folder`.
    static std::unique_ptr<Mount> Tmpfs(const QString& folder, const QString& size) {
        QDir().mkpath(folder);
        return Made(folder, {{"mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder}});
    }
    // `folder` bound onto itself, read-only.
    static std::unique_ptr<Mount> ReadOnly(const QString& folder) {
        return Made(folder, {{"mount", "--bind", folder, folder}, {"mount", "-o", "remount,bind,ro", folder}});
    }
    ~Mount() { Release(); }
    void Release() {
        if (!folder_.isEmpty()) QProcess::execute("umount", {folder_});
        folder_.clear();
    }

private:
    static std::unique_ptr<Mount> Made(const QString& folder, const std::vector<QStringList>& commands) {
        auto mount = std::unique_ptr<Mount>(new Mount);
        for (const QStringList& command : commands) {
            if (QProcess::execute(command[0], command.mid(1)) != 0) return nullptr;
            mount->folder_ = folder;
        }
        return mount;
    }
    QString folder_;
};

// Fills the file system of `folder` to the last byte; the filler goes with the object.
class Filler {
public:
    explicit Filler(const QString& folder) : path_(folder + "/filler") {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size()) {
        }
        while (file.write("x", 1) == 1) {
        }
    }
    ~Filler() { QFile::remove(path_); }

private:
    QString path_;
};

// A database whose file system takes no more writes: the session goes to
// the next place that takes a file, the therapist is told which, nothing is
// left behind where it failed, and the next start takes it in from there.
struct PlaceFault {
    const char* name;
    // Puts the test's database (with one session stored) into trouble; what it returns ends the trouble.
    std::function<std::function<void()>(HostRun& host)> apply;
    const char* says;  // what the run says of the database
};

void PrintTo(const PlaceFault& fault, std::ostream* out) { *out << fault.name; }

const PlaceFault kPlaceFaults[] = {
    {"ReadOnlyMount",
     [](HostRun& host) -> std::function<void()> {
         std::shared_ptr<Mount> mount = Mount::ReadOnly(host.Path("db"));
         EXPECT_TRUE(mount);
         return [mount] { mount->Release(); };
     },
     "takes no writes: its file system is mounted read-only"},
    {"FullDisk",
     [](HostRun& host) -> std::function<void()> {
         auto filler = std::make_shared<Filler>(host.Path("db"));
         return [filler]() mutable { filler.reset(); };
     },
     "did not take the session (the disk is full)"},
};

class PlaceFaultRun : public ::testing::TestWithParam<PlaceFault> {};

TEST_P(PlaceFaultRun, KeepsTheSessionInTheNextPlaceAndTakesItInFromThere) {
    if (!Mount::Possible()) GTEST_SKIP() << "a tmpfs and a read-only bind mount need root";
    HostRun host("host_store_place");
    // The database on a small file system of its own.
    const std::unique_ptr<Mount> disk = Mount::Tmpfs(host.Path("db"), "1m");
    ASSERT_TRUE(disk);
    host.SetDatabase(host.Path("db/host.sqlite"));
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    const std::function<void()> mend = GetParam().apply(host);

    const HostResult kept = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(kept.err.contains(host.Database())) << kept.err.toStdString();
    EXPECT_TRUE(kept.err.contains(GetParam().says)) << kept.err.toStdString();
    EXPECT_TRUE(kept.err.contains("it is kept in " + host.DataFolder() + "/host.unsaved-")) << kept.err.toStdString();
    EXPECT_EQ(Json(kept)["Correct"].toInt(), 3);
    EXPECT_EQ(RecordsEverywhere(host).size(), 1) << RecordsEverywhere(host).join(", ").toStdString();
    EXPECT_EQ(Count(host), 1) << "the database holds what it held";

    mend();
    const HostResult later = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_TRUE(later.err.contains("1 session(s) kept beside the database earlier are stored now")) << later.err.toStdString();
    EXPECT_TRUE(RecordsEverywhere(host).isEmpty());
    EXPECT_EQ(Count(host, "state = 'done'"), 3);
    EXPECT_EQ(host.Sqlite("SELECT group_concat(number) FROM (SELECT number FROM sessions ORDER BY number)"), "1,2,3");
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceFaultRun, ::testing::ValuesIn(kPlaceFaults),
                         [](const ::testing::TestParamInfo<PlaceFault>& info) { return std::string(info.param.name); });

// No place takes a file: the run says so, never claims the session is kept,
// and leaves no empty or cut-off file anywhere.  The results are printed all
// the same.
TEST(HostStoreRun, ASessionNoPlaceTakesIsSaidToBeKeptNowhere) {
    if (!Mount::Possible()) GTEST_SKIP() << "a tmpfs needs root";
    HostRun host("host_store_nowhere");
    const std::unique_ptr<Mount> disk = Mount::Tmpfs(host.Path("full"), "1m");
    ASSERT_TRUE(disk);
    host.SetDatabase(host.Path("full/host.sqlite"));
    host.SetEnvironment("XDG_DATA_HOME", host.Path("full/data"));
    host.SetEnvironment("TMPDIR", host.Path("full/tmp"));
    QDir().mkpath(host.Path("full/tmp"));
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    const Filler filler(host.Path("full"));

    const HostResult run = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("the session is not kept anywhere")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("only the results printed above remain")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("it is kept in")) << run.err.toStdString();
    EXPECT_EQ(Json(run)["Correct"].toInt(), 3);
    EXPECT_TRUE(RecordsEverywhere(host).isEmpty()) << RecordsEverywhere(host).join(", ").toStdString();
    for (const QString& folder : {host.Path("full"), host.Path("full/data/tbz-host"), host.Path("full/tmp")})
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(file.fileName() == "filler" || file.fileName().startsWith("host.sqlite")) << file.filePath().toStdString();
}

// kill -9 in a session: the row written at its start stays, and the next
// start shows it as interrupted with its start time and settings.
TEST(HostStoreRun, ASessionKilledInTheMiddleIsShownAsInterruptedAtTheNextStart) {
    HostRun host("host_store_kill");
    ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
    const std::unique_ptr<QProcess> session =
        host.Start(host.ScriptArguments("set ECzasTreningu 7\nanswer\nwait 1500\nkey RETURN\nwait 600000\n", "Anna", false));
    ASSERT_TRUE(WaitFor([&] { return Count(host, "state = 'running'") == 1; }, 60000));
    EXPECT_EQ(host.Sqlite("SELECT number FROM sessions WHERE state = 'running'"), "2");
    session->kill();
    session->waitForFinished();

    const HostResult next = host.Script(kRightAnswers, "Anna");
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains(QRegularExpression(
        "session 2 of Anna, started \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d, never ended \\(the program ended inside it\\); "
        "it is kept as interrupted")))
        << next.err.toStdString();
    EXPECT_EQ(Count(host, "state = 'interrupted' AND number = 2 AND started <> ''"), 1);
    EXPECT_TRUE(host.Sqlite("SELECT settings FROM sessions WHERE number = 2").contains("KwelmorECzasTreningu=7; "));
    EXPECT_EQ(Json(next)["HostValue2"].toInt(), 3);
    EXPECT_EQ(Count(host, "state = 'done'"), 2);
}

// SIGTERM (a logout, a shutdown) in a session, also with the pace dialog
// open: the session ends as Esc would, what was answered is stored, and the
// program ends with 128 + 15.
struct Terminated {
    const char* name;
    const char* beforeSignal;  // the steps after the answers
};

void PrintTo(const Terminated& t, std::ostream* out) { *out << t.name; }

const Terminated kTerminated[] = {
    {"BetweenTasks", ""},
    {"InThePaceDialog", "key MULTIPLY\n"},
};

class TerminatedRun : public ::testing::TestWithParam<Terminated> {};

TEST_P(TerminatedRun, EndsTheSessionAsEscWouldAndStoresIt) {
    HostRun host("host_store_term");
    const QString marker = host.Path("shots/answered.png");
    const std::unique_ptr<QProcess> session = host.Start(
        host.ScriptArguments(kThreeAnswers + "wait 1000\n" + GetParam().beforeSignal + "screenshot answered\nwait 600000\n",
                             "Anna", false)
        << "--screenshots" << host.Path("shots"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(marker); }, 90000));
    session->terminate();
    const HostResult ended = HostRun::Finish(*session, 30000);
    EXPECT_EQ(ended.exitCode, 128 + SIGTERM) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("SIGTERM ended the session as Esc would")) << ended.err.toStdString();
    EXPECT_EQ(Json(ended)["ShowExerForm"].toInt(), 2);
    EXPECT_EQ(Json(ended)["Correct"].toInt(), 3);
    EXPECT_EQ(Count(host, "state = 'done' AND Correct = 3 AND Total = 3"), 1);
    EXPECT_EQ(Count(host), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminatedRun, ::testing::ValuesIn(kTerminated),
                         [](const ::testing::TestParamInfo<Terminated>& info) { return std::string(info.param.name); });

// SIGTERM to the window (a logout), here while it asks about the session a
// killed copy left: the program closes at once, its message box with it.
TEST(HostStoreRun, TheWindowClosesOnSigterm) {
    HostRun host("host_store_window_term");
    const std::unique_ptr<QProcess> killed =
        host.Start(host.ScriptArguments("wait 600000\n", "Anna", false));
    ASSERT_TRUE(WaitFor([&] { return Count(host, "state = 'running'") == 1; }, 60000));
    killed->kill();
    killed->waitForFinished();
    const std::unique_ptr<QProcess> window = host.Start({"--database", host.Database()});
    ASSERT_TRUE(WaitFor([&] { return Count(host, "state = 'interrupted'") == 1; }, 60000));
    QThread::msleep(500);
    window->terminate();
    QElapsedTimer clock;
    clock.start();
    const HostResult ended = HostRun::Finish(*window, 20000);
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
}

// The pace dialog (numpad star) of a patient who walks away: the training
// time running out closes it and ends the session; Esc closes it as OK would.
TEST(HostStoreRun, APaceDialogLeftOpenNoLongerKeepsTheSessionFromEnding) {
    HostRun host("host_store_pace");
    const struct {
        const char* name;
        QByteArray script;
    } cases[] = {
        {"walked away", "set ECzasTreningu 1\nanswer\nwait 1500\nkey RETURN\nwait 500\nkey MULTIPLY\n"},
        {"Esc, then Esc", "answer\nwait 1500\nkey RETURN\nwait 500\nkey MULTIPLY\nwait 200\nkey ESCAPE\nwait 200\nkey ESCAPE\n"},
    };
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostResult run = host.Script(c.script, "Anna");
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(Json(run)["ShowExerForm"].toInt(), 2);
        EXPECT_FALSE(run.err.contains("condition not met")) << run.err.toStdString();
        EXPECT_EQ(Count(host), ++stored);
    }
}

// Another program holds the database: the run names the lock within five
// seconds of its start, not after the session.
TEST(HostStoreRun, ALockAnotherProgramHoldsIsNamedWithinFiveSeconds) {
    for (const auto kind : {badfiles::DatabaseLock::Exclusive, badfiles::DatabaseLock::WriteUnderWay}) {
        SCOPED_TRACE(kind == badfiles::DatabaseLock::Exclusive ? "exclusive" : "write");
        HostRun host("host_store_lock");
        ASSERT_EQ(host.Script(kRightAnswers, "Anna").exitCode, 0);
        badfiles::DatabaseLock lock(host.Database(), kind);
        ASSERT_TRUE(lock.Held());
        QElapsedTimer clock;
        clock.start();
        const std::unique_ptr<QProcess> run = host.Start(host.ScriptArguments(kRightAnswers, "Anna"));
        run->setReadChannel(QProcess::StandardError);
        QString said;
        const bool named = WaitFor(
            [&] {
                run->waitForReadyRead(20);
                said += QString::fromUtf8(run->readAllStandardError());
                return said.contains("is locked by another program") || said.contains("is locked for writing by another program");
            },
            15000);
        const qint64 elapsed = clock.elapsed();
        EXPECT_TRUE(named) << said.toStdString();
        EXPECT_LT(elapsed, 5000) << said.toStdString();
        EXPECT_TRUE(said.contains(host.Database())) << said.toStdString();
        lock.Release();
        HostRun::Finish(*run);
    }
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// Health data at rest: the default database and its folder are the user's
// only, and the module's log, which lies beside the program for every user
// of it, names no patient.
TEST(HostStoreRun, TheDatabaseIsTheUsersOnlyAndTheLogNamesNoPatient) {
    HostRun host("host_store_private");
    const QString name = QString::fromUtf8("Łucja Żółkiewska-Quiqueg");
    const HostResult run = host.Run(QStringList{"--script", host.Write("script.txt", kRightAnswers), "--virtual-time",
                                                "--patient", name});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ModeOf(host.DataFolder()), 0700u);
    EXPECT_EQ(ModeOf(host.DataFolder() + "/tbz-host.sqlite"), 0600u);
    EXPECT_EQ(host.Sqlite("SELECT name FROM patients", host.DataFolder() + "/tbz-host.sqlite"), name);
    QByteArray log;
    for (const QFileInfo& file : QDir(KW_BIN_DIR "/Log/tbz_Kwelmor").entryInfoList({"*.log"}, QDir::Files)) {
        QFile text(file.filePath());
        if (text.open(QIODevice::ReadOnly)) log += text.readAll();
    }
    ASSERT_FALSE(log.isEmpty()) << "the module logs beside the program";
    EXPECT_FALSE(log.contains("Quiqueg"));
    EXPECT_FALSE(log.contains(QByteArray(AnsiString::FromUtf8(name.toStdString()).c_str())));
    EXPECT_FALSE(log.contains(name.toUtf8()));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

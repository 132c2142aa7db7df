// The host on a real X server (Xvfb), driven with xdotool as a therapist and
// a patient would: the Start button (its Alt+R mnemonic) opens the exercise
// window, the patient types answers and ends with Esc twice, the therapist
// quits with Ctrl+Q, and the session is in the database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "HostText.h"
#include "common/Sandbox.h"
#include "common/XServer.h"
#include "store/PatientStore.h"

namespace {

bool Xdo(const xtest::XServer& server, const std::string& arguments) {
    return std::system((server.Env() + "xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(HostXWindow, StartButtonOpensTheSessionAndTheTypedAnswersAreStored) {
    if (!xtest::OnPath("Xvfb") || !xtest::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/deps.sh installs xvfb, xauth, xdotool)";
    xtest::XServer server("1280x1024x24");
    ASSERT_TRUE(server.Ready()) << "Xvfb did not start";

    ScratchFolder folder("host_xwindow");
    const QString database = QString::fromStdString((folder.Dir() / "host.sqlite").string());
    std::int64_t anna = 0;
    {
        SetHostLanguage(HostLanguage::English);
        PatientStore store;
        ASSERT_EQ(store.Open(database), "");
        ASSERT_EQ(store.AddPatient("Anna", &anna), "");
        // Quick tasks: no corrections, the fast pace, no spoken phrase to wait for.
        ASSERT_EQ(store.SaveSettings(anna, "Kwelmor",
                                     {{"KwelmorELiczbaPoprawek", "0"}, {"KwelmorCBSzybkosc", "szybkie"},
                                      {"KwelmorCkPrezDzw", "0"}}),
                  "");
    }

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(server.Name()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_DATA_HOME", QString::fromStdString((folder.Dir() / "xdg").string()));
    host.setProcessEnvironment(env);
    host.start(KW_BIN_DIR "/tbz-host", {"--database", database, "--patient", "Anna"});
    ASSERT_TRUE(host.waitForStarted());

    // The window is up once xdotool finds it by its title.
    std::string window;
    QElapsedTimer clock;
    clock.start();
    while (window.empty() && clock.elapsed() < 20000) {
        const auto lines = xtest::RunLines(server.Env() + "xdotool search --name 'Kwelmor Trelvan' 2>/dev/null");
        if (!lines.empty()) window = lines.front();
        else QThread::msleep(200);
    }
    ASSERT_FALSE(window.empty()) << "the host's window did not appear";
    QThread::msleep(1000);
    ASSERT_TRUE(Xdo(server, "mousemove --window " + window + " 200 200"));
    ASSERT_TRUE(Xdo(server, "key alt+r"));

    // The patient types a letter into every cell and commits, again and
    // again; keys that come between tasks are ignored by the window.
    for (int i = 0; i < 50; ++i) {
        Xdo(server, "type --delay 20 xxxxxxxx");
        Xdo(server, "key Return");
        QThread::msleep(700);
    }
    ASSERT_TRUE(Xdo(server, "key Escape"));
    QThread::msleep(800);
    ASSERT_TRUE(Xdo(server, "key Escape"));
    QThread::msleep(1500);
    ASSERT_TRUE(Xdo(server, "windowfocus --sync " + window));
    ASSERT_TRUE(Xdo(server, "key ctrl+q"));
    if (!host.waitForFinished(15000)) {
        host.kill();
        host.waitForFinished();
        FAIL() << "the host did not quit: " << host.readAllStandardError().toStdString();
    }

    PatientStore store;
    ASSERT_EQ(store.Open(database), "");
    const std::vector<SessionRecord> sessions = store.Sessions(anna);
    ASSERT_EQ(sessions.size(), 1u) << host.readAllStandardError().toStdString();
    EXPECT_EQ(sessions[0].returnValue, 2);
    ASSERT_TRUE(sessions[0].results);
    EXPECT_GE(sessions[0].results->Total, 3);
    EXPECT_EQ(sessions[0].results->Incorrect + sessions[0].results->Correct, sessions[0].results->Total);
    EXPECT_EQ(sessions[0].results->HostValue1, anna);
    EXPECT_TRUE(sessions[0].results->Props.contains("KwelmorELiczbaPoprawek=0; "));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

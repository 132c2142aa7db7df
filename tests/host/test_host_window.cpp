// The window a therapist works in, on Qt's offscreen platform: the module's
// panel embedded, settings put back per patient, a session started with the
// Start button and stored, the history with its chart and the PDF report.
// Screenshots: build/screenshots/host_main.png, host_history.png,
// host_report.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

#include "HostOptions.h"
#include "HostText.h"
#include "MainWindow.h"
#include "ModuleHost.h"
#include "PatientStore.h"
#include "Reports.h"
#include "common/Sandbox.h"
#include "exercise/ShowExerUnit.h"
#include "sys/SysUtils.h"
#include "qt/QtBackend.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// The folder is made on each call, because saving a picture does not create missing folders and
// would just return false. The name is used as given, so the caller decides on the extension.
QString ShotPath(const char* name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// The session number doubles as the day of March, padded to two digits: number 3 starts at
// 2026-03-03T10:00:00. It must therefore stay between 1 and 31 to give a real date.
SessionRecord Stored(std::int64_t patient, int number, int correct, int total, int levelStart, int levelStop) {
    SessionRecord s;
    s.patientId = patient;
    s.number = number;
    s.started = QString("2026-03-%1T10:00:00").arg(number, 2, 10, QChar('0')).toStdString();
    s.ended = QString("2026-03-%1T10:25:00").arg(number, 2, 10, QChar('0')).toStdString();
    s.returnValue = 2;
    ResultsCopy r;
    // A fraction of a day, from minutes: session 1 gets 19 / 1440, session 6 gets 24 / 1440.
    r.CzasPracy = (18.0 + number) / 1440.0;
    r.LevelStart = levelStart;
    r.LevelStop = levelStop;
    r.Correct = correct;
    r.Incorrect = total - correct;
    r.Total = total;
    // Maps the share of right answers onto -100 to 100: 5 of 10 gives 0, 7 of 10 gives 40, 10 of
    // 10 gives 100. The cast keeps the division from being done in integers, and a total of zero
    // gives 0 instead of dividing by it.
    r.Score = total ? (static_cast<float>(correct) / total - 0.5f) * 200.0f : 0.0f;
    r.Completion = 100;
    s.results = r;
    return s;
}

// Searches the panel depth first and returns the first control of that name. The result is null
// both when the name is not found and when the control is not an edit, so callers check it before
// use. The module must already have its panel.
TEdit* PanelEdit(ModuleHost& module, const char* name) {
    // Held in a std::function so that the lambda can call itself by name for nested containers.
    std::function<TControl*(TWinControl&)> find = [&](TWinControl& c) -> TControl* {
        for (int i = 0; i < c.ControlCount(); ++i) {
            if (c.Controls(i)->Name() == name) return c.Controls(i);
            if (auto* w = dynamic_cast<TWinControl*>(c.Controls(i)))
                if (TControl* f = find(*w)) return f;
        }
        return nullptr;
    };
    return dynamic_cast<TEdit*>(find(*module.Panel()));
}

// The scratch folder is declared before the store, so it is destroyed after it and the database
// file outlives the store's use of it. The set-up sits in the constructor, where gtest's ASSERT
// macros cannot be used, hence the EXPECT checks.
struct HostWindowTest : ::testing::Test {
    HostWindowTest() : folder("host_window") {
        SetHostLanguage(HostLanguage::Polish);
        winapi::SetMessageBoxEcho(false);
        InstallQtWindowSystem();
        options.databasePath = QString::fromStdString((folder.Dir() / "host.sqlite").string());
        options.modulePath = KW_BIN_DIR "/tbz_Kwelmor.so";
        EXPECT_EQ(store.Open(options.databasePath), "");
        EXPECT_EQ(store.AddPatient("Anna Nowak", &anna), "");
        EXPECT_EQ(store.AddPatient("Jan Kowalski", &jan), "");
        // Each row is right answers, total, first level and last level. The rows become Anna's
        // sessions 1 to 6, so the next session she plays must be number 7; Jan has none.
        const int results[][4] = {{5, 10, 1, 1}, {7, 10, 1, 2}, {6, 10, 2, 2}, {9, 10, 2, 3}, {8, 10, 3, 3}, {10, 10, 3, 4}};
        int number = 1;
        for (const auto& r : results) EXPECT_EQ(store.AddSession(Stored(anna, number++, r[0], r[1], r[2], r[3]), "Kwelmor"), "");
    }
    ~HostWindowTest() override { winapi::SetMessageBoxEcho(true); }

    ScratchFolder folder;
    TApplication app;
    HostOptions options;
    PatientStore store;
    std::int64_t anna = 0, jan = 0;
};

TEST_F(HostWindowTest, PanelIsEmbeddedSettingsFollowThePatientAndSessionsAreStored) {
    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.resize(1280, 820);
    window.show();
    QApplication::processEvents();
    // The module's path reaches the window through the options, so readiness can be asked only
    // after the window is built. On failure the label's text explains why.
    ASSERT_TRUE(module.Ready()) << window.findChild<QLabel*>("moduleMessage")->text().toStdString();

    // The panel's form lives inside the window, at the panel's size.
    auto* container = window.findChild<QWidget*>("panelContainer");
    ASSERT_NE(container, nullptr);
    // Checked before front() is called, which must not be used on an empty list.
    ASSERT_EQ(container->children().size(), 1);
    auto* surface = qobject_cast<QWidget*>(container->children().front());
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->isWindow());
    EXPECT_EQ(surface->size(), QSize(module.Panel()->Width(), module.Panel()->Height()));
    EXPECT_TRUE(surface->isVisible());
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_TRUE(window.grab().save(ShotPath("host_main.png")));

    // A session from the Start button, ended at once by the patient.
    TEdit* trainingTime = PanelEdit(module, "KwelmorECzasTreningu");
    ASSERT_NE(trainingTime, nullptr);
    // A value other than the module's own 30, so the later checks can tell whose settings the
    // panel holds.
    trainingTime->SetText("7");
    kwclock::SetVirtual(46100.4);
    {
        TInputScript script;
        // The steps are queued before the click, so they are in place whether the session runs
        // inside click() or in the event loop after it. That loop gives up after 20 rounds, and
        // the check behind it reports a script left unfinished.
        script.WaitUntil([&module] { return module.ExerciseWindow()->Visible(); }, 60000).Wait(800).Key(VK_ESCAPE);
        window.findChild<QPushButton*>("startButton")->click();
        for (int i = 0; i < 20 && !script.Finished(); ++i) QApplication::processEvents();
        EXPECT_TRUE(script.Finished());
    }
    kwclock::SetReal();
    const std::vector<SessionRecord> sessions = store.Sessions(anna);
    // Six sessions from the fixture and the one just ended; asserted first because back() needs a
    // non-empty list.
    ASSERT_EQ(sessions.size(), 7u);
    EXPECT_EQ(sessions.back().number, 7);
    EXPECT_EQ(sessions.back().returnValue, 2);
    ASSERT_TRUE(sessions.back().results);
    // The host values carry the patient's id and the session number through the module and back
    // into the stored record.
    EXPECT_EQ(sessions.back().results->HostValue1, anna);
    EXPECT_EQ(sessions.back().results->HostValue2, 7);
    EXPECT_EQ(store.Settings(anna, "Kwelmor").at("KwelmorECzasTreningu"), "7");

    // Jan has no settings of his own: the module's; Anna gets hers back.
    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    EXPECT_EQ(trainingTime->Text(), "30");
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_EQ(trainingTime->Text(), "7");

    window.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(ShotPath("host_history.png")));
    window.close();
}

TEST_F(HostWindowTest, AModuleThatFailsLeavesTheWindowUsable) {
    options.modulePath = QString::fromStdString((folder.Dir() / "missing.so").string());
    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.show();
    QApplication::processEvents();
    auto* message = window.findChild<QLabel*>("moduleMessage");
    // A widget counts as visible only when its window is shown too, which is why show() comes
    // first.
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains("missing.so"));
    EXPECT_FALSE(window.findChild<QPushButton*>("startButton")->isEnabled());
    // The patients and their history are there all the same.
    EXPECT_EQ(window.findChild<QListWidget*>("patients")->count(), 2);
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
}

TEST_F(HostWindowTest, ReportHasOnePagePerPatient) {
    const QString pdf = QString::fromStdString((folder.Dir() / "report.pdf").string());
    ASSERT_EQ(WritePdfReport(store, store.Patients(false), pdf, "Kwelmor Trelvan"), "");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after "/Page" is part of each search, so the "/Type /Pages" node of the page
    // tree is not counted. Two pages are due, for Anna and Jan.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    // The first page as a picture, for a look.
    QProcess render;
    // The output name has no extension because pdftoppm adds .png itself; -singlefile keeps it
    // from adding a page number as well.
    render.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf, ShotPath("host_report").chopped(0)});
    // The picture is an extra: a tool that is missing, slow or failing skips the test here, after
    // the checks on the PDF itself have run.
    if (!render.waitForFinished(30000) || render.exitCode() != 0) GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
    EXPECT_TRUE(QFile::exists(ShotPath("host_report.png")));
}

}  // namespace

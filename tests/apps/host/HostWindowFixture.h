#pragma once
// The host's window on Qt's offscreen platform, as its tests meet it: a
// database of the test's own with two patients and Anna's six sessions, the
// module beside the program, a short session run from the Start button, and
// the host's own message boxes read and closed as a therapist would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "HostOptions.h"
#include "HostText.h"
#include "common/Sandbox.h"
#include "exercise/ShowExerUnit.h"
#include "module/ModuleHost.h"
#include "qt/QtBackend.h"
#include "store/PatientStore.h"
#include "sys/SysUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"
#include "window/MainWindow.h"

namespace hostwindow {

inline QString ShotPath(const char* name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

inline SessionRecord Stored(std::int64_t patient, int number, int correct, int total, int levelStart, int levelStop) {
    SessionRecord s;
    s.patientId = patient;
    s.number = number;
    s.started = QString("2026-03-%1T10:00:00").arg(number, 2, 10, QChar('0'));
    s.ended = QString("2026-03-%1T10:25:00").arg(number, 2, 10, QChar('0'));
    s.returnValue = 2;
    ResultsCopy r;
    r.CzasPracy = (18.0 + number) / 1440.0;
    r.LevelStart = levelStart;
    r.LevelStop = levelStop;
    r.Correct = correct;
    r.Incorrect = total - correct;
    r.Total = total;
    r.Score = total ? (static_cast<float>(correct) / total - 0.5f) * 200.0f : 0.0f;
    r.Completion = 100;
    s.results = r;
    return s;
}

// The window tests show the window at one size, that of their screenshots.
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 820;

// The window shown at the tests' size, with its first events handled.
inline void ShowAtTestSize(QWidget& window) {
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    QApplication::processEvents();
}

inline TEdit* PanelEdit(ModuleHost& module, const char* name) {
    return dynamic_cast<TEdit*>(
        FindControl(*module.Panel(), [name](const TControl& control) { return control.Name() == name; }));
}

struct HostWindowTest : ::testing::Test {
    HostWindowTest() : folder("host_window") {
        SetHostLanguage(HostLanguage::Polish);
        UsePolishQtTexts();
        winapi::SetMessageBoxEcho(false);
        InstallQtWindowSystem();
        options.databasePath = QString::fromStdString((folder.Dir() / "host.sqlite").string());
        options.modulePath = KW_BIN_DIR "/tbz_Kwelmor.so";
        EXPECT_EQ(store.Open(options.databasePath), "");
        EXPECT_EQ(store.AddPatient("Anna Nowak", &anna), "");
        EXPECT_EQ(store.AddPatient("Jan Kowalski", &jan), "");
        const int results[][4] = {{5, 10, 1, 1}, {7, 10, 1, 2}, {6, 10, 2, 2}, {9, 10, 2, 3}, {8, 10, 3, 3}, {10, 10, 3, 4}};
        int number = 1;
        for (const auto& r : results) EXPECT_EQ(store.StoreSession(Stored(anna, number++, r[0], r[1], r[2], r[3]), "Kwelmor"), "");
    }
    ~HostWindowTest() override { winapi::SetMessageBoxEcho(true); }

    ScratchFolder folder;
    TApplication app;
    HostOptions options;
    PatientStore store;
    std::int64_t anna = 0, jan = 0;
};

// Starts a session with the Start button and ends it at once with Esc, as a
// patient who leaves does; returns when the session and what follows it are done.
inline void RunEndedSession(MainWindow& window, ModuleHost& module) {
    kwclock::SetVirtual(46100.4);
    {
        TInputScript script;
        script.WaitUntil([&module] { return module.Exercise() && module.Exercise()->Shown; }, 60000).Wait(800).Key(VK_ESCAPE);
        window.findChild<QPushButton*>("startButton")->click();
        for (int i = 0; i < 20 && !script.Finished(); ++i) QApplication::processEvents();
        EXPECT_TRUE(script.Finished());
    }
    kwclock::SetReal();
}

// Reads every message box of the host as it opens, keeps its text and closes it.
class BoxReader {
public:
    BoxReader() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    texts << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        timer_.start(20);
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Runs `act` once on the first window of type T that shows (a dialog the
// window runs modally), as the person in front of it would.
template <class T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> act, const char* name = nullptr) : act_(std::move(act)), name_(name) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* shown = qobject_cast<T*>(widget);
                if (!shown || !shown->isVisible() || (name_ && shown->objectName() != name_)) continue;
                timer_.stop();
                done_ = true;
                act_(*shown);
                return;
            }
        });
        timer_.start(20);
    }
    bool Done() const { return done_; }

private:
    std::function<void(T&)> act_;
    const char* name_;
    QTimer timer_;
    bool done_ = false;
};

// A click on the panel's control of that name, as the mouse gives it.
inline void ClickPanelControl(MainWindow& window, const char* name) {
    QWidget* widget = window.findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name;
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

// One key to the widget that has the keyboard, down and up.
inline void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &up);
    QApplication::processEvents();
}

inline int PatientCount(MainWindow& window) { return window.findChild<QListWidget*>("patients")->count(); }
inline int HistoryRows(MainWindow& window) { return window.findChild<QTableWidget*>("historyTable")->rowCount(); }
inline QStringList KeptBeside(const ScratchFolder& folder) {
    return QDir(QString::fromStdString(folder.Dir().string())).entryList({"host.unsaved-*.json"});
}

}  // namespace hostwindow

// tbz-host: the program a therapist starts.  Without a run option it opens
// its window; --script and --demo run one session headless and print its
// results as JSON; --report and --export write out the stored sessions.
//
// Where there is no display, runs that need no one watching use Qt's
// offscreen platform with a screen of --screen's size (1920x1080 unless
// given), so the exercise window has the size it has on a therapist's
// monitor and screenshots show what the patient would see.

#include <unistd.h>

#include <cstdlib>

#include <QApplication>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

#include "HostOptions.h"
#include "HostText.h"
#include "qt/QtBackend.h"
#include "script/HeadlessRun.h"
#include "vcl/Forms.h"
#include "window/MainWindow.h"

namespace {

bool HasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

// The offscreen platform's screen, described in a file Qt reads as it starts.
QString WriteScreenConfig(QSize size) {
    const QByteArray config = QString("{ \"screens\": [ { \"name\": \"tbz-host\", \"x\": 0, \"y\": 0, \"width\": %1,"
                                   " \"height\": %2, \"logicalDpi\": 96, \"dpr\": 1 } ] }\n")
                               .arg(size.width())
                               .arg(size.height())
                               .toUtf8();
    // The user's runtime folder first: the temporary folder may be full, and
    // a file cut short would stop Qt from starting at all.
    for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()}) {
        if (folder.isEmpty() || !QDir(folder).exists()) continue;
        const QString path = QDir(folder).filePath(QString("tbz-host-screen-%1.json").arg(::getpid()));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(config) == config.size() && file.flush())
            return path;
        file.remove();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // SDL's own signal handlers would swallow SIGTERM and SIGINT: the program ends on them as any does.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<HostOptions> parsed = ParseHostOptions(arguments, error);
    if (!parsed) {
        std::fprintf(stderr, "tbz-host: %s\n\n%s", error.toLocal8Bit().constData(), HostUsage().toLocal8Bit().constData());
        return 2;
    }
    const HostOptions& options = *parsed;
    if (options.help) {
        std::printf("%s", HostUsage().toLocal8Bit().constData());
        return 0;
    }
    SetHostLanguage(options.Headless() ? HostLanguage::English : HostLanguage::Polish);

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && !HasDisplay() && !options.Headless()) {
        std::fprintf(stderr,
                     "tbz-host: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); --demo or --script run a session without one\n");
        return 1;
    }
    // Qt keeps pointers into argv for the application's lifetime: the
    // arguments are bytes in the system's encoding, as argv holds them.
    QByteArrayList qtArguments = {argv[0]};
    QString screenConfig;
    // --version opens no window, so it needs no display even where there is one.
    const bool offscreen =
        platform.startsWith("offscreen") || (platform.isEmpty() && (!HasDisplay() || options.version));
    if (offscreen && !platform.contains("configfile")) {
        screenConfig = WriteScreenConfig(options.screen);
        if (!screenConfig.isEmpty()) {
            qtArguments.push_back("-platform");
            qtArguments.push_back("offscreen:configfile=" + screenConfig.toLocal8Bit());
        }
    }
    std::vector<char*> qtArgv;
    for (QByteArray& a : qtArguments) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    QCoreApplication::setApplicationName("tbz-host");
    QGuiApplication::setDesktopFileName("pl.kwelmor.trelvan");  // the desktop shows the entry's name and icon for the window
    QApplication qtApp(qtArgc, qtArgv.data());
    if (!screenConfig.isEmpty()) QFile::remove(screenConfig);
    InstallQtWindowSystem();

    int status = 0;
    {
        TApplication app;
        app.SetTitle("tbz-host");
        if (options.version) status = PrintVersion(options, app);
        else if (options.RunsSession()) status = RunScriptedSession(options, app);
        else if (!options.importPath.isEmpty() || !options.initClinic.isEmpty()) status = RunClinicCommand(options);
        else if (options.Headless()) status = RunReports(options);
        else status = RunMainWindow(options, app);
    }
    UninstallQtWindowSystem();
    return status;
}

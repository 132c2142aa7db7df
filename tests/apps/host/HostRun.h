#pragma once
// Runs tbz-host as a user would, in a scratch folder of the test's own: its
// database, screenshots, XDG folders and temporary folder stay there.  A run
// waits for the program, or starts it and hands over the process (for a
// test that signals it or reads it as it runs); Sqlite asks the database
// through the sqlite3 program, as someone checking it by hand would.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "common/Sandbox.h"

struct HostResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class HostRun {
public:
    explicit HostRun(const std::string& tag) : folder_(tag) {
        QDir().mkpath(Path("tmp"));
        QDir().mkpath(Path("xdg-runtime"));
    }

    QString Path(const QString& name) const { return QString::fromStdString(folder_.Dir().string()) + "/" + name; }
    QString Database() const { return database_.isEmpty() ? Path("host.sqlite") : database_; }
    void SetDatabase(const QString& path) { database_ = path; }
    // Where the runs' own data folder holds its records and default database.
    QString DataFolder() const { return Environment().value("XDG_DATA_HOME") + "/tbz-host"; }

    // Another value for a variable of the runs' environment.
    void SetEnvironment(const QString& name, const QString& value) { environment_[name] = value; }

    // Writes a file of the scratch folder.
    QString Write(const QString& name, const QByteArray& text) const {
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("XDG_DATA_HOME", Path("xdg-data"));
        env.insert("XDG_CONFIG_HOME", Path("xdg-config"));
        env.insert("XDG_RUNTIME_DIR", Path("xdg-runtime"));
        env.insert("TMPDIR", Path("tmp"));
        env.remove("DISPLAY");
        for (const auto& [name, value] : environment_) env.insert(name, value);
        return env;
    }

    // Starts the program and returns at once.
    std::unique_ptr<QProcess> Start(const QStringList& arguments,
                                    const QString& program = QString(KW_BIN_DIR "/tbz-host")) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment());
        process->setWorkingDirectory(Path(""));
        process->start(program, arguments);
        return process;
    }

    // Waits for a started program (killing it after `timeoutMs`) and says what it did.
    static HostResult Finish(QProcess& process, int timeoutMs = 120000) {
        HostResult result;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    HostResult Run(const QStringList& arguments, const QString& program = QString(KW_BIN_DIR "/tbz-host")) const {
        return Finish(*Start(arguments, program));
    }

    // The arguments of a scripted session against the test's database.
    QStringList ScriptArguments(const QByteArray& script, const QString& patient, bool virtualTime = true,
                                const QString& name = "script.txt") const {
        QStringList arguments = {"--script", Write(name, script), "--database", Database(), "--patient", patient};
        if (virtualTime) arguments << "--virtual-time";
        return arguments;
    }

    // A scripted session against the test's database, by the built program or another copy of it.
    HostResult Script(const QByteArray& script, const QString& patient, QStringList more = {},
                      const QString& program = QString(KW_BIN_DIR "/tbz-host")) const {
        return Run(ScriptArguments(script, patient) << more, program);
    }

    // What sqlite3 prints for `sql` on the database at `path` (the test's by default), trimmed.
    QString Sqlite(const QString& sql, QString path = {}) const {
        QProcess sqlite;
        sqlite.start("sqlite3", {"-readonly", path.isEmpty() ? Database() : path, sql});
        sqlite.waitForFinished(30000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

private:
    ScratchFolder folder_;
    std::map<QString, QString> environment_;
    QString database_;
};

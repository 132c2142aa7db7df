#pragma once
// Runs tbz-host as a user would, in a scratch folder of the test's own: its
// database, screenshots and XDG folders stay there.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "common/Sandbox.h"

struct HostResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class HostRun {
public:
    explicit HostRun(const std::string& tag) : folder_(tag) {}

    QString Path(const QString& name) const { return QString::fromStdString(folder_.Dir().string()) + "/" + name; }
    QString Database() const { return Path("host.sqlite"); }

    // Writes a file of the scratch folder.
    QString Write(const QString& name, const QByteArray& text) const {
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }

    HostResult Run(const QStringList& arguments, const QString& program = QString(KW_BIN_DIR "/tbz-host")) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("XDG_DATA_HOME", Path("xdg-data"));
        env.insert("XDG_RUNTIME_DIR", Path("xdg-runtime"));
        env.remove("DISPLAY");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(Path(""));
        process.start(program, arguments);
        HostResult result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // A scripted session against the test's database, by the built program or another copy of it.
    HostResult Script(const QByteArray& script, const QString& patient, QStringList more = {},
                      const QString& program = QString(KW_BIN_DIR "/tbz-host")) const {
        const QString path = Write("script.txt", script);
        QStringList arguments = {"--script", path, "--virtual-time", "--database", Database(), "--patient", patient};
        arguments << more;
        return Run(arguments, program);
    }

private:
    ScratchFolder folder_;
};

#pragma once
// The command line of tbz-host.  Without a run option it opens the window a
// therapist uses; --script, --demo, --report and --export run without it.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    QString modulePath;      // --module PATH; empty: tbz_Kwelmor.so beside the program
    QString databasePath;    // --database FILE|URI (a clinic's server: postgresql://...); empty: the user's data folder
    QString patient;         // --patient NAME
    QString scriptPath;      // --script FILE
    bool demo = false;       // --demo: the bundled script, in virtual time, for "Demo", in a database of its own unless --database
    bool virtualTime = false;
    QString screenshotDir;   // --screenshots DIR
    QSize screen{1920, 1080};  // --screen WxH, for runs on Qt's offscreen platform
    QString reportPath;      // --report FILE.pdf: every patient's page, or --patient's
    QString exportPath;      // --export FILE.csv|FILE.json: the sessions, every patient's or --patient's
    QString importPath;      // --import FILE.sqlite: copied into --database, once
    QString initClinic;      // --init-clinic URI: the clinic's schema, roles and access rules
    QString admin;           // --admin ROLE, with --init-clinic
    bool exitWhenReady = false;  // --exit-when-ready: start the window, then quit (timing, smoke tests)
    bool help = false;
    bool version = false;    // --version: the version, the module and its package, then quit

    bool Headless() const {
        return !scriptPath.isEmpty() || demo || !reportPath.isEmpty() || !exportPath.isEmpty() || version ||
               !importPath.isEmpty() || !initClinic.isEmpty();
    }
    bool RunsSession() const { return !scriptPath.isEmpty() || demo; }
};

// The export a file's name asks for: ".csv" the spreadsheet's, ".json" the
// plain one with every field as it is stored; nullopt for another name.
enum class ExportFormat { Csv, Json };
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// The options of `arguments` (without the program name); nullopt with
// `error` set for a command line that is not valid.
std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error);

// The text of --help.
QString HostUsage();

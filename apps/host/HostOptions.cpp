/*
 * Turns the program's arguments into one HostOptions, or into a single error text and no options
 * at all. ParseHostOptions first reads the arguments left to right, then checks which options may
 * stand together, and fills in the defaults that depend on other options last. An empty string in
 * the result means that the option was not given, and the combination checks rest on that. Nothing
 * is opened or run here, so a faulty command line is refused before any work starts.
 */
#include "HostOptions.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The pattern bounds each number to five digits, so toInt cannot overflow, and the range check
// then decides. "800x600" passes both; "640x479" matches the pattern but falls to the height
// limit, and "64x480" already fails the pattern. The limits are repeated in the error text of
// --screen and must change together with it.
std::optional<QSize> ParseScreen(const QString& text) {
    static const QRegularExpression pattern("^(\\d{3,5})x(\\d{3,5})$");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 640 || height < 480 || width > 7680 || height > 4320) return std::nullopt;
    return QSize(width, height);
}

}  // namespace

// Only what follows the last dot counts, in either case: "week.2.CSV" gives Csv, and a name
// without a dot gives nullopt. The file itself need not exist.
std::optional<ExportFormat> ExportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "csv") return ExportFormat::Csv;
    if (suffix == "json") return ExportFormat::Json;
    return std::nullopt;
}

// The text is kept by hand: no code ties it to the table or the branches of ParseHostOptions, so
// an option added or changed there has to be changed here too.
QString HostUsage() {
    return QStringLiteral(
        "Usage: tbz-host [options]\n"
        "\n"
        "Without a run option tbz-host opens the window a therapist uses: patients,\n"
        "their settings, training sessions and their history.\n"
        "\n"
        "  --module PATH        the exercise module (default: tbz_Kwelmor.so beside tbz-host)\n"
        "  --database FILE      the patients' database (default: $XDG_DATA_HOME/tbz-host/tbz-host.sqlite)\n"
        "  --database URI       a clinic's database on a PostgreSQL server, as a libpq address:\n"
        "                       postgresql://ROLE@HOST[:PORT]/DATABASE[?sslmode=...]; the role's\n"
        "                       password comes from ~/.pgpass (never in the address); a remote\n"
        "                       host is asked for TLS (sslmode=require) unless the address says\n"
        "  --import FILE        copy the patients, settings and sessions of the database FILE\n"
        "                       into --database, once (a second run adds nothing)\n"
        "  --init-clinic URI    make the clinic's database on the server ready: schema, roles,\n"
        "  --admin ROLE         access rules (each therapist sees their own and shared patients;\n"
        "                       ROLE, the clinic's administrator, sees all); may run again\n"
        "  --patient NAME       the patient to choose (made when missing for a scripted run)\n"
        "  --script FILE        run one session at once, driven by the steps of FILE, and\n"
        "                       print its results as JSON; exit 0 when the session ended normally\n"
        "  --demo               the bundled demonstration script, in virtual time, for \"Demo\",\n"
        "                       in a database of its own that goes with the run (unless --database)\n"
        "  --virtual-time       run the session on the virtual clock (no waiting)\n"
        "  --screenshots DIR    where the script's screenshot and dump steps write\n"
        "                       (default: the current folder)\n"
        "  --screen WxH         the screen of runs without a display (default 1920x1080)\n"
        "  --report FILE.pdf    a PDF report, one page per patient (or --patient's only)\n"
        "  --export FILE.csv    the sessions for a spreadsheet (every patient's, or --patient's)\n"
        "  --export FILE.json   every field of every session as it is stored, for programs\n"
        "  --exit-when-ready    open the window, then quit once it is ready (for timing)\n"
        "  --version            the version, the module's name and its package's phrase count\n"
        "  --help               this text\n"
        "\n"
        "Script steps, one per line (# starts a comment):\n"
        "  wait MS | key NAME[+shift][+ctrl][+alt] | type TEXT | click CONTROL\n"
        "  screenshot NAME | dump NAME | set CONTROL VALUE | answer | answer wrong\n"
        "\n"
        "Exit status: 0 done, 1 the module, the database or the session failed,\n"
        "2 a faulty command line or script.\n");
}

// `error` is written only on the way to nullopt, so a caller should look at it only then. Parsing
// stops at the first fault, and the remaining arguments are not looked at.
std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error) {
    HostOptions options;
    struct Valued {
        const char* name;
        QString* target;
    };
    // Options that take plain text need only a row here. The targets point into the local
    // `options`, so the table must not outlive this call.
    const Valued valued[] = {
        {"--module", &options.modulePath},   {"--database", &options.databasePath},
        {"--patient", &options.patient},     {"--script", &options.scriptPath},
        {"--screenshots", &options.screenshotDir}, {"--report", &options.reportPath},
        {"--export", &options.exportPath},   {"--import", &options.importPath},
        {"--init-clinic", &options.initClinic}, {"--admin", &options.admin},
    };
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        QString inlineValue;
        bool hasInline = false;
        if (const int eq = argument.indexOf('='); argument.startsWith("--") && eq > 2) {
            inlineValue = argument.mid(eq + 1);
            argument = argument.left(eq);
            hasInline = true;
        }
        // Gives the value from either form, "--name=value" or "--name value". The second form
        // moves `i` on, so the loop does not read the value again as an option; it is taken as it
        // stands, even when it starts with dashes. False means that the arguments ended first.
        auto takeValue = [&](QString& out) {
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        // Parsing goes on after --help and --version, so a fault elsewhere on the line still gives
        // an error instead of the text asked for.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        // Switches refuse an inline value, so that "--demo=no" is an error and does not turn the
        // demonstration on.
        if (argument == "--demo" || argument == "--virtual-time" || argument == "--exit-when-ready") {
            if (hasInline) {
                error = QString("%1 takes no value").arg(argument);
                return std::nullopt;
            }
            if (argument == "--demo") options.demo = true;
            else if (argument == "--virtual-time") options.virtualTime = true;
            else options.exitWhenReady = true;
            continue;
        }
        if (argument == "--screen") {
            QString value;
            if (!takeValue(value)) {
                error = "--screen needs a size such as 1920x1080";
                return std::nullopt;
            }
            const std::optional<QSize> size = ParseScreen(value);
            if (!size) {
                error = QString("--screen needs a size from 640x480 to 7680x4320, not '%1'").arg(value);
                return std::nullopt;
            }
            options.screen = *size;
            continue;
        }
        bool known = false;
        for (const Valued& option : valued) {
            if (argument != option.name) continue;
            known = true;
            // An empty value, as in "--patient=", is refused like a missing one; otherwise the
            // checks below would take the option for one never given. When an option is repeated,
            // the later value replaces the earlier.
            if (!takeValue(*option.target) || option.target->isEmpty()) {
                error = QString("%1 needs a value").arg(argument);
                return std::nullopt;
            }
        }
        if (!known) {
            // Quotes the argument as typed, with its "=value" part, since `argument` may have been
            // cut to the name.
            error = QString("unknown option '%1'").arg(arguments[i]);
            return std::nullopt;
        }
    }
    // The combinations are checked only after the loop, so the order of the options on the line
    // makes no difference.
    if (options.demo && !options.scriptPath.isEmpty()) {
        error = "--demo and --script each run a session: choose one";
        return std::nullopt;
    }
    if (options.RunsSession() && (!options.reportPath.isEmpty() || !options.exportPath.isEmpty())) {
        error = "--report and --export run without a session: use them without --script and --demo";
        return std::nullopt;
    }
    // Checked here so that a wrong suffix is reported at once, not after the database has been
    // opened.
    if (!options.exportPath.isEmpty() && !ExportFormatOf(options.exportPath)) {
        error = QString("--export writes FILE.csv (for a spreadsheet) or FILE.json (every field), not '%1'")
                    .arg(options.exportPath);
        return std::nullopt;
    }
    const bool clinicRun = !options.importPath.isEmpty() || !options.initClinic.isEmpty();
    if (clinicRun && (options.RunsSession() || !options.reportPath.isEmpty() || !options.exportPath.isEmpty())) {
        error = "--import and --init-clinic run on their own: use them without a session, --report or --export";
        return std::nullopt;
    }
    if (!options.importPath.isEmpty() && !options.initClinic.isEmpty()) {
        error = "--import and --init-clinic: one at a time (--init-clinic first)";
        return std::nullopt;
    }
    if (!options.importPath.isEmpty() && options.databasePath.isEmpty()) {
        error = "--import FILE needs --database, the database it copies into";
        return std::nullopt;
    }
    // True when exactly one of the two is given: either alone is an error, both or neither pass.
    if (options.initClinic.isEmpty() != options.admin.isEmpty()) {
        error = "--init-clinic URI and --admin ROLE go together";
        return std::nullopt;
    }
    // Defaults come after the checks, which therefore see only what the user typed. A patient
    // named on the command line is kept. Since --demo and --script exclude each other, at most one
    // of the two default names applies.
    if (options.demo) {
        options.virtualTime = true;
        if (options.patient.isEmpty()) options.patient = "Demo";
    }
    if (!options.scriptPath.isEmpty() && options.patient.isEmpty()) options.patient = "Skrypt";
    return options;
}

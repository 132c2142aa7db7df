// tools/soak: training sessions back to back through the real module, in
// virtual time, with random settings and random input, checking invariants
// after every event.
//
//   soak [--hours H] [--seed N] [--module PATH] [--sample PATH]
//
// The module finds its package in the folder of the running program, so
// every package gets a folder of its own with a copy of this program, and a
// child process runs the sessions there: the bundled sample package for half
// the time, three awkward packages (limits, words, malformed lines) for the
// rest.  Prints the figures of every run and exits 0 when every invariant held,
// 1 when one broke (with its seed and the steps that led to it), 2 on a usage
// error or a file that cannot be prepared.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "SoakPackages.h"
#include "SoakRun.h"
#include "data/ModuleCode.h"
#include "data/PackageWriter.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    double hours = 1.0;
    std::uint32_t seed = 1;
    std::string module;
    std::string sample;
    bool child = false;
    std::string label = "sample";
};

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe"); }

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--hours") o.hours = std::stod(value());
        else if (arg == "--seed") o.seed = static_cast<std::uint32_t>(std::stoul(value()));
        else if (arg == "--module") o.module = value();
        else if (arg == "--sample") o.sample = value();
        else if (arg == "--label") o.label = value();
        else if (arg == "--child") o.child = true;
        else if (arg == "--help") return false;
        else throw std::invalid_argument("unknown option " + arg);
    }
    if (!(o.hours > 0)) throw std::invalid_argument("--hours must be above 0");
    return true;
}

void PrintFigures(const std::string& label, const soak::Figures& f, double seconds) {
    std::cout << std::left << std::setw(10) << label << std::right << std::setw(9) << f.sessions << std::setw(9)
              << f.tasks << std::setw(10) << f.events << std::setw(11) << f.checks << std::setw(12) << f.peakKiB
              << std::setw(10) << std::fixed << std::setprecision(2) << f.virtualHours << std::setw(9)
              << std::setprecision(1) << seconds << "\n";
}

// A folder with the package and a copy of this program, so that the module
// (which looks beside the program) finds that package.
fs::path PrepareFolder(const fs::path& root, const std::string& label, const std::vector<PackageItem>* items,
                       const std::string& sample) {
    const fs::path dir = root / label;
    fs::create_directories(dir);
    fs::copy_file(ProgramPath(), dir / "soak", fs::copy_options::overwrite_existing);
    const fs::path package = dir / kw::kPackageFileName;
    if (items)
        WritePackage(package.string(), *items);
    else
        fs::copy_file(sample, package, fs::copy_options::overwrite_existing);
    return dir;
}

int RunChild(const fs::path& dir, const Options& o, const std::string& label, double hours, std::uint32_t seed) {
    const std::string libs = fs::path(o.module).parent_path().string();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        setenv("LD_LIBRARY_PATH", libs.c_str(), 1);
        const std::string program = (dir / "soak").string();
        const std::string hoursText = std::to_string(hours);
        const std::string seedText = std::to_string(seed);
        execl(program.c_str(), program.c_str(), "--child", "--module", o.module.c_str(), "--hours",
              hoursText.c_str(), "--seed", seedText.c_str(), "--label", label.c_str(), static_cast<char*>(nullptr));
        std::perror("soak: exec");
        _exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        std::cerr << "soak: " << label << ": the run ended with signal " << WTERMSIG(status) << " (seed " << seed
                  << ")\n";
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!Parse(argc, argv, o)) {
            std::cout << "usage: soak [--hours H] [--seed N] [--module PATH] [--sample PATH]\n";
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "soak: " << e.what() << "\n";
        return 2;
    }
    const fs::path bin = KW_BIN_DIR;
    if (o.module.empty()) o.module = (bin / "tbz_Kwelmor.so").string();
    if (o.sample.empty()) o.sample = (bin / kw::kPackageFileName).string();

    if (o.child) {
        soak::RunOptions run{o.module, o.hours, o.seed, o.label};
        soak::Figures figures;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = soak::Run(run, figures);
        PrintFigures(o.label, figures, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return ok ? 0 : 1;
    }

    if (!fs::exists(o.module) || !fs::exists(o.sample)) {
        std::cerr << "soak: need the module " << o.module << " and the sample package " << o.sample << "\n";
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("kw_soak_" + std::to_string(getpid()));
    std::cout << "soak: seed " << o.seed << ", " << o.hours << " virtual hours\n"
              << "package    sessions    tasks    events     checks    peak KiB    hours  seconds\n";
    std::cout.flush();
    int worst = 0;
    try {
        struct Part {
            std::string label;
            double share;
            std::vector<PackageItem> items;
            bool sample;
        };
        std::vector<Part> parts = {{"sample", 0.5, {}, true}};
        for (soak::Awkward kind : {soak::Awkward::Limits, soak::Awkward::Words, soak::Awkward::Malformed})
            parts.push_back({soak::AwkwardName(kind), 0.5 / 3, soak::AwkwardPackage(kind, o.seed), false});
        std::uint32_t seed = o.seed;
        for (const Part& part : parts) {
            const fs::path dir = PrepareFolder(root, part.label, part.sample ? nullptr : &part.items, o.sample);
            worst = std::max(worst, RunChild(dir, o, part.label, o.hours * part.share, seed++));
            std::cout.flush();
        }
    } catch (const std::exception& e) {
        std::cerr << "soak: " << e.what() << "\n";
        worst = 2;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    if (worst == 0)
        std::cout << "soak: every invariant held\n";
    else
        std::cout << "soak: FAILED; replay with: soak --seed " << o.seed << " --hours " << o.hours << "\n";
    return worst;
}

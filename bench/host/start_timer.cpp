// Paired timing of two commands for bench/host/run: runs A and B in turn,
// A B A B ..., each once more first to warm the caches, and prints the
// median wall time of each and the median of the ratios A/B pair by pair,
// so that a comparison holds when the machine's speed drifts between runs.
//
//   start_timer RUNS A-ARGS... -- B-ARGS...
//
// "{run}" in an argument becomes the number of the run (a fresh file per
// run).  The commands' output is thrown away; a command that fails stops
// the timing with its exit status.  Output: "A_MS B_MS RATIO" on one line.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Command = std::vector<std::string>;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds from the fork to the end of the command; -1 when it failed.
double TimeOnce(const Command& command, int run) {
    std::vector<std::string> args;
    for (std::string arg : command) {
        for (std::size_t at; (at = arg.find("{run}")) != std::string::npos;) arg.replace(at, 5, std::to_string(run));
        args.push_back(arg);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "start_timer: %s ended with status %d\n", args[0].c_str(), status);
        return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    Command a, b;
    Command* filling = &a;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--" && filling == &a) filling = &b;
        else filling->push_back(argv[i]);
    }
    if (runs < 1 || a.empty() || b.empty()) {
        std::fprintf(stderr, "usage: start_timer RUNS A-ARGS... -- B-ARGS...\n");
        return 2;
    }
    std::vector<double> timesA, timesB, ratios;
    for (int run = 0; run <= runs; ++run) {
        const double timeA = TimeOnce(a, run);
        const double timeB = TimeOnce(b, run);
        if (timeA < 0 || timeB < 0) return 1;
        if (run == 0) continue;  // the warm-up
        timesA.push_back(timeA);
        timesB.push_back(timeB);
        ratios.push_back(timeA / timeB);
    }
    std::printf("%.1f %.1f %.3f\n", Median(timesA), Median(timesB), Median(ratios));
    return 0;
}

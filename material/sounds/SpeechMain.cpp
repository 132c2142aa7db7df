// kw-speech: speaks every phrase sound of the staged phrase list and every
// sentence of the window's table into a folder laid out as the package's
// entries, each an Ogg Opus stream under its ".wav" name (the module tells
// the two apart by their first bytes).  Jobs run side by side on the processors this process may use (at
// most four, the build shares the machine); each job's output depends on its
// text alone, so the order they finish in changes nothing.
//
// Usage: kw-speech PHRASES.txt WINDOW_TABLE.utf8.txt OUTDIR
// Exit codes: 0 written, 1 a source or a tool failed, 2 usage error.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

#include "common/PhraseSource.h"
#include "common/ScratchPath.h"
#include "common/StagedFile.h"
#include "common/ToolMain.h"
#include "sounds/OpusFile.h"
#include "sounds/SpeechJobs.h"
#include "sounds/Synthesis.h"

namespace {

constexpr unsigned kMaxWorkers = 4;

unsigned WorkerCount(std::size_t jobs) {
    cpu_set_t set;
    unsigned cpus = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = static_cast<unsigned>(CPU_COUNT(&set));
    return static_cast<unsigned>(std::min<std::size_t>({std::max(cpus, 1u), kMaxWorkers, jobs}));
}

// Every job once; the first failure stops the workers and is raised.
void RunJobs(const std::vector<SpeechJob>& jobs, const std::filesystem::path& out) {
    const ScratchPath work("kw_speech");
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto worker = [&](unsigned id) {
        const std::filesystem::path mine = work.Path() / std::to_string(id);
        std::filesystem::create_directories(mine);
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                const wave::Samples samples = Speak(jobs[i].text, kSpeechRecipe, mine);
                WriteStagedFile(out, jobs[i].name, OpusFile(samples));
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (failure.empty()) failure = jobs[i].name.ToUtf8() + ": " + e.what();
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned id = 0; id < WorkerCount(jobs.size()); ++id) workers.emplace_back(worker, id);
    for (std::thread& t : workers) t.join();
    if (!failure.empty()) throw MaterialError(failure);
}

}  // namespace

int main(int argc, char** argv) {
    return RunTool("kw-speech", "PHRASES.txt WINDOW_TABLE.utf8.txt OUTDIR", argc, 3, [&] {
        const LoadedPhrases phrases = LoadStagedPhrases(argv[1]);
        for (const std::string& warning : phrases.warnings) std::cerr << "warning: " << warning << "\n";
        const std::vector<SpeechJob> jobs =
            MergeSpeechJobs(PhraseSpeechJobs(phrases.material), ReadSpeechTable(argv[2]));
        RunJobs(jobs, argv[3]);
        std::cout << jobs.size() << " sounds spoken into " << argv[3] << "\n";
    });
}

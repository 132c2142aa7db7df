// fuzz_seeds CORPUS [SAMPLE_PHRASES]: writes the seed corpus of every fuzz
// target anew, one folder per target below CORPUS.  SAMPLE_PHRASES is the
// sample package's staged phrase list (Windows-1250); without it, the one the
// build staged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "seeds/Seeds.h"

namespace fs = std::filesystem;

// Returns 0 when every seed was written, 1 when a seed maker or a folder operation throws, and 2
// for a wrong argument count or a seed file that fails to write. Targets are done in table order,
// so those before a failure are already renewed.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS [SAMPLE_PHRASES]\n");
        return 2;
    }
    const fs::path corpus(argv[1]);
    const fs::path phrases(argc == 3 ? argv[2] : KW_STAGED_PHRASES);
    const struct {
        const char* target;
        std::function<SeedList()> make;
    } targets[] = {
        {"package", PackageSeeds},
        {"phrases", [&] { return PhraseSeeds(phrases); }},
        {"bmp", BmpSeeds},
        {"jpeg", JpegSeeds},
        {"wave", WaveSeeds},
        {"syll", SyllableSeeds},
        {"script", [] { return ScriptSeeds(KW_DEMO_SCRIPT); }},
        {"spelling", SpellingSeeds},
    };
    try {
        for (const auto& t : targets) {
            // Made before the old folder goes: if a maker throws, say because the phrase list
            // cannot be read, this target's earlier corpus is still there.
            const SeedList seeds = t.make();
            const fs::path dir = corpus / t.target;
            // Emptying the folder drops seeds that are no longer made under the same name, and
            // whatever else was put there.
            fs::remove_all(dir);
            fs::create_directories(dir);
            for (const Seed& seed : seeds) {
                std::ofstream out(dir / seed.name, std::ios::binary);
                out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                          static_cast<std::streamsize>(seed.bytes.size()));
                // A failed open also leaves the stream in a failed state, so it ends up here too.
                if (!out) {
                    std::fprintf(stderr, "cannot write %s\n", (dir / seed.name).c_str());
                    return 2;
                }
            }
            std::printf("%-8s %zu seeds\n", t.target, seeds.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}

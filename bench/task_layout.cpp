// LayoutTask of the sample package's longest phrase with three pictures, as
// the exercise window runs it when a task starts: the real font engine
// measures every try, from the first letter size down to the one that fits.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "common/Target.h"
#include "exercise/SampleLayout.h"
#include "exercise/TaskLayout.h"

namespace {

using namespace layouttest;

// The phrase with three pictures that has the most characters.
const SngQuest& LongestWithThreePictures() {
    static const QuestSet material = LoadSampleMaterial(KW_BIN_DIR "/tbz_Kwelmor.dat");
    const SngQuest* longest = nullptr;
    std::size_t longestLength = 0;
    for (const QuestTopic& topic : material) {
        for (const SngQuest& task : topic) {
            if (task.Missing.size() != 3 || task.NoPictures || task.Category == kCategoryProverbs) continue;
            std::size_t length = 0;
            for (const auto& w : task.Words) length += w.size() + 1;
            if (length > longestLength) {
                longest = &task;
                longestLength = length;
            }
        }
    }
    if (longest == nullptr) throw std::runtime_error("the sample package has no phrase with three pictures");
    return *longest;
}

void LayoutTask(benchmark::State& state, int w, int h) {
    const SngQuest& task = LongestWithThreePictures();
    KeyboardOnPanel keyboard(w);
    const tasklayout::Input in = SampleInput(task, w, h, Keys::None, keyboard);
    int letterSize = 0;
    for (auto _ : state) {
        const tasklayout::Result r = tasklayout::LayoutTask(in);
        benchmark::DoNotOptimize(r);
        letterSize = r.letterSize;
    }
    state.SetLabel("letter size " + std::to_string(letterSize));
    SetTargetMilliseconds(state, 2);
}

BENCHMARK_CAPTURE(LayoutTask, 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayoutTask, 1024x768, 1024, 768)->Unit(benchmark::kMillisecond);

}  // namespace

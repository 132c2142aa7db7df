#pragma once
// The time a benchmark must stay under, reported with its result so that
// bench/run can print it beside the time measured.

#include <benchmark/benchmark.h>

inline void SetTargetMilliseconds(benchmark::State& state, double milliseconds) {
    state.counters["target_ms"] = milliseconds;
}

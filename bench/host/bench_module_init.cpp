// InitializeScriptForms on the sample package (opening it, loading the phrase
// list, checking the resources, building the exercise and settings windows)
// against reading the package file's bytes once.  Each initialisation is
// followed by FinalizeScriptForms outside the timing.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <vector>

#include "abi/ScriptModule.h"
#include "vcl/Forms.h"
#include "win/WinApi.h"

namespace {

void ReadPackageBytes(benchmark::State& state) {
    std::vector<char> bytes;
    for (auto _ : state) {
        FILE* file = std::fopen(KW_PACKAGE_PATH, "rb");
        if (!file) {
            state.SkipWithError("no package beside the benchmark");
            return;
        }
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadPackageBytes)->Unit(benchmark::kMicrosecond);

void InitializeScriptForms(benchmark::State& state) {
    winapi::SetMessageBoxEcho(false);
    TApplication app;
    void* module = dlopen(KW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        state.SkipWithError(dlerror());
        return;
    }
    auto initialize = reinterpret_cast<scriptmodule::InitializeScriptFormsFn>(dlsym(module, "InitializeScriptForms"));
    auto finalize = reinterpret_cast<scriptmodule::FinalizeScriptFormsFn>(dlsym(module, "FinalizeScriptForms"));
    for (auto _ : state) {
        if (initialize(&app, ::Screen) != 0) {
            state.SkipWithError("InitializeScriptForms failed");
            break;
        }
        state.PauseTiming();
        finalize();
        state.ResumeTiming();
    }
    dlclose(module);
}
BENCHMARK(InitializeScriptForms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Benchmarks of the exercise session: one key press from the input path to
// the repainted cell on Qt's offscreen platform, and a whole 30-minute
// session in virtual time with scripted answers (its CPU time).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <QCoreApplication>

#include "common/Target.h"

#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/ModuleObjects.h"
#include "data/PackageWriter.h"
#include "exercise/ShowExerUnit.h"
#include "log/Log.h"
#include "qt/QtBackend.h"
#include "settings/PanelCont.h"
#include "sys/SysUtils.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"
#include "win/WinApi.h"

namespace {

// A host folder with a package of `phrases` basic-set phrases at level 1,
// and the three module objects over it, as the host creates them.
class Module {
public:
    explicit Module(int phrases) : dir_(std::filesystem::temp_directory_path() / ("kw_bench_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SetHostFolderOverride(dir_.string());
        winapi::SetMessageBoxEcho(false);
        std::string text;
        static const char* const nouns[] = {"kot", "pies", "koń", "ptak", "lis", "wilk", "żółw", "ryba"};
        for (int i = 0; i < phrases; ++i)
            text += "PDST 1 1 2 Ten " + std::string(nouns[i % 8]) + " biegnie " + std::to_string(i) + ".\n";
        const AnsiString list = AnsiString::FromUtf8(text);
        const AnsiString folder = IncludeTrailingPathDelimiter(dir_.string());
        WritePackage(folder + kw::kPackageFileName,
                     {{kw::kMaterialEntry, std::vector<std::uint8_t>(list.begin(), list.end()), 1}});
        KwelmorData = Create<TKwelmorData>(Application, folder);
        KwelmorShowExer = Create<TKwelmorShowExer>(Application);
        KwelmorPanelForm = Create<TKwelmorPanelForm>(Application);
        KwelmorData->SetSettingsPanel(KwelmorPanelForm->Panel_Kwelmor);
    }
    ~Module() {
        delete KwelmorData;
        delete KwelmorPanelForm;
        delete KwelmorShowExer;
        KwelmorData = nullptr;
        KwelmorPanelForm = nullptr;
        KwelmorShowExer = nullptr;
        SetHostFolderOverride("");
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

bool InState(session::State state) { return KwelmorShowExer && KwelmorShowExer->State() == state; }

// The cells' letters typed key by key.
void TypeAnswer() {
    const TKwelmorShowExer& w = *KwelmorShowExer;
    for (int c = 0; c < w.CellCount(); ++c) {
        if (w.Given(c)) continue;
        const char letter = w.Task().Expected[static_cast<std::size_t>(c)];
        const auto key = static_cast<WORD>(letter >= 'a' && letter <= 'z' ? letter - 32 : 'X');
        kwinput::KeyDown(key);
        kwinput::KeyUp(key);
    }
}

void KeyPressToRepaintedCell(benchmark::State& state) {
    SetTargetMilliseconds(state, 5.0);
    TApplication application;
    InstallQtWindowSystem();
    kwclock::SetReal();
    Module module(4);
    TInputScript script;
    script.WaitUntil([] { return InState(session::Input); }, 60000);
    script.Do([&] {
        // A letter, then Backspace takes it away, and so on: each press ends
        // with the window's pending repaint done.
        bool letter = true;
        for (auto _ : state) {
            const WORD key = letter ? WORD('K') : VK_BACK;
            letter = !letter;
            kwinput::KeyDown(key);
            kwinput::KeyUp(key);
            QCoreApplication::processEvents();
        }
    });
    script.Key(VK_ESCAPE).Key(VK_RETURN);
    KwelmorShowExer->ShowModal();
    UninstallQtWindowSystem();
}

void ThirtyMinuteSession(benchmark::State& state) {
    SetTargetMilliseconds(state, 1000.0);
    TApplication application;
    winapi::SetMessageBoxEcho(false);
    int tasks = 0;
    for (auto _ : state) {
        kwclock::SetVirtual(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        Module module(400);
        TInputScript script;
        // A task every 20 s or so until the training time is over.
        for (int i = 0; i < 120; ++i) {
            script.WaitUntil([] { return InState(session::Input) || InState(session::Ending); }, 3600000);
            script.Wait(15000).Do([] {
                if (InState(session::Input)) TypeAnswer();
            });
            script.Key(VK_RETURN);
        }
        KwelmorShowExer->ShowModal();
        tasks = KwelmorData->CurrentLevel().Total;
        kwclock::SetReal();
    }
    state.SetLabel(std::to_string(tasks) + " tasks");
}

}  // namespace

BENCHMARK(KeyPressToRepaintedCell)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThirtyMinuteSession)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

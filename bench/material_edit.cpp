// A therapist's own material, timed as the "Materiał" tab does the work:
//
// - EditorListOf1000Phrases: the tab shows a package of 1,000 phrases (the
//   sample's phrases, the first ones duplicated up to 1,000): the package
//   read, every line parsed and checked, the list by set and level filled.
// - PhraseTypedCheckedSpokenPreviewed: one new phrase from the form to the
//   patient's screen: its line composed and checked, its picture drawn from
//   a pictogram, its sounds spoken by espeak-ng (anew every time), the
//   one-phrase package written and `tbz-pack preview` run on it at 1024x768,
//   as "Podgląd" does.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "MaterialPackage.h"
#include "PhraseLine.h"
#include "PhraseMedia.h"
#include "TaskPreview.h"
#include "common/Target.h"
#include "data/ModuleCode.h"
#include "module/ModuleHost.h"
#include "store/PatientStore.h"
#include "window/MaterialTab.h"

namespace {

using namespace authoring;

const std::filesystem::path kSample = KW_BIN_DIR "/tbz_Kwelmor.dat";

// The therapist's data folder of the run, with the package "Tysiąc" of 1,000 phrases.
const QTemporaryDir& DataFolder() {
    static QTemporaryDir folder;
    static bool made = [] {
        setenv("XDG_DATA_HOME", folder.path().toLocal8Bit().constData(), 1);
        MaterialPackage package = MaterialPackage::Open(kSample);
        std::size_t count = package.Phrases().size();
        for (int line = 1; count < 1000; ++line) {
            const std::optional<PhraseRow> row = package.Phrase(line);
            if (!row || !row->record) continue;
            package.DuplicateLine(line++);  // the copy is not copied again
            ++count;
        }
        package.Save(UserPackagePath("Tysiąc"));
        return true;
    }();
    (void)made;
    return folder;
}

void EditorListOf1000Phrases(benchmark::State& state) {
    DataFolder();
    PatientStore store;
    ModuleHost module;
    MaterialTab tab(store, module);
    std::size_t phrases = MaterialPackage::Open(UserPackagePath("Tysiąc")).Phrases().size();
    for (auto _ : state) {
        if (!tab.ShowPackage(QString::fromUtf8("Tysiąc"))) state.SkipWithError("the package cannot be read");
    }
    state.SetLabel(std::to_string(phrases) + " phrases");
    SetTargetMilliseconds(state, 200);
}

void PhraseTypedCheckedSpokenPreviewed(benchmark::State& state) {
    const MaterialPackage sample = MaterialPackage::Open(kSample);
    QTemporaryDir scratch;
    const QString folder = scratch.filePath("preview");
    const QString shot = scratch.filePath("preview.png");
    for (auto _ : state) {
        PhraseForm form;
        form.sentence = "Żaba skacze do wody.";
        form.missing = {3};
        const LineCheck check = CheckForm(form);
        if (!check.Usable()) {
            state.SkipWithError("the phrase is refused");
            break;
        }
        MaterialPackage package = sample;
        const int number = package.AddLine(ComposeLine(form));
        SpeechCache speech;  // spoken anew every time
        PutPhraseMedia(package, *check.record, {{{"wody", "woda"}}, {}}, speech);
        WritePreviewPackage(package, number, folder.toStdString());
        QProcess preview;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        preview.setProcessEnvironment(environment);
        preview.start(KW_BIN_DIR "/tbz-pack", {"preview", folder + "/" + kw::kPackageFileName, "1", "--screen",
                                                  "1024x768", shot});
        if (!preview.waitForFinished(30000) || preview.exitCode() != 0) {
            state.SkipWithError("tbz-pack preview failed");
            break;
        }
    }
    SetTargetMilliseconds(state, 1000);
}

BENCHMARK(EditorListOf1000Phrases)->Unit(benchmark::kMillisecond);
BENCHMARK(PhraseTypedCheckedSpokenPreviewed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

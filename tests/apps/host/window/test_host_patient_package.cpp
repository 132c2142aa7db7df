// Each patient trains with the package the store gives them: a patient given
// one of the therapist's packages has their session on it, another patient
// the sample beside the program, and a package that is gone runs no session
// and says which and what to do (the sample is not put in its place).  The
// "Materiał" tab as a therapist uses it: a package made and given to the
// patient, a phrase typed, its missing word clicked, checked beside each
// field, kept, duplicated, found, removed, and previewed as the patient will
// see it, and a sentence recorded with the microphone.  Screenshots:
// build/screenshots/host_material_tab.png, host_material_recording.png.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QProgressBar>
#include <cmath>
#include <cstdlib>

#include "MaterialPackage.h"
#include "TaskPreview.h"
#include "apps/host/HostWindowFixture.h"
#include "common/ToneMicrophone.h"
#include "win/SoundDecoder.h"
#include "win/WinApi.h"
#include "session/PatientPackage.h"

namespace {

using namespace hostwindow;

// The therapist's data folder inside the test's own.
struct PatientPackageTest : HostWindowTest {
    PatientPackageTest() {
        const char* old = std::getenv("XDG_DATA_HOME");
        oldData = old ? old : "";
        setenv("XDG_DATA_HOME", (folder.Dir() / "xdg-data").c_str(), 1);
    }
    ~PatientPackageTest() override {
        if (oldData.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    }
    // A package of the therapist's named `name` with one phrase of the
    // sample: the first of the set and level a patient without settings trains on.
    void WriteOnePhrasePackage(const std::string& name) {
        const authoring::MaterialPackage sample =
            authoring::MaterialPackage::Open((QCoreApplication::applicationDirPath() + "/tbz_Kwelmor.dat").toStdString());
        for (const authoring::PhraseRow& row : sample.Phrases())
            if (row.record && row.record->Category == kCategoryBasic && row.record->Level == 1) {
                authoring::WritePreviewPackage(sample, row.line, authoring::UserPackagePath(name).parent_path());
                return;
            }
        FAIL() << "the sample has no phrase of the first basic level";
    }
    std::string oldData;
};

TEST_F(PatientPackageTest, EachPatientsSessionRunsOnThePackageTheyAreGiven) {
    const std::string name = "Ćwiczenia Anny";
    WriteOnePhrasePackage(name);
    ASSERT_EQ(store.SetPatientPackage(anna, "Kwelmor", QString::fromStdString(name)), "");
    EXPECT_EQ(store.PatientPackage(anna, "Kwelmor"), QString::fromStdString(name));
    EXPECT_EQ(store.PatientPackage(jan, "Kwelmor"), "");

    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.show();
    ASSERT_TRUE(module.Ready());
    const int samplePhrases = module.PhraseCount();
    ASSERT_GT(samplePhrases, 100);

    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    RunEndedSession(window, module);
    EXPECT_EQ(module.PhraseCount(), 1);
    EXPECT_EQ(module.PackagePath(), QString::fromStdString(authoring::UserPackagePath(name).string()));
    EXPECT_EQ(store.Sessions(anna).size(), 7u);

    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    RunEndedSession(window, module);
    EXPECT_EQ(module.PhraseCount(), samplePhrases);
    EXPECT_EQ(module.PackagePath(), QCoreApplication::applicationDirPath() + "/tbz_Kwelmor.dat");
    EXPECT_EQ(store.Sessions(jan).size(), 1u);

    // The therapist removed the package's folder: Anna's session does not run.
    std::filesystem::remove_all(authoring::UserPackagePath(name).parent_path());
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    BoxReader boxes;
    window.StartSession();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Pakietu „Ćwiczenia Anny” nie ma już")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("zakładce Materiał")) << boxes.texts[0].toStdString();
    EXPECT_EQ(store.Sessions(anna).size(), 7u);
}

TEST_F(PatientPackageTest, ANameNoFolderMayHaveIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* polish;
    };
    for (const Case& c : {Case{"..", "kropką"}, Case{"a/b", "ukośnika"}, Case{" ", "podaj nazwę"},
                          Case{"znak \u2603", "Windows-1250"}}) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(PackageFolderOf(QString::fromUtf8(c.name), &error), "");
        EXPECT_TRUE(error.contains(c.polish)) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(PackageFolderOf("", &error), "");
    EXPECT_EQ(error, "");
}

QString Pl(const char* text) { return QString::fromUtf8(text); }

template <class T>
T* Child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The phrases the tree shows (not hidden), as their text.
QStringList ShownPhrases(QTreeWidget& tree) {
    QStringList shown;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        bool hidden = false;
        for (QTreeWidgetItem* up = *it; up; up = up->parent()) hidden = hidden || up->isHidden();
        if ((*it)->childCount() == 0 && (*it)->data(0, Qt::UserRole + 1).toInt() > 0 && !hidden) shown << (*it)->text(0);
    }
    return shown;
}

// "Nowy pakiet…" as a therapist answers it: the name, and no phrases copied.
void MakeEmptyPackage(QWidget& window, const QString& name) {
    WhenShown<QInputDialog> named([name](QInputDialog& dialog) {
        dialog.setTextValue(name);
        dialog.accept();
    });
    WhenShown<QMessageBox> empty([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    Child<QPushButton>(window, "newPackage")->click();
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST_F(PatientPackageTest, ATherapistMakesAPackageForThePatientAndKeepsAPhraseTypedIntoTheForm) {
    // The preview runs tbz-pack, found on the PATH when it is not beside the program.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray(KW_BIN_DIR) + ":" + path);
    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    auto* tabs = Child<QTabWidget>(window, "tabs");
    tabs->setCurrentWidget(Child<QWidget>(window, "materialTab"));
    QApplication::processEvents();
    auto* packages = Child<QComboBox>(window, "packageBox");
    auto* keep = Child<QPushButton>(window, "keepPhrase");
    auto* tree = Child<QTreeWidget>(window, "phraseTree");
    EXPECT_EQ(packages->currentData().toString(), "") << "the sample until she is given another";
    EXPECT_GT(ShownPhrases(*tree).size(), 500);

    // A package of her own, without the sample's phrases.
    MakeEmptyPackage(window, Pl("Głoski szumiące"));
    EXPECT_EQ(packages->currentData().toString(), Pl("Głoski szumiące"));
    EXPECT_EQ(store.PatientPackage(anna, "Kwelmor"), Pl("Głoski szumiące"));
    EXPECT_TRUE(ShownPhrases(*tree).isEmpty());

    // Each problem beside its field, and nothing kept while one stands.
    auto* sentence = Child<QLineEdit>(window, "phraseSentence");
    auto* level = Child<QSpinBox>(window, "phraseLevel");
    sentence->setText(Pl("Kot pije mleko."));
    EXPECT_TRUE(Child<QLabel>(window, "missingProblem")->text().contains(Pl("kliknij słowo")));
    EXPECT_FALSE(keep->isEnabled());
    Child<QToolButton>(window, "word3")->click();
    EXPECT_EQ(Child<QLabel>(window, "missingProblem")->text(), "");
    EXPECT_TRUE(Child<QLabel>(window, "pictureProblem1")->text().contains(Pl("piktogram „mleko”")));
    EXPECT_TRUE(keep->isEnabled());
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        const char* label;
        const char* polish;
    };
    const Case cases[] = {
        {"level 0", [&] { level->setValue(0); }, [&] { level->setValue(1); }, "levelProblem", "poziom"},
        {"a snowman", [&] { sentence->setText(Pl("Kot☃ pije mleko.")); },
         [&] { sentence->setText(Pl("Kot pije mleko.")); }, "sentenceProblem", "Windows-1250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(Child<QLabel>(window, c.label)->text().contains(Pl(c.polish)))
            << Child<QLabel>(window, c.label)->text().toStdString();
        EXPECT_FALSE(keep->isEnabled());
        c.undo();
        EXPECT_EQ(Child<QLabel>(window, c.label)->text(), "");
        EXPECT_TRUE(keep->isEnabled());
    }

    // Heard at once (the sound is spoken for the phrase not kept yet).
    const int started = winapi::GetSoundCounters().started;
    Child<QPushButton>(window, "hearPhrase")->click();
    EXPECT_EQ(winapi::GetSoundCounters().started, started + 1);

    keep->click();
    const std::filesystem::path file = authoring::UserPackagePath("Głoski szumiące");
    authoring::MaterialPackage kept = authoring::MaterialPackage::Open(file);
    ASSERT_EQ(kept.Lines().size(), 1u);
    EXPECT_EQ(kept.Lines()[0], AnsiString::FromUtf8("PDST 1 1 3 Kot pije mleko."));
    EXPECT_TRUE(kept.HasEntry("pic\\mleko.jpg"));
    EXPECT_TRUE(kept.MissingMedia(*kept.Phrases()[0].record).sounds.empty()) << "spoken as it was kept";
    EXPECT_EQ(ShownPhrases(*tree), QStringList{Pl("Kot pije [mleko.]")});
    EXPECT_TRUE(tree->topLevelItem(0)->text(0).startsWith(Pl("Podstawowe (1)")));

    Child<QPushButton>(window, "duplicatePhrase")->click();
    EXPECT_EQ(authoring::MaterialPackage::Open(file).Lines().size(), 2u);
    Child<QLineEdit>(window, "materialSearch")->setText(Pl("MLEK"));
    EXPECT_EQ(ShownPhrases(*tree).size(), 2);
    Child<QLineEdit>(window, "materialSearch")->setText(Pl("pies"));
    EXPECT_TRUE(ShownPhrases(*tree).isEmpty());
    Child<QLineEdit>(window, "materialSearch")->clear();
    {
        WhenShown<QMessageBox> yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(1));
        ASSERT_TRUE(Child<QPushButton>(window, "removePhrase")->isEnabled());
        Child<QPushButton>(window, "removePhrase")->click();
    }
    EXPECT_EQ(authoring::MaterialPackage::Open(file).Lines().size(), 1u)
        << Child<QLabel>(window, "formState")->text().toStdString();

    // The task as she will see it, with the on-screen letters.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    Child<QComboBox>(window, "previewScreen")->setCurrentIndex(1);
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->text() == Pl("Litery na ekranie")) box->setChecked(true);
    Child<QPushButton>(window, "previewPhrase")->click();
    auto* state = Child<QLabel>(window, "previewState");
    EXPECT_TRUE(WaitUntil([state] { return state->text().contains(Pl("Tak pacjent zobaczy")) || state->text().contains("Brak"); }, 60000))
        << state->text().toStdString();
    EXPECT_TRUE(state->text().contains(Pl("1366×768"))) << state->text().toStdString();
    const QImage shot(Child<QLabel>(window, "previewImage")->property("shot").toString());
    EXPECT_EQ(shot.size(), QSize(1366, 768));
    EXPECT_TRUE(window.grab().save(ShotPath("host_material_tab.png")));
    qputenv("PATH", path);

    // The sample is for reading only.
    packages->setCurrentIndex(0);
    QMetaObject::invokeMethod(packages, "activated", Q_ARG(int, 0));
    EXPECT_EQ(store.PatientPackage(anna, "Kwelmor"), "");
    sentence->setText(Pl("Kot pije mleko."));
    Child<QToolButton>(window, "word3")->click();
    EXPECT_FALSE(keep->isEnabled());
    EXPECT_TRUE(Child<QLabel>(window, "formState")->text().contains(Pl("nie można zmieniać")));
}

TEST_F(PatientPackageTest, ASentenceRecordedWithTheMicrophoneIsTheSoundItKeeps) {
    // The microphone delivers a second of tone after half a second of silence.
    tonemicrophone::Use(folder.Dir());

    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    Child<QTabWidget>(window, "tabs")->setCurrentWidget(Child<QWidget>(window, "materialTab"));
    MakeEmptyPackage(window, "Nagrania");
    Child<QLineEdit>(window, "phraseSentence")->setText(Pl("Kot pije mleko."));
    Child<QToolButton>(window, "word3")->click();
    auto* record = Child<QPushButton>(window, "recordPhrase");
    auto* meter = Child<QProgressBar>(window, "recordingMeter");
    auto* sounds = Child<QLabel>(window, "soundState");
    EXPECT_EQ(sounds->text(), Pl("całe zdanie: synteza mowy; bez brakującego słowa: synteza mowy"));

    record->click();
    EXPECT_EQ(record->text(), Pl("Zatrzymaj"));
    EXPECT_FALSE(Child<QPushButton>(window, "keepPhrase")->isEnabled()) << "nothing is kept while it records";
    int loudest = 0;
    WaitUntil([&] {
        loudest = std::max(loudest, meter->value());
        return sounds->text().contains(Pl("1,7 s"));
    }, 20000);
    EXPECT_TRUE(window.grab().save(ShotPath("host_material_recording.png")));
    record->click();
    EXPECT_GT(loudest, 20) << "the meter showed the tone";
    EXPECT_EQ(sounds->text(), Pl("całe zdanie: nagranie; bez brakującego słowa: synteza mowy"));

    Child<QPushButton>(window, "keepPhrase")->click();
    const authoring::MaterialPackage kept = authoring::MaterialPackage::Open(authoring::UserPackagePath("Nagrania"));
    const std::vector<std::uint8_t>* sound = kept.Entry(AnsiString::FromUtf8("wav\\kwelp\\kot_pije_mleko.wav"));
    ASSERT_NE(sound, nullptr);
    const SoundProbe probe = ProbeSound(sound->data(), sound->size());
    ASSERT_TRUE(probe.Playable()) << probe.problem;
    EXPECT_NEAR(probe.info.Seconds(), 1.54, 0.1) << "the tone with the sample's margins, the silence trimmed";
}

}  // namespace

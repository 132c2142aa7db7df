/*
 * Lets a therapist browse a package of phrases and, in a package of their own, write, record,
 * preview and save them. The controls are made on the first ShowPackage; from then on they, the
 * open package and the line being edited live in one State that the signal handlers share.
 * Choosing a line fills the form, an edit of the form ends in CheckNow, and CheckNow reads the
 * form back, writes the problems beside the fields and decides which buttons work. Saving,
 * duplicating and removing change a copy of the package, write it to disk and put it in place of
 * the old one when that succeeded, then build the list anew. A preview takes a copy too, but hands
 * it to a separate process that draws the picture.
 */
#include "window/MaterialTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "AuthoringError.h"
#include "HostText.h"
#include "MaterialPackage.h"
#include "Microphone.h"
#include "PhraseLine.h"
#include "PhraseMedia.h"
#include "PhraseSounds.h"
#include "PictogramIndex.h"
#include "PhrasePictures.h"
#include "TaskPreview.h"
#include "data/ModuleCode.h"
#include "module/ModuleHost.h"
#include "win/WinApi.h"

using namespace authoring;

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The position in this table is the category number: the set box uses it as its index, and
// FillTree looks up a record's Category here. The order must therefore follow the category
// constants, kCategoryProverbs included.
const char* const kSetNames[kCategoryCount] = {"Podstawowe", "Porównania", "Powiedzenia", "Przysłowia"};

// Amber for a warning, red for a fault that stops the phrase from being used.
QString ProblemStyle(bool warning) { return warning ? "color: #8a5a00;" : "color: #b00020;"; }

// The sentence of a record with its missing words in brackets.
QString ShownSentence(const PhraseForm& form) {
    // The numbers in `missing` are positions in this list, counted from 0. "Ala ma kota" with
    // missing {2} comes out as "Ala ma [kota]".
    const std::vector<std::string> words = SentenceWords(form.sentence);
    QStringList shown;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool missing = std::find(form.missing.begin(), form.missing.end(), static_cast<int>(i)) != form.missing.end();
        shown << (missing ? "[" + Q(words[i]) + "]" : Q(words[i]));
    }
    return shown.join(' ');
}

// tbz-pack beside the program (as installed and as built), else on the PATH.
QString PackTool() {
    const QString beside = QCoreApplication::applicationDirPath() + "/tbz-pack";
    if (QFileInfo(beside).isExecutable()) return beside;
    const QString found = QStandardPaths::findExecutable("tbz-pack");
    // With no tool found the path beside the program is returned all the same: starting it fails,
    // and the preview's error message then names the place where the tool was expected.
    return found.isEmpty() ? beside : found;
}

// Kept in column 0 of the tree's items: a phrase has its line number, counted from 1; a level has
// 0, which is also what an item without this data reads as; the note of an empty package has -1.
// Filter and PhraseChosen tell the kinds of item apart by it.
constexpr int kLineRole = Qt::UserRole + 1;
// Compared with the number of lines in the package: up to and including 60 the levels open at
// once, from 61 they start folded.
constexpr std::size_t kExpandedPhrases = 60;
// The phrase's text as FoldForSearch gives it, stored when the tree is filled so that a search
// folds just the query and not the whole list at each key.
constexpr int kFoldedRole = Qt::UserRole + 2;

}  // namespace

// Everything the handlers share. The pointers to controls stay null until Build has run, so
// whatever may be called earlier has to test one of them first, as ShowPatient does with
// packageLabel.
struct MaterialTab::State {
    PatientStore& store;
    ModuleHost& module;
    MaterialTab* tab = nullptr;
    std::optional<Patient> patient;
    QString packageName;  // empty: the sample
    // Unset when the package could not be opened. It matches what was last read or saved: changes
    // are made on a copy that replaces it after a successful Save.
    std::optional<MaterialPackage> package;
    // Counted from 1, so its text is Lines()[editingLine - 1]. It belongs to the package shown and
    // goes back to 0 when another is opened or the line is removed.
    int editingLine = 0;  // the line the form shows, 0 for a new phrase
    SpeechCache speech;
    std::vector<std::uint8_t> heard;  // what plays now (the player reads it as it plays)
    QTemporaryDir scratch;
    // Not null while a preview is being drawn, which is what keeps a second one from starting.
    // Both end handlers set it back to null.
    QProcess* previewProcess = nullptr;
    // While set, the handlers of the fields skip CheckNow, so a half-filled form is not judged;
    // FillForm makes one check at its end.
    bool filling = false;  // the form is being filled from a line: no checks yet
    // Unset means that nothing is due, while a set but empty string stands for the sample package.
    std::optional<QString> pending;  // the package to show once the tab is shown

    QComboBox* packageBox = nullptr;
    QLabel* packageLabel = nullptr;
    QLabel* packageNote = nullptr;
    QPushButton* newPackage = nullptr;
    QLineEdit* search = nullptr;
    QTreeWidget* tree = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* duplicateButton = nullptr;
    QPushButton* removeButton = nullptr;

    QComboBox* setBox = nullptr;
    QSpinBox* levelBox = nullptr;
    QLineEdit* sentence = nullptr;
    QWidget* wordsRow = nullptr;
    std::vector<QToolButton*> wordButtons;
    QWidget* picturesBox = nullptr;
    struct PictureRow {
        QLineEdit* otherName = nullptr;
        QLineEdit* source = nullptr;
        QLabel* problem = nullptr;
    };
    std::vector<PictureRow> pictureRows;
    // Outlives the rows themselves, which are deleted and made anew at each change of the
    // sentence, set or missing words. A word switched off and on again gets back what was typed
    // for it. ReadForm takes the picture names from here, not from the fields.
    std::map<int, std::pair<QString, QString>> pictureTexts;  // by word index: other name, source
    QPushButton* recordPhrase = nullptr;
    QPushButton* recordPrompt = nullptr;
    QPushButton* dropRecordings = nullptr;
    QProgressBar* meter = nullptr;
    QLabel* soundState = nullptr;
    QTimer* meterTimer = nullptr;
    Microphone microphone;
    // Taken when the recording starts, because the sentence can still be edited while the
    // microphone runs; the sound belongs to the words that were shown at the start.
    AnsiString recordingText;  // the text being recorded
    // Keyed by text and not by line: after an edit of the sentence its recording is no longer
    // found, and it is found again when the old wording returns.
    std::map<AnsiString, std::vector<std::uint8_t>> recordings;  // by the text they say
    QLabel* setProblem = nullptr;
    QLabel* levelProblem = nullptr;
    QLabel* sentenceProblem = nullptr;
    QLabel* missingProblem = nullptr;
    QPushButton* keepButton = nullptr;
    QPushButton* hearButton = nullptr;
    QPushButton* previewButton = nullptr;
    QLabel* formState = nullptr;

    QComboBox* screenBox = nullptr;
    QCheckBox* keyboardCheck = nullptr;
    QCheckBox* letterCheck = nullptr;
    QCheckBox* syllableCheck = nullptr;
    QLabel* previewImage = nullptr;
    QPixmap previewShot;  // the preview at the patient's size, scaled to the label as it is shown
    QLabel* previewState = nullptr;

    State(PatientStore& s, ModuleHost& m) : store(s), module(m) {}

    // False for the sample and also for a therapist's package that failed to open, so the saving
    // code may use *package once this holds.
    bool Writable() const { return !packageName.isEmpty() && package.has_value(); }
    // The package chosen for a patient is stored under this code. When the module reports none,
    // the built-in code takes its place, so the choice can still be read and stored.
    QString ModuleCode() const { return module.ModuleCode().isEmpty() ? QString(kw::kModuleCode) : module.ModuleCode(); }

    void Build();
    // Needs packageLabel, so it may be called only after Build.
    void LabelPatient() {
        packageLabel->setText(patient ? Pl("Pakiet, z którym ćwiczy %1:").arg(patient->name) : Pl("Pakiet:"));
    }
    QWidget* BuildList();
    QWidget* BuildForm();
    QWidget* BuildPreview();
    void FillPackageBox();
    void PackageChosen();
    void NewPackage();
    void FillTree();
    void Filter();
    void PhraseChosen();
    void NewPhrase();
    void FillForm(const PhraseForm& form);
    PhraseForm ReadForm() const;
    void RebuildWords(const std::vector<int>& missing);
    // The rows of the pictures of the missing words; `keepTyped`: what the
    // rows hold stays with its word.
    void RebuildPictures(bool keepTyped = true);
    LineCheck CheckNow();
    PhraseMediaSources Sources(const PhraseForm& form, const SngQuest& phrase) const;
    // Records sound `job` of the phrase (0 the whole, 1 its prompt), or stops the recording that runs.
    void Record(std::size_t job);
    void StopRecording();
    void ShowSounds(const LineCheck& check);
    // What the picture of the row will be made of, in Polish; `missing` when nothing.
    QString PictureSource(const PictureRow& row, bool* missing) const;
    // The package with the form's phrase in it; its line number.
    int WithPhrase(MaterialPackage& into, const AnsiString& line, const SngQuest& phrase,
                   std::vector<std::string>* missingPictures);
    void Keep();
    void Duplicate();
    void Remove();
    void Hear();
    void Preview();
    // Scales from the full-size picture each time, not from what the label shows, so repeated
    // resizing does not blur it further. Without a picture the label is not touched.
    void ShowPreviewShot() {
        if (!previewShot.isNull())
            previewImage->setPixmap(previewShot.scaled(previewImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    void Tell(const QString& text, bool problem);
    void SelectLine(int line);
};

MaterialTab::MaterialTab(PatientStore& store, ModuleHost& module, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<State>(store, module)) {
    setObjectName("materialTab");
    // The State reaches back to its widget for parents, message boxes and signal contexts, so this
    // has to be set before anything in it is built.
    d_->tab = this;
    // The controls are made and the package read when the tab is first
    // shown: the program's start waits for neither.
    d_->pending = QString();
}

MaterialTab::~MaterialTab() {
    // The process is stopped before the State goes, since its finished handler uses the State and
    // can run inside waitForFinished. The wait is limited to two seconds so that closing does not
    // hang.
    if (d_->previewProcess) {
        d_->previewProcess->kill();
        d_->previewProcess->waitForFinished(2000);
    }
    // The player reads `heard` while it plays, so it must let go of the bytes before the State
    // that owns them is destroyed.
    if (!d_->heard.empty()) winapi::PlaySoundBytes(nullptr, 0, SND_PURGE);
    (void)d_->microphone.Stop();
    // The controls go while what their signals reach is still there.
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
}

// May come before the controls exist; previewShot is null then, and ShowPreviewShot returns
// without using the label.
void MaterialTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->ShowPreviewShot();
}

void MaterialTab::ShowPatient(const std::optional<Patient>& patient) {
    d_->patient = patient;
    // No patient, or a database that is not open, gives the empty name, which stands for the
    // sample package.
    const QString name = patient && d_->store.IsOpen() ? d_->store.PatientPackage(patient->id, d_->ModuleCode()) : QString();
    if (d_->packageLabel) d_->LabelPatient();
    // With no patient chosen, a package that is already open stays, together with the phrase in
    // the form. If opening it had failed, or a request is still due, the code goes on below.
    if (!patient && !d_->pending && d_->package) return;  // the tab keeps what it browses
    // On a hidden tab the name is merely noted. Going through several patients overwrites the note
    // each time, so none of their packages is read on the way.
    if (isVisible()) ShowPackage(name);
    else d_->pending = name;
}

void MaterialTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (d_->pending) ShowPackage(*d_->pending);
}

// Shows a package in place of the present one and starts an empty phrase. The result says whether
// it could be opened; if not, the tab stays usable with an empty list, the reason in packageNote
// and saving switched off.
bool MaterialTab::ShowPackage(const QString& name) {
    State& d = *d_;
    if (!d.packageLabel) d.Build();
    d.LabelPatient();
    d.pending.reset();
    d.FillPackageBox();
    // Items are found by their data, the plain package name, because the text shown can differ
    // from it, as it does for the sample and for a package that is gone.
    int index = d.packageBox->findData(name);
    if (index < 0 && !name.isEmpty()) {
        // The patient's package is gone: shown as such, so the therapist picks another.
        d.packageBox->addItem(Pl("%1 (nie ma go już)").arg(name), name);
        index = d.packageBox->count() - 1;
    }
    {
        const QSignalBlocker quiet(d.packageBox);
        // An index of -1, from a name that was not found, becomes 0, the place of the sample.
        d.packageBox->setCurrentIndex(std::max(index, 0));
    }
    d.packageName = name;
    // Emptied before the attempt to open: if Open throws, the assignment does not happen and no
    // lines of the former package remain under the new name.
    d.package.reset();
    d.editingLine = 0;
    const QString path = name.isEmpty() ? QCoreApplication::applicationDirPath() + "/" + kw::kPackageFileName
                                        : Q(UserPackagePath(name.toStdString()).string());
    try {
        d.package = MaterialPackage::Open(path.toStdString());
        d.packageNote->setText(name.isEmpty() ? Pl("Przykładowy pakiet programu: tylko do odczytu. Własne zdania "
                                                   "dodasz w pakiecie utworzonym przyciskiem „Nowy pakiet…”.")
                                              : Pl("Pakiet terapeuty: %1").arg(path));
        // Takes off the red left by an earlier package that could not be opened.
        d.packageNote->setStyleSheet({});
    } catch (const AuthoringError& e) {
        d.packageNote->setText(Pl("Nie można otworzyć pakietu: %1").arg(Q(e.Polish())));
        d.packageNote->setStyleSheet(ProblemStyle(false));
    }
    // The list comes before the form. FillTree runs with the tree's signals blocked and so leaves
    // the form alone; NewPhrase then resets it, and its check already sees the new package.
    d.FillTree();
    d.NewPhrase();
    return d.package.has_value();
}

// ---- building ---------------------------------------------------------------------

void MaterialTab::State::Build() {
    // Runs once, from the first ShowPackage. Signals are connected after the controls they need
    // exist, with the tab as their context, so the connections end with the tab.
    auto* layout = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    packageLabel = new QLabel(Pl("Pakiet:"), tab);
    packageBox = new QComboBox(tab);
    packageBox->setObjectName("packageBox");
    packageBox->setMinimumContentsLength(24);
    packageLabel->setBuddy(packageBox);
    newPackage = new QPushButton(Pl("Nowy pakiet…"), tab);
    newPackage->setObjectName("newPackage");
    top->addWidget(packageLabel);
    top->addWidget(packageBox, 1);
    top->addWidget(newPackage);
    layout->addLayout(top);
    packageNote = new QLabel(tab);
    packageNote->setObjectName("packageNote");
    packageNote->setWordWrap(true);
    layout->addWidget(packageNote);

    auto* splitter = new QSplitter(tab);
    splitter->addWidget(BuildList());
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(BuildForm());
    rightLayout->addWidget(BuildPreview(), 1);
    splitter->addWidget(right);
    // Spare width is shared 2 to 3 between the list and the right side: of 500 extra pixels the
    // list gets 200 and the form with the preview 300.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    // `activated` comes from the user's choice and not from setCurrentIndex. ShowPackage can
    // therefore set the box without storing anything for the patient, and NewPackage has to call
    // PackageChosen itself.
    QObject::connect(packageBox, QOverload<int>::of(&QComboBox::activated), tab, [this] { PackageChosen(); });
    QObject::connect(newPackage, &QPushButton::clicked, tab, [this] { NewPackage(); });
}

// The search field, the tree of phrases and the buttons that act on the chosen one. The tree is
// left empty here; ShowPackage fills it.
QWidget* MaterialTab::State::BuildList() {
    auto* box = new QWidget(tab);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    search = new QLineEdit(box);
    search->setObjectName("materialSearch");
    search->setPlaceholderText(Pl("Szukaj zdania…"));
    search->setClearButtonEnabled(true);
    layout->addWidget(search);
    tree = new QTreeWidget(box);
    tree->setObjectName("phraseTree");
    tree->setColumnCount(2);
    tree->setHeaderLabels({Pl("Zdanie"), Pl("Wiersz")});
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Otherwise the last column would take the spare width, and the sentence column, set to
    // stretch above, would not get it.
    tree->header()->setStretchLastSection(false);
    // Lets the view measure one row instead of each of them, which matters for a long package; it
    // holds because the items have one line of text.
    tree->setUniformRowHeights(true);
    layout->addWidget(tree, 1);
    auto* buttons = new QHBoxLayout;
    addButton = new QPushButton(Pl("Nowe zdanie"), box);
    addButton->setObjectName("addPhrase");
    duplicateButton = new QPushButton(Pl("Duplikuj"), box);
    duplicateButton->setObjectName("duplicatePhrase");
    removeButton = new QPushButton(Pl("Usuń zdanie…"), box);
    removeButton->setObjectName("removePhrase");
    buttons->addWidget(addButton);
    buttons->addWidget(duplicateButton);
    buttons->addWidget(removeButton);
    layout->addLayout(buttons);

    QObject::connect(search, &QLineEdit::textChanged, tab, [this] { Filter(); });
    // Follows the current item, so moving with the arrow keys fills the form just as a click does.
    // FillTree and NewPhrase block this signal while they change the tree.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tab, [this] { PhraseChosen(); });
    QObject::connect(addButton, &QPushButton::clicked, tab, [this] { NewPhrase(); });
    QObject::connect(duplicateButton, &QPushButton::clicked, tab, [this] { Duplicate(); });
    QObject::connect(removeButton, &QPushButton::clicked, tab, [this] { Remove(); });
    return box;
}

// A grid of three columns: the caption, the field and what is wrong with it. `row` goes up with
// the last cell placed in a row, so a new field has to keep its `row++` on its final cell.
QWidget* MaterialTab::State::BuildForm() {
    auto* group = new QGroupBox(Pl("Zdanie"), tab);
    auto* form = new QGridLayout(group);
    auto problemLabel = [group](const char* name) {
        auto* label = new QLabel(group);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setStyleSheet(ProblemStyle(false));
        return label;
    };
    int row = 0;
    setBox = new QComboBox(group);
    setBox->setObjectName("phraseSet");
    // Added in table order, so the box's index is the category number that ReadForm puts into the
    // form.
    for (const char* name : kSetNames) setBox->addItem(Pl(name));
    levelBox = new QSpinBox(group);
    levelBox->setObjectName("phraseLevel");
    levelBox->setRange(0, 99);
    auto* setLevel = new QHBoxLayout;
    setLevel->addWidget(setBox);
    setLevel->addWidget(new QLabel(Pl("Poziom:"), group));
    setLevel->addWidget(levelBox);
    setLevel->addStretch(1);
    form->addWidget(new QLabel(Pl("Zestaw:"), group), row, 0);
    form->addLayout(setLevel, row, 1);
    setProblem = problemLabel("setProblem");
    levelProblem = problemLabel("levelProblem");
    auto* setLevelProblems = new QVBoxLayout;
    setLevelProblems->addWidget(setProblem);
    setLevelProblems->addWidget(levelProblem);
    form->addLayout(setLevelProblems, row++, 2);

    sentence = new QLineEdit(group);
    sentence->setObjectName("phraseSentence");
    sentence->setPlaceholderText(Pl("np. Ala ma kota."));
    form->addWidget(new QLabel(Pl("Zdanie:"), group), row, 0);
    form->addWidget(sentence, row, 1);
    sentenceProblem = problemLabel("sentenceProblem");
    form->addWidget(sentenceProblem, row++, 2);

    wordsRow = new QWidget(group);
    wordsRow->setObjectName("missingWords");
    auto* wordsLayout = new QHBoxLayout(wordsRow);
    wordsLayout->setContentsMargins(0, 0, 0, 0);
    wordsLayout->addStretch(1);
    form->addWidget(new QLabel(Pl("Brakujące słowa\n(kliknij słowo):"), group), row, 0);
    form->addWidget(wordsRow, row, 1);
    missingProblem = problemLabel("missingProblem");
    form->addWidget(missingProblem, row++, 2);

    picturesBox = new QWidget(group);
    picturesBox->setObjectName("pictures");
    new QGridLayout(picturesBox);
    picturesBox->layout()->setContentsMargins(0, 0, 0, 0);
    form->addWidget(new QLabel(Pl("Obrazki:"), group), row, 0, Qt::AlignTop);
    form->addWidget(picturesBox, row++, 1, 1, 2);

    auto* sounds = new QHBoxLayout;
    recordPhrase = new QPushButton(Pl("Nagraj zdanie"), group);
    recordPhrase->setObjectName("recordPhrase");
    recordPrompt = new QPushButton(Pl("Nagraj bez brakującego słowa"), group);
    recordPrompt->setObjectName("recordPrompt");
    dropRecordings = new QPushButton(Pl("Usuń nagrania"), group);
    dropRecordings->setObjectName("dropRecordings");
    meter = new QProgressBar(group);
    meter->setObjectName("recordingMeter");
    meter->setRange(0, 100);
    meter->setTextVisible(false);
    meter->setMaximumWidth(120);
    meter->setMaximumHeight(14);
    soundState = new QLabel(group);
    soundState->setObjectName("soundState");
    soundState->setWordWrap(true);
    sounds->addWidget(recordPhrase);
    sounds->addWidget(recordPrompt);
    sounds->addWidget(meter);
    sounds->addWidget(dropRecordings);
    sounds->addStretch(1);
    form->addWidget(new QLabel(Pl("Dźwięk:"), group), row, 0);
    form->addLayout(sounds, row++, 1, 1, 2);
    form->addWidget(soundState, row++, 1, 1, 2);
    meterTimer = new QTimer(group);
    // Twenty looks a second, which keeps the meter moving while one speaks.
    meterTimer->setInterval(50);
    QObject::connect(meterTimer, &QTimer::timeout, tab, [this] {
        // The level is cut at 1.0 so that a loud sound fills the bar and does not go past its
        // range: 0.42 shows as 42, 1.3 as 100.
        meter->setValue(static_cast<int>(std::min(1.0, microphone.Level()) * 100));
        soundState->setText(Pl("Nagrywanie… %1 s: kliknij „Zatrzymaj”, gdy skończysz.")
                                .arg(QLocale(QLocale::Polish).toString(microphone.Seconds(), 'f', 1)));
        // Stops a tenth of a second before the limit, which is two ticks of this timer, so the
        // recording is ended from here and goes the same way as one stopped by hand.
        if (microphone.Seconds() >= kMaxRecordingSeconds - 0.1) StopRecording();
    });
    QObject::connect(recordPhrase, &QPushButton::clicked, tab, [this] { Record(0); });
    QObject::connect(recordPrompt, &QPushButton::clicked, tab, [this] { Record(1); });
    QObject::connect(dropRecordings, &QPushButton::clicked, tab, [this] {
        // The first check supplies the record, which gives the texts of the phrase's sounds;
        // recordings of other phrases stay. The second, after the erasing, updates the sound line
        // and the buttons.
        const LineCheck check = CheckNow();
        if (check.record)
            for (const SpeechJob& job : PhraseSoundJobs(*check.record)) recordings.erase(job.text);
        CheckNow();
    });

    auto* actions = new QHBoxLayout;
    keepButton = new QPushButton(Pl("Zapisz zdanie"), group);
    keepButton->setObjectName("keepPhrase");
    hearButton = new QPushButton(Pl("Odsłuchaj"), group);
    hearButton->setObjectName("hearPhrase");
    previewButton = new QPushButton(Pl("Podgląd"), group);
    previewButton->setObjectName("previewPhrase");
    actions->addWidget(keepButton);
    actions->addWidget(hearButton);
    actions->addWidget(previewButton);
    actions->addStretch(1);
    form->addLayout(actions, row++, 0, 1, 3);
    formState = new QLabel(group);
    formState->setObjectName("formState");
    formState->setWordWrap(true);
    form->addWidget(formState, row++, 0, 1, 3);
    form->setColumnStretch(1, 3);
    form->setColumnStretch(2, 2);

    // Captured by value in the handlers below, since this local is gone by the time a signal
    // arrives.
    auto changed = [this] {
        if (!filling) CheckNow();
    };
    // The rows are made anew because a proverb has one picture for the whole phrase, while the
    // other sets have one for each missing word.
    QObject::connect(setBox, QOverload<int>::of(&QComboBox::currentIndexChanged), tab, [this, changed] {
        RebuildPictures();
        changed();
    });
    QObject::connect(levelBox, QOverload<int>::of(&QSpinBox::valueChanged), tab, changed);
    QObject::connect(sentence, &QLineEdit::textChanged, tab, [this, changed] {
        if (filling) return;
        // Must be read before RebuildWords deletes the old buttons. The choice stays by position:
        // with word 2 of "Ala ma kota" chosen, adding " i psa" at the end keeps it, and cutting
        // the sentence to "Ala ma" drops it, since only positions below the new word count are
        // read.
        std::vector<int> missing = ReadForm().missing;
        RebuildWords(missing);
        // After RebuildWords, because the rows are made from the buttons that are checked.
        RebuildPictures();
        changed();
    });
    QObject::connect(keepButton, &QPushButton::clicked, tab, [this] { Keep(); });
    QObject::connect(hearButton, &QPushButton::clicked, tab, [this] { Hear(); });
    QObject::connect(previewButton, &QPushButton::clicked, tab, [this] { Preview(); });
    return group;
}

// The screen to imitate, the three aids the patient may have switched on, and the place for the
// picture. The options are read when Preview starts; changing them does not draw anything by
// itself.
QWidget* MaterialTab::State::BuildPreview() {
    auto* group = new QGroupBox(Pl("Podgląd u pacjenta"), tab);
    auto* layout = new QVBoxLayout(group);
    auto* options = new QHBoxLayout;
    screenBox = new QComboBox(group);
    screenBox->setObjectName("previewScreen");
    for (const QSize& size : kPatientScreens)
        screenBox->addItem(Pl("%1×%2").arg(size.width()).arg(size.height()), size);
    // The screens of this computer too: the patient's may be one of them.
    std::vector<QSize> listed = kPatientScreens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize own = screen->size();
        // Skips a size that is in the list already and a screen narrower than 640 or lower than
        // 480: 1024×600 is offered, 800×400 is not. Added sizes go into `listed`, so two equal
        // monitors give one entry.
        if (std::find(listed.begin(), listed.end(), own) != listed.end() || own.width() < 640 || own.height() < 480)
            continue;
        listed.push_back(own);
        screenBox->addItem(Pl("ekran %1 (%2×%3)").arg(screen->name()).arg(own.width()).arg(own.height()), own);
    }
    keyboardCheck = new QCheckBox(Pl("Litery na ekranie"), group);
    letterCheck = new QCheckBox(Pl("Pierwsza litera"), group);
    syllableCheck = new QCheckBox(Pl("Pierwsza sylaba"), group);
    options->addWidget(new QLabel(Pl("Ekran:"), group));
    options->addWidget(screenBox);
    options->addWidget(keyboardCheck);
    options->addWidget(letterCheck);
    options->addWidget(syllableCheck);
    options->addStretch(1);
    layout->addLayout(options);
    previewImage = new QLabel(group);
    previewImage->setObjectName("previewImage");
    previewImage->setAlignment(Qt::AlignCenter);
    previewImage->setMinimumSize(320, 200);
    // A label asks for the size of its picture. Ignoring that lets the layout alone decide, so a
    // large preview does not push the window wider, and the picture is fitted to the label
    // instead.
    previewImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(previewImage, 1);
    previewState = new QLabel(group);
    previewState->setObjectName("previewState");
    previewState->setWordWrap(true);
    layout->addWidget(previewState);
    return group;
}

// ---- packages ---------------------------------------------------------------------

void MaterialTab::State::FillPackageBox() {
    // Leaves the first item, the sample, as the current one; the caller has to select the wanted
    // package afterwards.
    const QSignalBlocker quiet(packageBox);
    packageBox->clear();
    packageBox->addItem(Pl("Przykładowy pakiet programu"), QString());
    for (const std::string& name : UserPackageNames()) packageBox->addItem(Q(name), Q(name));
}

// Stores the choice for the patient before showing it, so the package on the screen is the one
// they will train with. Without a patient the package is just browsed.
void MaterialTab::State::PackageChosen() {
    const QString name = packageBox->currentData().toString();
    if (patient && store.IsOpen()) {
        if (const QString error = store.SetPatientPackage(patient->id, ModuleCode(), name); !error.isEmpty()) {
            QMessageBox::warning(tab, Pl("Pakiet pacjenta"), error);
            // The database did not take the choice, so the tab goes back to the package it still
            // holds for the patient, and the box with it.
            tab->ShowPackage(store.PatientPackage(patient->id, ModuleCode()));
            return;
        }
    }
    tab->ShowPackage(name);
    // Told last, because ShowPackage ends in CheckNow, which writes its own text into the same
    // label.
    if (patient)
        Tell(name.isEmpty() ? Pl("%1 ćwiczy od następnej sesji z przykładowym pakietem.").arg(patient->name)
                            : Pl("%1 ćwiczy od następnej sesji z pakietem „%2”.").arg(patient->name, name),
             false);
}

// Asks for a name, checks it, asks whether to copy the phrases, and then writes the new package
// and chooses it. Nothing reaches the disk until all the questions are answered.
void MaterialTab::State::NewPackage() {
    bool given = false;
    const QString name =
        QInputDialog::getText(tab, Pl("Nowy pakiet"), Pl("Nazwa nowego pakietu (np. „Głoski szumiące”):"),
                              QLineEdit::Normal, {}, &given)
            .trimmed();
    if (!given) return;
    if (const std::optional<NameProblem> problem = PackageNameProblem(name.toStdString())) {
        QMessageBox::warning(tab, Pl("Nowy pakiet"), Pl("Tej nazwy nie można użyć: %1.").arg(Q(problem->polish)));
        return;
    }
    const std::filesystem::path path = UserPackagePath(name.toStdString());
    // The overload with an error code does not throw when the path cannot be examined; Save then
    // reports what is wrong.
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        QMessageBox::warning(tab, Pl("Nowy pakiet"), Pl("Pakiet „%1” już jest.").arg(name));
        return;
    }
    // Both ways of making a package start from the one shown, for its phrases or for its window
    // resources, so one has to be open.
    if (!package) return;
    const QMessageBox::StandardButton copy = QMessageBox::question(
        tab, Pl("Nowy pakiet"),
        Pl("Skopiować do nowego pakietu zdania pakietu „%1”? („Nie”: pakiet bez zdań, z samymi zasobami okna.)")
            .arg(packageBox->currentText()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    try {
        // Yes takes the whole package with its phrases; otherwise NewFrom starts one out of it.
        // Closing the question counts as No, its default button.
        MaterialPackage made = copy == QMessageBox::Yes ? *package : MaterialPackage::NewFrom(*package);
        made.Save(path);
    } catch (const AuthoringError& e) {
        QMessageBox::warning(tab, Pl("Nowy pakiet"), Q(e.Polish()));
        return;
    }
    FillPackageBox();
    // The box was filled again first, so that the new name is among its items; it is then treated
    // as if the user had picked it.
    packageBox->setCurrentIndex(packageBox->findData(name));
    PackageChosen();
}

// ---- the list ---------------------------------------------------------------------

void MaterialTab::State::FillTree() {
    // No painting while the items are replaced, which avoids flicker and is faster for a long
    // package.
    tree->setUpdatesEnabled(false);
    // Clearing the tree changes its current item, and PhraseChosen must not run on that. The form
    // thus keeps its old line until the caller selects one with SelectLine or calls NewPhrase, as
    // each caller does.
    const QSignalBlocker quiet(tree);
    tree->clear();
    if (package) {
        // Set, then level, each with the count of its phrases.
        std::map<int, std::map<int, std::vector<QTreeWidgetItem*>>> grouped;
        std::vector<QTreeWidgetItem*> unread;
        for (const PhraseRow& row : package->Phrases()) {
            auto* item = new QTreeWidgetItem;
            const std::optional<PhraseForm> form = FormOfLine(row.text);
            // A line that cannot be taken apart into a form is shown as its raw text, without the
            // line end.
            item->setText(0, form ? ShownSentence(*form) : Q(StripLineEnd(row.text).ToUtf8()));
            item->setText(1, QString::number(row.line));
            item->setData(0, kLineRole, row.line);
            item->setData(0, kFoldedRole, Q(FoldForSearch(form ? form->sentence : row.text.ToUtf8())));
            // A row without a record is one the module cannot read. It gets the reason as its
            // tooltip and goes to a group of its own at the end, where the therapist can still
            // find and replace it.
            if (row.record) {
                grouped[row.record->Category][row.record->Level].push_back(item);
            } else {
                item->setToolTip(0, Q(PhraseFaultLogText(row.fault).ToUtf8()));
                item->setForeground(0, QColor(0xb0, 0x00, 0x20));
                unread.push_back(item);
            }
        }
        for (auto& [set, levels] : grouped) {
            int count = 0;
            // Summed up before the set's item is made, because its caption carries the count:
            // levels with 3 and 5 phrases give 8.
            for (const auto& [level, items] : levels) count += static_cast<int>(items.size());
            auto* setItem = new QTreeWidgetItem(tree, {Pl("%1 (%2)").arg(Pl(kSetNames[set])).arg(count)});
            for (auto& [level, items] : levels) {
                auto* levelItem =
                    new QTreeWidgetItem(setItem, {Pl("Poziom %1 (%2)").arg(level).arg(items.size())});
                levelItem->setData(0, kLineRole, 0);
                // The phrase items had no parent until here; addChild hands them to the tree,
                // which deletes them from now on.
                for (QTreeWidgetItem* item : items) levelItem->addChild(item);
                // A therapist's small package shows its phrases at once; the sample its levels.
                levelItem->setExpanded(package->Lines().size() <= kExpandedPhrases);
            }
            setItem->setExpanded(true);
        }
        if (grouped.empty() && unread.empty()) {
            auto* none = new QTreeWidgetItem(tree, {Pl("Pakiet nie ma jeszcze zdań: wpisz pierwsze w formularzu obok.")});
            // The note has no children and no phrase; -1 keeps it apart from the phrases and from
            // the levels, and it cannot be selected.
            none->setData(0, kLineRole, -1);
            none->setFlags(Qt::NoItemFlags);
            none->setFirstColumnSpanned(true);
            none->setToolTip(0, none->text(0));
        }
        if (!unread.empty()) {
            auto* group = new QTreeWidgetItem(tree, {Pl("Wiersze, których moduł nie czyta (%1)").arg(unread.size())});
            for (QTreeWidgetItem* item : unread) group->addChild(item);
            group->setExpanded(true);
        }
    }
    tree->setUpdatesEnabled(true);
    // The search text outlives a refill, so it is applied to the new items too.
    Filter();
}

// Hides the phrases that lack the search text, and the levels and sets in which nothing is left.
// The query is folded the same way as the stored texts. An empty query shows the phrases again but
// does not fold what a search had opened.
void MaterialTab::State::Filter() {
    const QString query = Q(FoldForSearch(search->text().trimmed().toStdString()));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (top->childCount() == 0) {  // the note of a package without phrases
            top->setHidden(!query.isEmpty());
            continue;
        }
        bool anyInTop = false;
        // A lambda cannot name itself, so it gets itself as an argument to go down through the
        // levels. The result says whether any child is shown, which decides whether the parent is.
        auto walk = [&](QTreeWidgetItem* parent, auto&& self) -> bool {
            bool any = false;
            for (int c = 0; c < parent->childCount(); ++c) {
                QTreeWidgetItem* child = parent->child(c);
                bool shown;
                if (child->childCount() > 0 || child->data(0, kLineRole).toInt() == 0) {
                    shown = self(child, self);
                    // What was found is in view.
                    if (shown && !query.isEmpty()) child->setExpanded(true);
                } else
                    shown = query.isEmpty() || child->data(0, kFoldedRole).toString().contains(query);
                child->setHidden(!shown);
                any = any || shown;
            }
            return any;
        };
        anyInTop = walk(top, walk);
        top->setHidden(!anyInTop);
        if (!query.isEmpty()) top->setExpanded(true);
    }
}

// Makes the phrase of that line current and so, through currentItemChanged, fills the form with
// it. The tree has to be up to date; a line that is not in it changes nothing.
void MaterialTab::State::SelectLine(int line) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->data(0, kLineRole).toInt() == line) {
            // The item may lie in a folded level, so what is above it is opened first.
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
            tree->setCurrentItem(*it);
            tree->scrollToItem(*it);
            return;
        }
}

void MaterialTab::State::PhraseChosen() {
    QTreeWidgetItem* item = tree->currentItem();
    // A set or level gives 0 and no current item does too; the note gives -1. None of them is a
    // phrase to edit.
    const int line = item && item->childCount() == 0 ? item->data(0, kLineRole).toInt() : 0;
    duplicateButton->setEnabled(Writable() && line > 0);
    removeButton->setEnabled(Writable() && line > 0);
    // Choosing a set or level turns off the two buttons above but leaves the form and its line as
    // they were. The test against the number of lines guards the access below.
    if (line <= 0 || !package || line > static_cast<int>(package->Lines().size())) return;
    // Set before FillForm, whose check shows this number under the form.
    editingLine = line;
    const AnsiString text = package->Lines()[static_cast<std::size_t>(line - 1)];
    if (const std::optional<PhraseForm> form = FormOfLine(text)) {
        FillForm(*form);
    } else {
        // The form is left empty but stays tied to the line, so saving a sentence typed into it
        // replaces the unreadable line instead of adding another.
        PhraseForm empty;
        FillForm(empty);
        // Written after FillForm, because the check in there puts its own text into this label.
        sentenceProblem->setText(Pl("Tego wiersza nie da się pokazać w formularzu: %1").arg(Q(StripLineEnd(text).ToUtf8())));
    }
}

// Empties the form for a phrase not yet in the package. With editingLine at 0, WithPhrase adds a
// line instead of replacing one.
void MaterialTab::State::NewPhrase() {
    editingLine = 0;
    PhraseForm form;
    // A new phrase goes where the one shown stood: its set and level.
    if (!filling && setBox->count() > 0) {
        form.set = setBox->currentIndex();
        // At least 1: a form that stood at level 0 starts the next phrase at level 1.
        form.level = std::max(1, levelBox->value());
    }
    {
        // Nothing is to be selected, and PhraseChosen need not hear of it; the two buttons it
        // would have switched off are therefore switched off below.
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(nullptr);
    }
    duplicateButton->setEnabled(false);
    removeButton->setEnabled(false);
    pictureTexts.clear();
    FillForm(form);
    sentence->setFocus();
}

// ---- the form ---------------------------------------------------------------------

void MaterialTab::State::FillForm(const PhraseForm& form) {
    // The setters below fire the fields' signals one by one, while words, pictures and sentence do
    // not match yet.
    filling = true;
    setBox->setCurrentIndex(std::clamp(form.set, 0, kCategoryCount - 1));
    levelBox->setValue(form.level);
    sentence->setText(Q(form.sentence));
    // Cleared after the set box was changed, not before: a new set makes RebuildPictures run, and
    // that stores what the old phrase's rows held in this map.
    pictureTexts.clear();
    // The names go with the missing words in order, so with missing {1, 3} the second name belongs
    // to word 3. The source stays empty, as a line does not hold one.
    for (std::size_t k = 0; k < form.otherPictures.size() && k < form.missing.size(); ++k)
        pictureTexts[form.missing[k]] = {Q(form.otherPictures[k]), {}};
    if (form.set == kCategoryProverbs && !form.otherPictures.empty() && !form.missing.empty())
        pictureTexts[form.missing[0]] = {Q(form.otherPictures[0]), {}};
    // Words before pictures, since the rows follow the checked buttons. The rows still on screen
    // belong to the former phrase, hence false: their texts must not be carried over.
    RebuildWords(form.missing);
    RebuildPictures(false);
    filling = false;
    CheckNow();
}

// Builds the phrase from the fields and changes nothing. The picture names come from pictureTexts,
// so what was typed last counts once CheckNow or RebuildPictures has copied it there.
PhraseForm MaterialTab::State::ReadForm() const {
    PhraseForm form;
    form.set = setBox->currentIndex();
    form.level = levelBox->value();
    // Extra spaces are dropped the same way in RebuildWords and RebuildPictures, so a word has the
    // same position in all three.
    form.sentence = sentence->text().simplified().toStdString();
    // Just after an edit the buttons still belong to the former sentence. The loop stops at the
    // shorter of the two, so no position beyond the new sentence gets in.
    const std::size_t words = SentenceWords(form.sentence).size();
    for (std::size_t i = 0; i < wordButtons.size() && i < words; ++i)
        if (wordButtons[i]->isChecked()) form.missing.push_back(static_cast<int>(i));
    // A proverb has one picture for the whole phrase, however many words are missing; with no word
    // missing there is none.
    const std::size_t pictures = form.set == kCategoryProverbs ? std::min<std::size_t>(1, form.missing.size()) : form.missing.size();
    for (std::size_t k = 0; k < pictures; ++k) {
        const auto texts = pictureTexts.find(form.missing[k]);
        form.otherPictures.push_back(texts == pictureTexts.end() ? std::string() : texts->second.first.trimmed().toStdString());
    }
    bool any = false;
    for (const std::string& name : form.otherPictures) any = any || !name.empty();
    // Names are kept by position, with an empty one for a word that has none: with two missing
    // words and just the second named "pies" the list is {"", "pies"}. If no name is given, the
    // list is left empty altogether.
    if (!any) form.otherPictures.clear();
    return form;
}

// Makes one button for each word of the sentence, those in `missing` checked. RebuildPictures has
// to follow, since the rows depend on the buttons.
void MaterialTab::State::RebuildWords(const std::vector<int>& missing) {
    auto* layout = static_cast<QHBoxLayout*>(wordsRow->layout());
    for (QToolButton* button : wordButtons) delete button;
    wordButtons.clear();
    const std::vector<std::string> words = SentenceWords(sentence->text().simplified().toStdString());
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto* button = new QToolButton(wordsRow);
        button->setObjectName(QString("word%1").arg(i + 1));
        button->setText(Q(words[i]));
        button->setCheckable(true);
        // Set before the signal is connected, so giving a button its first state does not rebuild
        // the pictures each time.
        button->setChecked(std::find(missing.begin(), missing.end(), static_cast<int>(i)) != missing.end());
        button->setStyleSheet("QToolButton:checked { background: #1565c0; color: white; font-weight: bold; }");
        // Inserted at its own position, which keeps the buttons in sentence order and ahead of the
        // stretch that pushes them to the left.
        layout->insertWidget(static_cast<int>(i), button);
        QObject::connect(button, &QToolButton::toggled, tab, [this] {
            RebuildPictures();
            if (!filling) CheckNow();
        });
        wordButtons.push_back(button);
    }
}

void MaterialTab::State::RebuildPictures(bool keepTyped) {
    for (std::size_t k = 0; keepTyped && k < pictureRows.size(); ++k) {
        const int word = pictureRows[k].otherName->property("word").toInt();
        // Saved under the word's position before the rows are deleted; the new row of the same
        // word takes it back below.
        pictureTexts[word] = {pictureRows[k].otherName->text(), pictureRows[k].source->text()};
    }
    auto* grid = static_cast<QGridLayout*>(picturesBox->layout());
    // A layout does not own its widgets, so both the widget and the layout item have to be
    // deleted.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    pictureRows.clear();
    const std::vector<std::string> words = SentenceWords(sentence->text().simplified().toStdString());
    std::vector<int> missing;
    for (std::size_t i = 0; i < wordButtons.size() && i < words.size(); ++i)
        if (wordButtons[i]->isChecked()) missing.push_back(static_cast<int>(i));
    // The one picture of a proverb is tied to its first missing word.
    if (setBox->currentIndex() == kCategoryProverbs && missing.size() > 1) missing.resize(1);
    if (missing.empty()) {
        auto* none = new QLabel(Pl("Kliknij w zdaniu słowo, które pacjent ma wpisać."), picturesBox);
        grid->addWidget(none, 0, 0, 1, 4);
        return;
    }
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const int word = missing[k];
        const int row = static_cast<int>(k);
        const QString answer = Q(StripTrailingMarks(AnsiString::FromUtf8(words[static_cast<std::size_t>(word)])).ToUtf8());
        PictureRow r;
        auto* label = new QLabel(setBox->currentIndex() == kCategoryProverbs ? Pl("przysłowie:") : answer + ":", picturesBox);
        r.otherName = new QLineEdit(picturesBox);
        r.otherName->setObjectName(QString("pictureName%1").arg(k + 1));
        r.otherName->setPlaceholderText(Pl("nazwa obrazka: %1").arg(answer.toLower()));
        // The field carries the position of its word and the answer in small letters, so CheckNow,
        // PictureSource and Sources can tell what a row is for without counting rows.
        r.otherName->setProperty("word", word);
        r.otherName->setProperty("answer", answer.toLower());
        r.source = new QLineEdit(picturesBox);
        r.source->setObjectName(QString("pictureSource%1").arg(k + 1));
        r.source->setPlaceholderText(Pl("piktogram (np. pies) albo plik zdjęcia"));
        auto* photo = new QPushButton(Pl("Zdjęcie…"), picturesBox);
        r.problem = new QLabel(picturesBox);
        r.problem->setObjectName(QString("pictureProblem%1").arg(k + 1));
        r.problem->setWordWrap(true);
        // Filled in before textChanged is connected, so putting old text back does not start a
        // check.
        if (const auto texts = pictureTexts.find(word); texts != pictureTexts.end()) {
            r.otherName->setText(texts->second.first);
            r.source->setText(texts->second.second);
        }
        // Each word takes two grid rows, the fields and the problem under them: word k = 1 uses
        // rows 2 and 3.
        grid->addWidget(label, row * 2, 0);
        grid->addWidget(r.otherName, row * 2, 1);
        grid->addWidget(r.source, row * 2, 2);
        grid->addWidget(photo, row * 2, 3);
        grid->addWidget(r.problem, row * 2 + 1, 1, 1, 3);
        QLineEdit* source = r.source;
        QObject::connect(photo, &QPushButton::clicked, tab, [this, source] {
            const QString file = QFileDialog::getOpenFileName(tab, Pl("Zdjęcie do zdania"), QDir::homePath(),
                                                              Pl("Zdjęcia (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
            // An empty name means that the dialog was cancelled, and what was typed stays.
            if (!file.isEmpty()) source->setText(file);
        });
        for (QLineEdit* edit : {r.otherName, r.source})
            QObject::connect(edit, &QLineEdit::textChanged, tab, [this] {
                if (!filling) CheckNow();
            });
        pictureRows.push_back(r);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
}

// The one place where the form is judged. It copies the rows into pictureTexts, checks the form,
// spreads the problems over the labels and sets the buttons; the actions call it first and use the
// record it returns. It also overwrites formState, so a message has to be set after it.
LineCheck MaterialTab::State::CheckNow() {
    for (const PictureRow& r : pictureRows)
        pictureTexts[r.otherName->property("word").toInt()] = {r.otherName->text(), r.source->text()};
    const PhraseForm form = ReadForm();
    LineCheck check = CheckForm(form);
    if (form.sentence.empty() || form.missing.empty()) {
        // The line's own faults follow from what is not chosen yet: only that is said.
        check.problems.clear();
        check.problems.push_back(form.sentence.empty()
                                     ? PhraseProblem{FormField::Sentence, -1, "wpisz zdanie", "write the sentence"}
                                     : PhraseProblem{FormField::MissingWords, -1,
                                                     "kliknij słowo (albo słowa), które pacjent ma wpisać",
                                                     "click the word (or words) the patient is to write"});
    }
    std::map<QLabel*, QStringList> texts;
    std::map<QLabel*, bool> onlyWarnings;
    QLabel* labels[] = {setProblem, levelProblem, sentenceProblem, missingProblem};
    // Each label starts as warnings only, and one real fault turns it: a warning and a fault
    // together give red, two warnings amber.
    for (QLabel* label : labels) onlyWarnings[label] = true;
    for (const PictureRow& r : pictureRows) onlyWarnings[r.problem] = true;
    for (const PhraseProblem& problem : check.problems) {
        QLabel* label = nullptr;
        switch (problem.field) {
        case FormField::Set: label = setProblem; break;
        case FormField::Level: label = levelProblem; break;
        case FormField::Sentence: label = sentenceProblem; break;
        case FormField::MissingWords: label = missingProblem; break;
        case FormField::Picture:
            // `problem.missing` is the place among the missing words, which is the number of the
            // row. A proverb has one row, so a problem for a further word is shown beside the
            // missing words instead.
            label = problem.missing >= 0 && static_cast<std::size_t>(problem.missing) < pictureRows.size()
                        ? pictureRows[static_cast<std::size_t>(problem.missing)].problem
                        : missingProblem;
            break;
        }
        texts[label] << Q(problem.polish);
        onlyWarnings[label] = onlyWarnings[label] && problem.warning;
    }
    for (auto& [label, lines] : texts) {
        label->setText(lines.join("\n"));
        label->setStyleSheet(ProblemStyle(onlyWarnings[label]));
    }
    // A form not filled in yet is told what comes next, not scolded.
    if (form.sentence.empty()) sentenceProblem->setStyleSheet("color: #555555;");
    for (QLabel* label : labels)
        if (!texts.count(label)) label->clear();
    // Where each picture will come from, so that nothing surprises at "Zapisz zdanie".
    for (const PictureRow& r : pictureRows)
        if (!texts.count(r.problem)) {
            bool missing = false;
            r.problem->setText(PictureSource(r, &missing));
            r.problem->setStyleSheet(missing ? ProblemStyle(true) : "color: #2e7d32;");
        }
    // While the microphone runs nothing may be saved, played or previewed, even if the phrase
    // itself is in order.
    const bool usable = check.Usable() && !microphone.Recording();
    ShowSounds(check);
    keepButton->setEnabled(usable && Writable());
    hearButton->setEnabled(usable);
    previewButton->setEnabled(usable && !previewProcess);
    if (!Writable())
        formState->setText(Pl("Przykładowego pakietu nie można zmieniać: utwórz własny („Nowy pakiet…”)."));
    else
        formState->setText(editingLine > 0 ? Pl("Zdanie z wiersza %1.").arg(editingLine) : Pl("Nowe zdanie."));
    // Takes off the colour of an earlier message set by Tell.
    formState->setStyleSheet({});
    return check;
}

// Looks in a fixed order: what is typed as the source, then a picture of that name in the package,
// then a pictogram of that name. A source that is neither a file nor a pictogram counts as missing
// and does not fall back to the name.
QString MaterialTab::State::PictureSource(const PictureRow& r, bool* missing) const {
    const QString source = r.source->text().trimmed();
    const QString name = r.otherName->text().trimmed().isEmpty() ? r.otherName->property("answer").toString()
                                                                  : r.otherName->text().trimmed();
    *missing = false;
    if (!source.isEmpty()) {
        if (QFileInfo(source).isFile()) return Pl("obrazek: zdjęcie %1").arg(QFileInfo(source).fileName());
        if (PictogramsOf(source.toStdString())) return Pl("obrazek: piktogram „%1”").arg(source);
        *missing = true;
        return Pl("„%1” to ani plik zdjęcia, ani znany piktogram").arg(source);
    }
    // The name is put in small letters first: "Pies" is looked up as pic\pies.jpg.
    const AnsiString entry = "pic\\" + AnsiString::FromUtf8(name.toLower().toStdString()) + ".jpg";
    if (package && package->HasEntry(entry)) return Pl("obrazek: ten z pakietu (%1)").arg(name.toLower());
    if (PictogramsOf(name.toStdString())) return Pl("obrazek: piktogram „%1”").arg(name);
    *missing = true;
    return Pl("brak obrazka „%1”: wpisz piktogram (np. pies) albo wybierz zdjęcie").arg(name);
}

// Collects what the therapist supplied for the phrase: recordings under the name of their sound,
// picture sources under the name of the picture. What is left out here has no source of its own
// and is for PutPhraseMedia to settle.
PhraseMediaSources MaterialTab::State::Sources(const PhraseForm& form, const SngQuest& phrase) const {
    PhraseMediaSources sources;
    for (const SpeechJob& job : PhraseSoundJobs(phrase))
        if (const auto recorded = recordings.find(job.text); recorded != recordings.end())
            sources.sounds[job.name] = recorded->second;
    const std::vector<std::string> words = SentenceWords(form.sentence);
    for (const PictureRow& r : pictureRows) {
        const QString source = r.source->text().trimmed();
        // An empty field is no request, so nothing is passed on for that picture.
        if (source.isEmpty()) continue;
        QString name = r.otherName->text().trimmed();
        if (name.isEmpty()) {
            const int word = r.otherName->property("word").toInt();
            if (word >= 0 && static_cast<std::size_t>(word) < words.size())
                name = Q(StripTrailingMarks(AnsiString::FromUtf8(words[static_cast<std::size_t>(word)])).ToUtf8());
        }
        // The key is in small letters: for the answer "Kota" with the source "kot" the entry is
        // "kota" with the value "kot".
        sources.pictures[AnsiString::FromUtf8(name.toStdString()).LowerCase().ToUtf8()] = source.toStdString();
    }
    return sources;
}

// Puts the form's phrase and its media into `into`, in place of the edited line or as a new one.
// It does not touch the package shown, which is why Keep and Preview pass a copy.
// `missingPictures` may be null when the caller does not report them.
int MaterialTab::State::WithPhrase(MaterialPackage& into, const AnsiString& line, const SngQuest& phrase,
                                   std::vector<std::string>* missingPictures) {
    int number = editingLine;
    if (number > 0) into.ReplaceLine(number, line);
    else number = into.AddLine(line);
    const std::vector<std::string> missing = PutPhraseMedia(into, phrase, Sources(ReadForm(), phrase), speech);
    if (missingPictures) *missingPictures = missing;
    return number;
}

// The text lasts until the next CheckNow, so callers use it as their last step.
void MaterialTab::State::Tell(const QString& text, bool problem) {
    formState->setText(text);
    formState->setStyleSheet(problem ? ProblemStyle(false) : "color: #2e7d32;");
}

// ---- actions ----------------------------------------------------------------------

void MaterialTab::State::Keep() {
    const LineCheck check = CheckNow();
    if (!check.Usable() || !Writable()) return;
    const AnsiString line = ComposeLine(ReadForm());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A copy, so that when the media cannot be made or the file cannot be written, the package
        // in memory still agrees with the one on disk and the form keeps what was typed.
        MaterialPackage changed = *package;
        std::vector<std::string> missing;
        const int number = WithPhrase(changed, line, *check.record, &missing);
        changed.Save();
        package = std::move(changed);
        // The cursor is restored once on either way out, here or in the handler below; the calls
        // have to stay paired, as Qt stacks them.
        QApplication::restoreOverrideCursor();
        FillTree();
        // Reads the saved line back into the form, so that after saving a new phrase a second save
        // replaces that line and does not add another. The message follows, because this ends in a
        // check.
        SelectLine(number);
        QString said = Pl("Zapisano jako wiersz %1.").arg(number);
        if (!missing.empty()) said += Pl(" Bez obrazka: %1.").arg(Q(missing.front()));
        Tell(said, false);
    } catch (const AuthoringError& e) {
        QApplication::restoreOverrideCursor();
        Tell(Pl("Nie zapisano: %1").arg(Q(e.Polish())), true);
    }
}

// Copies the line as it stands in the package; changes in the form not yet saved are not part of
// the copy. The copy is then opened in the form.
void MaterialTab::State::Duplicate() {
    if (!Writable() || editingLine <= 0) return;
    try {
        MaterialPackage changed = *package;
        const int copy = changed.DuplicateLine(editingLine);
        changed.Save();
        package = std::move(changed);
        FillTree();
        SelectLine(copy);
        Tell(Pl("Kopia zapisana jako wiersz %1: zmień ją i zapisz.").arg(copy), false);
    } catch (const AuthoringError& e) {
        Tell(Pl("Nie zapisano: %1").arg(Q(e.Polish())), true);
    }
}

void MaterialTab::State::Remove() {
    if (!Writable() || editingLine <= 0) return;
    // Taken before the line goes, because the question and the final message both quote it.
    const QString text = Q(StripLineEnd(package->Lines()[static_cast<std::size_t>(editingLine - 1)]).ToUtf8());
    if (QMessageBox::question(tab, Pl("Usuń zdanie"), Pl("Usunąć z pakietu wiersz %1?\n\n%2").arg(editingLine).arg(text),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        MaterialPackage changed = *package;
        changed.RemoveLine(editingLine);
        changed.Save();
        package = std::move(changed);
        FillTree();
        // The line that was edited is gone, so the form must stop pointing to it: otherwise the
        // next save would replace whatever has that number now.
        NewPhrase();
        Tell(Pl("Usunięto: %1").arg(text), false);
    } catch (const AuthoringError& e) {
        Tell(Pl("Nie usunięto: %1").arg(Q(e.Polish())), true);
    }
}

// Plays the first sound of the phrase, the whole sentence. A recording made here comes first, then
// the sound in the package, and speech is synthesised when there is neither.
void MaterialTab::State::Hear() {
    const LineCheck check = CheckNow();
    if (!check.Usable()) return;
    const std::vector<SpeechJob> jobs = PhraseSoundJobs(*check.record);
    if (jobs.empty()) return;
    try {
        const auto recorded = recordings.find(jobs.front().text);
        const std::vector<std::uint8_t>* own = recorded != recordings.end() ? &recorded->second
                                               : package                    ? package->Entry(jobs.front().name)
                                                                            : nullptr;
        // Playing is asynchronous and reads `heard` in place, so the old sound has to stop before
        // the buffer is replaced.
        winapi::PlaySoundBytes(nullptr, 0, SND_PURGE);
        // Copied even when it comes from a recording or the package, since either may be changed
        // or dropped while the sound still plays.
        heard = own ? *own : speech.Spoken(jobs.front().text);
        if (!winapi::PlaySoundBytes(heard.data(), heard.size(), SND_ASYNC | SND_MEMORY))
            Tell(Pl("Nie słychać: %1").arg(winapi::GetSoundOutput().problem.empty()
                                               ? Pl("dźwięku nie udało się odtworzyć.")
                                               : QString::fromStdString(winapi::GetSoundOutput().problem)),
                 true);
    } catch (const AuthoringError& e) {
        Tell(Pl("Nie można wypowiedzieć zdania: %1").arg(Q(e.Polish())), true);
    }
}

// Draws the phrase as it stands in the form, saved or not, for the chosen screen size. The drawing
// is left to tbz-pack in a process of its own, so the window stays responsive; the two handlers
// below take up its end.
void MaterialTab::State::Preview() {
    const LineCheck check = CheckNow();
    if (!check.Usable() || !package || previewProcess || !scratch.isValid()) return;
    const QSize screen = screenBox->currentData().toSize();
    const QString folder = scratch.filePath("preview");
    const QString shot = scratch.filePath("preview.png");
    // The old picture is deleted first, so that a run which writes nothing cannot pass it off as
    // new.
    QFile::remove(shot);
    try {
        // The phrase goes into a copy, so a preview changes neither the package in memory nor the
        // one on disk.
        MaterialPackage copy = *package;
        const int number = WithPhrase(copy, ComposeLine(ReadForm()), *check.record, nullptr);
        WritePreviewPackage(copy, number, folder.toStdString());
    } catch (const AuthoringError& e) {
        previewState->setText(Pl("Brak podglądu: %1").arg(Q(e.Polish())));
        return;
    }
    // Passed as a list, so folders with spaces in their names need no quoting.
    QStringList arguments = {"preview", folder + "/" + kw::kPackageFileName, "1", "--screen",
                             QString("%1x%2").arg(screen.width()).arg(screen.height()), shot};
    if (keyboardCheck->isChecked()) arguments << "--keyboard";
    if (letterCheck->isChecked()) arguments << "--first-letter";
    if (syllableCheck->isChecked()) arguments << "--first-syllable";
    previewProcess = new QProcess(tab);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform and SDL's dummy audio driver let the tool draw without opening a
    // window or making a sound.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    previewProcess->setProcessEnvironment(environment);
    previewState->setText(Pl("Podgląd w przygotowaniu…"));
    previewButton->setEnabled(false);
    // The file name and size are captured by value: another screen may be chosen before the
    // picture is ready, and the caption has to name the one that was drawn.
    QObject::connect(previewProcess, &QProcess::finished, tab, [this, shot, screen](int code, QProcess::ExitStatus) {
        // Read while the process object is still at hand; its error output becomes the message
        // when there is no picture.
        const QString err = QString::fromUtf8(previewProcess->readAllStandardError()).trimmed();
        previewProcess->deleteLater();
        previewProcess = nullptr;
        previewButton->setEnabled(true);
        QPixmap picture;
        // Success takes both an exit code of 0 and a picture that can be loaded.
        if (code != 0 || !picture.load(shot)) {
            previewState->setText(Pl("Brak podglądu: %1").arg(err.isEmpty() ? Pl("tbz-pack zakończył się kodem %1").arg(code) : err));
            previewImage->clear();
            // Dropped together with what the label shows, or the next resize would bring the
            // former picture back.
            previewShot = {};
            return;
        }
        previewImage->setProperty("shot", shot);
        previewShot = picture;
        ShowPreviewShot();
        previewState->setText(Pl("Tak pacjent zobaczy zadanie na ekranie %1×%2.").arg(screen.width()).arg(screen.height()));
    });
    QObject::connect(previewProcess, &QProcess::errorOccurred, tab, [this](QProcess::ProcessError error) {
        // A process that did not start sends no `finished`, so the tidying is done here. After
        // other errors, such as a crash, `finished` still comes and does it.
        if (error != QProcess::FailedToStart || !previewProcess) return;
        previewState->setText(Pl("Brak podglądu: nie można uruchomić %1.").arg(previewProcess->program()));
        previewProcess->deleteLater();
        previewProcess = nullptr;
        previewButton->setEnabled(true);
    });
    previewProcess->start(PackTool(), arguments);
}

// ---- recording --------------------------------------------------------------------

void MaterialTab::State::Record(std::size_t job) {
    // The button that started a recording also ends it, so a second click arrives here.
    if (microphone.Recording()) {
        StopRecording();
        return;
    }
    const LineCheck check = CheckNow();
    if (!check.Usable()) return;
    const std::vector<SpeechJob> jobs = PhraseSoundJobs(*check.record);
    // A phrase may have no second sound, and then there is nothing to record for it.
    if (job >= jobs.size()) return;
    // Silenced first, or the microphone would pick up the sentence being played.
    winapi::PlaySoundBytes(nullptr, 0, SND_PURGE);
    // An empty message in the result means that recording has begun.
    if (const Microphone::Failure failure = microphone.Start(); !failure.polish.empty()) {
        soundState->setText(Pl("Nie można nagrywać: %1.").arg(Q(failure.polish)));
        soundState->setStyleSheet(ProblemStyle(false));
        return;
    }
    recordingText = jobs[job].text;
    QPushButton* button = job == 0 ? recordPhrase : recordPrompt;
    button->setText(Pl("Zatrzymaj"));
    // Just the button that now says "Zatrzymaj" stays active; CheckNow gives the others back after
    // the recording.
    for (QPushButton* other : {recordPhrase, recordPrompt, keepButton, hearButton, previewButton, dropRecordings})
        if (other != button) other->setEnabled(false);
    soundState->setStyleSheet({});
    meterTimer->start();
}

// Ends a recording, whether by a click or by the timer at the limit, and keeps the sound under the
// text it was made for.
void MaterialTab::State::StopRecording() {
    meterTimer->stop();
    const wave::Samples samples = microphone.Stop();
    meter->setValue(0);
    recordPhrase->setText(Pl("Nagraj zdanie"));
    recordPrompt->setText(Pl("Nagraj bez brakującego słowa"));
    QString problem;
    // Less than a fifth of a second of samples, or a peak below the silence level, counts as
    // nothing said, and an earlier recording of the same text is kept.
    if (samples.size() < static_cast<std::size_t>(kRecordingRate / 5) || wave::PeakDb(samples) < kRecordingSilenceDb) {
        problem = Pl("Nic nie nagrano: mikrofon milczał. Sprawdź, czy jest włączony, i nagraj jeszcze raz.");
    } else {
        try {
            // Takes the place of an earlier recording of the same text.
            recordings[recordingText] = RecordedSound(samples);
        } catch (const AuthoringError& e) {
            problem = Pl("Nagrania nie udało się przygotować: %1").arg(Q(e.Polish()));
        }
    }
    // Gives the buttons back and rewrites the sound line, which is why a problem is shown after it
    // and not before.
    CheckNow();
    if (!problem.isEmpty()) {
        soundState->setText(problem);
        soundState->setStyleSheet(ProblemStyle(false));
    }
}

// Says for each sound of the phrase where it would come from, in the same order of preference as
// Hear: a recording, the package, synthesised speech.
void MaterialTab::State::ShowSounds(const LineCheck& check) {
    // During a recording the line belongs to the timer, which shows the seconds, and the buttons
    // to Record.
    if (microphone.Recording()) return;
    const std::vector<SpeechJob> jobs = check.record ? PhraseSoundJobs(*check.record) : std::vector<SpeechJob>{};
    // A recording is kept with the phrase: only a package of the therapist's takes one.
    recordPhrase->setEnabled(check.Usable() && Writable());
    // Offered only when the phrase has a second sound, the sentence without its missing word.
    recordPrompt->setVisible(jobs.size() > 1);
    recordPrompt->setEnabled(check.Usable() && Writable());
    QStringList said;
    bool anyRecorded = false;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const QString what = j == 0 ? Pl("całe zdanie") : Pl("bez brakującego słowa");
        QString from;
        if (recordings.count(jobs[j].text)) {
            from = Pl("nagranie");
            anyRecorded = true;
        } else if (package && package->HasEntry(jobs[j].name)) {
            from = Pl("z pakietu");
        } else {
            from = Pl("synteza mowy");
        }
        said << Pl("%1: %2").arg(what, from);
    }
    // Looks at recordings of this phrase alone; those made for others do not bring the button up.
    dropRecordings->setVisible(anyRecorded);
    dropRecordings->setEnabled(anyRecorded);
    soundState->setText(said.join("; "));
    soundState->setStyleSheet({});
}

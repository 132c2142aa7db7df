#pragma once
// The "Materiał" tab: which package the chosen patient trains with, and the
// therapist's own packages edited phrase by phrase.
//
// - The package box lists the sample beside the program (read only) and the
//   therapist's packages (apps/authoring/MaterialPackage.h: their folders in
//   the user's data folder); choosing one gives it to the chosen patient
//   (kept in the store at once, used from the next session on).  "Nowy
//   pakiet…" makes one, empty or with the shown package's phrases.
// - The list: the package's phrases by set and level with the count of
//   each, the missing words in brackets, lines the module does not read
//   apart with their reason; the search keeps the phrases that hold the
//   text (letter case and Polish diacritics aside).
// - The form: set, level, sentence, the missing words chosen by clicking
//   them, per missing word its picture (another picture name, and a
//   pictogram word or a photo file to make it from); every problem is named
//   in Polish beside its field as the form changes (apps/authoring's
//   CheckForm, the module's own parser).  "Zapisz zdanie" puts the line
//   where its set and level stand, makes what pictures and sounds it lacks
//   (pictograms, espeak-ng) and writes the package atomically; "Duplikuj"
//   and "Usuń" work on the chosen phrase.
// - "Nagraj zdanie" (and, for a phrase whose prompt is its own, "Nagraj bez
//   brakującego słowa") records the sound with the microphone
//   (apps/authoring/Microphone.h) with a level meter; "Zatrzymaj" ends it,
//   the silence at both ends is trimmed and the sample's loudness given;
//   the recording then takes the place of the synthesised speech.
// - "Odsłuchaj" plays the phrase as the session will, at once; "Podgląd"
//   shows the task as the patient will see it, drawn by the module itself
//   at the patient's screen size through `tbz-pack preview` (a process of
//   its own, on a screen of that size), with or without the on-screen
//   letters and the hints.
//
// What needs no screen lives in apps/authoring; this class only shows it.

#include <QWidget>
#include <memory>
#include <optional>

#include "store/PatientStore.h"

class ModuleHost;

class MaterialTab : public QWidget {
    Q_OBJECT
public:
    MaterialTab(PatientStore& store, ModuleHost& module, QWidget* parent = nullptr);
    ~MaterialTab() override;

    // The patient whose package the tab shows and sets; none: the tab only
    // browses.  The package is read at once when the tab is shown, else
    // when it is next shown.
    void ShowPatient(const std::optional<Patient>& patient);
    // Shows the package of that name (empty: the sample); false when it cannot be read.
    bool ShowPackage(const QString& name);

protected:
    // The preview follows the tab's size.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct State;
    std::unique_ptr<State> d_;
};

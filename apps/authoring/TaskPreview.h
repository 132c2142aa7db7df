#pragma once
// A phrase as the patient will see it, drawn by the module itself: the
// phrase alone in a package of its own (with the window resources and the
// phrase's media of the package it comes from), the module loaded with
// dlopen and pointed at that package (SetPackageFolder), its settings set
// for the phrase's set and level and the chosen hints, and a session run in
// virtual time, as `tbz-host --script` runs one, until the task waits for
// the patient's letters; the screen then is the preview.
//
// The screen is the process's own: a program that previews at a size of
// the patient's screen runs on Qt's offscreen platform with a screen of that
// size (OffscreenScreenArguments), as `tbz-pack preview` does.

#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "MaterialPackage.h"

class TApplication;

namespace authoring {

struct PreviewOptions {
    bool onScreenKeyboard = false;  // "Litery na ekranie"
    bool firstLetter = false;       // "Pierwsza litera"
    bool firstSyllable = false;     // "Pierwsza sylaba"
    std::filesystem::path module;   // empty: tbz_Kwelmor.so of the installed or built program
};

// The screens a patient commonly has, for the preview's choice.
inline const std::vector<QSize> kPatientScreens = {{1024, 768}, {1366, 768}, {1920, 1080}};

// The package of the phrase of line `line` alone, written into `folder`.
// Raises AuthoringError when the line is no phrase the module reads.
void WritePreviewPackage(const MaterialPackage& package, int line, const std::filesystem::path& folder);

// The screen of a session on the package in `folder` once its task waits
// for the letters.  Raises AuthoringError when the module cannot be loaded
// or started, or the session never shows the task.
QImage RenderPreview(TApplication& app, const std::filesystem::path& folder, const SngQuest& phrase,
                     const PreviewOptions& options);

// The module of the running program: tbz_Kwelmor.so beside it, or in
// ../lib/tbz-host/ of an installed tbz-pack.
std::filesystem::path DefaultModulePath();

// Arguments that start Qt on the offscreen platform with one screen of
// `size` (written to a file under `scratch`, which must outlive the start).
std::vector<std::string> OffscreenScreenArguments(QSize size, const std::filesystem::path& scratch);

}  // namespace authoring

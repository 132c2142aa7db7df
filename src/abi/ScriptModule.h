#pragma once
// What a host program needs to load an exercise module: the description
// record, the results record, the exported names and the type of each export.
//
// A module is a shared library loaded with dlopen.  Its eight functions have
// C linkage and are found with dlsym under the names of kExportNames; each is
// called on the host's user-interface thread.  The three data symbols hold the
// module's object references (null before initialisation and after shutdown).
//
// Calling order:
//   1. GetScriptInfo whenever the description is needed (also before anything else).
//   2. InitializeScriptForms once, with the host's application and screen; nothing
//      below works unless it returned 0.  A second call before FinalizeScriptForms
//      is refused with -1 and changes nothing.
//   3. SetCallbackFunction; GetPanelAddress (or GetPropFormAddress) to embed the settings.
//   4. ShowExerForm once per session: 2 on a normal end, -1 when the module is not
//      ready, -2 when an exception ended the session.  The two values come back
//      unchanged as HostValue1 and HostValue2 of the results record.
//   5. FinalizeScriptForms once before unloading (always 0).
//   6. dlclose: the module puts back the application and screen objects that were
//      installed before its initialisation.
//
// Host and module share the class library (libtbzvcl), so the application,
// screen and panel objects are the very types the module uses.
//
// Beyond the eight, a module may export the optional functions of
// kOptionalExportNames, callable any time after loading; a host looks each
// up as optional and does without a missing one, and a host that does not
// call one sees the module exactly as described above:
//   GetExerciseView, GetPackageState   the queries of ModuleQueries.h;
//   SetPackageFolder(folder)           the folder of the resource package to
//       open instead of the host program's (a therapist's own material).
//       `folder` is Windows-1250 text, as every text of the module; null or
//       empty goes back to the host program's folder.  Before
//       InitializeScriptForms it only chooses the folder that call opens.
//       After it, between sessions, the module opens the package there at
//       once, in place of the one it had: the settings panel and the
//       callback stay, the material and the package state (GetPackageState)
//       are the new package's.  Returns 0 when the folder is taken and, once
//       initialised, the package there is ready; -1 when it is refused (a
//       session runs) or the package there cannot be used (the module then
//       refuses sessions, as after a failed InitializeScriptForms, until a
//       folder with a usable package is set).  When the windows were never
//       made, because the package of InitializeScriptForms failed, a ready
//       package makes them: GetPanelAddress then gives the panel to embed.
//   SetAnswerCallbackFunction(callback, context)   every attempt of a
//       session in detail, as it is judged: TrnAnswer.h says when the
//       module calls it and what the record holds.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "abi/ModuleQueries.h"
#include "abi/TrnAnswer.h"
#include "abi/TrnResults.h"

class TApplication;
class TScreen;
class TPanel;
class TKwelmorShowExer;
class TKwelmorPanelForm;
class TKwelmorData;

// The module's description: three zero-terminated Windows-1250 texts, each
// padded with zero bytes to its full width.
struct SCRIPT_INIT {
    char ShortName[50];   // offset 0: "Trelvan"
    char LongName[80];    // offset 50: the name a host shows, "Kwelmor Trelvan"
    char ModuleCode[30];  // offset 130: "Kwelmor", which also names the package tbz_<code>.dat
};
static_assert(sizeof(SCRIPT_INIT) == 160);

namespace scriptmodule {

using InitializeScriptFormsFn = int (*)(TApplication* app, TScreen* screen);
using ShowExerFormFn = int (*)(long value1, long value2);
using GetExerFormAddressFn = TKwelmorShowExer* (*)();
using GetPropFormAddressFn = TKwelmorPanelForm* (*)();
using GetPanelAddressFn = TPanel* (*)();
using FinalizeScriptFormsFn = int (*)();
using GetScriptInfoFn = int (*)(SCRIPT_INIT* info);
using SetCallbackFunctionFn = int (*)(TrnResultsCallback callback);
using GetExerciseViewFn = int (*)(ExerciseView* view);
using GetPackageStateFn = int (*)(PackageState* state);
using SetPackageFolderFn = int (*)(const char* folder);
using SetAnswerCallbackFunctionFn = int (*)(TrnAnswerCallback callback, void* context);

// The exported functions, in the order above.
inline constexpr const char* kExportNames[] = {
    "InitializeScriptForms", "ShowExerForm",        "GetExerFormAddress", "GetPropFormAddress",
    "GetPanelAddress",       "FinalizeScriptForms", "GetScriptInfo",      "SetCallbackFunction",
};

// The optional exports, in the order above; a host does without a missing one.
inline constexpr const char* kOptionalExportNames[] = {"GetExerciseView", "GetPackageState", "SetPackageFolder",
                                                      "SetAnswerCallbackFunction"};

// The exported functions as a host holds them.
struct Exports {
    InitializeScriptFormsFn initialize = nullptr;
    ShowExerFormFn showExerForm = nullptr;
    GetExerFormAddressFn exerForm = nullptr;
    GetPropFormAddressFn propForm = nullptr;
    GetPanelAddressFn panel = nullptr;
    FinalizeScriptFormsFn finalize = nullptr;
    GetScriptInfoFn scriptInfo = nullptr;
    SetCallbackFunctionFn setCallback = nullptr;
    // Optional: null when the module does not export them.
    GetExerciseViewFn exerciseView = nullptr;
    GetPackageStateFn packageState = nullptr;
    SetPackageFolderFn setPackageFolder = nullptr;
    SetAnswerCallbackFunctionFn setAnswerCallback = nullptr;
};

// Fills `exports` through lookup(name) (dlsym of the loaded library, say);
// the name of the first required export it does not find, nullptr when it
// found all.  The optional ones are filled when the module has them.
template <class Lookup>
const char* FindExports(Lookup&& lookup, Exports& exports) {
    const char* missing = nullptr;
    auto find = [&](std::size_t index, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lookup(kExportNames[index]));
        if (!function && !missing) missing = kExportNames[index];
    };
    find(0, exports.initialize);
    find(1, exports.showExerForm);
    find(2, exports.exerForm);
    find(3, exports.propForm);
    find(4, exports.panel);
    find(5, exports.finalize);
    find(6, exports.scriptInfo);
    find(7, exports.setCallback);
    static_assert(std::size(kExportNames) == 8, "one line above for every export");
    exports.exerciseView = reinterpret_cast<GetExerciseViewFn>(lookup(kOptionalExportNames[0]));
    exports.packageState = reinterpret_cast<GetPackageStateFn>(lookup(kOptionalExportNames[1]));
    exports.setPackageFolder = reinterpret_cast<SetPackageFolderFn>(lookup(kOptionalExportNames[2]));
    exports.setAnswerCallback = reinterpret_cast<SetAnswerCallbackFunctionFn>(lookup(kOptionalExportNames[3]));
    static_assert(std::size(kOptionalExportNames) == 4, "one line above for every optional export");
    return missing;
}

// The exported object references: each symbol's address is that of a pointer
// to the object (TKwelmorData**, TKwelmorShowExer**, TKwelmorPanelForm**).
inline constexpr const char* kDataSymbolNames[] = {"_KwelmorData", "_KwelmorShowExer", "_KwelmorPanelForm"};

// The package a module looks for in the host program's folder (or in the
// folder given by SetPackageFolder).
inline constexpr const char* kPackagePrefix = "tbz_";
inline constexpr const char* kPackageSuffix = ".dat";
// The phrase list inside the package: <code>.txt.
inline constexpr const char* kPhraseListSuffix = ".txt";

// What ShowExerForm returns.
inline constexpr int kSessionDone = 2;
inline constexpr int kNotReady = -1;
inline constexpr int kSessionException = -2;

}  // namespace scriptmodule

// The optional queries' records: plain, of a fixed layout a host compiled on
// its own can rely on.  (That a view has a cell for every cell a task can
// have is checked where the module fills it.)

#include <cstddef>
#include <type_traits>

#include "abi/ModuleQueries.h"

static_assert(std::is_standard_layout_v<ExerciseView>);
static_assert(std::is_trivially_copyable_v<ExerciseView>);
static_assert(offsetof(ExerciseView, Shown) == 0);
static_assert(offsetof(ExerciseView, AwaitsAnswer) == 1);
static_assert(offsetof(ExerciseView, Paused) == 2);
static_assert(offsetof(ExerciseView, CellCount) == 4);
static_assert(offsetof(ExerciseView, Cursor) == 8);
static_assert(offsetof(ExerciseView, Expected) == 12);
static_assert(offsetof(ExerciseView, Given) == 43);
static_assert(sizeof(ExerciseView) == 76);

static_assert(std::is_standard_layout_v<PackageState>);
static_assert(std::is_trivially_copyable_v<PackageState>);
static_assert(offsetof(PackageState, DataFailed) == 0);
static_assert(offsetof(PackageState, Opened) == 4);
static_assert(offsetof(PackageState, FileSize) == 8);
static_assert(offsetof(PackageState, EntryCount) == 16);
static_assert(offsetof(PackageState, EntriesPastEnd) == 20);
static_assert(offsetof(PackageState, FirstPastEnd) == 24);
static_assert(offsetof(PackageState, DirectoryProblem) == 280);
static_assert(offsetof(PackageState, HasPhraseList) == 536);
static_assert(offsetof(PackageState, PhraseCount) == 540);
static_assert(offsetof(PackageState, UsablePhraseCount) == 544);
static_assert(sizeof(PackageState) == 552);

// The results record's layout: this build's offsets, which the public header
// documents, and the 32-bit layout the same declaration gives.

#include <cstddef>
#include <type_traits>

#include "abi/TrnResults.h"

// Pins the results record at compile time in two forms: the real type as built with 8-byte
// pointers, and a mirror struct that models 4-byte pointers in the same build. Comparing the two
// shows which fields keep their offsets on both platforms.
static_assert(std::is_standard_layout_v<TRN_RESULTS>);
static_assert(sizeof(void*) == 8, "the offsets below are those of the x86-64 layout");
static_assert(offsetof(TRN_RESULTS, DateTime) == 0);
static_assert(offsetof(TRN_RESULTS, CzasPracy) == 8);
static_assert(offsetof(TRN_RESULTS, PauseTime) == 16);
static_assert(offsetof(TRN_RESULTS, HostValue1) == 24);
static_assert(offsetof(TRN_RESULTS, HostValue2) == 28);
static_assert(offsetof(TRN_RESULTS, LevelStart) == 32);
static_assert(offsetof(TRN_RESULTS, LevelStop) == 36);
static_assert(offsetof(TRN_RESULTS, Correct) == 40);
static_assert(offsetof(TRN_RESULTS, Incorrect) == 44);
static_assert(offsetof(TRN_RESULTS, Total) == 48);
static_assert(offsetof(TRN_RESULTS, TimeExp) == 52);
static_assert(offsetof(TRN_RESULTS, PausesAvg) == 56);
static_assert(offsetof(TRN_RESULTS, Replays) == 60);
static_assert(offsetof(TRN_RESULTS, CorrectionsAvg) == 64);
static_assert(offsetof(TRN_RESULTS, Score) == 68);
static_assert(offsetof(TRN_RESULTS, ReactionMin) == 72);
static_assert(offsetof(TRN_RESULTS, ReactionMax) == 76);
static_assert(offsetof(TRN_RESULTS, ReactionMean) == 80);
// The four floats end at 84, and an 8-byte pointer must start at a multiple of 8, so four bytes of
// padding precede Script.
static_assert(offsetof(TRN_RESULTS, Script) == 88);
static_assert(offsetof(TRN_RESULTS, Props) == 96);
static_assert(offsetof(TRN_RESULTS, Completion) == 104);
static_assert(offsetof(TRN_RESULTS, UserClosed) == 112);
static_assert(sizeof(TRN_RESULTS) == 120);
static_assert(alignof(TRN_RESULTS) == 8);
static_assert(sizeof(TRN_RESULTS::UserClosed) == 1);

// With 4-byte pointers the same fields give the 112-byte layout: everything
// up to ReactionMean is pointer-free, so only the tail moves.
namespace {
// Script and Props stand as 32-bit integers in place of pointers. The doubles fill 0 to 24, eleven
// integers reach 68 and four floats reach 84, where Script follows without padding. Props ends at
// 92, and Completion moves to 96 because a double is aligned to 8 here.
struct Layout32 {
    double DateTime, CzasPracy, PauseTime;
    std::int32_t ints[11];
    float floats[4];
    std::uint32_t Script, Props;
    double Completion;
    std::uint8_t UserClosed;
};
}  // namespace
static_assert(offsetof(Layout32, Script) == 84);
static_assert(offsetof(Layout32, Props) == 88);
static_assert(offsetof(Layout32, Completion) == 96);
static_assert(offsetof(Layout32, UserClosed) == 104);
static_assert(sizeof(Layout32) == 112);
// The last float lies 12 bytes into the array, at 68 + 12 = 80, which ties the mirror to the real
// record.
static_assert(offsetof(TRN_RESULTS, ReactionMean) == offsetof(Layout32, floats) + 12);

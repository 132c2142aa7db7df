#pragma once
// The results record a training session hands to the host's callback.
//
// Field order and types are those of the module boundary.  The two text
// fields point to zero-terminated Windows-1250 text owned by the module; it
// stays valid only until the callback returns, so a host copies what it keeps.
//
// Offsets of this build's layout (x86-64, 8-byte pointers, little-endian):
//
//   offset size field
//        0    8 DateTime        date-time, days since 1899-12-30
//        8    8 CzasPracy       active training time, days
//       16    8 PauseTime       paused time, days
//       24    4 HostValue1
//       28    4 HostValue2
//       32    4 LevelStart
//       36    4 LevelStop
//       40    4 Correct
//       44    4 Incorrect
//       48    4 Total
//       52    4 TimeExp
//       56    4 PausesAvg
//       60    4 Replays
//       64    4 CorrectionsAvg
//       68    4 Score           float
//       72    4 ReactionMin     float, seconds
//       76    4 ReactionMax     float, seconds
//       80    4 ReactionMean    float, seconds
//       84    4 (alignment)
//       88    8 Script          const char*
//       96    8 Props           const char*
//      104    8 Completion      double
//      112    1 UserClosed      byte, 0 or 1
//      113    7 (alignment)     size 120
//
// With 4-byte pointers the same declaration gives the original 112-byte
// layout: Script at 84, Props at 88, 4 bytes of alignment, Completion at 96,
// UserClosed at 104, 7 bytes of alignment.

#include <cstdint>

#include "sys/SysUtils.h"

struct TRN_RESULTS {
    TDateTime DateTime;   // date and time the record was built
    TDateTime CzasPracy;  // active training time (span in days)
    TDateTime PauseTime;  // paused time (span in days)
    std::int32_t HostValue1 = 0;
    std::int32_t HostValue2 = 0;
    std::int32_t LevelStart = 0;
    std::int32_t LevelStop = 0;
    std::int32_t Correct = 0;
    std::int32_t Incorrect = 0;
    std::int32_t Total = 0;  // Correct + Incorrect + TimeExp
    std::int32_t TimeExp = 0;
    std::int32_t PausesAvg = 0;
    std::int32_t Replays = 0;
    std::int32_t CorrectionsAvg = 0;
    float Score = 0.0f;
    float ReactionMin = 0.0f;
    float ReactionMax = 0.0f;
    float ReactionMean = 0.0f;
    const char* Script = nullptr;  // empty text in this module
    const char* Props = nullptr;   // the settings snapshot, "name=value; " per control
    double Completion = 0.0;
    std::uint8_t UserClosed = 0;
};

// The callback the host registers; it runs on the user-interface thread.
using TrnResultsCallback = void (*)(TRN_RESULTS&);

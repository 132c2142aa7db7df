// The attempt record's layout: plain, of fixed offsets a host compiled on
// its own relies on.

#include <cstddef>
#include <type_traits>

#include "abi/TrnAnswer.h"

// Checks the memory layout of two records while compiling, so a moved, widened or reordered field
// stops the build instead of shifting what a reader of raw bytes sees. Standard layout comes first
// because offsetof is unconditionally supported only for such types, and trivial copyability lets
// a record be copied byte by byte. The word record is pinned before the attempt record that embeds
// it.
static_assert(std::is_standard_layout_v<TRN_ANSWER_WORD>);
static_assert(std::is_trivially_copyable_v<TRN_ANSWER_WORD>);
static_assert(offsetof(TRN_ANSWER_WORD, Number) == 0);
static_assert(offsetof(TRN_ANSWER_WORD, Letters) == 4);
static_assert(offsetof(TRN_ANSWER_WORD, Expected) == 8);
static_assert(offsetof(TRN_ANSWER_WORD, Typed) == 39);
static_assert(offsetof(TRN_ANSWER_WORD, Given) == 70);
static_assert(sizeof(TRN_ANSWER_WORD) == 100);

static_assert(std::is_standard_layout_v<TRN_ANSWER>);
static_assert(std::is_trivially_copyable_v<TRN_ANSWER>);
static_assert(sizeof(TrnAnswerOutcome) == 4);
static_assert(offsetof(TRN_ANSWER, SessionMs) == 0);
static_assert(offsetof(TRN_ANSWER, Category) == 8);
static_assert(offsetof(TRN_ANSWER, Level) == 16);
static_assert(offsetof(TRN_ANSWER, Task) == 20);
static_assert(offsetof(TRN_ANSWER, Phrase) == 24);
static_assert(offsetof(TRN_ANSWER, WordCount) == 1628);
static_assert(offsetof(TRN_ANSWER, Words) == 1632);
// Words starts at 1632, so 300 bytes lie before Attempt: three word records of 100 bytes. Growing
// the word record moves every field from here on.
static_assert(offsetof(TRN_ANSWER, Attempt) == 1932);
static_assert(offsetof(TRN_ANSWER, CorrectionsLeft) == 1936);
static_assert(offsetof(TRN_ANSWER, Outcome) == 1940);
static_assert(offsetof(TRN_ANSWER, LastAttempt) == 1944);
static_assert(offsetof(TRN_ANSWER, AnswerMs) == 1948);
static_assert(offsetof(TRN_ANSWER, Replays) == 1952);
static_assert(offsetof(TRN_ANSWER, FirstLetter) == 1956);
static_assert(offsetof(TRN_ANSWER, FirstSyllable) == 1957);
static_assert(offsetof(TRN_ANSWER, VowelsOnly) == 1958);
static_assert(offsetof(TRN_ANSWER, LetterShare) == 1959);
static_assert(offsetof(TRN_ANSWER, LetterSharePercent) == 1960);
static_assert(offsetof(TRN_ANSWER, Scramble) == 1964);
static_assert(offsetof(TRN_ANSWER, LettersOnScreen) == 1965);
// The size is a multiple of the 8-byte alignment, so records in an array stay aligned.
static_assert(sizeof(TRN_ANSWER) == 1968);
static_assert(alignof(TRN_ANSWER) == 8);

#pragma once
// What is spoken into which package entry.  From the phrase list: every
// phrase is spoken whole into the phrase folder (the prompt of a phrase with
// other missing words, and the sound played when the correct answer is
// shown); a phrase whose only missing word is its last word also gets its
// prompt in the prompt folder, spoken without that word so the prompt does
// not give the answer away.  From a table: the window's own sentences.

#include <filesystem>
#include <vector>

#include "data/Material.h"

struct SpeechJob {
    AnsiString name;  // package entry name, Windows-1250
    AnsiString text;  // what is spoken, Windows-1250
};

// One job per distinct entry name (names compare as the reader compares them,
// without regard to case), by category and in list order within one.
std::vector<SpeechJob> PhraseSpeechJobs(const QuestSet& material);

// Lines "entry name<TAB>text" of a UTF-8 table; blank lines are skipped.
// Raises MaterialError naming the line for a line without a tab or an empty
// name or text, and for a name given twice.
std::vector<SpeechJob> ReadSpeechTable(const std::filesystem::path& table);

// Both lists in one; raises MaterialError when a name of `extra` is also a
// name of `jobs`.
std::vector<SpeechJob> MergeSpeechJobs(std::vector<SpeechJob> jobs, const std::vector<SpeechJob>& extra);

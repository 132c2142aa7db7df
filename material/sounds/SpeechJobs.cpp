/*
 * Builds the list of sounds to be spoken, each an entry name with its text. Jobs come from the
 * phrases or from a table, and MergeSpeechJobs joins two such lists. Names are compared in lower
 * case but stored as given. A repeated name is skipped among the phrases, yet it is an error
 * within the table or between the merged lists.
 */
#include "sounds/SpeechJobs.h"

#include <fstream>
#include <set>
#include <string>

#include "common/MaterialError.h"

namespace {

// The first `n` words as they are read aloud: with their marks, so that
// commas and full stops shape the speech.
AnsiString SpokenText(const std::vector<AnsiString>& words, std::size_t n) {
    AnsiString text;
    for (std::size_t i = 0; i < n && i < words.size(); ++i) {
        if (i > 0) text += ' ';
        text += words[i];
    }
    return text;
}

AnsiString WaveName(const char* folder, const std::vector<AnsiString>& words, std::size_t n) {
    return folder + SoundKeyOf(words, n) + ".wav";
}

// Adds a job unless its name is taken already.
void AddJob(std::vector<SpeechJob>& jobs, std::set<AnsiString>& taken, SpeechJob job) {
    // The first job with a name wins, so a later phrase that gives the same name is not spoken
    // with its own text.
    if (taken.insert(job.name.LowerCase()).second) jobs.push_back(std::move(job));
}

}  // namespace

// A quest that misses only its last word gives two jobs: from "Ala", "ma", "kota." come the prompt
// "Ala ma," and the whole phrase "Ala ma kota."
std::vector<SpeechJob> PhraseSpeechJobs(const QuestSet& material) {
    std::vector<SpeechJob> jobs;
    std::set<AnsiString> taken;
    for (const QuestTopic& topic : material)
        for (const SngQuest& q : topic) {
            const std::size_t n = q.Words.size();
            // Without words, n - 1 below would wrap around to a huge count.
            if (n == 0) continue;
            if (MissesOnlyLastWord(q)) {
                // Read as an unfinished sentence: a comma keeps the voice up
                // where the patient's word will come.
                AddJob(jobs, taken,
                       {WaveName(kPromptSoundFolder, q.Words, n - 1), StripTrailingMarks(SpokenText(q.Words, n - 1)) + ","});
            }
            AddJob(jobs, taken, {WaveName(kPhraseSoundFolder, q.Words, n), SpokenText(q.Words, n)});
        }
    return jobs;
}

std::vector<SpeechJob> ReadSpeechTable(const std::filesystem::path& table) {
    std::ifstream in(table, std::ios::binary);
    if (!in) throw MaterialError(table.string() + ": cannot be read");
    std::vector<SpeechJob> jobs;
    std::set<AnsiString> taken;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        const std::string where = table.string() + ":" + std::to_string(number) + ": ";
        // Refuses an empty name and an empty text as well as a missing tab. Only the first tab
        // separates, so later ones stay in the text. This table has no comment lines: one that
        // starts with "#" is read as a job.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            throw MaterialError(where + "expected \"entry name<TAB>text\"");
        SpeechJob job{AnsiString::FromUtf8(line.substr(0, tab)), AnsiString::FromUtf8(line.substr(tab + 1))};
        // Both fields must survive the conversion to Windows-1250 and back unchanged.
        if (job.name.ToUtf8() != line.substr(0, tab) || job.text.ToUtf8() != line.substr(tab + 1))
            throw MaterialError(where + "a character Windows-1250 cannot write");
        if (!taken.insert(job.name.LowerCase()).second) throw MaterialError(where + "the name comes twice");
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// `taken` holds the names from `jobs` and does not grow in the loop, so `extra` must already be
// free of repeats, as a list from ReadSpeechTable is.
std::vector<SpeechJob> MergeSpeechJobs(std::vector<SpeechJob> jobs, const std::vector<SpeechJob>& extra) {
    std::set<AnsiString> taken;
    for (const SpeechJob& job : jobs) taken.insert(job.name.LowerCase());
    for (const SpeechJob& job : extra) {
        if (taken.count(job.name.LowerCase()) != 0)
            throw MaterialError(job.name.ToUtf8() + ": named by the phrase list and by the table");
        jobs.push_back(job);
    }
    return jobs;
}

/*
 * Judges a loaded phrase list against a set of rules and gathers every shortfall instead of
 * stopping at the first. CheckMaterial walks the phrases once, tallying missing words by category
 * and level and answers over all categories together, then compares the tallies with the rules.
 * SpellingRules decides whether a missing word counts as practice. The spoken texts are checked
 * last, each passed through the caller's speech transform before EndsInLonePreposition looks at
 * it.
 */
#include "check/MaterialChecks.h"

#include <iterator>
#include <map>
#include <sstream>

#include "sounds/SpeechJobs.h"

namespace {

// Indexed by category, so the order must match that of the material and of the lists in
// MaterialRules. A fifth category needs its tag here before it gets a highest level.
const char* const kTags[] = {"PDST", "DPOR", "DPOW", "DPRZ"};
// Thirty a level keeps a patient from meeting the same phrases within a few
// sessions.
constexpr std::size_t kPhrasesPerLevel = 30;

// Compares bytes, which is sound for whole UTF-8 letters: one letter's bytes never match inside
// another's.
bool Contains(const std::string& word, const char* part) { return word.find(part) != std::string::npos; }

bool EndsWith(const std::string& word, const char* part) { return word.ends_with(part); }

// Lower case for the letters of the phrase list (ASCII and the Polish ones, UTF-8).
std::string Lower(const std::string& utf8) { return AnsiString::FromUtf8(utf8).LowerCase().ToUtf8(); }

const std::string kVowels[] = {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"};

bool HasVowel(const std::string& word) {
    for (const std::string& v : kVowels)
        if (Contains(word, v.c_str())) return true;
    return false;
}

}  // namespace

// Highest levels in the order of kTags: PDST 16, DPOR 6, DPOW 7, DPRZ 3. The closing threes are
// the level from which spelling counts and the most uses of one answer.
MaterialRules SampleRules() {
    return MaterialRules{{16, 6, 7, 3}, std::vector<std::size_t>(std::size(kTags), kPhrasesPerLevel), 3, 3};
}

// Looks for letter sequences, not sounds, and a word may earn several names: "nóż" gives "ó/u",
// "rz/ż" and "devoiced ending", while any word with "dż" earns "rz/ż" as well.
std::vector<std::string> SpellingRules(const std::string& anyCase) {
    const std::string w = Lower(anyCase);
    std::vector<std::string> rules;
    if (Contains(w, "ó") || Contains(w, "u")) rules.emplace_back("ó/u");
    if (Contains(w, "rz") || Contains(w, "ż")) rules.emplace_back("rz/ż");
    if (Contains(w, "h")) rules.emplace_back("ch/h");
    if (Contains(w, "ą") || Contains(w, "ę")) rules.emplace_back("ą/ę");
    if (Contains(w, "ś") || Contains(w, "ć") || Contains(w, "ń") || Contains(w, "ź")) rules.emplace_back("ś ć ń ź");
    if (Contains(w, "si") || Contains(w, "ci") || Contains(w, "ni") || Contains(w, "zi"))
        rules.emplace_back("si ci ni zi");
    if (Contains(w, "dż")) rules.emplace_back("dż");
    // A voiced consonant at the end is heard voiceless: chleb, ogród, róg, paw, mróz, nóż.
    for (const char* ending : {"b", "d", "g", "w", "z", "ż", "ź"})
        if (EndsWith(w, ending)) {
            rules.emplace_back("devoiced ending");
            break;
        }
    return rules;
}

// Any last word without a vowel counts, not just known prepositions: a text ending in "w" gives
// true, one ending in "i" false. Empty text and a last word in double square brackets give false.
bool EndsInLonePreposition(const AnsiString& speechInput) {
    std::string text = StripTrailingMarks(speechInput).ToUtf8();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const auto space = text.rfind(' ');
    const std::string last = Lower(space == std::string::npos ? text : text.substr(space + 1));
    if (last.empty() || (last.starts_with("[[") && last.ends_with("]]"))) return false;
    return !HasVowel(last);
}

MaterialReport CheckMaterial(const QuestSet& material, const MaterialRules& rules,
                             const std::function<AnsiString(const AnsiString&)>& speechInput) {
    MaterialReport report;
    std::ostringstream levels;
    // Kept outside the category loop, so the limit on uses holds for the whole list.
    std::map<AnsiString, std::size_t> answerUses;
    for (std::size_t c = 0; c < material.size() && c < rules.maxLevel.size(); ++c) {
        struct Tally {
            std::size_t phrases = 0, missing = 0, practising = 0;
            std::vector<std::string> without;  // missing words that practise no rule
        };
        std::map<int, Tally> byLevel;
        for (const SngQuest& q : material[c]) {
            Tally& t = byLevel[q.Level];
            ++t.phrases;
            for (const int index : q.Missing) {
                // Indexes count from zero here. One outside the phrase is left out of the missing
                // total too, so it does not lower the share.
                if (index < 0 || static_cast<std::size_t>(index) >= q.Words.size()) continue;
                const std::string word = StripTrailingMarks(q.Words[static_cast<std::size_t>(index)]).ToUtf8();
                ++t.missing;
                if (SpellingRules(word).empty())
                    t.without.push_back(word);
                else
                    ++t.practising;
            }
            for (const AnsiString& answer : q.Answers) ++answerUses[answer];
        }
        // byLevel[level] adds an empty tally for a level without phrases, so a gap is reported as
        // 0 phrases instead of passing unnoticed.
        for (int level = 1; level <= rules.maxLevel[c]; ++level) {
            const Tally& t = byLevel[level];
            // Multiplying first keeps the whole-number division useful: 2 of 3 gives 200 / 3 = 66,
            // where 2 / 3 would give 0.
            const int share = t.missing == 0 ? 0 : static_cast<int>(100 * t.practising / t.missing);
            levels << kTags[c] << " " << level << ": " << t.phrases << " phrases, " << share
                   << " % of " << t.missing << " missing words practise a spelling rule\n";
            const std::string where = std::string(kTags[c]) + " level " + std::to_string(level);
            const std::size_t least = c < rules.minPhrasesPerLevel.size() ? rules.minPhrasesPerLevel[c] : 0;
            if (t.phrases < least)
                report.problems.push_back(where + ": " + std::to_string(t.phrases) + " phrases, fewer than " +
                                          std::to_string(least));
            // The share is only for the message; a single word without a rule is enough for a
            // problem.
            if (level >= rules.spellingFromLevel && !t.without.empty()) {
                std::string words;
                for (const std::string& w : t.without) words += " " + w;
                report.problems.push_back(where + ": " + std::to_string(share) +
                                          " % of the missing words practise a spelling rule; none in:" + words);
            }
        }
        // Phrases at a stray level are missed by the loop above, though their answers have been
        // counted.
        for (const auto& [level, t] : byLevel)
            if (level < 1 || level > rules.maxLevel[c])
                report.problems.push_back(std::string(kTags[c]) + " level " + std::to_string(level) +
                                          ": outside the settings' levels 1 to " + std::to_string(rules.maxLevel[c]));
    }
    for (const auto& [answer, uses] : answerUses)
        if (uses > rules.maxAnswerUses)
            report.problems.push_back("the answer " + answer.ToUtf8() + " comes " + std::to_string(uses) +
                                      " times, more than " + std::to_string(rules.maxAnswerUses));
    // The transformed text is judged, but the message quotes the phrase's own text so that it can
    // be found in the list.
    for (const SpeechJob& job : PhraseSpeechJobs(material))
        if (EndsInLonePreposition(speechInput(job.text)))
            report.problems.push_back("the spoken text \"" + job.text.ToUtf8() +
                                      "\" ends in a lone preposition, read out as a letter");
    report.levels = levels.str();
    return report;
}

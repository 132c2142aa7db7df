#pragma once
// What the bundled material must be beyond what the module can load: enough
// phrases at every level of every category for a patient not to meet the
// same ones within a few sessions, missing words that practise a spelling
// rule once the first levels are past, no answer worn out by repetition, and
// no prompt that the speech step would end on a lone preposition read as a
// letter's name ("w" spoken as "wy").  The build runs these checks and stops
// on any problem; the report says, per level, how many phrases there are and
// what share of the missing words practise a spelling rule.

#include <functional>
#include <string>
#include <vector>

#include "data/Material.h"

struct MaterialRules {
    std::vector<int> maxLevel;                       // per category: the settings' highest level
    std::vector<std::size_t> minPhrasesPerLevel;     // per category
    int spellingFromLevel = 3;             // from this level on every missing word practises a rule
    std::size_t maxAnswerUses = 3;         // how often one answer may come in the whole list
};

// The bundled material's rules: the level ranges the settings offer, and
// how many phrases every level must hold.
MaterialRules SampleRules();

// The spelling rules a word practises (UTF-8, any case), by name: "ó/u",
// "rz/ż", "ch/h", "ą/ę", "ś ć ń ź", "si ci ni zi", "dż", "devoiced ending";
// empty when it practises none.
std::vector<std::string> SpellingRules(const std::string& word);

// Whether the text espeak-ng is given ends in a word without a vowel that is
// not phoneme input ("[[v]]"): a lone preposition, read out as its letter.
bool EndsInLonePreposition(const AnsiString& speechInput);

struct MaterialReport {
    std::string levels;                 // one line per category and level
    std::vector<std::string> problems;  // empty: the material passes
};

// Checks `material` by `rules`; `speechInput` is the speech step's text
// transform (SpeechInput), applied to every text the phrase list has spoken.
MaterialReport CheckMaterial(const QuestSet& material, const MaterialRules& rules,
                             const std::function<AnsiString(const AnsiString&)>& speechInput);

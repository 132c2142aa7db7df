// The spelling-contrast analysis of a patient's history: 200 sessions of 100
// answers each, every answer classified, every session tallied and written
// as JSON, the sessions merged into one tally.  It must stay far under the
// 200 ms in which the therapist's analysis view is to open; the store's
// reading is measured apart.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/SpellingTally.h"
#include "common/Target.h"

namespace {

constexpr int kSessions = 200;
constexpr int kAnswersPerSession = 100;

// Words of the kind the phrases ask for, each with a typical misspelling.
struct WordWithMistake {
    const char* expected;
    const char* mistake;
};
constexpr WordWithMistake kWords[] = {
    {"kura", "kóra"},         {"rzeka", "żeka"},         {"chleb", "hleb"},       {"ząb", "zomp"},
    {"ręka", "renka"},        {"koń", "koni"},           {"dźwig", "dziwig"},     {"lekko", "leko"},
    {"góra", "gura"},         {"brzóz", "bżus"},         {"siano", "śano"},       {"dziecko", "dźecko"},
    {"chrząszcz", "hżonszcz"}, {"książka", "ksionszka"}, {"pieniądze", "pieniondze"}, {"żółw", "rzułf"},
    {"Kraków", "Krakuf"},     {"wziąć", "wziońć"},       {"mówią", "mówiom"},     {"gęś", "gens"},
    {"talerz", "tależ"},      {"zajączek", "zajonczek"}, {"oddział", "odział"},   {"Maria", "Marja"},
    {"przyjaciel", "pszyjaciel"}, {"wiewiórka", "wiewiurka"}, {"truskawka", "truskafka"}, {"herbata", "cherbata"},
    {"łóżko", "łuszko"},      {"pszczoła", "pszczoła"},  {"niedźwiedź", "niedziwiedź"}, {"mąka", "monka"},
};

std::vector<spelling::AnswerPair> Answers() {
    std::mt19937 random(20);
    std::vector<spelling::AnswerPair> answers;
    answers.reserve(kSessions * kAnswersPerSession);
    for (int i = 0; i < kSessions * kAnswersPerSession; ++i) {
        const WordWithMistake& word = kWords[random() % std::size(kWords)];
        std::string typed = random() % 3 == 0 ? word.mistake : word.expected;
        // Now and then a letter left out or one too many, as an unsure hand types.
        if (random() % 8 == 0) typed.erase(0, 1);
        if (random() % 8 == 0) typed += 'a';
        answers.push_back({word.expected, typed});
    }
    return answers;
}

void BM_SpellingAnalysisOfTwoHundredSessions(benchmark::State& state) {
    const std::vector<spelling::AnswerPair> answers = Answers();
    const std::span<const spelling::AnswerPair> all(answers);
    for (auto _ : state) {
        spelling::SpellingTally history;
        std::size_t jsonBytes = 0;
        for (int session = 0; session < kSessions; ++session) {
            const spelling::SpellingTally tally = spelling::TallyAnswers(
                all.subspan(static_cast<std::size_t>(session * kAnswersPerSession), kAnswersPerSession));
            jsonBytes += tally.ToJson().size();
            history.Merge(tally);
        }
        benchmark::DoNotOptimize(jsonBytes);
        benchmark::DoNotOptimize(history);
    }
    SetTargetMilliseconds(state, 50);
}
BENCHMARK(BM_SpellingAnalysisOfTwoHundredSessions)->Unit(benchmark::kMillisecond);

}  // namespace

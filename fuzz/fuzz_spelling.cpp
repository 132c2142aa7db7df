// Any two words: the input up to its first line end is the expected word,
// the rest the typed one, both taken as UTF-8 whatever the bytes.  The
// classifier must end, and then: every occurrence lies inside the expected
// word and is right exactly when its letters were written (a capital when a
// capital was); the steps cover every unit once and every character typed
// (spaces apart) once, in order; the tally's right and wrong add up to its
// occurrences; its JSON holds no raw control character; and the expected
// word written as itself is right everywhere, with nothing extra.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "analysis/Letters.h"
#include "analysis/SpellingTally.h"

namespace {

using spelling::Contrast;
using spelling::StepKind;

void CheckSteps(const spelling::WordAnalysis& analysis, const std::u32string& expected, const std::u32string& typed)
{
    std::size_t expectedNext = 0, typedNext = 0, typedCovered = 0;
    for (const spelling::AlignmentStep& step : analysis.steps) {
        Check(step.expectedStart >= expectedNext && step.expectedStart + step.expectedLength <= expected.size());
        Check((step.kind == StepKind::Extra) == (step.expectedLength == 0));
        Check((step.kind == StepKind::Missing) == (step.typedLength == 0));
        Check(step.typedStart >= typedNext && step.typedStart + step.typedLength <= typed.size());
        expectedNext = step.expectedStart + step.expectedLength;
        for (std::size_t i = step.typedStart; i < step.typedStart + step.typedLength; ++i)
            typedCovered += spelling::IsWhiteSpace(typed[i]) ? 0 : 1;
        if (step.typedLength > 0) {
            Check(!spelling::IsWhiteSpace(typed[step.typedStart]));
            typedNext = step.typedStart + step.typedLength;
        }
    }
    Check(typedCovered == static_cast<std::size_t>(std::count_if(typed.begin(), typed.end(),
                                                                 [](char32_t c) { return !spelling::IsWhiteSpace(c); })));
}

void CheckOccurrences(const spelling::WordAnalysis& analysis, const std::u32string& expected)
{
    for (const spelling::Occurrence& occurrence : analysis.occurrences) {
        Check(occurrence.length >= 1 && occurrence.length <= 3);
        Check(occurrence.start + occurrence.length <= expected.size());
        if (occurrence.contrast == Contrast::Capital) {
            const std::u32string written = spelling::DecodeUtf8(occurrence.written);
            Check(occurrence.right == (!written.empty() && spelling::IsCapital(written.front())));
        } else {
            Check(occurrence.right == (occurrence.expected == occurrence.written));
        }
    }
}

void CheckTally(const spelling::SpellingTally& tally, const spelling::WordAnalysis& analysis)
{
    int occurrences = 0;
    for (std::size_t i = 0; i < spelling::kContrastCount; ++i) {
        const spelling::ContrastFigures& figures = tally.Figures(static_cast<Contrast>(i));
        Check(figures.right + figures.wrong == figures.occurrences);
        int instead = 0;
        for (const auto& entry : figures.instead) instead += entry.second;
        Check(instead == figures.wrong);
        occurrences += figures.occurrences;
    }
    Check(occurrences == static_cast<int>(analysis.occurrences.size()));
    const std::string json = tally.ToJson();
    Check(std::none_of(json.begin(), json.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view expectedText = input.substr(0, lineEnd);
    const std::string_view typedText = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const std::u32string expected = spelling::DecodeUtf8(expectedText), typed = spelling::DecodeUtf8(typedText);

    const spelling::WordAnalysis analysis = spelling::AnalyseWord(expectedText, typedText);
    CheckOccurrences(analysis, expected);
    CheckSteps(analysis, expected, typed);
    spelling::SpellingTally tally;
    tally.Add(analysis);
    CheckTally(tally, analysis);

    const spelling::WordAnalysis itself = spelling::AnalyseWord(expected, expected);
    Check(itself.extra.empty());
    Check(std::all_of(itself.occurrences.begin(), itself.occurrences.end(),
                      [](const spelling::Occurrence& occurrence) { return occurrence.right; }));
    return 0;
}

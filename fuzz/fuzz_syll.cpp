// Any word splits to the end: its first syllable is an upper-cased start of
// the word without its trailing marks, and every unknown letter is reported
// as a rest of that word, without a message box.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exercise/Syll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AnsiString word(std::string(reinterpret_cast<const char*>(data), size));
    const FirstSyllableResult result = FindFirstSyllable(word);
    AnsiString trimmed = word;
    while (!trimmed.empty() && std::string(".!,?").find(trimmed.back()) != std::string::npos) trimmed.pop_back();
    if (result.syllable.size() > trimmed.size()) std::abort();
    if (result.syllable != trimmed.UpperCase().substr(0, result.syllable.size())) std::abort();
    for (const AnsiString& rest : result.unknownRests)
        if (rest.empty() || !trimmed.ends_with(rest)) std::abort();
    return 0;
}

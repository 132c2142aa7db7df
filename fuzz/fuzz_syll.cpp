// Any word splits to the end: its first syllable is an upper-cased start of
// the word without its trailing marks, and every unknown letter is reported
// as a rest of that word, without a message box.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "exercise/Syll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AnsiString word(std::string(reinterpret_cast<const char*>(data), size));
    const FirstSyllableResult result = FindFirstSyllable(word);
    AnsiString trimmed = word;
    while (!trimmed.empty() && std::string(".!,?").find(trimmed.back()) != std::string::npos) trimmed.pop_back();
    Check(result.syllable.size() <= trimmed.size());
    Check(result.syllable == trimmed.UpperCase().substr(0, result.syllable.size()));
    for (const AnsiString& rest : result.unknownRests) Check(!rest.empty() && trimmed.ends_with(rest));
    return 0;
}

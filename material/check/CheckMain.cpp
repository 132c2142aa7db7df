// kw-check: the bundled material's own checks over the staged phrase list
// (phrases per level, spelling rules of the missing words, answers used too
// often, prompts ending in a lone preposition).  Prints the share of missing
// words that practise a spelling rule per level and every problem; a problem
// stops the build.
//
// Usage: kw-check PHRASES.txt
// Exit codes: 0 the material passes, 1 it does not or cannot be read, 2 usage error.

#include <iostream>

#include "check/MaterialChecks.h"
#include "common/PhraseSource.h"
#include "common/ToolMain.h"
#include "sounds/Synthesis.h"

int main(int argc, char** argv) {
    return RunTool("kw-check", "PHRASES.txt", argc, 1, [&] {
        const LoadedPhrases phrases = LoadStagedPhrases(argv[1]);
        const MaterialReport report = CheckMaterial(phrases.material, SampleRules(), SpeechInput);
        std::cout << report.levels;
        if (!report.problems.empty()) {
            std::string text = "the material falls short:";
            for (const std::string& p : report.problems) text += "\n  " + p;
            throw MaterialError(text);
        }
    });
}

/*
 * Turns one text into the package's samples by running two programs in turn, which hand audio on
 * as files in the caller's work folder. Speak respells the text, has espeak-ng write a wave, has
 * sox turn that into raw samples, then trims, pads and levels them in memory. The intermediate
 * file names are fixed, so calls that run at the same time need separate work folders. Failed
 * programs and silent results both surface as MaterialError.
 */
#include "sounds/Synthesis.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "common/MaterialError.h"
#include "data/Material.h"

extern char** environ;

AnsiString SpeechInput(const AnsiString& text) {
    AnsiString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || text[i - 1] == ' ';
        // A character must follow the space: "w domu" becomes "wdomu", while a "w" that ends the
        // text is left for the step below.
        const bool loneW = (text[i] == 'w' || text[i] == 'W') && i + 2 < text.size() && text[i + 1] == ' ';
        out += text[i];
        if (wordStart && loneW) ++i;  // the space after it
    }
    // A lone "w" or "z" as the last word, marks after it kept.
    const AnsiString bare = StripTrailingMarks(out);
    const std::size_t last = bare.rfind(' ');
    // Without a space the whole text is the last word. For "Kot w" the space is at 3, so the "w"
    // after it is replaced and the result is "Kot [[v]]".
    const AnsiString lastWord = bare.substr(last == AnsiString::npos ? 0 : last + 1);
    if (lastWord.size() == 1) {
        const char c = static_cast<char>(cp1250::ToLower(static_cast<unsigned char>(lastWord[0])));
        if (c == 'w' || c == 'z')
            out = bare.substr(0, bare.size() - 1) + (c == 'w' ? "[[v]]" : "[[z]]") + out.substr(bare.size());
    }
    return out;
}

void RunProgram(const std::vector<std::string>& arguments) {
    // These pointers borrow the strings of `arguments`, which outlive the spawn; the list must end
    // with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The return value is itself the error number, with 0 for success.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw MaterialError(arguments[0] + ": cannot be started (is it installed?)");

    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again. Waiting
    // for this pid keeps one thread from collecting another's child.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw MaterialError(arguments[0] + ": lost while running");
    }
    // The exit status has a meaning only after a normal exit, so a child killed by a signal is
    // caught by the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& a : arguments) command += (command.empty() ? "" : " ") + a;
        throw MaterialError("failed: " + command);
    }
}

wave::Samples ReadSoundFile(const std::filesystem::path& file, const std::filesystem::path& work) {
    const std::filesystem::path raw = work / "resampled.raw";
    // -D: no dither, so the same sound always gives the same samples; -c 1
    // mixes the channels down.
    RunProgram({"sox", "-D", "-V1", file.string(), "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1",
                raw.string(), "rate", "-v", std::to_string(wave::kSampleRate)});
    std::ifstream in(raw, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return wave::FromRawBytes(bytes);
}

wave::Samples FinishSound(const wave::Samples& samples, const SpeechRecipe& recipe, double trimBelowDb) {
    // Trimming must come before padding, or it would cut the added silence off again.
    const wave::Samples trimmed = wave::TrimSilence(samples, trimBelowDb, recipe.trimMarginSeconds);
    if (trimmed.empty()) throw MaterialError("the sound is silence");
    return wave::Normalise(wave::PadSilence(trimmed, recipe.padSeconds), recipe.level);
}

wave::Samples Speak(const AnsiString& text, const SpeechRecipe& recipe, const std::filesystem::path& work) {
    const std::filesystem::path spoken = work / "spoken.wav";
    // The text goes as one argument after "--", so nothing in it is read as an option.
    RunProgram({"espeak-ng", "-v", recipe.voice, "-s", std::to_string(recipe.wordsPerMinute), "-g",
                std::to_string(recipe.wordGapTenMs), "-w", spoken.string(), "--", SpeechInput(text).ToUtf8()});
    const wave::Samples samples = ReadSoundFile(spoken, work);
    // Only the finishing is covered, so a program that failed keeps its own message.
    try {
        return FinishSound(samples, recipe, recipe.trimBelowDb);
    } catch (const MaterialError&) {
        throw MaterialError("espeak-ng said nothing for \"" + text.ToUtf8() + "\"");
    }
}

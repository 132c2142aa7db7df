#pragma once
// The commands of tbz-pack that edit a therapist's material, on the
// authoring library (apps/authoring), the same code as the host's
// "Materiał" tab: add, remove, phrases and preview.  Each takes the
// arguments after its name (UTF-8) and returns the exit code: 0 done, 1 the
// package has a problem the command reports (a line no patient can do,
// named with its reason), 2 a usage error or a file that cannot be read or
// written.  Messages go to `err`, results to `out`.

#include <ostream>
#include <string>
#include <vector>

int AddPhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RemovePhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ListPhrases(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PreviewPhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Their lines of tbz-pack's help.
extern const char* const kMaterialCommandsHelp;

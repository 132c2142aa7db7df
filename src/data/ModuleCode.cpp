/*
 * Constant strings with static lifetime, so callers such as the material loader can keep the
 * pointers without copying.
 */
#include "data/ModuleCode.h"

namespace kw {
const char* const kModuleCode = "Kwelmor";
const char* const kPackageFileName = "tbz_Kwelmor.dat";
const char* const kLogSource = "tbz_Kwelmor";
const char* const kMaterialEntry = "Kwelmor.txt";
const char* const kDisplayName = "Kwelmor Trelvan";
const char* const kShortName = "Trelvan";
}  // namespace kw

#pragma once
// One soak run in one process: the real module loaded with dlopen from the
// host folder of this program (where the package lies), training sessions
// back to back in virtual time with random settings and random input, and
// the invariants checked after every event.

#include <cstdint>
#include <string>

namespace soak {

struct RunOptions {
    std::string module;     // path of tbz_Kwelmor.so
    double hours = 1.0;     // virtual hours of training
    std::uint32_t seed = 1;
    std::string label;      // which package, for the report
};

struct Figures {
    long sessions = 0;
    long tasks = 0;
    long events = 0;
    long checks = 0;
    long peakKiB = 0;
    double virtualHours = 0;
};

// Runs the sessions; on a broken invariant prints the seed, the label and the
// steps that led to it to standard error and returns false.
bool Run(const RunOptions& options, Figures& figures);

}  // namespace soak

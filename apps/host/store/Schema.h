#pragma once
// The database schema of the host, one migration per version.  A database
// records its version in SQLite's user_version; opening it applies the
// migrations it lacks, each in a transaction of its own, in order.

#include <vector>

namespace schema {

struct Migration {
    int version;                         // the version this migration reaches
    std::vector<const char*> statements;
};

// Every migration, oldest first; the last one's version is kCurrentVersion.
const std::vector<Migration>& Migrations();

inline constexpr int kCurrentVersion = 2;

}  // namespace schema

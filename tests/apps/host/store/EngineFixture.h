#pragma once
// The store's tests that hold for both engines run on each, one case per
// engine (StoreOnEachEngine): a database is a file in the test's scratch
// folder or a database of its own on the test run's PostgreSQL server
// (common/PostgresServer.h), connected to as its superuser.

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>
#include <ostream>

#include "apps/host/store/StoreFixture.h"
#include "common/PostgresServer.h"
#include "common/QtPrinters.h"

namespace storetest {

enum class Engine { Sqlite, Postgres };

inline const char* EngineName(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }
inline void PrintTo(Engine engine, std::ostream* os) { *os << EngineName(engine); }

struct StoreOnEachEngine : StoreTest, ::testing::WithParamInterface<Engine> {
    // The database called `name` on this case's engine, made empty at the
    // first call: a file's path or a server's address.
    QString Location(const char* name) {
        if (GetParam() == Engine::Sqlite) return Path(name);
        auto& database = databases_[name];
        if (!database) database = std::make_unique<pgtest::Database>(QString::fromLatin1(name));
        return database->Uri();
    }
    pgtest::Database& ServerDatabase(const char* name) {
        Location(name);
        return *databases_.at(name);
    }

private:
    std::map<std::string, std::unique_ptr<pgtest::Database>> databases_;
};

inline std::string EngineCaseName(const ::testing::TestParamInfo<Engine>& info) { return EngineName(info.param); }

}  // namespace storetest

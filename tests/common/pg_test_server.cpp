// The test run's PostgreSQL server, as a CTest fixture (tests/common/PostgresServer.h):
//
//   pg_test_server start INFO   stops a server an earlier run left behind (a
//                               run that was killed), starts a new one and
//                               describes it in INFO
//   pg_test_server stop INFO    stops it and removes its folder and INFO
//   pg_test_server hold INFO    starts a private server (with its watchdog),
//                               describes it in INFO and waits to be killed
//                               (the harness's own test)
//
// Exits 0 when done, 1 with the reason on stderr.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <stdexcept>

#include "common/PostgresServer.h"

using pgtest::PostgresServer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pg_test_server start|stop|hold INFO\n");
        return 1;
    }
    const QString command = argv[1];
    const QString info = QFile::decodeName(argv[2]);
    try {
        if (command == "stop" || command == "start") {
            if (auto stale = PostgresServer::Attach(info)) stale->Discard();
            QFile::remove(info);
        }
        if (command == "start") {
            pgtest::ServerOptions options;
            options.watchdog = false;
            auto server = PostgresServer::Start(options);
            server->WriteInfo(info);
            server->Detach();
            std::printf("PostgreSQL test server on port %d in %s\n", server->Port(), qPrintable(server->Folder()));
        } else if (command == "hold") {
            auto server = PostgresServer::Start();
            server->WriteInfo(info);
            for (;;) ::pause();
        } else if (command != "stop") {
            std::fprintf(stderr, "unknown command %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

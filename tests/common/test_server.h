#pragma once

#include <QString>

// The PostgreSQL server the tests run on: KOLVEX_TEST_PG (postgresql://USER@HOST:PORT/DB of a user who may
// create databases) when KOLVEX_TEST_ENGINE=postgresql, else empty. On it every TestDataRoot keeps its working
// data in a database of its own, copied from the shipped data.sqlite, named by the root's kolvexana.ini (which
// RunCli passes to kolvex-cli) and dropped when the test program ends.
QString TestServer();
// Runs a statement (CREATE / DROP DATABASE) on the test server's own database; false, with a warning, when it
// fails.
bool RunOnTestServer(const QString &sql);

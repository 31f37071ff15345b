#pragma once

#include "app/outcome.h"

#include <QSqlDatabase>
#include <QString>

class Tdm;

struct MigrationSummary
{
    int tables = 0;
    qint64 rows = 0;
};

// Copies the working data of dm's data root (data.sqlite, at the current structure) into the empty server
// database named by address (postgresql://...), in one transaction: the tables are created, every row is
// copied, the generated keys continue after the copied ones, and the row count and the sum of every number
// column of each table are compared with the source before anything is committed. A target that already
// holds tables is refused.
Outcome<MigrationSummary> MigrateToServer(Tdm &dm, const QString &address);

// Moves the generated keys of every table of a server database past the largest key stored (after rows were
// written with their keys given). Throws SqlError.
void MoveGeneratedKeysPastStored(const QSqlDatabase &db);

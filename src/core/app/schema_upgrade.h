#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Tdm;

// The structure versions of the three databases, stored in each database. A database below version 1 was
// made before versions were stored and is brought up by looking at its columns.
constexpr int WorkingDataSchema = 4;
constexpr int CodeListSchema = 1;
constexpr int TariffSchema = 1;

// Brings the three databases to the current structure and records targetVersion in verzia.
// Returns one line per change made (empty when nothing changed). Each database's changes run in one
// transaction, the working data's first; on an error (SqlError) nothing of the failing database's run is
// kept and verzia keeps its old value when the working data failed.
QStringList UpgradeSchema(Tdm &dm, const QString &targetVersion);

// Creates the working data's tables (empty, at the current structure) in an empty server database, inside
// the caller's transaction. Throws SqlError.
void CreateWorkingDataStructure(const QSqlDatabase &db);

// The version stored in verzia ("" when the table has no row).
QString StoredVersion(Tdm &dm);

#pragma once

#include <QString>
#include <QStringList>

class Tdm;

// Brings the three databases to the current structure and records targetVersion in verzia.
// Returns one line per change made (empty when nothing changed). Each database's changes run in one
// transaction; on an error (SqlError) nothing of that run is kept and verzia keeps its old value.
QStringList UpgradeSchema(Tdm &dm, const QString &targetVersion);

// The version stored in verzia ("" when the table has no row).
QString StoredVersion(Tdm &dm);

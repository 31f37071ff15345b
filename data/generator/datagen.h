#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QString>

namespace datagen {

// Runs every statement of an SQL script file (statements end with ';' at the end of a line).
// Returns an empty string on success, otherwise the error.
QString runScript(QSqlDatabase &db, const QString &path);

// Fill the code-list database (cis) and the tariff database (cs) from the sources under srcDir.
QString buildCodeLists(QSqlDatabase &db, const QDir &srcDir);
QString buildTariff(QSqlDatabase &db, const QDir &srcDir);

} // namespace datagen

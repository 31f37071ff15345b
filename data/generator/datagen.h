#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace datagen {

// Runs every statement of an SQL script file (statements end with ';' at the end of a line).
// Returns an empty string on success, otherwise the error.
QString runScript(QSqlDatabase &db, const QString &path);

// Fill the code-list database (cis) and the tariff database (cs) from the sources under srcDir.
QString buildCodeLists(QSqlDatabase &db, const QDir &srcDir);
QString buildTariff(QSqlDatabase &db, const QDir &srcDir);

// Fills the one-row table verzia (verzia, popis, popis_enu) from a source with verzia;popis_sk;popis_en.
QString buildVersion(QSqlDatabase &db, const QString &source);

// Splits a tariff text into lines of at most width characters at word boundaries (a longer word stays
// whole); the first line starts with prefix.
QStringList wrapTariffText(const QString &prefix, const QString &text, int width);

} // namespace datagen

#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Finding a user or a reporting unit by what people call it, for the commands that name them (the windows
// pick them from a list). Among several rows of the same name (other periods) the one valid on `day` is
// taken, else the one that starts last. Throws SqlError.

// The unit written as "DIC" or "DIC/OJ" (no organisational unit, blank or "000", matches "DIC" alone);
// 0 when there is none.
int UnitByName(const QSqlDatabase &db, const QString &unit, const QDate &day);
// The user with the login name; 0 when there is none.
int UserByName(const QSqlDatabase &db, const QString &meno, const QDate &day);
// The assignment of the user to the unit valid on `day`, else the one that starts last; with a valid `from`,
// the one that starts on that day. 0 when there is none.
int AssignmentOf(const QSqlDatabase &db, int iduzivatel, int idsubjekt, const QDate &day, const QDate &from = {});

/*
 * Finds users, units and assignments by their names or keys among rows that may repeat over
 * different validity periods. Each public function prepares a query whose first three columns are
 * the id, the start date and the end date, and hands it to chosen. chosen walks every row and
 * keeps the best one. An optional filter lets a caller skip rows by further columns that its query
 * adds.
 */
#include "users/record_lookup.h"

#include "app/sqlvalue.h"
#include "users/validity.h"

#include <QSqlQuery>
#include <functional>

namespace {

// The first row of the statement's result in the order of choice: valid on the day first, then by start.
int chosen(
    QSqlQuery &q, const QDate &day, const std::function<bool()> &matches = [] { return true; })
{
    execOrThrow(q);
    int best = 0;
    bool bestValid = false;
    QDate bestFrom;
    while (q.next()) {
        if (!matches())
            continue;
        const QDate from = dateFromSql(q.value(1));
        const bool valid = IsValidOn(from, dateFromSql(q.value(2)), day);
        // The first matching row is taken outright; after that a valid row replaces an invalid
        // one, and between rows of equal validity the later start wins. E.g. if row A is valid and
        // row B is invalid but starts later, A is chosen.
        if (best == 0 || (valid && !bestValid) || (valid == bestValid && from > bestFrom)) {
            best = q.value(0).toInt();
            bestValid = valid;
            bestFrom = from;
        }
    }
    return best;
}

} // namespace

int UnitByName(const QSqlDatabase &db, const QString &unit, const QDate &day)
{
    const qsizetype slash = unit.indexOf(QLatin1Char('/'));
    // The text before the slash is the DIC and the text after it the OJ, both trimmed; with no
    // slash the OJ is empty. E.g. "SK1 / 000" gives DIC "SK1" and OJ "000".
    const QString dic = (slash < 0 ? unit : unit.left(slash)).trimmed();
    const QString oj = slash < 0 ? QString() : unit.mid(slash + 1).trimmed();
    const auto withoutOj = [](const QString &o) { return o.isEmpty() || o == QLatin1String("000"); };
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT idsubjekt,platnostod,platnostdo,oj FROM subjekt WHERE dic=:dic"));
    q.bindValue(QStringLiteral(":dic"), dic);
    return chosen(q, day, [&] {
        const QString rowOj = q.value(3).toString().trimmed();
        // Blank and "000" both mean no organisational unit, so "SK1" alone matches a row whose OJ
        // is "000".
        return rowOj == oj || (withoutOj(rowOj) && withoutOj(oj));
    });
}

int UserByName(const QSqlDatabase &db, const QString &meno, const QDate &day)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT iduzivatel,platnostod,platnostdo FROM uzivatel WHERE meno=:meno"));
    q.bindValue(QStringLiteral(":meno"), meno);
    return chosen(q, day);
}

int AssignmentOf(const QSqlDatabase &db, int iduzivatel, int idsubjekt, const QDate &day, const QDate &from)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT iduzivatelvsubjekt,platnostod,platnostdo FROM uzivatelvsubjekt "
                                     "WHERE iduzivatel=:iduzivatel AND idsubjekt=:idsubjekt"));
    q.bindValue(QStringLiteral(":iduzivatel"), iduzivatel);
    q.bindValue(QStringLiteral(":idsubjekt"), idsubjekt);
    // An invalid from accepts every row; a valid one keeps only the rows starting on that day.
    return chosen(q, day, [&] { return !from.isValid() || dateFromSql(q.value(1)) == from; });
}

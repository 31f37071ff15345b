/*
 * Maps each edited column of the verzia table to a ProgramSettings member through
 * settingsColumns(), so read and write walk one shared list and a column's name always stays
 * paired with its member. read takes the first row of SELECT * and skips a listed column the row
 * lacks, leaving that member at its default. write builds one UPDATE over every listed column and
 * binds each value by its member's type. tryRead wraps read for callers that want an Outcome
 * rather than an exception.
 */
#include "app/settings_row.h"

#include "app/sql_outcome.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <type_traits>

const QList<SettingsColumn> &settingsColumns()
{
    using P = ProgramSettings;
    // A function-local static, built on the first call; read and write both walk this one list in
    // the same order.
    static const QList<SettingsColumn> list = {
        {"popis_rovn", &P::sameDescription}, {"popis_rozd", &P::differentDescription},
        {"tlac_pruh", &P::printStripes},     {"enter_as_tab", &P::enterAsTab},
        {"enter_in_memo", &P::enterInMemo},  {"aut_suma", &P::automaticSum},
        {"proxyserver", &P::proxy},          {"proxyhost", &P::proxyHost},
        {"proxyport", &P::proxyPort},        {"proxyauth", &P::proxyAuth},
        {"proxyname", &P::proxyUser},        {"proxypass", &P::proxyPassword},
        {"aktual", &P::updateCheck},         {"xmlparser", &P::msParser},
        {"webservice", &P::webService},
    };
    return list;
}

ProgramSettings ProgramSettings::read(const QSqlDatabase &db)
{
    ProgramSettings s;
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT * FROM verzia"));
    if (!q.next())
        return s;
    const QSqlRecord row = q.record();
    s.version = row.value(QStringLiteral("verzia")).toString();
    for (const SettingsColumn &c : settingsColumns()) {
        const int i = row.indexOf(QLatin1String(c.name));
        if (i < 0)
            continue;
        const QVariant value = row.value(i);
        // std::visit chooses the conversion by the member pointer's type: a bool column counts as
        // true when its integer value is not 0, so "1" gives true and NULL or "" gives false; an
        // int column takes toInt, so NULL gives 0.
        std::visit(
            [&](auto member) {
                using M = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<M, bool>)
                    s.*member = value.toInt() != 0;
                else if constexpr (std::is_same_v<M, int>)
                    s.*member = value.toInt();
                else
                    s.*member = value.toString();
            },
            c.member);
    }
    return s;
}

Outcome<ProgramSettings> ProgramSettings::tryRead(const QSqlDatabase &db)
{
    return sqlBoundary([&]() -> Outcome<ProgramSettings> { return read(db); });
}

void ProgramSettings::write(const QSqlDatabase &db) const
{
    QStringList assignments;
    for (const SettingsColumn &c : settingsColumns())
        assignments << QStringLiteral("%1=:%1").arg(QLatin1String(c.name));
    QSqlQuery q(db);
    // The statement has no WHERE, so it sets every row of verzia; with the listed columns it reads
    // "UPDATE verzia SET popis_rovn=:popis_rovn,tlac_pruh=:tlac_pruh,...", and verzia itself is
    // never written here.
    prepareOrThrow(q, QStringLiteral("UPDATE verzia SET ") + assignments.join(QLatin1Char(',')));
    for (const SettingsColumn &c : settingsColumns()) {
        const QString param = QLatin1Char(':') + QLatin1String(c.name);
        std::visit(
            [&](auto member) {
                using M = std::remove_cvref_t<decltype(this->*member)>;
                // Bools go in as 1 or 0, which read turns back into the same value through its
                // toInt() != 0 test.
                if constexpr (std::is_same_v<M, bool>)
                    q.bindValue(param, this->*member ? 1 : 0);
                else if constexpr (std::is_same_v<M, int>)
                    q.bindValue(param, this->*member);
                else
                    q.bindValue(param, textOrNull(this->*member));
            },
            c.member);
    }
    execOrThrow(q);
}

QString DatabaseContentVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT verzia FROM verzia"));
    return q.next() ? q.value(0).toString() : QString();
}

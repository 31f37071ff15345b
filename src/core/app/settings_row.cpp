#include "app/settings_row.h"

#include "app/sqlvalue.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

ProgramSettings ProgramSettings::read(const QSqlDatabase &db)
{
    ProgramSettings s;
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT * FROM verzia"));
    if (!q.next())
        return s;
    const QSqlRecord row = q.record();
    // A column that an old file does not have yet keeps its default; an empty one means no.
    const auto flag = [&row](const char *column, bool &target) {
        const int i = row.indexOf(QLatin1String(column));
        if (i >= 0)
            target = row.value(i).toInt() != 0;
    };
    const auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    s.version = text("verzia");
    flag("popis_rovn", s.sameDescription);
    flag("popis_rozd", s.differentDescription);
    flag("enter_as_tab", s.enterAsTab);
    flag("enter_in_memo", s.enterInMemo);
    flag("aut_suma", s.automaticSum);
    flag("proxyserver", s.proxy);
    s.proxyHost = text("proxyhost");
    s.proxyPort = row.value(QStringLiteral("proxyport")).toInt();
    s.proxyUser = text("proxyname");
    flag("aktual", s.updateCheck);
    flag("xmlparser", s.msParser);
    flag("webservice", s.webService);
    return s;
}

QString DatabaseContentVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT verzia FROM verzia"));
    return q.next() ? q.value(0).toString() : QString();
}

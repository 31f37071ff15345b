/*
 * Runs the database work of the main window's first show and reports errors through the prompter
 * instead of throwing them. A failed schema upgrade does not stop the steps after it. The restart
 * check returns early and skips the currency refresh.
 */
#include "app/first_show.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/schema_upgrade.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "app/transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>

FirstShowOutcome RunFirstShowSteps(Tdm &dm, Prompter &prompter, const QString &programVersion)
{
    FirstShowOutcome outcome;
    // Read before UpgradeSchema runs, so the restart check uses the version the data had before
    // this start.
    const QString stored = StoredVersion(dm);
    try {
        outcome.changes = UpgradeSchema(dm, programVersion);
    } catch (const SqlError &e) {
        prompter.error(e.text());
    }
    // A stored "1.3.2" with program "1.4.0" restarts; a stored "1.3.3", or a program "1.3.2", does
    // not.
    if (stored != programVersion && CompareVersions(stored, QStringLiteral("1.3.3")) == -1 &&
        CompareVersions(programVersion, QStringLiteral("1.3.3")) >= 0) {
        prompter.inform(QCoreApplication::translate("Startup", "Aplikácia bude reštartovaná na uplatnenie nových štýlov"));
        outcome.restart = true;
        return outcome;
    }
    try {
        RefreshCurrencyList(dm);
    } catch (const SqlError &e) {
        prompter.error(e.text());
    }
    return outcome;
}

void RefreshCurrencyList(Tdm &dm)
{
    QString table = QStringLiteral("cube");
    if (!dm.languageCode.isEmpty()) {
        const QString english = table + QLatin1Char('_') + dm.languageCode.toLower();
        // The English list, for example "cube_enu", is used only when cis.sqlite has that table;
        // otherwise the Slovak table is read.
        if (dm.cis().tables().contains(english, Qt::CaseInsensitive))
            table = english;
    }
    QSqlQuery source(dm.cis());
    execOrThrow(source, QStringLiteral("SELECT kod, popis FROM %1").arg(table));

    // Any failing statement throws before tx.commit(), so the deletion is not committed.
    TransactionGuard tx(dm.db());
    QSqlQuery target(dm.db());
    execOrThrow(target, QStringLiteral("DELETE FROM cube"));
    prepareOrThrow(target, QStringLiteral("INSERT INTO cube(kod,popis) VALUES(:kod,:popis)"));
    while (source.next()) {
        // Both columns are trimmed on the way in.
        target.bindValue(QStringLiteral(":kod"), source.value(0).toString().trimmed());
        target.bindValue(QStringLiteral(":popis"), source.value(1).toString().trimmed());
        execOrThrow(target);
    }
    tx.commit();
}

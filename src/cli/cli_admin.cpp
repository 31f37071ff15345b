/*
 * Shared setup for the superuser commands. runAdmin opens the data, builds a prompter from --yes,
 * and wraps the work in one transaction that is committed only when the work returns Ok. rowOf
 * reads one row by its integer key.
 */
#include "cli_admin.h"

#include "cli_unit.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"

#include <QSqlQuery>

namespace cli {

bool readDate(const QString &text, QDate &date)
{
    if (text.isEmpty()) {
        date = QDate();
        return true;
    }
    // Only the ISO form parses; e.g. 2024-13-01 yields an invalid date and false.
    date = QDate::fromString(text, Qt::ISODate);
    return date.isValid();
}

int runAdmin(Context &ctx, const Options &o, const std::function<int(Tdm &, Prompter &)> &work)
{
    try {
        Tdm *dm = openAsSuperuser(ctx);
        if (!dm)
            return Refused;
        AnsweringPrompter prompter(o.has(QStringLiteral("--yes")));
        TransactionGuard tx(dm->db());
        const int status = work(*dm, prompter);
        // Any other status skips the commit, leaving the transaction to the guard.
        if (status == Ok)
            tx.commit();
        return status;
    } catch (const SqlError &e) {
        printError(e.text());
        return Refused;
    }
}

QSqlRecord rowOf(Tdm &dm, const QString &table, const QString &keyField, int id)
{
    QSqlQuery q(dm.db());
    // Table and key are the program's own identifiers.
    prepareOrThrow(q, QStringLiteral("SELECT * FROM %1 WHERE %2=:id").arg(table, keyField));
    q.bindValue(QStringLiteral(":id"), id);
    execOrThrow(q);
    // Only the first matching row is returned.
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace cli

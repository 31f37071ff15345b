// kolvex-cli --user NAME users [--valid] / units [--valid]: the users and the reporting units, for a
// Superpoužívateľ. Passwords and their hashes are never printed.
#include "cli.h"
#include "cli_unit.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "users/code_lists.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Converts the SQL value with dateFromSql and prints it as YYYY-MM-DD. An unreadable or empty date
// becomes an empty string.
QString date(const QVariant &value)
{
    const QDate d = dateFromSql(value);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Shared by users and units: the only option is the --valid flag, and no positionals are allowed.
int printList(cli::Context &ctx, int tag, const QStringList &fields)
{
    const auto o = cli::parseOptions(ctx, {{}, {QStringLiteral("--valid")}, {}, 0, 0});
    if (!o)
        return cli::Usage;
    // The data is opened only when the options are correct, and only for a superuser.
    Tdm *dm = cli::openAsSuperuser(ctx);
    if (!dm)
        return cli::Refused;
    const CodeListDef &def = CodeListDefinition(tag);
    ListOptions options;
    options.onlyValid = o->has(QStringLiteral("--valid"));
    // Column 1 sorts the rows by their key, so output order is stable.
    options.sortColumn = 1; // the key
    try {
        // The SQL comes from the code list definition with the running identity and today. Each
        // bind is applied by name before execution.
        const ListQuery list = CodeListQuery(dm->db(), def, options, dm->ident, dm->today());
        QSqlQuery q(dm->db());
        prepareOrThrow(q, list.sql);
        for (auto it = list.binds.cbegin(); it != list.binds.cend(); ++it)
            q.bindValue(it.key(), it.value());
        execOrThrow(q);
        while (q.next()) {
            // Each record starts with id taken from the list's key field, followed by the
            // requested columns in order.
            QList<std::pair<QString, QString>> record{{QStringLiteral("id"), q.value(def.keyField).toString()}};
            for (const QString &f : fields) {
                const QVariant v = q.value(f);
                // An empty column stays empty (a server's driver gives it the column's type: 0 for a number).
                record.append({f, v.isNull()                                ? QString()
                                  : f.startsWith(QLatin1String("platnost")) ? date(v)
                                                                            : v.toString()});
            }
            cli::printRecord(record);
        }
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

int runUsers(cli::Context &ctx)
{
    return printList(ctx, ListUsers,
                     {QStringLiteral("meno"), QStringLiteral("celemeno"), QStringLiteral("admin"),
                      QStringLiteral("zastupca"), QStringLiteral("idsubjekt"), QStringLiteral("platnostod"),
                      QStringLiteral("platnostdo")});
}

int runUnits(cli::Context &ctx)
{
    return printList(ctx, ListUnits,
                     {QStringLiteral("dic"), QStringLiteral("oj"), QStringLiteral("nazov"), QStringLiteral("ulica"),
                      QStringLiteral("psc"), QStringLiteral("obec"), QStringLiteral("zjedno"), QStringLiteral("zjednp"),
                      QStringLiteral("webmeno"), QStringLiteral("platnostod"), QStringLiteral("platnostdo")});
}

cli::Registrar regUsers("users", "--user NAME users [--valid]", runUsers);
cli::Registrar regUnits("units", "--user NAME units [--valid]", runUnits);

} // namespace

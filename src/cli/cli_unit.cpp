#include "cli_unit.h"

#include "cli.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "users/login.h"

#include <QCoreApplication>
#include <QSqlRecord>

namespace cli {

bool selectUnit(Tdm &dm, const QString &unit)
{
    if (!dm.ident.loggedIn()) {
        printError(QCoreApplication::translate("Cli", "Príkaz vyžaduje prihlásenie: --user MENO"));
        return false;
    }
    const qsizetype slash = unit.indexOf(QLatin1Char('/'));
    const QString dic = (slash < 0 ? unit : unit.left(slash)).trimmed();
    const QString oj = slash < 0 ? QString() : unit.mid(slash + 1).trimmed();
    try {
        for (const QSqlRecord &row : ValidUnitsOfUser(dm, dm.ident.iduzivatel)) {
            if (row.value(QStringLiteral("dic")).toString().trimmed() != dic)
                continue;
            const QString rowOj = row.value(QStringLiteral("oj")).toString().trimmed();
            if (slash >= 0 ? rowOj != oj : !(rowOj.isEmpty() || rowOj == QLatin1String("000")))
                continue;
            SwitchUnit(dm, row.value(QStringLiteral("idsubjekt")).toInt());
            return dm.ident.hasUnit();
        }
    } catch (const SqlError &e) {
        printError(e.text());
        return false;
    }
    printError(QCoreApplication::translate("Cli", "Používateľ %1 nemá priradenú spravodajskú jednotku %2")
                   .arg(dm.ident.celemeno.isEmpty() ? dm.ident.meno : dm.ident.celemeno, unit));
    return false;
}

} // namespace cli

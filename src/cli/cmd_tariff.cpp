// kolvex-cli tariff YEAR CODE [MONTH]: a commodity code in a year's tariff.
// kolvex-cli codes YEAR LIST: the rows of a code list valid today.
#include "cli.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "codelists/code_list_access.h"

#include <QCoreApplication>
#include <QSqlRecord>

namespace {

std::optional<int> parseInt(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

int runTariff(cli::Context &ctx)
{
    const auto year = ctx.args.size() >= 2 ? parseInt(ctx.args[0], 1, 9999) : std::nullopt;
    const auto month = ctx.args.size() == 3 ? parseInt(ctx.args[2], 1, 12) : std::optional<int>(0);
    if (!year || !month || ctx.args.size() > 3)
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const QString code = ctx.args[1].trimmed();
    try {
        const CodeListAccess access(*dm);
        const bool valid = access.IsTariffCodeValid(*year, code, *month);
        // the line valid in the month, or else the code's first line in any month
        const auto line = access.FirstTariffLine(*year, code, valid ? *month : 0);
        cli::printRecord({{QStringLiteral("table"), access.GetCS(*year)},
                          {QStringLiteral("valid"), valid ? QStringLiteral("yes") : QStringLiteral("no")},
                          {QStringLiteral("unit"), line ? line->mj : QString()},
                          {QStringLiteral("text"), line ? line->nazpolcs : QString()}});
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

int runCodes(cli::Context &ctx)
{
    static const QStringList lists = {QStringLiteral("krajina"),  QStringLiteral("krajinav"),
                                      QStringLiteral("region"),   QStringLiteral("obchod"),
                                      QStringLiteral("dod_podm"), QStringLiteral("druh_dopravy")};
    const auto year = ctx.args.size() == 2 ? parseInt(ctx.args[0], 1, 9999) : std::nullopt;
    if (!year || !lists.contains(ctx.args[1]))
        return cli::usageError(ctx, QStringLiteral("LIST: %1").arg(lists.join(QLatin1Char(' '))));
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const QString list = ctx.args[1];
    try {
        QSqlQuery q = CodeListAccess(*dm).ValidRows(*year, list);
        const bool obchod = list == QLatin1String("obchod");
        // delivery terms describe a code by its meaning (vyznam); a nature of transaction by its second digit
        const QString text = obchod                              ? QStringLiteral("popis2")
                             : list == QLatin1String("dod_podm") ? QStringLiteral("vyznam")
                                                                 : QStringLiteral("popis");
        const int textField = q.record().indexOf(text);
        while (q.next()) {
            QString popis = q.value(textField).toString();
            // a nature of transaction whose second digit has no text of its own is described by its first
            if (obchod && popis.trimmed().isEmpty())
                popis = q.value(QStringLiteral("popis1")).toString();
            if (obchod)
                cli::printRecord({{QStringLiteral("kod1"), q.value(QStringLiteral("kod1")).toString()},
                                  {QStringLiteral("kod2"), q.value(QStringLiteral("kod2")).toString()},
                                  {QStringLiteral("popis"), popis}});
            else
                cli::printRecord({{QStringLiteral("kod"), q.value(QStringLiteral("kod")).toString()},
                                  {QStringLiteral("popis"), popis}});
        }
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

cli::Registrar regTariff("tariff", "tariff YEAR CODE [MONTH]", runTariff);
cli::Registrar regCodes("codes", "codes YEAR LIST", runCodes);

} // namespace

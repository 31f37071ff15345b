// kolvex-cli --user NAME generate / regenerate: INSTAT/XML messages from the declarations of a reporting unit.
#include "cli.h"
#include "cli_prompter.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/cumulation.h"
#include "messages/message_generation.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>

namespace {

// --name value pairs and bare flags; false when an argument is not one of the known ones.
bool parseOptions(const QStringList &args, const QStringList &withValue, const QStringList &flags,
                  QMap<QString, QString> &out)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (flags.contains(a)) {
            out.insert(a, QString());
        } else if (withValue.contains(a) && i + 1 < args.size()) {
            out.insert(a, args[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// "YYYY-MM" as (year, month).
std::optional<std::pair<int, int>> period(const QString &text)
{
    const QDate d = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || text.size() != 7)
        return std::nullopt;
    return std::pair(d.year(), d.month());
}

// Opens the data, checks the login and makes the unit current; nullptr after a printed refusal.
Tdm *openUnit(cli::Context &ctx, const QString &unit, int &status)
{
    status = cli::Refused;
    Tdm *dm = ctx.openData();
    if (!dm)
        return nullptr;
    if (!dm->ident.loggedIn()) {
        cli::printError(QCoreApplication::translate("Cli", "Príkaz vyžaduje prihláseného používateľa (--user)"));
        return nullptr;
    }
    const QString dic = unit.section(QLatin1Char('/'), 0, 0);
    const QString oj = unit.contains(QLatin1Char('/')) ? unit.section(QLatin1Char('/'), 1) : QStringLiteral(" ");
    try {
        if (!useAssignedUnit(*dm, dic, oj)) {
            cli::printError(
                QCoreApplication::translate("Cli", "Spravodajská jednotka %1 nie je priradená používateľovi")
                    .arg(unit));
            return nullptr;
        }
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return nullptr;
    }
    return dm;
}

int finish(MessageGeneration &generation, const MessageGeneration::Outcome &outcome, const QString &file)
{
    if (!outcome.generated || !generation.save(file))
        return cli::Refused;
    cli::printRecord({{QStringLiteral("message"), generation.messageName},
                      {QStringLiteral("envelope"), generation.envelopeId},
                      {QStringLiteral("declarations"), QString::number(generation.declarationCount)}});
    return cli::Ok;
}

int runGenerate(cli::Context &ctx)
{
    QMap<QString, QString> o;
    if (!parseOptions(
            ctx.args,
            {QStringLiteral("--unit"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--out")},
            {QStringLiteral("--fold-small")}, o) ||
        !o.contains(QStringLiteral("--unit")) || !o.contains(QStringLiteral("--out"))) {
        cli::printError(QStringLiteral("usage: kolvex-cli --user NAME generate --unit DIC[/OJ] [--from YYYY-MM] "
                                       "[--to YYYY-MM] --out FILE [--fold-small]"));
        return cli::Usage;
    }
    PeriodSelection selection;
    for (const auto &[option, month, year] :
         {std::tuple(QStringLiteral("--from"), &selection.fromMonth, &selection.fromYear),
          std::tuple(QStringLiteral("--to"), &selection.toMonth, &selection.toYear)}) {
        if (!o.contains(option))
            continue;
        const auto p = period(o.value(option));
        if (!p) {
            cli::printError(QStringLiteral("%1: YYYY-MM expected").arg(option));
            return cli::Usage;
        }
        selection.limited = true;
        *year = QString::number(p->first);
        *month = p->second;
    }
    int status = cli::Refused;
    Tdm *dm = openUnit(ctx, o.value(QStringLiteral("--unit")), status);
    if (!dm)
        return status;
    cli::StderrPrompter prompter;
    FixedCumulationAnswers answers(o.contains(QStringLiteral("--fold-small")));
    MessageGeneration generation(*dm, prompter, answers);
    return finish(generation, generation.generate(MessagePage::Unsent, selection, std::nullopt),
                  o.value(QStringLiteral("--out")));
}

int runRegenerate(cli::Context &ctx)
{
    QMap<QString, QString> o;
    const QStringList needed = {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                                QStringLiteral("--number"), QStringLiteral("--out")};
    bool ok = parseOptions(ctx.args, needed, {}, o);
    for (const QString &n : needed)
        ok = ok && o.contains(n);
    const auto p = period(o.value(QStringLiteral("--period")));
    const QString flow = o.value(QStringLiteral("--flow"));
    bool numberOk = false;
    const int number = o.value(QStringLiteral("--number")).toInt(&numberOk);
    if (!ok || !p || !numberOk || (flow != QLatin1String("O") && flow != QLatin1String("P"))) {
        cli::printError(QStringLiteral("usage: kolvex-cli --user NAME regenerate --unit DIC[/OJ] --flow O|P "
                                       "--period YYYY-MM --number N --out FILE"));
        return cli::Usage;
    }
    int status = cli::Refused;
    Tdm *dm = openUnit(ctx, o.value(QStringLiteral("--unit")), status);
    if (!dm)
        return status;
    cli::StderrPrompter prompter;
    FixedCumulationAnswers answers(false);
    MessageGeneration generation(*dm, prompter, answers);
    SentDeclaration sent;
    sent.por_cislo = number;
    sent.nrok = p->first;
    sent.nmesiac = p->second;
    sent.pobocka = dm->ident.oj;
    sent.typ_hlasenia = flow;
    return finish(generation, generation.generate(MessagePage::Sent, {}, sent), o.value(QStringLiteral("--out")));
}

cli::Registrar regGenerate("generate",
                           "--user NAME generate --unit DIC[/OJ] [--from YYYY-MM] [--to YYYY-MM] --out FILE "
                           "[--fold-small]",
                           runGenerate);
cli::Registrar regRegenerate("regenerate",
                             "--user NAME regenerate --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE",
                             runRegenerate);

} // namespace

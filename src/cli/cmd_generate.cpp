// kolvex-cli --user NAME generate / regenerate: INSTAT/XML messages from the declarations of a reporting unit.
#include "cli.h"
#include "cli_prompter.h"
#include "cli_unit.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/cumulation.h"
#include "messages/generation_job.h"
#include "messages/message_generation.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// "YYYY-MM" as (year, month).
std::optional<std::pair<int, int>> period(const QString &text)
{
    // The day "-01" is appended so that a year-month parses as a date. The text must also be
    // exactly seven characters long, so "2023-04" gives (2023, 4).
    const QDate d = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || text.size() != 7)
        return std::nullopt;
    return std::pair(d.year(), d.month());
}

// Generates as a job on the unit's data (the command line shows no progress), then saves the message.
int generateAndSave(Tdm &dm, bool foldSmall, MessagePage page, const PeriodSelection &period,
                    const std::optional<SentDeclaration> &sent, const QString &file)
{
    // The prompter and the answers object are shared by the generation and the run. The answers
    // come from foldSmall, so the cumulation questions are not asked interactively.
    cli::StderrPrompter prompter;
    FixedCumulationAnswers answers(foldSmall);
    MessageGeneration generation(dm, prompter, answers);
    GenerationRun run(generation, prompter, answers);
    // The work runs as a job on the unit's data, and RunToEnd blocks until it finishes.
    DatabaseJob job(dm, generationWork(run, page, period, sent));
    const JobResult result = RunToEnd(job);
    if (!result.ok()) {
        // Only the first error of a failed job is printed.
        cli::printError(result.firstError());
        return cli::Refused;
    }
    // The run's result is taken into generation before save and before messageName, envelopeId and
    // declarationCount are printed.
    generation.adoptState(run.result);
    // A failed outcome or a failed save ends as Refused with nothing printed here.
    if (!run.outcome.ok() || !generation.save(file))
        return cli::Refused;
    cli::printRecord({{QStringLiteral("message"), generation.messageName},
                      {QStringLiteral("envelope"), generation.envelopeId},
                      {QStringLiteral("declarations"), QString::number(generation.declarationCount)}});
    return cli::Ok;
}

int runGenerate(cli::Context &ctx)
{
    // --unit and --out are required. --from and --to are optional values, and --fold-small is a
    // flag.
    const auto o = cli::parseOptions(
        ctx, {{QStringLiteral("--unit"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--out")},
              {QStringLiteral("--fold-small")},
              {QStringLiteral("--unit"), QStringLiteral("--out")},
              0,
              0});
    if (!o)
        return cli::Usage;
    PeriodSelection selection;
    // Both optional bounds are handled the same way through pointers into selection. For example,
    // --from 2023-01 sets fromYear to "2023" (a string) and fromMonth to 1. Either bound on its
    // own sets limited.
    for (const auto &[option, month, year] :
         {std::tuple(QStringLiteral("--from"), &selection.fromMonth, &selection.fromYear),
          std::tuple(QStringLiteral("--to"), &selection.toMonth, &selection.toYear)}) {
        if (!o->has(option))
            continue;
        const auto p = period(o->value(option));
        if (!p)
            return cli::usageError(ctx, QStringLiteral("%1: YYYY-MM expected").arg(option));
        selection.limited = true;
        *year = QString::number(p->first);
        *month = p->second;
    }
    // The unit is opened only after every argument has been checked.
    Tdm *dm = cli::openUnit(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    // A new message covers the unsent declarations in the selection, with no sent declaration
    // given.
    return generateAndSave(*dm, o->has(QStringLiteral("--fold-small")), MessagePage::Unsent, selection, std::nullopt,
                           o->value(QStringLiteral("--out")));
}

int runRegenerate(cli::Context &ctx)
{
    // All five options take values and all are required.
    const QStringList needed = {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                                QStringLiteral("--number"), QStringLiteral("--out")};
    const auto o = cli::parseOptions(ctx, {needed, {}, needed, 0, 0});
    if (!o)
        return cli::Usage;
    const auto p = period(o->value(QStringLiteral("--period")));
    const QString flow = o->value(QStringLiteral("--flow"));
    bool numberOk = false;
    const int number = o->value(QStringLiteral("--number")).toInt(&numberOk);
    // The flow must be exactly "O" or "P", and --number must parse as an integer.
    if (!p || !numberOk || (flow != QLatin1String("O") && flow != QLatin1String("P")))
        return cli::usageError(ctx);
    Tdm *dm = cli::openUnit(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    SentDeclaration sent;
    sent.por_cislo = number;
    sent.nrok = p->first;
    sent.nmesiac = p->second;
    // The branch is taken from the opened unit, not from the options.
    sent.pobocka = dm->ident.oj;
    sent.typ_hlasenia = flow;
    // Regeneration never folds small items and has no period selection; the single sent
    // declaration chooses what is generated.
    return generateAndSave(*dm, false, MessagePage::Sent, {}, sent, o->value(QStringLiteral("--out")));
}

cli::Registrar regGenerate("generate",
                           "--user NAME generate --unit DIC[/OJ] [--from YYYY-MM] [--to YYYY-MM] --out FILE "
                           "[--fold-small]",
                           runGenerate);
cli::Registrar regRegenerate("regenerate",
                             "--user NAME regenerate --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE",
                             runRegenerate);

} // namespace

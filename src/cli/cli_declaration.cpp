/*
 * Common handling for commands that act on one declaration: the option set that names it, the
 * check that turns those options into a DeclarationRef, and the runner. The runner opens the unit,
 * does the work with a --yes prompter and prints either the outcome's fields or the refusal.
 * Unlike the item commands, a given --number must be positive here, and the flow is compared with
 * FlowDispatch and FlowArrival.
 */
#include "cli_declaration.h"

#include "app/sqlvalue.h"
#include "declarations/declaration_records.h"

#include <QCoreApplication>

namespace cli {

OptionSpec declarationOptions(const QStringList &values, const QStringList &flags, bool numberOptional, int maxArgs)
{
    OptionSpec accepted{
        {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"), QStringLiteral("--number")},
        {QStringLiteral("--yes")},
        {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period")},
        0,
        maxArgs};
    // --unit, --flow and --period are always required; --number joins them unless the command may
    // start a new declaration.
    if (!numberOptional)
        accepted.required << QStringLiteral("--number");
    // Extra value options and flags are appended to the common ones, so a command lists only what
    // it adds.
    accepted.values << values;
    accepted.flags << flags;
    return accepted;
}

std::optional<int> positiveNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Zero, negatives and non-numbers give nothing; e.g. "0" and "-3" fail, "12" gives 12.
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

std::optional<DeclarationRef> declarationRef(const Context &ctx, const Options &o)
{
    DeclarationRef ref;
    ref.flow = o.value(QStringLiteral("--flow"));
    const std::optional<Period> period = parsePeriod(o.value(QStringLiteral("--period")));
    const QString number = o.value(QStringLiteral("--number"));
    const std::optional<int> n = positiveNumber(number);
    // A missing --number is allowed here; only a given but non-positive one is refused.
    if (!period || (ref.flow != FlowDispatch && ref.flow != FlowArrival) || (!number.isEmpty() && !n)) {
        usageError(ctx);
        return std::nullopt;
    }
    ref.year = period->year;
    ref.month = period->month;
    ref.number = n.value_or(0);
    return ref;
}

int runOnDeclaration(Context &ctx, const Options &o, const std::function<DeclarationOutcome(Tdm &, Prompter &)> &work,
                     const OutcomeFields &fields)
{
    try {
        Tdm *dm = openUnit(ctx, o.value(QStringLiteral("--unit")));
        if (!dm)
            return Refused;
        AnsweringPrompter prompter(o.has(QStringLiteral("--yes")));
        const DeclarationOutcome out = work(*dm, prompter);
        if (!out.ok) {
            if (!out.message.isEmpty())
                printError(out.message);
            // When the outcome sets sentRefused, the options --correct and --reopen are shown as
            // the ways forward.
            if (out.sentRefused)
                printError(QCoreApplication::translate(
                    "Cli", "--correct: Vytvoriť opravné hlásenie; --reopen: Opraviť chybné položky a označiť "
                           "hlásenie ako neodoslané"));
            return Refused;
        }
        // Success prints one record built by the caller's fields function, such as
        // declarationFields.
        printRecord(fields(out));
        return Ok;
    } catch (const SqlError &e) {
        printError(e.text());
        return Refused;
    }
}

QList<std::pair<QString, QString>> declarationFields(const DeclarationOutcome &out)
{
    return {{QStringLiteral("number"), QString::number(out.number)},
            {QStringLiteral("correction"), QString::number(out.correction)},
            {QStringLiteral("state"), QString::number(out.state)}};
}

} // namespace cli

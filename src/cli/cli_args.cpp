/*
 * Parses arguments for the command line. The prompter prints every message and question on
 * standard error and answers from the --yes flag. The period parser reads YYYY-MM. The
 * item-command parser combines both with the option rules, checks the values beyond what
 * parseOptions checks, and prints the usage itself when they fail.
 */
#include "cli_args.h"

#include "cli.h"
#include "cli_unit.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace cli {

void AnsweringPrompter::inform(const QString &text)
{
    printError(text);
}

void AnsweringPrompter::warn(const QString &text)
{
    printError(text);
}

void AnsweringPrompter::error(const QString &text)
{
    printError(text);
}

bool AnsweringPrompter::ask(const QString &question, const QString &)
{
    // The answer is appended to the question so the output shows what was decided; e.g. with --yes
    // the question ends in " -> Áno".
    printError(question +
               (m_yes ? QCoreApplication::translate("Cli", " -> Áno") : QCoreApplication::translate("Cli", " -> Nie")));
    return m_yes;
}

int AnsweringPrompter::askChoice(const QString &question, const QString &, const QStringList &)
{
    printError(question);
    // A flag cannot pick a button, so -1 is returned instead of a button index.
    return -1;
}

std::optional<Period> parsePeriod(const QString &text)
{
    // The month is not range-checked here; e.g. 2024-13 parses as year 2024, month 13, while 24-1
    // fails on the year.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Period{m.captured(1).toInt(), m.captured(2).toInt()};
}

std::optional<std::pair<Options, ItemTarget>> parseItemCommand(const Context &ctx, int maxArgs)
{
    const auto o = parseOptions(ctx, {{QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                                       QStringLiteral("--number")},
                                      {QStringLiteral("--yes")},
                                      {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period")},
                                      0,
                                      maxArgs});
    if (!o)
        return std::nullopt;
    ItemTarget target;
    target.flow = o->value(QStringLiteral("--flow"));
    const QString number = o->value(QStringLiteral("--number"));
    const std::optional<Period> p = parsePeriod(o->value(QStringLiteral("--period")));
    bool numberOk = true;
    // An absent --number leaves number at 0, a new declaration; a non-numeric one clears numberOk.
    if (!number.isEmpty())
        target.number = number.toInt(&numberOk);
    // Negative numbers and flows other than O or P are refused; the comparison is case-sensitive,
    // so --flow o fails.
    if (!p || !numberOk || target.number < 0 ||
        (target.flow != QLatin1String("O") && target.flow != QLatin1String("P"))) {
        usageError(ctx);
        return std::nullopt;
    }
    target.year = p->year;
    target.month = p->month;
    return std::pair(*o, target);
}

} // namespace cli

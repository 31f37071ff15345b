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
    printError(question +
               (m_yes ? QCoreApplication::translate("Cli", " -> Áno") : QCoreApplication::translate("Cli", " -> Nie")));
    return m_yes;
}

int AnsweringPrompter::askChoice(const QString &question, const QString &, const QStringList &)
{
    printError(question);
    return -1;
}

std::optional<Period> parsePeriod(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Period{m.captured(1).toInt(), m.captured(2).toInt()};
}

} // namespace cli

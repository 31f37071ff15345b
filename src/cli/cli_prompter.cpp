/*
 * StderrPrompter sends every message and question to standard error. Messages are counted, while
 * questions answer No, or -1 for a choice.
 */
#include "cli_prompter.h"

#include "cli.h"

namespace cli {

void StderrPrompter::inform(const QString &text)
{
    ++messages;
    printError(text);
}

void StderrPrompter::warn(const QString &text)
{
    ++messages;
    printError(text);
}

void StderrPrompter::error(const QString &text)
{
    ++messages;
    printError(text);
}

bool StderrPrompter::ask(const QString &question, const QString &)
{
    printError(question);
    return false;
}

int StderrPrompter::askChoice(const QString &question, const QString &, const QStringList &)
{
    printError(question);
    return -1;
}

} // namespace cli

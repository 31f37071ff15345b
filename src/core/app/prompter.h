#pragma once

#include <QString>
#include <QStringList>

// The core asks and tells the user through this interface; the windows implement it with message
// boxes, tests with a script of answers and a record of what was said.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // A plain information message.
    virtual void inform(const QString &text) = 0;
    // A warning message (caption "Varovanie").
    virtual void warn(const QString &text) = 0;
    // An error message.
    virtual void error(const QString &text) = 0;
    // A Yes/No question; true for Yes. Caption is typically "Otázka" or "Varovanie".
    virtual bool ask(const QString &question, const QString &caption) = 0;
    // A question with several buttons; returns the index of the chosen button, or -1 when cancelled.
    virtual int askChoice(const QString &question, const QString &caption, const QStringList &buttons) = 0;
};

#pragma once

#include "app/prompter.h"

#include <QCoreApplication>
#include <QString>

// Translation contexts of the users subsystem's core texts.
class UserTexts
{
    Q_DECLARE_TR_FUNCTIONS(Users)
};

// A check that failed: the message to show (empty when the user was already asked) and the field
// to focus, named by its column.
struct FieldProblem
{
    QString field;
    QString message;
};

// The window's own text, a line break and the database's text.
inline void ReportSqlError(Prompter &prompter, const QString &text, const QString &error)
{
    prompter.error(text + QLatin1Char('\n') + error);
}

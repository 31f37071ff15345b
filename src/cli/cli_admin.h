#pragma once

// Shared by the commands that set up units, users and their assignments (superusers only).
#include "cli.h"
#include "cli_args.h"

#include <QDate>
#include <QSqlRecord>
#include <functional>

namespace cli {

// A date YYYY-MM-DD; an empty text is no date (an open end). False for another form.
bool readDate(const QString &text, QDate &date);

// Opens the data for a superuser, runs the work in one transaction with a prompter answering as --yes says
// and commits when it returns Ok. A database error is printed and refuses.
int runAdmin(Context &ctx, const Options &o, const std::function<int(Tdm &, Prompter &)> &work);

// The row with the key, as the code-list window hands it on; an empty record when there is none.
QSqlRecord rowOf(Tdm &dm, const QString &table, const QString &keyField, int id);

} // namespace cli

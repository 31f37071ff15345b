#pragma once

#include <QString>
#include <QStringList>

class Tdm;
class Prompter;

struct FirstShowOutcome
{
    QStringList changes;  // what the schema upgrade changed
    bool restart = false; // the program must restart now (the message was shown)
};

// The database steps of the main window's first show: the schema upgrade to programVersion, the
// restart decision for data last used by a version below 1.3.3, and the refresh of the working
// currency list. Errors are shown through the prompter; the program keeps running.
FirstShowOutcome RunFirstShowSteps(Tdm &dm, Prompter &prompter, const QString &programVersion);

// Rebuilds the working copy of the currency list (cube in data.sqlite) from the code lists.
void RefreshCurrencyList(Tdm &dm);

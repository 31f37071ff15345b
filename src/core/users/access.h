#pragma once

#include "app/session.h"

#include <QList>
#include <QString>
#include <functional>

class Tdm;
class Prompter;

// The gate in front of a command. Nobody logged in: runs loginCommand (the login window) and refuses
// silently when still nobody is logged in. An empty set of priorities admits any user; otherwise the
// user's priority must be in the set (a priority outside 0-7 never matches), else the message is shown.
bool CheckRight(Tdm &dm, Prompter &prompter, const std::function<void()> &loginCommand,
                const QList<int> &priorities = {});

// The unit gate of the commands on declarations: the session must have a reporting unit.
bool CheckUnit(const Tident &ident, Prompter &prompter);

// The three panels of the main window's status bar (texts shown as plain text: "&" stays literal).
struct StatusTexts
{
    QString user;
    QString unit;
    QString orgUnit;
};
StatusTexts SessionStatusTexts(const Tident &ident);

// Portal passwords remembered for the run, one per reporting unit; never written anywhere.
class WebPassStore
{
public:
    // Remembers password for the unit unless it is empty or the unit already has one.
    void save(int idsubjekt, const QString &password);
    QString get(int idsubjekt) const;
    void clear(int idsubjekt);

private:
    QStringList m_ids;     // FPassIDs: unit identifiers as decimal text
    QStringList m_phrases; // FPassPhrases
};

#pragma once

#include "declarations/declaration_key.h"
#include "declarations/item_validation.h"

#include <QString>
#include <functional>

class CumulationAsker;
class Prompter;
class Tdm;

// The commands of the overview and the declaration window on one declaration of the current reporting unit,
// without the windows (scripts, ERP pipelines). Each command runs in one transaction: it is written whole or
// not at all. Questions go through the prompter; a refusal is told through it or returned in `message`.

// A declaration of the current reporting unit: flow ("O", "P"), period and sequence number.
struct DeclarationRef
{
    QString flow;
    int year = 0;
    int month = 0;
    int number = 0;
};

// How a change reaches a declaration that was sent: the choices of the dialog "Oprava hlásenia".
enum class SentChange {
    Refuse,  // neither: a sent declaration is refused
    Reopen,  // "Opraviť chybné položky a označiť hlásenie ako neodoslané"
    Correct, // "Vytvoriť opravné hlásenie"
};

struct DeclarationOutcome
{
    bool ok = false;
    QString message;          // the refusal not yet told through the prompter (empty when it was)
    bool sentRefused = false; // refused because the declaration was sent and SentChange::Refuse was given
    int number = 0;           // the declaration's sequence number (after the command)
    int month = 0;
    int polozka = 0;    // the item the command wrote (edit, delete, copy)
    int correction = 0; // oprava after the command
    int state = 0;      // stav after the command
    int items = 0;      // rows with an item number after the command
};

// "Hlásenie č. N za obdobie M/YYYY neexistuje".
QString NoSuchDeclaration(int number, int month, int year);

// One FIELD=VALUE of an item (column names of hlasenie; the member state and region by the flow's columns).
// False for an unknown field or a value that is not a number.
bool SetItemField(ItemValues &item, const QString &field, const QString &value, bool dispatch);

// "&Opraviť položku": changes the item through the item window's checks.
DeclarationOutcome EditItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent, int polozka,
                                   const std::function<void(ItemValues &)> &change);
// "Z&mazať položku".
DeclarationOutcome DeleteItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                                     int polozka);
// "&Kopírovať položku" (refused on a correction, where no item may be added).
DeclarationOutcome CopyItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                                   int polozka);
// "Zmeniť por.číslo" and "Zmeniť obdobie" (only the month; refused on a correction) with the text of their
// dialogs, checked as they check it.
DeclarationOutcome RenumberCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                                   const QString &newNumber);
DeclarationOutcome MoveCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                               const QString &newMonth);

// "Nulové hlásenie" for the period; a number other than 0 is then given to it as "Zmeniť por.číslo" does.
DeclarationOutcome NilDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref);
// "Z&rušiť", "Z&mazať", "Označiť hlásenie ako odoslané" and "Kumu&lovať" of the overview.
DeclarationOutcome CancelDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref);
DeclarationOutcome DeleteDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref);
DeclarationOutcome MarkSentCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref);
DeclarationOutcome CumulateCommand(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationRef &ref);

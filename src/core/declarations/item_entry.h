#pragma once

#include "declarations/item_validation.h"

#include <QList>
#include <QString>

class Prompter;
class Tdm;

// One item to add to a declaration of the current reporting unit without the windows (scripts, ERP pipelines).
struct NewItemRequest
{
    QString flow; // "O" or "P"
    int year = 0;
    int month = 0;
    int number = 0; // an existing declaration; 0 opens a new one with the next sequence number
    ItemValues item;
};

struct NewItemResult
{
    bool ok = false;
    int number = 0;  // the declaration's sequence number
    int polozka = 0; // the new item's number
    QString message; // the refusal not yet told through the prompter (empty when it was)
};

// Adds the item by the rules of the declaration and item windows: the header checks and the sequence number of
// a new declaration, the item checks (questions through the prompter), the item's storage and the closing rules.
NewItemResult AddItem(Tdm &dm, Prompter &prompter, const NewItemRequest &request);

// One line of the list of a unit's declarations.
struct DeclarationSummary
{
    QString flow;
    int year = 0;
    int month = 0;
    int number = 0;
    int kind = 0;       // zjedn
    int state = 0;      // stav
    int correction = 0; // oprava
    int items = 0;      // rows with an item number
};

// The declarations of the current reporting unit, by period, flow and number.
QList<DeclarationSummary> DeclarationSummaries(Tdm &dm);

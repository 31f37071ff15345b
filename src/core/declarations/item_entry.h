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

// Many items for one declaration, entered at once.
struct NewItemsRequest
{
    QString flow;
    int year = 0;
    int month = 0;
    int number = 0; // as in NewItemRequest
    QList<ItemValues> items;
    bool checkOnly = false; // check every item but write none
};

// Why one item of a batch was refused.
struct ItemRefusal
{
    int index = 0;      // the item's place in the request, from 0
    QString message;    // the first failing check (a question that was answered No included)
    bool asked = false; // the message is a question the prompter has already shown
};

struct NewItemsResult
{
    bool ok = false;
    int number = 0;    // the declaration's sequence number
    int firstItem = 0; // the first and last new item numbers
    int lastItem = 0;
    QString message;             // a refusal of the whole batch not yet told through the prompter
    QList<ItemRefusal> refusals; // every refused item, in request order
};

// Adds the items by the same rules as AddItem, all of them or none: one transaction, written only when every
// item passes its checks (and checkOnly is false). Each item is checked even after another was refused, so that
// all refusals are listed.
NewItemsResult AddItems(Tdm &dm, Prompter &prompter, const NewItemsRequest &request);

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

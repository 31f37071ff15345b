#pragma once

#include "declarations/declaration_records.h"
#include "declarations/item_validation.h"

#include <QSqlQuery>

class Tdm;

// Writing the items of a declaration. Each change runs in one transaction and throws SqlError on failure.

// The number of the next item: one above the highest, 1 for the first.
int NextItemNumber(Tdm &dm, const DeclarationKey &key);

// Inserts a checked item as the declaration's next item and returns its id. A nil declaration's header row
// gives way to the first item.
qint64 InsertItem(Tdm &dm, const THl &hl, const ItemValues &item, const ItemCheck &check);

// Stores a checked item over the row; a sent item becomes a changed one (stavpol 2), and the row is no
// longer the cumulation of its sources.
void UpdateItem(Tdm &dm, const THl &hl, qint64 idhlasenie, const ItemValues &item, const ItemCheck &check);

// The item's fields as stored (member state and region of the flow).
ItemValues ReadItem(Tdm &dm, qint64 idhlasenie, const QString &flow);

// Copies rows of hlasenie into another declaration: the item's own columns and zjedn of the source row, the
// target's identity and item number, unsent and uncorrected (stav, oprava, stavpol 0), changed now by the
// logged-in user. The caller runs the copies in its transaction.
class ItemRowCopier
{
public:
    ItemRowCopier(Tdm &dm, const DeclarationKey &target);
    // Copies the row idhlasenie as item polozka of the target. Throws SqlError.
    void copy(qint64 idhlasenie, int polozka);

private:
    QSqlQuery m_q;
};

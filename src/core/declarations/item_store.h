#pragma once

#include "app/outcome.h"
#include "app/row_batch.h"
#include "app/sql_dialect.h"
#include "declarations/declaration_records.h"
#include "declarations/item_validation.h"

#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

class Tdm;

// One item row of a declaration.
struct ItemRow
{
    qint64 idhlasenie = 0;
    int polozka = 0;
    QString kod;
    double suma = 0;
    QString stodosl, sturc, regurc, regpov, stpov;
    double hmotnost = 0;
    double mnozstvo = 0;
    QString obchod1, obchod2, doprava, dodpodm, partnerid, faktura, poznamka, opis;
    int stavpol = 0;
};

// The item rows of a declaration in item order (the item-less row of a nil or cancelling declaration is
// not one). Throws SqlError.
QVector<ItemRow> ReadItemRows(Tdm &dm, const DeclarationKey &key);
// How many rows the declaration has (0: there is no such declaration). Throws SqlError.
int DeclarationRowCount(Tdm &dm, const DeclarationKey &key);
// Gives every row of the declaration `from` the number and month of `to`. Runs in the caller's
// transaction; throws SqlError.
void RekeyDeclaration(Tdm &dm, const DeclarationKey &from, const DeclarationKey &to);
// Deletes the declaration's rows with their cumulation sources. Runs in the caller's transaction; throws
// SqlError.
void DeleteDeclarationRows(Tdm &dm, const DeclarationKey &key);

// Writing the items of a declaration. Each change runs in one transaction and throws SqlError on failure.

// The number of the next item: one above the highest, 1 for the first.
int NextItemNumber(Tdm &dm, const DeclarationKey &key);

// Inserts a checked item as the declaration's next item and returns its id. A nil declaration's header row
// gives way to the first item.
qint64 InsertItem(Tdm &dm, const THl &hl, const ItemValues &item, const ItemCheck &check);

// Inserts checked items one after another as the declaration's next items, in the caller's transaction. A nil
// declaration's header row gives way when the inserter is made.
class ItemInserter
{
public:
    ItemInserter(Tdm &dm, const THl &hl);
    // Inserts the item with the next number and returns its id. Throws SqlError.
    qint64 insert(const ItemValues &item, const ItemCheck &check);
    // Takes the item with the next number to be inserted with others in one statement (many items go in
    // far fewer statements): when enough are waiting, and the rest by flush(). Throws SqlError.
    void add(const ItemValues &item, const ItemCheck &check);
    // Inserts the items add() keeps waiting. Throws SqlError.
    void flush();
    // The number the next item gets.
    int nextNumber() const { return m_next; }

private:
    using Columns = QList<std::pair<QString, QVariant>>;
    static constexpr int kRowsPerStatement = 64;
    Columns columns(const ItemValues &item, const ItemCheck &check);

    Tdm &m_dm;
    THl m_hl;
    QSqlQuery m_insert;
    bool m_prepared = false;
    int m_next = 1;
    QVariant m_changed;
    QVariantList m_bound;              // the values bound to m_insert
    QStringList m_names;               // the columns of an item
    std::unique_ptr<RowBatch> m_batch; // the items add() took, inserted kRowsPerStatement a statement
};

// Stores a checked item over the row; a sent item becomes a changed one (stavpol 2), and the row is no
// longer the cumulation of its sources. False when the row is gone (deleted on another workstation meanwhile):
// nothing is written then.
bool UpdateItem(Tdm &dm, const THl &hl, qint64 idhlasenie, const ItemValues &item, const ItemCheck &check);

// Copies an item as the declaration's next item, unsent, with every column of the row (the region of
// destination of arrivals included; cumulation sources are not copied). Returns the new id. Runs in the
// caller's transaction.
qint64 CopyItem(Tdm &dm, const DeclarationKey &key, qint64 idhlasenie);

// Inserts the declaration's row that carries no item (a nil or a cancelling declaration), unsent. Runs in
// the caller's transaction.
void InsertDeclarationRow(Tdm &dm, const DeclarationKey &key, int zjedn, int oprava);

// Removes an item with its cumulation sources: an unsent one (stavpol 0) is deleted, a sent one stays as a
// deletion record (stavpol 2: zero values, no texts, its code and number kept). True when the row stays.
// Runs in the caller's transaction.
bool RemoveItem(Tdm &dm, qint64 idhlasenie);

// The item's fields as stored (member state and region of the flow).
ItemValues ReadItem(Tdm &dm, qint64 idhlasenie, const QString &flow);

// The item window's reading and storing: ReadItem, and InsertItem (idhlasenie 0) or UpdateItem returning
// the stored row's id, with a database error as the outcome's problem (nothing is stored then). An id of 0:
// the row to change is gone, nothing was stored.
Outcome<ItemValues> LoadItem(Tdm &dm, qint64 idhlasenie, const QString &flow);
Outcome<qint64> StoreItem(Tdm &dm, const THl &hl, qint64 idhlasenie, const ItemValues &item, const ItemCheck &check);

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

// The values every row of a declaration carries.
struct DeclarationState
{
    int zjedn = 0;
    int oprava = 0;
    int stav = 0;
};

// The first row's zjedn, oprava and stav of a declaration; nothing when it has no rows. Throws SqlError.
std::optional<DeclarationState> ReadDeclarationState(Tdm &dm, const DeclarationKey &key);

// The state changes of a whole declaration. Each runs in the caller's transaction and throws SqlError.

// How many of the declaration's items are new or changed since it was last sent (stavpol 0 or 2).
int UnsentItemCount(Tdm &dm, const DeclarationKey &key);
// Marks the declaration's unsent rows sent at `when` by the logged-in user: each item keeps the state it
// was printed with (stavpolprint) and becomes sent (stavpol 1).
void MarkDeclarationSent(Tdm &dm, const DeclarationKey &key, const QDateTime &when);
// Makes a sent declaration unsent again. Before its first correction (`firstSending`) its items become
// new again as well; a corrected one keeps which items the correction changed.
void ReopenDeclaration(Tdm &dm, const DeclarationKey &key, bool firstSending);
// Returns a reopened correction in which nothing changed to sent, now, by the logged-in user.
void ReturnDeclarationToSent(Tdm &dm, const DeclarationKey &key);
// Starts correction number `oprava` of a sent declaration: unsent, with no sending date.
void StartDeclarationCorrection(Tdm &dm, const DeclarationKey &key, int oprava);

#pragma once

#include "app/outcome.h"

#include <QList>
#include <QString>

class Tdm;

// Finding the items of a reporting unit by invoice number, also among the source items of cumulated items.

// One found row: an item, or one source item of a cumulated item (idkumulacia non-zero).
struct InvoiceHit
{
    qint64 idhlasenie = 0;
    qint64 idkumulacia = 0;
    QString typ_hlasenia;
    int nrok = 0;
    int nmesiac = 0;
    int por_cislo = 0;
    int stav = 0;
    int polozka = 0;   // the item (the resulting item for a source item)
    int k_polozka = 0; // the source item's number, 0 for an ordinary row
    // Of the source item for a source row, of the item otherwise.
    QString kod;
    double suma = 0;
    double mnozstvo = 0;
    double hmotnost = 0;

    bool isSource() const { return k_polozka != 0; }
};

// A node of the result tree; record is the index in InvoiceSearch::hits of the row that created it.
struct InvoiceNode
{
    enum Kind { Declaration, Item, Cumulated, Detail };
    Kind kind = Item;
    QString text;
    int record = -1;
    QList<InvoiceNode> children;
};

struct InvoiceSearch
{
    QList<InvoiceHit> hits; // by year, month, number, flow, item, source item
    int items = 0;          // every row
    int cumulated = 0;      // every "Kumulovaná položka" node
    double value = 0;
    double quantity = 0;
    double mass = 0;
    bool crowns = false; // rows of years before 2009
    bool euros = false;  // rows of years from 2009
    QList<InvoiceNode> tree;

    bool mixedCurrencies() const { return crowns && euros; }
    // The totals as shown: value "---" when both currencies occur, else with " €" or " Sk" (bare when
    // nothing was found); quantity and mass bare.
    QString valueText() const;
    QString quantityText() const;
    QString massText() const;
};

// The rows of the unit (subjekt, pobocka) whose item or source item carries the invoice number (compared
// trimmed, for equality), with the tree and the totals. An invoice that is blank finds nothing.
// A database error is the outcome's problem.
Outcome<InvoiceSearch> SearchInvoice(Tdm &dm, const QString &subjekt, const QString &pobocka, const QString &invoice);

// The notice shown when the rows mix crowns and euros.
QString MixedCurrencyNotice(const QString &secondLine);

// A total as shown: thousands separators, no decimals, zero as "0".
QString formatTotal(double value);

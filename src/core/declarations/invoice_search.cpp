/*
 * Finds the items and cumulation source items of a reporting unit by invoice number and builds a
 * result tree with totals. SearchInvoice runs one UNION query, reads each row into an InvoiceHit
 * (taking code and amounts from the source columns for a source row), sorts the hits, and
 * buildTree then walks them once to create declaration, cumulated-item, item and detail nodes and
 * to add up the counters. formatTotal and the InvoiceSearch text methods format those totals; the
 * currency follows each row's year, crowns before 2009 and euros from 2009.
 */
#include "declarations/invoice_search.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_records.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace {

struct Texts
{
    // Gives tr() the Tfaktura_f context, so the texts here are looked up under that name.
    Q_DECLARE_TR_FUNCTIONS(Tfaktura_f)
};

// The columns read for a row; k_ columns are NULL for an ordinary row.
const char *const kColumns = "h.idhlasenie,h.typ_hlasenia,h.nrok,h.nmesiac,h.por_cislo,h.stav,h.polozka,h.kod,h.suma,"
                             "h.mnozstvo,h.hmotnost,k.idkumulacia,k.polozka AS k_polozka,k.kod AS k_kod,k.suma AS "
                             "k_suma,k.mnozstvo AS k_mnozstvo,k.hmotnost AS k_hmotnost";

// Appends four Detail children (code, value, quantity, mass), all pointing at the same record;
// zero amounts show as "0".
void addDetails(InvoiceNode &item, const InvoiceHit &hit, int record)
{
    const QString currency = hit.nrok < 2009 ? QStringLiteral(" Sk") : QStringLiteral(" €");
    for (const QString &text : {Texts::tr("Kód tovaru: %1").arg(hit.kod),
                                Texts::tr("Hodnota tovaru: %1").arg(formatTotal(hit.suma) + currency),
                                Texts::tr("Množstvo: %1").arg(formatTotal(hit.mnozstvo)),
                                Texts::tr("Hmotnosť: %1").arg(formatTotal(hit.hmotnost))})
        item.children.append({InvoiceNode::Detail, text, record, {}});
}

// Builds the tree and the counters from the hits in their order.
void buildTree(InvoiceSearch &s)
{
    // declaration points into s.tree and cumulated into that declaration's children; each is taken
    // again from last() right after its own list grows, and cumulated is cleared when the
    // declaration's children grow by an ordinary item.
    InvoiceNode *declaration = nullptr;
    InvoiceNode *cumulated = nullptr;
    const InvoiceHit *previous = nullptr;
    for (int i = 0; i < s.hits.size(); ++i) {
        const InvoiceHit &h = s.hits[i];
        // A declaration node starts when year, month, number or flow differs from the previous
        // hit; the sort keeps those rows together, so each declaration gets one node.
        if (!previous || h.nrok != previous->nrok || h.nmesiac != previous->nmesiac ||
            h.por_cislo != previous->por_cislo || h.typ_hlasenia != previous->typ_hlasenia) {
            const QString caption = h.typ_hlasenia == FlowArrival
                                        ? Texts::tr("Hlásenie o dovoze tovaru v rámci EÚ č. %1 - %2/%3")
                                        : Texts::tr("Hlásenie o vývoze tovaru v rámci EÚ č. %1 - %2/%3");
            s.tree.append({InvoiceNode::Declaration, caption.arg(h.por_cislo).arg(h.nmesiac).arg(h.nrok), i, {}});
            declaration = &s.tree.last();
            cumulated = nullptr;
        }
        InvoiceNode item{
            InvoiceNode::Item, Texts::tr("Položka č. %1").arg(h.isSource() ? h.k_polozka : h.polozka), i, {}};
        addDetails(item, h, i);
        if (h.isSource()) {
            // A new Cumulated node starts when none is open or the open one belongs to another
            // resulting item, e.g. sources of item 3 followed by sources of item 5 give two nodes.
            const InvoiceHit &owner = cumulated ? s.hits[cumulated->record] : h;
            if (!cumulated || owner.polozka != h.polozka) {
                declaration->children.append(
                    {InvoiceNode::Cumulated, Texts::tr("Kumulovaná položka č. %1").arg(h.polozka), i, {}});
                cumulated = &declaration->children.last();
                ++s.cumulated;
            }
            cumulated->children.append(item);
        } else {
            declaration->children.append(item);
            // An ordinary item closes any open cumulated group.
            cumulated = nullptr;
        }
        // Every hit counts as an item, source rows included, and the sums add crowns and euros
        // alike, which is why valueText shows "---" when both occur.
        ++s.items;
        s.value += h.suma;
        s.quantity += h.mnozstvo;
        s.mass += h.hmotnost;
        (h.nrok < 2009 ? s.crowns : s.euros) = true;
        previous = &h;
    }
}

} // namespace

QString formatTotal(double value)
{
    const QString shown = formatWhole(value);
    // Unlike formatWhole, zero is shown as "0".
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

QString MixedCurrencyNotice(const QString &secondLine)
{
    return QCoreApplication::translate("Declaration",
                                       "Sčítavate hlásenia do roku %1 vykazované v SKK a hlásenia od roku %2 "
                                       "vykazované v €.")
               .arg(2008)
               .arg(2009) +
           QLatin1Char('\n') + secondLine;
}

QString InvoiceSearch::valueText() const
{
    // A sum mixing crowns and euros has no single meaning, so it is not shown.
    if (mixedCurrencies())
        return QStringLiteral("---");
    const QString shown = formatTotal(value);
    if (euros)
        return shown + QStringLiteral(" €");
    if (crowns)
        return shown + QStringLiteral(" Sk");
    // No rows found: neither flag is set and the bare "0" is returned.
    return shown;
}

QString InvoiceSearch::quantityText() const
{
    return formatTotal(quantity);
}

QString InvoiceSearch::massText() const
{
    return formatTotal(mass);
}

Outcome<InvoiceSearch> SearchInvoice(Tdm &dm, const QString &subjekt, const QString &pobocka, const QString &invoice)
{
    return sqlBoundary([&]() -> Outcome<InvoiceSearch> {
        InvoiceSearch s;
        const QString faktura = invoice.trimmed();
        // A blank invoice returns the empty search without running any query.
        if (faktura.isEmpty())
            return s;
        // Items whose own invoice matches (with all their source items), then source items whose invoice matches
        // under an item that does not carry it: each part reads through its own index. The few rows found are put
        // in order here, as an ORDER BY would lead the planner to walk all the unit's items in period order.
        const QString columns = QLatin1String(kColumns);
        QSqlQuery q(dm.db());
        SqlDialect::readForwardOnly(q);
        // The first part's LEFT JOIN also returns every source of a matching item; the second part
        // skips sources under an item carrying the same invoice, so no row comes from both parts.
        prepareOrThrow(
            q, QStringLiteral("SELECT %1 FROM hlasenie h LEFT JOIN kumulacia k ON h.idhlasenie=k.idhlasenie "
                              "WHERE h.subjekt=:subjekt AND h.pobocka=:pobocka AND h.faktura=:faktura1 "
                              "UNION ALL SELECT %1 FROM kumulacia k INNER JOIN hlasenie h ON h.idhlasenie=k.idhlasenie "
                              "WHERE k.faktura=:faktura2 AND h.subjekt=:subjekt2 AND h.pobocka=:pobocka2 "
                              "AND (h.faktura IS NULL OR h.faktura<>:faktura3)")
                   .arg(columns));
        // Each placeholder name occurs once in the statement, so the same values are bound under
        // several names.
        q.bindValue(QStringLiteral(":subjekt"), subjekt);
        q.bindValue(QStringLiteral(":pobocka"), pobocka);
        q.bindValue(QStringLiteral(":subjekt2"), subjekt);
        q.bindValue(QStringLiteral(":pobocka2"), pobocka);
        q.bindValue(QStringLiteral(":faktura1"), faktura);
        q.bindValue(QStringLiteral(":faktura2"), faktura);
        q.bindValue(QStringLiteral(":faktura3"), faktura);
        execOrThrow(q);
        while (q.next()) {
            InvoiceHit h;
            h.idhlasenie = q.value(0).toLongLong();
            h.typ_hlasenia = q.value(1).toString();
            h.nrok = q.value(2).toInt();
            h.nmesiac = q.value(3).toInt();
            h.por_cislo = q.value(4).toInt();
            h.stav = q.value(5).toInt();
            h.polozka = q.value(6).toInt();
            // For an ordinary row the NULL cumulation columns read as 0, which makes isSource()
            // false.
            h.idkumulacia = q.value(11).toLongLong();
            h.k_polozka = q.value(12).toInt();
            // Source rows take code and amounts from the k_ columns (13 to 16), ordinary rows from
            // the item's columns (7 to 10).
            const int from = h.isSource() ? 13 : 7;
            h.kod = q.value(from).toString();
            h.suma = q.value(from + 1).toDouble();
            h.mnozstvo = q.value(from + 2).toDouble();
            h.hmotnost = q.value(from + 3).toDouble();
            s.hits.append(h);
        }
        // The key keeps the rows of one declaration together and the sources of one resulting item
        // together, which the grouping in buildTree relies on.
        std::sort(s.hits.begin(), s.hits.end(), [](const InvoiceHit &a, const InvoiceHit &b) {
            return std::tie(a.nrok, a.nmesiac, a.por_cislo, a.typ_hlasenia, a.polozka, a.k_polozka) <
                   std::tie(b.nrok, b.nmesiac, b.por_cislo, b.typ_hlasenia, b.polozka, b.k_polozka);
        });
        buildTree(s);
        return s;
    });
}

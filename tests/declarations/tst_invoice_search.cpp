// Finding a unit's items by invoice number: rows, tree, counters and totals.
#include "item_rows.h"

#include "declarations/invoice_search.h"

#include <QTest>

using namespace itemrows;

namespace {

// The tree without its detail lines: "text{children;...}" joined by ";".
QString shape(const QList<InvoiceNode> &nodes)
{
    // Builds the compact string recursively and skips Detail nodes, so a node whose only children
    // are details prints as bare text. For example, a declaration holding item 1 (with details)
    // and cumulated item 3 (holding source item 1) yields "decl{Položka č. 1;Kumulovaná položka č.
    // 3{Položka č. 1}}".
    QStringList out;
    for (const InvoiceNode &n : nodes) {
        if (n.kind == InvoiceNode::Detail)
            continue;
        const QString children = shape(n.children);
        out << (children.isEmpty() ? n.text : n.text + QLatin1Char('{') + children + QLatin1Char('}'));
    }
    return out.join(QLatin1Char(';'));
}

// Depth-first search that tests each node before its children and returns the first node whose
// text matches. The pointer refers into the given list, so it stays valid only while that tree is
// alive.
const InvoiceNode *find(const QList<InvoiceNode> &nodes, const QString &text)
{
    for (const InvoiceNode &n : nodes) {
        if (n.text == text)
            return &n;
        if (const InvoiceNode *inner = find(n.children, text))
            return inner;
    }
    return nullptr;
}

// Dispatches of March 2024: 1 ordinary with INV; 2 ordinary with OTHER; 3 cumulated with OTHER of sources
// INV and X; 4 cumulated with INV of sources Y and none. Arrivals of March 2024: 1 with INV. Dispatches of
// November 2008 and January 2009 with MIX. Dispatches of April 2024: 3 cumulated with OTHER of a source X. INV also in
// another unit and another organisational unit.
class Fixture
{
public:
    Fixture()
    {
        Tdm &dm = m_root.dm();
        // Every call adds one ordinary row in the default period with the given item number,
        // invoice and value, and returns the new row's id so that sources can be attached to it.
        const auto item = [&dm](int n, const QString &faktura, double suma) {
            Row r;
            r.item = n;
            r.faktura = faktura;
            r.suma = suma;
            return add(dm, r);
        };
        item(1, QStringLiteral("INV"), 100);
        item(2, QStringLiteral("OTHER"), 1);
        // The id of cumulated item 3 is kept so that nodesPointToTheirRows can check that its node
        // leads back to this row.
        item3 = item(3, QStringLiteral("OTHER"), 100);
        // Only source 1 of item 3 carries INV. Its value of 30 reaches the INV totals, while the
        // item's own 100 does not.
        addSource(dm, item3, 1, 30, QStringLiteral("INV"), 3);
        addSource(dm, item3, 2, 70, QStringLiteral("X"));
        const qint64 item4 = item(4, QStringLiteral("INV"), 20);
        addSource(dm, item4, 1, 5, QStringLiteral("Y"));
        // This source has no invoice of its own. It still appears under item 4 because the
        // resulting item carries INV, so every source of a matching cumulated item is listed.
        addSource(dm, item4, 2, 15);
        Row april;
        april.month = 4;
        april.item = 3;
        april.faktura = QStringLiteral("OTHER");
        // Item 3 exists again in April with its own source X. This makes the X search produce a
        // second declaration node instead of merging with March's item 3.
        addSource(dm, add(dm, april), 1, 10, QStringLiteral("X"));
        Row arrival;
        arrival.flow = QStringLiteral("P");
        arrival.faktura = QStringLiteral("INV");
        arrival.suma = 200;
        add(dm, arrival);
        Row old;
        old.year = 2008;
        old.month = 11;
        old.number = 2;
        old.suma = 900;
        old.hmotnost = 5;
        old.mnozstvo = 1;
        old.faktura = QStringLiteral("MIX");
        add(dm, old);
        // The same Row object is changed and added again, so the SKK row inherits the 2008 period,
        // number 2, value 900, mass 5 and quantity 1.
        old.faktura = QStringLiteral("SKK");
        old.item = 2;
        add(dm, old);
        // Copied from old after the SKK changes, then moved to 2009. This gives MIX one row priced
        // in crowns and one in euros.
        Row euro = old;
        euro.item = 1;
        euro.faktura = QStringLiteral("MIX");
        euro.year = 2009;
        euro.month = 1;
        euro.number = 1;
        euro.suma = 40;
        euro.hmotnost = 4;
        euro.mnozstvo = 3;
        add(dm, euro);
        // These rows match INV but belong to another subject, and then to the right subject with
        // unit OJ2. The search is limited to SK2020123456 and unit " ", so neither may show up in
        // the INV results.
        Row elsewhere;
        elsewhere.faktura = QStringLiteral("INV");
        elsewhere.subjekt = QStringLiteral("SK2020999999");
        add(dm, elsewhere);
        elsewhere.subjekt = QStringLiteral("SK2020123456");
        elsewhere.pobocka = QStringLiteral("OJ2");
        add(dm, elsewhere);
    }
    InvoiceSearch search(const QString &invoice)
    {
        return SearchInvoice(m_root.dm(), QStringLiteral("SK2020123456"), QStringLiteral(" "), invoice).value();
    }
    qint64 item3 = 0;

private:
    TestDataRoot m_root;
};

} // namespace

class TestInvoiceSearch : public QObject
{
    Q_OBJECT
private slots:
    void search_data();
    void search();
    void nodesPointToTheirRows();
};

void TestInvoiceSearch::search_data()
{
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("totals"); // items|cumulated|value|quantity|mass
    // The value is the sum over the matched rows: item 1 (100) + source 1 of item 3 (30) + sources
    // of item 4 (5 + 15) + the arrival (200) = 350 €, from 5 items, 2 of them cumulated.
    QTest::newRow("items, a source item alone, and every source of a resulting item")
        << "INV"
        << "Hlásenie o vývoze tovaru v rámci EÚ č. 1 - 3/2024{Položka č. 1;Kumulovaná položka č. 3{Položka č. 1};"
           "Kumulovaná položka č. 4{Položka č. 1;Položka č. 2}};Hlásenie o dovoze tovaru v rámci EÚ č. 1 - 3/2024{"
           "Položka č. 1}"
        << "5|2|350 €|7|25";
    // The sources come from item 3 source 2 (70) and the April source (10), so the value is 80 €.
    QTest::newRow("equal item numbers in consecutive declarations keep their own nodes")
        << "X"
        << "Hlásenie o vývoze tovaru v rámci EÚ č. 1 - 3/2024{Kumulovaná položka č. 3{Položka č. 2}};Hlásenie o "
           "vývoze tovaru v rámci EÚ č. 1 - 4/2024{Kumulovaná položka č. 3{Položka č. 1}}"
        << "2|2|80 €|2|2";
    // The empty tree means the tree is not compared for this row (see the condition in search).
    // Only the totals must equal those of "INV".
    QTest::newRow("compared trimmed") << "  INV "
                                      << ""
                                      << "5|2|350 €|7|25";
    // With one row in Sk and one in €, no value can be summed, so the text is "---". Quantity 1 +
    // 3 = 4 and mass 5 + 4 = 9 are still totalled.
    QTest::newRow("crowns and euros: no value, quantity and mass still totalled")
        << "MIX"
        << "Hlásenie o vývoze tovaru v rámci EÚ č. 2 - 11/2008{Položka č. 1};Hlásenie o vývoze tovaru v rámci EÚ č. "
           "1 - 1/2009{Položka č. 1}"
        << "2|0|---|4|9";
    QTest::newRow("crowns only") << "SKK"
                                 << "Hlásenie o vývoze tovaru v rámci EÚ č. 2 - 11/2008{Položka č. 2}"
                                 << "1|0|900 Sk|1|5";
    QTest::newRow("nothing found") << "NONE"
                                   << ""
                                   << "0|0|0|0|0";
    QTest::newRow("blanks search nothing") << "   "
                                           << ""
                                           << "0|0|0|0|0";
}

void TestInvoiceSearch::search()
{
    QFETCH(QString, invoice);
    QFETCH(QString, tree);
    QFETCH(QString, totals);
    Fixture f;
    const InvoiceSearch s = f.search(invoice);
    // The tree is compared when an expected tree is given, or when nothing should be found (totals
    // beginning with "0"), which forces an empty tree on a miss.
    if (!tree.isEmpty() || totals.startsWith(QLatin1Char('0')))
        QCOMPARE(shape(s.tree), tree);
    QCOMPARE(QStringList({QString::number(s.items), QString::number(s.cumulated), s.valueText(), s.quantityText(),
                          s.massText()})
                 .join(QLatin1Char('|')),
             totals);
    // Mixed currencies must be reported exactly when the value text is "---", and in no other
    // case.
    QCOMPARE(s.mixedCurrencies(), totals.contains(QStringLiteral("---")));
}

void TestInvoiceSearch::nodesPointToTheirRows()
{
    Fixture f;
    const InvoiceSearch s = f.search(QStringLiteral("INV"));
    const InvoiceNode *cumulated = find(s.tree, QStringLiteral("Kumulovaná položka č. 3"));
    QVERIFY(cumulated);
    QCOMPARE(cumulated->kind, InvoiceNode::Cumulated);
    // A node's record is an index into hits. The cumulated node therefore leads to the hit of the
    // matching source, not to a separate hit for the item.
    const InvoiceHit &hit = s.hits.at(cumulated->record);
    QCOMPARE(hit.idhlasenie, f.item3);
    QVERIFY(hit.idkumulacia != 0);
    // Source 1 is the only source of item 3 with INV, so the hit carries that source's number and
    // a nonzero cumulation id.
    QCOMPARE(hit.k_polozka, 1);
    // the source item's own code and values, in the currency of its year
    QStringList details;
    // The first child of the cumulated node is source item 1. All of its children must be Detail
    // nodes that share the cumulated node's record.
    for (const InvoiceNode &d : cumulated->children.first().children) {
        QCOMPARE(d.kind, InvoiceNode::Detail);
        QCOMPARE(d.record, cumulated->record);
        details << d.text;
    }
    QCOMPARE(details, QStringList({QStringLiteral("Kód tovaru: 39269097"), QStringLiteral("Hodnota tovaru: 30 €"),
                                   QStringLiteral("Množstvo: 1"), QStringLiteral("Hmotnosť: 3")}));
    // an ordinary item points to its row without a source
    const InvoiceNode &first = s.tree.first().children.first();
    QCOMPARE(first.text, QStringLiteral("Položka č. 1"));
    // An ordinary item has no source, so its cumulation id is 0 and its value is the row's own
    // 100.
    QCOMPARE(s.hits.at(first.record).idkumulacia, qint64(0));
    QCOMPARE(s.hits.at(first.record).suma, 100.0);
}

QTEST_MAIN(TestInvoiceSearch)
#include "tst_invoice_search.moc"

// Turnover of a unit's declarations over a period, as declared and as entered, and the yearly thresholds.
#include "item_rows.h"

#include "declarations/thresholds.h"
#include "declarations/turnover.h"

#include <QTest>

using namespace itemrows;

namespace {

// Dispatches: 12/2019 value 1; 1/2020 value 10; 2/2020 item 1 value 100 (invoice A) and item 2 cumulated of
// three sources 100 (A), 200 (B), 300 (none) with value 600 (invoice B); 3/2020 value 1000; 4/2020 value
// 10000; a nil and a cancellation of 2/2020; 5/2008 value 99. Arrivals 1/2020 and another unit's dispatch.
class Fixture
{
public:
    // Fills the root it owns with the rows described above, so every test row reads the same data;
    // turnover builds a new Fixture on each call.
    Fixture()
    {
        Tdm &dm = m_root.dm();
        // Rows default to no invoice and item 1; the lambda returns add's result, which the
        // cumulated item then passes to addSource as its parent.
        const auto item = [&dm](int year, int month, double suma, const QString &faktura = {}, int item = 1) {
            Row r;
            r.year = year;
            r.month = month;
            r.item = item;
            r.suma = suma;
            r.faktura = faktura;
            return add(dm, r);
        };
        item(2019, 12, 1);
        item(2020, 1, 10);
        item(2020, 2, 100, QStringLiteral("A"));
        const qint64 cumulated = item(2020, 2, 600, QStringLiteral("B"), 2);
        // The expected totals show the last two arguments acting as mass and quantity: invoice A's
        // entered 2/200/12/3 is item 1 (100, 10, 2) plus this source (100, 2, 1).
        addSource(dm, cumulated, 1, 100, QStringLiteral("A"), 2, 1);
        addSource(dm, cumulated, 2, 200, QStringLiteral("B"), 3, 1);
        addSource(dm, cumulated, 3, 300, {}, 5, 0);
        item(2020, 3, 1000);
        item(2020, 4, 10000);
        item(2008, 5, 99);
        // Both rows hold value 5 in 2/2020, yet the January to March total is 1710 = 10 + 100 +
        // 600 + 1000, so the test expects them to be left out.
        Row other;
        other.year = 2020;
        other.month = 2;
        other.number = 2;
        other.zjedn = 2;
        other.suma = 5;
        add(dm, other);
        other.number = 3;
        other.zjedn = 3;
        add(dm, other);
        // The 50000 arrival and the dispatch of subject SK2020999999 appear in no expected total.
        other = Row();
        other.flow = QStringLiteral("P");
        other.year = 2020;
        other.month = 1;
        other.suma = 50000;
        add(dm, other);
        other.flow = QStringLiteral("O");
        other.subjekt = QStringLiteral("SK2020999999");
        add(dm, other);
    }
    Tdm &dm() { return m_root.dm(); }

private:
    TestDataRoot m_root;
};

QString shown(const TurnoverTotals &t)
{
    return QStringLiteral("%1/%2/%3/%4").arg(t.items).arg(t.value).arg(t.mass).arg(t.quantity);
}

} // namespace

class TestTurnover : public QObject
{
    Q_OBJECT
private slots:
    void turnover_data();
    void turnover();
    void thresholds();
};

void TestTurnover::turnover_data()
{
    QTest::addColumn<QString>("bounds");  // fromMonth|fromYear|toMonth|toYear
    QTest::addColumn<QString>("invoice"); // "-" without "za faktúru"
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("result"); // currency declared(items/value/mass/quantity) entered(...)
    const int none = int(TurnoverField::None);
    // Open bounds reach both 2008 in crowns and later years in euros, so the prompter warns and no
    // result is expected.
    QTest::newRow("no bounds over crowns and euros")
        << "0||0|"
        << "-"
        << "warn: Sčítavate hlásenia do roku 2008 vykazované v SKK a hlásenia od roku 2009 vykazované v €.\n"
           "Zadajte presnejšie obdobie"
        << none << "";
    // Declared counts 10, 100, 600 and 1000; entered swaps the 600 item for its three sources 100
    // + 200 + 300, keeping value 1710, mass 10 + 10 + 2 + 3 + 5 + 10 = 40 and quantity 2 + 2 + 1 +
    // 1 + 0 + 2 = 8.
    QTest::newRow("January to March 2020; a cumulated item counts once, its sources three times")
        << "1|2020|3|2020"
        << "-"
        << "" << none << "€ 4/1710/40/8 6/1710/40/8";
    QTest::newRow("December 2019 to January 2020") << "12|2019|1|2020"
                                                   << "-"
                                                   << "" << none << "€ 2/11/20/4 2/11/20/4";
    // A zero upper month with an empty year leaves the period open, adding April's 10000 to the
    // 1710 above.
    QTest::newRow("from January 2020 on") << "1|2020|0|"
                                          << "-"
                                          << "" << none << "€ 5/11710/50/10 7/11710/50/10";
    // The only row up to 2008 is the 99 item, reported with the Sk currency rather than €.
    QTest::newRow("crowns only") << "0||12|2008"
                                 << "-"
                                 << "" << none << "Sk 1/99/10/2 1/99/10/2";
    // Reversed bounds are no error: the result is ok, with no currency and zero totals.
    QTest::newRow("lower bound after the upper") << "3|2020|1|2020"
                                                 << "-"
                                                 << "" << none << " 0/0/0/0 0/0/0/0";
    QTest::newRow("invoice A: the item; entered also the source item") << "2|2020|2|2020"
                                                                       << "A"
                                                                       << "" << none << "€ 1/100/10/2 2/200/12/3";
    // Entered holds only source B (200, mass 3, quantity 1), not the whole cumulated item.
    QTest::newRow("invoice B: the resulting item; entered its one source item")
        << "2|2020|2|2020"
        << "B"
        << "" << none << "€ 1/600/10/2 1/200/3/1";
    // With byInvoice set, an empty invoice matches nothing, not even the third source, which has
    // no invoice.
    QTest::newRow("empty invoice matches nothing") << "2|2020|2|2020"
                                                   << ""
                                                   << "" << none << " 0/0/0/0 0/0/0/0";
    // Error rows leave ok false, and focus names the bounds field tied to the message.
    QTest::newRow("year without month") << "0|2020|0|"
                                        << "-"
                                        << "error: Nie je vyplnený mesiac" << int(TurnoverField::FromMonth) << "";
    QTest::newRow("upper year not a number") << "1|2020|3|20x0"
                                             << "-"
                                             << "error: Chybný rok" << int(TurnoverField::ToYear) << "";
    QTest::newRow("lower month without year") << "1||0|"
                                              << "-"
                                              << "error: Chybný rok" << int(TurnoverField::FromYear) << "";
}

void TestTurnover::turnover()
{
    QFETCH(QString, bounds);
    QFETCH(QString, invoice);
    QFETCH(QString, said);
    QFETCH(int, focus);
    QFETCH(QString, result);
    Fixture f;
    // Every bounds string has three bars, so b holds four parts; empty months parse to 0 while the
    // years stay as text, empty ones included.
    const QStringList b = bounds.split(QLatin1Char('|'));
    TurnoverRequest request;
    request.flow = QStringLiteral("O");
    request.fromMonth = b[0].toInt();
    request.fromYear = b[1];
    request.toMonth = b[2].toInt();
    request.toYear = b[3];
    request.byInvoice = invoice != QLatin1String("-");
    request.invoice = request.byInvoice ? invoice : QString();
    ScriptedPrompter prompter;
    const TurnoverResult r =
        ComputeTurnover(f.dm(), prompter, QStringLiteral("SK2020123456"), QStringLiteral(" "), request).value();
    // ScriptedPrompter records each message in said; joining with bars lets one expected string
    // cover several messages.
    QCOMPARE(prompter.said.join(QLatin1Char('|')), said);
    QCOMPARE(int(r.focus), focus);
    // ok must agree with whether the row expects a result, and the totals are compared only when
    // it does.
    QCOMPARE(r.ok, !result.isEmpty());
    if (r.ok)
        QCOMPARE(r.currency + QLatin1Char(' ') + shown(r.declared) + QLatin1Char(' ') + shown(r.entered), result);
}

void TestTurnover::thresholds()
{
    TestDataRoot root;
    QSqlQuery q(root.dm().cis());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM prah")));
    // an empty table: 200 in euro, as the item limit assumes
    QVERIFY(ThresholdRows(root.dm()).value().isEmpty());
    const ThresholdRow empty = ShownThreshold(root.dm(), std::nullopt).value();
    QVERIFY(empty.euro);
    QCOMPARE(empty.prah, 200.0);

    QVERIFY(q.exec(QStringLiteral("INSERT INTO prah(prah,euro,rok,zjedn) VALUES(5000,0,2008,0),(200,1,2012,1)")));
    const QList<ThresholdRow> rows = ThresholdRows(root.dm()).value();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].rok, 2008);
    QCOMPARE(rows[0].euro, false);
    QCOMPARE(rows[0].prah, 5000.0);
    QCOMPARE(rows[1].simplified, true);
    const ThresholdRow crowns = ShownThreshold(root.dm(), 2008).value();
    QCOMPARE(crowns.euro, false);
    // formatThreshold uses a comma for thousands and three decimals, but zero comes out as a bare
    // 0.
    QCOMPARE(formatThreshold(crowns.prah), QStringLiteral("5,000.000"));
    // 2030 has no row of its own and gets 200 in euros, the same answer as the empty table.
    const ThresholdRow missing = ShownThreshold(root.dm(), 2030).value();
    QVERIFY(missing.euro);
    QCOMPARE(missing.prah, 200.0);
    QCOMPARE(formatThreshold(0), QStringLiteral("0"));
}

QTEST_MAIN(TestTurnover)
#include "tst_turnover.moc"

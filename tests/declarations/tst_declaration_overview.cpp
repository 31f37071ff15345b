// The overview of declarations: filters, order, search, re-selection and the commands on one declaration.
#include "decl_fixture.h"

#include "declarations/declaration_overview.h"

#include <QTest>

using namespace declfixture;

namespace {

// flow, year, month, number, stav, zjedn, oprava, items (0 = a header row), dzmena
struct Decl
{
    const char *flow;
    int year, month, number, stav, zjedn, oprava, items;
    const char *dzmena;
};

// Writes one hlasenie row per item of d, or a single header row when d.items is 0, all for the
// test unit; a failed insert aborts the calling test through QVERIFY2.
void insert(TestDataRoot &root, const Decl &d)
{
    // qMax keeps one pass for a header row: items 0 gives one row and items 3 gives three.
    for (int i = 0; i < qMax(1, d.items); ++i) {
        QSqlQuery q(root.dm().db());
        q.prepare(
            QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,polozka,kod,"
                           "suma,stav,zjedn,oprava,stavpol,dzmena,dodosl) VALUES ('SK2020123456',' ',:t,:r,:m,:c,"
                           ":pol,'84713000',10,:stav,:zjedn,:oprava,:stavpol,:dzmena,:dodosl)"));
        q.bindValue(QStringLiteral(":t"), QLatin1String(d.flow));
        q.bindValue(QStringLiteral(":r"), d.year);
        q.bindValue(QStringLiteral(":m"), d.month);
        q.bindValue(QStringLiteral(":c"), d.number);
        // Items are numbered from 1 in polozka; a header row leaves polozka NULL, which later
        // tests look for after a cancellation.
        q.bindValue(QStringLiteral(":pol"), d.items ? QVariant(i + 1) : QVariant());
        q.bindValue(QStringLiteral(":stav"), d.stav);
        q.bindValue(QStringLiteral(":zjedn"), d.zjedn);
        q.bindValue(QStringLiteral(":oprava"), d.oprava);
        // A sent declaration gets stavpol 1 on every row; an unsent one gets 0 on its first row
        // and 2 on each later one, so {"O",2024,5,3,0,...,2} yields stavpol 0 then 2, the 2 that
        // markingSent finds kept in stavpolprint.
        q.bindValue(QStringLiteral(":stavpol"), d.stav ? 1 : (i == 0 ? 0 : 2));
        q.bindValue(QStringLiteral(":dzmena"), QLatin1String(d.dzmena));
        // Only sent rows get a sending time; unsent ones keep dodosl NULL.
        q.bindValue(QStringLiteral(":dodosl"), d.stav ? QVariant(QStringLiteral("2026-05-02 12:00:00")) : QVariant());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// Renders the model's rows in their shown order as flow, number, month and year, for example
// "O3/5/2024", joined by spaces so a whole filtered and sorted list compares as one string.
QString numbers(const DeclarationOverview &o)
{
    QStringList out;
    for (const OverviewRow &r : o.rows())
        out << QStringLiteral("%1%2/%3/%4").arg(r.typ_hlasenia).arg(r.por_cislo).arg(r.nmesiac).arg(r.nrok);
    return out.join(QLatin1Char(' '));
}

// The condition is pasted into the SQL as written, so callers pass complete, quoted SQL text.
int count(TestDataRoot &root, const QString &where)
{
    return scalar(root.dm(), QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE ") + where).toInt();
}

} // namespace

// The data root is built once for all tests, while init empties both tables and reseeds them
// before every test, so no test sees another's changes.
class TestDeclarationOverview : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;
    // Its answers are queued per test and its said list records each message as "inform: …" or
    // "ask: …", which the tests compare against.
    ScriptedPrompter prompter;
    // Rebuilt in init right after the prompter is reset, so it is constructed with that test's
    // fresh prompter.
    std::unique_ptr<DeclarationOverview> overview;

private slots:
    void initTestCase()
    {
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installUnit(root->dm()));
    }
    void init()
    {
        // kumulacia is emptied too because deletion adds a row there that must not leak into later
        // tests.
        QVERIFY(root->exec(QStringLiteral("DELETE FROM hlasenie")) &&
                root->exec(QStringLiteral("DELETE FROM kumulacia")));
        prompter = ScriptedPrompter();
        overview = std::make_unique<DeclarationOverview>(root->dm(), prompter);
        // Seeds five own declarations: unsent O3/5/2024 with two items, sent O1/5/2024, unsent
        // header-only O1/4/2024 with zjedn 2, unsent arrival P1/5/2024 with three items, and sent
        // header-only O2/12/2023 with zjedn 3 and oprava 1.
        insert(*root, {"O", 2024, 5, 3, 0, 0, 0, 2, "2024-06-01 08:00:00"});
        insert(*root, {"O", 2024, 5, 1, 1, 0, 0, 1, "2024-06-03 08:00:00"});
        // zjedn 2 is what detailsOfNilAndCancelled and correction treat as a nil declaration.
        insert(*root, {"O", 2024, 4, 1, 0, 2, 0, 0, "2024-06-02 08:00:00"});
        insert(*root, {"P", 2024, 5, 1, 0, 1, 0, 3, "2024-05-20 08:00:00"});
        // zjedn 3 is what the later tests treat as cancelled.
        insert(*root, {"O", 2023, 12, 2, 1, 3, 1, 0, "2024-01-10 08:00:00"});
        // Another unit's declaration never shows.
        QVERIFY(
            root->exec(QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,stav) "
                                      "VALUES ('SK2020999999',' ','O',2024,5,9,0)")));
    }

    // Flow 0, 1 and 2 select dispatches, arrivals and all; state 0, 1 and 2 unsent, sent and all;
    // sort 0, 1 and 2 order by number, by change time and by sending time.
    void filtersAndOrder_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("expected");
        // The other unit's unsent O9/5/2024 is missing, so the list is limited to the test unit.
        QTest::newRow("dispatches, unsent") << 0 << 0 << 0 << "O1/4/2024 O3/5/2024";
        QTest::newRow("dispatches, sent") << 0 << 1 << 0 << "O2/12/2023 O1/5/2024";
        QTest::newRow("arrivals, all") << 1 << 2 << 0 << "P1/5/2024";
        // By number means year, then month, then number: in 5/2024 the ties O1 and P1 come before
        // O3.
        QTest::newRow("all, all, by number") << 2 << 2 << 0 << "O2/12/2023 O1/4/2024 O1/5/2024 P1/5/2024 O3/5/2024";
        // Ascending by dzmena: the 2023 declaration changed first, the arrival next, and O1/5/2024
        // last.
        QTest::newRow("all, all, by change") << 2 << 2 << 1 << "O2/12/2023 P1/5/2024 O3/5/2024 O1/4/2024 O1/5/2024";
        // None of the unsent rows has a sending time, and the expected list matches their
        // by-number order.
        QTest::newRow("all, unsent, by sending") << 2 << 0 << 2 << "O1/4/2024 P1/5/2024 O3/5/2024";
    }
    void filtersAndOrder()
    {
        QFETCH(int, flow);
        QFETCH(int, state);
        QFETCH(int, sort);
        QFETCH(QString, expected);
        overview->setFlowFilter(flow);
        overview->setStateFilter(state);
        overview->setSortOrder(sort);
        overview->refresh();
        QCOMPARE(numbers(*overview), expected);
    }

    // With the default dispatch flow and only sent rows, row 1 is O1/5/2024, whose dodosl was set
    // by insert.
    void rowDisplay()
    {
        overview->setStateFilter(DeclarationOverview::StateSent);
        overview->refresh();
        const QModelIndex flow = overview->index(1, DeclarationOverview::ColFlow);
        QCOMPARE(flow.data().toString(), QStringLiteral("Vývoz"));
        // The sending time is shown as day.month.year without leading zeros, followed by the time.
        QCOMPARE(overview->index(1, DeclarationOverview::ColSent).data().toString(),
                 QStringLiteral("2.5.2026 12:00:00"));
        QCOMPARE(flow.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0x6F, 0xFF, 0xBA));
        QCOMPARE(overview->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Por. číslo"));
    }

    // Each case picks an order because the search text is read against that order's column:
    // number/month/year, then change date, then sending date.
    void search_data()
    {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // the row's number/month/year, "" when nothing is found
        QTest::newRow("number/month/year") << 0 << "3/5/2024"
                                           << "O3/5/2024";
        // All three parts are needed; a missing year finds nothing and returns -1.
        QTest::newRow("no year") << 0 << "3/5"
                                 << "";
        QTest::newRow("not a number") << 0 << "x/5/2024"
                                      << "";
        QTest::newRow("change date prefix") << 1 << "2.6.2024"
                                            << "O1/4/2024";
        // Both sent rows carry the same sending time, so the expected row is the first match in
        // the list, O2/12/2023.
        QTest::newRow("sending date") << 2 << "2.5"
                                      << "O2/12/2023";
    }
    void search()
    {
        QFETCH(int, sort);
        QFETCH(QString, text);
        QFETCH(QString, found);
        overview->setFlowFilter(DeclarationOverview::FlowAll);
        overview->setStateFilter(DeclarationOverview::StateAll);
        overview->setSortOrder(sort);
        overview->refresh();
        const int row = overview->search(text);
        if (found.isEmpty()) {
            QCOMPARE(row, -1);
        } else {
            QVERIFY(row >= 0);
            const OverviewRow &r = overview->rows()[row];
            QCOMPARE(QStringLiteral("%1%2/%3/%4").arg(r.typ_hlasenia).arg(r.por_cislo).arg(r.nmesiac).arg(r.nrok),
                     found);
        }
    }

    // Default state is unsent, so with all flows the rows are O1/4/2024, P1/5/2024 and O3/5/2024,
    // placing the arrival at row 1.
    void locateAndBoxes()
    {
        overview->setFlowFilter(DeclarationOverview::FlowAll);
        overview->refresh();
        THlId id;
        id.typ_hlasenia = QStringLiteral("P");
        id.nrok = 2024;
        id.nmesiac = 5;
        id.por_cislo = 1;
        id.pobocka = QStringLiteral(" ");
        QCOMPARE(overview->locate(id), 1);
        id.stav = 1;
        // locate compares the state as well: the same key marked sent is not in the unsent list.
        QCOMPARE(overview->locate(id), -1);

        overview->setFlowFilter(DeclarationOverview::FlowDispatches);
        overview->HlId.ctyp = 1;
        overview->HlId.codosl = 1;
        // With ctyp 1 and codosl 1 in HlId, applying the boxes switches the filters to arrivals
        // and sent.
        overview->applyBoxesChanged();
        QCOMPARE(overview->flowFilter(), int(DeclarationOverview::FlowArrivals));
        QCOMPARE(overview->stateFilter(), int(DeclarationOverview::StateSent));
        overview->setFlowFilter(DeclarationOverview::FlowAll);
        overview->HlId.ctyp = 0;
        overview->applyBoxesChanged();
        QCOMPARE(overview->flowFilter(), int(DeclarationOverview::FlowAll));
    }

    // Default dispatches with all states give rows 0 to 3 as O2/12/2023, O1/4/2024, O1/5/2024 and
    // O3/5/2024.
    void detailsOfNilAndCancelled()
    {
        overview->setStateFilter(DeclarationOverview::StateAll);
        overview->refresh(); // O2/12/2023 cancelled, O1/4/2024 nil, O1/5/2024, O3/5/2024
        QVERIFY(!overview->details(0));
        QVERIFY(!overview->details(1));
        QVERIFY(overview->details(2));
        // Row 7 lies past the four rows; it returns false and adds no message, so said keeps
        // exactly two entries.
        QVERIFY(!overview->details(7)); // an empty selection does nothing
        QCOMPARE(prompter.said, QStringList({QStringLiteral("inform: Hlásenie je zrušené"),
                                             QStringLiteral("inform: Hlásenie je nulové")}));
    }

    // With all flows and states the rows are O2/12/2023, O1/4/2024, O1/5/2024, P1/5/2024 and
    // O3/5/2024.
    void correction()
    {
        overview->setStateFilter(DeclarationOverview::StateAll);
        overview->setFlowFilter(DeclarationOverview::FlowAll);
        overview->refresh();
        int asked = 0;
        // Stands in for the correction dialog and counts its calls, so the test can prove a
        // refusal came before any dialog.
        const auto chooseReopen = [&asked] {
            ++asked;
            return int(DeclarationOverview::CorrectionReopen);
        };
        // A sent cancellation is refused before the dialog and stays sent.
        QVERIFY(!overview->correct(0, chooseReopen));
        QCOMPARE(asked, 0);
        QCOMPARE(prompter.said.last(), QStringLiteral("inform: Zrušené hlásenie nie je možné opraviť"));
        QCOMPARE(count(*root, QStringLiteral("nrok=2023 AND stav=1")), 1);
        // An unsent nil declaration asks; a Yes opens it as nil.
        prompter.answers = {true};
        // The queued Yes answers the nil question; the editor it returns is flagged nil with no
        // changes yet.
        const auto nil = overview->correct(1, chooseReopen);
        QVERIFY(nil && nil->nul && !nil->changesMade);
        QCOMPARE(prompter.said.last(), QStringLiteral("ask: Hlásenie je nulové. Chcete ho opraviť ?"));
        // A sent declaration: closing the dialog ends; reopening makes it unsent with new items.
        QVERIFY(!overview->correct(2, [] { return int(DeclarationOverview::CorrectionClosed); }));
        QCOMPARE(count(*root, QStringLiteral("nmesiac=5 AND por_cislo=1 AND typ_hlasenia='O' AND stav=1")), 1);
        // Reopening clears the sent state, the item and print states and dodosl, and HlId follows
        // with stav 0.
        const auto reopened = overview->correct(2, chooseReopen);
        QVERIFY(reopened && !reopened->changesMade && !reopened->nul);
        QCOMPARE(count(*root, QStringLiteral("nmesiac=5 AND por_cislo=1 AND typ_hlasenia='O' AND stav=0 AND stavpol=0 "
                                             "AND stavpolprint=0 AND dodosl IS NULL")),
                 1);
        QCOMPARE(overview->HlId.stav, 0);
        // A sent correction reopened keeps its item states and presets ChangesMade.
        insert(*root, {"P", 2024, 3, 1, 1, 0, 2, 1, "2024-04-01 08:00:00"});
        overview->refresh();
        const int row = overview->search(QStringLiteral("1/3/2024"));
        QVERIFY(row >= 0);
        const auto again = overview->correct(row, chooseReopen);
        // Unlike the plain reopen, this one keeps stavpol 1 and starts with changesMade set.
        QVERIFY(again && again->changesMade);
        QCOMPARE(count(*root, QStringLiteral("nmesiac=3 AND stav=0 AND oprava=2 AND stavpol=1")), 1);
        // "Vytvoriť opravné hlásenie" changes nothing here.
        insert(*root, {"P", 2024, 2, 1, 1, 0, 0, 1, "2024-03-01 08:00:00"});
        overview->refresh();
        // search runs under sort 0, so the text is number/month/year.
        const auto created = overview->correct(overview->search(QStringLiteral("1/2/2024")),
                                               [] { return int(DeclarationOverview::CorrectionNew); });
        QVERIFY(created && !created->changesMade);
        QCOMPARE(count(*root, QStringLiteral("nmesiac=2 AND stav=1 AND stavpol=1")), 1);
    }

    // Each row gives the text that finds the declaration, whether cancel succeeds, the oprava
    // expected afterwards, and the last message when it is refused.
    void cancellation_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("oprava");
        QTest::addColumn<QString>("last");
        QTest::newRow("unsent") << "3/5/2024" << false << 0
                                << "inform: Hlásenie ešte nebolo odoslané a nie je možné ho zrušiť.\nAk chcete vymazať "
                                   "hlásenie z databázy, použite tlačidlo Zmazať";
        QTest::newRow("already cancelled") << "2/12/2023" << false << 1 << "inform: Hlásenie už bolo zrušené";
        QTest::newRow("sent") << "1/5/2024" << true << 1 << "";
        // The declaration inserted at the start of cancellation: unsent, oprava 3, two items; it
        // can be cancelled and keeps oprava 3, while the sent one ends with oprava 1.
        QTest::newRow("unsent correction") << "7/1/2024" << true << 3 << "";
    }
    void cancellation()
    {
        QFETCH(QString, search);
        QFETCH(bool, done);
        QFETCH(int, oprava);
        QFETCH(QString, last);
        insert(*root, {"O", 2024, 1, 7, 0, 0, 3, 2, "2024-02-01 08:00:00"});
        overview->setStateFilter(DeclarationOverview::StateSent);
        overview->setFlowFilter(DeclarationOverview::FlowAll);
        overview->setStateFilter(DeclarationOverview::StateAll);
        overview->refresh();
        const int row = overview->search(search);
        QVERIFY(row >= 0);
        // The key is taken before cancelling because the rows and the list change afterwards.
        const DeclarationKey key = overview->keyOf(row);
        // Starting from the sent filter lets the test see cancel switch it to unsent, where the
        // cancelled declaration is then located.
        overview->setStateFilter(DeclarationOverview::StateSent);
        prompter.answers = {true, true};
        QCOMPARE(overview->cancel(row).ok(), done);
        if (!done) {
            QCOMPARE(prompter.said.last(), last);
            return;
        }
        QSqlQuery q(root->dm().db());
        q.prepare(QStringLiteral("SELECT stav,zjedn,oprava,polozka,uzmena,stavpol FROM hlasenie WHERE") +
                  DeclarationKey::where());
        key.bind(q);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toInt(), oprava);
        QVERIFY(q.isNull(3));
        QCOMPARE(q.value(4).toInt(), 7);
        // After a successful cancel, the items are gone and one header row remains with stav 0,
        // zjedn 3 and NULL polozka.
        QVERIFY(!q.next()); // one header row replaces the items
        QCOMPARE(overview->stateFilter(), int(DeclarationOverview::StateUnsent));
        overview->refresh();
        QVERIFY(overview->locate(overview->HlId) >= 0);
    }

    // The kumulacia row hangs off the first item of O3/5/2024 to check that deleting the
    // declaration removes it as well.
    void deletion()
    {
        overview->refresh(); // unsent dispatches: O1/4/2024 (nil), O3/5/2024
        const qint64 id =
            scalar(root->dm(), QStringLiteral("SELECT MIN(idhlasenie) FROM hlasenie WHERE por_cislo=3")).toLongLong();
        QVERIFY(root->exec(QStringLiteral("INSERT INTO kumulacia (idhlasenie, polozka) VALUES (%1, 1)").arg(id)));
        // No answer is queued, the confirmation is not accepted, and nothing is deleted.
        QVERIFY(!overview->remove(1));
        QCOMPARE(prompter.said.last(), QStringLiteral("ask: Chcete naozaj zmazať aktuálne hlásenie ?\nTáto operácia "
                                                      "spôsobí vymazanie hlásenia z databázy a je nevratná"));
        prompter.answers = {true};
        QVERIFY(overview->remove(1));
        QCOMPARE(count(*root, QStringLiteral("por_cislo=3")), 0);
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia")).toInt(), 0);
        // Nine rows were seeded (2+1+1+3+1 own plus the other unit's); removing the two of
        // O3/5/2024 leaves 7.
        QCOMPARE(count(*root, QStringLiteral("1=1")), 7);
    }

    // Both item rows must be switched to sent together, with the sending user and time written.
    void markingSent()
    {
        overview->refresh();
        const int row = overview->search(QStringLiteral("3/5/2024"));
        prompter.answers = {true};
        QVERIFY(overview->markSent(row));
        QCOMPARE(count(*root, QStringLiteral("por_cislo=3 AND stav=1 AND stavpol=1 AND uodosl=7 AND "
                                             "dodosl='2026-12-13 10:00:00'")),
                 2);
        // The item states of this sending are kept for printing.
        QCOMPARE(count(*root, QStringLiteral("por_cislo=3 AND stavpolprint=2")), 1);
        QCOMPARE(overview->HlId.stav, 1);
        overview->refresh();
        // The sent declaration drops out of the still active unsent filter.
        QCOMPARE(overview->locate(overview->HlId), -1); // dropped out of the unsent list
        overview->setStateFilter(DeclarationOverview::StateSent);
        overview->refresh();
        QVERIFY(overview->locate(overview->HlId) >= 0);
        // markSent refuses a declaration that is already sent.
        QVERIFY(!overview->markSent(overview->locate(overview->HlId))); // only unsent ones
    }
};

// Runs with a non-GUI application object; the overview is used only as a model, with no widgets
// shown.
QTEST_GUILESS_MAIN(TestDeclarationOverview)
#include "tst_declaration_overview.moc"

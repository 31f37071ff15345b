// The declaration window's rules: period preset, header checks, sequence numbers, nil declarations,
// item deletion and copying, change of number and month, and the closing rules of corrections.
#include "decl_fixture.h"

#include "app/sqlvalue.h"
#include "declarations/declaration_editor.h"
#include "declarations/item_store.h"

#include <QTest>

using namespace declfixture;

namespace {

// The unit every row in these tests belongs to. keyOf uses it, and the raw INSERT in
// nilDeclarationReopened spells the same value.
const QString Unit = QStringLiteral("SK2020123456");

DeclarationKey keyOf(const QString &flow, int year, int month, int number)
{
    // Branch is a single space for every key built here.
    return {Unit, flow, year, month, number, QStringLiteral(" ")};
}

// Inserts an item row of a declaration; returns its id.
qint64 addRow(TestDataRoot &root, const DeclarationKey &k, int polozka, int stav = 0, int stavpol = 0, int oprava = 0,
              const QString &extra = {})
{
    QSqlQuery q(root.dm().db());
    // Each row gets code 84713000, value 100, weight 5, quantity 2, partner state DE and region
    // 01. Two rows thus total 200, 10 and 4, as gridColumnsAndTotals expects.
    q.prepare(
        QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,polozka,kod,suma,"
                       "stodosl,regurc,hmotnost,mnozstvo,stav,zjedn,oprava,stavpol,dzmena,dodosl,faktura) VALUES "
                       "(:s,:p,:t,:r,:m,:c,:pol,'84713000',100,'DE','01',5,2,:stav,0,:oprava,:stavpol,"
                       "'2026-01-01 08:00:00',:dodosl,:faktura)"));
    q.bindValue(QStringLiteral(":s"), k.subjekt);
    q.bindValue(QStringLiteral(":p"), k.pobocka);
    q.bindValue(QStringLiteral(":t"), k.typ_hlasenia);
    q.bindValue(QStringLiteral(":r"), k.nrok);
    q.bindValue(QStringLiteral(":m"), k.nmesiac);
    q.bindValue(QStringLiteral(":c"), k.por_cislo);
    q.bindValue(QStringLiteral(":pol"), polozka);
    q.bindValue(QStringLiteral(":stav"), stav);
    q.bindValue(QStringLiteral(":oprava"), oprava);
    q.bindValue(QStringLiteral(":stavpol"), stavpol);
    // A sent date is written only for sent rows (stav nonzero); unsent rows get NULL.
    q.bindValue(QStringLiteral(":dodosl"), stav ? QVariant(QStringLiteral("2026-02-01 09:00:00")) : QVariant());
    // An empty extra gives a NULL invoice.
    q.bindValue(QStringLiteral(":faktura"), extra.isEmpty() ? QVariant() : QVariant(extra));
    // A failed insert is only logged. The test goes on with whatever key insertedKey reports.
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    // The connection's SqlDialect decides how the generated id is read back after the insert.
    return SqlDialect::of(q).insertedKey(q);
}

// The default where clause "1=1" counts every row. The where text is pasted into the SQL as given.
int count(TestDataRoot &root, const QString &where = QStringLiteral("1=1"))
{
    return scalar(root.dm(), QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE ") + where).toInt();
}

} // namespace

// One database serves the whole class. init() empties the written tables before each test, while
// code lists and the fixed date persist.
class TestDeclarationEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;
    // Records what each editor says and feeds queued answers. It is reset before every test.
    ScriptedPrompter prompter;

    Tdm &dm() { return root->dm(); }

private slots:
    void initTestCase()
    {
        // Created once, so code lists are installed once; init() never deletes them.
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installCodeLists(dm()));
        // Fixes today, so period checks and written dates are predictable. The times written in
        // later tests read 10:00.
        setToday(dm(), QDate(2026, 3, 20));
    }
    void init()
    {
        // Clears both the recorded messages and any answers a previous test left queued.
        prompter = ScriptedPrompter();
        for (const char *table : {"hlasenie", "kumulacia", "subjekt"})
            QVERIFY(root->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        // Re-installs the unit after its table was emptied. With these settings arrivals are
        // simplified, as sequenceNumbersWithNil checks.
        QVERIFY(installUnit(dm(), 0, 1));
    }

    // Up to the 15th the preset is the previous month; from the 16th it is the current one. In
    // January the previous month is December of the year before.
    void periodPreset_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("period");
        QTest::newRow("10 March") << QDate(2026, 3, 10) << QDate(2026, 2, 1);
        QTest::newRow("15 March") << QDate(2026, 3, 15) << QDate(2026, 2, 1);
        QTest::newRow("16 March") << QDate(2026, 3, 16) << QDate(2026, 3, 1);
        QTest::newRow("10 January") << QDate(2026, 1, 10) << QDate(2025, 12, 1);
    }
    void periodPreset()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, period);
        QCOMPARE(DeclarationEditor::presetPeriod(today), period);
    }

    // A value of 2 marks a flow without obligation (compare noObligation). A flow is preset only
    // when the other is not obliged: {2,0} gives arrivals, while {0,1} (both obliged) and {2,2}
    // (neither) give no preset.
    void flowPreset()
    {
        using U = DeclarationEditor::UnitObligation;
        QCOMPARE(DeclarationEditor::presetFlow(U{2, 0}), FlowArrival);
        QCOMPARE(DeclarationEditor::presetFlow(U{1, 2}), FlowDispatch);
        QCOMPARE(DeclarationEditor::presetFlow(U{0, 1}), QString());
        QCOMPARE(DeclarationEditor::presetFlow(U{2, 2}), QString());
    }

    // Fields are checked in order and the first failure sets focus. A warning leaves ok true with
    // no focus.
    void headerChecks_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("said");
        using F = DeclarationEditor::HeaderField;
        QTest::newRow("no flow") << ""
                                 << "2026"
                                 << "2" << false << int(F::Flow) << "error: Typ hlásenia musí byť vyplnený";
        QTest::newRow("bad year") << "O"
                                  << "20x6"
                                  << "2" << false << int(F::Year) << "error: Chybný rok";
        QTest::newRow("month 13") << "O"
                                  << "2026"
                                  << "13" << false << int(F::Month) << "error: Chybný mesiac";
        QTest::newRow("04/2004") << "O"
                                 << "2004"
                                 << "4" << false << int(F::Year)
                                 << "error: Intrastat systém v Slovenskej republike funguje od mája 2004, staršie "
                                    "obdobie nie je podporované";
        // April 2004 is refused, yet May 2004 passes with only a warning about its tariff.
        QTest::newRow("05/2004") << "O"
                                 << "2004"
                                 << "5" << true << int(F::None)
                                 << "warn: Pozor, colný sadzobník pre rok 2004 nie je k dispozícii";
        // Today is fixed in March, so month 4 lies ahead of the current period and draws a
        // warning.
        QTest::newRow("later than now") << "P"
                                        << "2026"
                                        << "4" << true << int(F::None)
                                        << "warn: Pozor, zapisujete hlásenie za neskoršie obdobie ako aktuálne";
    }
    void headerChecks()
    {
        QFETCH(QString, flow);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(bool, ok);
        QFETCH(int, focus);
        QFETCH(QString, said);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeNew);
        // The Outcome must succeed at database level. Refusals arrive as r->ok false.
        const auto r = ed.assignNumber(flow, year, month);
        QVERIFY(r);
        QCOMPARE(r->ok, ok);
        QCOMPARE(int(r->focus), focus);
        QCOMPARE(prompter.said.value(0), said);
        // The editor counts as loaded only when the header was accepted.
        QCOMPARE(ed.loaded, ok);
        QCOMPARE(count(*root), 0); // nothing is written before the first item
    }

    void noObligation()
    {
        // Removing the arrival obligation makes assignNumber refuse arrivals.
        QVERIFY(root->exec(QStringLiteral("UPDATE subjekt SET zjednp=2")));
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeNew);
        QVERIFY(!ed.assignNumber(FlowArrival, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QVERIFY(prompter.said.value(0).startsWith(
            QStringLiteral("error: Spravodajská jednotka nemá na danom toku spravodajskú povinnosť.")));
    }

    void sequenceNumbersWithNil()
    {
        {
            // Scoped, so the editor is destroyed before the rows are counted.
            DeclarationEditor nil(dm(), prompter, DeclarationEditor::ModeNew);
            // A nil declaration is written at once, unlike an ordinary header, which waits for its
            // first item.
            QVERIFY(nil.writeNil(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
            QCOMPARE(nil.FHl.por_cislo, 1);
            QVERIFY(nil.BoxesChanged);
            QCOMPARE(prompter.said.last(), QStringLiteral("inform: Nulové hlásenie bolo zapísané"));
        }
        // The nil row has kind 2, no item number, number 1, is unsent, and carries user 7 as
        // written by writeNil.
        QCOMPARE(count(*root, QStringLiteral("zjedn=2 AND polozka IS NULL AND por_cislo=1 AND stav=0 AND uzmena=7")),
                 1);

        // The next declaration of the month asks because of the nil one, and gets number 2.
        prompter.said.clear();
        DeclarationEditor refused(dm(), prompter, DeclarationEditor::ModeNew);
        // Answers are taken in order. A false answer to the nil-month question refuses the header.
        prompter.answers = {false};
        QVERIFY(!refused.assignNumber(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(prompter.said.value(0), QStringLiteral("ask: V danom mesiaci je už zapísané nulové hlásenie\n"
                                                        "Chcete naozaj zapísať ďalšie hlásenie ?"));
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeNew);
        prompter.answers = {true};
        QVERIFY(ed.assignNumber(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(ed.FHl.por_cislo, 2);
        // Dispatches are reported ordinary here, so the new header has kind 0.
        QCOMPARE(ed.FHl.zjedn, 0);
        QCOMPARE(ed.HlId.por_cislo, 2);
        // Another flow starts at 1; a second nil declaration asks because the month has one.
        DeclarationEditor arrivals(dm(), prompter, DeclarationEditor::ModeNew);
        // Numbering is kept per flow, so arrivals in the same month start again at 1.
        QVERIFY(arrivals.assignNumber(FlowArrival, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(arrivals.FHl.por_cislo, 1);
        QCOMPARE(arrivals.FHl.zjedn, 1); // the unit reports arrivals simplified
        prompter.said.clear();
        DeclarationEditor nil2(dm(), prompter, DeclarationEditor::ModeNew);
        // No answer is queued for the question, and the test expects the second nil write to be
        // refused.
        QVERIFY(!nil2.writeNil(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(prompter.said.value(0),
                 QStringLiteral("ask: Hlásenie za daný mesiac už existuje.\nChcete naozaj zapísať nulové hlásenie ?"));
        // Only the nil row exists: ed and arrivals wrote nothing without items.
        QCOMPARE(count(*root), 1);

        // Closing a new declaration without items leaves no trace.
        QVERIFY(ed.close());
        QCOMPARE(count(*root), 1);
    }

    void nilDeclarationReopened()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // A nil header with no item number, changed by user 3, which the reopening must keep.
        QVERIFY(
            root->exec(QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,"
                                      "stav,zjedn,oprava,dzmena,uzmena,stavpol) VALUES ('SK2020123456',' ','P',2026,"
                                      "1,1,0,2,0,'2026-02-03 11:00:00',3,0)")));
        {
            DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
            ed.open(k, true);
            QCOMPARE(ed.items().rowCount(), 0);
            // NulRec keeps the nil header's change date while the declaration shows no items.
            QCOMPARE(ed.NulRec.dzmena, QDateTime(QDate(2026, 2, 3), QTime(11, 0)));
            QCOMPARE(ed.FHl.zjedn, 1); // new items follow the unit's kind
            QVERIFY(ed.canAddItems());
            QVERIFY(ed.close());
        }
        // Closing without adding items leaves the nil row's date and user as they were.
        QCOMPARE(count(*root), 1);
        QCOMPARE(dateTimeFromSql(scalar(dm(), QStringLiteral("SELECT dzmena FROM hlasenie"))),
                 QDateTime(QDate(2026, 2, 3), QTime(11, 0)));
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT uzmena FROM hlasenie")).toInt(), 3);

        // Adding an item removes the header row for good.
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, true);
        ItemValues v;
        v.kod = QStringLiteral("84713000");
        v.suma = 50;
        v.stat = QStringLiteral("DE");
        ItemCheck check;
        // The item takes zjedn 1 from the unit. itemSaved tells the editor an item was written.
        InsertItem(dm(), ed.FHl, v, check);
        ed.itemSaved();
        QVERIFY(ed.close());
        // Still one row: the nil header was removed and the new item took its place.
        QCOMPARE(count(*root), 1);
        QCOMPARE(count(*root, QStringLiteral("polozka=1 AND zjedn=1 AND kod='84713000'")), 1);
    }

    void deletingItems()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // Item 1 has item state 1 and an invoice; item 2 is new. Both get a kumulacia row.
        const qint64 sent = addRow(*root, k, 1, 0, 1, 0, QStringLiteral("F-1"));
        const qint64 fresh = addRow(*root, k, 2, 0, 0);
        QVERIFY(root->exec(
            QStringLiteral("INSERT INTO kumulacia (idhlasenie, polozka) VALUES (%1,1),(%2,1)").arg(sent).arg(fresh)));
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        QCOMPARE(ed.items().rowCount(), 2);

        // Declining the question leaves both rows.
        prompter.answers = {false};
        QVERIFY(!ed.deleteItem(fresh));
        QCOMPARE(count(*root), 2);

        prompter.answers = {true, true};
        // Deleting an item with state 1 keeps its row as a marker and returns its id. Deleting a
        // new item removes the row and returns 0.
        QCOMPARE(ed.deleteItem(sent).value(), sent);
        QCOMPARE(ed.deleteItem(fresh).value(), qint64(0));
        QSqlQuery q(dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT stavpol,suma,hmotnost,mnozstvo,stodosl,regurc,faktura,kod,polozka,dzmena "
                                      "FROM hlasenie")));
        QVERIFY(q.next());
        // The marker has state 2, keeps code and item number, zeroes the amounts, clears partner
        // state, region and invoice, and is dated now.
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toDouble() + q.value(2).toDouble() + q.value(3).toDouble(), 0.0);
        QVERIFY(q.isNull(4) && q.isNull(5) && q.isNull(6));
        QCOMPARE(q.value(7).toString(), QStringLiteral("84713000"));
        QCOMPARE(q.value(8).toInt(), 1);
        QCOMPARE(dateTimeFromSql(q.value(9)), QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        QVERIFY(!q.next());
        // The kumulacia rows of both items are gone.
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia")).toInt(), 0);
        QVERIFY(ed.ChangesMade);
        const DeclarationTotals t = ed.totals().value();
        QCOMPARE(t.suma + t.hmotnost + t.mnozstvo, 0.0);
        QCOMPARE(ed.items().rows().first().stavpol, 2);
    }

    void copyingAnItem()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // Items 3 and 7 exist. The copy becomes item 8, one past the highest, not the next after
        // 3.
        const qint64 id = addRow(*root, k, 3, 0, 0);
        addRow(*root, k, 7, 0, 0);
        QVERIFY(root->exec(QStringLiteral("INSERT INTO kumulacia (idhlasenie, polozka) VALUES (%1,1)").arg(id)));
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        // One answer confirms the copy; the second accepts copying a cumulated item as a single
        // item.
        prompter.answers = {true, true};
        const auto copy = ed.copyItem(id);
        QVERIFY(copy);
        QCOMPARE(prompter.said,
                 QStringList({QStringLiteral("ask: Chcete kopírovať položku č. 3 ?"),
                              QStringLiteral("ask: Položka č. 3 je kumulovaná z iných položiek.\n"
                                             "Pri kopírovaní sa prenesie len výsledná položka. Pokračovať ?")}));
        QSqlQuery q(dm().db());
        QVERIFY(
            q.exec(QStringLiteral("SELECT polozka,kod,suma,stodosl,regurc,stavpol FROM hlasenie WHERE idhlasenie=%1")
                       .arg(copy.value())));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 8);
        QCOMPARE(q.value(1).toString(), QStringLiteral("84713000"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("DE"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("01")); // the arrival's region is copied too
        QCOMPARE(q.value(5).toInt(), 0);
        // The copy gets no kumulacia rows of its own; only the original's row remains.
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia")).toInt(), 1);
        QCOMPARE(ed.items().rowCount(), 3);
    }

    void correctionRefusesNewItems()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // A sent item, so the correction editor allows no additions, copies or header changes.
        addRow(*root, k, 1, 1, 1, 0);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        // For this sent declaration with correction 0 the shown number is 1.
        // reopenedCorrectionUnchanged shows an unsent one keeping its own number 2. View mode
        // shows 0.
        QCOMPARE(ed.shownCorrection, 1);
        QVERIFY(!ed.canAddItems());
        QVERIFY(!ed.canCopy(1));
        QVERIFY(!ed.canChangeHeader());
        DeclarationEditor view(dm(), prompter, DeclarationEditor::ModeView);
        view.open(k, false);
        QCOMPARE(view.shownCorrection, 0);
        QVERIFY(!view.canAddItems());
    }

    // A sent declaration whose items are changed becomes an unsent correction with the next number.
    void correctionCycle()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // Two sent items; only the first is edited.
        const qint64 first = addRow(*root, k, 1, 1, 1, 0);
        addRow(*root, k, 2, 1, 1, 0);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        ItemValues v = ReadItem(dm(), first, FlowArrival);
        v.suma = 90;
        ItemCheck check;
        check.hasUnit = true;
        // hasUnit is set so the edited item passes the unit check.
        UpdateItem(dm(), ed.FHl, first, v, check);
        ed.itemSaved();
        QVERIFY(ed.close());
        QVERIFY(ed.BoxesChanged);
        QCOMPARE(ed.HlId.stav, 0);
        QCOMPARE(ed.HlId.codosl, 0);
        // Both rows become unsent correction 1 with sent date and user cleared, not just the
        // edited one.
        QCOMPARE(count(*root, QStringLiteral("stav=0 AND oprava=1 AND dodosl IS NULL AND uodosl IS NULL")), 2);
        // Only the edited item gets item state 2.
        QCOMPARE(count(*root, QStringLiteral("stavpol=2")), 1);
    }

    // Deleting every item of a correction is refused at closing.
    void correctionNeedsAnItem()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        // A single sent item, so deleting it leaves the correction empty.
        const qint64 id = addRow(*root, k, 1, 1, 0, 0);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        prompter.answers = {true};
        QVERIFY(ed.deleteItem(id));
        QVERIFY(!ed.close());
        QCOMPARE(prompter.said.last(), QStringLiteral("error: Hlásenie musí mať aspoň jednu položku"));
    }

    // A sent correction reopened as unsent and closed unchanged goes back to sent, dated today.
    void reopenedCorrectionUnchanged()
    {
        const DeclarationKey k = keyOf(FlowDispatch, 2026, 1, 1);
        // Unsent correction 2 whose only item has state 1.
        addRow(*root, k, 1, 0, 1, 2);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        // ChangesMade is set before open, and the test still expects the unchanged path at close.
        ed.ChangesMade = true;
        ed.open(k, false);
        QCOMPARE(ed.shownCorrection, 2);
        QVERIFY(ed.close());
        QCOMPARE(prompter.said.value(0),
                 QStringLiteral("inform: Žiadna položka nebola opravená, preto bude hlásenie vrátené do stavu po "
                                "odoslaní.\nAko dátum odoslania hlásenia bude nastavený aktuálny dátum"));
        // Restored to sent with today's date and user 7.
        QCOMPARE(count(*root, QStringLiteral("stav=1 AND oprava=2 AND dodosl='2026-03-20 10:00:00' AND uodosl=7")), 1);
        QCOMPARE(ed.HlId.stav, 1);
        QVERIFY(ed.BoxesChanged);
    }

    void changeOfMonthAndNumber()
    {
        const DeclarationKey k = keyOf(FlowDispatch, 2026, 1, 1);
        addRow(*root, k, 1);
        addRow(*root, k, 2);
        // A declaration in month 4 exists, so moving to month 4 must collide.
        addRow(*root, keyOf(FlowDispatch, 2026, 4, 1), 1);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeCorrection);
        ed.open(k, false);
        QVERIFY(ed.canChangeHeader());

        // Month 13 is invalid without any database check. Month 4 is refused because it is taken,
        // and both rows stay in month 1.
        QCOMPARE(ed.changePeriod(QStringLiteral("13")).value(), DeclarationEditor::ChangeResult::Invalid);
        QCOMPARE(ed.changePeriod(QStringLiteral("4")).value(), DeclarationEditor::ChangeResult::Refused);
        QCOMPARE(prompter.said.last(), QStringLiteral("error: Hlásenie za obdobie 4/2026 už existuje"));
        QCOMPARE(count(*root, QStringLiteral("nmesiac=1")), 2);
        QCOMPARE(ed.changePeriod(QStringLiteral("5")).value(), DeclarationEditor::ChangeResult::Done);
        // Both items move together and are dated now.
        QCOMPARE(count(*root, QStringLiteral("nmesiac=5 AND nrok=2026 AND dzmena='2026-03-20 10:00:00'")), 2);
        QCOMPARE(ed.HlId.nmesiac, 5);

        // Number 0 is invalid. Number 3 is refused only after a row with it is added to month 5.
        QCOMPARE(ed.changeNumber(QStringLiteral("0")).value(), DeclarationEditor::ChangeResult::Invalid);
        QCOMPARE(prompter.said.last(), QStringLiteral("error: Chybné poradové číslo"));
        addRow(*root, keyOf(FlowDispatch, 2026, 5, 3), 1);
        QCOMPARE(ed.changeNumber(QStringLiteral("3")).value(), DeclarationEditor::ChangeResult::Refused);
        QCOMPARE(prompter.said.last(), QStringLiteral("error: Hlásenie s por. číslom 3 už v danom mesiaci existuje"));
        QCOMPARE(ed.changeNumber(QStringLiteral("4")).value(), DeclarationEditor::ChangeResult::Done);
        QCOMPARE(count(*root, QStringLiteral("nmesiac=5 AND por_cislo=4")), 2);
        QCOMPARE(ed.items().rowCount(), 2);
    }

    void gridColumnsAndTotals()
    {
        const DeclarationKey k = keyOf(FlowArrival, 2026, 1, 1);
        addRow(*root, k, 1);
        addRow(*root, k, 2);
        DeclarationEditor ed(dm(), prompter, DeclarationEditor::ModeView);
        ed.open(k, false);
        auto &m = ed.items();
        // The labels below show columns 3 and 4 named for the arrival flow.
        QCOMPARE(m.columnCount(), 12);
        QCOMPARE(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Štát zaslania"));
        QCOMPARE(m.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Región určenia"));
        const DeclarationTotals t = ed.totals().value();
        // Two rows of 100, 5 and 2 each give 200, 10 and 4.
        QCOMPARE(t.suma, 200.0);
        QCOMPARE(t.hmotnost, 10.0);
        QCOMPARE(t.mnozstvo, 4.0);
        QVERIFY(!ed.lists.FStat.isEmpty());
        // SK is absent from the partner-state list, so FindItem2 returns -1.
        QCOMPARE(FindItem2(ed.lists.FStat, QStringLiteral("SK")), -1);
        // FindItem returns the list entry as code, dash, name.
        QCOMPARE(FindItem(ed.lists.FStat, QStringLiteral("DE")), QStringLiteral("DE-Nemecko"));
        QCOMPARE(FindItem(ed.lists.FStat, QStringLiteral("GB")), QString()); // not valid today
        QCOMPARE(FindItem1(ed.lists.FObchod, QStringLiteral("9"), QStringLiteral("0")), QStringLiteral("9-Iné"));
        QCOMPARE(FindItem(ed.lists.FDodpodm, QStringLiteral("EXW")), QStringLiteral("EXW-Zo závodu Miesto závodu"));
    }
};

QTEST_GUILESS_MAIN(TestDeclarationEditor)
#include "tst_declaration_editor.moc"

// Copying a declaration's items into a new declaration, and writing invoice numbers into items.
#include "item_rows.h"

#include "app/sqlvalue.h"
#include "declarations/declaration_copy.h"

#include <QTest>

using namespace itemrows;

namespace {

// A dispatch declaration of March 2008 (number 1) with items 1 to 5 of the values 10 to 50, invoices F1 to F5.
class Fixture
{
public:
    // If installUnit fails, QVERIFY records the failure and returns from the constructor, so no
    // rows are added and every later check in the test fails as well.
    Fixture()
    {
        QVERIFY(declfixture::installUnit(m_root.dm()));
        // Only the year is set here. The remaining key fields and values come from Row's defaults
        // and addNumbered, and source() below must name the same key.
        Row r;
        r.year = 2008;
        addNumbered(m_root.dm(), r, 5);
    }
    Tdm &dm() { return m_root.dm(); }
    TestDataRoot &root() { return m_root; }
    // Static, so test rows and checks can name the source without a Fixture. It must stay in step
    // with the rows the constructor adds.
    static DeclarationKey source() { return key(2008, 3, 1); }

private:
    // Owns the test database. dm() and root() return references into it, which are valid only
    // while the Fixture lives.
    TestDataRoot m_root;
};

// The copy window's fields for all items into the period and number.
CopyForm target(const QString &year, const QString &month, const QString &number)
{
    // Leaves selected unset, so the copy takes every item. copy() sets selected, from and to
    // afterwards when a row gives a range.
    CopyForm form;
    form.year = year;
    form.month = month;
    form.number = number;
    return form;
}

} // namespace

class TestDeclarationCopy : public QObject
{
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void copiedRowsAreNewUnsentItems();
    void failureLeavesNoPartOfTheCopy();
    void sourceRefused_data();
    void sourceRefused();
    void setInvoice_data();
    void setInvoice();
};

void TestDeclarationCopy::copy_data()
{
    // After splitting, fields 0 to 2 are year, month and number. A fourth field such as "2-3" is
    // split again at '-' into from and to.
    QTest::addColumn<QString>("formText"); // year|month|number, and |from-to for a range
    // Each message carries its kind as a prefix ("warn: ", "error: "), in the order the prompter
    // received them. An empty text means nothing was said.
    QTest::addColumn<QString>("saidText"); // joined by "|"
    // A CopyField value stored as int so it fits a data column. CopyField::None means no field
    // gets focus.
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("copied"); // the values of the new declaration 2008-04 / 2009-01 number 2
    // The warning expected whenever a 2008 source is copied into 2009. It is a warning, not an
    // error, so on its own it does not stop the copy.
    const QString notice =
        QStringLiteral("warn: Pozor, kopírujete hlásenie vykazované v SKK na hlásenie vykazované "
                       "v EURách, \nhodnota tovaru bude zachovaná, prepočet na inú menu sa nevykoná");
    const int none = int(CopyField::None);
    // There is no range, so the target 2008-04 number 2 receives all five values unchanged,
    // renumbered 1 to 5.
    QTest::newRow("all items") << "2008|4|2"
                               << "" << none << "10,20,30,40,50";
    QTest::newRow("items 2-3 of 1-5 become items 1 and 2") << "2008|4|2|2-3"
                                                           << "" << none << "20,30";
    // An end past the last item is accepted: 4-9 over items 1 to 5 picks items 4 and 5, and the
    // copy has 2 items.
    QTest::newRow("range reaching past the last item") << "2008|4|2|4-9"
                                                       << "" << none << "40,50";
    QTest::newRow("2008 to 2009 keeps the values after the notice") << "2009|1|2" << notice << none << "10,20,30,40,50";
    QTest::newRow("year not a number") << "20x8|4|2"
                                       << "error: Chybný rok" << int(CopyField::Year) << "";
    // Both the month (empty) and the number ("x") are bad, yet only the month error is expected.
    // The month is checked before the number, and checking stops at the first error.
    QTest::newRow("month before the number") << "2008||x"
                                             << "error: Chybný mesiac" << int(CopyField::Month) << "";
    QTest::newRow("number not a number") << "2008|4|x"
                                         << "error: Chybné por. číslo" << int(CopyField::Number) << "";
    QTest::newRow("month 13") << "2008|13|2"
                              << "error: Chybný mesiac" << int(CopyField::Month) << "";
    QTest::newRow("April 2004") << "2004|4|2"
                                << "error: Intrastat systém v Slovenskej republike funguje od mája 2004"
                                << int(CopyField::Year) << "";
    // The notice comes before the number error, so the period checks and the year-change warning
    // run before the number is checked.
    QTest::newRow("number 0 after the period checks and the notice")
        << "2009|1|0" << notice + QStringLiteral("|error: Chybné por. číslo") << int(CopyField::Number) << "";
    QTest::newRow("range start not a number") << "2008|4|2|a-3"
                                              << "error: Chybné číslo položky" << int(CopyField::From) << "";
    QTest::newRow("range end not a number") << "2008|4|2|2-b"
                                            << "error: Chybné číslo položky" << int(CopyField::To) << "";
    // When the end is below the start, focus goes to From, not To.
    QTest::newRow("range end before its start")
        << "2008|4|2|3-2"
        << "error: Číslo položky \"do\" je menšie ako číslo položky \"od\"" << int(CopyField::From) << "";
    // Same period and number as the source. The copy is refused with no field focused. The copied
    // column still reads 10..50 because the written key equals the source key.
    QTest::newRow("existing number of the same period")
        << "2008|3|1"
        << "error: Hlásenie so zadaným číslom už existuje" << none << "10,20,30,40,50";
}

void TestDeclarationCopy::copy()
{
    QFETCH(QString, formText);
    QFETCH(QString, saidText);
    const QStringList form = formText.split(QLatin1Char('|'));
    // QString::split on an empty text returns one empty element, so an empty saidText must become
    // an empty list to match an empty prompter.said.
    const QStringList said = saidText.isEmpty() ? QStringList() : saidText.split(QLatin1Char('|'));
    QFETCH(int, focus);
    QFETCH(QString, copied);
    Fixture f;
    CopyForm in = target(form[0], form[1], form[2]);
    if (form.size() > 3) {
        in.selected = true;
        in.from = form[3].section(QLatin1Char('-'), 0, 0);
        in.to = form[3].section(QLatin1Char('-'), 1, 1);
    }
    // No answers are queued, so the expected messages here are only warnings and errors, never
    // questions.
    ScriptedPrompter prompter;
    QStringList statuses;
    // value() assumes the database work succeeds. A refusal does not come back as a failed
    // Outcome; it comes back as r.ok false.
    const CopyResult r = CopyDeclaration(f.dm(), prompter, Fixture::source(), in, [&statuses](const QString &s) {
                             statuses << s;
                         }).value();
    QCOMPARE(prompter.said, said);
    QCOMPARE(int(r.focus), focus);
    // Only an error as the last message counts as a refusal. The row with just the notice must
    // give r.ok true.
    const bool refused = !said.isEmpty() && said.last().startsWith(QStringLiteral("error: "));
    QCOMPARE(r.ok, !refused);
    // toInt on bad text gives 0, so refused rows look up a key with no rows and expect "". The
    // exception is the duplicate row, whose key is the source's.
    const DeclarationKey written = key(in.year.toInt(), in.month.toInt(), in.number.toInt());
    QCOMPARE(column(f.dm(), written), copied);
    // Whatever the outcome, the source keeps its five values.
    QCOMPARE(column(f.dm(), Fixture::source()), QStringLiteral("10,20,30,40,50"));
    if (!r.ok)
        return;
    // The item count is commas plus one: "20,30" gives 2, so r.items must be 2.
    const int items = int(copied.count(QLatin1Char(','))) + 1;
    QCOMPARE(r.items, items);
    QStringList numbers;
    for (int i = 1; i <= items; ++i)
        numbers << QString::number(i);
    // The copy renumbers from 1. For "2-3" the polozka column must read "1,2", not "2,3".
    QCOMPARE(column(f.dm(), written, QStringLiteral("polozka")), numbers.join(QLatin1Char(',')));
    // A fixed first and last status, with one status per copied row between them. For range 2-3
    // that is 4 statuses in all.
    QCOMPARE(statuses.first(), QStringLiteral("Prebieha kopírovanie položiek, čakajte..."));
    QCOMPARE(statuses.last(), QStringLiteral("Kopírovanie položiek ukončené"));
    // the status counts the source rows copied
    QCOMPARE(statuses.size(), items + 2);
}

void TestDeclarationCopy::copiedRowsAreNewUnsentItems()
{
    // Builds its own root instead of a Fixture, because the source here must be one sent,
    // simplified, cumulated row.
    TestDataRoot root;
    QVERIFY(declfixture::installUnit(root.dm()));
    Row sent;
    sent.flow = QStringLiteral("P");
    sent.stav = 1;
    sent.zjedn = 1;
    sent.faktura = QStringLiteral("F-77");
    // add returns the row id. The two addSource calls hang kumulacia rows on that id, making it a
    // cumulated item.
    const qint64 cumulated = add(root.dm(), sent);
    addSource(root.dm(), cumulated, 1, 60);
    addSource(root.dm(), cumulated, 2, 40);
    ScriptedPrompter prompter;
    // The source key must match the row added above. The form does not name a flow.
    const CopyResult r = CopyDeclaration(root.dm(), prompter, key(2024, 3, 1, QStringLiteral("P")),
                                         target(QStringLiteral("2024"), QStringLiteral("5"), QStringLiteral("3")))
                             .value();
    QVERIFY(r.ok);
    // The target keeps the source's flow "P", although the form gives only year, month and number.
    QCOMPARE(r.target, key(2024, 5, 3, QStringLiteral("P")));
    QSqlQuery q(root.dm().db());
    // Only the copy lies in month 5, so this query sees the copied rows alone.
    QVERIFY(q.exec(QStringLiteral("SELECT idhlasenie,stav,stavpol,oprava,zjedn,dzmena,uzmena,dodosl,stavpolprint,"
                                  "faktura,poznamka,stodosl,kod,suma FROM hlasenie WHERE nmesiac=5")));
    QVERIFY(q.next());
    // Columns 1 to 3 (stav, stavpol, oprava) are reset to 0, so the copy is a new, unsent,
    // uncorrected item even though the source was sent.
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toInt(), 0);
    QCOMPARE(q.value(4).toInt(), 1); // the kind of the source row
    // The change date and user come from the test environment, not from the source row.
    QCOMPARE(dateTimeFromSql(q.value(5)), QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    QCOMPARE(q.value(6).toInt(), 7);
    // The sent date and the print state are cleared along with the sent state.
    QVERIFY(q.value(7).isNull());
    QVERIFY(q.value(8).isNull());
    // Invoice, note, partner state, code and value carry over unchanged.
    QCOMPARE(q.value(9).toString(), QStringLiteral("F-77"));
    QCOMPARE(q.value(10).toString(), QStringLiteral("pozn"));
    QCOMPARE(q.value(11).toString(), QStringLiteral("AT"));
    QCOMPARE(q.value(12).toString(), QStringLiteral("84713000"));
    QCOMPARE(q.value(13).toDouble(), 100.0);
    const qint64 copied = q.value(0).toLongLong();
    // Exactly one row is written, matching the single source item.
    QVERIFY(!q.next());
    // a cumulated item arrives as one ordinary item
    QCOMPARE(
        declfixture::scalar(root.dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia WHERE idhlasenie=%1").arg(copied))
            .toInt(),
        0);
    // The source's two kumulacia rows are left untouched.
    QCOMPARE(declfixture::scalar(root.dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia")).toInt(), 2);
}

void TestDeclarationCopy::failureLeavesNoPartOfTheCopy()
{
    Fixture f;
    // Installs a named refusal: an INSERT into hlasenie with polozka 4 fails with "disk I/O
    // error". Items 1 to 3 are therefore written before the copy fails.
    QVERIFY(f.root().refuseWrites(QStringLiteral("full_disk"), QStringLiteral("INSERT"), QStringLiteral("hlasenie"),
                                  QStringLiteral("NEW.polozka=4"), QStringLiteral("disk I/O error")));
    ScriptedPrompter prompter;
    // Kept as an Outcome, without value(), because failure is expected here.
    const Outcome<CopyResult> failed = CopyDeclaration(
        f.dm(), prompter, Fixture::source(), target(QStringLiteral("2008"), QStringLiteral("6"), QStringLiteral("1")));
    QVERIFY(!failed.ok());
    QVERIFY2(failed.firstError().contains(QStringLiteral("disk I/O error")), qPrintable(failed.firstError()));
    // An empty column means items 1 to 3, already inserted, were rolled back together with the
    // failed fourth.
    QCOMPARE(column(f.dm(), key(2008, 6, 1)), QString());
    // the connection is usable again: a later copy commits
    QVERIFY(f.root().allowWrites(QStringLiteral("full_disk"), QStringLiteral("hlasenie")));
    // The same target and number succeed now, so the failed attempt left neither rows under the
    // key nor an open transaction.
    QVERIFY(CopyDeclaration(f.dm(), prompter, Fixture::source(),
                            target(QStringLiteral("2008"), QStringLiteral("6"), QStringLiteral("1")))
                .value()
                .ok);
    QCOMPARE(column(f.dm(), key(2008, 6, 1)), QStringLiteral("10,20,30,40,50"));
}

void TestDeclarationCopy::sourceRefused_data()
{
    QTest::addColumn<int>("zjedn");
    QTest::addColumn<int>("oprava");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("said");
    // Rows differ only in zjedn and oprava. zjedn 1 may be copied; zjedn 2 or oprava 1 is refused;
    // no row at all gives the missing case.
    QTest::newRow("simplified may be copied") << 1 << 0 << true << "";
    QTest::newRow("nil") << 2 << 0 << true << "error: Nulové hlásenie nie je možné kopírovať";
    QTest::newRow("correction") << 0 << 1 << true << "error: Opravné hlásenie nie je možné kopírovať";
    QTest::newRow("missing") << 0 << 0 << false << "error: Hlásenie neexistuje";
}

void TestDeclarationCopy::sourceRefused()
{
    QFETCH(int, zjedn);
    QFETCH(int, oprava);
    QFETCH(bool, exists);
    QFETCH(QString, said);
    TestDataRoot root;
    QVERIFY(declfixture::installUnit(root.dm()));
    // In the missing case nothing is added, so key(2024, 3, 1) names no rows.
    if (exists) {
        Row r;
        r.zjedn = zjedn;
        r.oprava = oprava;
        add(root.dm(), r);
    }
    ScriptedPrompter prompter;
    // Only the source is checked here, and ok must hold exactly when nothing was said.
    QCOMPARE(MayCopyDeclaration(root.dm(), prompter, key(2024, 3, 1)).ok(), said.isEmpty());
    QCOMPARE(prompter.said.join(QLatin1Char('|')), said);
}

void TestDeclarationCopy::setInvoice_data()
{
    QTest::addColumn<QString>("range"); // "" for all items
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all items") << ""
                               << "FA-2024/1"
                               << "FA-2024/1,FA-2024/1,FA-2024/1,FA-2024/1,FA-2024/1";
    QTest::newRow("items 2-3") << "2-3"
                               << "X"
                               << "F1,X,X,F4,F5";
    // An empty invoice writes NULL, which column() shows as "NULL", rather than an empty string.
    QTest::newRow("empty text clears") << "2-3"
                                       << ""
                                       << "F1,NULL,NULL,F4,F5";
    // The 30-character text is cut to its first 25 characters.
    QTest::newRow("longer than 25 characters is cut") << "5-5"
                                                      << "123456789012345678901234567890"
                                                      << "F1,F2,F3,F4,1234567890123456789012345";
}

void TestDeclarationCopy::setInvoice()
{
    QFETCH(QString, range);
    QFETCH(QString, invoice);
    QFETCH(QString, expected);
    Fixture f;
    // Marks every row as sent with item state 1, so the last check can show that SetInvoiceNumber
    // leaves states alone.
    QVERIFY(f.root().exec(QStringLiteral("UPDATE hlasenie SET stav=1, stavpol=1")));
    ScriptedPrompter prompter;
    // The range is selected only when the row gives one. Parsing must succeed for every row here.
    const auto r = ParseItemRange(prompter, !range.isEmpty(), range.section(QLatin1Char('-'), 0, 0),
                                  range.section(QLatin1Char('-'), 1, 1), nullptr);
    QVERIFY(r);
    QStringList statuses;
    const int written = SetInvoiceNumber(f.dm(), Fixture::source(), invoice, *r, [&statuses](const QString &s) {
                            statuses << s;
                        }).value();
    QCOMPARE(column(f.dm(), Fixture::source(), QStringLiteral("faktura")), expected);
    // All five items without a range, otherwise end minus start plus one: "2-3" gives 2 and "5-5"
    // gives 1.
    QCOMPARE(written, range.isEmpty() ? 5
                                      : range.section(QLatin1Char('-'), 1, 1).toInt() -
                                            range.section(QLatin1Char('-'), 0, 0).toInt() + 1);
    QCOMPARE(statuses.last(), QStringLiteral("Nastavenie ukončené"));
    // neither the change date nor the states move
    QCOMPARE(column(f.dm(), Fixture::source(), QStringLiteral("dzmena")),
             QStringLiteral("2024-01-01 08:00:00,2024-01-01 08:00:00,2024-01-01 08:00:00,2024-01-01 08:00:00,"
                            "2024-01-01 08:00:00"));
    // stav*10+stavpol reads 11 only while both stay at 1.
    QCOMPARE(column(f.dm(), Fixture::source(), QStringLiteral("stav*10+stavpol")), QStringLiteral("11,11,11,11,11"));
}

QTEST_MAIN(TestDeclarationCopy)
#include "tst_declaration_copy.moc"

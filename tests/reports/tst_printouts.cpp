// The declaration form, the item list and the summary reports as a user sees them on paper.
#include "report_fixture.h"

#include "../declarations/decl_fixture.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_records.h"
#include "reports/declaration_form.h"
#include "reports/listings.h"
#include "reports/page_output.h"

using namespace reportfixture;

namespace {

// Builds a TTlac for the declaration given by key and kind. The stav value in its identity is
// overridden, and Whole chooses between all rows and the partial selection. The TTlac points at a
// local TKumulacia, so the whole preparation happens inside this function. The result is empty
// when Prepare finds no declaration, as the number-9 check in partialPrintout expects.
std::optional<DeclarationForm> prepare(Tdm &dm, const DeclarationKey &key, int kind, int stav, bool whole)
{
    TKumulacia kumulacia(dm, nullptr);
    TTlac tlac(dm);
    tlac.Kumulacia = &kumulacia;
    tlac.Ident = identOf(key, kind);
    tlac.Ident.stav = stav;
    tlac.Whole = whole;
    return tlac.Prepare();
}

DeclarationKey key(int year = 2025, const QString &flow = QStringLiteral("O"))
{
    // March 2025, number 1, branch " ": the same declaration that Row's defaults write to.
    return {Unit, flow, year, 3, 1, QStringLiteral(" ")};
}

// Writes the printout to a PDF file and returns its text; pages receives the number of pages.
QString printed(const std::function<int(PageSink &)> &render, int *pages = nullptr)
{
    // The folder and the PDF are deleted on return, after the text has been read.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/out.pdf");
    const PdfOutcome out = writePdf(file, QStringLiteral("test"), render);
    // A failed write only warns. The caller then gets whatever pdftotext returns for the missing
    // file.
    if (!out.ok)
        qWarning("%s", qPrintable(out.error));
    if (pages)
        *pages = out.pages;
    return pdfText(file);
}

// Decodes the literals as UTF-8, so expected box texts with diacritics match the QString values.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *s : list)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// Each test writes rows straight into hlasenie and prepares a printout. Most then render it to a
// PDF or to images and check the extracted text, page count or pixels; others check the prepared
// data directly.
class TestPrintouts : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_root = std::make_unique<TestDataRoot>();
        QVERIFY(declfixture::installUnit(m_root->dm()));
        // The unit's name, street, town and postcode are set in the table.
        QVERIFY(m_root->exec(QStringLiteral("UPDATE subjekt SET nazov='Žltý kôň & syn, s.r.o.', ulica='Hlavná 5', "
                                            "obec='Košice', psc='04001'")));
        // The in-memory identity gets the same name, so both the table and dm agree on what the
        // printouts show.
        m_root->dm().ident.nazov = QStringLiteral("Žltý kôň & syn, s.r.o.");
        // User 1 is not a declarant and has a representative name. User 7 is turned into a
        // declarant by partialPrintout.
        QVERIFY(m_root->exec(
            QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,umeno,uadresa,utelcislo,uemail,zastupca,znazov) "
                           "VALUES (1,'eva','Eva Ďurčová','Nová 1','0905 111 222','eva@example.sk',0,'Zástupca "
                           "a.s.'),(7,'anna','Anna','','','',0,'Iný zástupca')")));
    }

    // The blocks are padded with empty ones to a multiple of five, five blocks a page; nil and cancelling
    // declarations print five empty blocks and 0 items; 2008 values are in crowns.
    void formPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QStringList header = {QStringLiteral("ZO 2-12"), QStringLiteral("Žltý kôň & syn, s.r.o."),
                                    QStringLiteral("000"), QStringLiteral("Eva Ďurčová")};
        // The seventh block shows value 700, and the page footer counts two pages. "Zástupca a.s."
        // stays out because user 1 is not a declarant.
        QTest::newRow("seven items") << 7 << 0 << 2025 << 2
                                     << header + QStringList{QStringLiteral("9 Hodnota tovaru (v EUR)"),
                                                             QStringLiteral("700"), QStringLiteral("Strana č. 2 / 2")}
                                     << QStringList{QStringLiteral("Zástupca a.s."), QStringLiteral("(v Sk)")};
        // Exactly five blocks fill one page, so no second page appears.
        QTest::newRow("five items") << 5 << 0 << 2025 << 1 << header << QStringList{QStringLiteral("Strana č. 2")};
        // Eleven blocks pad to fifteen, giving 3 pages.
        QTest::newRow("eleven items") << 11 << 0 << 2025 << 3 << header << QStringList{};
        // A nil declaration with one row prints no item, so its goods code is absent.
        QTest::newRow("nil") << 1 << int(KindNil) << 2025 << 1 << header << QStringList{QStringLiteral("84713000")};
        QTest::newRow("2008") << 2 << 0 << 2008 << 1 << header + QStringList{QStringLiteral("9 Hodnota tovaru (v Sk)")}
                              << QStringList{QStringLiteral("(v EUR)")};
    }
    void formPages()
    {
        QFETCH(int, rows);
        QFETCH(int, kind);
        QFETCH(int, year);
        Row r;
        r.year = year;
        r.zjedn = kind;
        addRows(m_root->dm(), rows, r);
        const auto form = prepare(m_root->dm(), key(year), kind, 0, false);
        QVERIFY(form);
        // The count box shows the row count, or 0 for a nil declaration.
        QCOMPARE(form->count, QString::number(kind == KindNil ? 0 : rows));
        int pages = 0;
        const QString text = printed([&](PageSink &s) { return renderDeclarationForm(*form, s); }, &pages);
        QTEST(pages, "pages");
        // pdftotext ends every page with a form feed, so the number of form feeds equals the page
        // count.
        QCOMPARE(text.count(QLatin1Char('\f')), pages);
        QFETCH(QStringList, shown);
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        QFETCH(QStringList, absent);
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    // Box values of one row: zero values, codes without mass or quantity, a simplified declaration.
    void formBoxes_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<double>("suma");
        QTest::addColumn<double>("hmotnost");
        QTest::addColumn<double>("mnozstvo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("boxes"); // suma, hmotnost, mnozstvo, region, opis
        // Values are shown as whole numbers: 1200.4 prints as "1200" and mass 3.6 as "4".
        QTest::newRow("full") << "84713000" << 1200.4 << 3.6 << 2.0 << 0
                              << texts({"1200", "4", "2", "02", "Prenosný počítač"});
        QTest::newRow("zero mass and quantity")
            << "84713000" << 10.0 << 0.0 << 0.0 << 0 << texts({"10", "0", "0", "02", "Prenosný počítač"});
        // With a zero value, mass and quantity are left blank although they are set.
        QTest::newRow("no value") << "84713000" << 0.0 << 3.0 << 2.0 << 0
                                  << texts({"0", "", "", "02", "Prenosný počítač"});
        QTest::newRow("small consignments")
            << "99500000" << 50.0 << 0.0 << 0.0 << 0 << texts({"50", "", "", "02", "Prenosný počítač"});
        // For this code a zero mass prints as "0" while the quantity stays blank; the two
        // neighbouring codes blank both.
        QTest::newRow("stores") << "99302400" << 50.0 << 0.0 << 0.0 << 0
                                << texts({"50", "0", "", "02", "Prenosný počítač"});
        QTest::newRow("9880") << "98800100" << 50.0 << 0.0 << 0.0 << 0
                              << texts({"50", "", "", "02", "Prenosný počítač"});
        // A simplified declaration keeps only the value; mass, quantity, region and description
        // are blank.
        QTest::newRow("simplified") << "84713000" << 1200.0 << 4.0 << 2.0 << 1 << texts({"1200", "", "", "", ""});
    }
    void formBoxes()
    {
        QFETCH(QString, kod);
        QFETCH(int, kind);
        Row r;
        r.kod = kod;
        r.zjedn = kind;
        QFETCH(double, suma);
        QFETCH(double, hmotnost);
        QFETCH(double, mnozstvo);
        r.suma = suma;
        r.hmotnost = hmotnost;
        r.mnozstvo = mnozstvo;
        addRow(m_root->dm(), r);
        // Whole is true, so the row prints whatever its stavpol.
        const auto form = prepare(m_root->dm(), key(), kind, 0, true);
        QVERIFY(form);
        QCOMPARE(form->items.size(), 1);
        const FormItem &it = form->items[0];
        QFETCH(QStringList, boxes);
        // The boxes are compared in the column order of the data table.
        QCOMPARE((QStringList{it.suma, it.hmotnost, it.mnozstvo, it.region, it.opis}), boxes);
    }

    // Without "Tlačiť celé hlásenie" an open declaration prints its unsent rows, a sent one the rows of its last
    // message; the declarant's box is filled only for a user who is a declarant.
    void partialPrintout()
    {
        Row r;
        // Each tuple gives item, stavpol and stavpolprint. Values 1001..1003 identify which rows
        // print.
        for (const auto &[item, stavpol, stavpolprint] :
             {std::tuple(1, 1, 0), std::tuple(2, 0, 1), std::tuple(3, 2, 2)}) {
            r.item = item;
            r.suma = 1000.0 + item;
            r.stavpol = stavpol;
            r.stavpolprint = stavpolprint;
            addRow(m_root->dm(), r);
        }
        // User 7 now becomes a declarant.
        QVERIFY(m_root->exec(QStringLiteral("UPDATE uzivatel SET zastupca=1 WHERE iduzivatel=7")));
        const auto items = [&](int stav, bool whole) {
            QStringList out;
            const auto form = prepare(m_root->dm(), key(), 0, stav, whole);
            for (const FormItem &it : form->items)
                out << it.suma;
            return out.join(QLatin1Char(','));
        };
        // An open declaration (stav 0) prints items 2 and 3 here, the rows whose stavpol is not 1.
        QCOMPARE(items(0, false), QStringLiteral("1002,1003"));
        // A sent declaration (stav 1) prints items 1 and 3 here, the rows whose stavpolprint is
        // not 1.
        QCOMPARE(items(1, false), QStringLiteral("1001,1003"));
        QCOMPARE(items(0, true), QStringLiteral("1001,1002,1003"));
        const auto form = prepare(m_root->dm(), key(), 0, 0, false);
        // The count box counts only the two rows printed.
        QCOMPARE(form->count, QStringLiteral("2"));
        // The declarant's box now carries the name of user 7.
        QCOMPARE(form->znazov, QStringLiteral("Iný zástupca"));
        // Declaration number 9 does not exist, so nothing is prepared.
        QVERIFY(!prepare(m_root->dm(), {Unit, QStringLiteral("O"), 2025, 3, 9, QStringLiteral(" ")}, 0, 0, true));
    }

    // The dark bar down the left edge follows the setting.
    void strip()
    {
        addRows(m_root->dm(), 1);
        for (const int setting : {0, 1}) {
            // The table is emptied first, so its single row holds the setting being tried.
            QVERIFY(m_root->exec(QStringLiteral("DELETE FROM verzia")));
            QVERIFY(m_root->exec(QStringLiteral("INSERT INTO verzia(tlac_pruh) VALUES (%1)").arg(setting)));
            const auto form = prepare(m_root->dm(), key(), 0, 0, true);
            ImagePages pages(96);
            QCOMPARE(renderDeclarationForm(*form, pages), 1);
            const QImage &page = pages.images().front();
            // The point lies 7.5 mm from the left edge and 50 mm down. At 96 pixels per 25.4 mm
            // this is pixel (28, 189).
            const QColor pixel = page.pixelColor(qRound(7.5 * 96 / 25.4), qRound(50 * 96 / 25.4));
            // The dark colour must appear exactly when tlac_pruh is 1.
            QCOMPARE(pixel == QColor(36, 15, 26), setting == 1);
        }
    }

    void itemList()
    {
        Row r;
        r.opis = QStringLiteral("Káva & čaj");
        r.faktura = QStringLiteral("F-2025/1");
        // Three rows valued 100, 200 and 300, so the "SPOLU:" band shows 600.
        addRows(m_root->dm(), 3, r);
        const ListingOutcome list = itemListReport(m_root->dm(), key());
        QVERIFY(list.report);
        const QString text = printed([&](PageSink &s) { return renderTable(*list.report, s); });
        for (const QString &s : {QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č. 1 03/2025"),
                                 QStringLiteral("Káva & čaj"), QStringLiteral("F-2025/1"), QStringLiteral("SPOLU:"),
                                 formatWhole(600), QStringLiteral("Hodn. tovaru [€]"), QStringLiteral("Strana č. 1")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));

        r.number = 2;
        r.zjedn = KindNil;
        addRow(m_root->dm(), r);
        // Number 2 is a nil declaration, so no list is built and only the message is returned.
        QCOMPARE(itemListReport(m_root->dm(), {Unit, QStringLiteral("O"), 2025, 3, 2, QStringLiteral(" ")}).message,
                 QStringLiteral("Nulové hlásenie neobsahuje žiadne položky"));
    }

    // A long item list and a long summary run over several pages, the summary band on the last.
    void longListing()
    {
        addRows(m_root->dm(), 120);
        const ListingOutcome list = itemListReport(m_root->dm(), key());
        int pages = 0;
        const QString text = printed([&](PageSink &s) { return renderTable(*list.report, s); }, &pages);
        // 120 rows at 36 per page need 4 pages, with 12 rows on the last.
        QCOMPARE(pages, 4); // 36 lines a landscape page
        QCOMPARE(text.count(QStringLiteral("SPOLU:")), 1);
        // Section 3 is the fourth page; the summary band appears only there.
        QVERIFY(text.section(QLatin1Char('\f'), 3, 3).contains(QStringLiteral("SPOLU:")));
        // The sum of 100 * 1..120 is 726,000.
        QCOMPARE(list.value, 100.0 * 120 * 121 / 2);
    }

    // Declared items against the source items that cumulation merged; nil declarations take no part.
    void summaryModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("uncumulated");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("items") << int(SummaryMode::Items) << false << 3 << 3100.0
                               << QStringList{QStringLiteral("1-03/2025"), QStringLiteral("1-04/2025")};
        QTest::newRow("items, merged sources") << int(SummaryMode::Items) << true << 4 << 3100.0
                                               << QStringList{QStringLiteral("F-A"), QStringLiteral("F-B")};
        QTest::newRow("codes") << int(SummaryMode::Codes) << false << 3 << 3100.0
                               << QStringList{QStringLiteral("09011100"), QStringLiteral("84713000")};
        QTest::newRow("invoices, merged sources")
            << int(SummaryMode::Invoices) << true << 4 << 3100.0 << QStringList{QStringLiteral("F-A")};
        QTest::newRow("totals") << int(SummaryMode::Totals) << false << 3 << 3100.0
                                << QStringList{QStringLiteral("Sumárne - kumulovane")};
        QTest::newRow("totals, merged sources")
            << int(SummaryMode::Totals) << true << 4 << 3100.0 << QStringList{QStringLiteral("Sumárne - nekumulovane")};
    }
    void summaryModes()
    {
        Tdm &dm = m_root->dm();
        Row r;
        r.suma = 2000;
        r.faktura = QStringLiteral("F-C");
        // The returned key links the two source rows below to this merged row.
        const qint64 merged = addRow(dm, r); // cumulated from two source items
        QVERIFY(m_root->exec(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,kod,suma,hmotnost,mnozstvo,"
                                            "faktura) VALUES (%1,1,'84713000',1500,3,1,'F-A'),(%1,2,'84713000',500,1,"
                                            "1,'F-B')")
                                 .arg(merged)));
        r.item = 2;
        r.suma = 600;
        r.faktura = QStringLiteral("F-D");
        r.kod = QStringLiteral("09011100");
        addRow(dm, r);
        r.month = 4;
        r.item = 1;
        r.suma = 500;
        // The same item in April, number 1, valued 500.
        addRow(dm, r);
        r.number = 3;
        r.zjedn = KindNil;
        r.suma = 99999;
        // A nil declaration valued 99999 must not count, as the expected totals show.
        addRow(dm, r);
        r.flow = QStringLiteral("P");
        r.zjedn = 0;
        // A row of flow "P" valued 99999, also left out of every expected total.
        addRow(dm, r);

        SummaryRequest request;
        QFETCH(int, mode);
        QFETCH(bool, uncumulated);
        request.mode = static_cast<SummaryMode>(mode);
        request.uncumulated = uncumulated;
        request.fromMonth = 1;
        request.fromYear = QStringLiteral("2025");
        request.toMonth = 12;
        request.toYear = QStringLiteral("2025");
        // The declared rows give 2000 + 600 + 500 = 3100 in 3 lines. Uncumulated, the 2000 row is
        // replaced by its sources 1500 and 500, so there are 4 lines and the value is still 3100.
        const ListingOutcome out = summaryReport(dm, request).value();
        QVERIFY2(out.report, qPrintable(out.message));
        QTEST(out.count, "count");
        QTEST(out.value, "value");
        const QString text = printed([&](PageSink &s) { return renderTable(*out.report, s); });
        QFETCH(QStringList, lines);
        for (const QString &s :
             lines + QStringList{QStringLiteral("od: Január 2025 do: December 2025"),
                                 QStringLiteral("Spravodajská jednotka: Žltý kôň & syn, s.r.o."), formatWhole(3100)})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        if (uncumulated)
            QVERIFY(!text.contains(QStringLiteral("F-C")));
    }

    void summaryRefusals_data()
    {
        QTest::addColumn<int>("fromYear");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<QString>("message");
        QTest::newRow("crowns and euros") << 2008 << 2009
                                          << QStringLiteral("Zostava by obsahovala hlásenia do roku 2008 vykazované v "
                                                            "SKK a hlásenia od roku 2009 vykazované v €\nZadajte "
                                                            "presnejšie obdobie");
        QTest::newRow("nothing in the period") << 2010 << 2011 << QStringLiteral("Žiadne údaje na vytlačenie");
        // A range inside the crown years alone is allowed, and column 3 is then captioned in Sk.
        QTest::newRow("crowns only") << 2008 << 2008 << QString();
    }
    void summaryRefusals()
    {
        Row r;
        r.year = 2008;
        // One row in 2008 and one in 2009, on either side of the currency change.
        addRow(m_root->dm(), r);
        r.year = 2009;
        addRow(m_root->dm(), r);
        SummaryRequest request;
        request.mode = SummaryMode::Totals;
        request.fromMonth = 1;
        request.toMonth = 12;
        QFETCH(int, fromYear);
        QFETCH(int, toYear);
        request.fromYear = QString::number(fromYear);
        request.toYear = QString::number(toYear);
        const ListingOutcome out = summaryReport(m_root->dm(), request).value();
        QTEST(out.message, "message");
        // A report exists exactly when there is no message.
        QCOMPARE(out.report.has_value(), out.message.isEmpty());
        if (out.report)
            QCOMPARE(out.report->columns[3].caption, QStringLiteral("Hodn. tovaru [Sk]"));
    }

    void periodChecks_data()
    {
        QTest::addColumn<int>("fromMonth");
        QTest::addColumn<QString>("fromYear");
        QTest::addColumn<int>("toMonth");
        QTest::addColumn<QString>("toYear");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("toSide");
        // With no bounds at all, no problem is reported.
        QTest::newRow("no bounds") << 0 << "" << 0 << ""
                                   << "" << false;
        // A year without a month is refused on the "from" side.
        QTest::newRow("year without month") << 0 << "2025" << 0 << ""
                                            << "Nie je vyplnený mesiac" << false;
        // The "from" bound is complete, so the missing year is reported on the "to" side.
        QTest::newRow("month without year") << 3 << "2025" << 4 << ""
                                            << "Chybný rok" << true;
        // A year that is not a number is refused even when a month is given.
        QTest::newRow("bad year") << 3 << "20x5" << 0 << ""
                                  << "Chybný rok" << false;
    }
    void periodChecks()
    {
        SummaryRequest request;
        QFETCH(int, fromMonth);
        QFETCH(QString, fromYear);
        QFETCH(int, toMonth);
        QFETCH(QString, toYear);
        request.fromMonth = fromMonth;
        request.fromYear = fromYear;
        request.toMonth = toMonth;
        request.toYear = toYear;
        const auto problem = checkSummaryPeriod(request);
        QFETCH(QString, message);
        // No problem compares as an empty message; toSide is checked only when there is a problem.
        QCOMPARE(problem ? problem->message : QString(), message);
        if (problem)
            QTEST(problem->toSide, "toSide");
    }

    // A PDF that cannot be written leaves nothing under the chosen name.
    void unwritablePath()
    {
        QTemporaryDir dir;
        // The subfolder "missing" does not exist, so writePdf must fail.
        const QString file = dir.path() + QStringLiteral("/missing/out.pdf");
        addRows(m_root->dm(), 1);
        const auto form = prepare(m_root->dm(), key(), 0, 0, true);
        const PdfOutcome out =
            writePdf(file, QStringLiteral("x"), [&](PageSink &s) { return renderDeclarationForm(*form, s); });
        QVERIFY(!out.ok);
        QVERIFY(out.error.contains(QStringLiteral("out.pdf")));
        // The failed write must leave no file under the chosen name.
        QVERIFY(!QFile::exists(file));
    }

private:
    // Recreated by init for each test.
    std::unique_ptr<TestDataRoot> m_root;
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"

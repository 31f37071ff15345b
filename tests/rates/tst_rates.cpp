// The rate lists: reading both publishers' formats, storing them, the conversion and the edit checks.
#include "testsupport.h"

#include "app/sqlvalue.h"
#include "net/text_decoding.h"
#include "rates/conversion.h"
#include "rates/rate_download.h"
#include "rates/rate_edit.h"
#include "rates/rate_lists.h"
#include "rates/rate_store.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

// Reads a fixture under rates/data. A missing file gives an empty array, so the failure shows up
// in the parse checks rather than here.
QByteArray dataFile(const QString &name)
{
    QFile f(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/rates/data/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Wraps rate elements in the smallest NBS envelope the parser accepts. Tests use it for hand-made
// lists.
QString nbsList(const QString &rates)
{
    return QStringLiteral("<?xml version=\"1.0\"?><NBSDAILYFXRATELIST><RATELIST>%1</RATELIST></NBSDAILYFXRATELIST>")
        .arg(rates);
}

// Builds one RATE element. The amount and value are passed as text, so tests can feed empty, zero,
// fractional or comma-decimal values.
QString nbsRate(const QString &code, const QString &amount, const QString &value)
{
    return QStringLiteral("<RATE><COUNTRY>X</COUNTRY><CCYCODE>%1</CCYCODE><AMOUNT>%2</AMOUNT><VALUE>%3</VALUE></RATE>")
        .arg(code, amount, value);
}

// Quantity is always 1 and the country fixed. The default invalid day matches daily-list rows,
// which carry no date.
RateRow row(const QString &code, double rate, const QDate &day = {})
{
    return {QStringLiteral("Krajina"), code, 1, rate, day};
}

// Rows of a table as "code quantity rate from..to", ordered by code and day.
QStringList stored(TestDataRoot &root, const QString &table)
{
    QSqlQuery q(root.dm().db());
    // The kurz table has no datum column, so for it the select stops at platnostdo. The other
    // tables add datum as a sixth value, appended after a space.
    q.exec(QStringLiteral("SELECT znacka,mnozstvo,kurz,platnostod,platnostdo%1 FROM %2 ORDER BY znacka,platnostod")
               .arg(table == QLatin1String("kurz") ? QString() : QStringLiteral(",datum"), table));
    QStringList rows;
    while (q.next()) {
        // The rate goes through rateText, giving three decimals. A null platnostdo prints empty,
        // so open rows end in "..".
        QString r = QStringLiteral("%1 %2 %3 %4..%5")
                        .arg(q.value(0).toString(), q.value(1).toString(), RateLists::rateText(q.value(2).toDouble()),
                             q.value(3).toString(), q.value(4).toString());
        if (table != QLatin1String("kurz"))
            r += QLatin1Char(' ') + q.value(5).toString();
        rows << r;
    }
    return rows;
}

} // namespace

class TestRates : public QObject
{
    Q_OBJECT
private slots:
    void ecbFilesAsPublished()
    {
        // The lookup wraps the code in angle brackets. The country check below can then see that
        // each row's country came from this function.
        const auto country = [](const QString &code) { return QStringLiteral("<%1>").arg(code); };
        const RateParse daily = RateLists::parseEcb(
            QString::fromUtf8(dataFile(QStringLiteral("stats/eurofxref/eurofxref-daily.xml"))), country);
        QVERIFY(daily.ok);
        QCOMPARE(daily.rows.size(), 30);
        QCOMPARE(daily.rows.first().code, QStringLiteral("USD"));
        QCOMPARE(daily.rows.first().rate, 1.125); // 1.1252 shown and kept with three decimals
        QCOMPARE(daily.rows.first().country, QStringLiteral("<USD>"));
        QCOMPARE(daily.rows.first().quantity, 1);
        // Rows of the daily list carry no date of their own.
        QVERIFY(!daily.rows.first().date.isValid());

        // the history keeps only the days of the period, bounds included
        const QString history = QString::fromUtf8(dataFile(QStringLiteral("stats/eurofxref/eurofxref-hist-90d.xml")));
        // The 25th to the 29th of November 2019 is five working days of 32 currencies each, so 160
        // rows. The rows come newest first, as the first and last dates show.
        const RateParse week = RateLists::parseEcb(history, {}, QDate(2019, 11, 25), QDate(2019, 11, 29));
        QVERIFY(week.ok);
        QCOMPARE(week.rows.size(), 5 * 32);
        QCOMPARE(week.rows.first().date, QDate(2019, 11, 29));
        QCOMPARE(week.rows.last().date, QDate(2019, 11, 25));
        QCOMPARE(RateLists::rateText(week.rows.at(1).rate), QStringLiteral("120.430")); // JPY
        // The 30th of November and 1st of December 2019 fall on a weekend. The period parses
        // without error but yields no rows.
        const RateParse holiday = RateLists::parseEcb(history, {}, QDate(2019, 11, 30), QDate(2019, 12, 1));
        QVERIFY(holiday.ok);
        QVERIFY(holiday.rows.isEmpty());
    }

    void nbsListInItsCodePage()
    {
        // decodeBody turns the raw bytes into text. The Slovak country names with diacritics
        // checked on rows 0 and 3 depend on this decoding.
        const QString text = decodeBody(dataFile(QStringLiteral("KL/AKTKLSL.XML")), "text/xml");
        // The date given here is carried onto the rows, as row 4 shows.
        const RateParse list = RateLists::parseNbs(text, QDate(2005, 3, 15));
        QVERIFY2(list.ok, qPrintable(list.error));
        QCOMPARE(list.rows.size(), 5);
        QCOMPARE(list.rows.at(0).country, QStringLiteral("Česká republika"));
        QCOMPARE(list.rows.at(0).quantity, 100);
        QCOMPARE(RateLists::rateText(list.rows.at(2).rate), QStringLiteral("28.235")); // 28.2345 rounded
        QCOMPARE(list.rows.at(3).country, QStringLiteral("Veľká Británia"));
        QCOMPARE(list.rows.at(4).date, QDate(2005, 3, 15));
    }

    void badLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nbs");
        QTest::addColumn<QString>("error"); // empty: ignored silently (no "<?xml")
        const QString xmlError = QStringLiteral("XML chyba");
        // A page with no XML declaration sets noXml and leaves the error empty. Any XML that is
        // not a usable list gets the generic xmlError text instead.
        QTest::newRow("html page") << QStringLiteral("<html><body>503</body></html>") << false << QString();
        QTest::newRow("other root") << QStringLiteral("<?xml version=\"1.0\"?><feed/>") << false << xmlError;
        QTest::newRow("no cube") << QStringLiteral("<?xml version=\"1.0\"?><gesmes:Envelope xmlns:gesmes=\"g\"/>")
                                 << false << xmlError;
        QTest::newRow("rate abc") << QStringLiteral(
                                         "<?xml version=\"1.0\"?><gesmes:Envelope xmlns:gesmes=\"g\"><Cube>"
                                         "<Cube time=\"2020-01-02\"><Cube currency=\"USD\" rate=\"1.1\"/>"
                                         "<Cube currency=\"CZK\" rate=\"abc\"/></Cube></Cube></gesmes:Envelope>")
                                  << false << xmlError;
        QTest::newRow("rate -1") << nbsList(nbsRate(QStringLiteral("USD"), QStringLiteral("1"), QStringLiteral("-1")))
                                 << true << xmlError;
        QTest::newRow("nbs other root") << QStringLiteral("<?xml version=\"1.0\"?><RATELIST/>") << true << xmlError;
        // "*" marks a parse that fails on malformed XML. Its error must be neither empty nor the
        // generic text, so it comes from the XML reader itself.
        QTest::newRow("not well formed") << QStringLiteral("<?xml version=\"1.0\"?><NBSDAILYFXRATELIST><RATELIST>")
                                         << true << QStringLiteral("*");
    }
    void badLists()
    {
        QFETCH(QString, text);
        QFETCH(bool, nbs);
        QFETCH(QString, error);
        // The ECB cases pass an empty country lookup, since none of them should reach a row.
        const RateParse parse = nbs ? RateLists::parseNbs(text) : RateLists::parseEcb(text, {});
        QVERIFY(!parse.ok);
        QVERIFY(parse.rows.isEmpty());
        // noXml must be true exactly for the rows whose expected error is empty.
        QCOMPARE(parse.noXml, error.isEmpty());
        if (error == QLatin1String("*"))
            QVERIFY(!parse.error.isEmpty() && parse.error != RateLists::xmlErrorText());
        else
            QCOMPARE(parse.error, error);
    }

    void nbsRatesWithoutQuantityAreSkipped()
    {
        // Text before the XML is skipped. Of the three rates, amount 0 and an empty amount drop
        // their rows. Amount 2.6 rounds to quantity 3, and the comma value 1,5 reads as 1.5.
        const RateParse parse =
            RateLists::parseNbs(QStringLiteral("junk before ") +
                                nbsList(nbsRate(QStringLiteral("USD"), QStringLiteral("0"), QStringLiteral("30")) +
                                        nbsRate(QStringLiteral("JPY"), QString(), QStringLiteral("30")) +
                                        nbsRate(QStringLiteral("CZK"), QStringLiteral("2.6"), QStringLiteral("1,5"))));
        QVERIFY(parse.ok);
        QCOMPARE(parse.rows.size(), 1);
        QCOMPARE(parse.rows.first().quantity, 3);
        QCOMPARE(parse.rows.first().rate, 1.5);
    }

    void addresses()
    {
        RateHosts hosts;
        hosts.ecbHost = QStringLiteral("ecb.test:8443");
        hosts.nbsHost = QStringLiteral("nbs.test");
        // The NBS day address uses the year folder and a yymmdd file name, over http until
        // nbsHttps is set. The ECB host keeps its port.
        QCOMPARE(hosts.nbsDay(QDate(2005, 3, 15)).toString(),
                 QStringLiteral("http://nbs.test/_img/Documents/KL/KLSL2005/KL050315.XML"));
        QCOMPARE(hosts.ecbHistory(true).toString(),
                 QStringLiteral("https://ecb.test:8443/stats/eurofxref/eurofxref-hist.xml"));
        hosts.nbsHttps = true;
        QCOMPARE(hosts.nbsDaily().toString(), QStringLiteral("https://nbs.test/KL/AKTKLSL.XML"));

        // March 2005 has 31 days less 8 weekend days, so 23 weekdays. Public holidays are not
        // removed.
        QCOMPARE(RateLists::nbsDays(QDate(2005, 3, 1), QDate(2005, 3, 31)).size(), 23);
        // From the 15th to the 31st of December 2008 there are 17 days less 4 weekend days, so 13.
        // Nothing after 2008 is listed, even though the period runs into 2009.
        const QList<QDate> turn = RateLists::nbsDays(QDate(2008, 12, 15), QDate(2009, 1, 15));
        QCOMPARE(turn.size(), 13);
        QCOMPARE(turn.last(), QDate(2008, 12, 31));
        // Periods starting before 1.1.1994 are refused with this message.
        QCOMPARE(RateDownload::checkPeriod(QDate(1993, 12, 31), QDate(2005, 1, 1)),
                 QStringLiteral("Obdobie od musí byť väčšie alebo rovné ako 1.1.1994"));
    }

    void dailyStoring()
    {
        TestDataRoot root; // today is 2026-12-13
        for (const char *sql :
             {"INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod,platnostdo) VALUES('USD',1,1.100,'2026-01-01',NULL)",
              "INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod,platnostdo) "
              "VALUES('GBP',1,0.800,'2026-01-01','2026-12-12')",
              "INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod,platnostdo) VALUES('CHF',1,0.900,'2026-12-20',NULL)",
              "INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod,platnostdo) VALUES('SKK',1,30.126,'2008-01-01',NULL)"})
            QVERIFY(root.exec(QString::fromLatin1(sql)));
        RateStore store(root.dm());
        const QList<RateRow> rows = {row(QStringLiteral("USD"), 1.086), row(QStringLiteral("GBP"), 0.85),
                                     row(QStringLiteral("CHF"), 0.95), row(QStringLiteral("JPY"), 161.23)};
        // Only USD has a row open today, so its change is 1.086 - 1.100 = -0.014. GBP ended
        // yesterday, CHF begins later and JPY is unknown, so each gets no value.
        const QList<std::optional<double>> changes = store.dailyChanges(rows, true).value();
        QCOMPARE(changes.size(), 4);
        QVERIFY(changes.at(0).has_value());
        QCOMPARE(RateLists::rateText(*changes.at(0)), QStringLiteral("-0.014"));
        QVERIFY(!changes.at(1) && !changes.at(2) && !changes.at(3));

        // The count of 3 is USD updated plus new GBP and JPY rows. The CHF row, valid from a later
        // day, keeps 0.900, and the supplied 0.95 is not stored.
        QCOMPARE(store.storeDaily(rows, true).value(), 3);
        QCOMPARE(stored(root, QStringLiteral("kurz")),
                 (QStringList{QStringLiteral("CHF 1 0.900 2026-12-20.."), // begins later: not touched
                              QStringLiteral("GBP 1 0.800 2026-01-01..2026-12-12"),
                              QStringLiteral("GBP 1 0.850 2026-12-13.."), // ended yesterday: a new open row
                              QStringLiteral("JPY 1 161.230 2026-12-13.."),
                              QStringLiteral("USD 1 1.086 2026-12-13..")})); // updated; SKK from 2008 removed
    }

    void storingIsAllOrNothing()
    {
        TestDataRoot root;
        // Inserts of code BAD into kurzmeur are made to fail with the text "refused".
        QVERIFY(root.refuseWrites(QStringLiteral("refuse"), QStringLiteral("INSERT"), QStringLiteral("kurzmeur"),
                                  QStringLiteral("NEW.znacka='BAD'"), QStringLiteral("refused")));
        const QDate day(2019, 11, 29);
        RateStore store(root.dm());
        const Outcome<int> failed = store.storeMonthly(
            RateTable::MonthlyEur, {row(QStringLiteral("USD"), 1.098, day), row(QStringLiteral("BAD"), 1, day)});
        QVERIFY(!failed.ok());
        QVERIFY2(failed.firstError().contains(QStringLiteral("refused")), qPrintable(failed.firstError()));
        // The valid USD row is not kept either. The monthly store is all or nothing, and the
        // failing row's error reaches firstError.
        QVERIFY(stored(root, QStringLiteral("kurzmeur")).isEmpty());
    }

    void monthlyStoring()
    {
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("INSERT INTO kurzm(znacka,mnozstvo,kurz,datum,platnostod) "
                                         "VALUES('USD',1,30.000,'2005-03-15','2005-03-15')")));
        QVERIFY(root.exec(QStringLiteral("INSERT INTO kurzm(znacka,mnozstvo,kurz,datum,platnostod) "
                                         "VALUES('CZK',100,120.000,'2005-03-15','2027-01-01')")));
        RateStore store(root.dm());
        const QDate d1(2005, 3, 15), d2(2005, 3, 16);
        // Two rows are stored. USD of the 15th replaces the row of the same issue day. USD of the
        // 16th is new and becomes valid from today. The CZK row, whose stored validity begins
        // after today, stays at 120.
        QCOMPARE(store
                     .storeMonthly(RateTable::MonthlySkk,
                                   {row(QStringLiteral("USD"), 31.5, d1), row(QStringLiteral("USD"), 31.6, d2),
                                    row(QStringLiteral("CZK"), 127.5, d1)})
                     .value(),
                 2);
        QCOMPARE(stored(root, QStringLiteral("kurzm")),
                 (QStringList{QStringLiteral("CZK 100 120.000 2027-01-01.. 2005-03-15"),
                              QStringLiteral("USD 1 31.500 2005-03-15.. 2005-03-15"),
                              QStringLiteral("USD 1 31.600 2026-12-13.. 2005-03-16")}));
        // Listing by issue day returns only the row issued on the 16th.
        QCOMPARE(store.list(RateTable::MonthlySkk, d2).size(), 1);
    }

    void conversion_data()
    {
        QTest::addColumn<bool>("eur");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("result");
        // With eur set the amount is value × quantity / rate, rounded up: 100 / 1.25 = 80, 101 /
        // 1.25 = 80.8 gives 81, 125 / 1.25 is exactly 100, and 100 / 1.0856 = 92.1 gives 93.
        QTest::newRow("100 USD at 1.25") << true << 1.0 << 1.25 << 100.0 << 80.0;
        QTest::newRow("101 USD rounded up") << true << 1.0 << 1.25 << 101.0 << 81.0;
        QTest::newRow("125 USD exact") << true << 1.0 << 1.25 << 125.0 << 100.0;
        QTest::newRow("100 USD at 1.0856") << true << 1.0 << 1.0856 << 100.0 << 93.0;
        // In doubles 0.1 × 3 / 0.3 comes out just above 1. The result must still be 1, so this
        // tiny excess is not rounded up to 2.
        QTest::newRow("binary noise is no fraction") << true << 3.0 << 0.3 << 0.1 << 1.0;
        // Without eur the amount is value × rate / quantity: 1000 × 25.5 / 100 = 255. Crowns are
        // truncated, so 10 × 25.599 = 255.99 gives 255.
        QTest::newRow("1000 JPY at 25.5 per 100") << false << 100.0 << 25.5 << 1000.0 << 255.0;
        QTest::newRow("crowns truncated") << false << 1.0 << 25.599 << 10.0 << 255.0;
        // A zero rate gives 0 instead of a division by zero.
        QTest::newRow("no rate") << true << 1.0 << 0.0 << 10.0 << 0.0;
    }
    void conversion()
    {
        QFETCH(bool, eur);
        QFETCH(double, quantity);
        QFETCH(double, rate);
        QFETCH(double, value);
        QFETCH(double, result);
        QCOMPARE(RateConversion::result(eur, quantity, rate, value), result);
    }

    void conversionLists()
    {
        TestDataRoot root;
        QVERIFY(root.exec(
            QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod) VALUES('USD',1,1.25,'2026-12-01')")));
        QVERIFY(root.exec(QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod,platnostdo) "
                                         "VALUES('GBP',1,0.8,'2026-01-01','2026-11-30')")));
        QVERIFY(root.exec(QStringLiteral("INSERT INTO kurzmeur(znacka,mnozstvo,kurz,datum,platnostod) "
                                         "VALUES('CZK',1,25.5,'2026-12-10','2026-12-10')")));
        // GBP ended on 2026-11-30, before today, so only USD is current.
        const QList<TMena> current = RateConversion::current(root.dm()).value();
        QCOMPARE(current.size(), 1);
        // valueFor runs the other way: 80 × 1.25 / 1 = 100 USD shown for a result of 80.
        QCOMPARE(RateConversion::valueFor(true, 1, current.first().kurz, 80), 100.0); // opening with a result of 80
        // With eur set, the monthly list reads kurzmeur for the given issue day. The 10th finds
        // the CZK row and the 11th finds nothing. The other monthly table is empty.
        QCOMPARE(RateConversion::monthly(root.dm(), true, QDate(2026, 12, 10)).value().size(), 1);
        QVERIFY(RateConversion::monthly(root.dm(), true, QDate(2026, 12, 11)).value().isEmpty());
        QVERIFY(RateConversion::monthly(root.dm(), false, QDate(2026, 12, 10)).value().isEmpty());

        const QList<TMena> three = {{1, 1, 1, QStringLiteral("CZK"), {}},
                                    {2, 1, 1, QStringLiteral("GBP"), {}},
                                    {3, 1, 1, QStringLiteral("USD"), {}}};
        // An index in range is kept even when the code sits elsewhere. With -1 the code's position
        // is used, and USD is at 2. An unknown code with a bad index falls back to 0, and an empty
        // list gives -1.
        QCOMPARE(RateConversion::selection(three, 1, QStringLiteral("USD")), 1);
        QCOMPARE(RateConversion::selection(three, -1, QStringLiteral("USD")), 2);
        QCOMPARE(RateConversion::selection(three, 5, QStringLiteral("JPY")), 0);
        QCOMPARE(RateConversion::selection({}, -1, QStringLiteral("USD")), -1);
    }

    void editChecksInOrder_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("day");
        QTest::addColumn<bool>("from");
        QTest::addColumn<QString>("message");
        const int cur = int(RateTable::Current), mon = int(RateTable::MonthlySkk);
        // Each row fills one more field than the last, so the next check's message shows. The
        // order is code, rate filled, rate positive, quantity filled, quantity positive, issue
        // day, then valid-from.
        QTest::newRow("all empty") << cur << ""
                                   << ""
                                   << "" << false << false << "Kód meny musí byť vyplnený";
        QTest::newRow("rate empty") << cur << "USD"
                                    << ""
                                    << "" << false << false << "Prepočítací kurz musí byť vyplnený";
        QTest::newRow("rate 0") << cur << "USD"
                                << "0"
                                << "" << false << false << "Prepočítací kurz musí byť kladné číslo";
        QTest::newRow("quantity empty") << cur << "USD"
                                        << "1"
                                        << "" << false << false << "Množstvo musí byť vyplnené";
        QTest::newRow("quantity -1") << cur << "USD"
                                     << "1"
                                     << "-1" << false << false << "Množstvo musí byť kladné číslo";
        QTest::newRow("issue day") << mon << "USD"
                                   << "1"
                                   << "1" << false << false << "Dátum vydania kurzu musí byť vyplnený";
        QTest::newRow("valid from") << mon << "USD"
                                    << "1"
                                    << "1" << true << false << "Dátum začiatku platnosti musí byť vyplnený";
        // The current table has no issue day, so with valid-from set the entry passes with no
        // message.
        QTest::newRow("current has no issue day") << cur << "USD"
                                                  << "1"
                                                  << "1" << false << true << "";
    }
    void editChecksInOrder()
    {
        QFETCH(int, table);
        QFETCH(QString, code);
        QFETCH(QString, rate);
        QFETCH(QString, quantity);
        QFETCH(bool, day);
        QFETCH(bool, from);
        QFETCH(QString, message);
        TestDataRoot root;
        ScriptedPrompter prompter;
        RateEntry e;
        e.code = code;
        // Empty text leaves rate and quantity unset. This keeps "not filled" apart from 0, which
        // gets its own message.
        if (!rate.isEmpty())
            e.rate = rate.toDouble();
        if (!quantity.isEmpty())
            e.quantity = quantity.toDouble();
        e.date = day ? QDate(2026, 12, 1) : QDate();
        e.validFrom = from ? QDate(2026, 12, 1) : QDate();
        QCOMPARE(RateEdit(root.dm(), prompter, RateTable(table)).check(e).message, message);
    }

    void editStoresRoundedValuesAndRefusesOverlaps()
    {
        TestDataRoot root;
        QVERIFY(root.exec(
            QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod) VALUES('USD',1,1.1,'2026-12-01')")));
        ScriptedPrompter prompter;
        RateEdit edit(root.dm(), prompter, RateTable::Current);
        RateEntry e;
        e.code = QStringLiteral("USD");
        e.rate = 25.12345;
        e.quantity = 2.6;
        e.validFrom = QDate(2026, 1, 1);
        QCOMPARE(edit.check(e).message, QString());
        QVERIFY(edit.overlaps(e, false)); // no end: always meets the open row
        // An overlap blocks the save and the warning goes through the prompter.
        QCOMPARE(edit.save(e), RateEdit::Outcome::Overlap);
        QCOMPARE(prompter.said.last(),
                 QStringLiteral("warn: Rovnaká mena s prekrývajúcou sa dobou platnosti už existuje"));
        e.validTo = QDate(2026, 11, 30); // ends before the open row begins
        QCOMPARE(edit.save(e), RateEdit::Outcome::Saved);
        // Quantity 2.6 is stored as 3 and rate 25.12345 as 25.123.
        QCOMPARE(stored(root, QStringLiteral("kurz")).first(), QStringLiteral("USD 3 25.123 2026-01-01..2026-11-30"));

        // a row deleted meanwhile: No saves nothing, Yes saves it as a new row
        e.id = 999;
        e.validFrom = QDate(2025, 1, 1);
        e.validTo = QDate(2025, 6, 30);
        // Id 999 matches no row. With no scripted answer queued this save stores nothing. With the
        // queued yes it is saved.
        QCOMPARE(edit.save(e), RateEdit::Outcome::NotSaved);
        prompter.answers = {true};
        QCOMPARE(edit.save(e), RateEdit::Outcome::Saved);
        // The three rows are the open USD row, the one ending 2026-11-30 and the row re-created
        // for 2025.
        QCOMPARE(stored(root, QStringLiteral("kurz")).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestRates)
#include "tst_rates.moc"

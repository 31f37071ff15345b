// The ordered checks of one item and how items are stored.
#include "decl_fixture.h"

#include "app/sqlvalue.h"
#include "declarations/item_store.h"
#include "declarations/item_validation.h"

#include <QTest>

using namespace declfixture;

namespace {

// Builds a declaration header for subject SK2020123456, unit " " and sequence number 1. Data rows
// pass zjedn as 0 for a full declaration and 1 for a simplified one.
THl declaration(const QString &flow, int year, int month = 6, int zjedn = KindFull)
{
    THl hl;
    hl.subjekt = QStringLiteral("SK2020123456");
    hl.pobocka = QStringLiteral(" ");
    hl.typ_hlasenia = flow;
    hl.rok = year;
    hl.mesiac = month;
    hl.por_cislo = 1;
    hl.zjedn = zjedn;
    return hl;
}

// A complete, valid item; "field=value;..." overrides fields ("obchod=6,2" sets both digits).
ItemValues item(const QString &flow, const QString &overrides)
{
    // These defaults pass every check, as the "valid dispatch" and "valid arrival" rows confirm.
    // Only dispatches get a partner VAT number, because arrivals leave that field empty.
    ItemValues v;
    v.kod = QStringLiteral("84713000");
    v.suma = 1000;
    v.opis = QStringLiteral("Notebooky");
    v.stat = QStringLiteral("DE");
    v.region = QStringLiteral("01");
    v.hmotnost = 5;
    v.mnozstvo = 2;
    v.doprava = QStringLiteral("3");
    v.stpov = QStringLiteral("CN");
    v.partnerid = flow == FlowDispatch ? QStringLiteral("ATU13585627") : QString();
    v.obchod1 = QStringLiteral("1");
    v.obchod2 = QStringLiteral("1");
    v.dodpodm = QStringLiteral("EXW");
    // Empty pieces are skipped, so an empty override string leaves the defaults in place. The
    // value is everything after the first '=', and "stat=" sets the field to an empty string. An
    // unknown key aborts the run, so a mistyped field name in a data row cannot pass unnoticed.
    for (const QString &pair : overrides.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("kod"))
            v.kod = value;
        else if (key == QLatin1String("suma"))
            v.suma = value.toDouble();
        else if (key == QLatin1String("opis"))
            v.opis = value;
        else if (key == QLatin1String("stat"))
            v.stat = value;
        else if (key == QLatin1String("region"))
            v.region = value;
        else if (key == QLatin1String("hmotnost"))
            v.hmotnost = value.toDouble();
        else if (key == QLatin1String("mnozstvo"))
            v.mnozstvo = value.toDouble();
        else if (key == QLatin1String("doprava"))
            v.doprava = value;
        else if (key == QLatin1String("stpov"))
            v.stpov = value;
        else if (key == QLatin1String("partnerid"))
            v.partnerid = value;
        else if (key == QLatin1String("obchod")) {
            // "obchod=6,2" gives obchod1 "6" and obchod2 "2", and "obchod=" clears both digits.
            v.obchod1 = value.section(QLatin1Char(','), 0, 0);
            v.obchod2 = value.section(QLatin1Char(','), 1);
        } else if (key == QLatin1String("dodpodm"))
            v.dodpodm = value;
        else if (key == QLatin1String("faktura"))
            v.faktura = value;
        else
            qFatal("unknown field %s", qPrintable(key));
    }
    return v;
}

} // namespace

class TestItemValidation : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;

private slots:
    void initTestCase()
    {
        // One database is set up for the whole class, with the code lists and the unit installed
        // once. Each test then relies on init to clear the item tables.
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installCodeLists(root->dm()));
        QVERIFY(installUnit(root->dm()));
    }
    void init()
    {
        // Items and cumulation sources are deleted before every test function and data row. Item
        // numbering and row counts therefore start from empty each time.
        QVERIFY(root->exec(QStringLiteral("DELETE FROM hlasenie")) &&
                root->exec(QStringLiteral("DELETE FROM kumulacia")));
    }

    void firstFailure_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("zjedn");
        QTest::addColumn<QString>("overrides");
        QTest::addColumn<QString>("answer");  // "yes" / "no" to a question, "" when none is expected
        QTest::addColumn<QString>("message"); // the first failure, "" when the item passes
        // The field the first failure points at, stored as the int of an ItemField. It is
        // ItemField::None when the item passes.
        QTest::addColumn<int>("field");

        const QString O = FlowDispatch, P = FlowArrival;
        const int none = int(ItemField::None);
        QTest::newRow("valid dispatch") << O << 2026 << 6 << 0 << ""
                                        << ""
                                        << "" << none;
        QTest::newRow("valid arrival") << P << 2026 << 6 << 0 << ""
                                       << ""
                                       << "" << none;
        QTest::newRow("7-digit code") << O << 2026 << 6 << 0 << "kod=8471300"
                                      << ""
                                      << "Kód tovaru musí byť vyplnený a musí byť osemmiestny" << int(ItemField::Kod);
        // The same code is rejected in month 3 but accepted in month 8 of the same year, so code
        // lookup depends on the declaration month as well as the year.
        QTest::newRow("code outside its months")
            << O << 2026 << 3 << 0 << "kod=10019900"
            << ""
            << "Kód tovaru nebol nájdený v colnom sadzobníku" << int(ItemField::Kod);
        QTest::newRow("code inside its months") << O << 2026 << 8 << 0 << "kod=10019900;mnozstvo=0"
                                                << ""
                                                << "" << none;
        QTest::newRow("zero value") << O << 2026 << 6 << 0 << "suma=0"
                                    << ""
                                    << "Hodnota tovaru musí byť väčšia ako 0" << int(ItemField::Suma);
        // A value equal to the code read as a number only raises a question. "yes" keeps the item
        // valid, while "no" turns the question text into a failure on Suma.
        QTest::newRow("value equal to code, kept") << O << 2026 << 6 << 0 << "suma=84713000"
                                                   << "yes"
                                                   << "" << none;
        QTest::newRow("value equal to code, refused")
            << O << 2026 << 6 << 0 << "suma=84713000"
            << "no"
            << "Kód tovaru je rovnaký ako hodnota tovaru, ponechať ?" << int(ItemField::Suma);
        QTest::newRow("no member state, arrival") << P << 2026 << 6 << 0 << "stat="
                                                  << ""
                                                  << "Členský štát zaslania musí byť vyplnený" << int(ItemField::Stat);

        // 99500000, QY and the 9880 family.
        QTest::newRow("99500000 with QY") << O << 2026 << 6 << 0 << "kod=99500000;stat=QY;hmotnost=0;doprava="
                                          << ""
                                          << "" << none;
        QTest::newRow("QY with another code")
            << O << 2026 << 6 << 0 << "stat=QY"
            << ""
            << "Členský štát určenia môže byť QY, len ak je kód tovaru 99500000" << int(ItemField::Stat);
        QTest::newRow("QY arrival") << P << 2026 << 6 << 0 << "stat=QY"
                                    << ""
                                    << "Členský štát zaslania môže byť QY, len ak je kód tovaru 99500000"
                                    << int(ItemField::Stat);
        // A 9880 code with chapter 01 passes without region, origin or nature of transaction. The
        // same family with chapter 98 is not found as a code at all.
        QTest::newRow("9880 chapter 01") << O << 2026 << 6 << 0 << "kod=98800100;region=;stpov=;obchod="
                                         << ""
                                         << "" << none;
        QTest::newRow("9880 chapter 98") << O << 2026 << 6 << 0 << "kod=98809800"
                                         << ""
                                         << "Kód tovaru nebol nájdený v colnom sadzobníku" << int(ItemField::Kod);
        QTest::newRow("9880 with QY") << O << 2026 << 6 << 0 << "kod=98800100;stat=QY"
                                      << ""
                                      << "Členský štát určenia môže byť QY, len ak je kód tovaru 99500000"
                                      << int(ItemField::Stat);

        // The six stores codes with QR and QV.
        const QString qv = QStringLiteral("Členský štát určenia môže byť QV, len ak je kód tovaru 99302400, 99302700, "
                                          "99309900 (príp. 99312400, 99312700, 99319900)");
        QTest::newRow("stores with DE") << O << 2026 << 6 << 0 << "kod=99302400"
                                        << ""
                                        << "Členský štát určenia musí byť QR príp. QV" << int(ItemField::Stat);
        QTest::newRow("9930 with QR") << O << 2026 << 6 << 0 << "kod=99302400;stat=QR"
                                      << ""
                                      << "" << none;
        // QV with a 9930 code is accepted in 2004 but rejected from 2005. From then on, QV needs a
        // 9931 code and QR a 9930 code, as the next rows show.
        QTest::newRow("9930 with QV in 2004") << O << 2004 << 6 << 0 << "kod=99302400;stat=QV;partnerid="
                                              << ""
                                              << "" << none;
        QTest::newRow("9930 with QV in 2005") << O << 2005 << 6 << 0 << "kod=99302400;stat=QV"
                                              << "" << qv << int(ItemField::Stat);
        QTest::newRow("9931 with QR") << O << 2026 << 6 << 0 << "kod=99312400;stat=QR"
                                      << ""
                                      << "Členský štát určenia môže byť QR, len ak je kód tovaru 99302400, 99302700, "
                                         "99309900"
                                      << int(ItemField::Stat);
        QTest::newRow("9931 with QV in 2005") << O << 2005 << 6 << 0 << "kod=99312400;stat=QV;partnerid="
                                              << ""
                                              << "" << none;
        // Stores codes are exempt from other detail checks but still need a net mass above 0.
        QTest::newRow("stores need net mass") << O << 2026 << 6 << 0 << "kod=99319900;stat=QV;hmotnost=0"
                                              << ""
                                              << "Čistá hmotnosť musí byť väčšia ako 0" << int(ItemField::Hmotnost);
        QTest::newRow("QR with an ordinary code")
            << P << 2026 << 6 << 0 << "stat=QR"
            << ""
            << "Členský štát zaslania môže byť QR, len ak je kód tovaru 99302400, "
               "99302700, 99309900"
            << int(ItemField::Stat);

        // The partner's VAT number by year, flow and kind.
        QTest::newRow("2022 dispatch without partner") << O << 2022 << 6 << 0 << "partnerid="
                                                       << ""
                                                       << "IČD partnera musí byť vyplnené" << int(ItemField::PartnerId);
        QTest::newRow("2021 dispatch without partner") << O << 2021 << 6 << 0 << "partnerid="
                                                       << ""
                                                       << "" << none;
        QTest::newRow("2022 stores, full, no partner") << O << 2022 << 6 << 0 << "kod=99302400;stat=QR;partnerid="
                                                       << ""
                                                       << "" << none;
        QTest::newRow("2022 stores, simplified, no partner")
            << O << 2022 << 6 << 1 << "kod=99302400;stat=QR;partnerid="
            << ""
            << "IČD partnera musí byť vyplnené" << int(ItemField::PartnerId);
        // In 2021 a malformed partner number is only a question that can be kept, while from 2022
        // it is a hard failure. A well-formed number with a wrong check digit is still asked about
        // in 2026.
        QTest::newRow("2021 malformed partner kept") << O << 2021 << 6 << 0 << "partnerid=DE12"
                                                     << "yes"
                                                     << "" << none;
        QTest::newRow("2021 malformed partner refused")
            << O << 2021 << 6 << 0 << "partnerid=DE12"
            << "no"
            << "Chybný formát IČD partnera, ponechať ?" << int(ItemField::PartnerId);
        QTest::newRow("2022 malformed partner") << O << 2022 << 6 << 0 << "partnerid=DE12"
                                                << ""
                                                << "Chybný formát IČD partnera" << int(ItemField::PartnerId);
        QTest::newRow("wrong check digit") << O << 2026 << 6 << 0 << "partnerid=DE136695977"
                                           << "no"
                                           << "Chybné IČD partnera, ponechať ?" << int(ItemField::PartnerId);

        // Region, description, net mass and quantity.
        QTest::newRow("2011 without region") << O << 2011 << 6 << 0 << "region=;partnerid="
                                             << ""
                                             << "Región pôvodu musí byť vyplnený" << int(ItemField::Region);
        QTest::newRow("2011 arrival without region") << P << 2011 << 6 << 0 << "region="
                                                     << ""
                                                     << "Región určenia musí byť vyplnený" << int(ItemField::Region);
        QTest::newRow("2012 without region") << O << 2012 << 6 << 0 << "region=;partnerid="
                                             << ""
                                             << "" << none;
        // The description is required up to 2007 and no longer in 2008.
        QTest::newRow("2007 without description") << P << 2007 << 6 << 0 << "opis="
                                                  << ""
                                                  << "Opis tovaru musí byť vyplnený" << int(ItemField::Opis);
        QTest::newRow("2008 without description") << P << 2008 << 6 << 0 << "opis="
                                                  << ""
                                                  << "" << none;
        QTest::newRow("no net mass") << O << 2026 << 6 << 0 << "hmotnost=0"
                                     << ""
                                     << "Čistá hmotnosť musí byť väčšia ako 0" << int(ItemField::Hmotnost);
        // Code 27160000 needs no mass in 2006 but still needs one in 2005. Code 09011100 needs
        // none in 2026.
        QTest::newRow("electricity 2006 without mass") << P << 2006 << 6 << 0 << "kod=27160000;hmotnost=0"
                                                       << ""
                                                       << "" << none;
        QTest::newRow("electricity 2005 without mass")
            << P << 2005 << 6 << 0 << "kod=27160000;hmotnost=0"
            << ""
            << "Čistá hmotnosť musí byť väčšia ako 0" << int(ItemField::Hmotnost);
        QTest::newRow("mass-exempt code") << P << 2026 << 6 << 0 << "kod=09011100;hmotnost=0"
                                          << ""
                                          << "" << none;
        // Quantity is demanded only for codes whose unit requires it. The codes used in the next
        // three rows pass with quantity 0.
        QTest::newRow("unit without quantity") << P << 2026 << 6 << 0 << "mnozstvo=0"
                                               << ""
                                               << "Množstvo musí byť väčšie ako 0" << int(ItemField::Mnozstvo);
        QTest::newRow("ZZZ unit without quantity") << P << 2026 << 6 << 0 << "kod=22030001;mnozstvo=0"
                                                   << ""
                                                   << "" << none;
        QTest::newRow("UNS unit without quantity") << P << 2026 << 6 << 0 << "kod=85171300;mnozstvo=0"
                                                   << ""
                                                   << "" << none;
        QTest::newRow("no unit, no quantity") << P << 2026 << 6 << 0 << "kod=39269097;mnozstvo=0"
                                              << ""
                                              << "" << none;

        // Transport, origin, nature of transaction, delivery terms.
        QTest::newRow("no transport") << P << 2026 << 6 << 0 << "doprava="
                                      << ""
                                      << "Druh dopravy musí byť vyplnený" << int(ItemField::Doprava);
        // Origin is always checked for arrivals. For dispatches it is checked from 2022 onwards.
        QTest::newRow("arrival without origin") << P << 2015 << 6 << 0 << "stpov="
                                                << ""
                                                << "Krajina pôvodu musí byť vyplnená" << int(ItemField::Stpov);
        QTest::newRow("2021 dispatch without origin") << O << 2021 << 6 << 0 << "stpov="
                                                      << ""
                                                      << "" << none;
        QTest::newRow("2022 dispatch without origin") << O << 2022 << 6 << 0 << "stpov="
                                                      << ""
                                                      << "Krajina pôvodu musí byť vyplnená" << int(ItemField::Stpov);
        QTest::newRow("no nature of transaction") << P << 2026 << 6 << 0 << "obchod="
                                                  << ""
                                                  << "Druh obchodu musí byť vyplnený" << int(ItemField::Obchod);
        // The 9960 rule works in both directions: such a code needs nature 6,2 or 6,3, and nature
        // 6,3 needs such a code. By 2022 the code itself is gone, and before 2005 an ordinary code
        // with 6,2 is accepted.
        QTest::newRow("9960 code with 1,1")
            << P << 2010 << 6 << 0 << "kod=99608471"
            << ""
            << "Druh obchodu musí byť 6,2 alebo 6,3, ak je kód tovaru 9960xxxx" << int(ItemField::Obchod);
        QTest::newRow("9960 code with 6,2") << P << 2010 << 6 << 0 << "kod=99608471;obchod=6,2"
                                            << ""
                                            << "" << none;
        QTest::newRow("9960 code in 2022") << P << 2022 << 6 << 0 << "kod=99608471;obchod=6,2"
                                           << ""
                                           << "Kód tovaru nebol nájdený v colnom sadzobníku" << int(ItemField::Kod);
        QTest::newRow("6,3 with an ordinary code")
            << P << 2010 << 6 << 0 << "obchod=6,3"
            << ""
            << "Kód tovaru musí byť 9960xxxx, ak je druh obchodu 6,2 alebo 6,3" << int(ItemField::Kod);
        QTest::newRow("6,2 before 2005") << P << 2004 << 6 << 0 << "obchod=6,2"
                                         << ""
                                         << "" << none;
        // Numbers that cannot be rounded or stored.
        const QString tooLarge = QStringLiteral(" musí byť číslo najviac 100 000 000 000 000");
        QTest::newRow("infinite value") << O << 2026 << 6 << 0 << "suma=inf"
                                        << "" << QStringLiteral("Hodnota tovaru") + tooLarge << int(ItemField::Suma);
        QTest::newRow("value 1e308") << P << 2026 << 6 << 1 << "suma=1e308"
                                     << "" << QStringLiteral("Hodnota tovaru") + tooLarge << int(ItemField::Suma);
        QTest::newRow("mass 9e18") << O << 2026 << 6 << 0 << "hmotnost=9e18"
                                   << "" << QStringLiteral("Čistá hmotnosť") + tooLarge << int(ItemField::Hmotnost);
        QTest::newRow("mass not a number")
            << O << 2026 << 6 << 0 << "hmotnost=nan"
            << "" << QStringLiteral("Čistá hmotnosť") + tooLarge << int(ItemField::Hmotnost);
        QTest::newRow("quantity 1e20") << P << 2026 << 6 << 0 << "mnozstvo=1e20"
                                       << "" << QStringLiteral("Množstvo") + tooLarge << int(ItemField::Mnozstvo);
        QTest::newRow("value at the maximum") << O << 2026 << 6 << 0 << "suma=1e14"
                                              << ""
                                              << "" << none;
        QTest::newRow("no delivery terms") << P << 2026 << 6 << 0 << "dodpodm="
                                           << ""
                                           << "Dodacie podmienky musia byť vyplnené" << int(ItemField::Dodpodm);

        // The simplified declaration checks only code, value, member state and partner.
        QTest::newRow("simplified ignores details") << O << 2026 << 6 << 1 << "hmotnost=0;doprava=;obchod=;dodpodm="
                                                    << ""
                                                    << "" << none;
        QTest::newRow("simplified allows QY") << P << 2026 << 6 << 1 << "stat=QY"
                                              << ""
                                              << "" << none;
        QTest::newRow("simplified stores with DE")
            << P << 2026 << 6 << 1 << "kod=99302400"
            << ""
            << "Členský štát zaslania musí byť QR príp. QV" << int(ItemField::Stat);
    }
    void firstFailure()
    {
        QFETCH(QString, flow);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, zjedn);
        QFETCH(QString, overrides);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(int, field);

        ScriptedPrompter prompter;
        // A scripted answer is queued only when the row expects a question. An unexpected question
        // would then find no answer and be caught by the checks at the end.
        if (!answer.isEmpty())
            prompter.answers.push_back(answer == QLatin1String("yes"));
        const ItemValidator validator(root->dm(), declaration(flow, year, month, zjedn));
        const ItemCheck check = validator.validate(item(flow, overrides), &prompter);
        if (message.isEmpty()) {
            // value(0) yields an empty message instead of indexing an empty list when the item
            // passes.
            QVERIFY2(check.ok(), qPrintable(check.failures.value(0).message));
        } else {
            QVERIFY(!check.ok());
            // Only the first failure is compared here. Later failures, if any, are left to
            // everyFailureInOrder.
            QCOMPARE(check.failures.first().message, message);
            QCOMPARE(int(check.failures.first().field), field);
        }
        // Exactly the scripted question was asked.
        QCOMPARE(prompter.said.size(), answer.isEmpty() ? 0 : 1);
        // The queued answer must have been used, which proves that the question was asked and not
        // skipped.
        QVERIFY(prompter.answers.empty());
    }

    // All failures come back in the order of the checks; once one failed, nothing more is asked.
    void everyFailureInOrder()
    {
        ScriptedPrompter prompter;
        const ItemValidator validator(root->dm(), declaration(FlowDispatch, 2021, 6));
        // Five faults, in check order: an unknown code, a malformed partner number in 2021
        // (normally a question), zero mass, no transport and no delivery terms.
        ItemValues v = item(FlowDispatch, QStringLiteral("kod=12345678;partnerid=DE12;hmotnost=0;doprava=;dodpodm="));
        const ItemCheck check = validator.validate(v, &prompter);
        QStringList messages;
        for (const ItemFailure &f : check.failures)
            messages << f.message;
        QCOMPARE(messages, QStringList({QStringLiteral("Kód tovaru nebol nájdený v colnom sadzobníku"),
                                        QStringLiteral("Chybný formát IČD partnera, ponechať ?"),
                                        QStringLiteral("Čistá hmotnosť musí byť väčšia ako 0"),
                                        QStringLiteral("Druh dopravy musí byť vyplnený"),
                                        QStringLiteral("Dodacie podmienky musia byť vyplnené")}));
        // The partner check comes after a failed code check, so its question is not asked. It is
        // listed as Unanswered, and the prompter records nothing.
        QCOMPARE(check.failures[1].kind, ItemFailure::Unanswered);
        QVERIFY(prompter.said.isEmpty());

        // Without a prompter a doubtful value is listed, not asked.
        const ItemCheck quiet = validator.validate(item(FlowDispatch, QStringLiteral("partnerid=DE12")), nullptr);
        QCOMPARE(quiet.failures.size(), 1);
        QCOMPARE(quiet.failures[0].kind, ItemFailure::Unanswered);
    }

    void fieldRules()
    {
        const ItemValidator v2026(root->dm(), declaration(FlowDispatch, 2026, 6));
        // The rules depend on both the code and the declaration. Code 84713000 has unit "p/st" and
        // needs quantity, mass and partner, but not region or description, in 2026.
        ItemFieldRules r = v2026.rules(QStringLiteral("84713000"));
        QCOMPARE(r.unit, QStringLiteral("p/st"));
        QVERIFY(r.mnozstvo.enabled && r.mnozstvo.required && r.hmotnost.required && r.partnerid.required);
        QVERIFY(!r.region.required && !r.opis.required);
        r = v2026.rules(QStringLiteral("22030001"));
        QVERIFY(r.unit.isEmpty() && !r.mnozstvo.enabled);
        r = v2026.rules(QStringLiteral("09011100"));
        QVERIFY(r.hmotnost.enabled && !r.hmotnost.required);
        r = v2026.rules(QStringLiteral("27160000"));
        QVERIFY(!r.hmotnost.enabled);
        // Stores codes need a mass but no transport. The partner field stays enabled but is not
        // required for a full declaration, matching the "2022 stores, full, no partner" row.
        r = v2026.rules(QStringLiteral("99302400"));
        QVERIFY(r.hmotnost.enabled && r.hmotnost.required && !r.doprava.enabled && r.partnerid.enabled &&
                !r.partnerid.required);
        r = v2026.rules(QStringLiteral("99500000"));
        QVERIFY(!r.hmotnost.enabled && !r.mnozstvo.enabled && r.partnerid.required);

        const ItemValidator v2011(root->dm(), declaration(FlowDispatch, 2011, 6));
        r = v2011.rules(QStringLiteral("84713000"));
        // In 2011 the region is required, while origin and partner are disabled. A 2007 arrival
        // requires description and origin.
        QVERIFY(r.region.required && !r.opis.required && !r.stpov.enabled && !r.partnerid.enabled);
        const ItemValidator arrival(root->dm(), declaration(FlowArrival, 2007, 6));
        r = arrival.rules(QStringLiteral("84713000"));
        QVERIFY(r.opis.required && r.stpov.required && !r.partnerid.enabled);
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("zjedn");
        QTest::addColumn<QString>("overrides");
        // opis|region|stpov|hmotnost|mnozstvo|doprava|obchod1|dodpodm|partnerid as stored (NULL shown as "-")
        QTest::addColumn<QString>("stored");
        QTest::newRow("ordinary") << FlowDispatch << 0 << "partnerid=atu13585627"
                                  << "Notebooky|01|CN|5|2|3|1|EXW|ATU13585627";
        // A code without a unit stores quantity 0 although 7 was entered, and an empty region is
        // stored as NULL.
        QTest::newRow("ordinary without unit") << FlowArrival << 0 << "kod=22030001;mnozstvo=7;region="
                                               << "Notebooky|-|CN|5|0|3|1|EXW|-";
        // Special codes store NULL in the detail text columns and 0 in mass and quantity, apart
        // from the stores mass. Dispatches keep their partner number.
        QTest::newRow("99500000") << FlowDispatch << 0 << "kod=99500000;stat=QY"
                                  << "-|-|-|0|0|-|-|-|ATU13585627";
        QTest::newRow("9880") << FlowArrival << 0 << "kod=98800100"
                              << "-|-|-|0|0|-|-|-|-";
        QTest::newRow("stores") << FlowDispatch << 0 << "kod=99302400;stat=QR"
                                << "-|-|-|5|0|-|-|-|ATU13585627";
        // A simplified declaration stores every listed detail as NULL, except the partner number
        // on a dispatch.
        QTest::newRow("simplified arrival") << FlowArrival << 1 << ""
                                            << "-|-|-|-|-|-|-|-|-";
        QTest::newRow("simplified dispatch") << FlowDispatch << 1 << ""
                                             << "-|-|-|-|-|-|-|-|ATU13585627";
    }
    void storedValues()
    {
        QFETCH(QString, flow);
        QFETCH(int, zjedn);
        QFETCH(QString, overrides);
        QFETCH(QString, stored);
        const THl hl = declaration(flow, 2026, 6, zjedn);
        const ItemValidator validator(root->dm(), hl);
        const ItemValues v = item(flow, overrides);
        const ItemCheck check = validator.validate(v, nullptr);
        QVERIFY2(check.ok(), qPrintable(check.failures.value(0).message));
        const qint64 id = InsertItem(root->dm(), hl, v, check);
        // The region and member-state column names depend on the flow, so the query is built per
        // row.
        const QString region = flow == FlowDispatch ? QStringLiteral("regpov") : QStringLiteral("regurc");
        const QString stat = flow == FlowDispatch ? QStringLiteral("sturc") : QStringLiteral("stodosl");
        QSqlQuery q(root->dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT opis,%1,stpov,hmotnost,mnozstvo,doprava,obchod1,dodpodm,partnerid,%2,"
                                      "kod,suma,zjedn,stavpol,polozka,uzmena,dzmena FROM hlasenie WHERE idhlasenie=%3")
                           .arg(region, stat)
                           .arg(id)));
        QVERIFY(q.next());
        QStringList got;
        // Only the first nine columns are joined for the expected string. The remaining columns
        // are compared one by one below.
        for (int i = 0; i < 9; ++i)
            got << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
        QCOMPARE(got.join(QLatin1Char('|')), stored);
        QCOMPARE(q.value(9).toString(), v.stat);
        QCOMPARE(q.value(10).toString(), v.kod);
        QCOMPARE(q.value(11).toDouble(), 1000.0);
        QCOMPARE(q.value(12).toInt(), zjedn);
        QCOMPARE(q.value(13).toInt(), 0);
        // Item number 1 is expected because init emptied the table before this row.
        QCOMPARE(q.value(14).toInt(), 1);
        QCOMPARE(q.value(15).toInt(), 7);
        QCOMPARE(dateTimeFromSql(q.value(16)), QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }

    void numberingAfterGaps()
    {
        const THl hl = declaration(FlowArrival, 2026, 6);
        // Items 1, 2 and 5 already exist, so the next number is 6. The highest number plus one is
        // used and the gaps are not filled.
        for (int n : {1, 2, 5})
            QVERIFY(root->exec(QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,"
                                              "por_cislo,polozka,kod,suma,stav,zjedn,oprava,stavpol) VALUES "
                                              "('SK2020123456',' ','P',2026,6,1,%1,'84713000',10,0,0,0,0)")
                                   .arg(n)));
        QCOMPARE(NextItemNumber(root->dm(), hl.key()), 6);
        DeclarationKey other = hl.key();
        other.por_cislo = 2;
        // Numbering is kept per declaration, so sequence number 2 with no items starts at 1.
        QCOMPARE(NextItemNumber(root->dm(), other), 1);
    }

    void changingAnItem_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // stavpol 0 stays 0, while 1 and 2 both become 2 when an item is changed.
        QTest::newRow("never sent") << 0 << 0;
        QTest::newRow("sent") << 1 << 2;
        QTest::newRow("changed before") << 2 << 2;
    }
    void changingAnItem()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const THl hl = declaration(FlowArrival, 2026, 6);
        QVERIFY(root->exec(QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,"
                                          "polozka,kod,suma,stodosl,stav,zjedn,oprava,stavpol) VALUES "
                                          "('SK2020123456',' ','P',2026,6,1,4,'39269097',10,'AT',0,0,0,%1)")
                               .arg(before)));
        // The table was emptied by init, so the largest id is the row just inserted.
        const qint64 id = scalar(root->dm(), QStringLiteral("SELECT MAX(idhlasenie) FROM hlasenie")).toLongLong();
        QVERIFY(root->exec(
            QStringLiteral("INSERT INTO kumulacia (idhlasenie, polozka, kod) VALUES (%1, 1, '39269097')").arg(id)));
        const ItemValidator validator(root->dm(), hl);
        const ItemValues v = item(FlowArrival, QStringLiteral("suma=250"));
        // The update replaces code, value and member state with the new values but keeps item
        // number 4, and the expected count of 0 means the item's cumulation rows are removed.
        UpdateItem(root->dm(), hl, id, v, validator.validate(v, nullptr));
        QSqlQuery q(root->dm().db());
        QVERIFY(q.exec(
            QStringLiteral("SELECT stavpol,polozka,kod,suma,stodosl FROM hlasenie WHERE idhlasenie=%1").arg(id)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), after);
        QCOMPARE(q.value(1).toInt(), 4);
        QCOMPARE(q.value(2).toString(), QStringLiteral("84713000"));
        QCOMPARE(q.value(3).toDouble(), 250.0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("DE"));
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT COUNT(*) FROM kumulacia")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestItemValidation)
#include "tst_item_validation.moc"

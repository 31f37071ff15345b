// Reading and checking INSTAT/XML files: the format's warnings with their positions and corrections, the
// errors of files that cannot be read, encodings and hostile input, and the item rules on request.
#include "testsupport.h"

#include "messages/xml_check.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the text of one Declaration element for the test messages. With its defaults the checker
// reports nothing (see the "clean" row), so each test changes only the fields whose warning it
// expects.
struct Decl
{
    QString period = QStringLiteral("2025-03");
    QString function = QStringLiteral("O");
    // A null value leaves out the previousDeclarationId element entirely. Only isNull is tested,
    // so an empty but non-null string would still emit the element, with empty content.
    QString previous;
    QString partyType = QStringLiteral("PSI");
    QString type = QStringLiteral("1");
    QString flow = QStringLiteral("D");
    // By default there is a single valid item. Clearing the list gives a declaration with no Item
    // elements, which raises warning 15.
    QStringList items{item()};

    // The arguments fill %1, %2 and %3 in their own order, so kod lands in CN8Code even though %3
    // comes before %2 in the template. A null mass gives an empty netMass element, which the
    // "numbers" rows show draws no warning.
    static QString item(const QString &number = QStringLiteral("1"), const QString &mass = QStringLiteral("10"),
                        const QString &kod = QStringLiteral("84713000"))
    {
        return QStringLiteral("<Item><itemNumber>%1</itemNumber><CN8><CN8Code>%3</CN8Code></CN8>"
                              "<goodsDescription>Počítače</goodsDescription><MSConsDestCode>CZ</MSConsDestCode>"
                              "<countryOfOriginCode>CN</countryOfOriginCode><netMass>%2</netMass>"
                              "<quantityInSU>3</quantityInSU><invoicedAmount>1200</invoicedAmount><NatureOfTransaction>"
                              "<natureOfTransactionACode>1</natureOfTransactionACode>"
                              "<natureOfTransactionBCode>1</natureOfTransactionBCode></NatureOfTransaction>"
                              "<modeOfTransportCode>3</modeOfTransportCode><regionCode>2</regionCode>"
                              "<DeliveryTerms><TODCode>FCA</TODCode></DeliveryTerms>"
                              "<partnerId>CZ25123891</partnerId></Item>")
            .arg(number, mass, kod);
    }
    // The declaration number becomes declarationId. The first arg(int) consumes %1. The
    // multi-argument arg then fills %2 to %8 in order: period, partyType, function, prev, type,
    // flow and the joined items.
    QString xml(int number) const
    {
        // When previous is null, prev is empty and %5 disappears from Function, so the declaration
        // carries no previous id.
        QString prev = previous.isNull()
                           ? QString()
                           : QStringLiteral("<previousDeclarationId>%1</previousDeclarationId>").arg(previous);
        return QStringLiteral("<Declaration><declarationId>%1</declarationId><referencePeriod>%2</referencePeriod>"
                              "<PSIId>SK2020123456</PSIId><Party partyType=\"%3\" partyRole=\"PSI\">"
                              "<partyId>SK2020123456</partyId><partyName>Mlyny</partyName><ContactPerson>"
                              "<contactPersonName>Jana Nová</contactPersonName><Address><streetName>Hlavná 1"
                              "</streetName><phoneNumber>041 123</phoneNumber><e-mail>jana@mlyny.sk</e-mail>"
                              "</Address></ContactPerson></Party><Function><functionCode>%4</functionCode>%5"
                              "</Function><declarationTypeCode>%6</declarationTypeCode><flowCode>%7</flowCode>"
                              "<currencyCode>EUR</currencyCode>%8</Declaration>")
            .arg(number)
            .arg(period, partyType, function, prev, type, flow, items.join(QString()));
    }
};

// A valid sender Party with an organization unit. The encodings test expects its partyId, its unit
// in parentheses and its name back in senderLines.
const QString kSender =
    QStringLiteral("<Party partyType=\"PSI\" partyRole=\"sender\"><partyId>SK2020123456</partyId>"
                   "<organizationUnit>002</organizationUnit><partyName>Žltá ľalia</partyName></Party>");

// Wraps the declarations in the root and an Envelope. The root is a parameter so tests can try a
// lowercase or prefixed root name.
QString message(const QList<Decl> &declarations, const QString &sender = kSender,
                const QString &root = QStringLiteral("INSTAT"))
{
    QString text = QStringLiteral("<%1><Envelope><envelopeId>AA00001</envelopeId><DateTime><date>2025-04-02</date>"
                                  "<time>10:11:12</time></DateTime>%2<softwareUsed>SW=TEST</softwareUsed>")
                       .arg(root, sender);
    // Declarations are numbered from 1 in list order. These numbers are the "Hlásenie č. N"
    // positions in the expected lines.
    for (int i = 0; i < declarations.size(); ++i)
        text += declarations.at(i).xml(i + 1);
    return text + QStringLiteral("</Envelope></%1>").arg(root);
}

// Most rows carry no XML declaration. The encodings test shows the checker reads such files as
// ISO-8859-2, so Latin-2 bytes keep the diacritics intact.
QByteArray latin2(const QString &text)
{
    return QStringEncoder("ISO-8859-2").encode(text);
}

// Always writes to the same name, so a second call in the same directory replaces the first file,
// as hostileInput does. If the file cannot be opened, nothing is written and the path is still
// returned.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("message.xml"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Expected lines contain diacritics, so each literal is decoded as UTF-8 explicitly.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Expected summary for the default Decl at position 1. The encodings test requires this exact text
// from every encoding.
const QString kDeclarationLine =
    QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ, subjekt: SK2020123456 , číslo: 1, obdobie: 2025-03");

} // namespace

class TestXmlCheck : public QObject
{
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void unreadableFiles_data();
    void unreadableFiles();
    void encodings_data();
    void encodings();
    void correctionsReachThePrintout();
    void hostileInput();
    void itemRules();
};

// Each row holds the file bytes, the locale used to read numbers, and the expected report lines in
// report order.
void TestXmlCheck::findings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("clean") << latin2(message({Decl()})) << QStringLiteral("C") << QStringList();
    // A sender with the wrong type and role draws both header warnings, 1 and 2, but no error.
    QTest::newRow("sender of type CC only")
        << latin2(message({Decl()}, QStringLiteral("<Party partyType=\"CC\" partyRole=\"receiver\"/>")))
        << QStringLiteral("C")
        << L({"Hlavička hlásenia Varovanie: 1 - PartyType musí byť TDP alebo PSI",
              "Hlavička hlásenia Varovanie: 2 - PartyRole musí byť sender"});
    // Three bad-looking periods yield only two lines. "2025-13" gets code 4 and "25-03" gets code
    // 3, while "2025/3" draws nothing, so that form is accepted.
    Decl month13;
    month13.period = QStringLiteral("2025-13");
    Decl shortYear;
    shortYear.period = QStringLiteral("25-03");
    Decl slash;
    slash.period = QStringLiteral("2025/3");
    QTest::newRow("periods") << latin2(message({month13, shortYear, slash})) << QStringLiteral("C")
                             << L({"Hlásenie č. 1 Varovanie: 4 - Nesprávny formát ReferencePeriod",
                                   "Hlásenie č. 2 Varovanie: 3 - Nesprávny formát ReferencePeriod"});
    // An unknown function code still gets its items checked, as the row name states. Here item
    // number 0 adds warning 11 after warning 5.
    Decl unknownFunction;
    unknownFunction.function = QStringLiteral("X");
    unknownFunction.items = {Decl::item(QStringLiteral("0"))};
    Decl emptyUnknown;
    emptyUnknown.function = QStringLiteral("Q");
    emptyUnknown.items.clear();
    QTest::newRow("unknown function is an original")
        << latin2(message({unknownFunction, emptyUnknown})) << QStringLiteral("C")
        << L({"Hlásenie č. 1 Varovanie: 5 - FunctionCode musí byť O,N,D alebo M",
              "Hlásenie č. 1 Položka č. 1 Varovanie: 11 - ItemNumber musí byť kladné číslo",
              "Hlásenie č. 2 Varovanie: 5 - FunctionCode musí byť O,N,D alebo M",
              "Hlásenie č. 2 Varovanie: 15 - Hlásenie neobsahuje žiadne položky"});
    // Four wrong values give four warnings. They are reported in the order 8, 9, 6, 7, not sorted
    // by code.
    Decl correction;
    correction.function = QStringLiteral("M");
    correction.previous = QStringLiteral("0");
    correction.partyType = QStringLiteral("TDP");
    correction.type = QStringLiteral("3");
    correction.flow = QStringLiteral("X");
    QTest::newRow("correction with wrong values")
        << latin2(message({correction})) << QStringLiteral("C")
        << L({"Hlásenie č. 1 Varovanie: 8 - PreviousDeclarationId musí byť kladné číslo",
              "Hlásenie č. 1 Varovanie: 9 - PartyType musí byť PSI",
              "Hlásenie č. 1 Varovanie: 6 - DeclarationTypeCode musí byť 1 alebo 2",
              "Hlásenie č. 1 Varovanie: 7 - FlowCode musí byť A alebo D"});
    // Item 1 has mass -1, item 2 has 12.5, item 3 has an empty mass, and item 4 has mass "abc".
    // Item 4 also has its only "1200", the invoicedAmount, replaced by -5.
    Decl numbers;
    numbers.items = {
        Decl::item(QStringLiteral("1"), QStringLiteral("-1")), Decl::item(QStringLiteral("2"), QStringLiteral("12.5")),
        Decl::item(QStringLiteral("3"), QString()),
        Decl::item(QStringLiteral("4"), QStringLiteral("abc")).replace(QStringLiteral("1200"), QStringLiteral("-5"))};
    QTest::newRow("numbers, decimal point")
        << latin2(message({numbers})) << QStringLiteral("C")
        << L({"Hlásenie č. 1 Položka č. 1 Varovanie: 12 - NetMass musí byť nezáporné číslo",
              "Hlásenie č. 1 Položka č. 4 Varovanie: 12 - NetMass musí byť nezáporné číslo",
              "Hlásenie č. 1 Položka č. 4 Varovanie: 14 - InvoicedAmount musí byť nezáporné číslo"});
    // Under sk_SK the value 12.5 is rejected as well, adding item 2. So numbers are parsed by the
    // given locale, while an empty mass stays without a warning.
    QTest::newRow("numbers, decimal comma")
        << latin2(message({numbers})) << QStringLiteral("sk_SK")
        << L({"Hlásenie č. 1 Položka č. 1 Varovanie: 12 - NetMass musí byť nezáporné číslo",
              "Hlásenie č. 1 Položka č. 2 Varovanie: 12 - NetMass musí byť nezáporné číslo",
              "Hlásenie č. 1 Položka č. 4 Varovanie: 12 - NetMass musí byť nezáporné číslo",
              "Hlásenie č. 1 Položka č. 4 Varovanie: 14 - InvoicedAmount musí byť nezáporné číslo"});
    // Function N with an item that would fail two checks gives no lines at all, so items of a nil
    // declaration are never checked.
    Decl nil;
    nil.function = QStringLiteral("N");
    nil.items = {Decl::item(QStringLiteral("0"), QStringLiteral("-1"))};
    QTest::newRow("nil declaration: no item checks") << latin2(message({nil})) << QStringLiteral("C") << QStringList();
    // A lowercase root is accepted. Together with the "prefixed root" row, this shows the root
    // name is matched without regard to case but without a prefix.
    QTest::newRow("root in small letters")
        << latin2(message({Decl()}, kSender, QStringLiteral("instat"))) << QStringLiteral("C") << QStringList();
    // The only row here that ends in an error. The header warning still comes first, and error 7
    // follows it.
    QTest::newRow("no declaration")
        << latin2(message({}, QStringLiteral("<Party partyType=\"X\" partyRole=\"sender\"/>"))) << QStringLiteral("C")
        << L({"Hlavička hlásenia Varovanie: 1 - PartyType musí byť TDP alebo PSI", "Chyba: 7 - Žiadne hlásenie"});
}

void TestXmlCheck::findings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    XmlCheckOptions options;
    options.locale = QLocale(locale);
    const XmlCheckReport report = XmlCheck::checkFile(writeFile(dir, bytes), options);
    QCOMPARE(report.lines(), lines);
    // Error 7 is the only error line among these rows, so hasErrors must match its presence
    // exactly.
    QCOMPARE(report.hasErrors(), lines.contains(QStringLiteral("Chyba: 7 - Žiadne hlásenie")));
    // For the "no declaration" row this block can only pass if error 7 also marks the report
    // failed, since its declarations list is empty.
    if (!report.failed) {
        QCOMPARE(report.envelope.envelopeId, QStringLiteral("AA00001"));
        QVERIFY(!report.declarations.isEmpty());
        QCOMPARE(report.declarations.first().position, 1);
    }
    // Item findings must name both positions. Declaration findings must name their position and
    // code. Header findings, with declaration 0, are not checked here.
    for (const Problem &p : report.problems) {
        // The positions carried with each finding are those its line names.
        if (p.at.item > 0)
            QVERIFY(p.message.startsWith(
                QStringLiteral("Hlásenie č. %1 Položka č. %2 ").arg(p.at.declaration).arg(p.at.item)));
        else if (p.at.declaration > 0)
            QVERIFY(p.message.startsWith(
                QStringLiteral("Hlásenie č. %1 Varovanie: %2 ").arg(p.at.declaration).arg(p.code)));
    }
}

// Each row must produce exactly one error line. Codes 1 to 6 cover whitespace only, a declaration
// only, a wrong root, a missing envelope, a parse failure and a decoding failure.
void TestXmlCheck::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QByteArray(" \n") << QString::fromUtf8("Chyba: 1 - Chybná štruktúra XML súboru");
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>\n")
                                      << QString::fromUtf8("Chyba: 2 - Chybná štruktúra XML súboru");
    QTest::newRow("prefixed root") << latin2(message({Decl()}, kSender, QStringLiteral("x:INSTAT")))
                                   << QString::fromUtf8("Chyba: 3 - Chýbajúci TAG INSTAT");
    QTest::newRow("no envelope") << QByteArray("<INSTAT><Declaration/></INSTAT>")
                                 << QString::fromUtf8("Chyba: 4 - Chýbajúci TAG ENVELOPE");
    QTest::newRow("not well-formed")
        << QByteArray("<INSTAT>\n<Envelope>\n<Declaration>\n</Envelope>\n</INSTAT>")
        << QString::fromUtf8(
               "Chyba: 5 - Chyba pri parsovaní XML súboru (Riadok: \"4\" - \"Opening and ending tag mismatch.\")");
    QTest::newRow("cut short") << latin2(message({Decl()})).left(300)
                               << QString::fromUtf8(
                                      "Chyba: 5 - Chyba pri parsovaní XML súboru (Riadok: \"1\" - \"Premature end of "
                                      "document.\")");
    // The file declares UTF-8 but contains a byte that does not decode as UTF-8. This gives error
    // 6 instead of a parse error.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><INSTAT>\xE8</INSTAT>")
        << QString::fromUtf8("Chyba: 6 - Iná chyba (Text nie je v kódovaní UTF-8)");
}

// Uses default options. A failed report must carry only its error and none of the envelope, sender
// or declaration data.
void TestXmlCheck::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const XmlCheckReport report = XmlCheck::checkFile(writeFile(dir, bytes));
    QVERIFY(report.failed);
    QVERIFY(report.hasErrors());
    QCOMPARE(report.lines(), QStringList{line});
    QVERIFY(report.declarations.isEmpty());
    QVERIFY(report.senderLines.isEmpty());
    QVERIFY(report.envelope.envelopeId.isEmpty());
}

// The same message in five encodings: undeclared, declared Latin-2 with CRLF, windows-1250, UTF-8,
// and UTF-8 with a byte-order mark and no declaration.
void TestXmlCheck::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = message({Decl()});
    QTest::newRow("no declaration: ISO-8859-2") << latin2(text);
    QTest::newRow("ISO-8859-2 declared") << latin2(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n") + text);
    QTest::newRow("windows-1250 declared")
        << QByteArray(QStringEncoder("windows-1250")
                          .encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>") + text));
    QTest::newRow("UTF-8 declared") << (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + text).toUtf8();
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Every encoding gives the same texts, and the file on disk stays as it was.
void TestXmlCheck::encodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, bytes);
    const XmlCheckReport report = XmlCheck::checkFile(path);
    QCOMPARE(report.lines(), QStringList());
    QCOMPARE(report.senderLines, (QStringList{QStringLiteral("Spravodajská jednotka"),
                                              QStringLiteral("identif. číslo pre DPH - SK2020123456 (002)"),
                                              QStringLiteral("názov - Žltá ľalia")}));
    QCOMPARE(report.declarations.size(), 1);
    QCOMPARE(report.declarations.first().text, kDeclarationLine);
    QCOMPARE(report.declarations.first().items, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checking must not rewrite the file, for example by converting its encoding.
    QCOMPARE(file.readAll(), bytes);
}

// What the checks correct is what the printout shows.
void TestXmlCheck::correctionsReachThePrintout()
{
    // A correction with previous id 0 and an unknown flow, sent with an empty sender Party.
    Decl correction;
    correction.function = QStringLiteral("M");
    correction.previous = QStringLiteral("0");
    correction.flow = QStringLiteral("?");
    QTemporaryDir dir;
    const QString path = writeFile(dir, latin2(message({Decl(), correction}, QStringLiteral("<Party/>"))));
    TEnvelope envelope;
    // Position 2 selects the correction, the second declaration in the message. Header data is
    // read into the given envelope.
    const auto d = XmlCheck::readDeclaration(path, 2, &envelope);
    QVERIFY(d);
    // The read declaration carries the corrected values: previous id 0 becomes 1, flow "?" becomes
    // D, and the empty sender gets PSI and sender.
    QCOMPARE(d->Func.previousDeclarationId, QStringLiteral("1"));
    QCOMPARE(d->flowCode, QStringLiteral("D"));
    QCOMPARE(d->Item.size(), 1);
    QCOMPARE(d->Item.first().CN8.CN8Code, QStringLiteral("84713000"));
    QCOMPARE(d->Party.ContactPerson.Address.phoneNumber, QStringLiteral("041 123"));
    QCOMPARE(envelope.PartyPSI.partyType, QStringLiteral("PSI"));
    QCOMPARE(envelope.PartyPSI.partyRole, QStringLiteral("sender"));
    // There are only two declarations, so position 3 gives nothing. A null envelope pointer is
    // accepted.
    QVERIFY(!XmlCheck::readDeclaration(path, 3, nullptr));
}

// Entities are never expanded without bound nor fetched from outside.
void TestXmlCheck::hostileInput()
{
    QTemporaryDir dir;
    // l0 is two characters and each following entity repeats the one below it ten times. l12 would
    // therefore expand to 2 × 10^12 characters, and the check must stop with parse error 5
    // instead.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE INSTAT [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i <= 12; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                      .arg(i)
                      .arg(i - 1)
                      .toLatin1();
    laughs += "]>\n<INSTAT><Envelope><envelopeId>&l12;</envelopeId></Envelope></INSTAT>";
    const XmlCheckReport bomb = XmlCheck::checkFile(writeFile(dir, laughs));
    QVERIFY(bomb.failed);
    QCOMPARE(bomb.problems.first().code, 5);

    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("SK-SECRET");
    secret.close();
    // An external entity points at a file in the test directory and replaces only the PSIId text.
    // Whether or not the check fails, no declaration may contain that file's content.
    const QByteArray external = "<!DOCTYPE INSTAT [<!ENTITY x SYSTEM \"file://" + secret.fileName().toUtf8() + "\">]>" +
                                latin2(message({Decl()})).replace("SK2020123456</PSIId>", "&x;</PSIId>");
    const XmlCheckReport report = XmlCheck::checkFile(writeFile(dir, external));
    for (const XmlDeclarationLine &line : report.declarations)
        QVERIFY(!line.declaration.PSIId.contains(QLatin1String("SECRET")));
}

// With the item rules every item also meets the checks of item entry, reported in place.
void TestXmlCheck::itemRules()
{
    // The database from TestDataRoot supplies the item rules. The second item's code is absent
    // from the tariff, and the second declaration's period is invalid.
    TestDataRoot root;
    Decl d;
    d.items = {Decl::item(), Decl::item(QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("00000000"))};
    Decl badPeriod;
    badPeriod.period = QStringLiteral("2025-13");
    QTemporaryDir dir;
    const QString path = writeFile(dir, latin2(message({d, badPeriod})));
    XmlCheckOptions options;
    options.rules = ItemRulesOf(root.dm());
    const XmlCheckReport report = XmlCheck::checkFile(path, options);
    // Findings stay in file order. The item error of declaration 1 comes first, and declaration
    // 2's period warning precedes its item error, which names the bad period.
    QCOMPARE(report.lines(),
             L({"Hlásenie č. 1 Položka č. 2 Chyba: Kód tovaru nebol nájdený v colnom sadzobníku",
                "Hlásenie č. 2 Varovanie: 4 - Nesprávny formát ReferencePeriod",
                "Hlásenie č. 2 Položka č. 1 Chyba: položku nie je možné skontrolovať podľa číselníkov, obdobie 2025-13 "
                "je nesprávne"}));
    QCOMPARE(report.problems.first().at.declaration, 1);
    QCOMPARE(report.problems.first().at.item, 2);
    QVERIFY(report.hasErrors());
    // Without them the same file has warnings only.
    QVERIFY(!XmlCheck::checkFile(path).hasErrors());
    // A database error inside the rules is the item's error in place; the check itself goes on.
    QVERIFY(QSqlQuery(root.dm().cs()).exec(QStringLiteral("DROP TABLE cs2025")));
    options.rules = ItemRulesOf(root.dm());
    const XmlCheckReport broken = XmlCheck::checkFile(path, options);
    QCOMPARE(broken.lines().first(), QStringLiteral("Hlásenie č. 1 Položka č. 1 Chyba: položku nie je možné "
                                                    "skontrolovať, číselníky a colný sadzobník roku 2025 chýbajú"));
    QCOMPARE(broken.problems.first().at.item, 1);
    QCOMPARE(broken.declarations.size(), 2);
}

// Runs the tests with a non-GUI application object, since nothing here needs a display.
QTEST_GUILESS_MAIN(TestXmlCheck)
#include "tst_xml_check.moc"

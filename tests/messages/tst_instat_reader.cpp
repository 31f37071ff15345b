/*
 * Checks that InstatReader turns INSTAT messages into an envelope of declarations and items, and
 * reports bad input with a numbered error and a fixed Slovak text. Every case is read twice: once
 * from memory with readBytes, and once from a temporary file with readFile through
 * readThroughFile. The two results must agree, so the streaming file path cannot drift from the
 * in-memory one. The cases cover four encodings of the same message, malformed and over-deep
 * input, an external entity, and a file with a byte-order mark that must stay untouched.
 */
#include "messages/instat_reader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes with a Qt encoder for ISO-8859-2; the Slovak letters in the test texts all exist in that
// encoding.
QByteArray latin2(const QString &text)
{
    QStringEncoder encoder("ISO-8859-2");
    return QByteArray(encoder.encode(text));
}

// Elements nested depth levels deep inside the root.
QByteArray nested(int depth)
{
    // The root adds one level, so nested(256) gives 257 levels, one more than the 256 named in the
    // expected error text.
    return "<INSTAT>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</INSTAT>";
}

// CRLF line ends, spaces around the attribute equals signs and an &amp; reference test tolerant
// parsing. The second declaration has no items, and item 2 carries only its number.
const QString kMessage = QStringLiteral(
    "<INSTAT xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"instat62.xsd\">\r\n"
    "   <Envelope>\r\n      <envelopeId>AA00007</envelopeId>\r\n"
    "      <Party partyType = \"PSI\" partyRole = \"sender\"><partyId>2020123457</partyId>"
    "<partyName>Žltá ľalia &amp; spol.</partyName></Party>\r\n"
    "      <Declaration>\r\n         <declarationId>3</declarationId>\r\n"
    "         <referencePeriod>2026-11</referencePeriod>\r\n         <PSIId>2020123457</PSIId>\r\n"
    "         <flowCode>D</flowCode>\r\n"
    "         <Item><itemNumber>1</itemNumber><CN8><CN8Code>84713000</CN8Code><SUCode>p/st</SUCode></CN8>"
    "<goodsDescription>Počítače</goodsDescription><invoicedAmount>1200</invoicedAmount>"
    "<partnerId>CZ12345678</partnerId></Item>\r\n"
    "         <Item><itemNumber>2</itemNumber></Item>\r\n"
    "      </Declaration>\r\n"
    "      <Declaration><declarationId>4</declarationId><flowCode>A</flowCode></Declaration>\r\n"
    "      <numberOfDeclarations>2</numberOfDeclarations>\r\n   </Envelope>\r\n</INSTAT>\r\n");

// Reads the bytes from a file, the road that streams the file piece by piece.
bool readThroughFile(InstatReader &reader, const QByteArray &bytes)
{
    // The temporary folder and file exist only until readFile returns; a failed open or short
    // write returns false, just like a failed read.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("message.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return reader.readFile(file.fileName());
}

} // namespace

class TestInstatReader : public QObject
{
    Q_OBJECT
private slots:
    void readsDeclarations_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ISO-8859-2 declared")
            << latin2(QStringLiteral("<?xml version = \"1.0\" encoding = \"ISO-8859-2\"?>\r\n") + kMessage);
        // Without a declaration the bytes are Latin-2, so undeclared input has to be read as
        // ISO-8859-2 for the Slovak letters to match.
        QTest::newRow("no declaration: ISO-8859-2") << latin2(kMessage);
        // A byte-order mark followed by UTF-8 bytes; the reader has to recognise it without any
        // declaration.
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + kMessage.toUtf8();
        QTest::newRow("windows-1250 declared")
            << QByteArray(QStringEncoder("windows-1250")
                              .encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>") + kMessage));
    }
    void readsDeclarations()
    {
        QFETCH(QByteArray, bytes);
        InstatReader fromFile;
        // The same bytes go through the file path first and through readBytes next; one loop then
        // checks both envelopes the same way.
        QVERIFY2(readThroughFile(fromFile, bytes), qPrintable(fromFile.errorText()));
        InstatReader reader;
        QVERIFY2(reader.readBytes(bytes), qPrintable(reader.errorText()));
        for (const TEnvelope &e : {reader.envelope, fromFile.envelope}) {
            QCOMPARE(e.envelopeId, QStringLiteral("AA00007"));
            // The &amp; reference comes back as a plain ampersand.
            QCOMPARE(e.PartyPSI.partyName, QStringLiteral("Žltá ľalia & spol."));
            QCOMPARE(e.Declaration.size(), 2);
            const TDeclaration &d = e.Declaration.first();
            QCOMPARE(d.declarationID, QStringLiteral("3"));
            QCOMPARE(d.referencePeriod, QStringLiteral("2026-11"));
            QCOMPARE(d.PSIId, QStringLiteral("2020123457"));
            QCOMPARE(d.flowCode, QStringLiteral("D"));
            QCOMPARE(d.Item.size(), 2);
            QCOMPARE(d.Item.first().CN8.CN8Code, QStringLiteral("84713000"));
            QCOMPARE(d.Item.first().goodsDesription, QStringLiteral("Počítače"));
            QCOMPARE(d.Item.first().partnerId, QStringLiteral("CZ12345678"));
            QCOMPARE(e.Declaration.last().flowCode, QStringLiteral("A"));
            // A declaration without Item elements gives an empty list, not an error.
            QVERIFY(e.Declaration.last().Item.isEmpty());
        }
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // Input of only whitespace gives error 1.
        QTest::newRow("empty") << QByteArray("  ") << 1 << "Chyba: 1 - Chybná štruktúra XML súboru";
        QTest::newRow("no root") << QByteArray("<?xml version=\"1.0\"?>") << 2
                                 << "Chyba: 2 - Chybná štruktúra XML súboru";
        // A namespace prefix on the root fails the INSTAT check (error 3). The lower-case root in
        // the next row passes that check and fails only on the envelope (error 4).
        QTest::newRow("prefixed root") << QByteArray("<x:INSTAT xmlns:x=\"u\"/>") << 3
                                       << "Chyba: 3 - Chýbajúci TAG INSTAT";
        QTest::newRow("no envelope") << QByteArray("<instat><Other/></instat>") << 4
                                     << "Chyba: 4 - Chýbajúci TAG ENVELOPE";
        QTest::newRow("not well-formed")
            << QByteArray("<INSTAT>\n<Envelope>\n</INSTAT>") << 5
            << "Chyba: 5 - Chyba pri parsovaní XML súboru (Riadok: \"3\" - \"Opening and ending tag mismatch.\")";
        QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-nonsense\"?><INSTAT/>") << 6
                                          << "Chyba: 6 - Iná chyba (Neznáme kódovanie x-nonsense)";
        QTest::newRow("no declaration") << QByteArray(
                                               "<INSTAT><Envelope><envelopeId>1</envelopeId></Envelope></INSTAT>")
                                        << 7 << "Chyba: 7 - Žiadne hlásenie";
        const QString tooDeep = QStringLiteral("Chyba: 5 - Chyba pri parsovaní XML súboru (Riadok: \"1\" - "
                                               "\"Elements are nested deeper than 256 levels.\")");
        QTest::newRow("nested 257 deep") << nested(256) << 5 << tooDeep;
        QTest::newRow("nested 500000 deep") << nested(500000) << 5 << tooDeep;
    }
    void errors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, text);
        InstatReader reader;
        QVERIFY(!reader.readBytes(bytes));
        // error converts to int, so the numbers in the data rows are the reader's error values.
        QCOMPARE(int(reader.error), error);
        if (!text.isEmpty())
            QCOMPARE(reader.errorText(), text);
        InstatReader fromFile;
        QVERIFY(!readThroughFile(fromFile, bytes));
        // The file path must fail with exactly the same text as the in-memory path.
        QCOMPARE(fromFile.errorText(), reader.errorText());
    }

    // An external entity is never fetched: the reference stays unresolved.
    void externalEntityIsNotResolved()
    {
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("SK-SECRET");
        secret.close();
        InstatReader reader;
        // The result of readBytes is not checked: whether or not it reports an error, no PSIId may
        // contain the file's contents.
        reader.readBytes("<!DOCTYPE INSTAT [<!ENTITY x SYSTEM \"file://" + secret.fileName().toUtf8() +
                         "\">]><INSTAT><Envelope><Declaration><PSIId>&x;</PSIId></Declaration></Envelope></INSTAT>");
        for (const TDeclaration &d : reader.envelope.Declaration)
            QVERIFY(!d.PSIId.contains(QLatin1String("SECRET")));
    }

    // Reading a file with a byte-order mark leaves the file as it was.
    void fileIsNotChanged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bom.xml"));
        const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + kMessage.toUtf8();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        InstatReader reader;
        QVERIFY(reader.readFile(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even the byte-order mark must still be at the start of the
        // file.
        QCOMPARE(f.readAll(), bytes);
        // A file that does not exist gives error 6 on the same reader.
        QVERIFY(!reader.readFile(dir.filePath(QStringLiteral("missing.xml"))));
        QCOMPARE(int(reader.error), 6);
    }
};

QTEST_GUILESS_MAIN(TestInstatReader)
#include "tst_instat_reader.moc"

// The window "XML súbor": what it lists for a file, the printed form of a declaration read from it, the
// export of its findings and the command-line check giving the same findings.
#include "../reports/report_fixture.h"

#include "messages/xml_print.h"
#include "messages/xml_read_window.h"
#include "reports/print_preview.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

using reportfixture::pdfText;

namespace {

// Test file content with one envelope and two declarations. The first (flow D, function M, one
// item) carries previousDeclarationId 0 and netMass -4, the values the two findings below name.
// The second (flow A, function N, no items) carries organizationUnit 002.
const char kMessage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<INSTAT><Envelope><envelopeId>AA00042</envelopeId><DateTime><date>2025-04-02</date><time>10:11:12</time>"
    "</DateTime><Party partyType=\"TDP\" partyRole=\"sender\"><partyId>SK1111111111</partyId>"
    "<partyName>Colná služba s.r.o.</partyName><Address><streetName>Nová 5</streetName><postalCode>81101</postalCode>"
    "<cityName>Bratislava</cityName></Address></Party><softwareUsed>SW=ERP</softwareUsed>"
    "<Declaration><declarationId>7</declarationId><referencePeriod>2025-03</referencePeriod>"
    "<PSIId>SK2020123456</PSIId><Party partyType=\"PSI\" partyRole=\"PSI\"><partyId>SK2020123456</partyId>"
    "<partyName>Mlyny Žilina</partyName><Address><streetName>Hlavná 1</streetName><postalCode>01001</postalCode>"
    "<cityName>Žilina</cityName></Address><ContactPerson><contactPersonName>Jana Nová</contactPersonName>"
    "<Address><streetName>Hlavná 1, Žilina</streetName><phoneNumber>041 123</phoneNumber>"
    "<e-mail>jana@mlyny.sk</e-mail></Address></ContactPerson></Party><Function><functionCode>M</functionCode>"
    "<previousDeclarationId>0</previousDeclarationId></Function><declarationTypeCode>1</declarationTypeCode>"
    "<flowCode>D</flowCode><Item><itemNumber>1</itemNumber><CN8><CN8Code>84713000</CN8Code></CN8>"
    "<goodsDescription>Počítače</goodsDescription><MSConsDestCode>CZ</MSConsDestCode>"
    "<countryOfOriginCode>CN</countryOfOriginCode><netMass>-4</netMass><quantityInSU>3</quantityInSU>"
    "<invoicedAmount>1200</invoicedAmount><partnerId>CZ25123891</partnerId></Item></Declaration>"
    "<Declaration><declarationId>8</declarationId><referencePeriod>2025-03</referencePeriod>"
    "<PSIId>SK2020123456</PSIId><organizationUnit>002</organizationUnit><Party partyType=\"PSI\" partyRole=\"PSI\">"
    "<partyId>SK2020123456</partyId></Party><Function><functionCode>N</functionCode></Function>"
    "<declarationTypeCode>1</declarationTypeCode><flowCode>A</flowCode></Declaration>"
    "</Envelope></INSTAT>";

// The findings in the order both the window's error list and the check-xml command give them. Each
// finding names the declaration's position and, for an item finding, the item number.
const QStringList kFindings{
    QStringLiteral("Hlásenie č. 1 Varovanie: 8 - PreviousDeclarationId musí byť kladné číslo"),
    QStringLiteral("Hlásenie č. 1 Položka č. 1 Varovanie: 12 - NetMass musí byť nezáporné číslo")};

// Collects the text of every row, so a whole list can be compared in one QCOMPARE.
QStringList texts(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

// Every test opens the same file, written once in initTestCase, against a data root made anew in
// init.
class TestXmlreadWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDataRoot> m_root;
    // Holds erp.xml and every PDF or export a test writes; it is removed together with the test
    // object.
    QTemporaryDir m_dir;
    QString m_file;
    // Files the open hook received, in order. Tests compare it to show that a PDF or export was
    // finished, or that nothing was opened after a failure.
    QStringList m_opened;

private slots:
    void initTestCase()
    {
        // The file sits in the temporary folder, so each run starts from the same content.
        m_file = m_dir.filePath(QStringLiteral("erp.xml"));
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kMessage);
        f.close();
        // Opening a finished file is replaced by recording it, so no viewer starts during the run.
        // The hook stays installed for all tests and captures this object.
        printHooks().open = [this](const QString &file) { m_opened << file; };
    }
    void init()
    {
        // A fresh data root per test keeps the temphlasenie rows written by one print out of the
        // next test.
        m_root = std::make_unique<TestDataRoot>();
        // User 1 owns the temphlasenie rows that printsTheChosenDeclaration counts.
        m_root->dm().ident.iduzivatel = 1;
        // Cleared so each test sees only the files it opened itself.
        m_opened.clear();
    }

    void listsDeclarationsAndFindings()
    {
        Txmlread_f window(m_root->dm(), m_file);
        // The title carries the path in the platform's separators, for example backslashes on
        // Windows.
        QCOMPARE(window.windowTitle(), QStringLiteral("XML súbor %1").arg(QDir::toNativeSeparators(m_file)));
        // Looked up by object name, so the names declarations and errors are part of what is
        // tested.
        const QList<QListWidget *> lists{window.findChild<QListWidget *>(QStringLiteral("declarations")),
                                         window.findChild<QListWidget *>(QStringLiteral("errors"))};
        // Flow D reads as export and flow A as import. The first declaration has no organization
        // unit, which leaves a space before the comma; the second shows 002 in parentheses.
        QCOMPARE(texts(lists.at(0)),
                 (QStringList{QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ, subjekt: SK2020123456 , číslo: 7, "
                                             "obdobie: 2025-03"),
                              QStringLiteral("Hlásenie o dovoze tovaru v rámci EÚ, subjekt: SK2020123456 (002), "
                                             "číslo: 8, obdobie: 2025-03")}));
        QCOMPARE(texts(lists.at(1)), kFindings);
        // Searched among all labels rather than at fixed places, so the layout may change as long
        // as the shown values stay.
        QStringList labels;
        for (const QLabel *label : window.findChildren<QLabel *>())
            labels << label->text();
        // Expected values: the envelope id, the date and time joined by one space, the software,
        // and the sender party's role, id and name with their captions.
        for (const QString &shown :
             {QStringLiteral("AA00042"), QStringLiteral("2025-04-02 10:11:12"), QStringLiteral("SW=ERP"),
              QStringLiteral("Zástupca"), QStringLiteral("identif. číslo pre DPH - SK1111111111"),
              QStringLiteral("názov - Colná služba s.r.o.")})
            QVERIFY2(labels.contains(shown), qPrintable(shown));

        // The command line finds the same.
        const CliRun run = RunCli(m_root->path(), {QStringLiteral("check-xml"), m_file});
        // Warnings alone leave the exit code at 0.
        QCOMPARE(run.exit, 0);
        QStringList cliTexts;
        // Only lines starting with level= carry findings. The text after the first text= is
        // compared, so it must match the window's wording exactly.
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("level=")))
                cliTexts << line.section(QStringLiteral("text="), 1);
        QCOMPARE(cliTexts, kFindings);
        // The summary line for the first declaration comes before any finding and counts its one
        // item.
        QVERIFY(run.out.startsWith(QStringLiteral("declaration=1\tflow=D\tperiod=2025-03\tfunction=M\titems=1\n")));
    }

    // The form shows the file's parties and items, corrected as the checks correct them.
    void printsTheChosenDeclaration()
    {
        Txmlread_f window(m_root->dm(), m_file);
        const QString pdf = m_dir.filePath(QStringLiteral("form.pdf"));
        // The file dialog is bypassed by a hook that returns a fixed path in the temporary folder.
        printHooks().askPdfFile = [&](QWidget *) { return pdf; };
        window.print(true);
        // The PDF was written and handed to the open hook exactly once.
        QCOMPARE(m_opened, QStringList{pdf});
        // The expected values are searched anywhere in the extracted text, so their order on the
        // form is not checked.
        const QString text = pdfText(pdf);
        for (const QString &shown :
             {QStringLiteral("SK2020123456"), QStringLiteral("Mlyny Žilina"), QStringLiteral("Colná služba s.r.o."),
              QStringLiteral("84713000"), QStringLiteral("Počítače"), QStringLiteral("CZ25123891"),
              QStringLiteral("Jana Nová"), QStringLiteral("041 123"), QStringLiteral("jana@mlyny.sk")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" missing in:\n") + text));
        // The items went through the user's rows of temphlasenie.
        QSqlQuery q(m_root->dm().db());
        // One row carrying the item's CN8 code shows the item was stored for user 1 while the form
        // was made.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MAX(kod) FROM temphlasenie WHERE iduzivatel=1")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("84713000"));
    }

    // A database error while the form is made is shown with the driver's text; nothing is printed.
    void printShowsTheDatabaseError()
    {
        Txmlread_f window(m_root->dm(), m_file);
        // Renaming the table makes the form's statements on temphlasenie fail, so the driver's
        // message names the table.
        QVERIFY(m_root->exec(QStringLiteral("ALTER TABLE temphlasenie RENAME TO temphlasenie_away")));
        printHooks().askPdfFile = [&](QWidget *) { return m_dir.filePath(QStringLiteral("never.pdf")); };
        QString told;
        // Registered before print, so the message box is read and closed as it appears instead of
        // blocking the test.
        whenShown<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        window.print(true);
        QVERIFY2(told.contains(QStringLiteral("temphlasenie")), qPrintable(told));
        // After the error no file was opened and the chosen PDF was never created.
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
    }

    void formOfDeclaration_data()
    {
        // position is the declaration's place in the file, counted from 1. count is the expected
        // item count as text; oprava and oj are the expected correction mark and organization
        // unit.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("oprava");
        QTest::addColumn<bool>("dispatch");
        QTest::addColumn<QString>("oj");
        // Declaration 1: function M with one item on flow D gives a correction mark of 1 on a
        // dispatch form.
        QTest::newRow("correction") << 1 << QStringLiteral("1") << QStringLiteral("1") << true << QStringLiteral("000");
        // Declaration 2: function N with no items gives count 0 and an empty correction mark. oj
        // is still 000, although the file gives organizationUnit 002.
        QTest::newRow("nil") << 2 << QStringLiteral("0") << QString() << false << QStringLiteral("000");
    }
    void formOfDeclaration()
    {
        QFETCH(int, position);
        QFETCH(QString, count);
        QFETCH(QString, oprava);
        QFETCH(bool, dispatch);
        QFETCH(QString, oj);
        TEnvelope envelope;
        // Reads only the declaration at this position and fills envelope from the file's envelope
        // part.
        const auto d = XmlCheck::readDeclaration(m_file, position, &envelope);
        QVERIFY(d);
        // value() takes the form out of the returned result; the test expects it to be present.
        const DeclarationForm form = XmlDeclarationForm(m_root->dm(), envelope, *d).value();
        QCOMPARE(form.count, count);
        // items must hold exactly as many entries as count states.
        QCOMPARE(form.items.size(), count.toInt());
        QCOMPARE(form.oprava, oprava);
        QCOMPARE(form.dispatch, dispatch);
        QCOMPARE(form.oj, oj);
        // Year and month are split from referencePeriod 2025-03 into 25 and 03.
        QCOMPARE(form.year, QStringLiteral("25"));
        QCOMPARE(form.month, QStringLiteral("03"));
        // zdic and zobec come from the envelope's sender party, id SK1111111111 and city
        // Bratislava, so they are the same for both declarations.
        QCOMPARE(form.zdic, QStringLiteral("SK1111111111"));
        QCOMPARE(form.zobec, QStringLiteral("Bratislava"));
        QVERIFY(!form.crowns);
    }

    void exportsTheFindings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        // Only the case of the extension differs between the rows. Each row expects different
        // leading bytes, so the case alone decides which file format is written.
        QTest::newRow(".xls") << QStringLiteral("chyby.xls") << QByteArray::fromHex("D0CF11E0");
        QTest::newRow(".XLS") << QStringLiteral("chyby.XLS") << QByteArray("PK");
    }
    void exportsTheFindings()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        Txmlread_f window(m_root->dm(), m_file);
        // Found by its caption; a changed caption leaves the pointer null and the QVERIFY below
        // fails.
        QToolButton *exportButton = nullptr;
        for (QToolButton *b : window.findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("Export chýb do Excelu"))
                exportButton = b;
        QVERIFY(exportButton);
        // isHidden checks the button's own visibility flag, not whether the window is on screen.
        QVERIFY(!exportButton->isHidden());
        const QString target = m_dir.filePath(name);
        // chooseExportFile is a static hook shared by all windows. The lambda captures target by
        // reference, so it must not run after this test returns.
        Txmlread_f::chooseExportFile() = [&](QWidget *) { return target; };
        exportButton->click();
        // The export ends by handing the written file to the open hook.
        QCOMPARE(m_opened, QStringList{target});
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only as many leading bytes as the row gives are compared, which is enough to tell the
        // two formats apart.
        QCOMPARE(f.read(magic.size()), magic);
    }

    // "&Nové XML" replaces everything; an unreadable file lists its error alone and nothing can be printed.
    void newFileReplacesTheList()
    {
        Txmlread_f window(m_root->dm(), m_file);
        const QString broken = m_dir.filePath(QStringLiteral("broken.xml"));
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<INSTAT><Envelope>");
        f.close();
        // Replaces the file dialog that newXml would otherwise show.
        Txmlread_f::chooseFile() = [&](QWidget *) { return broken; };
        window.newXml();
        const QList<QListWidget *> lists{window.findChild<QListWidget *>(QStringLiteral("declarations")),
                                         window.findChild<QListWidget *>(QStringLiteral("errors"))};
        // The first file's declarations are gone, not merged with the new file's.
        QCOMPARE(lists.at(0)->count(), 0);
        // The error list holds only the parse error and none of the first file's findings.
        QCOMPARE(texts(lists.at(1)),
                 QStringList{QStringLiteral(
                     "Chyba: 5 - Chyba pri parsovaní XML súboru (Riadok: \"1\" - \"Premature end of document.\")")});
        // Every button with this caption must be disabled. If the caption changes, the loop checks
        // nothing.
        for (QPushButton *b : window.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&Tlačiť hlásenie"))
                QVERIFY(!b->isEnabled());
    }
};

// QTEST_MAIN creates a QApplication, which the window and its widgets need.
QTEST_MAIN(TestXmlreadWindow)
#include "tst_xmlread_window.moc"

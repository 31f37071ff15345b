// INSTAT/XML message generation: the message text, names and envelope numbers, the period choice, the
// window states and the marking of the written declarations as sent.
#include "testsupport.h"

#include "app/startup.h"
#include "declarations/cumulation.h"
#include "messages/generation_job.h"
#include "messages/instat_writer.h"
#include "messages/message_generation.h"
#include "messages/xml_check.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture runs these in order against the main database. The verzia row is replaced, one subject
// and one user are added, then declarations for 2024/01 to 2024/04. By the report lines in
// messageMatchesGolden they give five declarations with 2, 2, 2, 0 and 0 items. January is left
// out as already sent (stav=1).
const char *const kFixture[] = {
    "DELETE FROM verzia",
    "INSERT INTO verzia(verzia,popis_rovn,popis_rozd,xmlparser,webservice) VALUES('1.4.0',1,1,0,1)",
    "INSERT INTO subjekt(idsubjekt,dic,oj,nazov,ulica,obec,psc,zjedno,zjednp,platnostod) VALUES(1,'SK2020123456',' ',"
    "'Mlyny & pekárne Žilina \u2013 \u03a9mega s.r.o.','Hlavná 1','Žilina','01001',0,1,'2020-01-01')",
    "INSERT INTO uzivatel(iduzivatel,meno,celemeno,zastupca,umeno,uadresa,utelcislo,ufax,uemail,platnostod) "
    "VALUES(1,'jana','Jana Nová',0,'Jana Nová','Hlavná 1, Žilina','041 123','041 124','jana@mlyny.sk','2020-01-01')",
    // Correction of 2024/02: item 1 sent, item 2 changed after sending, item 3 new.
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,regpov,stpov,"
    "hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,stav,zjedn,oprava,stavpol,stavpolprint,dzmena,uzmena)"
    " VALUES('O','SK2020123456',' ',2024,2,1,1,'Pšenica','10019900',1000,'AT','5','SK',500,0,'1','1','3','FCA',"
    "'ATU1',0,0,1,1,1,'2024-02-10 10:00:00',1),"
    "('O','SK2020123456',' ',2024,2,1,2,'Jačmeň','10039000',2000,'AT','5','SK',800,0,'1','1','3','FCA','ATU1',0,0,1,"
    "2,1,'2024-02-11 10:00:00',1),"
    "('O','SK2020123456',' ',2024,2,1,5,'Ovos','10049000',300,'CZ','5','SK',100,0,'1','1','3','FCA','CZ1',0,0,1,0,"
    "0,'2024-02-12 10:00:00',1)",
    // Full dispatch of 2024/03: two equal items are cumulated; "0" as the second nature digit.
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,regpov,stpov,"
    "hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,stav,zjedn,oprava,stavpol,stavpolprint,dzmena,uzmena)"
    " VALUES('O','SK2020123456',' ',2024,3,1,1,'Kone & <kobyly>','01012100',1500.5,'DE','2','SK',600.4,2,'1','0','3',"
    "'EXW','DE123',0,0,0,0,NULL,'2024-03-01 09:00:00',1),"
    "('O','SK2020123456',' ',2024,3,1,2,'Med','04090000',99.5,'HU','2','SK',10,0,'1','1','3','DAP','HU9',0,0,0,0,"
    "NULL,'2024-03-02 09:00:00',1),"
    "('O','SK2020123456',' ',2024,3,1,3,'Kone & <kobyly>','01012100',1000,'DE','2','SK',400,1,'1','0','3','EXW',"
    "'DE123',0,0,0,0,NULL,'2024-03-03 09:00:00',1)",
    // Simplified arrival of 2024/03.
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stodosl,stav,zjedn,"
    "oprava,stavpol,stavpolprint,dzmena,uzmena) VALUES('P','SK2020123456',' ',2024,3,1,1,'22030001',200.5,'PL',0,1,0,"
    "0,0,'2024-03-05 09:00:00',1),('P','SK2020123456',' ',2024,3,1,2,'04090000',-12.5,'CZ',0,1,0,0,0,"
    "'2024-03-05 09:00:00',1)",
    // Nil dispatch of 2024/04 and a cancelled arrival of 2024/04.
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,stav,zjedn,oprava,stavpol,dzmena,uzmena)"
    " VALUES('O','SK2020123456',' ',2024,4,1,0,2,0,0,'2024-04-30 09:00:00',1)",
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stodosl,stav,zjedn,"
    "oprava,stavpol,stavpolprint,dzmena,uzmena) VALUES('P','SK2020123456',' ',2024,4,2,1,'',0,'',0,3,2,2,1,"
    "'2024-05-02 09:00:00',1)",
    // Already sent: not generated again from "Neodoslané".
    "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,stav,zjedn,"
    "oprava,stavpol,stavpolprint) VALUES('O','SK2020123456',' ',2024,1,1,1,'Med','04090000',10,'HU',1,0,0,1,0)",
};

// Run on the cs connection. cs_rok points year 2024 to cs2024t, the table created here with the
// codes the fixture declarations use, and 22030001 has two rows with different m_od/m_do ranges.
// The cs verzia is set here; the cis one is set in the constructor.
const char *const kTariff[] = {
    "DELETE FROM cs_rok",
    "INSERT INTO cs_rok(rok,tab) VALUES(2024,'cs2024t')",
    "CREATE TABLE cs2024t (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcsr VARCHAR(8), cisrcs INTEGER, nazpolcs TEXT,"
    " mj VARCHAR(15), m_od INTEGER, m_do INTEGER)",
    "INSERT INTO cs2024t(cpolcsr,cisrcs,mj,m_od,m_do) VALUES('01012100',1,'p/st',NULL,NULL),('04090000',1,'ZZZ',NULL,"
    "NULL),('22030001',1,'m2',1,2),('22030001',2,'l',3,12),('10049000',1,'UNS',NULL,NULL)",
    "DELETE FROM verzia",
    "INSERT INTO verzia(verzia) VALUES('2024.07')",
};

// One data root loaded with kFixture and kTariff, an identity for user 1 at subject 1, and a
// MessageGeneration wired to a scripted prompter; each test builds its own.
class Fixture
{
public:
    Fixture()
    {
        // The results of these statements are not checked one by one. The tariff statements are
        // checked, and a failure there ends the constructor through QVERIFY2 with the statement as
        // the message.
        for (const char *sql : kFixture)
            m_root.exec(QString::fromUtf8(sql));
        QSqlQuery cs(m_root.dm().cs());
        for (const char *sql : kTariff)
            QVERIFY2(cs.exec(QString::fromUtf8(sql)), sql);
        QSqlQuery cis(m_root.dm().cis());
        cis.exec(QStringLiteral("DELETE FROM verzia"));
        cis.exec(QStringLiteral("INSERT INTO verzia(verzia) VALUES('2024.12')"));
        // Set to match uzivatel 1 and subjekt 1 inserted above; the tests expect that user as the
        // contact and that subject as the party.
        Tident &ident = m_root.dm().ident;
        ident.iduzivatel = 1;
        ident.celemeno = QStringLiteral("Jana Nová");
        ident.idsubjekt = 1;
        ident.dic = QStringLiteral("SK2020123456");
        ident.oj = QStringLiteral(" ");
        generation.setPlatform(QStringLiteral("6.1"), 4);
    }
    Tdm &dm() { return m_root.dm(); }
    TestDataRoot &root() { return m_root; }
    // Returns the first column of the first row as an int, or -1 when the query gives no row, a
    // value no COUNT(*) can return.
    int count(const QString &sql)
    {
        QSqlQuery q(dm().db());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

private:
    // Declared before prompter, answers and generation, so it is built first. Members are built in
    // declaration order, and generation's initializer takes m_root.dm().
    TestDataRoot m_root;

public:
    ScriptedPrompter prompter;
    FixedCumulationAnswers answers{false};
    MessageGeneration generation{m_root.dm(), prompter, answers};
};

// Reads an expected message from the test sources and puts the running program version where the
// file holds the placeholder. An unreadable file gives an empty array, which messageMatchesGolden
// rejects explicitly.
QByteArray golden(const char *name)
{
    QFile f(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/messages/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("@PROGRAM_VERSION@", GetProgramVersion().toLatin1());
}

// The message written as a file in dir, for the reader and the check; its path.
QString writtenMessage(const QTemporaryDir &dir, const QByteArray &message)
{
    // A failed open or short write only prints a warning and still returns the path, so the read
    // that follows fails instead.
    const QString path = dir.filePath(QStringLiteral("message.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Every test builds its own Fixture, so each starts from the same database contents and the same
// prompter state.
class TestMessageGeneration : public QObject
{
    Q_OBJECT

private slots:
    void messageMatchesGolden();
    void markSentMarksOnlyWrittenDeclarations();
    void saveRefusesUnsafeTargets_data();
    void saveRefusesUnsafeTargets();
    void regenerateSentDeclaration();
    void messageNames_data();
    void messageNames();
    void periodChoice_data();
    void periodChoice();
    void refusals();
    void windowStates();
    void escaping();
    void roundTripKeepsEveryValue_data();
    void roundTripKeepsEveryValue();
    void contactIsWhoChangedLast();
    void jobStoppedMidwayChangesNothing_data();
    void jobStoppedMidwayChangesNothing();
};

void TestMessageGeneration::messageMatchesGolden()
{
    Fixture fx;
    // Unsent page, no period and no sent declaration chosen: every unsent declaration of the
    // fixture.
    const auto outcome = fx.generation.generate(MessagePage::Unsent, {}, std::nullopt);
    QVERIFY2(outcome.ok(), qPrintable(fx.prompter.said.join(QLatin1Char('\n'))));
    const QByteArray expected = golden("unsent_2024.xml");
    if (fx.generation.message() != expected) { // left for a look at the difference
        QFile out(QDir::temp().filePath(QStringLiteral("unsent_2024.actual.xml")));
        if (out.open(QIODevice::WriteOnly))
            out.write(fx.generation.message());
    }
    // Checked after the dump, so a missing golden file cannot pass as an empty message.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fx.generation.message(), expected);
    // The copy meant for the service must be identical to the message.
    QCOMPARE(fx.generation.serviceCopy(), expected);
    // First message of 2026-12-13: the date followed by sequence 001, as in the first row of
    // messageNames.
    QCOMPARE(fx.generation.SaveName, QStringLiteral("20261213001.xml"));
    // Five lines. The 2024/02 correction has its changed and its new item. The 2024/03 dispatch
    // has three rows, two of them equal and merged, so two items. Then come the 2024/03 arrival
    // and the nil and cancelled declarations of 2024/04, with no items.
    QCOMPARE(fx.generation.reportLines,
             (QStringList{QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č.: 1/2/2024, počet položiek: 2"),
                          QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č.: 1/3/2024, počet položiek: 2"),
                          QStringLiteral("Hlásenie o dovoze tovaru v rámci EÚ č.: 1/3/2024, počet položiek: 2"),
                          QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č.: 1/4/2024, počet položiek: 0"),
                          QStringLiteral("Hlásenie o dovoze tovaru v rámci EÚ č.: 2/4/2024, počet položiek: 0")}));
    // The message is recorded once its file is in place, with the digest of the file.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM sprava")), 0);
    // Saving into the data root under SaveName is what creates the sprava row.
    QVERIFY(fx.generation.save(fx.root().path() + fx.generation.SaveName));
    // Number AA00001 and the name without .xml; otlacok only has to be non-empty.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM sprava WHERE cislo='AA00001' AND nazovxml='20261213001' "
                                     "AND datum='2026-12-13 10:00:00' AND otlacok<>''")),
             1);
    // The cumulated sources are kept.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM kumulacia")), 2);
}

void TestMessageGeneration::markSentMarksOnlyWrittenDeclarations()
{
    Fixture fx;
    QVERIFY(fx.generation.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    // A declaration written after the message was generated is not in it and stays unsent.
    fx.root().exec(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stodosl,stav,zjedn,"
        "oprava,stavpol) VALUES('P','SK2020123456',' ',2024,5,1,1,'04090000',50,'CZ',0,1,0,0)"));
    // Answers are used in order: No to the first question, Yes to the second.
    fx.prompter.answers = {false, true};
    // With true as the first argument the question speaks of a failed sending; answering No marks
    // nothing and returns false.
    QVERIFY(!fx.generation.confirmMarkSent(true, false));
    QVERIFY(fx.prompter.said.last().startsWith(
        QStringLiteral("ask: Odoslanie sa nepodarilo, možnou príčinou je chybné nastavenie pripojenia na internet\r\n"
                       "(Služby->Nastavenia->Nastavenie pripojenia na internet), označiť")));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE stav=1")), 1); // only the one sent before
    // The plain question, answered Yes: the declarations of the message are marked.
    QVERIFY(fx.generation.confirmMarkSent(false, false));
    QCOMPARE(fx.prompter.said.last(), QStringLiteral("ask: Označiť hlásenia ako odoslané ?"));
    // Exactly one row stays unsent, and it is the month-5 row inserted after generating.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE stav=0")), 1);
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE stav=0 AND nmesiac=5")), 1);
    // Every newly marked row gets stavpol 1, uodosl 1 and the sending time; January rows are
    // excluded because they were sent before with other values.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE stav=1 AND (stavpol<>1 OR uodosl<>1 OR "
                                     "dodosl<>'2026-12-13 10:00:00') AND nmesiac<>1")),
             0);
    // The state at sending is kept for generating the declaration again.
    QCOMPARE(fx.count(QStringLiteral("SELECT stavpolprint FROM hlasenie WHERE nmesiac=2 AND polozka=2")), 2);
    // Nothing left to mark: no question.
    const int said = int(fx.prompter.said.size());
    QVERIFY(fx.generation.confirmMarkSent(true, true));
    QCOMPARE(int(fx.prompter.said.size()), said);
}

void TestMessageGeneration::saveRefusesUnsafeTargets_data()
{
    QTest::addColumn<QString>("target"); // relative to the data root; "link:" makes a link to data/data.sqlite
    QTest::addColumn<QString>("error");
    // %1 is replaced by the full path given to save().
    QTest::newRow("working database") << "data/data.sqlite"
                                      << "Súbor %1 patrí k údajom programu a nedá sa prepísať";
    QTest::newRow("link to the working database") << "link:m.xml"
                                                  << "Súbor %1 patrí k údajom programu a nedá sa prepísať";
    // An empty error means save() must fail, but the message shown is not compared.
    QTest::newRow("missing folder") << "no/such/folder/x.xml"
                                    << "";
}

// A target that cannot or may not be written gets nothing, and the message is not recorded.
void TestMessageGeneration::saveRefusesUnsafeTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, error);
    Fixture fx;
    QVERIFY(fx.generation.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    // The working database's bytes are kept to show afterwards that no save attempt touched them.
    const QString database = fx.root().path() + QStringLiteral("data/data.sqlite");
    QFile db(database);
    QVERIFY(db.open(QIODevice::ReadOnly));
    const QByteArray before = db.readAll();
    db.close();
    QString path = fx.root().path() + target;
    if (target.startsWith(QLatin1String("link:"))) {
        path = fx.root().path() + target.mid(5);
        // A symbolic link inside the data root that points at the database: the target name looks
        // harmless, yet save() must refuse it.
        QVERIFY(QFile::link(database, path));
    }
    QVERIFY(!fx.generation.save(path));
    if (!error.isEmpty())
        QCOMPARE(fx.prompter.said.last(), QStringLiteral("error: ") + error.arg(path));
    QVERIFY(db.open(QIODevice::ReadOnly));
    QCOMPARE(db.readAll(), before);
    // No sprava row, and Saved stays false: a failed save records nothing.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM sprava")), 0);
    QVERIFY(!fx.generation.Saved);
}

void TestMessageGeneration::regenerateSentDeclaration()
{
    Fixture fx;
    QVERIFY(fx.generation.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    // Marks the declarations of the generated message as sent before saving, so they appear among
    // the sent ones.
    fx.generation.markSent();
    QVERIFY(fx.generation.save(fx.root().path() + QStringLiteral("first.xml")));
    // value() unwraps the result. The list holds only dispatch (O) declarations, one per month,
    // written as number, two-digit month and year.
    const QList<SentDeclaration> sent = fx.generation.sentDeclarations(QStringLiteral("O")).value();
    QStringList texts;
    for (const SentDeclaration &d : sent)
        texts << d.text();
    QCOMPARE(texts, (QStringList{QStringLiteral("1/01/2024"), QStringLiteral("1/02/2024"), QStringLiteral("1/03/2024"),
                                 QStringLiteral("1/04/2024")}));
    // setSent records that the first message went out before the sent declaration is generated
    // again.
    fx.generation.setSent();
    // sent[1] is 1/02/2024, the correction.
    QVERIFY(fx.generation.generate(MessagePage::Sent, {}, sent[1]).ok());
    const QString text = fx.generation.messageText();
    // The items selected at sending (changed item 2 and new item 3) with their numbers; no cumulation ran.
    QVERIFY(text.contains(QStringLiteral("<itemNumber>2</itemNumber>")));
    QVERIFY(text.contains(QStringLiteral("<itemNumber>3</itemNumber>")));
    QVERIFY(!text.contains(QStringLiteral("<itemNumber>1</itemNumber>")));
    // totalNumberLines counts the two items in it.
    QVERIFY(text.contains(QStringLiteral("<totalNumberLines>2</totalNumberLines>")));
    // Second message of the same day: sequence 002 and envelope AA00002, after the AA00001
    // recorded when first.xml was saved.
    QCOMPARE(fx.generation.SaveName, QStringLiteral("20261213002.xml"));
    QCOMPARE(fx.generation.envelopeId, QStringLiteral("AA00002"));
    const int said = int(fx.prompter.said.size());
    // Marking after regenerating a sent declaration asks nothing, so the prompter log keeps its
    // length.
    QVERIFY(fx.generation.confirmMarkSent(false, false));
    QCOMPARE(int(fx.prompter.said.size()), said);
}

void TestMessageGeneration::messageNames_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("lastNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    // No earlier message: sequence 001 and AA00001.
    QTest::newRow("first message ever") << QString() << QString() << "20261213001"
                                        << "AA00001";
    QTest::newRow("second the same day") << "20261213001"
                                         << "AA00001"
                                         << "20261213002"
                                         << "AA00002";
    // A new day restarts the sequence in the name, while the envelope number goes on from 41 to
    // 42.
    QTest::newRow("next day restarts the sequence") << "20261212007"
                                                    << "AA00041"
                                                    << "20261213001"
                                                    << "AA00042";
    // Past 999 in a day the sequence goes back to 001, and the envelope number still grows to
    // AA01000.
    QTest::newRow("past 999 a day") << "20261213999"
                                    << "AA00999"
                                    << "20261213001"
                                    << "AA01000";
    QTest::newRow("unreadable last name") << "x2026"
                                          << "AA00005"
                                          << "20261213002"
                                          << "AA00001";
    // The envelope number wraps from 65535 back to AA00001.
    QTest::newRow("running number past 65535") << "20261210005"
                                               << "AA65535"
                                               << "20261213002"
                                               << "AA00001";
}

void TestMessageGeneration::messageNames()
{
    QFETCH(QString, lastName);
    QFETCH(QString, lastNumber);
    TestDataRoot root;
    if (!lastName.isEmpty()) {
        // An older row with a 1999 name, a NULL date and the number AA99999 is stored first. In
        // the second data row AA00001 still leads to AA00002, so nextMessageName must not take the
        // highest number.
        root.exec(QStringLiteral("INSERT INTO sprava(cislo,nazovxml,datum) VALUES('AA99999','19990101001',NULL)"));
        QSqlQuery q(root.dm().db());
        q.prepare(QStringLiteral("INSERT INTO sprava(cislo,nazovxml) VALUES(:c,:n)"));
        q.bindValue(QStringLiteral(":c"), lastNumber);
        q.bindValue(QStringLiteral(":n"), lastName);
        QVERIFY(q.exec());
    }
    // The date is passed in, so the expected names do not depend on the day the test runs.
    const MessageName next = nextMessageName(root.dm().db(), QDate(2026, 12, 13));
    QTEST(next.nazovxml, "name");
    QTEST(next.cislo, "number");
}

void TestMessageGeneration::periodChoice_data()
{
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<QString>("fromYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<QString>("toYear");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("declarations");
    // 4 declarations: the March dispatch and arrival and both April declarations.
    QTest::newRow("from March 2024 without an end") << 3 << "2024" << 0 << ""
                                                    << "" << 0 << 4;
    // 3 declarations: the February correction and both March declarations; the padded year " 2024
    // " is accepted.
    QTest::newRow("up to March 2024") << 0 << "" << 3 << " 2024 "
                                      << "" << 0 << 3;
    // 1 declaration: only the February correction.
    QTest::newRow("one month") << 2 << "2024" << 2 << "2024"
                               << "" << 0 << 1;
    // In error rows, focus is the field focusOf reports, and declarations is -1: nothing is
    // generated.
    QTest::newRow("start year without month") << 0 << "2024" << 0 << ""
                                              << "Nie je vyplnený mesiac" << int(GenerateField::FromMonth) << -1;
    QTest::newRow("start month without year") << 3 << "" << 0 << ""
                                              << "Chybný rok" << int(GenerateField::FromYear) << -1;
    QTest::newRow("end year not a number") << 3 << "2024" << 4 << "20x4"
                                           << "Chybný rok" << int(GenerateField::ToYear) << -1;
    QTest::newRow("end year without month") << 3 << "2024" << 0 << "2025"
                                            << "Nie je vyplnený mesiac" << int(GenerateField::ToMonth) << -1;
    // A valid period with nothing unsent in it is refused with focus 0.
    QTest::newRow("nothing in the period") << 1 << "2025" << 0 << ""
                                           << "Žiadne hlásenie na odoslanie" << 0 << -1;
}

void TestMessageGeneration::periodChoice()
{
    QFETCH(int, fromMonth);
    QFETCH(QString, fromYear);
    QFETCH(int, toMonth);
    QFETCH(QString, toYear);
    QFETCH(QString, said);
    QFETCH(int, declarations);
    Fixture fx;
    // The leading true switches period selection on; month 0 with an empty year leaves that end of
    // the period open.
    const PeriodSelection period{true, fromMonth, fromYear, toMonth, toYear};
    const auto outcome = fx.generation.generate(MessagePage::Unsent, period, std::nullopt);
    QCOMPARE(outcome.ok(), declarations >= 0);
    // focusOf gives 0 for a successful outcome, as the success rows expect.
    QTEST(int(focusOf(outcome)), "focus");
    // Messages are logged with their kind as a prefix; a success logs nothing.
    QCOMPARE(fx.prompter.said.join(QLatin1Char('\n')), said.isEmpty() ? QString() : QStringLiteral("inform: ") + said);
    if (declarations >= 0)
        QCOMPARE(fx.generation.declarationCount, declarations);
    else
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM sprava")), 0);
}

void TestMessageGeneration::refusals()
{
    Fixture fx;
    // A missing phone number of the working user refuses generation with a message that names the
    // user.
    fx.root().exec(QStringLiteral("UPDATE uzivatel SET utelcislo=NULL"));
    QVERIFY(!fx.generation.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    QCOMPARE(fx.prompter.said.last(), QStringLiteral("inform: Nie sú vyplnené povinné údaje o používateľovi Jana Nová "
                                                     "v číselníku používateľov v časti Hlásenie zostavil"));
    fx.root().exec(QStringLiteral("UPDATE uzivatel SET utelcislo='041'"));
    // Sent page without a chosen sent declaration: refused, with focus on the sent-number field.
    const auto outcome = fx.generation.generate(MessagePage::Sent, {}, std::nullopt);
    QCOMPARE(focusOf(outcome), GenerateField::SentNumber);
    QCOMPARE(fx.prompter.said.last(), QStringLiteral("inform: Nie je vyplnené číslo hlásenia"));
    // Neither refusal writes a message row or cumulation rows.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM sprava")), 0);
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM kumulacia")), 0);
}

void TestMessageGeneration::windowStates()
{
    Fixture fx;
    MessageGeneration &g = fx.generation;
    // Before anything is generated, the window may close without a question.
    QVERIFY(g.mayClose());
    QVERIFY(g.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    // After generating: unsaved, save enabled, generate and send disabled, message shown.
    QVERIFY(!g.Saved && g.saveEnabled && !g.generateEnabled && !g.sendEnabled && g.messageShown);
    // Closing now is refused with an inform message, so no choice is offered.
    QVERIFY(!g.mayClose());
    QCOMPARE(fx.prompter.said.last(), QStringLiteral("inform: Vygenerovaná správa ešte nebola uložená"));
    const QString file = fx.root().path() + g.SaveName;
    QVERIFY(g.save(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), g.message());
    // After saving, sending and generating again are enabled, and the saved file holds exactly the
    // message bytes.
    QVERIFY(g.Saved && g.sendEnabled && g.generateEnabled);
    QCOMPARE(g.savedFileName, file);
    // No to the closing question keeps the window open.
    fx.prompter.answers = {false};
    QVERIFY(!g.mayClose());
    QCOMPARE(fx.prompter.said.last(),
             QStringLiteral("ask: Vygenerovaná správa ešte nebola uložená, zatvoriť napriek tomu ?"));
    // Generating again while the saved message is unsent asks first; No keeps everything.
    fx.prompter.answers = {false};
    // Generating again while a saved message is unsent asks first; No refuses and leaves send
    // enabled.
    QVERIFY(!g.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    QCOMPARE(fx.prompter.said.last(),
             QStringLiteral("ask: Vygenerovaná správa nebola odoslaná, pokračovať napriek tomu ?"));
    QVERIFY(g.sendEnabled);
    // Once the message is marked as sent, the window may close without a question.
    g.setSent();
    QVERIFY(g.mayClose());
    // Saving into a folder that does not exist fails.
    QVERIFY(!g.save(fx.root().path() + QStringLiteral("no/such/folder/x.xml")));
}

void TestMessageGeneration::escaping()
{
    // Of the four XML specials tested, &, < and > are escaped, and the double quote is left as it
    // is.
    QCOMPARE(InstatWriter::escape(QStringLiteral("a&b<c>d\"")), QStringLiteral("a&amp;b&lt;c&gt;d\""));
    // Letters of ISO-8859-2 stay as they are; other characters become decimal references to their
    // code points. € becomes 8364, and the emoji, two UTF-16 units, becomes the single reference
    // 128512.
    QCOMPARE(InstatWriter::escape(QStringLiteral("Ľudo €5 😀")), QStringLiteral("Ľudo &#8364;5 &#128512;"));
    // Characters XML 1.0 cannot carry never reach a message (tab, line feed and carriage return stay).
    QCOMPARE(InstatWriter::escape(QStringLiteral("a\x01"
                                                 "b\x1F"
                                                 "c\td\ne\x7F")),
             QStringLiteral("abc\td\ne\x7F"));
    // Every character of ISO-8859-2 survives the round trip.
    QByteArray all;
    // Takes 0x20-0x7E and 0xA0-0xFF, 95 + 96 = 191 bytes, skipping DEL and the C1 range.
    for (int b = 0x20; b < 0x100; ++b)
        if (b < 0x7f || b >= 0xa0)
            all += char(b);
    // No character decoded from Latin-2 needs a reference, and encoding it back gives the same
    // bytes.
    const QString text = InstatWriter::fromLatin2(all);
    QCOMPARE(InstatWriter::escape(text).count(QStringLiteral("&#")), 0);
    QCOMPARE(InstatWriter::toLatin2(text), all);
    QStringDecoder latin2("ISO-8859-2");
    // The comparison with Qt's own decoder runs only when this Qt build provides the codec.
    if (latin2.isValid())
        QCOMPARE(text, QString(latin2(all)));
    // Index of byte 0xA9 in all: 0x20 to 0x7E fill indices 0-94 and 0x21 (33) bytes were skipped,
    // so 0xA9 - 0x20 - 0x21 = 104.
    QCOMPARE(text.mid(0xA9 - 0x20 - 0x21, 1), QStringLiteral("Š"));
}

// A declaration's contact is the user of its latest change: an item never changed does not count, and of items
// changed at the same moment the first one wins, whatever order the database keeps the rows in.
void TestMessageGeneration::contactIsWhoChangedLast()
{
    Fixture fx;
    // A second user, Peter, who owns some of the changes below.
    QVERIFY(fx.root().exec(
        QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,celemeno,umeno,platnostod) VALUES(2,'peter',"
                       "'Peter Malý','Peter Malý','2020-01-01')")));
    // The simplified arrival of 2024/03: items 1 and 2 changed at the same moment, item 2 by Peter and stored
    // again after item 1; item 3, never changed, also Peter's.
    QVERIFY(fx.root().exec(
        QStringLiteral("UPDATE hlasenie SET uzmena=2 WHERE typ_hlasenia='P' AND nmesiac=3 AND polozka=2")));
    QVERIFY(fx.root().exec(
        QStringLiteral("UPDATE hlasenie SET uzmena=1 WHERE typ_hlasenia='P' AND nmesiac=3 AND polozka=1")));
    QVERIFY(fx.root().exec(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stodosl,stav,zjedn,"
        "oprava,stavpol,stavpolprint,dzmena,uzmena) VALUES('P','SK2020123456',' ',2024,3,1,3,'10049000',50,'CZ',0,1,0,"
        "0,0,NULL,2)")));
    const auto outcome = fx.generation.generate(MessagePage::Unsent, {}, std::nullopt);
    QVERIFY2(outcome.ok(), qPrintable(fx.prompter.said.join(QLatin1Char('\n'))));
    QTemporaryDir dir;
    // The message is written to a file so that InstatReader reads it the same way as a saved one.
    const QString path = writtenMessage(dir, fx.generation.message());
    InstatReader reader;
    QVERIFY2(reader.readFile(path), qPrintable(reader.errorText()));
    QStringList contacts;
    // One "period flow contact" string per declaration; the arrival of 2024/03 carries flow A in
    // the message.
    for (const TDeclaration &d : reader.envelope.Declaration)
        contacts << d.referencePeriod + QLatin1Char(' ') + d.flowCode + QLatin1Char(' ') +
                        d.Party.ContactPerson.contactPersonName;
    // All contacts go into the failure message, so a wrong pick shows which declaration got which
    // name.
    QVERIFY2(contacts.contains(QStringLiteral("2024-03 A Jana Nová")), qPrintable(contacts.join(QLatin1String("; "))));
}

void TestMessageGeneration::roundTripKeepsEveryValue_data()
{
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("street");
    QTest::newRow("every contact value") << QStringLiteral("041 124") << QStringLiteral("Hlavná 1, Žilina");
    QTest::newRow("no fax") << QString() << QStringLiteral("Hlavná 1, Žilina");
}

// A generated message read back gives every value written, and the check finds nothing but what the data holds.
void TestMessageGeneration::roundTripKeepsEveryValue()
{
    QFETCH(QString, fax);
    QFETCH(QString, street);
    Fixture fx;
    QSqlQuery q(fx.dm().db());
    q.prepare(QStringLiteral("UPDATE uzivatel SET ufax=:fax, uadresa=:street WHERE iduzivatel=1"));
    // Empty test values are stored as SQL NULL, so "no fax" means a NULL column, not an empty
    // string.
    q.bindValue(QStringLiteral(":fax"), fax.isEmpty() ? QVariant() : QVariant(fax));
    q.bindValue(QStringLiteral(":street"), street.isEmpty() ? QVariant() : QVariant(street));
    QVERIFY(q.exec());
    const auto outcome = fx.generation.generate(MessagePage::Unsent, {}, std::nullopt);
    QVERIFY2(outcome.ok(), qPrintable(fx.prompter.said.join(QLatin1Char('\n'))));
    QVERIFY(!fx.generation.message().contains("></")); // no empty element
    // faxNumber appears only when a fax is stored.
    QCOMPARE(fx.generation.message().contains("<faxNumber>"), !fax.isEmpty());

    QTemporaryDir dir;
    const QString path = writtenMessage(dir, fx.generation.message());
    // The amount -12.5 belongs to item 2 of the 2024/03 arrival. That arrival is declaration 3 in
    // the message, after the February correction and the March dispatch.
    const XmlCheckReport report = XmlCheck::checkFile(path);
    // Only the negative value of the fixture's simplified arrival is found.
    QCOMPARE(report.lines(),
             QStringList{
                 QStringLiteral("Hlásenie č. 3 Položka č. 2 Varovanie: 14 - InvoicedAmount musí byť nezáporné číslo")});
    InstatReader reader;
    QVERIFY2(reader.readFile(path), qPrintable(reader.errorText()));

    const TEnvelope &e = reader.envelope;
    // Subject data comes from subjekt 1: the tax number, the full name with characters outside
    // Latin-2, the town and the postal code.
    QCOMPARE(e.PartyPSI.partyId, QStringLiteral("SK2020123456"));
    QCOMPARE(e.PartyPSI.partyName, QStringLiteral("Mlyny & pekárne Žilina \u2013 \u03a9mega s.r.o."));
    QCOMPARE(e.PartyPSI.Address.cityName, QStringLiteral("Žilina"));
    QCOMPARE(e.PartyPSI.Address.postalCode, QStringLiteral("01001"));
    // Five declarations; January is already sent and is left out.
    QCOMPARE(e.Declaration.size(), 5);
    for (const TDeclaration &d : e.Declaration) {
        const TContactPerson &c = d.Party.ContactPerson;
        QCOMPARE(c.contactPersonName, QStringLiteral("Jana Nová"));
        QCOMPARE(c.Address.streetName, street);
        QCOMPARE(c.Address.phoneNumber, QStringLiteral("041 123"));
        QCOMPARE(c.Address.faxNumber, fax);
        QCOMPARE(c.Address.email, QStringLiteral("jana@mlyny.sk"));
        // The party street is the subject's ulica, while the contact's street is the user's
        // uadresa.
        QCOMPARE(d.Party.Address.streetName, QStringLiteral("Hlavná 1"));
    }

    // The correction of 2024/02 carries the changed and the new row, as stored.
    const TDeclaration &correction = e.Declaration.first();
    QCOMPARE(correction.referencePeriod, QStringLiteral("2024-02"));
    // The correction carries function M and points to previous declaration 1.
    QCOMPARE(correction.Func.functionCode, QStringLiteral("M"));
    QCOMPARE(correction.Func.previousDeclarationId, QStringLiteral("1"));
    // stavpol 0 and 2 select the new and the changed row of 2024/02 (polozka 5 and 2). They are
    // ordered by polozka to match the order in the message.
    QVERIFY(q.exec(QStringLiteral("SELECT kod,opis,sturc,stpov,hmotnost,suma,obchod1,obchod2,doprava,regpov,dodpodm,"
                                  "partnerid FROM hlasenie WHERE nrok=2024 AND nmesiac=2 AND stavpol IN (0,2) "
                                  "ORDER BY polozka")));
    qsizetype i = 0;
    for (; q.next(); ++i) {
        QVERIFY(i < correction.Item.size());
        const TItem &item = correction.Item.at(i);
        // The values read back, in the same order as the SELECT columns and all as text.
        const QStringList read{item.CN8.CN8Code,
                               item.goodsDesription,
                               item.MSConsDestCode,
                               item.countryOfOriginCode,
                               item.netMass,
                               item.invoicedAmount,
                               item.NatureOfTransaction.ACode,
                               item.NatureOfTransaction.BCode,
                               item.modeOfTransportCode,
                               item.regionCode,
                               item.DeliveryTerms.TODCode,
                               item.partnerId};
        QStringList stored;
        // Each stored column is taken as text, so the comparison is of strings, not numbers.
        for (int column = 0; column < read.size(); ++column)
            stored << q.value(column).toString();
        QCOMPARE(read, stored);
    }
    // Both counts are needed: every row found a read item, and there are exactly two.
    QCOMPARE(i, correction.Item.size());
    QCOMPARE(i, qsizetype(2));
}

// Generation as a job on a worker thread ends with the same message as the direct call; stopped at any
// step (the cumulation inside it included) it leaves the declarations and the window state as they were.
void TestMessageGeneration::jobStoppedMidwayChangesNothing_data()
{
    QTest::addColumn<QString>("stopAt"); // "": never, "first" or "last" step of a whole run
    QTest::newRow("runs to the end") << "";
    QTest::newRow("stopped at the first step") << "first";
    QTest::newRow("stopped at the last step") << "last";
}

void TestMessageGeneration::jobStoppedMidwayChangesNothing()
{
    QFETCH(QString, stopAt);
    // Snapshot of every hlasenie row (eight columns, in idhlasenie order) plus the number of
    // kumulacia rows, as one string for comparison.
    const auto items = [](Fixture &fx) {
        QSqlQuery q(fx.dm().db());
        q.exec(QStringLiteral("SELECT nrok,nmesiac,typ_hlasenia,polozka,kod,suma,stav,stavpol FROM hlasenie ORDER BY "
                              "idhlasenie"));
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 8; ++i)
                row << q.value(i).toString();
            rows << row.join(QLatin1Char(':'));
        }
        return rows.join(QLatin1Char(' ')) +
               QStringLiteral(" | kumulacia %1").arg(fx.count(QStringLiteral("SELECT COUNT(*) FROM kumulacia")));
    };
    Fixture whole;
    int totalSteps = 0;
    // processEvents is called at each step of a run, so counting the calls gives the step count of
    // a whole run.
    whole.generation.processEvents = [&] { ++totalSteps; };
    QVERIFY(whole.generation.generate(MessagePage::Unsent, {}, std::nullopt).ok());
    // At least two steps, so stopping at the first step and at the last step are different cases.
    QVERIFY(totalSteps >= 2);

    Fixture fx;
    const QString before = items(fx);
    // The whole run changes rows through cumulation, so an equal snapshot after a stop means the
    // stopped run left no change.
    QVERIFY(items(whole) != before); // the run cumulates
    // Stop step 0 means never; "first" is 1, and "last" is the count measured above.
    const int stopStep = stopAt.isEmpty() ? 0 : stopAt == QLatin1String("first") ? 1 : totalSteps;
    GenerationRun run(fx.generation, fx.prompter, fx.answers);
    // The work runs against fx's database through RunDatabaseJob with the chosen stop step.
    const DatabaseJobRun job =
        RunDatabaseJob(fx.dm(), generationWork(run, MessagePage::Unsent, {}, std::nullopt), stopStep);
    const JobResult &result = job.result;
    if (stopAt.isEmpty()) {
        QVERIFY2(result.ok(), qPrintable(result.firstError()));
        QVERIFY(run.outcome.ok());
        // The worker's result is handed to the generation with adoptState before its message and
        // flags are checked.
        fx.generation.adoptState(run.result);
        QCOMPARE(fx.generation.message(), golden("unsent_2024.xml"));
        QCOMPARE(fx.generation.reportLines, whole.generation.reportLines);
        QVERIFY(fx.generation.saveEnabled);
        // After a full run the rows match those left by the direct call.
        QCOMPARE(items(fx), items(whole));
    } else {
        QVERIFY(result.cancelled());
        QCOMPARE(job.steps, stopStep); // no step after the stop
        QCOMPARE(items(fx), before);
        QVERIFY(!run.outcome.ok());
        // No message and save disabled: the window state is as before the run.
        QVERIFY(fx.generation.message().isEmpty() && !fx.generation.saveEnabled);
    }
}

QTEST_MAIN(TestMessageGeneration)
#include "tst_message_generation.moc"

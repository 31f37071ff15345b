// The road of a declaration from entry to delivery: a unit and a user, declarations with items,
// generation, upload to kolvex-portal, delivery reports and the marking as sent; and the command line.
#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/cumulation.h"
#include "messages/message_generation.h"
#include "messages/message_sending.h"
#include "messages/portal_exchange.h"
#include "users/access.h"
#include "users/login.h"

#include "portal_fixture.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Used as the unit's DIC in subjekt, as the subjekt of every seeded declaration row and as the
// --unit argument of the command-line runs; seed ends by checking that the switched unit reports
// this same value.
const QString kDic = QStringLiteral("2020123457"); // passes the Slovak VAT rule

// The user's full details, a reporting unit assigned to him, and two unsent dispatch declarations
// (November with two items, October with one).
void seed(TestDataRoot &root)
{
    // LoginRules needs a prompter, so a fresh scripted one is passed; the login's own outcome is
    // not checked, and the next lines check instead that an ident user id was set.
    ScriptedPrompter prompter;
    LoginRules(root.dm(), prompter, QStringLiteral("kolvexana"))
        .login(QStringLiteral("kolvexana"), QStringLiteral("kolvexana"));
    // A user id of zero means nobody was identified. QVERIFY then returns only from seed, so every
    // caller must test QTest::currentTestFailed before going on.
    const int user = root.dm().ident.iduzivatel;
    QVERIFY(user != 0);
    // The UPDATE has no WHERE, so every row of uzivatel gets these details.
    QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET umeno='Jana Nová', uadresa='Hlavná 1, Nitra', "
                                     "utelcislo='037 111', uemail='jana@example.sk', zastupca=0")));
    // One unit, branch '000', valid from 2020-01-01. The branch matches the pobocka '000' of the
    // seeded items and the "/000" suffix that commandLine passes with --unit.
    QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,ulica,obec,psc,zjedno,zjednp,platnostod) "
                                     "VALUES('%1','000','Kolvex & syn s.r.o.','Dlhá 2','Nitra','94901',0,0,"
                                     "'2020-01-01')")
                          .arg(kDic)));
    // INSERT…SELECT assigns the user to every subjekt row; with the single unit inserted above,
    // that is exactly one assignment.
    QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) "
                                     "SELECT %1,idsubjekt,'2020-01-01' FROM subjekt")
                          .arg(user)));
    // Inserts one unsent row (stav 0) for 2026 under declaration number 1, with polozka set to the
    // given number and uzmena set to the user. It returns exec's bool so the caller can QVERIFY
    // it. For example, item(11, 2, "85171300", 800) gives November's second item, with value 800.
    const auto item = [&](int month, int number, const QString &code, int value) {
        return root.exec(
            QStringLiteral("INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,"
                           "suma,sturc,regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,stav,zjedn,"
                           "oprava,stavpol,stavpolprint,dzmena,uzmena,partnerid) VALUES('O','%1','000',2026,%2,1,%3,"
                           "'Počítače','%4',%5,'CZ','01','CN',10,1,'1','1','3','FCA',0,0,0,0,0,"
                           "'2026-12-01 10:00:00',%6,'CZ12345679')")
                .arg(kDic)
                .arg(month)
                .arg(number)
                .arg(code)
                .arg(value)
                .arg(user));
    };
    // November gets items 1 and 2 and October gets item 1. sendStates orders by polozka, so
    // November's list reads [item 1, item 2].
    QVERIFY(item(11, 1, QStringLiteral("84713000"), 1200));
    QVERIFY(item(11, 2, QStringLiteral("85171300"), 800));
    QVERIFY(item(10, 1, QStringLiteral("84713000"), 500));
    // Switches to the default unit id when one is set, and otherwise to id 1. The check below then
    // confirms that the unit switched to is the seeded one.
    SwitchUnit(root.dm(), root.dm().ident.idsubjektDefault ? root.dm().ident.idsubjektDefault : 1);
    QCOMPARE(root.dm().ident.dic, kDic);
}

// The send state (stav) of the rows of a month.
QList<int> sendStates(TestDataRoot &root, int month)
{
    // Filters on the month alone, not on year or unit; all seeded rows share 2026 and the one
    // unit. A failed query or a month without rows gives an empty list.
    QSqlQuery q(root.dm().db());
    q.exec(QStringLiteral("SELECT stav FROM hlasenie WHERE nmesiac=%1 ORDER BY polozka").arg(month));
    QList<int> states;
    while (q.next())
        states << q.value(0).toInt();
    return states;
}

// A seeded data root with the November message generated from the page "Neodoslané".
struct Road
{
    // Members are initialised in declaration order, so root, prompter and answers exist before
    // generation is built from them; moving generation above them would hand it unconstructed
    // objects.
    TestDataRoot root;
    ScriptedPrompter prompter;
    FixedCumulationAnswers answers{false};
    MessageGeneration generation{root.dm(), prompter, answers};

    // Seeds the data, then generates from the Unsent page with the period limited to 11/2026. Only
    // the November declaration enters the message, which is why the tests later expect October to
    // stay unsent. A seeding failure returns false before generation runs.
    bool ready()
    {
        seed(root);
        if (QTest::currentTestFailed())
            return false;
        PeriodSelection period;
        period.limited = true;
        period.fromMonth = period.toMonth = 11;
        period.fromYear = period.toYear = QStringLiteral("2026");
        return generation.generate(MessagePage::Unsent, period, std::nullopt).ok();
    }
};

} // namespace

// Every test builds its own data root. The portal process is started once in initTestCase and
// shared by all tests, so uploads from earlier tests stay on it; this is why tests compare against
// the last or newly created rows rather than totals.
class TestSending : public QObject
{
    Q_OBJECT

    PortalProcess m_portal;
    // Holds the host and CA file of the started portal. portalAddressNotSet passes a default
    // PortalConfig instead, to exercise the unset address.
    PortalConfig m_config;

private slots:
    // Registers two portal accounts as user:password, the second flagged as expired. The
    // refusedUpload rows rely on them: a wrong password for jan, and the expired account.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_portal.start({QStringLiteral("jan:tajne"), QStringLiteral("stary:heslo:expired")}, &error),
                 qPrintable(error));
        m_config.host = m_portal.host();
        m_config.caFile = m_portal.caFile();
    }

    // A database error while marking after a successful upload is the result's problem, not an exception:
    // nothing is marked and the message does not count as sent.
    void markingErrorIsAProblem()
    {
        // Each test gets a fresh Road, so the refused write affects only this data root.
        Road road;
        QVERIFY(road.ready());
        // Makes UPDATEs of hlasenie fail with the text "marking refused", so the marking step is
        // the one that breaks.
        QVERIFY(road.root.refuseWrites(QStringLiteral("refuse_marking"), QStringLiteral("UPDATE"),
                                       QStringLiteral("hlasenie"), {}, QStringLiteral("marking refused")));
        // Calls finishSending as if the upload had succeeded (sent true, no auth error) without
        // contacting the portal, so only the marking path runs.
        const Result finished = finishSending(road.generation, true, false);
        QVERIFY(!finished.ok());
        QVERIFY2(finished.firstError().contains(QStringLiteral("marking refused")), qPrintable(finished.firstError()));
        QVERIFY(!road.generation.Sent);
        // Both November rows are still 0, so the failed marking leaves no row marked.
        QCOMPARE(sendStates(road.root, 11), QList<int>({0, 0}));
    }

    // Upload, delivery report, marking: exactly the declarations written into the message become sent.
    void wholeRoad()
    {
        Road road;
        QVERIFY(road.ready());
        TestDataRoot &root = road.root;
        ScriptedPrompter &prompter = road.prompter;
        MessageGeneration &generation = road.generation;

        WebPassStore passwords;
        PortalExchange exchange(root.dm(), prompter, passwords, m_config);
        // The message path is under /tmp, but the check below shows the request's description is
        // just the file name SaveName.
        exchange.request = uploadRequest(generation, {QStringLiteral("jan"), QStringLiteral("tajne"), true},
                                         QStringLiteral("/tmp/") + generation.SaveName, false);
        QCOMPARE(exchange.request.description, generation.SaveName);
        // AwaitJob returns once the job started inside the lambda has finished; beginWork runs the
        // upload and then the first delivery report.
        AwaitJob(exchange, [&exchange] { exchange.beginWork(); });
        QVERIFY2(exchange.sent, qPrintable(exchange.log.join(QLatin1Char('\n'))));
        QVERIFY(!exchange.authError);
        QVERIFY(exchange.uploadId > 0);
        // Two steps, each followed by "OK", then an empty entry at the end.
        QCOMPARE(exchange.log, QStringList({QStringLiteral("Odosielanie XML správy"), QStringLiteral("OK"),
                                            QStringLiteral("Získavanie výpisu o doručení XML správy"),
                                            QStringLiteral("OK"), QString()}));
        QCOMPARE(exchange.rows.size(), 1);
        QCOMPARE(exchange.rows.first().file, generation.SaveName);
        QCOMPARE(exchange.rows.first().stav, QStringLiteral("Odoslané"));
        // A successful upload stores the password under the unit id. refusedUpload checks that a
        // refused upload leaves a stored password alone.
        QCOMPARE(passwords.get(root.dm().ident.idsubjekt), QStringLiteral("tajne"));

        // The job's own flags are passed through: sent true and no auth error, so marking happens
        // without a question.
        QVERIFY(finishSending(generation, exchange.sent, exchange.authError));
        QVERIFY(generation.Sent);
        // Only the November rows become 1. October is also unsent but was not in the message, so
        // it stays 0.
        QCOMPARE(sendStates(root, 11), QList<int>({1, 1}));
        QCOMPARE(sendStates(root, 10), QList<int>({0}));
        // The prompter records its questions with an "ask:" prefix; a successful send must ask
        // nothing. The failed path asks, as refusedUpload shows.
        QVERIFY(!prompter.said.join(QLatin1Char('\n')).contains(QLatin1String("ask:")));

        // The portal processed the message it received: a sound one is accepted.
        QVERIFY(AwaitJob(exchange, [&exchange] { exchange.beginDeliveryReport(); }).ok());
        QCOMPARE(exchange.rows.first().stav, QStringLiteral("Prijaté"));
        QVERIFY(exchange.rows.first().processed.isValid());

        // The complete report lists the upload; the count logged is the number of rows.
        QVERIFY(AwaitJob(exchange, [&exchange] { exchange.beginCompleteReport(); }).ok());
        // The logged count must equal the number of rows the report filled in, not a fixed number,
        // since earlier tests have uploaded to the same portal.
        QVERIFY(exchange.log.contains(QStringLiteral("Počet záznamov: %1").arg(exchange.rows.size())));
        QVERIFY(!exchange.rows.isEmpty());
    }

    // A refused upload marks nothing unless the user says so; an expired password is explained.
    void refusedUpload_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expired");
        QTest::newRow("wrong password") << "jan"
                                        << "zle" << false;
        QTest::newRow("expired password") << "stary"
                                          << "heslo" << true;
    }
    void refusedUpload()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, expired);
        Road road;
        QVERIFY(road.ready());
        TestDataRoot &root = road.root;
        ScriptedPrompter &prompter = road.prompter;
        MessageGeneration &generation = road.generation;

        WebPassStore passwords;
        // A password is stored beforehand so the test can show a refused upload does not overwrite
        // it with the rejected one.
        passwords.save(root.dm().ident.idsubjekt, QStringLiteral("remembered"));
        PortalExchange exchange(root.dm(), prompter, passwords, m_config);
        exchange.request = uploadRequest(generation, {user, password, true}, generation.SaveName, false);
        // The job ends with the portal's refusal; authError, not sent, is what tells the two
        // outcomes apart.
        AwaitJob(exchange, [&exchange] { exchange.beginWork(); });
        QVERIFY(!exchange.sent);
        QVERIFY(exchange.authError);
        // Three entries, the second being the error line. Unlike the successful road's five, no
        // delivery report step follows.
        QCOMPARE(exchange.log.size(), 3);
        QVERIFY(exchange.log.at(1).startsWith(QLatin1String("Chyba - ")));
        // The expired warning must appear for the expired account and must not for the wrong
        // password; comparing with the bool covers both rows.
        QCOMPARE(prompter.said.contains(
                     QStringLiteral("warn: Vaše heslo expirovalo. Heslo si musíte zmeniť na portáli Intrastatu.")),
                 expired);
        // a refused upload leaves the remembered password alone
        QCOMPARE(passwords.get(root.dm().ident.idsubjekt), QStringLiteral("remembered"));

        // Scripted answer "no" to the question below, so nothing may be marked.
        prompter.answers = {false};
        // After a failed upload, finishSending asks whether to mark anyway. With the answer false
        // it returns a failure, and no row in either month changes.
        QVERIFY(!finishSending(generation, exchange.sent, exchange.authError));
        QVERIFY(
            prompter.said.contains(QStringLiteral("ask: Odoslanie sa nepodarilo, označiť hlásenia ako odoslané ?")));
        QCOMPARE(sendStates(root, 11), QList<int>({0, 0}));
        QCOMPARE(sendStates(root, 10), QList<int>({0}));
    }

    // Without a portal address nothing is sent; the failure counts as a connection problem.
    void portalAddressNotSet()
    {
        // No Road here: the exchange has no generated request, because only the missing address is
        // under test.
        TestDataRoot root;
        seed(root);
        if (QTest::currentTestFailed())
            return;
        ScriptedPrompter prompter;
        WebPassStore passwords;
        // A default PortalConfig has no host, so beginWork stops before any connection.
        PortalExchange exchange(root.dm(), prompter, passwords, PortalConfig());
        AwaitJob(exchange, [&exchange] { exchange.beginWork(); });
        QVERIFY(!exchange.sent);
        // The unset address is reported through the log text, not as an authentication failure.
        QVERIFY(!exchange.authError);
        QVERIFY(exchange.log.contains(PortalConfig::notSetText()));
    }

    // The upload carries the text that was read and checked, behind a bare root; files that cannot travel
    // so are refused.
    void uploadText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("upload"); // empty: refused
        QTest::addColumn<QString>("problem");
        // The same non-ASCII bytes are embedded in several rows; the upload column of each row
        // states the text they must arrive as.
        const QByteArray body = "<Envelope><Declaration><PSIId>\xC5\xA1\xC3\xA1</PSIId></Declaration></Envelope>";
        // The declared encoding decides how the bytes are read. The XML declaration and the root's
        // attributes are dropped, leaving a bare <INSTAT>, while the CRLF line breaks and
        // indentation are kept.
        QTest::newRow("generated ISO-8859-2")
            << QByteArray("<?xml version = \"1.0\" encoding = \"ISO-8859-2\"?>\r\n<INSTAT xmlns:xsi = \"x\" "
                          "xsi:noNamespaceSchemaLocation = \"instat62.xsd\">\r\n   <Envelope>\r\n"
                          "      <Declaration><PSIId>\xB9\xE1</PSIId></Declaration>\r\n   </Envelope>\r\n</INSTAT>\r\n")
            << QStringLiteral("<INSTAT>\r\n   <Envelope>\r\n      <Declaration><PSIId>šá</PSIId></Declaration>\r\n"
                              "   </Envelope>\r\n</INSTAT>\r\n")
            << QString();
        QTest::newRow("UTF-8 declared") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<INSTAT>\n" + body +
                                               "\n</INSTAT>"
                                        << QStringLiteral("<INSTAT>\n<Envelope><Declaration><PSIId>šá</PSIId>"
                                                          "</Declaration></Envelope>\n</INSTAT>")
                                        << QString();
        // No XML declaration and a three-byte prefix before the root: the prefix is gone from the
        // upload, and the rest passes through unchanged.
        QTest::newRow("one line without a declaration")
            << "\xEF\xBB\xBF<INSTAT>" + body + "</INSTAT>"
            << QStringLiteral("<INSTAT><Envelope><Declaration><PSIId>šá</PSIId></Declaration></Envelope></INSTAT>")
            << QString();
        // A DOCTYPE with an internal entity is refused outright with this message, and nothing is
        // uploaded.
        QTest::newRow("document type declaration")
            << "\xEF\xBB\xBF<!DOCTYPE INSTAT [<!ENTITY e \"x\">]>\n<INSTAT>" + body + "</INSTAT>" << QString()
            << QStringLiteral("Súbor obsahuje deklaráciu typu dokumentu (DOCTYPE); taký súbor sa neodosiela");
        // Stripping the root's attributes would leave the prefix k undeclared. The file is refused
        // with the parser's own message, rather than uploaded as text that is no longer
        // well-formed.
        QTest::newRow("prefix declared by the root")
            << QByteArray("\xEF\xBB\xBF<INSTAT xmlns:k=\"urn:k\"><Envelope><k:x/><Declaration/></Envelope></INSTAT>")
            << QString()
            << QStringLiteral("Súbor bez hlavičky nie je správny XML dokument: Namespace prefix 'k' not declared");
        // Well-formed but without a Declaration inside Envelope: refused with the message-content
        // error.
        QTest::newRow("not a message") << QByteArray("<INSTAT><Envelope/></INSTAT>") << QString()
                                       << QStringLiteral("Chyba: 7 - Žiadne hlásenie");
    }
    void uploadText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, upload);
        QFETCH(QString, problem);
        QString said;
        const std::optional<QString> text = ::uploadText(file, &said);
        // value_or maps a refused file to an empty string, matching the empty upload column.
        // Accepted rows must also leave the problem text empty.
        QCOMPARE(text.value_or(QString()), upload);
        QCOMPARE(said, problem);
    }

    // Portal states, in both languages, mapped to the row colour of the report table. Matching is
    // case-sensitive: "warning" in lower case falls to Default, and so does "Čiastočne schválené".
    void rowColours_data()
    {
        QTest::addColumn<QString>("stav");
        QTest::addColumn<int>("colour");
        QTest::newRow("Chybné") << "Chybné" << int(RowColour::Error);
        QTest::newRow("Čiastočne chybné") << "Čiastočne chybné" << int(RowColour::Error);
        QTest::newRow("Partial Error") << "Partial Error" << int(RowColour::Error);
        QTest::newRow("Varovanie") << "Varovanie" << int(RowColour::Warning);
        QTest::newRow("Warning") << "Warning" << int(RowColour::Warning);
        QTest::newRow("Čiastočne schválené") << "Čiastočne schválené" << int(RowColour::Default);
        QTest::newRow("warning in lower case") << "warning" << int(RowColour::Default);
    }
    void rowColours()
    {
        QFETCH(QString, stav);
        QFETCH(int, colour);
        QCOMPARE(int(reportRowColour(stav)), colour);
    }

    // kolvex-cli with kolvexana.ini naming the portal; stdout and stderr together in out.
    int portalCli(TestDataRoot &root, const QStringList &args, const QString &portalPassword, QByteArray *out)
    {
        QTemporaryDir config;
        QFile ini(config.filePath(QStringLiteral("kolvexana.ini")));
        // The data root's ini is copied first, then a [PORTAL] section with the running portal's
        // host and CA file is appended. If the copy cannot be opened for appending, -1 is
        // returned, which no caller expects, so the test's comparison fails.
        QFile::copy(root.path() + QStringLiteral("kolvexana.ini"), ini.fileName()); // a server's working data
        if (!ini.open(QIODevice::Append))
            return -1;
        ini.write("[PORTAL]\nHOST=" + m_portal.host().toUtf8() + "\nCAFILE=" + m_portal.caFile().toUtf8() + "\n");
        ini.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program finds its ini, the login password and the portal password through these
        // variables; the login password matches the seeded user's.
        env.insert(QStringLiteral("KOLVEX_INI"), ini.fileName());
        env.insert(QStringLiteral("KOLVEX_PASSWORD"), QStringLiteral("kolvexana"));
        env.insert(QStringLiteral("KOLVEX_PORTAL_PASSWORD"), portalPassword);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"),
                QStringList{QStringLiteral("--data-root"), root.path(), QStringLiteral("--user"),
                            QStringLiteral("kolvexana")} +
                    args);
        // Waits at most 60 s; the exit code and the output are read afterwards either way.
        p.waitForFinished(60000);
        *out = p.readAllStandardOutput() + p.readAllStandardError();
        if (p.exitStatus() == QProcess::CrashExit) // the signal stands in the exit code: say what it printed
            qWarning("kolvex-cli %s ended by signal %d; it printed:\n%s", qPrintable(args.join(u' ')), p.exitCode(),
                     out->constData());
        return p.exitCode();
    }

    // send marks only declarations this program wrote into the file, and only while file and declarations
    // are unchanged; a file it did not save goes only with --yes and marks nothing.
    void sendMarksOnlyWhatTheFileHolds()
    {
        Road road;
        QVERIFY(road.ready());
        TestDataRoot &root = road.root;
        // Gives the unit the web name 'jan', matching the portal account registered in
        // initTestCase; the portal password comes from the environment.
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET webmeno='jan'")));
        const QString file = root.path() + road.generation.SaveName;
        // The file is saved by the program itself, so its declarations are known to match the
        // database at this moment.
        QVERIFY(road.generation.save(file));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();

        // The file edited to October, whose declaration was never generated.
        const QString edited = root.path() + QStringLiteral("edited.xml");
        QFile e(edited);
        QVERIFY(e.open(QIODevice::WriteOnly));
        // Replacing every "2026-11" with "2026-10" makes the file claim the October period, for
        // which no message was generated.
        e.write(QByteArray(bytes).replace("2026-11", "2026-10"));
        e.close();
        QByteArray out;
        // Without --yes the foreign file is not sent: the exit code is 1, and the output carries
        // the "not marked" notice.
        QCOMPARE(portalCli(root, {QStringLiteral("send"), edited, QStringLiteral("--unit"), kDic},
                           QStringLiteral("tajne"), &out),
                 1);
        QVERIFY2(out.contains("neoznač"), out.constData());
        // With --yes the file goes up (exit 0, an upload= line), yet neither month is marked: the
        // October row stays 0 and so do both November rows.
        QCOMPARE(portalCli(root,
                           {QStringLiteral("send"), edited, QStringLiteral("--unit"), kDic, QStringLiteral("--yes")},
                           QStringLiteral("tajne"), &out),
                 0);
        QVERIFY2(out.contains("upload="), out.constData());
        QCOMPARE(sendStates(root, 10), QList<int>({0}));
        QCOMPARE(sendStates(root, 11), QList<int>({0, 0}));

        // An item added to November after the file was saved: the old file marks nothing.
        QVERIFY(
            root.exec(QStringLiteral("INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,"
                                     "polozka,kod,suma,stav,zjedn,oprava,stavpol) VALUES('O','%1','000',2026,11,1,3,"
                                     "'84713000',10,0,0,0,0)")
                          .arg(kDic)));
        // The unchanged saved file is still uploaded (exit 0), but the changed declaration is
        // reported and all three November rows stay 0.
        QCOMPARE(portalCli(root, {QStringLiteral("send"), file, QStringLiteral("--unit"), kDic},
                           QStringLiteral("tajne"), &out),
                 0);
        QVERIFY2(out.contains("Hlásenie č. 1 za obdobie 11/2026 sa od vytvorenia správy zmenilo"), out.constData());
        QCOMPARE(sendStates(root, 11), QList<int>({0, 0, 0}));
    }

    // kolvex-cli send and delivery-report: the portal from kolvexana.ini, the passwords from the
    // environment; the declarations the file holds are marked, and no others.
    void commandLine()
    {
        Road road;
        QVERIFY(road.ready());
        TestDataRoot &root = road.root;
        MessageGeneration &generation = road.generation;
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET webmeno='jan'")));
        const QString file = root.path() + generation.SaveName;
        QVERIFY(generation.save(file));
        const auto cli = [&](const QStringList &args, const QString &portalPassword, QByteArray *out) {
            return portalCli(root, args, portalPassword, out);
        };
        QByteArray out;
        // The wrong portal password fails with exit 1 and the portal's "Chyba - " text, and
        // nothing is marked.
        QCOMPARE(cli({QStringLiteral("send"), file, QStringLiteral("--unit"), kDic}, QStringLiteral("zle"), &out), 1);
        QVERIFY2(out.contains("Chyba - "), out.constData());
        QCOMPARE(sendStates(root, 11), QList<int>({0, 0}));

        // The unit may be given with its branch appended after a slash.
        QCOMPARE(cli({QStringLiteral("send"), file, QStringLiteral("--unit"), kDic + QStringLiteral("/000")},
                     QStringLiteral("tajne"), &out),
                 0);
        // A successful send prints exactly two lines: the upload id, then the tab-separated
        // delivery row for the file.
        const QList<QByteArray> lines = out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith("upload="), out.constData());
        QVERIFY2(lines.at(1).startsWith("file=" + generation.SaveName.toUtf8() + "\tuploaded=2"), out.constData());
        // processed is empty and the status is Sent on this first report, as in the client tests.
        QVERIFY2(lines.at(1).contains("\tprocessed=\tstatus=Sent\tstav=Odoslané\tdetails="), out.constData());
        QCOMPARE(sendStates(root, 11), QList<int>({1, 1}));
        QCOMPARE(sendStates(root, 10), QList<int>({0}));

        // "upload=" is 7 characters, so mid(7) leaves the bare id; for "upload=15" it gives "15".
        const QByteArray id = lines.at(0).mid(7);
        // This is the second report for the upload, so it now shows the final Accepted state.
        QCOMPARE(cli({QStringLiteral("delivery-report"), QStringLiteral("--id"), QString::fromUtf8(id),
                      QStringLiteral("--unit"), kDic},
                     QStringLiteral("tajne"), &out),
                 0);
        QVERIFY2(out.contains("\tstatus=Accepted\tstav=Prijaté\tdetails="), out.constData());
        // Without --id, the complete report is printed, and its output starts with the row for
        // this file.
        QCOMPARE(
            cli({QStringLiteral("delivery-report"), QStringLiteral("--unit"), kDic}, QStringLiteral("tajne"), &out), 0);
        QVERIFY2(out.startsWith("file=" + generation.SaveName.toUtf8()), out.constData());
    }
};

QTEST_MAIN(TestSending)
#include "tst_sending.moc"

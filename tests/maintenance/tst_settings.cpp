// Program settings: the stored form of the proxy password, the settings row, the proxy put on the network
// manager, the command line.
#include "testsupport.h"

#include "app/ini_file.h"
#include "maintenance/proxy.h"
#include "maintenance/settings.h"

#include <QNetworkAccessManager>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TstSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The environment variable is set once for every test of the class and points into a temporary
    // directory, so each test that writes kolvexana.ini removes it afterwards and the next test
    // starts with no ini file.
    void initTestCase()
    {
        // Every test reads its own kolvexana.ini.
        qputenv("KOLVEX_INI", QFile::encodeName(m_dir.filePath(QStringLiteral("kolvexana.ini"))));
    }

    void proxyPasswordStoredForm_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored"); // empty: only the round trip and the length are known
        // Written by the openssl command line tool with the same keys.
        QTest::newRow("three characters") << "abc"
                                          << "NMvO";
        QTest::newRow("eight characters") << "heslo123"
                                          << "PexbrImqOkQ=";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters of the code page") << "žľťčňô§"
                                                  << "";
        QTest::newRow("twenty characters") << "01234567890123456789"
                                           << "";
    }

    void proxyPasswordStoredForm()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        const QString text = EncryptProxyPassword(password);
        // A password with no known stored form is checked only by its length and round trip; the
        // empty password is also compared directly, so it must be stored as empty text.
        if (!stored.isEmpty() || password.isEmpty())
            QCOMPARE(text, stored);
        // The expected length is the Base64 length of one byte per character: "heslo123" has 8
        // characters, (8+2)/3*4 = 12, the length of its stored form; the code-page row holds only
        // if each of its letters becomes a single byte.
        QCOMPARE(text.size(), (password.size() + 2) / 3 * 4);
        QCOMPARE(DecryptProxyPassword(text), password);
    }

    void undecodableTextReadsAsEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not Base64") << "*** not base64 ***";
        QTest::newRow("empty") << "";
    }

    void undecodableTextReadsAsEmpty()
    {
        QFETCH(QString, text);
        QCOMPARE(DecryptProxyPassword(text), QString());
    }

    void passPhraseComesFromTheIniFile()
    {
        const QString byDefault = EncryptProxyPassword(QStringLiteral("secret"));
        // A pass phrase in the ini file changes what EncryptProxyPassword writes when no phrase is
        // passed, so the same password gives a different text.
        QVERIFY(IniFile(qEnvironmentVariable("KOLVEX_INI"))
                    .write(QStringLiteral("SETTINGS"), QStringLiteral("PROXYPASSPHRASE"), QStringLiteral("another")));
        const QString other = EncryptProxyPassword(QStringLiteral("secret"));
        QVERIFY(other != byDefault);
        QCOMPARE(DecryptProxyPassword(other), QStringLiteral("secret"));
        // An explicit pass phrase argument is used instead of the ini file's, which lets the text
        // written before the ini change still be read.
        QCOMPARE(DecryptProxyPassword(byDefault, QStringLiteral("plorvyen")), QStringLiteral("secret"));
        // Removing the ini file puts the pass phrase back for the tests that follow.
        QFile::remove(qEnvironmentVariable("KOLVEX_INI"));
    }

    void proxyFollowsTheSettings_data()
    {
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("auth");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // With no proxy server the type is NoProxy and user and password stay empty, even though
        // the login flag and the user are set in the row.
        QTest::newRow("no proxy") << 0 << 1 << int(QNetworkProxy::NoProxy) << ""
                                  << "";
        QTest::newRow("proxy without login") << 1 << 0 << int(QNetworkProxy::HttpProxy) << ""
                                             << "";
        QTest::newRow("proxy with login") << 1 << 1 << int(QNetworkProxy::HttpProxy) << "jano"
                                          << "tajné";
    }

    void proxyFollowsTheSettings()
    {
        QFETCH(int, server);
        QFETCH(int, auth);
        QFETCH(int, type);
        QFETCH(QString, user);
        QFETCH(QString, password);
        TestDataRoot root;
        ProgramSettings s = ProgramSettings::read(root.dm().db());
        s.proxy = server != 0;
        s.proxyAuth = auth != 0;
        s.proxyHost = QStringLiteral("proxy.example");
        s.proxyPort = 3128;
        s.proxyUser = QStringLiteral("jano");
        // The row holds the encrypted form; the manager's password compares equal to the plain
        // text, so ApplyProxySettings decrypts it.
        s.proxyPassword = EncryptProxyPassword(QStringLiteral("tajné"));
        s.write(root.dm().db());
        QNetworkAccessManager manager;
        ApplyProxySettings(manager, root.dm());
        QCOMPARE(int(manager.proxy().type()), type);
        QCOMPARE(manager.proxy().user(), user);
        QCOMPARE(manager.proxy().password(), password);
        // Host and port are checked only when a proxy is expected.
        if (type == QNetworkProxy::HttpProxy) {
            QCOMPARE(manager.proxy().hostName(), QStringLiteral("proxy.example"));
            QCOMPARE(manager.proxy().port(), quint16(3128));
        }
    }

    void settingsRowKeepsWhatIsNotChanged()
    {
        TestDataRoot root;
        // The row starts with a stored password and a host, so it can be seen which calls change
        // them.
        QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET proxypass='NMvO', proxyhost='h'")));
        ProgramSettings s = ProgramSettings::read(root.dm().db());
        // As the row read back shows, nullopt marks an accepted value: "abc" becomes port 0 and an
        // empty host becomes NULL.
        QCOMPARE(SetSettingFromText(s, QStringLiteral("proxyport"), QStringLiteral("abc")), std::nullopt);
        QCOMPARE(SetSettingFromText(s, QStringLiteral("proxyhost"), QString()), std::nullopt);
        // These calls return a value and leave their columns alone; the stored password stays
        // "NMvO" after "proxypass=x".
        QVERIFY(SetSettingFromText(s, QStringLiteral("aktual"), QStringLiteral("2")).has_value());
        QVERIFY(SetSettingFromText(s, QStringLiteral("nothing"), QStringLiteral("1")).has_value());
        QVERIFY(SetSettingFromText(s, QStringLiteral("proxypass"), QStringLiteral("x")).has_value());
        s.write(root.dm().db());
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT proxypass, proxyport, proxyhost IS NULL FROM verzia")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("NMvO"));
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), 1);
    }

    void commandLine()
    {
        TestDataRoot root;
        // The test's own connections are closed before the separate program run opens the same
        // data root.
        root.dm().closeDatabases();
        const QString pw = QStringLiteral("kolvexana");
        const CliRun listed = RunCli(
            root.path(), {QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("settings")}, pw);
        QCOMPARE(listed.exit, 0);
        // An empty stored password is listed as "empty", not as its text.
        QVERIFY(listed.out.contains(QStringLiteral("\nproxypass=empty\n")));
        QVERIFY(listed.out.startsWith(QStringLiteral("popis_rovn=")));

        const CliRun asArgument = RunCli(root.path(),
                                         {QStringLiteral("--user"), QStringLiteral("kolvexana"),
                                          QStringLiteral("settings"), QStringLiteral("proxypass=x")},
                                         pw);
        // A password given on the command line is refused with exit code 2.
        QCOMPARE(asArgument.exit, 2);

        // A bare "proxypass" key takes the password from this variable instead of the arguments.
        qputenv("KOLVEX_PROXY_PASSWORD", "heslo123");
        const CliRun changed =
            RunCli(root.path(),
                   {QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("settings"),
                    QStringLiteral("proxyserver=1"), QStringLiteral("proxyport=x8"), QStringLiteral("lang=enu"),
                    QStringLiteral("proxypass")},
                   pw);
        qunsetenv("KOLVEX_PROXY_PASSWORD");
        QCOMPARE(changed.exit, 0);
        // "x8" is read as port 0, and "enu" is listed as "ENU".
        for (const char *line : {"proxyserver=1", "proxyport=0", "proxypass=set", "lang=ENU"})
            QVERIFY2(changed.out.split(QLatin1Char('\n')).contains(QLatin1String(line)), line);
        // The plain password appears in neither output stream.
        QVERIFY(!changed.out.contains(QStringLiteral("heslo123")));
        QVERIFY(!changed.err.contains(QStringLiteral("heslo123")));
        // A fresh connection reads back what the separate process wrote.
        Tdm dm;
        dm.setDataPath(root.path());
        QCOMPARE(dm.connectDatabases(), std::nullopt);
        const ProgramSettings s = ProgramSettings::read(dm.db());
        // The stored form equals the one expected for "heslo123" in proxyPasswordStoredForm_data.
        QCOMPARE(s.proxyPassword, QStringLiteral("PexbrImqOkQ="));
        QFile::remove(qEnvironmentVariable("KOLVEX_INI"));
    }
};

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"

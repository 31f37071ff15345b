#include "app/ini_file.h"
#include "app/language.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString ini() const { return m_dir.filePath(QStringLiteral("kolvexana.ini")); }
    void writeIni(const QByteArray &text)
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    void initTestCase() { qputenv("KOLVEX_INI", ini().toLocal8Bit()); }

    void dataPath_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected"); // "" means the default data root
        QTest::newRow("no file") << QByteArray() << QString();
        QTest::newRow("separator appended") << QByteArray("[DATA]\r\nPATH=/srv/kolvex\r\n") << "/srv/kolvex/";
        QTest::newRow("kept separator") << QByteArray("[data]\npath = /srv/kolvex/ \n") << "/srv/kolvex/";
        QTest::newRow("empty value is missing") << QByteArray("[DATA]\nPATH=\n") << QString();
        QTest::newRow("other section") << QByteArray("[SETTINGS]\nPATH=/x\n") << QString();
        QTest::newRow("malformed lines ignored")
            << QByteArray("garbage\n[DATA\n=novalue\n[DATA]\n\xff\xfe junk\nPATH=/ok\n") << "/ok/";
    }
    void dataPath()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        QFile::remove(this->ini());
        if (!ini.isEmpty())
            writeIni(ini);
        QCOMPARE(startup::readDataPath(), expected.isEmpty() ? startup::defaultDataRoot() : expected);
        QVERIFY(startup::readDataPath().endsWith(QLatin1Char('/')));
    }

    // Where the program looks for its own files and keeps the user's, by the shape of its folder.
    void locations_data()
    {
        QTest::addColumn<QStringList>("folders"); // made under a temporary root; the program is in bin/
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("resources"); // relative to the root
        QTest::addColumn<bool>("perUser");
        QTest::newRow("portable build") << QStringList{QStringLiteral("bin/shipped")} << true << "bin" << false;
        QTest::newRow("portable build in a read-only folder")
            << QStringList{QStringLiteral("bin/shipped")} << false << "bin" << true;
        QTest::newRow("installed") << QStringList{QStringLiteral("bin"), QStringLiteral("share/kolvex/shipped")}
                                   << false << "share/kolvex" << true;
        QTest::newRow("installed, folder writable by the administrator")
            << QStringList{QStringLiteral("bin"), QStringLiteral("share/kolvex/shipped")} << true << "share/kolvex"
            << true;
        QTest::newRow("files beside the program win")
            << QStringList{QStringLiteral("bin/shipped"), QStringLiteral("share/kolvex/shipped")} << true << "bin"
            << false;
    }
    void locations()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, writable);
        QFETCH(QString, resources);
        QFETCH(bool, perUser);
        QTemporaryDir root;
        for (const QString &f : folders)
            QVERIFY(QDir(root.path()).mkpath(f));
        const QString program = root.filePath(QStringLiteral("bin"));
        const startup::Locations l = startup::decideLocations(program, writable, QStringLiteral("/home/u/.config"),
                                                              QStringLiteral("/home/u/.local/share"));
        QCOMPARE(l.resources, root.filePath(resources));
        QCOMPARE(l.perUser, perUser);
        QCOMPARE(l.ini, perUser ? QStringLiteral("/home/u/.config/KOLVEX/kolvexana.ini")
                                : program + QStringLiteral("/kolvexana.ini"));
        QCOMPARE(l.dataRoot, perUser ? QStringLiteral("/home/u/.local/share/kolvex/") : program + QLatin1Char('/'));
    }

    void languageSettingIsUpperCased()
    {
        writeIni("[SETTINGS]\nLANG=en\n");
        QCOMPARE(startup::readLanguageSetting(), QStringLiteral("EN"));
    }

    void writeKeepsOtherContent()
    {
        writeIni("; comment\r\n[DATA]\r\nPATH=/a\r\n[SETTINGS]\r\nLANG=SK\r\n");
        IniFile file(ini());
        QVERIFY(file.write(QStringLiteral("SETTINGS"), QStringLiteral("THEME"), QStringLiteral("x.qss")));
        QVERIFY(file.write(QStringLiteral("settings"), QStringLiteral("lang"), QStringLiteral("ENU")));
        QVERIFY(file.write(QStringLiteral("PORTAL"), QStringLiteral("HOST"), QStringLiteral("h:1")));
        QCOMPARE(file.read(QStringLiteral("DATA"), QStringLiteral("PATH")), QStringLiteral("/a"));
        QCOMPARE(file.read(QStringLiteral("SETTINGS"), QStringLiteral("LANG")), QStringLiteral("ENU"));
        QCOMPARE(file.read(QStringLiteral("SETTINGS"), QStringLiteral("THEME")), QStringLiteral("x.qss"));
        QCOMPARE(file.read(QStringLiteral("PORTAL"), QStringLiteral("HOST")), QStringLiteral("h:1"));
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("; comment\r\n"));
    }

    void englishModule()
    {
        const QLocale sk(QLocale::Slovak, QLocale::Slovakia);
        // The shipped module carries the program version and is put in force.
        LanguageChoice shipped =
            ChooseLanguage(QStringLiteral("ENU"), sk, sk, QStringLiteral(KOLVEX_BIN_DIR), GetProgramVersion());
        QCOMPARE(shipped.languageCode, QStringLiteral("ENU"));
        QVERIFY(shipped.translator);
        QVERIFY(shipped.warning.isEmpty());

        // Missing module: Slovak texts, but the English code-list tables.
        QTemporaryDir empty;
        LanguageChoice missing = ChooseLanguage(QStringLiteral("EN"), sk, sk, empty.path(), GetProgramVersion());
        QCOMPARE(missing.languageCode, QStringLiteral("ENU"));
        QVERIFY(!missing.translator);
        QVERIFY(missing.warning.isEmpty());

        // A module of another version: built-in texts and the out-of-sync warning.
        LanguageChoice other =
            ChooseLanguage(QStringLiteral("ENU"), sk, sk, QStringLiteral(KOLVEX_BIN_DIR), QStringLiteral("9.9.9"));
        QVERIFY(!other.translator);
        QVERIFY(other.warning.contains(QStringLiteral("out of sync")));
        QVERIFY(other.warning.contains(QStringLiteral("Application version: 9.9.9")));
        QVERIFY(other.warning.contains(QStringLiteral("Resource module version: ") + GetProgramVersion()));

        // Slovak chosen: nothing loaded.
        LanguageChoice slovak =
            ChooseLanguage(QStringLiteral("SK"), sk, sk, QStringLiteral(KOLVEX_BIN_DIR), GetProgramVersion());
        QVERIFY(slovak.languageCode.isEmpty());
        QVERIFY(!slovak.translator);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

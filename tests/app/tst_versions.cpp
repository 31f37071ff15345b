/*
 * Table-driven checks of two startup helpers: CompareVersions, whose rows expect -1, 0 or 1 from
 * comparing dotted versions part by part, and startup::chooseEnglish, which decides on English
 * from a language setting and the UI and user locales.
 */
#include "app/startup.h"

#include <QTest>

class TestVersions : public QObject
{
    Q_OBJECT
private slots:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << "1.3.3" << "1.3.3" << 0;
        // A version that is a prefix of another ranks below it, and parts compare as numbers, so
        // 1.3.10 is above 1.3.9.
        QTest::newRow("shorter below") << "1.3" << "1.3.1" << -1;
        QTest::newRow("longer above") << "1.3.1" << "1.3" << 1;
        QTest::newRow("numeric not textual") << "1.3.10" << "1.3.9" << 1;
        QTest::newRow("numeric below") << "1.3.9" << "1.3.10" << -1;
        // Yet 1.3.03 ranks below 1.3.3, so a leading zero is not simply ignored.
        QTest::newRow("leading zero differs") << "1.3.03" << "1.3.3" << -1;
        QTest::newRow("major wins") << "2.0" << "1.9.9" << 1;
        QTest::newRow("stored below 1.3.3") << "1.3.2" << "1.3.3" << -1;
        // A non-numeric part and an empty string both rank below a real version.
        QTest::newRow("not a number") << "1.x" << "1.2" << -1;
        QTest::newRow("empty against version") << "" << "1.3.3" << -1;
        QTest::newRow("program above 1.3.3") << "1.4.0" << "1.3.3" << 1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(CompareVersions(a, b), expected);
    }

    void language_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("english");
        // ENU and en force English on any system, and SK forces Slovak.
        QTest::newRow("ENU") << "ENU" << "sk_SK" << "sk_SK" << true;
        QTest::newRow("en lower case") << "en" << "sk_SK" << "sk_SK" << true;
        QTest::newRow("SK on English system") << "SK" << "en_US" << "en_US" << false;
        // An empty or unknown setting such as XX chooses English unless the UI locale or the user
        // locale is Slovak.
        QTest::newRow("auto Czech UI, US locale") << "" << "cs_CZ" << "en_US" << true;
        QTest::newRow("auto Slovak UI, Slovak locale") << "" << "sk_SK" << "sk_SK" << false;
        QTest::newRow("auto German UI, Slovak locale") << "" << "de_DE" << "sk_SK" << false;
        QTest::newRow("auto German UI, German locale") << "" << "de_DE" << "de_DE" << true;
        QTest::newRow("other value is automatic") << "XX" << "sk_SK" << "en_GB" << false;
    }
    void language()
    {
        QFETCH(QString, setting);
        QFETCH(QString, ui);
        QFETCH(QString, user);
        QFETCH(bool, english);
        QCOMPARE(startup::chooseEnglish(setting, QLocale(ui), QLocale(user)), english);
    }
};

QTEST_GUILESS_MAIN(TestVersions)
#include "tst_versions.moc"

/*
 * Tests the password module against fixed vectors and against itself. CheckPassword is run on
 * bcrypt strings of versions 2a, 2b and 2y, and must raise PasswordHashError for strings that are
 * not bcrypt. HashPassword is checked for its format and fresh salting, and OwnBcrypt, used for
 * version 2, against the library. The remaining slots check LegacyDigest values and
 * MigratePasswords, which turns padded legacy digests in a TestDataRoot database into form-1
 * bcrypt hashes. Each data-driven slot has a _data companion that fills the table QTest runs it
 * over.
 */
#include "testsupport.h"
#include "users/bcrypt_own.h"
#include "users/password.h"

#include <QSqlQuery>
#include <QTest>

class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    // Published bcrypt vectors for "U*U" in the versions the program must read.
    void check_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        // The shared part after the version is cost 05, a 22-character salt and a 31-character
        // hash, so each stored string is 60 characters and only the version prefix differs between
        // the first three rows.
        const QString tail = QStringLiteral("$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW");
        QTest::newRow("2a") << "U*U" << QStringLiteral("$2a") + tail << true;
        QTest::newRow("2b") << "U*U" << QStringLiteral("$2b") + tail << true;
        QTest::newRow("2y") << "U*U" << QStringLiteral("$2y") + tail << true;
        // Blanks before and after the stored string must be ignored, so this row still matches.
        QTest::newRow("blanks around stored") << "U*U" << QStringLiteral("  $2a") + tail + QStringLiteral("  ") << true;
        QTest::newRow("wrong password") << "U*V" << QStringLiteral("$2a") + tail << false;
        // An empty candidate against a valid hash must give false rather than raise.
        QTest::newRow("empty password") << "" << QStringLiteral("$2a") + tail << false;
    }
    void check()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        QCOMPARE(CheckPassword(candidate, stored), matches);
    }

    void notAHash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("legacy digest") << LegacyDigest(QStringLiteral("kolvexana"));
        QTest::newRow("empty") << QString();
        QTest::newRow("plain text") << "kolvexana";
        // This is the valid vector with its hash part cut short, and it must be refused like any
        // text that is not bcrypt.
        QTest::newRow("truncated") << "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0Xou";
        QTest::newRow("other scheme") << "$6$saltsalt$abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQ";
    }
    // Every row, from an empty string to a crypt string of another scheme, must raise
    // PasswordHashError with the same text; returning normally fails the test.
    void notAHash()
    {
        QFETCH(QString, stored);
        try {
            CheckPassword(QStringLiteral("x"), stored);
            QFAIL("no error raised");
        } catch (const PasswordHashError &e) {
            QCOMPARE(e.text(), QStringLiteral("Invalid base64 hash string"));
        }
    }

    void hashRoundTrip()
    {
        const QString password = QStringLiteral("Žltý kôň 123");
        const QString a = HashPassword(password);
        const QString b = HashPassword(password);
        // The default cost is 11, and the length is 7 for the "$2a$11$" prefix, 22 for the salt
        // and 31 for the hash, which makes 60.
        QVERIFY(a.startsWith(QStringLiteral("$2a$11$")));
        QCOMPARE(a.size(), 60);
        QVERIFY(a != b); // a fresh salt each time
        QVERIFY(CheckPassword(password, a));
        // The same letters without diacritics must not match, so non-ASCII characters are not
        // folded before hashing.
        QVERIFY(!CheckPassword(QStringLiteral("Zlty kon 123"), a));
        // An explicit cost is written as two digits, so 4 becomes 04.
        QVERIFY(HashPassword(password, 4).startsWith(QStringLiteral("$2a$04$")));
    }

    // The own bcrypt (used for version "2") gives libxcrypt's results for version "2a".
    void ownBcrypt_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("vector") << "U*U";
        QTest::newRow("empty") << "";
        QTest::newRow("utf-8") << QStringLiteral("Žltý kôň");
        QTest::newRow("over 72 bytes") << QString(80, QLatin1Char('x'));
    }
    void ownBcrypt()
    {
        QFETCH(QString, password);
        const QString libxcrypt = HashPassword(password, 4);
        // left(29) keeps "$2a$04$" plus the 22-character salt; OwnBcrypt given that setting must
        // reproduce the library's full 60-character result.
        QCOMPARE(QString::fromLatin1(OwnBcrypt(password.toUtf8(), libxcrypt.left(29).toLatin1())), libxcrypt);

        // Version "2" hashes the key without its terminating zero: a different hash that checks as well.
        const QString v2 = QString::fromLatin1(OwnBcrypt(password.toUtf8(), "$2$" + libxcrypt.mid(4, 25).toLatin1()));
        // mid(4, 25) is "04$" plus the salt, so the version-2 setting and its result are one
        // character shorter than the 2a ones: 59 instead of 60.
        QCOMPARE(v2.size(), 59);
        QVERIFY(CheckPassword(password, v2));
        QVERIFY(!CheckPassword(QLatin1Char('!') + password, v2));
        // Compared from the cost onward the two hashes must differ. The check is skipped for the
        // empty row and for the 80-character row, where bcrypt uses at most 72 key bytes and the
        // terminating zero falls beyond them.
        if (!password.isEmpty() && password.size() < 72)
            QVERIFY(v2.mid(3) != libxcrypt.mid(4));
    }

    void legacyDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        // Each expected digest is 32 upper-case hexadecimal characters, and the empty row fixes
        // the value for an empty password.
        QTest::newRow("abc") << "abc"
                             << "900150983CD24FB0D6963F7D28E17F72";
        QTest::newRow("empty") << ""
                               << "D41D8CD98F00B204E9800998ECF8427E";
        QTest::newRow("utf-8") << QStringLiteral("heslo č") << "2E7B9399EAF7D435D0F030684468C5EA";
    }
    void legacyDigest()
    {
        QFETCH(QString, password);
        QFETCH(QString, digest);
        QCOMPARE(LegacyDigest(password), digest);
    }

    // Rows that hold a legacy digest (with blanks, as old databases padded them) become form 1 and log in
    // with the old password.
    void migrate()
    {
        TestDataRoot root;
        // The migrated hash is read back from heslo1 below, so the column is added before
        // MigratePasswords runs.
        QVERIFY(root.exec(QStringLiteral("ALTER TABLE uzivatel ADD COLUMN heslo1 VARCHAR(64)")));
        // jano's digest is followed by two blanks and fero's is not, so the migration must accept
        // both padded and exact digests.
        QVERIFY(
            root.exec(QStringLiteral("INSERT INTO uzivatel(meno,heslo,platnostod) VALUES ('jano','%1  ','2020-01-01'),"
                                     "('fero','%2','2020-01-01')")
                          .arg(LegacyDigest(QStringLiteral("tajne")), LegacyDigest(QStringLiteral("ine")))));
        MigratePasswords(root.dm().db());
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT meno,theslo,heslo1 FROM uzivatel ORDER BY iduzivatel")));
        const QStringList passwords = {QStringLiteral("tajne"), QStringLiteral("ine")};
        for (const QString &password : passwords) {
            QVERIFY(q.next());
            // theslo 1 marks the migrated form. CheckUserPassword accepts the old plain password
            // under form 1 and refuses the same hash under form 2, so the form decides how the
            // candidate is checked.
            QCOMPARE(q.value(1).toInt(), 1);
            QVERIFY(q.value(2).toString().startsWith(QStringLiteral("$2a$11$")));
            QVERIFY(CheckUserPassword(password, q.value(2).toString(), 1));
            QVERIFY(!CheckUserPassword(password, q.value(2).toString(), 2));
        }
        // Exactly the two inserted users exist and no other row is returned.
        QVERIFY(!q.next());
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"

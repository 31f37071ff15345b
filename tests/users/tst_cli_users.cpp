// kolvex-cli users / units: for a Superpoužívateľ only, and never a password or its hash.
#include "testsupport.h"
#include "users/password.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCliUsers : public QObject
{
    Q_OBJECT
private slots:
    void lists()
    {
        TestDataRoot root;
        // Cost 4 keeps the fixture fast; all three rows share this one hash of "heslo".
        const QString hash = HashPassword(u"heslo"_s, 4);
        // sef has priority 1, jano has priority 3 and a tab in his full name, and stary has a
        // platnostdo set.
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,celemeno,heslo,theslo,admin,platnostod,platnostdo) VALUES"
                          "('sef','Šéf','%1',2,1,'2020-01-01',NULL),('jano','Ján\tNovák','%1',2,3,'2020-01-01',NULL),"
                          "('stary','Starý','%1',2,3,'2020-01-01','2021-12-31')"_s.arg(hash)));
        QVERIFY(root.exec(u"INSERT INTO subjekt(dic,oj,nazov,zjedno,zjednp,platnostod) VALUES"
                          "('SK2020123457',' ','Firma',0,2,'2020-01-01')"_s));

        CliRun r = RunCli(root.path(), {u"--user"_s, u"sef"_s, u"users"_s}, u"heslo"_s);
        QCOMPARE(r.exit, 0);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // Without --valid, all three users are listed, stary included.
        QCOMPARE(lines.size(), 3);
        // The tab inside celemeno is written as backslash-t so the line still splits on tabs, and
        // NULL columns print as an empty value. The heslo and theslo columns are not printed.
        QCOMPARE(lines[1], u"id=2\tmeno=jano\tcelemeno=Ján\\tNovák\tadmin=3\tzastupca=\tidsubjekt=\t"
                           "platnostod=2020-01-01\tplatnostdo="_s);
        // "$2" would show up if the stored hash leaked.
        QVERIFY(!r.out.contains(u"$2"_s) && !r.out.contains(u"heslo"_s));

        r = RunCli(root.path(), {u"--user"_s, u"sef"_s, u"users"_s, u"--valid"_s}, u"heslo"_s);
        // --valid drops stary, leaving two lines.
        QCOMPARE(r.out.count(u'\n'), 2);

        r = RunCli(root.path(), {u"--user"_s, u"sef"_s, u"units"_s}, u"heslo"_s);
        QCOMPARE(r.exit, 0);
        // The blank oj is printed as the single space it is stored as.
        QCOMPARE(r.out, u"id=1\tdic=SK2020123457\toj= \tnazov=Firma\tulica=\tpsc=\tobec=\tzjedno=0\tzjednp=2\t"
                        "webmeno=\tplatnostod=2020-01-01\tplatnostdo=\n"_s);

        // A Zapisovateľ and nobody are refused.
        r = RunCli(root.path(), {u"--user"_s, u"jano"_s, u"units"_s}, u"heslo"_s);
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, u"Na túto funkciu nemáte potrebnú prioritu\n"_s);
        QVERIFY(r.out.isEmpty());
        // With no --user, the program refuses with exit 1 and prints nothing on stdout.
        r = RunCli(root.path(), {u"users"_s});
        QCOMPARE(r.exit, 1);
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliUsers)
#include "tst_cli_users.moc"

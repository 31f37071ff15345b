// The tariff-search, tariff-tree and templates commands of kolvex-cli on the shipped databases.
#include "testsupport.h"

#include <QTest>

class TestCliTariffBrowser : public QObject
{
    Q_OBJECT
private slots:
    void commands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Matching ignores case, accented letters included, and every match is printed as code,
        // line and text.
        QTest::newRow("search regardless of case")
            << QStringList{QStringLiteral("tariff-search"), QStringLiteral("2026"), QStringLiteral("SOMÁRE")} << 0
            << QStringLiteral("code=0101\tline=1\ttext=Živé kone, somáre, muly a mulice\n"
                              "code=01013000\tline=1\ttext=- Somáre\n")
            << QString();
        // Quote, underscore and percent are searched as plain characters, so this text matches
        // nothing and the command exits with 1 and a Slovak message on standard error.
        QTest::newRow("nothing found, quote and wildcards literal")
            << QStringList{QStringLiteral("tariff-search"), QStringLiteral("2026"), QStringLiteral("o'_%")} << 1
            << QString() << QStringLiteral("Položka o'_% nenájdená\n");
        // A blank search text is a usage error with exit 2.
        QTest::newRow("blank text") << QStringList{QStringLiteral("tariff-search"), QStringLiteral("2026"),
                                                   QStringLiteral(" ")}
                                    << 2 << QString() << QStringLiteral("usage: kolvex-cli tariff-search YEAR TEXT\n");
        // The tree prints each heading from the top down to the code's own line, including a level
        // that has no code of its own.
        QTest::newRow("tree of a line under an uncoded group")
            << QStringList{QStringLiteral("tariff-tree"), QStringLiteral("2026"), QStringLiteral("01012910")} << 0
            << QStringLiteral("text=Živé kone, somáre, muly a mulice\ntext=- - Ostatné\ntext=- - - Jatočné\n")
            << QString();
        // A one-dash code listed after deeper lines gets only the top heading and itself, not the
        // deeper lines before it.
        QTest::newRow("tree of a one-dash code after deeper ones")
            << QStringList{QStringLiteral("tariff-tree"), QStringLiteral("2026"), QStringLiteral("01013000")} << 0
            << QStringLiteral("text=Živé kone, somáre, muly a mulice\ntext=- Somáre\n") << QString();
        QTest::newRow("tree of an unknown code")
            << QStringList{QStringLiteral("tariff-tree"), QStringLiteral("2026"), QStringLiteral("01019999")} << 1
            << QString() << QStringLiteral("Položka 01019999 nenájdená\n");
        // Without --user the templates command fails with exit 1 before it reaches any database.
        QTest::newRow("templates need a user")
            << QStringList{QStringLiteral("templates")} << 1 << QString()
            << QStringLiteral("Príkaz potrebuje prihláseného používateľa (--user)\n");
    }
    // Standard output, standard error and the exit code are each compared in full, so any extra or
    // missing line fails.
    void commands()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Each row builds its own TestDataRoot.
        TestDataRoot root;
        const CliRun run = RunCli(root.path(), args);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.exit, exit);
    }

    // Only the user's own templates, with empty dates for open ends.
    void templates()
    {
        TestDataRoot root;
        const QStringList as{QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("templates")};
        const QString password = QStringLiteral("kolvexana");
        // The first run with a new name and password creates the user, who has no templates yet,
        // so the output is empty.
        CliRun run = RunCli(root.path(), as, password); // the first login creates the user
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exit, 0);
        // Adds two templates for that user and one for user id 999; only the user's own two may be
        // listed.
        QVERIFY(root.exec(QStringLiteral(
            "INSERT INTO polozkahl(idpolozkahl,typ_polozky,popis,iduzivatel,platnostod,platnostdo,kod) VALUES "
            "(4,'O','Kone do Rakúska',(SELECT iduzivatel FROM uzivatel WHERE meno='kolvexana'),'2026-01-01',NULL,"
            "'01012100'),(5,'P','Cudzí',999,'2026-01-01','2026-12-31','01013000'),"
            "(6,'P','Osly',(SELECT iduzivatel FROM uzivatel WHERE meno='kolvexana'),'2025-01-01','2025-12-31',NULL)")));
        // The same password must log in again on this second run.
        run = RunCli(root.path(), as, password);
        QCOMPARE(run.err, QString());
        // Sorted by id, and a NULL code or end date is printed as an empty value.
        QCOMPARE(run.out,
                 QStringLiteral("id=4\tflow=O\tname=Kone do Rakúska\tcode=01012100\tvalid_from=2026-01-01\tvalid_to=\n"
                                "id=6\tflow=P\tname=Osly\tcode=\tvalid_from=2025-01-01\tvalid_to=2025-12-31\n"));
        QCOMPARE(run.exit, 0);
    }
};

QTEST_GUILESS_MAIN(TestCliTariffBrowser)
#include "tst_cli_tariff_browser.moc"

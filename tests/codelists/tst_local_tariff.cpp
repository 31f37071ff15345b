// The local tariff's item checks and writes, and the item templates, on the shipped databases.
#include "codelists/item_templates.h"
#include "codelists/local_tariff.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A code of the 2024 tariff that the later years dropped.
QString codeOnlyIn2024(Tdm &dm)
{
    // The query runs on the tariff connection and picks the smallest eight-character code of
    // cs2024 that is in neither cs2025 nor cs2026.
    QSqlQuery q(dm.cs());
    q.exec(QStringLiteral("SELECT cpolcsr FROM cs2024 WHERE length(cpolcsr)=8 AND cpolcsr NOT IN (SELECT cpolcsr "
                          "FROM cs2025) AND cpolcsr NOT IN (SELECT cpolcsr FROM cs2026) ORDER BY cpolcsr LIMIT 1"));
    // With no such code the result is an empty string, which the size check in checks then
    // rejects.
    return q.next() ? q.value(0).toString() : QString();
}

// Runs a counting statement on the main connection and returns its first column.
int count(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    q.exec(sql);
    // -1 when the statement yields no row, so a comparison against 0 or 1 fails instead of passing
    // by accident.
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestLocalTariff : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a record's code, description and valid-from date, and the field and message
    // CheckLocalTariff is expected to report; an empty field and message mean the record is
    // accepted.
    void checks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("popis");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("field"); // empty: accepted
        QTest::addColumn<QString>("message");
        // All accepted rows use 2026-01-01 as valid-from.
        const QDate day(2026, 1, 1);
        const QString notFound = QStringLiteral("Kód tovaru nebol nájdený v colnom sadzobníku");
        QTest::newRow("current code") << QStringLiteral("01013000") << QStringLiteral("Osly") << day << QString()
                                      << QString();
        // For the code "old", checks takes the real code from codeOnlyIn2024, so a code found only
        // in the 2024 table is still accepted on a 2026 date.
        QTest::newRow("code of an old year only")
            << QStringLiteral("old") << QStringLiteral("Staré") << day << QString() << QString();
        QTest::newRow("constructed 9880 code")
            << QStringLiteral("98800100") << QStringLiteral("Zvieratá") << day << QString() << QString();
        QTest::newRow("9960 code after its years")
            << QStringLiteral("99600101") << QStringLiteral("Kone") << day << QStringLiteral("cpolcs") << notFound;
        QTest::newRow("unknown code") << QStringLiteral("01019999") << QStringLiteral("Nič") << day
                                      << QStringLiteral("cpolcs") << notFound;
        QTest::newRow("heading, not eight digits")
            << QStringLiteral("0101") << QStringLiteral("Kone") << day << QStringLiteral("cpolcs")
            << QStringLiteral("Kód tovaru musí byť vyplnený a musí byť osemmiestny");
        // Code, description and date are all missing, yet only the code is reported, so the code
        // is checked before the other two fields.
        QTest::newRow("code before description")
            << QString() << QString() << QDate() << QStringLiteral("cpolcs")
            << QStringLiteral("Kód tovaru musí byť vyplnený a musí byť osemmiestny");
        // The description of two spaces counts as blank.
        QTest::newRow("blank description")
            << QStringLiteral("01013000") << QStringLiteral("  ") << day << QStringLiteral("popis")
            << QStringLiteral("Popis položky CS musí byť vyplnený");
        QTest::newRow("no valid-from") << QStringLiteral("01013000") << QStringLiteral("Osly") << QDate()
                                       << QStringLiteral("platnostod")
                                       << QStringLiteral("Dátum začiatku platnosti musí byť vyplnený");
    }
    void checks()
    {
        QFETCH(QString, code);
        QFETCH(QString, popis);
        QFETCH(QDate, from);
        QFETCH(QString, field);
        QFETCH(QString, message);
        // A fresh data root for each row, so no row sees another's data.
        TestDataRoot root;
        LocalTariffRecord r;
        r.cpolcs = code == QLatin1String("old") ? codeOnlyIn2024(root.dm()) : code;
        // For "old" this proves an eight-character code was found; for the other rows it only
        // compares the code's size with itself.
        QCOMPARE(r.cpolcs.size(), code == QLatin1String("old") ? 8 : code.size());
        r.popis = popis;
        r.platnostod = from;
        // The check's result is unwrapped into an optional problem; no problem means accepted.
        const auto problem = CheckLocalTariff(CodeListAccess(root.dm()), r).value();
        // With no problem both sides are empty strings, matching the accepted rows.
        QCOMPARE(problem ? problem->field : QString(), field);
        QCOMPARE(problem ? problem->message : QString(), message);
    }

    // Editing a row another user deleted: the question; No writes nothing, Yes writes it anew.
    void deletedRowIsRecreated()
    {
        TestDataRoot root;
        // Rows written by the saves are stamped with this user id, which the count at the end
        // expects.
        root.dm().ident.iduzivatel = 1;
        ScriptedPrompter prompter;
        LocalTariffRecord r{0, QStringLiteral("01013000"), QStringLiteral("Osly"), QDate(2026, 1, 1), QDate()};
        // The last argument false saves the record as a new row.
        QVERIFY(SaveLocalTariff(root.dm(), prompter, r, false));
        // The key is forced to 7 so the edited record can name a known row.
        QVERIFY(root.exec(QStringLiteral("UPDATE cs SET idcs=7")));
        r.idcs = 7;
        r.popis = QStringLiteral("Somáre");
        // An edit of a row that still exists updates it in place without asking anything.
        QVERIFY(SaveLocalTariff(root.dm(), prompter, r, true));
        QCOMPARE(count(root.dm(), QStringLiteral("SELECT COUNT(*) FROM cs WHERE idcs=7 AND popis='Somáre' AND "
                                                 "platnostdo IS NULL")),
                 1);
        // Deleting every row makes the next edit find its row gone.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM cs")));
        // Answers are used in order: the first question gets No, the second Yes.
        prompter.answers = {false, true};
        // No makes the save return false and leaves the table empty.
        QVERIFY(!SaveLocalTariff(root.dm(), prompter, r, true));
        QCOMPARE(count(root.dm(), QStringLiteral("SELECT COUNT(*) FROM cs")), 0);
        // Yes writes the record again, with the new description and the current user.
        QVERIFY(SaveLocalTariff(root.dm(), prompter, r, true));
        QCOMPARE(count(root.dm(), QStringLiteral("SELECT COUNT(*) FROM cs WHERE cpolcs='01013000' AND popis='Somáre' "
                                                 "AND iduzivatel=1")),
                 1);
        const QString question = QStringLiteral("ask: Záznam bol zrušený iným používateľom, uložiť ?");
        // Exactly two questions were asked, so the first two saves never asked.
        QCOMPARE(prompter.said, (QStringList{question, question}));
    }

    // The browser's add: the description is required; the code goes in with today's date.
    void addFromBrowser()
    {
        TestDataRoot root;
        root.dm().ident.iduzivatel = 1;
        ScriptedPrompter prompter;
        std::optional<FieldProblem> problem;
        // A description of one space is refused, the problem names the popis field, and the
        // prompter shows an error.
        QVERIFY(!AddToLocalTariff(root.dm(), prompter, QStringLiteral("01013000"), QStringLiteral(" "), &problem));
        QVERIFY(problem && problem->field == QLatin1String("popis"));
        // The ten-character code goes in as its first eight characters, as the message and the
        // count below show.
        QVERIFY(AddToLocalTariff(root.dm(), prompter, QStringLiteral("0101300012"), QStringLiteral("Osly"), &problem));
        QCOMPARE(prompter.said, (QStringList{QStringLiteral("error: Popis položky musí byť vyplnený"),
                                             QStringLiteral("inform: Položka \"01013000 - Osly\" bola vložená")}));
        // The count only matches when the add takes 2026-12-13 as today's date.
        QCOMPARE(count(root.dm(), QStringLiteral("SELECT COUNT(*) FROM cs WHERE cpolcs='01013000' AND popis='Osly' AND "
                                                 "platnostod='2026-12-13' AND iduzivatel=1")),
                 1);
    }

    void templateChecks_data()
    {
        QTest::addColumn<QString>("popis");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << QStringLiteral("Kone") << QDate(2026, 1, 1) << QString();
        // A blank name with no date reports the name, so the name is checked before the valid-from
        // date.
        QTest::newRow("name first") << QStringLiteral(" ") << QDate()
                                    << QStringLiteral("Popis položky musí byť vyplnený");
        QTest::newRow("valid-from") << QStringLiteral("Kone") << QDate()
                                    << QStringLiteral("Dátum začiatku platnosti musí byť vyplnený");
    }
    void templateChecks()
    {
        QFETCH(QString, popis);
        QFETCH(QDate, from);
        QFETCH(QString, message);
        ItemTemplate t;
        t.popis = popis;
        t.platnostod = from;
        // The template check needs no database; it works on the template alone.
        const auto problem = CheckTemplate(t);
        QCOMPARE(problem ? problem->message : QString(), message);
    }

    // A template of flow P keeps its hidden partner number; the state and region go into both columns;
    // editing a deleted template re-creates it with a new key.
    void templateSaveAndRecreate()
    {
        TestDataRoot root;
        root.dm().ident.iduzivatel = 1;
        ScriptedPrompter prompter;
        ItemTemplate t;
        t.typ_polozky = QStringLiteral("P");
        t.popis = QStringLiteral("Kone z Rakúska");
        t.platnostod = QDate(2026, 1, 1);
        t.kod = QStringLiteral("01012100");
        t.stat = QStringLiteral("AT");
        t.region = QStringLiteral("1");
        t.partnerid = QStringLiteral("ATU12345678");
        t.suma = 1200;
        // A first save as new fills in the template's key.
        QVERIFY(SaveTemplate(root.dm(), prompter, t, false));
        const qint64 first = t.idpolozkahl;
        QVERIFY(first > 0);
        // The state lands in both sturc and stodosl and the region in both regpov and regurc, the
        // partner number is kept, and the unset delivery terms stay NULL.
        QCOMPARE(count(root.dm(), QStringLiteral("SELECT COUNT(*) FROM polozkahl WHERE sturc='AT' AND stodosl='AT' AND "
                                                 "regpov='1' AND regurc='1' AND partnerid='ATU12345678' AND "
                                                 "dodpodm IS NULL AND platnostdo IS NULL AND iduzivatel=1")),
                 1);
        // Reading the template back gives the state from its columns and the sum as the number
        // 1200.
        const auto loaded = LoadTemplate(root.dm().db(), first);
        QVERIFY(loaded);
        QCOMPARE(loaded->stat, QStringLiteral("AT"));
        QCOMPARE(loaded->suma, 1200.0);

        QVERIFY(root.exec(QStringLiteral("DELETE FROM polozkahl")));
        // One Yes for the single question the edit of the deleted template asks.
        prompter.answers = {true};
        t.popis = QStringLiteral("Kone");
        QVERIFY(SaveTemplate(root.dm(), prompter, t, true));
        QCOMPARE(prompter.said, QStringList{QStringLiteral("ask: Záznam bol zrušený iným používateľom, uložiť ?")});
        // The re-created template has a key different from the deleted one.
        QVERIFY(t.idpolozkahl != first);
        // Templates are listed per user: user 1 has only the re-created one, user 2 has none.
        QCOMPARE(UserTemplates(root.dm().db(), 1).size(), 1);
        QCOMPARE(UserTemplates(root.dm().db(), 1).first().popis, QStringLiteral("Kone"));
        QVERIFY(UserTemplates(root.dm().db(), 2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLocalTariff)
#include "tst_local_tariff.moc"

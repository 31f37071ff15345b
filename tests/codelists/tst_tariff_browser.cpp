// The tariff browser's rules on a small tariff: year tabs, depths, lookups, the hierarchy of a line and
// the measurement units.
#include "codelists/item_templates.h"
#include "codelists/tariff_browser.h"
#include "fixture_data_root.h"

#include <QTest>

namespace {

// One row of the fixture tariff: the code, the line number within that code, the text and the unit
// code.
struct Line
{
    const char *code;
    int line;
    const char *text;
    // Empty for headings and uncoded groups.
    const char *mj;
};

// Heading 0101 as the printed tariff shows it, with an uncoded group and continuation lines.
const Line kLines[] = {
    {"0101", 1, "Živé kone, somáre,", ""},
    {"0101", 2, "muly a mulice", ""},
    {"010121", 1, "- Kone:", ""},
    {"01012100", 1, "- - Plemenné čistokrvné zvieratá", "PST"},
    {"010129", 1, "- - Ostatné", ""},
    {"01012910", 1, "- - - Jatočné", "PST"},
    {"01012910", 2, "na bitúnok", "PST"},
    {"01012990", 1, "- - - Ostatné, s obsahom 5 % tuku", "PST"},
    {"01012990", 2, "pokračovanie", "PST"},
    {"01012990", 3, "-5 % zľava", "PST"},
    {"01013000", 1, "- Somáre 'Bio'", "ZZZ"},
    {"0102", 1, "ŽIVÉ HOVÄDZIE ZVIERATÁ", ""},
    {"01021000", 1, "- Čistokrvné_plemenné", "KGM"},
};

// The table's CREATE statement followed by one INSERT per line from begin up to, not including,
// end.
QStringList tariffSql(const QString &table, const Line *begin, const Line *end)
{
    QStringList sql{FixtureDataRoot::tariffTable(table)};
    for (const Line *l = begin; l != end; ++l)
        sql << QStringLiteral("INSERT INTO %1 (cpolcsr,cisrcs,nazpolcs,mj) VALUES ('%2',%3,'%4','%5')")
                   .arg(table, QLatin1String(l->code))
                   .arg(l->line)
                   .arg(QString::fromUtf8(l->text).replace(QLatin1Char('\''), QStringLiteral("''")),
                        QLatin1String(l->mj));
    return sql;
}

// Tariff years 2004, 2010 and 2025; the small heading above in 2025.
std::unique_ptr<FixtureDataRoot> fixture()
{
    // cs_rok maps each year to its table; the 2004 and 2010 tables are created empty, so only 2025
    // has lines.
    QStringList cs{QStringLiteral("CREATE TABLE cs_rok (rok INTEGER, tab TEXT)"),
                   QStringLiteral("INSERT INTO cs_rok VALUES (2004,'cs2004'),(2010,'cs2010'),(2025,'cs2025')"),
                   FixtureDataRoot::tariffTable(QStringLiteral("cs2004")),
                   FixtureDataRoot::tariffTable(QStringLiteral("cs2010"))};
    cs << tariffSql(QStringLiteral("cs2025"), std::begin(kLines), std::end(kLines));
    // The units list: kod is the unit's own code, kod1 an abbreviation shown beside it, kodcn the
    // code the tariff writes; the rows cover a filled, an empty and a NULL kod1.
    const QStringList cis{QStringLiteral("CREATE TABLE mj (idmj INTEGER PRIMARY KEY, kod TEXT, kod1 TEXT, kodcn "
                                         "TEXT, popis TEXT)"),
                          QStringLiteral("INSERT INTO mj VALUES (1,'NAR','ks','PST','počet kusov'),"
                                         "(2,'KGM','','KGM','kilogram'),(3,'ZZZ',NULL,'ZZZ','žiadna')")};
    // cs and cis are the statement lists for the two databases.
    return std::make_unique<FixtureDataRoot>(cs, cis);
}

} // namespace

class TestTariffBrowser : public QObject
{
    Q_OBJECT
private slots:
    void tabForYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("tab");
        // Past the last year the last tab is chosen.
        QTest::newRow("after the last year") << 2030 << 2;
        // Before the first year the first tab is chosen.
        QTest::newRow("before the first year") << 1990 << 0;
        QTest::newRow("a year with its tab") << 2010 << 1;
        QTest::newRow("the last year") << 2025 << 2;
        // A year between tabs does not round down to 2010's tab: only an exact year or one past
        // the end picks a tab other than 0.
        QTest::newRow("inside the range without a tab") << 2015 << 0;
    }
    void tabForYear()
    {
        QFETCH(int, year);
        QFETCH(int, tab);
        // Each entry is a year and two table names, identical in this fixture.
        const Tcs_roky years{{2004, QStringLiteral("cs2004"), QStringLiteral("cs2004")},
                             {2010, QStringLiteral("cs2010"), QStringLiteral("cs2010")},
                             {2025, QStringLiteral("cs2025"), QStringLiteral("cs2025")}};
        QCOMPARE(TabForYear(years, year), tab);
        // With no years at all, every year gives -1.
        QCOMPARE(TabForYear({}, year), -1);
    }

    void dashLevel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("heading") << QStringLiteral("Živé kone") << 0;
        QTest::newRow("one dash") << QStringLiteral("- Kone:") << 1;
        QTest::newRow("three dashes") << QStringLiteral("- - - Jatočné") << 3;
        // Dashes count even without blanks between them.
        QTest::newRow("dashes without blanks") << QStringLiteral("-- Iné") << 2;
        // A single dash followed by a digit or letter is text, not a level, so "-5 % zľava" stays
        // at depth 0.
        QTest::newRow("single dash before a digit") << QStringLiteral("-5 % zľava") << 0;
        QTest::newRow("single dash before a letter") << QStringLiteral("-iné") << 0;
        // A lone dash with nothing after it still counts as one level.
        QTest::newRow("a lone dash") << QStringLiteral("-") << 1;
        QTest::newRow("empty") << QString() << 0;
    }
    void dashLevel()
    {
        QFETCH(QString, text);
        QFETCH(int, level);
        QCOMPARE(DashLevel(text), level);
    }

    // The hierarchy box: heading lines, ancestors, the line and its continuation; no siblings or their
    // children.
    void hierarchy_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("line");
        QTest::addColumn<QStringList>("box");
        const QStringList heading{QStringLiteral("Živé kone, somáre,"), QStringLiteral("muly a mulice")};
        // Shows the rule: the heading, the uncoded group "- Kone:", the parent "- - Ostatné", then
        // the line and both continuations; the earlier sibling 01012910 with "na bitúnok" and
        // 01012100 are left out, and "-5 % zľava" counts as a continuation since its depth is 0.
        QTest::newRow("depth 3 after a sibling with a continuation")
            << QStringLiteral("01012990") << 1
            << heading + QStringList{QStringLiteral("- Kone:"), QStringLiteral("- - Ostatné"),
                                     QStringLiteral("- - - Ostatné, s obsahom 5 % tuku"),
                                     QStringLiteral("pokračovanie"), QStringLiteral("-5 % zľava")};
        QTest::newRow("continuation line")
            << QStringLiteral("01012990") << 2
            << heading + QStringList{QStringLiteral("- Kone:"), QStringLiteral("- - Ostatné"),
                                     QStringLiteral("- - - Ostatné, s obsahom 5 % tuku"),
                                     QStringLiteral("pokračovanie"), QStringLiteral("-5 % zľava")};
        // A depth-1 line drops the whole deeper group that precedes it.
        QTest::newRow("depth 1 after a deep group")
            << QStringLiteral("01013000") << 1 << heading + QStringList{QStringLiteral("- Somáre 'Bio'")};
        QTest::newRow("first line of a heading") << QStringLiteral("0101") << 1 << heading;
        // A new heading starts a fresh box; nothing from 0101 carries over.
        QTest::newRow("next heading") << QStringLiteral("01021000") << 1
                                      << QStringList{QStringLiteral("ŽIVÉ HOVÄDZIE ZVIERATÁ"),
                                                     QStringLiteral("- Čistokrvné_plemenné")};
    }
    void hierarchy()
    {
        QFETCH(QString, code);
        QFETCH(int, line);
        QFETCH(QStringList, box);
        const auto root = fixture();
        QCOMPARE(TariffHierarchy(root->dm().cs(), QStringLiteral("cs2025"), code, line).value(), box);
    }

    // Words regardless of case, also of accented capitals; the user's %, _ and ' are plain characters.
    void nameSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        // Hits are code/line pairs in table order; "KONE" finds "Živé kone" and "- Kone:" but not
        // "muly a mulice".
        QTest::newRow("capitals") << QStringLiteral("KONE")
                                  << QStringList{QStringLiteral("0101/1"), QStringLiteral("010121/1")};
        QTest::newRow("accented capitals")
            << QStringLiteral("SOMÁRE") << QStringList{QStringLiteral("0101/1"), QStringLiteral("01013000/1")};
        QTest::newRow("lower case finds capitals")
            << QStringLiteral("hovädzie") << QStringList{QStringLiteral("0102/1")};
        QTest::newRow("apostrophe") << QStringLiteral("'bio'") << QStringList{QStringLiteral("01013000/1")};
        QTest::newRow("percent") << QStringLiteral("5 %")
                                 << QStringList{QStringLiteral("01012990/1"), QStringLiteral("01012990/3")};
        // A lone "%" matches literally, so only the two lines holding a percent sign are found.
        QTest::newRow("a lone percent is no wildcard")
            << QStringLiteral("%") << QStringList{QStringLiteral("01012990/1"), QStringLiteral("01012990/3")};
        // "é_p" matches the literal underscore in "Čistokrvné_plemenné".
        QTest::newRow("underscore") << QStringLiteral("é_p") << QStringList{QStringLiteral("01021000/1")};
        // Were "_" a wildcard, "é_č" would match "Plemenné čistokrvné" in 01012100; the empty list
        // shows it is literal.
        QTest::newRow("underscore is no wildcard") << QStringLiteral("é_č") << QStringList();
        QTest::newRow("nothing") << QStringLiteral("ťava") << QStringList();
    }
    void nameSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        const auto root = fixture();
        QStringList found;
        const Outcome<QList<TariffRow>> rows = SearchTariffNames(root->dm().cs(), QStringLiteral("cs2025"), text);
        for (const TariffRow &r : rows.value())
            found << r.cpolcsr + QLatin1Char('/') + QString::number(r.cisrcs);
        QCOMPARE(found, hits);
    }

    void codeLookup_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("found"); // code/line, empty for none
        // A whole heading finds its own first line.
        QTest::newRow("heading") << QStringLiteral("0101") << QStringLiteral("0101/1");
        // A prefix lands on the first code that starts with it.
        QTest::newRow("part of a code") << QStringLiteral("01013") << QStringLiteral("01013000/1");
        // A subheading is found on its own line, before its child codes 01012910 and 01012990.
        QTest::newRow("subheading before its codes") << QStringLiteral("010129") << QStringLiteral("010129/1");
        QTest::newRow("no such code") << QStringLiteral("0103") << QString();
        QTest::newRow("past the end") << QStringLiteral("9") << QString();
        // An empty prefix gives -1 instead of the first row.
        QTest::newRow("empty") << QString() << QString();
    }
    void codeLookup()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, found);
        const auto root = fixture();
        const QList<TariffRow> rows = LoadTariffTable(root->dm().cs(), QStringLiteral("cs2025")).value();
        // Every fixture row is loaded, continuation lines included: 13 rows.
        QCOMPARE(rows.size(), qsizetype(std::size(kLines)));
        const int i = FindTariffCode(rows, prefix);
        QCOMPARE(i < 0 ? QString() : rows[i].cpolcsr + QLatin1Char('/') + QString::number(rows[i].cisrcs), found);
        // Looking up the found row's own code and line must return the same index.
        if (i >= 0)
            QCOMPARE(FindTariffLine(rows, rows[i].cpolcsr, rows[i].cisrcs), i);
        QCOMPARE(FindTariffLine(rows, QStringLiteral("01012990"), 3), 9);
        QCOMPARE(FindTariffLine(rows, QStringLiteral("01012990"), 4), -1);
    }

    void addButtonVisibility_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("visible");
        // The button shows only for a logged-in user and a code of eight or more digits; ten
        // digits also qualify.
        QTest::newRow("full code") << true << QStringLiteral("01012100") << true;
        QTest::newRow("ten digits") << true << QStringLiteral("0101210010") << true;
        // Continuation lines carry no code, so they never get the button.
        QTest::newRow("continuation line") << true << QString() << false;
        QTest::newRow("heading") << true << QStringLiteral("0101") << false;
        QTest::newRow("subheading") << true << QStringLiteral("010129") << false;
        QTest::newRow("nobody logged in") << false << QStringLiteral("01012100") << false;
    }
    void addButtonVisibility()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, code);
        QFETCH(bool, visible);
        QCOMPARE(CanAddToLocalTariff(loggedIn, code), visible);
    }

    // The unit beside the quantity of a template, and the unit highlighted for a tariff line.
    void units()
    {
        const auto root = fixture();
        const CodeListAccess access(root->dm());
        QCOMPARE(TemplateUnit(access, 2025, QStringLiteral("01012100")).value(), QStringLiteral("PST"));
        // A line whose unit is ZZZ shows no unit beside the quantity.
        QCOMPARE(TemplateUnit(access, 2025, QStringLiteral("01013000")).value(), QString()); // ZZZ
        // A code missing from the tariff yields an empty unit, not an error.
        QCOMPARE(TemplateUnit(access, 2025, QStringLiteral("01019999")).value(), QString());
        const QList<UnitRow> rows = MeasurementUnits(access).value();
        QCOMPARE(rows.size(), 3);
        // The label is kod with kod1 in parentheses when kod1 is set; an empty (KGM) or NULL (ZZZ)
        // kod1 leaves the bare kod.
        QCOMPARE(rows[0].kodplus, QStringLiteral("NAR (ks)"));
        QCOMPARE(rows[1].kodplus, QStringLiteral("KGM"));
        QCOMPARE(rows[2].kodplus, QStringLiteral("ZZZ"));
        // The search matches kodcn and ignores the trailing blank, so "PST " finds the NAR row.
        QCOMPARE(FindMeasurementUnit(rows, QStringLiteral("PST ")), 0); // the tariff writes the unit's kodcn
        QCOMPARE(FindMeasurementUnit(rows, QStringLiteral("KGM")), 1);
        QCOMPARE(FindMeasurementUnit(rows, QStringLiteral("XYZ")), -1);
        // An empty unit finds nothing rather than the first row.
        QCOMPARE(FindMeasurementUnit(rows, QString()), -1);
    }
};

// A core application is enough here: no widget is created.
QTEST_GUILESS_MAIN(TestTariffBrowser)
#include "tst_tariff_browser.moc"

// The shipped code-list and tariff databases, checked against the sources they are generated from.
#include "../../data/generator/csv_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

namespace {

// The source folder of the generator, beside the test sources; both paths come from build
// settings.
const QString kSourceDir = QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/../data");
const QString kShippedDir = QStringLiteral(KOLVEX_SHIPPED_DIR);
// Codes that each tariff table holds beyond its year's source: eight-digit codes and the
// four-digit headings 9930, 9931 and 9950 they sit under, so that the heading check in tariffYear
// also holds for them.
const QStringList kSpecialCodes{QStringLiteral("99302400"), QStringLiteral("99302700"), QStringLiteral("99309900"),
                                QStringLiteral("99312400"), QStringLiteral("99312700"), QStringLiteral("99319900"),
                                QStringLiteral("99500000"), QStringLiteral("9930"),     QStringLiteral("9931"),
                                QStringLiteral("9950")};

// One source row: its unit and its Slovak and English text, taken from the columns after the code.
struct SourceLine
{
    QString unit;
    QString sk;
    QString en;
};

// code -> line of a year's compact tariff source.
std::map<QString, SourceLine> tariffSource(int year)
{
    datagen::CsvTable csv;
    // readCsv returns an error text, empty on success; any error aborts the whole run.
    const QString error = datagen::readCsv(kSourceDir + QStringLiteral("/cn/cn%1.csv").arg(year), csv);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    std::map<QString, SourceLine> lines;
    for (const QStringList &row : csv.rows)
        lines[row.at(0)] = {row.at(1), row.at(2), row.at(3)};
    return lines;
}

// A read-only connection to one shipped database, named by file and folder so that cis.sqlite and
// cs.sqlite can be open together.
class Shipped
{
public:
    explicit Shipped(const QString &file, const QString &dir = kShippedDir)
        : m_name(QStringLiteral("shipped_") + file + dir)
    {
        // Only the connection name is kept, and each use fetches the connection by that name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(dir + QLatin1Char('/') + file);
        // Opened read-only so no test can change a shipped file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
    }
    ~Shipped() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // All rows of a statement, each row's columns joined by '|'.
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(db());
        // Placeholders are positional, bound in the order of values.
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        // A failing statement aborts the run instead of yielding an empty list.
        if (!q.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.value(i).toString();
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // The first row, or an empty string when there is none.
    QString value(const QString &sql, const QVariantList &values = {}) const { return rows(sql, values).value(0); }
    bool hasTable(const QString &name) const
    {
        // SQLite's COUNT gives the text "1" when the table exists.
        return value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?"), {name}) ==
               QLatin1String("1");
    }

private:
    QString m_name;
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the generator on a source folder into an output folder; returns its exit code.
int generate(const QString &src, const QString &out, QByteArray *errors = nullptr)
{
    QProcess p;
    // The generator is given the source folder, the output folder and the version text 1.0.0.
    p.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-datagen"), {src, out, QStringLiteral("1.0.0")});
    // After two minutes without finishing, -1 is returned, which differs from the generator's own
    // exit codes 0 and 1.
    if (!p.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = p.readAllStandardError();
    return p.exitCode();
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir dir(from);
    // Files and subfolders are copied recursively; the first failed copy stops the whole copy with
    // false.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() ? !copyTree(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class TestShippedData : public QObject
{
    Q_OBJECT
private slots:
    void tariffYear_data()
    {
        QTest::addColumn<int>("year");
        // One row per tariff year, named by the year.
        for (const int year : {2024, 2025, 2026})
            QTest::newRow(qPrintable(QString::number(year))) << year;
    }
    // Every code of the year's source is in that year's table (Slovak and English), with its unit, and its
    // lines put together give back the source text; nothing else is there except the chapter 99 codes.
    void tariffYear()
    {
        QFETCH(int, year);
        const Shipped cs(QStringLiteral("cs.sqlite"));
        // cs_rok maps each year to its tariff table, expected to be cs followed by the year.
        const QString table = cs.value(QStringLiteral("SELECT tab FROM cs_rok WHERE rok=?"), {year});
        QCOMPARE(table, QStringLiteral("cs%1").arg(year));
        const std::map<QString, SourceLine> source = tariffSource(year);
        // More than 9000 codes shows the source was read in full.
        QVERIFY(source.size() > 9000);

        // The Slovak table and its _enu twin are both compared with the same source, using its sk
        // or en text.
        for (const bool english : {false, true}) {
            const QString name = english ? table + QStringLiteral("_enu") : table;
            std::map<QString, QStringList> texts;
            std::map<QString, QString> units;
            QSqlQuery q(cs.db());
            // Ordering by code and line number lets each code's lines collect in order.
            QVERIFY(q.exec(QStringLiteral("SELECT cpolcsr,cisrcs,nazpolcs,mj,m_od,m_do FROM %1 ORDER BY cpolcsr,cisrcs")
                               .arg(name)));
            while (q.next()) {
                const QString code = q.value(0).toString();
                QStringList &lines = texts[code];
                QCOMPARE(q.value(1).toInt(), int(lines.size() + 1)); // lines numbered 1, 2, ... without gaps
                const QString text = q.value(2).toString();
                // Longer than a line only when it is one word (after the dashes of the first line).
                const QString words =
                    lines.isEmpty() ? QString(text).remove(QRegularExpression(QStringLiteral("^(- )+"))) : text;
                QVERIFY2(text.size() <= 80 || !words.contains(QLatin1Char(' ')),
                         qPrintable(code + QLatin1Char(' ') + text));
                lines << text;
                // The unit of a code's last line is the one compared.
                units[code] = q.value(3).toString();
                QVERIFY(q.value(4).isNull() && q.value(5).isNull()); // valid the whole year
            }
            // The table holds the source's codes plus the ten special codes and nothing more.
            QCOMPARE(texts.size(), source.size() + size_t(kSpecialCodes.size()));
            for (const auto &[code, line] : source) {
                const auto found = texts.find(code);
                QVERIFY2(found != texts.end(), qPrintable(code));
                // the depth (its rule is checked on printed headings in tst_shipped_tariff): none for a heading,
                // one or two dashes for a subheading, one to four for a CN8 code
                QString first = found->second.first();
                // The run of "- " pairs at the start gives the depth: for "- - Kone" it is 4
                // characters, so 2 dashes.
                const qsizetype dashes = QRegularExpression(QStringLiteral("^(- )*")).match(first).capturedLength() / 2;
                // Allowed depth: 0 for a four-character heading, up to 2 for a six-character code,
                // up to 4 for any other code.
                const qsizetype deepest = code.size() == 4 ? 0 : code.size() == 6 ? 2 : 4;
                // A heading has no dashes, and any other code has at least one.
                QVERIFY2(dashes <= deepest && (code.size() == 4) == (dashes == 0), qPrintable(first));
                first.remove(0, dashes * 2);
                QVERIFY2(!first.startsWith(QLatin1Char('-')), qPrintable(first));
                // The first line without dashes, joined with the following lines by spaces, must
                // give back the source text.
                const QString whole = (QStringList{first} + found->second.mid(1)).join(QLatin1Char(' '));
                QCOMPARE(whole, english ? line.en : line.sk);
                QCOMPARE(units[code], line.unit);
            }
            for (const QString &code : kSpecialCodes)
                QVERIFY2(texts.count(code) && !texts[code].join(QString()).trimmed().isEmpty(), qPrintable(code));
            // every code sits under a heading line, so that the hierarchy of a line has its root
            for (const auto &[code, lines] : texts)
                QVERIFY2(texts.count(code.left(4)), qPrintable(code));
        }
    }

    // The data sets differ between the years: a code dropped after 2024 is in the 2024 table only, a code
    // new in 2026 is in the 2026 table only.
    void codesFollowTheirYear()
    {
        const std::map<QString, SourceLine> y2024 = tariffSource(2024);
        const std::map<QString, SourceLine> y2026 = tariffSource(2026);
        QString dropped;
        QString added;
        // The maps are ordered, so these are the smallest eight-digit codes dropped by 2026 and
        // new in 2026; the 2025 table is not looked at.
        for (const auto &[code, line] : y2024)
            if (code.size() == 8 && !y2026.count(code) && dropped.isEmpty())
                dropped = code;
        for (const auto &[code, line] : y2026)
            if (code.size() == 8 && !y2024.count(code) && added.isEmpty())
                added = code;
        QVERIFY(!dropped.isEmpty() && !added.isEmpty());
        const Shipped cs(QStringLiteral("cs.sqlite"));
        const auto count = [&](const QString &table, const QString &code) {
            return cs.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cpolcsr=?").arg(table), {code}).toInt();
        };
        QVERIFY(count(QStringLiteral("cs2024"), dropped) > 0);
        QCOMPARE(count(QStringLiteral("cs2026"), dropped), 0);
        QCOMPARE(count(QStringLiteral("cs2024"), added), 0);
        QVERIFY(count(QStringLiteral("cs2026"), added) > 0);
    }

    // Every unit used by a tariff table is a kodcn of the unit lists, whose codes fit their columns.
    void unitsCoverTheTariff()
    {
        const Shipped cs(QStringLiteral("cs.sqlite"));
        const Shipped cis(QStringLiteral("cis.sqlite"));
        // The Slovak and the English unit lists are each checked on their own.
        for (const QString &list : {QStringLiteral("mj"), QStringLiteral("mj_enu")}) {
            const QStringList rows = cis.rows(QStringLiteral("SELECT kod,kod1,kodcn,popis FROM %1").arg(list));
            std::set<QString> kodcn;
            std::set<QString> kod;
            for (const QString &row : rows) {
                const QStringList f = row.split(QLatin1Char('|'));
                // kod and kod1 at most 5 characters, kodcn at most 15, and a description present.
                QVERIFY2(f[0].size() <= 5 && f[1].size() <= 5 && f[2].size() <= 15 && !f[3].isEmpty(), qPrintable(row));
                // insert reports false for a repeat, so kod values and kodcn values must each be
                // unique.
                QVERIFY2(kod.insert(f[0]).second && kodcn.insert(f[2]).second, qPrintable(row));
            }
            for (const QString &table : cs.rows(QStringLiteral("SELECT tab FROM cs_rok"))) {
                // Tariff lines without a unit are skipped.
                for (const QString &unit :
                     cs.rows(QStringLiteral("SELECT DISTINCT mj FROM %1 WHERE mj IS NOT NULL").arg(table)))
                    QVERIFY2(kodcn.count(unit), qPrintable(table + QLatin1Char(' ') + unit));
            }
        }
    }

    void memberStates_data()
    {
        QTest::addColumn<QString>("table");
        // An empty last field stands for a NULL platnostdo, which reads back as an empty string.
        QTest::addColumn<QStringList>("expected"); // kod|platnostod|platnostdo
        QTest::addColumn<QStringList>("absent");
        const QStringList current{QStringLiteral("EL|2004-05-01|"), QStringLiteral("GB|2004-05-01|2020-12-31"),
                                  QStringLiteral("XI|2021-01-01|"), QStringLiteral("HR|2013-07-01|"),
                                  QStringLiteral("QR|2004-05-01|"), QStringLiteral("QV|2004-05-01|"),
                                  QStringLiteral("QY|2004-05-01|")};
        for (const QString &year : {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")}) {
            // The year tables have EL and no GR; the English year tables only have to lack SK.
            QTest::newRow(qPrintable(year)) << QStringLiteral("krajina") + year << current
                                            << QStringList{QStringLiteral("GR"), QStringLiteral("SK")};
            QTest::newRow(qPrintable(year + QStringLiteral(" English")))
                << QStringLiteral("krajina%1_enu").arg(year) << current << QStringList{QStringLiteral("SK")};
        }
        // The bare table uses GR and has neither EL, XI nor HR.
        QTest::newRow("2004") << QStringLiteral("krajina")
                              << QStringList{QStringLiteral("GR|2004-05-01|"),
                                             QStringLiteral("GB|2004-05-01|2020-12-31"),
                                             QStringLiteral("QY|2004-05-01|")}
                              << QStringList{QStringLiteral("EL"), QStringLiteral("XI"), QStringLiteral("HR"),
                                             QStringLiteral("SK")};
    }
    void memberStates()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const Shipped cis(QStringLiteral("cis.sqlite"));
        for (const QString &row : expected) {
            const QString kod = row.section(QLatin1Char('|'), 0, 0);
            // Each expected code has exactly one row, with both of its dates as given.
            QCOMPARE(cis.rows(QStringLiteral("SELECT kod,platnostod,platnostdo FROM %1 WHERE kod=?").arg(table), {kod}),
                     QStringList{row});
        }
        for (const QString &kod : absent)
            QCOMPARE(cis.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kod=?").arg(table), {kod}),
                     QStringLiteral("0"));
        // Greece is named in either language, not left as its code.
        const QString greece = cis.value(QStringLiteral("SELECT popis FROM %1 WHERE kod IN ('EL','GR')").arg(table));
        QCOMPARE(greece, table.endsWith(QLatin1String("_enu")) ? QStringLiteral("Greece") : QStringLiteral("Grécko"));
    }

    // Nature of transaction: the codes from 2022 in the year tables, the older set (with the 6,2 and 6,3
    // of the industrial-plant codes) in the bare tables.
    void natureOfTransaction()
    {
        const Shipped cis(QStringLiteral("cis.sqlite"));
        for (const QString &table : {QStringLiteral("obchod2024"), QStringLiteral("obchod2026_enu")}) {
            // The year tables have no kod1 of 6, and every row is valid from 2022-01-01.
            QCOMPARE(
                cis.value(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kod1='6' OR platnostod<>'2022-01-01'").arg(table)),
                QStringLiteral("0"));
            // Under kod1 1 and 8 there are exactly the codes 11, 12 and 80.
            QCOMPARE(
                cis.rows(QStringLiteral("SELECT kod1||kod2 FROM %1 WHERE kod1 IN ('1','8') ORDER BY 1").arg(table)),
                (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("80")}));
        }
        // The bare table keeps the industrial-plant codes 61, 62 and 63.
        QCOMPARE(cis.rows(QStringLiteral("SELECT kod1||kod2 FROM obchod WHERE kod1='6' ORDER BY 1")),
                 (QStringList{QStringLiteral("61"), QStringLiteral("62"), QStringLiteral("63")}));
        QCOMPARE(cis.value(QStringLiteral("SELECT popis2 FROM obchod2026_enu WHERE kod1='1' AND kod2='1'")),
                 QStringLiteral("Outright purchase/sale except direct trade with/by private consumers"));
    }

    // One threshold per year 2004-2026: 5000 crowns up to 2008, 200 euros from 2009.
    void thresholds()
    {
        const Shipped cis(QStringLiteral("cis.sqlite"));
        const QStringList rows = cis.rows(QStringLiteral("SELECT rok,prah,euro FROM prah ORDER BY rok"));
        // 23 rows, one for each year from 2004 through 2026.
        QCOMPARE(rows.size(), 23);
        for (int year = 2004; year <= 2026; ++year) {
            // The last field is 0 for the crown years up to 2008 and 1 for the euro years from
            // 2009.
            const QString expected = year <= 2008 ? QStringLiteral("%1|5000|0") : QStringLiteral("%1|200|1");
            // Rows are ordered by year, so the row of a year sits at year minus 2004.
            QCOMPARE(rows.at(year - 2004), expected.arg(year));
        }
        // At least one year has a nonzero zjedn.
        QVERIFY(cis.value(QStringLiteral("SELECT COUNT(*) FROM prah WHERE zjedn<>0")).toInt() > 0);
    }

    // The directories name existing tables, and every Slovak list or tariff table has an English twin with
    // the same codes and English texts.
    void directoriesAndEnglishTables()
    {
        const Shipped cis(QStringLiteral("cis.sqlite"));
        const Shipped cs(QStringLiteral("cs.sqlite"));
        // cis_rok maps each year to its list suffix, here the year itself.
        QCOMPARE(cis.rows(QStringLiteral("SELECT rok||'='||tab FROM cis_rok ORDER BY rok")),
                 (QStringList{QStringLiteral("2024=2024"), QStringLiteral("2025=2025"), QStringLiteral("2026=2026")}));
        QStringList lists;
        // Seven lists, each bare and with each year's suffix, 28 tables in all, plus three lists
        // without years.
        for (const QString &tab : {QString(), QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")})
            for (const QString &base : {QStringLiteral("krajina"), QStringLiteral("krajinav"), QStringLiteral("region"),
                                        QStringLiteral("obchod"), QStringLiteral("dod_podm"),
                                        QStringLiteral("druh_dopravy"), QStringLiteral("hmotnost")})
                lists << base + tab;
        lists << QStringLiteral("typ_hlasenia") << QStringLiteral("cube") << QStringLiteral("mj");
        // Both twins exist, the Slovak one is not empty, and the English one has the same keys in
        // the same order.
        const auto twins = [](const Shipped &db, const QString &table, const QString &keys) {
            // A failed check inside the lambda only leaves the lambda, so the loops go on and
            // failures are gathered further down.
            QVERIFY2(db.hasTable(table) && db.hasTable(table + QStringLiteral("_enu")), qPrintable(table));
            // The first arg fills %1 with the key expression and leaves %2 for the table name
            // filled in each call.
            const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(keys);
            const QStringList sk = db.rows(sql.arg(table));
            QVERIFY2(!sk.isEmpty(), qPrintable(table));
            QCOMPARE(db.rows(sql.arg(table + QStringLiteral("_enu"))), sk);
        };
        for (const QString &table : lists)
            twins(cis, table,
                  table.startsWith(QLatin1String("obchod")) ? QStringLiteral("kod1||kod2") : QStringLiteral("kod"));
        for (const QString &table : cs.rows(QStringLiteral("SELECT tab FROM cs_rok")))
            twins(cs, table, QStringLiteral("DISTINCT cpolcsr"));
        // Stops before the single-value checks once any twin failed.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(cs.hasTable(QStringLiteral("cs")) && cs.hasTable(QStringLiteral("cs_enu")));

        QCOMPARE(cis.value(QStringLiteral("SELECT popis FROM druh_dopravy2026_enu WHERE kod='3'")),
                 QStringLiteral("Road transport"));
        QCOMPARE(cis.value(QStringLiteral("SELECT popis FROM krajinav2025 WHERE kod='DE'")), QStringLiteral("Nemecko"));
        QCOMPARE(cis.value(QStringLiteral("SELECT popis FROM cube_enu WHERE kod='EUR'")), QStringLiteral("Euro"));
        QCOMPARE(cis.value(QStringLiteral("SELECT vyznam||' '||miesto FROM dod_podm2024 WHERE kod='FOB'")),
                 QStringLiteral("Vyplatené na palubu dohodnutý prístav nalodenia"));
        for (const Shipped *db : {&cis, &cs})
            QVERIFY(!db->value(QStringLiteral("SELECT popis FROM verzia")).isEmpty() &&
                    !db->value(QStringLiteral("SELECT popis_enu FROM verzia")).isEmpty());
    }

    // The same sources give the same bytes, and a broken source stops the generation without leaving a
    // half-built database behind.
    void generation()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A fresh generation must match the shipped databases byte for byte.
        QCOMPARE(generate(kSourceDir, tmp.filePath(QStringLiteral("a"))), 0);
        for (const QString &file : {QStringLiteral("cis.sqlite"), QStringLiteral("cs.sqlite")})
            QVERIFY2(fileBytes(tmp.filePath(QStringLiteral("a/")) + file) ==
                         fileBytes(kShippedDir + QLatin1Char('/') + file),
                     qPrintable(file));

        const QString broken = tmp.filePath(QStringLiteral("src"));
        // Only the sql, lists and cn folders are copied into the source that will be broken.
        QVERIFY(copyTree(kSourceDir + QStringLiteral("/sql"), broken + QStringLiteral("/sql")));
        QVERIFY(copyTree(kSourceDir + QStringLiteral("/lists"), broken + QStringLiteral("/lists")));
        QVERIFY(copyTree(kSourceDir + QStringLiteral("/cn"), broken + QStringLiteral("/cn")));
        QFile units(broken + QStringLiteral("/lists/mj.csv"));
        QVERIFY(units.open(QIODevice::ReadOnly));
        QByteArray text = units.readAll();
        units.close();
        // Changes the third field of the LTR row in the copied unit list.
        text.replace("\nLTR;l;L;", "\nLTR;l;LITRE;");
        // The file is removed and written anew, and every edited byte must be written.
        QVERIFY(units.remove() && units.open(QIODevice::WriteOnly) && units.write(text) == text.size());
        units.close();
        QByteArray errors;
        // The broken source makes the generator exit with 1 and name the unit L on its error
        // output.
        QCOMPARE(generate(broken, tmp.filePath(QStringLiteral("b")), &errors), 1);
        QVERIFY2(errors.contains("the unit L,"), errors.constData());
        // Neither the database nor its temporary file is left in the output folder.
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("b/cs.sqlite"))));
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("b/cs.sqlite.tmp"))));
    }
};

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shipped_data.moc"

// The code-list database: the year-versioned lists named through cis_rok, the bare lists of 2004,
// the lists that do not change by year, and an English twin (suffix _enu) of every list with texts.
#include "datagen.h"
#include "tables.h"

#include <QFileInfo>

namespace datagen {

namespace {

// Describes one list to create: its base table name, columns and indexes. english says whether a
// second table with suffix _enu is filled with the English texts.
struct ListSpec
{
    QString base;
    std::vector<Column> columns;
    std::vector<TableIndex> indexes;
    bool english = true; // has an _enu twin
};

// These validity columns end every dated list, and rowsOf matches their names to give a missing
// start its default and a missing end empty text.
const Column kPlatnostOd{QStringLiteral("platnostod"), QStringLiteral("DATE")};
const Column kPlatnostDo{QStringLiteral("platnostdo"), QStringLiteral("DATE")};
const TableIndex kKodIndex{QStringLiteral("kod"), QStringLiteral("kod")};

// A dated list keyed by kod with the given text columns.
ListSpec datedList(const QString &base, const QString &kodType, std::vector<Column> texts)
{
    // Column order is kod, the texts, then platnostod and platnostdo; for example, krajina becomes
    // kod, popis, platnostod, platnostdo, with an index on kod.
    ListSpec spec{base, {{QStringLiteral("kod"), kodType}}, {kKodIndex}};
    spec.columns.insert(spec.columns.end(), texts.begin(), texts.end());
    spec.columns.push_back(kPlatnostOd);
    spec.columns.push_back(kPlatnostDo);
    return spec;
}

// These lists are built once bare and once per directory year. Five come from datedList; obchod
// has two code and text pairs indexed on kod1,kod2 together, and hmotnost has only kod. All keep
// the English default.
std::vector<ListSpec> yearLists()
{
    const Column popis{QStringLiteral("popis"), QStringLiteral("VARCHAR(255)")};
    ListSpec obchod{QStringLiteral("obchod"),
                    {{QStringLiteral("kod1"), QStringLiteral("VARCHAR(1)")},
                     {QStringLiteral("popis1"), QStringLiteral("VARCHAR(255)")},
                     {QStringLiteral("kod2"), QStringLiteral("VARCHAR(1)")},
                     {QStringLiteral("popis2"), QStringLiteral("VARCHAR(255)")},
                     kPlatnostOd,
                     kPlatnostDo},
                    {{QStringLiteral("kod1kod2"), QStringLiteral("kod1,kod2")}}};
    return {
        datedList(QStringLiteral("krajina"), QStringLiteral("VARCHAR(5)"), {popis}),
        datedList(QStringLiteral("krajinav"), QStringLiteral("VARCHAR(5)"), {popis}),
        datedList(QStringLiteral("region"), QStringLiteral("VARCHAR(5)"), {popis}),
        obchod,
        datedList(QStringLiteral("dod_podm"), QStringLiteral("VARCHAR(5)"),
                  {{QStringLiteral("vyznam"), QStringLiteral("VARCHAR(100)")},
                   {QStringLiteral("miesto"), QStringLiteral("VARCHAR(100)")}}),
        datedList(QStringLiteral("druh_dopravy"), QStringLiteral("VARCHAR(5)"), {popis}),
        {QStringLiteral("hmotnost"), {{QStringLiteral("kod"), QStringLiteral("VARCHAR(8)")}}, {kKodIndex}},
    };
}

// These lists are built once, named by their base alone; prah has no index and no English table.
std::vector<ListSpec> plainLists()
{
    return {
        {QStringLiteral("typ_hlasenia"), {{QStringLiteral("kod"), QStringLiteral("VARCHAR(1)")}}, {kKodIndex}},
        {QStringLiteral("cube"),
         {{QStringLiteral("kod"), QStringLiteral("VARCHAR(5)")},
          {QStringLiteral("popis"), QStringLiteral("VARCHAR(100)")}},
         {kKodIndex}},
        {QStringLiteral("mj"),
         {{QStringLiteral("kod"), QStringLiteral("VARCHAR(5)")},
          {QStringLiteral("kod1"), QStringLiteral("VARCHAR(5)")},
          {QStringLiteral("popis"), QStringLiteral("VARCHAR(100)")},
          {QStringLiteral("kodcn"), QStringLiteral("VARCHAR(15)")}},
         {kKodIndex}},
        {QStringLiteral("prah"),
         {{QStringLiteral("prah"), QStringLiteral("NUMERIC")},
          {QStringLiteral("euro"), QStringLiteral("INTEGER")},
          {QStringLiteral("rok"), QStringLiteral("INTEGER")},
          {QStringLiteral("zjedn"), QStringLiteral("INTEGER")}},
         {},
         false},
    };
}

// The rows of a source file for one language ("sk" or "en"). A column is taken from the header column of
// its name, or from name_sk / name_en (an empty text falls back to the other language); validity dates
// that the file does not carry default to the start of Intrastat in Slovakia and an open end.
QString rowsOf(const CsvTable &csv, const std::vector<Column> &columns, const QString &lang,
               std::vector<std::vector<QVariant>> &rows)
{
    // other is the fallback language: "sk" falls back to "en", and any other value falls back to
    // "sk".
    const QString other = lang == QLatin1String("sk") ? QStringLiteral("en") : QStringLiteral("sk");
    rows.clear();
    for (const QStringList &fields : csv.rows) {
        std::vector<QVariant> row;
        for (const Column &c : columns) {
            QString text;
            // An exact header match wins over the language columns, so a file with both popis and
            // popis_sk uses popis for both languages.
            if (const int i = csv.column(c.name); i >= 0) {
                text = fields.at(i);
            } else if (const int l = csv.column(c.name + QLatin1Char('_') + lang); l >= 0) {
                text = fields.at(l);
                if (const int o = csv.column(c.name + QLatin1Char('_') + other); text.trimmed().isEmpty() && o >= 0)
                    text = fields.at(o);
            } else if (c.name == kPlatnostOd.name) {
                text = QStringLiteral("2004-05-01");
            } else if (c.name != kPlatnostDo.name) {
                // Errors return at once, leaving rows holding the rows read so far; callers go
                // only by the returned text.
                return QStringLiteral("%1: no column %2").arg(csv.path, c.name);
            }
            QVariant value;
            // Every text, an empty end date included, goes through toColumnValue, and a refusal
            // names the file, text, type and column.
            if (!toColumnValue(c, text, value))
                return QStringLiteral("%1: %2 is not a valid %3 (%4)").arg(csv.path, text, c.type, c.name);
            row.push_back(value);
        }
        rows.push_back(std::move(row));
    }
    return {};
}

// Creates table (and table_enu) from the source file and fills them.
QString buildList(QSqlDatabase &db, const ListSpec &spec, const QString &table, const QString &source)
{
    CsvTable csv;
    QString error = readCsv(source, csv);
    std::vector<std::vector<QVariant>> rows;
    // The key column is id plus the base, e.g. idkrajina for krajina and for each of its year
    // tables.
    const QString key = QStringLiteral("id") + spec.base;
    const std::vector<std::pair<QString, QString>> variants =
        spec.english ? std::vector<std::pair<QString, QString>>{{table, QStringLiteral("sk")},
                                                                {table + QStringLiteral("_enu"), QStringLiteral("en")}}
                     : std::vector<std::pair<QString, QString>>{{table, QStringLiteral("sk")}};
    // Each variant rereads the rows in its own language into the same vector. After the first
    // error the remaining steps are skipped, though the loop still runs through.
    for (const auto &[name, lang] : variants) {
        if (error.isEmpty())
            error = rowsOf(csv, spec.columns, lang, rows);
        if (error.isEmpty())
            error = createTable(db, name, key, spec.columns, spec.indexes);
        if (error.isEmpty())
            error = insertRows(db, name, spec.columns, rows);
    }
    return error;
}

// The source of a year's list: lists/<base>-<year>.csv when the list of that year differs, else lists/<base>.csv.
QString sourceOf(const QDir &srcDir, const QString &base, int year)
{
    // For example, base krajina and year 2026 use lists/krajina-2026.csv if it exists, else
    // lists/krajina.csv; the bare tables look for year 2004 the same way.
    const QString own = srcDir.filePath(QStringLiteral("lists/%1-%2.csv").arg(base).arg(year));
    return QFileInfo::exists(own) ? own : srcDir.filePath(QStringLiteral("lists/%1.csv").arg(base));
}

// The year of the bare tables (no suffix), which serve when no directory row applies.
constexpr int kBareYear = 2004;

} // namespace

QString buildCodeLists(QSqlDatabase &db, const QDir &srcDir)
{
    QString error = runScript(db, srcDir.filePath(QStringLiteral("sql/cis_schema.sql")));
    CsvTable years;
    if (error.isEmpty())
        error = readCsv(srcDir.filePath(QStringLiteral("lists/cis_rok.csv")), years);
    // The bare entry comes first with an empty suffix, so base + tab names the bare tables by base
    // alone; it is kept out of cis_rok.
    std::vector<std::pair<int, QString>> directory{{kBareYear, QString()}};
    for (const QStringList &row : years.rows) {
        bool ok = false;
        // A missing rok or tab header gives column -1, so value() yields an empty string and the
        // row is rejected as bad. A failed read leaves no rows, so its error passes on.
        const int year = row.value(years.column(QStringLiteral("rok"))).toInt(&ok);
        const QString tab = row.value(years.column(QStringLiteral("tab"))).trimmed();
        if (!ok || !isPlainName(tab))
            return QStringLiteral("%1: bad directory row %2").arg(years.path, row.join(QLatin1Char(';')));
        directory.emplace_back(year, tab);
    }
    // Each entry builds every year list from its own source, so two directory rows give three sets
    // of seven lists, each with an _enu table.
    for (const auto &[year, tab] : directory) {
        for (const ListSpec &spec : yearLists()) {
            if (error.isEmpty())
                error = buildList(db, spec, spec.base + tab, sourceOf(srcDir, spec.base, year));
        }
    }
    std::vector<std::vector<QVariant>> directoryRows;
    for (const auto &[year, tab] : directory) {
        if (!tab.isEmpty())
            directoryRows.push_back({year, tab});
    }
    if (error.isEmpty())
        error = insertRows(db, QStringLiteral("cis_rok"),
                           {{QStringLiteral("rok"), QStringLiteral("INTEGER")}, {QStringLiteral("tab"), {}}},
                           directoryRows);
    // The plain lists and the version table follow the directory; each step runs only while no
    // error is set.
    for (const ListSpec &spec : plainLists()) {
        if (error.isEmpty())
            error = buildList(db, spec, spec.base, srcDir.filePath(QStringLiteral("lists/%1.csv").arg(spec.base)));
    }
    if (error.isEmpty())
        error = buildVersion(db, srcDir.filePath(QStringLiteral("lists/verzia.csv")));
    return error;
}

QString buildVersion(QSqlDatabase &db, const QString &source)
{
    CsvTable csv;
    QString error = readCsv(source, csv);
    const std::vector<Column> columns{{QStringLiteral("verzia"), QStringLiteral("VARCHAR(50)")},
                                      {QStringLiteral("popis"), QStringLiteral("VARCHAR(255)")}};
    std::vector<std::vector<QVariant>> sk;
    std::vector<std::vector<QVariant>> en;
    // The same file is read once per language, so both vectors have the same row count, and
    // en.front() exists whenever sk holds its one row.
    if (error.isEmpty())
        error = rowsOf(csv, columns, QStringLiteral("sk"), sk);
    if (error.isEmpty())
        error = rowsOf(csv, columns, QStringLiteral("en"), en);
    if (error.isEmpty() && sk.size() != 1)
        error = QStringLiteral("%1: one version row expected").arg(source);
    if (error.isEmpty()) {
        std::vector<QVariant> row = sk.front();
        // The row becomes verzia, Slovak popis, English popis: the English row's last value is its
        // popis, stored as popis_enu.
        row.push_back(en.front().back());
        error =
            insertRows(db, QStringLiteral("verzia"),
                       {columns[0], columns[1], {QStringLiteral("popis_enu"), QStringLiteral("VARCHAR(255)")}}, {row});
    }
    return error;
}

} // namespace datagen

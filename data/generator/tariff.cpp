// The tariff database: one table per year (cs<year>, named in cs_rok) built from cn/cn<year>.csv and the
// chapter 99 codes of cn/chapter99.csv, the empty base table cs, and English twins (suffix _enu).
#include "datagen.h"
#include "tables.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace datagen {

namespace {

// Width of one tariff line; longer texts continue on further lines of the same code.
constexpr int kLineWidth = 80;

struct TariffLine
{
    QString unit;
    QString sk;
    QString en;
};

std::vector<Column> tariffColumns()
{
    return {{QStringLiteral("cpolcsr"), QStringLiteral("VARCHAR(8)")},
            {QStringLiteral("cisrcs"), QStringLiteral("INTEGER")},
            {QStringLiteral("nazpolcs"), QStringLiteral("TEXT")},
            {QStringLiteral("mj"), QStringLiteral("VARCHAR(15)")},
            {QStringLiteral("m_od"), QStringLiteral("INTEGER")},
            {QStringLiteral("m_do"), QStringLiteral("INTEGER")}};
}

const std::vector<TableIndex> &tariffIndexes()
{
    // Look-ups by the code alone use this index too (it starts with the code).
    static const std::vector<TableIndex> indexes{{QStringLiteral("cpolcsrcisrcs"), QStringLiteral("cpolcsr,cisrcs")}};
    return indexes;
}

// The depth of a line, from its digits alone (the source has neither dashes nor the uncoded group lines):
// a heading (4 digits) 0; a subheading (6) ending in 0 is 1, otherwise 2 (it sits under an uncoded "- ..."
// group); a CN8 code ending in 00 keeps its subheading's depth, one ending in 0x or x0 (x not 0) is one
// deeper, any other (xy, both not 0) two deeper, under an uncoded group of its subheading.
int tariffDepth(const QString &code)
{
    if (code.size() < 6)
        return 0;
    const int subheading = code.at(5) == QLatin1Char('0') ? 1 : 2;
    if (code.size() < 8)
        return subheading;
    const bool seventhZero = code.at(6) == QLatin1Char('0');
    const bool eighthZero = code.at(7) == QLatin1Char('0');
    if (seventhZero && eighthZero)
        return subheading;
    if (seventhZero || eighthZero)
        return subheading + 1;
    return subheading + 2;
}

QString depthPrefix(const QString &code)
{
    return QStringLiteral("- ").repeated(tariffDepth(code));
}

} // namespace

QStringList wrapTariffText(const QString &prefix, const QString &text, int width)
{
    QStringList lines;
    QString line = prefix;
    bool empty = true;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (empty) {
            line += word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += QLatin1Char(' ') + word;
        } else {
            lines << line;
            line = word;
        }
        empty = false;
    }
    lines << line;
    return lines;
}

namespace {

QString readLines(const QString &path, const std::set<QString> &units, std::map<QString, TariffLine> &lines)
{
    static const QRegularExpression codePattern(QStringLiteral("^(\\d{4}|\\d{6}|\\d{8})$"));
    CsvTable csv;
    if (QString error = readCsv(path, csv); !error.isEmpty())
        return error;
    const int code = csv.column(QStringLiteral("code"));
    const int unit = csv.column(QStringLiteral("unit"));
    const int sk = csv.column(QStringLiteral("sk"));
    const int en = csv.column(QStringLiteral("en"));
    if (code < 0 || unit < 0 || sk < 0 || en < 0)
        return QStringLiteral("%1: the columns are code;unit;sk;en").arg(path);
    for (const QStringList &row : csv.rows) {
        const QString c = row.at(code).trimmed();
        const QString u = row.at(unit).trimmed();
        if (!codePattern.match(c).hasMatch())
            return QStringLiteral("%1: bad code %2").arg(path, c);
        if (!u.isEmpty() && !units.count(u))
            return QStringLiteral("%1: code %2 has the unit %3, which the unit list lacks").arg(path, c, u);
        const QString english = row.at(en).simplified();
        const QString slovak = row.at(sk).simplified();
        if (!lines.emplace(c, TariffLine{u, slovak.isEmpty() ? english : slovak, english.isEmpty() ? slovak : english})
                 .second)
            return QStringLiteral("%1: code %2 given twice").arg(path, c);
    }
    return {};
}

// Rows of one language's table: every code with its text wrapped over lines 1, 2, ...; the unit on each line.
std::vector<std::vector<QVariant>> tariffRows(const std::map<QString, TariffLine> &lines, bool english)
{
    std::vector<std::vector<QVariant>> rows;
    for (const auto &[code, line] : lines) {
        const QStringList texts = wrapTariffText(depthPrefix(code), english ? line.en : line.sk, kLineWidth);
        for (qsizetype i = 0; i < texts.size(); ++i)
            rows.push_back({code, int(i + 1), texts.at(i), line.unit.isEmpty() ? QVariant() : QVariant(line.unit),
                            QVariant(), QVariant()});
    }
    return rows;
}

QString buildTariffTable(QSqlDatabase &db, const QString &table, const std::map<QString, TariffLine> &lines)
{
    QString error;
    for (const bool english : {false, true}) {
        const QString name = english ? table + QStringLiteral("_enu") : table;
        if (error.isEmpty())
            error = createTable(db, name, QStringLiteral("idcs"), tariffColumns(), tariffIndexes());
        if (error.isEmpty())
            error = insertRows(db, name, tariffColumns(), tariffRows(lines, english));
    }
    return error;
}

} // namespace

QString buildTariff(QSqlDatabase &db, const QDir &srcDir)
{
    QString error = runScript(db, srcDir.filePath(QStringLiteral("sql/cs_schema.sql")));
    CsvTable unitList;
    if (error.isEmpty())
        error = readCsv(srcDir.filePath(QStringLiteral("lists/mj.csv")), unitList);
    std::set<QString> units;
    for (const QStringList &row : unitList.rows)
        units.insert(row.value(unitList.column(QStringLiteral("kodcn"))).trimmed());

    // The base table serves when no directory row applies; there is no tariff before the first year here.
    if (error.isEmpty())
        error = buildTariffTable(db, QStringLiteral("cs"), {});

    static const QRegularExpression yearFile(QStringLiteral("^cn(\\d{4})\\.csv$"));
    const QDir cnDir(srcDir.filePath(QStringLiteral("cn")));
    std::vector<std::vector<QVariant>> directory;
    for (const QString &file : cnDir.entryList({QStringLiteral("cn*.csv")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = yearFile.match(file);
        if (!m.hasMatch() || !error.isEmpty())
            continue;
        std::map<QString, TariffLine> lines;
        error = readLines(cnDir.filePath(file), units, lines);
        if (error.isEmpty())
            error = readLines(cnDir.filePath(QStringLiteral("chapter99.csv")), units, lines);
        const QString table = QStringLiteral("cs") + m.captured(1);
        if (error.isEmpty())
            error = buildTariffTable(db, table, lines);
        directory.push_back({m.captured(1).toInt(), table});
    }
    if (error.isEmpty() && directory.empty())
        error = QStringLiteral("%1: no tariff year (cnYYYY.csv)").arg(cnDir.path());
    if (error.isEmpty())
        error =
            insertRows(db, QStringLiteral("cs_rok"),
                       {{QStringLiteral("rok"), QStringLiteral("INTEGER")}, {QStringLiteral("tab"), {}}}, directory);
    if (error.isEmpty())
        error = buildVersion(db, cnDir.filePath(QStringLiteral("verzia.csv")));
    return error;
}

} // namespace datagen

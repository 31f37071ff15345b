#include "declarations/cumulation.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/row_batch.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/transaction.h"
#include "codelists/code_list_access.h"
#include "declarations/declaration_records.h"
#include "declarations/item_store.h"
#include "declarations/special_codes.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <numeric>
#include <span>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TKumulacia)
};

const QString kCode9950 = QStringLiteral("99500000");

// The grouping columns in the order groups are compared (and asked about).
constexpr const char *kGroupColumns[] = {"kod",     "stodosl", "regurc", "stpov",  "obchod1",  "obchod2",
                                         "doprava", "dodpodm", "sturc",  "regpov", "partnerid"};
constexpr QString TKumul::*kGroupFields[] = {&TKumul::kod,     &TKumul::stodosl, &TKumul::regurc,   &TKumul::stpov,
                                             &TKumul::obchod1, &TKumul::obchod2, &TKumul::doprava,  &TKumul::dodpodm,
                                             &TKumul::sturc,   &TKumul::regpov,  &TKumul::partnerid};
static_assert(std::size(kGroupColumns) == std::size(kGroupFields));

// Whether a grouping column (by its place above) belongs to the flow's key: dispatches leave out the
// arrival's member state and region, arrivals the dispatch's member state, region and partner.
bool inFlowKey(size_t column, bool dispatch)
{
    return dispatch ? column != 1 && column != 2 : column < 8;
}

// The flow's key columns as one text, for look-ups.
QString flowKey(const TKumul &a, bool dispatch)
{
    const QChar sep(0x1f);
    const QString *const dispatchKey[] = {&a.kod,     &a.stpov, &a.obchod1, &a.obchod2,  &a.doprava,
                                          &a.dodpodm, &a.sturc, &a.regpov,  &a.partnerid};
    const QString *const arrivalKey[] = {&a.kod,     &a.stpov,   &a.obchod1, &a.obchod2,
                                         &a.doprava, &a.dodpodm, &a.stodosl, &a.regurc};
    const auto parts =
        dispatch ? std::span<const QString *const>(dispatchKey) : std::span<const QString *const>(arrivalKey);
    qsizetype size = 0;
    for (const QString *f : parts)
        size += f->size() + 1;
    QString k;
    k.reserve(size);
    for (const QString *f : parts)
        k.append(*f).append(sep);
    k.chop(1);
    return k;
}

// A stored change time as its text "YYYY-MM-DD HH:MM:SS", which orders as the times do; empty when the column
// holds no time. The usual stored form is checked in its UTF-8 text; any other goes through the general reading.
QString changeTime(const RowReader &row, int column)
{
    if (row.isNull(column))
        return {};
    const QByteArrayView t = row.text(column);
    const auto digits = [&t](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':') {
        const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2), mi = digits(14, 2),
                  se = digits(17, 2);
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && se >= 0 && QDate::isValid(y, mo, d) &&
            QTime::isValid(h, mi, se))
            return QString::fromLatin1(t);
    }
    const QDateTime dt = dateTimeFromSql(row.value(column));
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Same member state (and, for dispatches, partner).
bool sameMemberState(const TKumul &a, const TKumul &b, bool dispatch)
{
    if (dispatch)
        return a.sturc == b.sturc && a.partnerid == b.partnerid;
    return a.stodosl == b.stodosl;
}

// The grouping columns of a row as the numbers of their texts, for hashing.
struct FieldKey
{
    std::array<int, 11> ids;
    bool operator==(const FieldKey &) const = default;
};

size_t qHash(const FieldKey &key, size_t salt = 0)
{
    return qHashRange(key.ids.begin(), key.ids.end(), salt);
}

QString text(const QSqlQuery &q, int i)
{
    return q.value(i).toString();
}

// Runs head + count parts separated by commas + tail, a few hundred parts a statement; each(sql, i) appends
// part i. The parts are numbers written here, never outside text: one statement carries many rows, where a
// statement a row would cost its own round through the driver.
template <typename Each>
void execForEach(const QSqlDatabase &db, const QString &head, const QString &tail, qsizetype count, Each each)
{
    constexpr qsizetype kParts = 500;
    QSqlQuery q(db);
    QString sql;
    for (qsizetype from = 0; from < count; from += kParts) {
        sql = head;
        const qsizetype to = std::min(count, from + kParts);
        for (qsizetype i = from; i < to; ++i) {
            if (i > from)
                sql += QLatin1Char(',');
            each(sql, i);
        }
        execOrThrow(q, sql + tail);
    }
}

} // namespace

std::optional<QString> FixedCumulationAnswers::askDescription(const KumQuestion &, const QList<KumPopisRow> &rows,
                                                              const QString &initial)
{
    if (!initial.isEmpty())
        return initial;
    for (const KumPopisRow &r : rows)
        if (!r.opis.trimmed().isEmpty())
            return r.opis;
    return QString();
}

std::optional<QString> checkKumPopis(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Texts::tr("Popis musí byť vyplnený");
    return std::nullopt;
}

// Display texts of the code lists of the declaration year, valid today: code -> "code-description".
KumCodeTexts KumCodeTexts::load(Tdm &dm, int year)
{
    KumCodeTexts t;
    const CodeListAccess cla(dm);
    // The details only explain the question: a code list that cannot be read shows its codes empty.
    const auto fill = [&](const char *base, QHash<QString, QString> &into,
                          const std::function<std::pair<QString, QString>(const QSqlQuery &)> &entry) {
        try {
            QSqlQuery q = cla.ValidRows(year, QLatin1String(base));
            while (q.next()) {
                const auto [kod, shown] = entry(q);
                into.insert(kod, shown);
            }
        } catch (const SqlError &) {
            into.clear();
        }
    };
    const auto plain = [](const QSqlQuery &q) {
        const QString kod = q.value(QStringLiteral("kod")).toString();
        return std::pair(kod, kod + QLatin1Char('-') + q.value(QStringLiteral("popis")).toString());
    };
    fill("krajina", t.krajina, plain);
    fill("krajinav", t.krajinav, plain);
    fill("region", t.region, plain);
    fill("druh_dopravy", t.doprava, plain);
    fill("dod_podm", t.dodpodm, [](const QSqlQuery &q) {
        const QString kod = q.value(QStringLiteral("kod")).toString();
        return std::pair(kod, kod + QLatin1Char('-') + q.value(QStringLiteral("vyznam")).toString() + QLatin1Char(' ') +
                                  q.value(QStringLiteral("miesto")).toString());
    });
    fill("obchod", t.obchod, [](const QSqlQuery &q) {
        const QString k1 = q.value(QStringLiteral("kod1")).toString();
        const QString k2 = q.value(QStringLiteral("kod2")).toString();
        const QString p1 = q.value(QStringLiteral("popis1")).toString();
        const QString p2 = q.value(QStringLiteral("popis2")).toString();
        return std::pair(k1 + QLatin1Char(',') + k2,
                         k2 == QLatin1String("0")
                             ? k1 + QLatin1Char('-') + p1
                             : k1 + QLatin1Char(',') + k2 + QLatin1Char('-') + p1 + QLatin1Char(',') + p2);
    });
    return t;
}

namespace {

QList<KumulaciaRow> cumulatedSources(Tdm &dm, qint64 idhl)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT polozka,opis,kod,suma,stodosl,sturc,regurc,regpov,stpov,hmotnost,mnozstvo,"
                                     "obchod1,obchod2,doprava,dodpodm,faktura,poznamka,partnerid FROM kumulacia "
                                     "WHERE idhlasenie=:id ORDER BY idkumulacia"));
    q.bindValue(QStringLiteral(":id"), idhl);
    execOrThrow(q);
    QList<KumulaciaRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), text(q, 1), text(q, 2), q.value(3).toDouble(), text(q, 4), text(q, 5),
                     text(q, 6), text(q, 7), text(q, 8), q.value(9).toDouble(), q.value(10).toDouble(), text(q, 11),
                     text(q, 12), text(q, 13), text(q, 14), text(q, 15), text(q, 16), text(q, 17)});
    return rows;
}

int declarationYearOfItem(Tdm &dm, qint64 idhl)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT nrok FROM hlasenie WHERE idhlasenie=:id"));
    q.bindValue(QStringLiteral(":id"), idhl);
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

Outcome<CumulatedSources> ReadCumulatedSources(Tdm &dm, qint64 idhl)
{
    return sqlBoundary([&]() -> Outcome<CumulatedSources> {
        CumulatedSources sources;
        sources.rows = cumulatedSources(dm, idhl);
        sources.year = declarationYearOfItem(dm, idhl);
        sources.texts = KumCodeTexts::load(dm, sources.year);
        return sources;
    });
}

THlIdent identOf(const DeclarationKey &key, int zjedn)
{
    THlIdent ident;
    ident.subjekt = key.subjekt;
    ident.typ_hlasenia = key.typ_hlasenia;
    ident.por_cislo = key.por_cislo;
    ident.nrok = key.nrok;
    ident.nmesiac = key.nmesiac;
    ident.pobocka = key.pobocka;
    ident.zjedn = zjedn;
    return ident;
}

namespace {

Result cumulateChecked(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key,
                       const std::function<void()> &step)
{
    const std::optional<DeclarationState> state = ReadDeclarationState(dm, key);
    if (!state)
        return Result::failure(Problems{});
    const int zjedn = state->zjedn;
    if (state->stav != 0 || state->oprava > 0) {
        prompter.inform(Texts::tr("Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať"));
        return Result::failure(Problems{});
    }
    if (zjedn == KindNil || zjedn == KindCancellation) {
        prompter.inform(Texts::tr("Nulové alebo zrušené hlásenie nie je možné kumulovať"));
        return Result::failure(Problems{});
    }
    TKumulacia engine(dm, &asker);
    engine.processEvents = step;
    engine.StartKum(identOf(key, zjedn));
    prompter.inform(Texts::tr("Kumulácia ukončená"));
    return Done{};
}

} // namespace

Result cumulateDeclaration(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key,
                           const std::function<void()> &step)
{
    return sqlBoundary([&] { return cumulateChecked(dm, prompter, asker, key, step); });
}

TKumulacia::TKumulacia(Tdm &dm, CumulationAsker *asker) : m_dm(dm), m_asker(asker) {}

bool TKumulacia::dispatch() const
{
    return m_ident.typ_hlasenia == QLatin1String("O");
}

void TKumulacia::tick(int &n) const
{
    if (n++ % kStepRows == 0 && processEvents)
        processEvents();
}

int TKumulacia::FindKumData1(const TKumul &Rec, bool Code99) const
{
    if (!Code99 && IsCode9950(Rec.kod))
        return -1;
    return findGroup(flowKey(Rec, dispatch()));
}

void TKumulacia::rebuildIndex() const
{
    if (m_indexSize == m_kumlist.size() && !m_indexDirty)
        return;
    m_index.clear();
    m_groups9950.clear();
    for (int i = int(m_kumlist.size()) - 1; i >= 0; --i)
        if (!m_kumlist[i].Code9950)
            m_index.insert(flowKey(m_kumlist[i], dispatch()), i);
    for (int i = 0; i < m_kumlist.size(); ++i)
        if (m_kumlist[i].Code9950)
            m_groups9950.append(i);
    m_indexSize = m_kumlist.size();
    m_indexDirty = false;
}

int TKumulacia::findGroup(const QString &key) const
{
    rebuildIndex();
    return m_index.value(key, -1);
}

int TKumulacia::FindKumData1_9950(const TKumul &Rec) const
{
    rebuildIndex();
    for (const int i : std::as_const(m_groups9950))
        if (sameMemberState(m_kumlist[i], Rec, dispatch()))
            return i;
    return -1;
}

TKumul *TKumulacia::FindKumData_9950(const TKumul &Rec)
{
    const int i = FindKumData1_9950(Rec);
    return i < 0 ? nullptr : &m_kumlist[i];
}

void TKumulacia::InitList()
{
    for (TKumul &g : m_kumlist) {
        g.Calculated = false;
        g.suma = g.mnozstvo = g.hmotnost = 0;
    }
}

bool TKumulacia::GetKumData(TKumul &Rec)
{
    return kumData(Rec, IsCode9950(Rec.kod) ? -1 : findGroup(flowKey(Rec, dispatch())));
}

bool TKumulacia::kumData(TKumul &Rec, int group)
{
    if (const int i = group; i >= 0) {
        TKumul &g = m_kumlist[i];
        const bool later = g.Calculated;
        if (!later) {
            g.suma = m_totals[i].suma;
            g.mnozstvo = m_totals[i].mnozstvo;
            g.hmotnost = m_totals[i].hmotnost;
            g.Calculated = true;
        }
        Rec.suma = g.suma;
        Rec.mnozstvo = g.mnozstvo;
        Rec.hmotnost = g.hmotnost;
        Rec.Memo = g.Memo;
        return later;
    }
    // Codes of the 98 and 99 families other than 99500000 keep their own code.
    if (belowThreshold(Rec)) {
        if (TKumul *h = FindKumData_9950(Rec)) {
            if (h->Calculated)
                Rec.suma = h->suma;
            else
                h->suma += Rec.suma;
            return true;
        }
    }
    return false;
}

bool TKumulacia::belowThreshold(const TKumul &rec) const
{
    return m_hasLimit && !IsCode98or99(rec.kod) && (rec.suma <= m_limit || IsCode9950(rec.kod));
}

TKumul TKumulacia::itemOf(const GroupFields &fields) const
{
    TKumul k;
    for (size_t c = 0; c < fields.size(); ++c)
        k.*kGroupFields[c] = fields[c];
    k.typ_hlasenia = m_ident.typ_hlasenia;
    k.subjekt = m_ident.subjekt;
    k.pobocka = m_ident.pobocka;
    k.nrok = m_ident.nrok;
    k.nmesiac = m_ident.nmesiac;
    k.por_cislo = m_ident.por_cislo;
    return k;
}

QString TKumulacia::stateKey(const TKumul &item) const
{
    const QChar sep(0x1f);
    return dispatch() ? item.kod + sep + item.sturc + sep + item.partnerid : item.kod + sep + item.stodosl;
}

void TKumulacia::Pick::merge(const Pick &other)
{
    if (other.first < 0)
        return;
    if (first < 0) {
        *this = other;
        return;
    }
    if (other.first < first) {
        first = other.first;
        stav = other.stav;
        zjedn = other.zjedn;
        oprava = other.oprava;
        stavpolprint = other.stavpolprint;
    }
    // A later change wins; of equal changes, or when neither has one, the earlier row.
    const bool later = other.changed.isEmpty() || changed.isEmpty()
                           ? !other.changed.isEmpty() || (changed.isEmpty() && other.latest < latest)
                           : other.changed > changed || (other.changed == changed && other.latest < latest);
    if (later) {
        latest = other.latest;
        changed = other.changed;
        dzmena = other.dzmena;
        uzmena = other.uzmena;
    }
}

TKumulacia::GroupFields TKumulacia::fieldsOf(const FieldIds &ids) const
{
    GroupFields fields;
    for (size_t c = 0; c < fields.size(); ++c)
        fields[c] = m_pool[ids[c]];
    return fields;
}

// One pass over the declaration's rows in item order: of the sent ones only their highest number (m_sentMax),
// of the unsent ones the rest. Per run of equal grouping columns it counts the rows (and those
// below the threshold or small); per flow key it sums the values and keeps the description and what a resulting
// item takes from its members; per row it keeps what numbering needs (m_rows). Only the runs that can form a
// group or hold small items are kept for the questions. The texts of the grouping columns are kept once each.
void TKumulacia::readRows()
{
    m_runs.clear();
    m_stateSums.clear();
    m_rows.clear();
    m_keyList.clear();
    m_smallPicks.clear();
    m_pool.clear();
    const bool disp = dispatch();
    QStringList columns;
    for (const char *column : kGroupColumns)
        columns << QLatin1String(column);
    const std::unique_ptr<RowReader> rows = SqlDialect::of(m_dm.db()).readRows(
        m_dm.db(),
        QStringLiteral("SELECT idhlasenie,polozka,zjedn,stav,oprava,stavpolprint,dzmena,uzmena,") +
            columns.join(QLatin1Char(',')) +
            QStringLiteral(",suma,mnozstvo,hmotnost,opis,stavpol FROM hlasenie WHERE subjekt=? AND typ_hlasenia=? "
                           "AND nrok=? AND nmesiac=? AND por_cislo=? AND pobocka=? ORDER BY polozka,idhlasenie"),
        {m_ident.subjekt, m_ident.typ_hlasenia, m_ident.nrok, m_ident.nmesiac, m_ident.por_cislo, m_ident.pobocka});
    constexpr int cDzmena = 6, cUzmena = 7, cFields = 8, cSuma = cFields + int(std::size(kGroupColumns)),
                  cMnozstvo = cSuma + 1, cHmotnost = cSuma + 2, cOpis = cSuma + 3, cStavpol = cSuma + 4;
    qint64 sentMax = 0;
    bool sentWhole = true;
    QList<Run> runs;
    QHash<FieldKey, int> runIndex, keyIndex;
    QHash<QByteArray, int> textIds; // the texts of m_pool in UTF-8
    QList<QByteArray> texts;
    QList<QByteArray> opis; // per key while reading: its first non-empty description in UTF-8
    FieldIds lastIds;
    lastIds.fill(-1);
    int n = 0;
    while (rows->next()) {
        tick(n);
        if (rows->isNull(cStavpol))
            continue;
        if (!rows->isWhole(cStavpol)) {
            sentWhole = false; // compared as the database compares it, by the statement
            continue;
        }
        if (rows->integer(cStavpol) != 0) {
            if (rows->isWhole(1))
                sentMax = std::max(sentMax, rows->integer(1));
            else if (!rows->isNull(1))
                sentWhole = false;
            continue;
        }
        FieldIds ids;
        for (size_t c = 0; c < ids.size(); ++c) {
            const QByteArrayView value = rows->text(cFields + int(c));
            if (lastIds[c] < 0 || value != texts[lastIds[c]]) {
                auto it = textIds.constFind(QByteArray::fromRawData(value.data(), value.size()));
                if (it == textIds.cend()) {
                    texts.append(value.toByteArray());
                    it = textIds.insert(texts.last(), int(m_pool.size()));
                    m_pool.append(QString::fromUtf8(value));
                }
                lastIds[c] = *it;
            }
            ids[c] = lastIds[c];
        }
        auto found = runIndex.constFind(FieldKey{ids});
        if (found == runIndex.cend()) {
            FieldIds keyIds = ids;
            for (size_t c = 0; c < keyIds.size(); ++c)
                if (!inFlowKey(c, disp))
                    keyIds[c] = -1;
            auto key = keyIndex.constFind(FieldKey{keyIds});
            if (key == keyIndex.cend()) {
                key = keyIndex.insert(FieldKey{keyIds}, int(m_keyList.size()));
                m_keyList.append(KeyInfo{});
                m_keyList.last().fields = ids;
                opis.append(QByteArray());
                if (m_hasLimit)
                    m_smallPicks.append(Pick{});
            }
            found = runIndex.insert(FieldKey{ids}, int(runs.size()));
            runs.append({ids, *key, IsCode9950(m_pool[ids[0]])});
        }
        Run &run = runs[*found];
        KeyInfo &key = m_keyList[run.key];
        const double suma = rows->real(cSuma);
        const bool below = m_hasLimit && suma <= m_limit;
        const bool small = m_hasLimit && (below || run.code9950);
        ++run.rows;
        run.below += below;
        run.small += small;
        ++key.rows;
        key.totals.suma += suma;
        key.totals.mnozstvo += rows->real(cMnozstvo);
        key.totals.hmotnost += rows->real(cHmotnost);
        const QByteArrayView text = rows->text(cOpis);
        QByteArray &first = opis[run.key];
        if (first.isEmpty())
            first = text.toByteArray();
        else if (text != first)
            key.totals.sameOpis = false;
        const bool whole = rows->isWhole(1);
        const int zjedn = int(rows->integer(2));
        const bool skipped = zjedn > KindSimplified;
        const int position = int(m_rows.size());
        m_rows.append({rows->integer(0), whole ? rows->integer(1) : 0, suma, run.key, whole, small, skipped});
        if (skipped)
            continue;
        // The first row gives the states; a later one with a later change gives its change.
        const QString changed = changeTime(*rows, cDzmena);
        const auto offer = [&](Pick &pick) {
            if (pick.first < 0) {
                pick.first = position;
                pick.stav = int(rows->integer(3));
                pick.zjedn = zjedn;
                pick.oprava = int(rows->integer(4));
                pick.stavpolprint = int(rows->integer(5));
            } else if (changed.isEmpty() || (!pick.changed.isEmpty() && changed <= pick.changed)) {
                return;
            }
            pick.latest = position;
            pick.changed = changed;
            pick.dzmena = rows->value(cDzmena);
            pick.uzmena = rows->value(cUzmena);
        };
        offer(key.pick);
        if (small)
            offer(m_smallPicks[run.key]);
    }
    m_sentMax.reset();
    if (sentWhole && sentMax <= std::numeric_limits<int>::max())
        m_sentMax = int(sentMax);
    for (int k = 0; k < m_keyList.size(); ++k)
        m_keyList[k].totals.opis = QString::fromUtf8(opis[k]);
    for (Run &run : runs)
        if (run.rows >= 2 || run.small > 0)
            m_runs.append(run);
    runs = {};
    if (m_hasLimit && m_ident.zjedn != KindFull)
        sumStates();
    std::sort(m_runs.begin(), m_runs.end(), [this](const Run &a, const Run &b) {
        for (size_t c = 0; c < a.fields.size(); ++c)
            if (const int cmp = QString::compare(m_pool[a.fields[c]], m_pool[b.fields[c]]))
                return cmp < 0;
        return false;
    });
}

// Simplified declarations: the value by code and member state, added up in the order of the flow keys' texts and,
// within a key, in item order.
void TKumulacia::sumStates()
{
    const bool disp = dispatch();
    QList<int> order(m_keyList.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t c = 0; c < std::size(kGroupColumns); ++c) {
            if (!inFlowKey(c, disp))
                continue;
            if (const int cmp = QString::compare(m_pool[m_keyList[a].fields[c]], m_pool[m_keyList[b].fields[c]]))
                return cmp < 0;
        }
        return false;
    });
    QList<int> start(m_keyList.size() + 1);
    QList<int> rank(m_keyList.size());
    for (int i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    for (const RowRef &row : std::as_const(m_rows))
        ++start[rank[row.key] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    QList<int> byKey(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        byKey[start[rank[m_rows[i].key]]++] = i;
    QString state;
    int stateOf = -1;
    for (const int i : std::as_const(byKey)) {
        const RowRef &row = m_rows[i];
        if (row.key != stateOf) {
            stateOf = row.key;
            state = stateKey(itemOf(fieldsOf(m_keyList[row.key].fields)));
        }
        m_stateSums[state] += row.suma;
    }
}

// The unsent rows of a group in item order: by the flow's key, or (simplified declarations) by the code and
// the member state only. Read when a question shows them.
QList<KumPopisRow> TKumulacia::groupRows(const TKumul &group, bool fullKey) const
{
    const bool disp = dispatch();
    QStringList conditions, values, fieldValues;
    for (size_t c = 0; c < std::size(kGroupColumns); ++c) {
        const bool memberState = c == 0 || (disp ? c == 8 || c == 10 : c == 1);
        if (fullKey ? inFlowKey(c, disp) : memberState) {
            conditions << QStringLiteral(" AND COALESCE(%1,'')=:%1").arg(QLatin1String(kGroupColumns[c]));
            values << QLatin1Char(':') + QLatin1String(kGroupColumns[c]);
            fieldValues << group.*kGroupFields[c];
        }
    }
    QSqlQuery q(m_dm.db());
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT opis,suma,mnozstvo,hmotnost FROM hlasenie WHERE") +
                          DeclarationKey::where() + QStringLiteral("AND stavpol=0") + conditions.join(QString()) +
                          QStringLiteral(" ORDER BY polozka,idhlasenie"));
    m_ident.key().bind(q);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(values[i], fieldValues[i].isNull() ? QStringLiteral("") : fieldValues[i]);
    execOrThrow(q);
    QList<KumPopisRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return rows;
}

KumQuestion TKumulacia::question(const TKumul &g)
{
    if (!m_texts)
        m_texts = KumCodeTexts::load(m_dm, m_ident.nrok);
    KumQuestion q;
    q.dispatch = dispatch();
    q.simplified = m_ident.zjedn != KindFull;
    q.line1 = Texts::tr("Chcete kumulovať položky %1").arg(g.kod);
    q.line2 = (q.dispatch ? Texts::tr("hlásenia o vývoze tovaru v rámci EÚ č. %1 - %2/%3")
                          : Texts::tr("hlásenia o dovoze tovaru v rámci EÚ č. %1 - %2/%3"))
                  .arg(m_ident.por_cislo)
                  .arg(m_ident.nmesiac)
                  .arg(m_ident.nrok) +
              QStringLiteral(" ?");
    q.kod = g.kod;
    q.memberStateLabel = q.dispatch ? Texts::tr("Členský štát určenia") : Texts::tr("Členský štát zaslania");
    q.memberState = m_texts->krajina.value(q.dispatch ? g.sturc : g.stodosl);
    q.regionLabel = q.dispatch ? Texts::tr("Región pôvodu") : Texts::tr("Región určenia");
    q.region = m_texts->region.value(q.dispatch ? g.regpov : g.regurc);
    q.obchod = m_texts->obchodText(g.obchod1, g.obchod2);
    q.dodpodm = m_texts->dodpodm.value(g.dodpodm);
    q.doprava = m_texts->doprava.value(g.doprava);
    q.stpov = m_texts->krajinav.value(g.stpov);
    q.partnerid = g.partnerid;
    if (q.simplified)
        for (const KumPopisRow &r : groupRows(g, false))
            q.values.append(r.suma);
    return q;
}

// The description of a full-declaration group; false when the group is dropped.
bool TKumulacia::settleDescription(TKumul &group)
{
    const KeyTotals &totals = m_keyList[group.key].totals;
    const QString &first = totals.opis; // the first non-empty description
    const bool equal = totals.sameOpis;
    if ((equal && m_popisRovn) || (!equal && m_popisRozd)) {
        group.Memo = first;
        return true;
    }
    const std::optional<QString> memo =
        m_asker->askDescription(question(group), groupRows(group, true), equal ? first : QString());
    if (!memo)
        return false;
    group.Memo = *memo;
    return true;
}

void TKumulacia::formGroups()
{
    {
        const ProgramSettings settings = ProgramSettings::read(m_dm.db());
        m_popisRovn = settings.sameDescription;
        m_popisRozd = settings.differentDescription;
    }
    m_kumlist.reserve(std::count_if(m_runs.cbegin(), m_runs.cend(), [](const Run &run) { return run.rows > 1; }));
    AnswerState answer = AnswerState::Yes;
    int n = 0;
    for (const Run &run : std::as_const(m_runs)) {
        tick(n);
        if (run.rows == 1 || run.code9950)
            continue;
        TKumul g = itemOf(fieldsOf(run.fields));
        g.key = run.key;
        if (answer == AnswerState::Yes || answer == AnswerState::No)
            answer = m_asker->askGroup(question(g));
        if (IsStoresCode(g.kod)) {
            m_kumlist.append(g);
        } else if (answer == AnswerState::Yes || answer == AnswerState::YesToAll) {
            if (m_ident.zjedn != KindFull || settleDescription(g))
                m_kumlist.append(g);
        }
    }
}

void TKumulacia::thresholdPhase()
{
    const bool disp = dispatch();
    // Small: an item not above the threshold that no group gathers.
    bool isSmall = false;
    for (const Run &run : std::as_const(m_runs))
        if (run.below > 0 && !IsCode98or99(m_pool[run.fields[0]]) &&
            FindKumData1(itemOf(fieldsOf(run.fields)), true) < 0) {
            isSmall = true;
            break;
        }
    // Set aside the groups whose items together are not above the threshold.
    bool broken = false;
    for (TKumul &g : m_kumlist) {
        if (IsCode98or99(g.kod))
            continue;
        const double sum = m_ident.zjedn == KindFull ? m_keyList[g.key].totals.suma : m_stateSums.value(stateKey(g));
        if (sum <= m_limit) {
            g.kodkum = g.kod;
            g.kod = QStringLiteral("0");
            broken = true;
            m_indexDirty = true;
        }
    }
    bool fold = false;
    if (isSmall || broken) {
        const QString flow = (disp ? Texts::tr("hlásenia o vývoze tovaru v rámci EÚ č. %1 - %2/%3")
                                   : Texts::tr("hlásenia o dovoze tovaru v rámci EÚ č. %1 - %2/%3"))
                                 .arg(m_ident.por_cislo)
                                 .arg(m_ident.nmesiac)
                                 .arg(m_ident.nrok);
        const QString threshold = m_ident.nrok < 2009
                                      ? Texts::tr(" s hodnotou tovaru nepresahujúcou prah do položky %1")
                                      : Texts::tr(" s hodnotou tovaru nižšou ako prah do položky %1");
        fold = m_asker->askThreshold(Texts::tr("Chcete kumulovať položky %1").arg(QString()).trimmed(),
                                     flow + threshold.arg(kCode9950) + QStringLiteral(" ?"));
    }
    if (!fold) {
        for (TKumul &g : m_kumlist)
            if (g.kod == QLatin1String("0"))
                g.kod = g.kodkum;
        m_indexDirty = true;
        return;
    }
    int n = 0;
    for (const Run &run : std::as_const(m_runs)) {
        tick(n);
        if (run.small == 0)
            continue;
        const TKumul row = itemOf(fieldsOf(run.fields));
        if (IsCode98or99(row.kod) || FindKumData1(row, true) >= 0)
            continue;
        if (TKumul *h = FindKumData_9950(row)) {
            h->JustOne9950 = false;
            continue;
        }
        TKumul h;
        h.typ_hlasenia = m_ident.typ_hlasenia;
        h.kod = kCode9950;
        h.stodosl = row.stodosl;
        h.sturc = row.sturc;
        if (disp)
            h.partnerid = row.partnerid;
        h.Code9950 = true;
        h.JustOne9950 = run.small == 1;
        m_kumlist.append(h);
        m_indexDirty = true;
    }
    m_kumlist.removeIf([](const TKumul &g) { return g.kod == QLatin1String("0") || (g.Code9950 && g.JustOne9950); });
    m_indexDirty = true;
}

void TKumulacia::computeTotals()
{
    m_totals = QList<Sums>(m_kumlist.size());
    const bool disp = dispatch();
    for (int i = 0; i < m_kumlist.size(); ++i) {
        const TKumul &g = m_kumlist[i];
        if (g.Code9950)
            continue;
        const QString key = flowKey(g, disp);
        if (findGroup(key) != i)
            continue; // a later group of the same key gathers no rows
        m_totals[i] = m_keyList[g.key].totals;
    }
}

void TKumulacia::Kumuluj(const THlIdent &Ident, bool Kumulovat)
{
    m_kumlist.clear();
    m_indexDirty = true;
    m_totals.clear();
    m_ident = Ident;
    if (!Kumulovat)
        return;
    buildGroups();
    m_rows = {};
    m_keyList = {};
    m_smallPicks = {};
}

void TKumulacia::buildGroups()
{
    m_kumlist.clear();
    m_indexDirty = true;
    m_hasLimit = m_ident.nrok < 2022;
    m_limit = m_hasLimit ? Limit(m_dm, m_ident.nrok) : 0;
    readRows();
    formGroups();
    if (m_hasLimit)
        thresholdPhase();
    computeTotals();
    m_runs = {};
    m_stateSums = {};
    // Where the rows of each flow key go: its ordinary group, or for its small rows a "99500000" group.
    const bool disp = dispatch();
    for (KeyInfo &key : m_keyList) {
        const TKumul item = itemOf(fieldsOf(key.fields));
        key.group = IsCode9950(item.kod) ? -1 : findGroup(flowKey(item, disp));
        key.group9950 = key.group < 0 && m_hasLimit && !IsCode98or99(item.kod) ? FindKumData1_9950(item) : -1;
    }
}

void TKumulacia::StartKum(const THlIdent &ParIdent)
{
    m_ident = ParIdent;
    TransactionGuard tx(m_dm.db());
    const DeclarationKey key = ParIdent.key();
    {
        // Nothing to do without items, or when the first of them is not of a full or simplified declaration.
        QSqlQuery q(m_dm.db());
        SqlDialect::readForwardOnly(q);
        prepareOrThrow(q, QStringLiteral("SELECT zjedn FROM hlasenie WHERE") + DeclarationKey::where() +
                              QStringLiteral("AND (stavpol=0 OR stavpol=2) ORDER BY polozka,idhlasenie"));
        key.bind(q);
        execOrThrow(q);
        if (!q.next() || q.value(0).toInt() > KindSimplified)
            return;
    }
    buildGroups();
    // The unsent items are numbered after the highest sent one.
    int maxp = m_sentMax.value_or(0);
    if (!m_sentMax) {
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT MAX(polozka) AS maxp FROM hlasenie WHERE") + DeclarationKey::where() +
                              QStringLiteral("AND stavpol<>0"));
        key.bind(q);
        execOrThrow(q);
        if (q.next())
            maxp = q.value(0).toInt();
    }
    InitList();
    Counter = 1;
    writeItems(maxp);
    tx.commit();
}

// Over the unsent rows as they were read, in item order. Single items and resulting items are numbered from
// maxp + 1 in that order, the "99500000" items after them; a resulting item takes its states from its first
// member and its change from the latest one (ties keep the earlier member), as picked while reading.
//
// Every item is written under its final number at once, and no two rows of the declaration ever share a
// number. The resulting items' keys are taken first, so the members go to kumulacia under them and leave the
// declaration before anything is renumbered; then the single items whose number grows onto one still held are
// moved below zero, the single items take their numbers in ascending order (each number is free by then: its
// holder left, was moved, or is a single item that took a smaller number before), and the resulting items are
// inserted under their keys.
void TKumulacia::writeItems(int maxp)
{
    QList<Renumbered> renumbered;
    QList<Result> results(m_kumlist.size());
    QList<int> opened; // the ordinary groups in the order of their resulting items
    int n = 0;
    for (RowRef &row : m_rows) {
        tick(n);
        if (row.skipped)
            continue;
        KeyInfo &key = m_keyList[row.key];
        const int group = key.group;
        const int owner = group >= 0 ? group : row.small ? key.group9950 : -1;
        bool later = owner >= 0; // a later member of its group, or a member of a "99500000" group
        if (group >= 0) {
            TKumul &g = m_kumlist[group];
            later = g.Calculated;
            if (!later) {
                g.suma = m_totals[group].suma;
                g.mnozstvo = m_totals[group].mnozstvo;
                g.hmotnost = m_totals[group].hmotnost;
                g.Calculated = true;
            }
        } else if (owner >= 0 && !m_kumlist[owner].Calculated) {
            m_kumlist[owner].suma += row.suma;
        }
        if (!later) {
            const int number = maxp + Counter++;
            if (group >= 0) {
                results[group].number = number;
                opened.append(group);
            } else if (!row.whole || row.current != number) {
                renumbered.append({row.id, number, row.current, row.whole});
            }
        }
        if (owner < 0)
            continue;
        row.owner = owner;
        if (!key.pickTaken) {
            results[owner].pick.merge(group >= 0 ? key.pick : m_smallPicks[row.key]);
            key.pickTaken = true;
        }
    }
    m_keyList = {};
    m_smallPicks = {};
    for (int g = 0; g < m_kumlist.size(); ++g) {
        if (!m_kumlist[g].Code9950 || results[g].pick.first < 0)
            continue;
        results[g].number = maxp + Counter++;
        m_kumlist[g].Calculated = true;
        opened.append(g);
    }

    // The numbers the items take: maxp + 1 up to the last one given.
    const auto taken = [first = qint64(maxp) + 1, last = qint64(maxp) + Counter - 1](bool whole, qint64 number) {
        return whole && number >= first && number <= last;
    };
    const SqlDialect &dialect = SqlDialect::of(m_dm.db());
    const QList<qint64> keys =
        dialect.takeKeys(m_dm.db(), QStringLiteral("hlasenie"), QStringLiteral("idhlasenie"), opened.size());
    for (qsizetype i = 0; i < opened.size(); ++i)
        results[opened[i]].id = keys[i];
    moveSources(results, n);

    QList<qint64> moved;
    for (const Renumbered &r : std::as_const(renumbered)) {
        if (taken(r.whole, r.current) && r.current < r.number)
            moved.append(r.id);
    }
    execForEach(m_dm.db(), QStringLiteral("UPDATE hlasenie SET polozka=-polozka WHERE idhlasenie IN ("),
                QStringLiteral(")"), moved.size(), [&](QString &sql, qsizetype i) {
                    tick(n);
                    sql += QString::number(moved[i]);
                });

    QSqlQuery renumber(m_dm.db());
    prepareOrThrow(renumber, QStringLiteral("UPDATE hlasenie SET polozka=:polozka WHERE idhlasenie=:id"));
    for (const Renumbered &r : std::as_const(renumbered)) { // in ascending order of their new numbers
        tick(n);
        renumber.bindValue(0, r.number);
        renumber.bindValue(1, r.id);
        execOrThrow(renumber);
    }
    m_rows = {};
    insertResults(results, opened, n);
}

// Inserts the resulting items under their keys in the order of their numbers, a batch of rows a statement.
void TKumulacia::insertResults(const QList<Result> &results, const QList<int> &order, int &n)
{
    const bool disp = dispatch();
    const FlowColumns flow = flowColumns(disp);
    QStringList names = {QStringLiteral("idhlasenie"), QStringLiteral("typ_hlasenia"), QStringLiteral("subjekt"),
                         QStringLiteral("pobocka"),    QStringLiteral("nrok"),         QStringLiteral("nmesiac"),
                         QStringLiteral("por_cislo"),  QStringLiteral("polozka"),      QStringLiteral("opis"),
                         QStringLiteral("kod"),        QStringLiteral("suma"),         QLatin1String(flow.state),
                         QLatin1String(flow.region),   QStringLiteral("stpov"),        QStringLiteral("hmotnost"),
                         QStringLiteral("mnozstvo"),   QStringLiteral("obchod1"),      QStringLiteral("obchod2"),
                         QStringLiteral("doprava"),    QStringLiteral("dodpodm"),      QStringLiteral("stav"),
                         QStringLiteral("zjedn"),      QStringLiteral("oprava"),       QStringLiteral("dzmena"),
                         QStringLiteral("uzmena"),     QStringLiteral("stavpol"),      QStringLiteral("stavpolprint")};
    if (disp)
        names << QStringLiteral("partnerid");
    RowBatch batch(m_dm.db(), QStringLiteral("hlasenie"), names);
    const QVariant null(QMetaType::fromType<QString>());
    for (const int group : order) {
        tick(n);
        const Result &r = results[group];
        const TKumul &g = m_kumlist[group];
        const bool small = g.Code9950;
        QVariantList row = {r.id,
                            m_ident.typ_hlasenia,
                            m_ident.subjekt,
                            m_ident.pobocka,
                            m_ident.nrok,
                            m_ident.nmesiac,
                            m_ident.por_cislo,
                            r.number,
                            small ? null : textOrNull(g.Memo),
                            small ? QVariant(kCode9950) : textOrNull(g.kod),
                            g.suma,
                            textOrNull(disp ? g.sturc : g.stodosl),
                            small ? null : textOrNull(disp ? g.regpov : g.regurc),
                            small ? null : textOrNull(g.stpov),
                            small ? 0.0 : g.hmotnost,
                            small ? 0.0 : g.mnozstvo,
                            small ? null : textOrNull(g.obchod1),
                            small ? null : textOrNull(g.obchod2),
                            small ? null : textOrNull(g.doprava),
                            small ? null : textOrNull(g.dodpodm),
                            r.pick.stav,
                            r.pick.zjedn,
                            r.pick.oprava,
                            r.pick.changed.isEmpty() ? null : r.pick.dzmena,
                            r.pick.uzmena,
                            0,
                            r.pick.stavpolprint};
        if (disp)
            row << textOrNull(g.partnerid);
        batch.add(std::move(row));
    }
    batch.flush();
}

// Moves the members of the written groups to kumulacia under their resulting item's key, in item order. The
// pairs (member, key of its resulting item) are collected in a temporary table, then the database copies and
// deletes all the members in one statement each: empty texts become NULL and missing numbers 0, as for the
// items the engine writes itself.
void TKumulacia::moveSources(const QList<Result> &results, int &n)
{
    QSqlQuery q(m_dm.db());
    execOrThrow(q, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kumulacia_presun(poradie INTEGER PRIMARY KEY,"
                                  "idzdroj INTEGER,idvysledok INTEGER)"));
    execOrThrow(q, QStringLiteral("DELETE FROM kumulacia_presun"));
    RowBatch pairs(m_dm.db(), QStringLiteral("kumulacia_presun"),
                   {QStringLiteral("poradie"), QStringLiteral("idzdroj"), QStringLiteral("idvysledok")}, 300);
    qint64 order = 0;
    for (const RowRef &m : std::as_const(m_rows)) {
        if (m.owner < 0 || results[m.owner].number == 0) // a member of a group that got no resulting item stays
            continue;
        tick(n);
        pairs.add({order++, m.id, results[m.owner].id});
    }
    pairs.flush();
    QSqlQuery copy(m_dm.db());
    prepareOrThrow(copy, SqlDialect::of(m_dm.db()).structure(QStringLiteral(
                             "INSERT INTO kumulacia(idhlasenie,polozka,opis,kod,suma,stodosl,sturc,regurc,regpov,"
                             "stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,faktura,poznamka,partnerid) "
                             "SELECT p.idvysledok,h.polozka,NULLIF(h.opis,''),NULLIF(h.kod,''),"
                             "COALESCE(CAST(h.suma AS DOUBLE),0.0),NULLIF(h.stodosl,''),NULLIF(h.sturc,''),"
                             "NULLIF(h.regurc,''),NULLIF(h.regpov,''),NULLIF(h.stpov,''),"
                             "COALESCE(CAST(h.hmotnost AS DOUBLE),0.0),COALESCE(CAST(h.mnozstvo AS DOUBLE),0.0),"
                             "NULLIF(h.obchod1,''),NULLIF(h.obchod2,''),NULLIF(h.doprava,''),"
                             "NULLIF(h.dodpodm,''),NULLIF(h.faktura,''),NULLIF(h.poznamka,''),"
                             "NULLIF(h.partnerid,'') FROM kumulacia_presun p JOIN hlasenie h ON "
                             "h.idhlasenie=p.idzdroj ORDER BY p.poradie")));
    execOrThrow(copy);
    execOrThrow(q, QStringLiteral("DELETE FROM hlasenie WHERE idhlasenie IN (SELECT idzdroj FROM kumulacia_presun)"));
    // Emptied, not dropped: a table cannot be dropped while a caller's statement is still open.
    execOrThrow(q, QStringLiteral("DELETE FROM kumulacia_presun"));
}

#include "declarations/cumulation.h"

#include "app/data_module.h"
#include "app/prompter.h"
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

// A stored change time as its text "YYYY-MM-DD HH:MM:SS", which orders as the times do; empty when the value
// holds no time. The usual stored form is checked in place; any other goes through the general reading.
QString changeTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString t = value.toString();
    const auto digits = [&t](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            if (!t[i].isDigit())
                return -1;
            v = v * 10 + t[i].digitValue();
        }
        return v;
    };
    if (t.size() == 19 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-') && t[10] == QLatin1Char(' ') &&
        t[13] == QLatin1Char(':') && t[16] == QLatin1Char(':')) {
        const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2), mi = digits(14, 2),
                  se = digits(17, 2);
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && se >= 0 && QDate::isValid(y, mo, d) &&
            QTime::isValid(h, mi, se))
            return t;
    }
    const QDateTime dt = dateTimeFromSql(value);
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Same member state (and, for dispatches, partner).
bool sameMemberState(const TKumul &a, const TKumul &b, bool dispatch)
{
    if (dispatch)
        return a.sturc == b.sturc && a.partnerid == b.partnerid;
    return a.stodosl == b.stodosl;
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

TKumul *TKumulacia::FindKumData(const TKumul &Rec, bool Code99)
{
    const int i = FindKumData1(Rec, Code99);
    return i < 0 ? nullptr : &m_kumlist[i];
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

// One pass over the unsent rows ordered by the flow's key: the runs of equal grouping columns in their
// order, and per key of two or more rows its sums and its description. Only the runs that can form a
// group or hold small items are kept, so memory follows the number of groups, not of rows.
void TKumulacia::scanRows()
{
    m_runs.clear();
    m_keys.clear();
    m_stateSums.clear();
    const bool disp = dispatch();
    const bool simplifiedSums = m_hasLimit && m_ident.zjedn != KindFull;
    QStringList columns, order;
    for (size_t c = 0; c < std::size(kGroupColumns); ++c) {
        columns << QLatin1String(kGroupColumns[c]);
        if (inFlowKey(c, disp))
            order << QStringLiteral("COALESCE(%1,'')").arg(QLatin1String(kGroupColumns[c]));
    }
    QSqlQuery q(m_dm.db());
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                          QStringLiteral(",suma,mnozstvo,hmotnost,opis FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("AND stavpol=0 ORDER BY ") + order.join(QLatin1Char(',')) +
                          QStringLiteral(",polozka,idhlasenie"));
    m_ident.key().bind(q);
    execOrThrow(q);
    constexpr int cSuma = int(std::size(kGroupColumns)), cMnozstvo = cSuma + 1, cHmotnost = cSuma + 2,
                  cOpis = cSuma + 3;
    // The codes repeat from run to run: each distinct text kept is held once.
    QSet<QString> pool;
    const auto share = [&pool](const QString &value) {
        const auto it = pool.constFind(value);
        if (it != pool.cend())
            return *it;
        pool.insert(value);
        return value;
    };
    QList<Run> open; // the runs of the current key (mostly one)
    KeyTotals totals;
    int keyRows = 0;
    GroupFields previous;
    const auto closeKey = [&] {
        if (keyRows >= 2)
            m_keys.insert(flowKey(itemOf(open.first().fields), disp), totals);
        for (Run &run : open)
            if (run.rows >= 2 || run.small > 0) {
                for (QString &f : run.fields)
                    f = share(f);
                m_runs.append(std::move(run));
            }
        open.clear();
        totals = {};
        keyRows = 0;
    };
    int n = 0;
    while (q.next()) {
        tick(n);
        GroupFields fields;
        for (size_t c = 0; c < fields.size(); ++c)
            fields[c] = q.value(int(c)).toString();
        bool sameKey = keyRows > 0;
        for (size_t c = 0; sameKey && c < fields.size(); ++c)
            sameKey = !inFlowKey(c, disp) || fields[c] == previous[c];
        if (!sameKey)
            closeKey();
        const double suma = q.value(cSuma).toDouble();
        auto run = std::find_if(open.begin(), open.end(), [&fields](const Run &r) { return r.fields == fields; });
        if (run == open.end()) {
            open.append({fields, 0, 0, 0});
            run = open.end() - 1;
        }
        ++run->rows;
        if (m_hasLimit && suma <= m_limit)
            ++run->below;
        if (m_hasLimit && (suma <= m_limit || IsCode9950(fields[0])))
            ++run->small;
        totals.suma += suma;
        totals.mnozstvo += q.value(cMnozstvo).toDouble();
        totals.hmotnost += q.value(cHmotnost).toDouble();
        const QString opis = q.value(cOpis).toString();
        if (totals.opis.isEmpty())
            totals.opis = opis;
        else if (opis != totals.opis)
            totals.sameOpis = false;
        if (simplifiedSums)
            m_stateSums[stateKey(itemOf(fields))] += suma;
        ++keyRows;
        previous = std::move(fields);
    }
    closeKey();
    std::sort(m_runs.begin(), m_runs.end(), [](const Run &a, const Run &b) {
        return std::lexicographical_compare(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end());
    });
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
    const KeyTotals totals = m_keys.value(flowKey(group, dispatch()));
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
        if (run.rows == 1 || IsCode9950(run.fields[0]))
            continue;
        TKumul g = itemOf(run.fields);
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
        if (run.below > 0 && !IsCode98or99(run.fields[0]) && FindKumData1(itemOf(run.fields), true) < 0) {
            isSmall = true;
            break;
        }
    // Set aside the groups whose items together are not above the threshold.
    bool broken = false;
    for (TKumul &g : m_kumlist) {
        if (IsCode98or99(g.kod))
            continue;
        const double sum =
            m_ident.zjedn == KindFull ? m_keys.value(flowKey(g, disp)).suma : m_stateSums.value(stateKey(g));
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
        const TKumul row = itemOf(run.fields);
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
        m_totals[i] = m_keys.value(key);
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
}

void TKumulacia::buildGroups()
{
    m_kumlist.clear();
    m_indexDirty = true;
    m_hasLimit = m_ident.nrok < 2022;
    m_limit = m_hasLimit ? Limit(m_dm, m_ident.nrok) : 0;
    scanRows();
    formGroups();
    if (m_hasLimit)
        thresholdPhase();
    computeTotals();
    m_runs = {};
    m_stateSums = {};
}

void TKumulacia::StartKum(const THlIdent &ParIdent)
{
    m_ident = ParIdent;
    TransactionGuard tx(m_dm.db());
    const DeclarationKey key = ParIdent.key();
    int maxp = 0;
    {
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT MAX(polozka) AS maxp FROM hlasenie WHERE") + DeclarationKey::where() +
                              QStringLiteral("AND stavpol<>0"));
        key.bind(q);
        execOrThrow(q);
        if (q.next())
            maxp = q.value(0).toInt();
    }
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
    InitList();
    Counter = 1;
    writeItems(maxp);
    m_keys = {};
    tx.commit();
}

// One pass over the unsent rows in item order. Single items and resulting items are numbered from maxp + 1
// in that order, the "99500000" items after them; a resulting item takes its states from its first member and
// its change from the latest one (ties keep the earlier member). Only the id, group and number of a row are
// kept until the rows are written.
//
// Every item is written under its final number at once, and no two rows of the declaration ever share a
// number: first the rows that hold a number an earlier item is to take are moved below zero (the members, and
// the single items whose number grows), then the single items take their numbers in ascending order (each
// number is free by then: its holder was moved, or is a single item that took a smaller number before), then
// the resulting items are inserted and the members moved to kumulacia.
void TKumulacia::writeItems(int maxp)
{
    const bool disp = dispatch();
    QSqlQuery rows(m_dm.db());
    SqlDialect::readForwardOnly(rows);
    prepareOrThrow(rows, QStringLiteral("SELECT idhlasenie,polozka,kod,suma,stodosl,sturc,regurc,regpov,stpov,obchod1,"
                                        "obchod2,doprava,dodpodm,partnerid,stav,zjedn,oprava,stavpolprint,dzmena,"
                                        "uzmena FROM hlasenie WHERE") +
                             DeclarationKey::where() + QStringLiteral("AND stavpol=0 ORDER BY polozka,idhlasenie"));
    m_ident.key().bind(rows);
    execOrThrow(rows);
    QList<Member> members;
    QList<Renumbered> renumbered;
    QList<Result> results(m_kumlist.size());
    QList<int> opened; // the ordinary groups in the order of their resulting items
    int n = 0;
    while (rows.next()) {
        tick(n);
        const int zjedn = rows.value(15).toInt();
        if (zjedn > KindSimplified)
            continue;
        const qint64 id = rows.value(0).toLongLong();
        TKumul rec;
        rec.kod = text(rows, 2);
        rec.suma = rows.value(3).toDouble();
        rec.stodosl = text(rows, 4);
        rec.sturc = text(rows, 5);
        rec.regurc = text(rows, 6);
        rec.regpov = text(rows, 7);
        rec.stpov = text(rows, 8);
        rec.obchod1 = text(rows, 9);
        rec.obchod2 = text(rows, 10);
        rec.doprava = text(rows, 11);
        rec.dodpodm = text(rows, 12);
        rec.partnerid = text(rows, 13);
        const int group = IsCode9950(rec.kod) ? -1 : findGroup(flowKey(rec, disp));
        const int owner = group >= 0 ? group : belowThreshold(rec) ? FindKumData1_9950(rec) : -1;
        if (!kumData(rec, group)) {
            const int number = maxp + Counter++;
            if (group >= 0) {
                results[group].number = number;
                opened.append(group);
            } else {
                const QVariant polozka = rows.value(1);
                const bool whole = polozka.typeId() == QMetaType::LongLong || polozka.typeId() == QMetaType::Int;
                if (!whole || polozka.toLongLong() != number)
                    renumbered.append({id, number, whole ? polozka.toLongLong() : 0, whole});
            }
        }
        if (owner < 0)
            continue;
        const QVariant polozka = rows.value(1);
        const bool whole = polozka.typeId() == QMetaType::LongLong || polozka.typeId() == QMetaType::Int;
        members.append({id, owner, whole ? polozka.toLongLong() : 0, whole});
        Result &r = results[owner];
        const QVariant dzmena = rows.value(18);
        const QString changed = changeTime(dzmena);
        if (!r.hasMember) {
            r.hasMember = true;
            r.stav = rows.value(14).toInt();
            r.zjedn = zjedn;
            r.oprava = rows.value(16).toInt();
            r.stavpolprint = rows.value(17).toInt();
        } else if (changed.isEmpty() || (!r.changed.isEmpty() && changed <= r.changed)) {
            continue;
        }
        r.changed = changed;
        r.dzmena = dzmena;
        r.uzmena = rows.value(19);
    }
    rows.finish();
    for (int g = 0; g < m_kumlist.size(); ++g) {
        if (!m_kumlist[g].Code9950 || !results[g].hasMember)
            continue;
        results[g].number = maxp + Counter++;
        m_kumlist[g].Calculated = true;
        opened.append(g);
    }

    // The numbers the items take: maxp + 1 up to the last one given.
    const auto taken = [first = qint64(maxp) + 1, last = qint64(maxp) + Counter - 1](bool whole, qint64 number) {
        return whole && number >= first && number <= last;
    };
    QList<bool> written(m_kumlist.size());
    for (const int g : std::as_const(opened))
        written[g] = true;
    QList<qint64> moved;
    for (Member &m : members) {
        m.moved = written[m.group] && taken(m.whole, m.current);
        if (m.moved)
            moved.append(m.id);
    }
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
    QList<qint64> resultIds(m_kumlist.size());
    insertResults(results, opened, resultIds, n);
    moveSources(members, resultIds, n);
}

// Inserts the resulting items in the order of their numbers; resultIds learns the key of each.
void TKumulacia::insertResults(const QList<Result> &results, const QList<int> &order, QList<qint64> &resultIds, int &n)
{
    // The columns of a resulting item, bound by position in this order.
    enum Column {
        Typ,
        Subjekt,
        Pobocka,
        Nrok,
        Nmesiac,
        PorCislo,
        Polozka,
        Opis,
        Kod,
        Suma,
        State,
        Region,
        Stpov,
        Hmotnost,
        Mnozstvo,
        Obchod1,
        Obchod2,
        Doprava,
        Dodpodm,
        Stav,
        Zjedn,
        Oprava,
        Dzmena,
        Uzmena,
        Stavpol,
        Stavpolprint,
        PartnerId,
        ColumnCount
    };
    const bool disp = dispatch();
    const FlowColumns flow = flowColumns(disp);
    const int columns = disp ? ColumnCount : PartnerId;
    QStringList names = {QStringLiteral("typ_hlasenia"), QStringLiteral("subjekt"),      QStringLiteral("pobocka"),
                         QStringLiteral("nrok"),         QStringLiteral("nmesiac"),      QStringLiteral("por_cislo"),
                         QStringLiteral("polozka"),      QStringLiteral("opis"),         QStringLiteral("kod"),
                         QStringLiteral("suma"),         QLatin1String(flow.state),      QLatin1String(flow.region),
                         QStringLiteral("stpov"),        QStringLiteral("hmotnost"),     QStringLiteral("mnozstvo"),
                         QStringLiteral("obchod1"),      QStringLiteral("obchod2"),      QStringLiteral("doprava"),
                         QStringLiteral("dodpodm"),      QStringLiteral("stav"),         QStringLiteral("zjedn"),
                         QStringLiteral("oprava"),       QStringLiteral("dzmena"),       QStringLiteral("uzmena"),
                         QStringLiteral("stavpol"),      QStringLiteral("stavpolprint"), QStringLiteral("partnerid")};
    names.resize(columns);
    QSqlQuery insert(m_dm.db());
    prepareOrThrow(insert, QStringLiteral("INSERT INTO hlasenie(%1) VALUES(:%2)")
                               .arg(names.join(QLatin1Char(',')), names.join(QStringLiteral(",:"))));
    const QVariant null(QMetaType::fromType<QString>());
    const auto bind = [&insert](Column c, const QVariant &value) { insert.bindValue(int(c), value); };
    bind(Typ, m_ident.typ_hlasenia);
    bind(Subjekt, m_ident.subjekt);
    bind(Pobocka, m_ident.pobocka);
    bind(Nrok, m_ident.nrok);
    bind(Nmesiac, m_ident.nmesiac);
    bind(PorCislo, m_ident.por_cislo);
    bind(Stavpol, 0);
    for (const int group : order) {
        tick(n);
        const Result &r = results[group];
        const TKumul &g = m_kumlist[group];
        bind(Polozka, r.number);
        bind(Stav, r.stav);
        bind(Zjedn, r.zjedn);
        bind(Oprava, r.oprava);
        bind(Dzmena, r.changed.isEmpty() ? null : r.dzmena);
        bind(Uzmena, r.uzmena);
        bind(Stavpolprint, r.stavpolprint);
        bind(State, textOrNull(disp ? g.sturc : g.stodosl));
        if (disp)
            bind(PartnerId, textOrNull(g.partnerid));
        if (g.Code9950) {
            bind(Opis, null);
            bind(Kod, kCode9950);
            bind(Suma, g.suma);
            bind(Region, null);
            bind(Stpov, null);
            bind(Hmotnost, 0.0);
            bind(Mnozstvo, 0.0);
            for (const Column c : {Obchod1, Obchod2, Doprava, Dodpodm})
                bind(c, null);
        } else {
            bind(Opis, textOrNull(g.Memo));
            bind(Kod, textOrNull(g.kod));
            bind(Suma, g.suma);
            bind(Region, textOrNull(disp ? g.regpov : g.regurc));
            bind(Stpov, textOrNull(g.stpov));
            bind(Hmotnost, g.hmotnost);
            bind(Mnozstvo, g.mnozstvo);
            bind(Obchod1, textOrNull(g.obchod1));
            bind(Obchod2, textOrNull(g.obchod2));
            bind(Doprava, textOrNull(g.doprava));
            bind(Dodpodm, textOrNull(g.dodpodm));
        }
        execOrThrow(insert);
        resultIds[group] = SqlDialect::of(m_dm.db()).insertedKey(insert);
    }
}

// Moves the members of the written groups to kumulacia under their resulting item, in item order. The pairs
// (member, resulting item) are collected in a temporary table, then the database copies and deletes all the
// members in one statement each: empty texts become NULL and missing numbers 0, as for the items the engine
// writes itself.
void TKumulacia::moveSources(const QList<Member> &members, const QList<qint64> &resultIds, int &n)
{
    QSqlQuery q(m_dm.db());
    execOrThrow(q, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kumulacia_presun(poradie INTEGER PRIMARY KEY,"
                                  "idzdroj INTEGER,idvysledok INTEGER,posun INTEGER)"));
    execOrThrow(q, QStringLiteral("DELETE FROM kumulacia_presun"));
    QList<const Member *> moving;
    moving.reserve(members.size());
    for (const Member &m : members) {
        if (resultIds[m.group] != 0) // a member of a group that got no resulting item stays as it is
            moving.append(&m);
    }
    execForEach(m_dm.db(), QStringLiteral("INSERT INTO kumulacia_presun(poradie,idzdroj,idvysledok,posun) VALUES "),
                QString(), moving.size(), [&](QString &sql, qsizetype i) {
                    tick(n);
                    const Member &m = *moving[i];
                    sql += QLatin1Char('(') + QString::number(i) + QLatin1Char(',') + QString::number(m.id) +
                           QLatin1Char(',') + QString::number(resultIds[m.group]) +
                           (m.moved ? QLatin1String(",1)") : QLatin1String(",0)"));
                });
    // The members are listed in item order. One moved below zero is copied with the number it had.
    const QString number = QStringLiteral("CASE WHEN p.posun=1 THEN -h.polozka ELSE h.polozka END");
    execOrThrow(
        q, SqlDialect::of(m_dm.db()).structure(
               QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,opis,kod,suma,stodosl,sturc,regurc,regpov,"
                              "stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,faktura,poznamka,partnerid) "
                              "SELECT p.idvysledok,%1,NULLIF(h.opis,''),NULLIF(h.kod,''),"
                              "COALESCE(CAST(h.suma AS DOUBLE),0.0),NULLIF(h.stodosl,''),NULLIF(h.sturc,''),"
                              "NULLIF(h.regurc,''),NULLIF(h.regpov,''),NULLIF(h.stpov,''),"
                              "COALESCE(CAST(h.hmotnost AS DOUBLE),0.0),COALESCE(CAST(h.mnozstvo AS DOUBLE),0.0),"
                              "NULLIF(h.obchod1,''),NULLIF(h.obchod2,''),NULLIF(h.doprava,''),"
                              "NULLIF(h.dodpodm,''),NULLIF(h.faktura,''),NULLIF(h.poznamka,''),"
                              "NULLIF(h.partnerid,'') FROM kumulacia_presun p JOIN hlasenie h ON "
                              "h.idhlasenie=p.idzdroj ORDER BY p.poradie")
                   .arg(number)));
    execOrThrow(q, QStringLiteral("DELETE FROM hlasenie WHERE idhlasenie IN (SELECT idzdroj FROM kumulacia_presun)"));
    // Emptied, not dropped: a table cannot be dropped while a caller's statement is still open.
    execOrThrow(q, QStringLiteral("DELETE FROM kumulacia_presun"));
}

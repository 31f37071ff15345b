#include "declarations/cumulation.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/transaction.h"
#include "codelists/code_list_access.h"
#include "declarations/declaration_records.h"
#include "declarations/special_codes.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <span>
#include <tuple>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TKumulacia)
};

const QString kCode9950 = QStringLiteral("99500000");

// The ordering and identity of the group rows: the grouping columns after typ_hlasenia, compared in place.
struct GroupOrder
{
    bool operator()(const TKumul *a, const TKumul *b) const
    {
        for (const QString TKumul::*f :
             {&TKumul::kod, &TKumul::stodosl, &TKumul::regurc, &TKumul::stpov, &TKumul::obchod1, &TKumul::obchod2,
              &TKumul::doprava, &TKumul::dodpodm, &TKumul::sturc, &TKumul::regpov, &TKumul::partnerid})
            if (const int c = QString::compare(a->*f, b->*f); c != 0)
                return c < 0;
        return false;
    }
};
// Groups of rows in that order: how many rows share the grouping columns, and the first of them.
template <typename Row> using GroupMap = std::map<const TKumul *, std::pair<int, const Row *>, GroupOrder>;

// Equal by the flow's own key columns; an empty value equals a NULL one.
bool sameFlowKey(const TKumul &a, const TKumul &b, bool dispatch)
{
    if (a.kod != b.kod || a.stpov != b.stpov || a.obchod1 != b.obchod1 || a.obchod2 != b.obchod2 ||
        a.doprava != b.doprava || a.dodpodm != b.dodpodm)
        return false;
    if (dispatch)
        return a.sturc == b.sturc && a.regpov == b.regpov && a.partnerid == b.partnerid;
    return a.stodosl == b.stodosl && a.regurc == b.regurc;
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

bool cumulateDeclaration(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key,
                         const std::function<void()> &step)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT oprava,stav,zjedn FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("ORDER BY polozka,idhlasenie"));
    key.bind(q);
    execOrThrow(q);
    if (!q.next())
        return false;
    const int oprava = q.value(0).toInt(), stav = q.value(1).toInt(), zjedn = q.value(2).toInt();
    q.finish();
    if (stav != 0 || oprava > 0) {
        prompter.inform(Texts::tr("Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať"));
        return false;
    }
    if (zjedn == KindNil || zjedn == KindCancellation) {
        prompter.inform(Texts::tr("Nulové alebo zrušené hlásenie nie je možné kumulovať"));
        return false;
    }
    TKumulacia engine(dm, &asker);
    engine.processEvents = step;
    engine.StartKum(identOf(key, zjedn));
    prompter.inform(Texts::tr("Kumulácia ukončená"));
    return true;
}

TKumulacia::TKumulacia(Tdm &dm, CumulationAsker *asker) : m_dm(dm), m_asker(asker) {}

bool TKumulacia::dispatch() const
{
    return m_ident.typ_hlasenia == QLatin1String("O");
}

void TKumulacia::tick(int &n) const
{
    if (++n % 10 == 0 && processEvents)
        processEvents();
}

int TKumulacia::FindKumData1(const TKumul &Rec, bool Code99) const
{
    if (!Code99 && IsCode9950(Rec.kod))
        return -1;
    return findGroup(flowKey(Rec, dispatch()));
}

int TKumulacia::findRowGroup(const Row &r, bool Code99) const
{
    if (!Code99 && IsCode9950(r.item.kod))
        return -1;
    return findGroup(r.key);
}

int TKumulacia::findGroup(const QString &key) const
{
    if (m_indexSize != m_kumlist.size() || m_indexDirty) {
        m_index.clear();
        for (int i = int(m_kumlist.size()) - 1; i >= 0; --i)
            if (!m_kumlist[i].Code9950)
                m_index.insert(flowKey(m_kumlist[i], dispatch()), i);
        m_indexSize = m_kumlist.size();
        m_indexDirty = false;
    }
    return m_index.value(key, -1);
}

TKumul *TKumulacia::FindKumData(const TKumul &Rec, bool Code99)
{
    const int i = FindKumData1(Rec, Code99);
    return i < 0 ? nullptr : &m_kumlist[i];
}

int TKumulacia::FindKumData1_9950(const TKumul &Rec) const
{
    for (int i = 0; i < m_kumlist.size(); ++i)
        if (m_kumlist[i].Code9950 && sameMemberState(m_kumlist[i], Rec, dispatch()))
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
    if (m_hasLimit && !IsCode98or99(Rec.kod) && (Rec.suma <= m_limit || IsCode9950(Rec.kod))) {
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

void TKumulacia::loadRows()
{
    m_rows.clear();
    m_rowsByKey.clear();
    QSqlQuery q(m_dm.db());
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT idhlasenie,polozka,opis,kod,suma,stodosl,sturc,regurc,regpov,stpov,"
                                     "hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,"
                                     "stav,zjedn,oprava,dzmena,uzmena,stavpol,stavpolprint FROM hlasenie WHERE") +
                          DeclarationKey::where() +
                          QStringLiteral("AND (stavpol=0 OR stavpol=2) ORDER BY polozka,idhlasenie"));
    m_ident.key().bind(q);
    execOrThrow(q);
    // The codes repeat from row to row: each distinct text is held once and shared by the rows.
    QSet<QString> pool;
    const auto share = [&pool](const QString &value) {
        const auto it = pool.constFind(value);
        if (it != pool.cend())
            return *it;
        pool.insert(value);
        return value;
    };
    const auto text = [&share, &q](int i) { return share(q.value(i).toString()); };
    int n = 0;
    while (q.next()) {
        Row r;
        r.id = q.value(0).toLongLong();
        r.polozka = q.value(1);
        r.opis = text(2);
        TKumul &k = r.item;
        k.kod = text(3);
        k.suma = q.value(4).toDouble();
        k.stodosl = text(5);
        k.sturc = text(6);
        k.regurc = text(7);
        k.regpov = text(8);
        k.stpov = text(9);
        k.hmotnost = q.value(10).toDouble();
        k.mnozstvo = q.value(11).toDouble();
        k.obchod1 = text(12);
        k.obchod2 = text(13);
        k.doprava = text(14);
        k.dodpodm = text(15);
        k.partnerid = text(16);
        r.stav = q.value(17).toInt();
        r.zjedn = q.value(18).toInt();
        r.oprava = q.value(19).toInt();
        r.dzmena = q.value(20);
        r.changed = share(changeTime(r.dzmena));
        if (r.dzmena.typeId() == QMetaType::QString && r.dzmena.toString() == r.changed)
            r.dzmena = r.changed; // the same text, shared
        r.uzmena = q.value(21);
        r.stavpol = q.value(22).toInt();
        r.stavpolprint = q.value(23).toInt();
        k.typ_hlasenia = m_ident.typ_hlasenia;
        k.subjekt = m_ident.subjekt;
        k.pobocka = m_ident.pobocka;
        k.nrok = m_ident.nrok;
        k.nmesiac = m_ident.nmesiac;
        k.por_cislo = m_ident.por_cislo;
        r.key = share(flowKey(k, dispatch()));
        m_rows.append(std::move(r));
        tick(n);
    }
}

// The unsent rows of a group: by the flow's key, or (simplified declarations in the threshold phase) by the
// code and the member state only.
QList<const TKumulacia::Row *> TKumulacia::groupRows(const TKumul &group, bool fullKey) const
{
    if (fullKey) {
        if (m_rowsByKey.isEmpty())
            for (const Row &r : m_rows)
                if (r.stavpol == 0)
                    m_rowsByKey[r.key].append(&r);
        return m_rowsByKey.value(flowKey(group, dispatch()));
    }
    QList<const Row *> rows;
    for (const Row &r : m_rows) {
        if (r.stavpol != 0)
            continue;
        const bool match = fullKey ? sameFlowKey(group, r.item, dispatch())
                                   : r.item.kod == group.kod && sameMemberState(group, r.item, dispatch());
        if (match)
            rows.append(&r);
    }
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
        for (const Row *r : groupRows(g, false))
            q.values.append(r->item.suma);
    return q;
}

// The description of a full-declaration group; false when the group is dropped.
bool TKumulacia::settleDescription(TKumul &group)
{
    const QList<const Row *> rows = groupRows(group, true);
    QString first; // the first non-empty description
    bool equal = true;
    for (const Row *r : rows) {
        if (first.isEmpty())
            first = r->opis;
        else if (r->opis != first)
            equal = false;
    }
    if ((equal && m_popisRovn) || (!equal && m_popisRozd)) {
        group.Memo = first;
        return true;
    }
    QList<KumPopisRow> popis;
    for (const Row *r : rows)
        popis.append({r->opis, r->item.suma, r->item.mnozstvo, r->item.hmotnost});
    const std::optional<QString> memo = m_asker->askDescription(question(group), popis, equal ? first : QString());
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
    GroupMap<Row> groups; // key -> (pocet, first row)
    for (const Row &r : m_rows) {
        if (r.stavpol != 0)
            continue;
        auto [it, added] = groups.try_emplace(&r.item, 0, &r);
        ++it->second.first;
    }
    AnswerState answer = AnswerState::Yes;
    int n = 0;
    for (const auto &[key, entry] : groups) {
        tick(n);
        const auto &[pocet, row] = entry;
        if (pocet == 1 || IsCode9950(row->item.kod))
            continue;
        TKumul g = row->item;
        g.Code9950 = false;
        g.Memo.clear();
        g.suma = g.mnozstvo = g.hmotnost = 0;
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
    GroupMap<Row> small; // incl. items already coded 99500000
    bool isSmall = false;
    for (const Row &r : m_rows) {
        if (r.stavpol != 0)
            continue;
        const bool below = r.item.suma <= m_limit;
        if (below && !IsCode98or99(r.item.kod) && findRowGroup(r, true) < 0)
            isSmall = true;
        if (below || IsCode9950(r.item.kod)) {
            auto [it, added] = small.try_emplace(&r.item, 0, &r);
            ++it->second.first;
        }
    }
    // Set aside the groups whose items together are not above the threshold.
    bool broken = false;
    for (TKumul &g : m_kumlist) {
        if (IsCode98or99(g.kod))
            continue;
        double sum = 0;
        for (const Row *r : groupRows(g, m_ident.zjedn == KindFull))
            sum += r->item.suma;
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
    for (const auto &[key, entry] : small) {
        tick(n);
        const auto &[pocet, row] = entry;
        if (IsCode98or99(row->item.kod) || findRowGroup(*row, true) >= 0)
            continue;
        if (TKumul *h = FindKumData_9950(row->item)) {
            h->JustOne9950 = false;
            continue;
        }
        TKumul h;
        h.typ_hlasenia = m_ident.typ_hlasenia;
        h.kod = kCode9950;
        h.stodosl = row->item.stodosl;
        h.sturc = row->item.sturc;
        if (disp)
            h.partnerid = row->item.partnerid;
        h.Code9950 = true;
        h.JustOne9950 = pocet == 1;
        m_kumlist.append(h);
    }
    m_kumlist.removeIf([](const TKumul &g) { return g.kod == QLatin1String("0") || (g.Code9950 && g.JustOne9950); });
    m_indexDirty = true;
}

void TKumulacia::computeTotals()
{
    m_totals = QList<TKumul>(m_kumlist.size());
    for (const Row &r : m_rows) {
        if (r.stavpol != 0)
            continue;
        const int i = findRowGroup(r, false);
        if (i < 0)
            continue;
        m_totals[i].suma += r.item.suma;
        m_totals[i].mnozstvo += r.item.mnozstvo;
        m_totals[i].hmotnost += r.item.hmotnost;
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
    loadRows();
    buildGroups();
}

void TKumulacia::buildGroups()
{
    m_kumlist.clear();
    m_indexDirty = true;
    formGroups();
    m_hasLimit = m_ident.nrok < 2022;
    if (m_hasLimit) {
        m_limit = Limit(m_dm, m_ident.nrok);
        thresholdPhase();
    }
    computeTotals();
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
    loadRows();
    if (m_rows.isEmpty() || m_rows.first().zjedn > KindSimplified)
        return;
    buildGroups();
    InitList();
    Counter = 1;

    int n = 0;
    Plan plan = planItems(maxp, n);
    writeItems(plan, n);
    moveSources(plan, n);
    {
        // The items were written under negative numbers (no two rows ever share a number); now that the
        // members are gone they take their final ones.
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET polozka=-polozka WHERE") + DeclarationKey::where() +
                              QStringLiteral("AND polozka<0"));
        key.bind(q);
        execOrThrow(q);
    }
    tx.commit();
}

// Which rows join which group and the numbers of the items the declaration ends with: single items and
// resulting items are numbered from maxp + 1 in row order, the "99500000" items after them.
TKumulacia::Plan TKumulacia::planItems(int maxp, int &n)
{
    Plan plan;
    QList<Member> &members = plan.members;
    QList<Item> &items = plan.items;
    for (const Row &r : m_rows) {
        tick(n);
        if (r.stavpol != 0 || r.zjedn > KindSimplified)
            continue;
        TKumul rec = r.item;
        const int group = findRowGroup(r, false);
        if (group >= 0) {
            members.append({group, &r});
        } else if (!IsCode98or99(rec.kod) && (rec.suma <= m_limit || IsCode9950(rec.kod)) && m_hasLimit) {
            if (const int h = FindKumData1_9950(rec); h >= 0)
                members.append({h, &r});
        }
        if (!kumData(rec, group)) {
            items.append({maxp + Counter, &r, group, false});
            ++Counter;
        }
    }
    QHash<int, QList<int>> &membersOf = plan.membersOf;
    for (int mi = 0; mi < members.size(); ++mi)
        membersOf[members[mi].group].append(mi);
    for (int g = 0; g < m_kumlist.size(); ++g) {
        if (!m_kumlist[g].Code9950 || !membersOf.contains(g))
            continue;
        items.append({maxp + Counter, members[membersOf.value(g).first()].row, g, true});
        ++Counter;
        m_kumlist[g].Calculated = true;
    }

    return plan;
}

// Renumbers the single items and inserts the resulting items; each member learns its resulting item.
void TKumulacia::writeItems(Plan &plan, int &n)
{
    QList<Member> &members = plan.members;
    const QHash<int, QList<int>> &membersOf = plan.membersOf;
    QSqlQuery renumber(m_dm.db());
    prepareOrThrow(renumber, QStringLiteral("UPDATE hlasenie SET polozka=:polozka WHERE idhlasenie=:id"));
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
    for (const Item &it : plan.items) {
        tick(n);
        if (it.group < 0) {
            renumber.bindValue(0, -it.number); // final after moveSources
            renumber.bindValue(1, it.row->id);
            execOrThrow(renumber);
            continue;
        }
        // The latest change among the members (ties keep the earlier member).
        const Row *latest = it.row;
        for (const int mi : membersOf.value(it.group)) {
            const Row *m = members[mi].row;
            if (!m->changed.isEmpty() && (latest->changed.isEmpty() || m->changed > latest->changed))
                latest = m;
        }
        TKumul rec = it.row->item;
        const TKumul &g = m_kumlist[it.group];
        const auto bind = [&insert](Column c, const QVariant &value) { insert.bindValue(int(c), value); };
        bind(Typ, m_ident.typ_hlasenia);
        bind(Subjekt, m_ident.subjekt);
        bind(Pobocka, m_ident.pobocka);
        bind(Nrok, m_ident.nrok);
        bind(Nmesiac, m_ident.nmesiac);
        bind(PorCislo, m_ident.por_cislo);
        bind(Polozka, -it.number); // final after moveSources
        bind(Stav, it.row->stav);
        bind(Zjedn, it.row->zjedn);
        bind(Oprava, it.row->oprava);
        bind(Dzmena, latest->changed.isEmpty() ? null : latest->dzmena);
        bind(Uzmena, latest->uzmena);
        bind(Stavpol, it.row->stavpol);
        bind(Stavpolprint, it.row->stavpolprint);
        bind(State, textOrNull(disp ? rec.sturc : rec.stodosl));
        if (disp)
            bind(PartnerId, textOrNull(rec.partnerid));
        if (it.is9950) {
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
            kumData(rec, it.group);
            bind(Opis, textOrNull(rec.Memo));
            bind(Kod, textOrNull(rec.kod));
            bind(Suma, rec.suma);
            bind(Region, textOrNull(disp ? rec.regpov : rec.regurc));
            bind(Stpov, textOrNull(rec.stpov));
            bind(Hmotnost, rec.hmotnost);
            bind(Mnozstvo, rec.mnozstvo);
            bind(Obchod1, textOrNull(rec.obchod1));
            bind(Obchod2, textOrNull(rec.obchod2));
            bind(Doprava, textOrNull(rec.doprava));
            bind(Dodpodm, textOrNull(rec.dodpodm));
        }
        execOrThrow(insert);
        const qint64 id = SqlDialect::of(m_dm.db()).insertedKey(insert);
        for (const int mi : membersOf.value(it.group))
            members[mi].result = id;
    }
}

// Moves the members of the written groups to kumulacia under their resulting item. The database copies each
// row: empty texts become NULL and missing numbers 0, as for the items the engine writes itself.
void TKumulacia::moveSources(const Plan &plan, int &n)
{
    QSqlQuery source(m_dm.db());
    prepareOrThrow(source, QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,opis,kod,suma,stodosl,sturc,regurc,"
                                          "regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,faktura,"
                                          "poznamka,partnerid) "
                                          "SELECT :idhlasenie,polozka,NULLIF(opis,''),NULLIF(kod,''),"
                                          "COALESCE(CAST(suma AS REAL),0.0),NULLIF(stodosl,''),NULLIF(sturc,''),"
                                          "NULLIF(regurc,''),NULLIF(regpov,''),NULLIF(stpov,''),"
                                          "COALESCE(CAST(hmotnost AS REAL),0.0),COALESCE(CAST(mnozstvo AS REAL),0.0),"
                                          "NULLIF(obchod1,''),NULLIF(obchod2,''),NULLIF(doprava,''),"
                                          "NULLIF(dodpodm,''),NULLIF(faktura,''),NULLIF(poznamka,''),"
                                          "NULLIF(partnerid,'') FROM hlasenie WHERE idhlasenie=:id"));
    QSqlQuery remove(m_dm.db());
    prepareOrThrow(remove, QStringLiteral("DELETE FROM hlasenie WHERE idhlasenie=:id"));
    for (const Member &m : plan.members) {
        tick(n);
        if (m.result == 0)
            continue; // a member of a group that got no resulting item stays as it is
        source.bindValue(0, m.result);
        source.bindValue(1, m.row->id);
        execOrThrow(source);
        remove.bindValue(0, m.row->id);
        execOrThrow(remove);
    }
}

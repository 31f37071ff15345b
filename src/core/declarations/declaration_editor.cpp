/*
 * Backs the declaration window: DeclarationItemsModel shows a declaration's rows with columns
 * chosen by flow and kind, and DeclarationEditor holds the header in FHl, checks the header
 * fields, numbers new declarations and runs item and header commands against hlasenie. The usual
 * order is assignNumber or open, each of which calls load, then item commands that set ChangesMade
 * and reload the model, then close, which settles the declaration's correction and state. Sequence
 * numbers are held through ReservedNumber, both in a set shared within the process and through the
 * SQL dialect, so two windows do not take the same number. Database work runs inside sqlBoundary,
 * so SQL errors thrown inside become outcome problems.
 */
#include "declarations/declaration_editor.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "codelists/code_list_access.h"
#include "declarations/item_store.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <utility>

namespace {

struct Texts
{
    // Gives tr() the DeclarationEditor context.
    Q_DECLARE_TR_FUNCTIONS(DeclarationEditor)
};

QString question()
{
    return Texts::tr("Otázka");
}

// The sequence number / month typed into the change dialogs.
std::optional<int> parseInt(const QString &text)
{
    bool ok = false;
    // Same parsing as the copy window: trimmed text, and the ok flag decides.
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// DeclarationItemsModel

void DeclarationItemsModel::load(Tdm &dm, const DeclarationKey &key, bool simplified)
{
    // Rows are read before the reset begins, so a thrown SQL error leaves the model showing its
    // old rows.
    QVector<ItemRow> rows = ReadItemRows(dm, key);
    // Three columns always lead. Arrivals add the state of dispatch and, unless simplified, the
    // region of destination; other flows add the state of destination, the partner id and, unless
    // simplified, the region of origin. Full declarations then append seven more. A simplified
    // arrival shows 4 columns, a full arrival 12 and a full dispatch 13.
    QList<Column> columns = {ColPolozka, ColKod, ColSuma};
    if (key.typ_hlasenia == FlowArrival) {
        columns << ColStodosl;
        if (!simplified)
            columns << ColRegurc;
    } else {
        columns << ColSturc << ColPartnerid;
        if (!simplified)
            columns << ColRegpov;
    }
    if (!simplified)
        columns << ColHmotnost << ColMnozstvo << ColObchod1 << ColObchod2 << ColDoprava << ColDodpodm << ColStpov;
    beginResetModel();
    m_rows = std::move(rows);
    m_columns = columns;
    endResetModel();
}

void DeclarationItemsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_columns.clear();
    endResetModel();
}

int DeclarationItemsModel::rowOfId(qint64 id) const
{
    // Linear search; -1 when the id is not among the loaded rows, which copyItem treats as a
    // refusal.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].idhlasenie == id)
            return static_cast<int>(i);
    return -1;
}

int DeclarationItemsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DeclarationItemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DeclarationItemsModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes past the rows or columns, for instance after clear().
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ItemRow &r = m_rows[index.row()];
    const Column col = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        switch (col) {
        case ColPolozka:
            return r.polozka;
        case ColKod:
            return r.kod;
        case ColSuma:
            // Value, weight and quantity go through formatWhole; every other column is returned as
            // stored.
            return formatWhole(r.suma);
        case ColStodosl:
            return r.stodosl;
        case ColRegurc:
            return r.regurc;
        case ColSturc:
            return r.sturc;
        case ColPartnerid:
            return r.partnerid;
        case ColRegpov:
            return r.regpov;
        case ColHmotnost:
            return formatWhole(r.hmotnost);
        case ColMnozstvo:
            return formatWhole(r.mnozstvo);
        case ColObchod1:
            return r.obchod1;
        case ColObchod2:
            return r.obchod2;
        case ColDoprava:
            return r.doprava;
        case ColDodpodm:
            return r.dodpodm;
        case ColStpov:
            return r.stpov;
        }
        break;
    case Qt::TextAlignmentRole:
        if (col == ColPolozka || col == ColSuma || col == ColHmotnost || col == ColMnozstvo)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::BackgroundRole:
        // Only rows whose stavpol is 2 are styled, with a tinted background and black text.
        if (r.stavpol == 2)
            return QBrush(QColor(0xFF, 0xC9, 0xAE));
        break;
    case Qt::ForegroundRole:
        if (r.stavpol == 2)
            return QBrush(Qt::black);
        break;
    }
    return {};
}

QVariant DeclarationItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are answered here; every other request goes to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (m_columns[section]) {
    case ColPolozka:
        return Texts::tr("Č.položky");
    case ColKod:
        return Texts::tr("Kód tovaru");
    case ColSuma:
        return Texts::tr("Hodnota tovaru");
    case ColStodosl:
        return Texts::tr("Štát zaslania");
    case ColRegurc:
        return Texts::tr("Región určenia");
    case ColSturc:
        return Texts::tr("Štát určenia");
    case ColPartnerid:
        return Texts::tr("IČD partnera");
    case ColRegpov:
        return Texts::tr("Región pôvodu");
    case ColHmotnost:
        return Texts::tr("Čistá hmotnosť");
    case ColMnozstvo:
        return Texts::tr("Množstvo");
    case ColObchod1:
        return Texts::tr("Kód obchodu 1");
    case ColObchod2:
        return Texts::tr("Kód obchodu 2");
    case ColDoprava:
        return Texts::tr("Druh dopravy");
    case ColDodpodm:
        return Texts::tr("Dod.podmienky");
    case ColStpov:
        return Texts::tr("Krajina pôvodu");
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// DeclarationEditor

DeclarationEditor::DeclarationEditor(Tdm &dm, Prompter &prompter, int mode)
    : m_dm(dm), m_prompter(prompter), m_mode(mode)
{
    // A new editor takes the unit and branch of the current identity; open() later replaces them
    // with the key's.
    FHl.subjekt = dm.ident.dic;
    FHl.pobocka = dm.ident.oj;
}

QDate DeclarationEditor::presetPeriod(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    // Up to the 15th the previous month is preset, otherwise the current one: 15 March gives 1
    // February, 16 March gives 1 March, and 10 January gives 1 December of the year before.
    return today.day() <= 15 ? first.addMonths(-1) : first;
}

QString DeclarationEditor::presetFlow(const UnitObligation &unit)
{
    // A flow is preset only when one value is 2 and the other 0 or 1: zjedno 2 with zjednp 1 gives
    // arrival, zjednp 2 with zjedno 0 gives dispatch, and any other pair gives an empty flow.
    const auto obliged = [](int z) { return z == 0 || z == 1; };
    if (unit.zjedno == 2 && obliged(unit.zjednp))
        return FlowArrival;
    if (unit.zjednp == 2 && obliged(unit.zjedno))
        return FlowDispatch;
    return {};
}

Outcome<DeclarationEditor::UnitObligation> DeclarationEditor::unitObligation() const
{
    // Wraps readObligation so its SQL error becomes the outcome's problem.
    return sqlBoundary([this] { return Outcome<UnitObligation>(readObligation()); });
}

DeclarationEditor::UnitObligation DeclarationEditor::readObligation() const
{
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT zjedno,zjednp FROM subjekt WHERE idsubjekt=:idsubjekt"));
    q.bindValue(QStringLiteral(":idsubjekt"), m_dm.ident.idsubjekt);
    execOrThrow(q);
    UnitObligation u;
    // When the unit has no row, both values keep UnitObligation's defaults.
    if (q.next()) {
        u.zjedno = q.value(0).toInt();
        u.zjednp = q.value(1).toInt();
    }
    return u;
}

DeclarationEditor::HeaderResult DeclarationEditor::checkHeader(const QString &flow, const QString &yearText,
                                                               const QString &monthText, int &year, int &month)
{
    // Checks run as flow, year, month, first period, obligation; the first failure is shown and
    // names the field to focus. year and month are written once both parse, before the period
    // check, so the caller holds them even after a later refusal.
    if (flow.isEmpty()) {
        m_prompter.error(Texts::tr("Typ hlásenia musí byť vyplnený"));
        return {false, HeaderField::Flow};
    }
    const auto y = parseInt(yearText);
    if (!y) {
        m_prompter.error(Texts::tr("Chybný rok"));
        return {false, HeaderField::Year};
    }
    const auto m = parseInt(monthText);
    if (!m || *m < 1 || *m > 12) {
        m_prompter.error(Texts::tr("Chybný mesiac"));
        return {false, HeaderField::Month};
    }
    year = *y;
    month = *m;
    if (year < 2004 || (year == 2004 && month < 5)) {
        m_prompter.error(
            Texts::tr("Intrastat systém v Slovenskej republike funguje od mája 2004, staršie obdobie nie je "
                      "podporované"));
        return {false, HeaderField::Year};
    }
    // The unit needs obligation 0 or 1 on the chosen flow; an SQL error here is thrown to the
    // caller's sqlBoundary.
    const int obligation = readObligation().forFlow(flow);
    if (obligation != 0 && obligation != 1) {
        m_prompter.error(Texts::tr("Spravodajská jednotka nemá na danom toku spravodajskú povinnosť.") +
                         QLatin1Char('\n') +
                         Texts::tr("Nastavte ju pomocou Číselníky->Spravodajské jednotky->Opraviť"));
        return {false, HeaderField::Flow};
    }
    const QDate today = m_dm.today();
    // year*12+month orders periods by month: 1/2025 gives 24301, above 12/2024 at 24300. A later
    // period only warns.
    if (year * 12 + month > today.year() * 12 + today.month())
        m_prompter.warn(Texts::tr("Pozor, zapisujete hlásenie za neskoršie obdobie ako aktuálne"));
    return {true, HeaderField::None};
}

QSqlQuery DeclarationEditor::monthQuery(const QString &head, const QString &flow, int year, int month,
                                        const QString &extra) const
{
    QSqlQuery q(m_dm.db());
    // head gives the select list and extra any further condition, whose placeholders the caller
    // binds, as countInMonth does with :zjedn.
    prepareOrThrow(q, head +
                          QStringLiteral(" FROM hlasenie WHERE subjekt=:subjekt AND typ_hlasenia=:typ_hlasenia AND "
                                         "nrok=:nrok AND nmesiac=:nmesiac AND pobocka=:pobocka") +
                          extra);
    q.bindValue(QStringLiteral(":subjekt"), FHl.subjekt);
    q.bindValue(QStringLiteral(":typ_hlasenia"), flow);
    q.bindValue(QStringLiteral(":nrok"), year);
    q.bindValue(QStringLiteral(":nmesiac"), month);
    q.bindValue(QStringLiteral(":pobocka"), FHl.pobocka);
    return q;
}

int DeclarationEditor::countInMonth(const QString &flow, int year, int month, const QString &extra, int zjedn) const
{
    QSqlQuery q = monthQuery(QStringLiteral("SELECT COUNT(*) AS pocet"), flow, year, month, extra);
    // :zjedn is bound only for a zjedn that is not negative, for calls whose extra carries that
    // placeholder.
    if (zjedn >= 0)
        q.bindValue(QStringLiteral(":zjedn"), zjedn);
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}

namespace {
// The numbers held by the windows of this program, as scope + "#" + number.
struct HeldNumbers
{
    // One set for every ReservedNumber in the process; the mutex guards it.
    QMutex mutex;
    QSet<QString> held;
};
HeldNumbers &heldNumbers()
{
    // A function-local static, created on first use.
    static HeldNumbers numbers;
    return numbers;
}
QString heldKey(const QString &scope, int number)
{
    return scope + QLatin1Char('#') + QString::number(number);
}
} // namespace

ReservedNumber::~ReservedNumber()
{
    // release can throw SqlError from the dialect, and a destructor must not let it escape.
    try {
        release();
    } catch (const SqlError &) {
        // the connection is gone, and with it what it held
    }
}

int ReservedNumber::take(const QSqlDatabase &db, const QString &scope, int from)
{
    // Any number this object holds is given up first, so an object holds at most one.
    release();
    const SqlDialect &dialect = SqlDialect::of(db);
    HeldNumbers &numbers = heldNumbers();
    // From from, at least 1, each number is tried upward until one is neither held in this process
    // nor refused by the dialect's reservation; with 3 held here, take(…, 3) tries 4 next. The
    // lock is taken again for each number.
    for (int number = std::max(from, 1);; ++number) {
        const QMutexLocker lock(&numbers.mutex);
        if (numbers.held.contains(heldKey(scope, number)) || !dialect.reserveNumber(db, scope, number))
            continue;
        // Inserted while the lock is still held, so no other window in the process can take the
        // number between the check and the insert.
        numbers.held.insert(heldKey(scope, number));
        m_db = db;
        m_scope = scope;
        m_number = number;
        return number;
    }
}

void ReservedNumber::release()
{
    if (m_number == 0)
        return;
    // m_number is zeroed first, so a second release, including the destructor's after a throw,
    // does nothing.
    const int number = std::exchange(m_number, 0);
    {
        HeldNumbers &numbers = heldNumbers();
        const QMutexLocker lock(&numbers.mutex);
        numbers.held.remove(heldKey(m_scope, number));
    }
    // The database side is released only while the connection is open.
    if (m_db.isOpen())
        SqlDialect::of(m_db).releaseNumber(m_db, m_scope, number);
}

int DeclarationEditor::nextNumber(const QString &flow, int year, int month)
{
    // The same order as NextItemNumber's among workstations sharing a server database.
    const QString scope = QStringLiteral("%1/%2/%3/%4/%5").arg(flow, FHl.subjekt, FHl.pobocka).arg(year).arg(month);
    // Numbering for the scope is locked through the dialect before the maximum is read. For an
    // empty month MAX(por_cislo)+1 is NULL, read as 0 and raised to 1 by take; with 1 and 3
    // present it starts at 4.
    SqlDialect::of(m_dm.db()).lockNumbering(m_dm.db(), scope);
    QSqlQuery q = monthQuery(QStringLiteral("SELECT MAX(por_cislo)+1 AS maxpor"), flow, year, month, {});
    execOrThrow(q);
    return m_reserved.take(m_dm.db(), scope, q.next() ? q.value(0).toInt() : 1);
}

Outcome<DeclarationEditor::HeaderResult>
DeclarationEditor::withHeader(const QString &flow, const QString &yearText, const QString &monthText,
                              const std::function<HeaderResult(int year, int month)> &then)
{
    // then runs only after the header passes; both share one sqlBoundary, so an SQL error in
    // either becomes the problem.
    return sqlBoundary([&]() -> Outcome<HeaderResult> {
        int year = 0, month = 0;
        const HeaderResult header = checkHeader(flow, yearText, monthText, year, month);
        if (!header.ok)
            return header;
        return then(year, month);
    });
}

Outcome<DeclarationEditor::HeaderResult> DeclarationEditor::assignNumber(const QString &flow, const QString &yearText,
                                                                         const QString &monthText)
{
    return withHeader(flow, yearText, monthText, [&](int year, int month) {
        // A missing tariff only warns; the update hint is added for the two states named.
        const int tariff = CodeListAccess(m_dm).CS_needs_update(year);
        if (tariff != TariffPresent) {
            QString text = Texts::tr("Pozor, colný sadzobník pre rok %1 nie je k dispozícii").arg(year);
            if (tariff == TariffUpdateMissing || tariff == TariffCurrentMissing)
                text +=
                    QLatin1Char('\n') +
                    Texts::tr("Aktualizujte si program aj colný sadzobník na novšiu verziu cez Nápoveda->Aktualizácie");
            m_prompter.warn(text);
        }
        // An existing nil or simplified declaration in the month each asks for confirmation;
        // declining either stops with FHl unchanged.
        const QString kindFilter = QStringLiteral(" AND zjedn=:zjedn");
        if (countInMonth(flow, year, month, kindFilter, KindNil) > 0 &&
            !m_prompter.ask(Texts::tr("V danom mesiaci je už zapísané nulové hlásenie") + QLatin1Char('\n') +
                                Texts::tr("Chcete naozaj zapísať ďalšie hlásenie ?"),
                            question()))
            return HeaderResult{false, HeaderField::None};
        if (countInMonth(flow, year, month, kindFilter, KindSimplified) > 0 &&
            !m_prompter.ask(Texts::tr("V danom mesiaci je už zapísané zjednodušené hlásenie") + QLatin1Char('\n') +
                                Texts::tr("Chcete naozaj zapísať ďalšie hlásenie ?"),
                            question()))
            return HeaderResult{false, HeaderField::None};
        // The notice about EUR is shown only for periods after 2008 while today's year is at most
        // 2009.
        if (year > 2008 && m_dm.today().year() <= 2009)
            m_prompter.inform(
                Texts::tr("Pozor, u hlásení za vykazované obdobie počnúc 01/2009 sa hodnota tovaru udáva v EURách"));
        // FHl changes only after every question is passed; the number is then reserved and load()
        // reads the code lists and items under the new key.
        FHl.typ_hlasenia = flow;
        FHl.rok = year;
        FHl.mesiac = month;
        FHl.por_cislo = nextNumber(flow, year, month);
        HlId = THlId::of(FHl.key(), 0);
        load();
        return HeaderResult{true, HeaderField::None};
    });
}

Outcome<DeclarationEditor::HeaderResult> DeclarationEditor::writeNil(const QString &flow, const QString &yearText,
                                                                     const QString &monthText)
{
    return withHeader(flow, yearText, monthText, [&](int year, int month) {
        // Any declaration already in the month asks first. The number is read and the nil header
        // row inserted in one transaction.
        if (countInMonth(flow, year, month, {}) > 0 &&
            !m_prompter.ask(Texts::tr("Hlásenie za daný mesiac už existuje.") + QLatin1Char('\n') +
                                Texts::tr("Chcete naozaj zapísať nulové hlásenie ?"),
                            question()))
            return HeaderResult{false, HeaderField::None};
        FHl.typ_hlasenia = flow;
        FHl.rok = year;
        FHl.mesiac = month;
        FHl.zjedn = KindNil;
        FHl.oprava = 0;
        FHl.stav = 0;
        TransactionGuard tx(m_dm.db());
        FHl.por_cislo = nextNumber(flow, year, month);
        InsertDeclarationRow(m_dm, FHl.key(), KindNil, 0);
        tx.commit();
        // HlId gets state 0 and the nil kind; unlike assignNumber, no load() follows.
        HlId = THlId::of(FHl.key(), 0);
        HlId.zjedn = KindNil;
        BoxesChanged = true;
        m_prompter.inform(Texts::tr("Nulové hlásenie bolo zapísané"));
        return HeaderResult{true, HeaderField::None};
    });
}

Result DeclarationEditor::open(const DeclarationKey &key, bool nulDeclaration)
{
    return sqlBoundary([&] {
        // The whole key goes into FHl, then load fills kind, correction and state from the stored
        // row; HlId takes the loaded state, so load must come first.
        FHl.subjekt = key.subjekt;
        FHl.typ_hlasenia = key.typ_hlasenia;
        FHl.rok = key.nrok;
        FHl.mesiac = key.nmesiac;
        FHl.por_cislo = key.por_cislo;
        FHl.pobocka = key.pobocka;
        nul = nulDeclaration;
        load();
        HlId = THlId::of(FHl.key(), FHl.stav);
        return Result(Done{});
    });
}

void DeclarationEditor::load()
{
    // Code lists are loaded for the declaration's year before the rows are read.
    lists.load(m_dm, FHl.rok);
    const DeclarationKey key = FHl.key();
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT * FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    // Only the first row, the lowest polozka, supplies the header values.
    const bool hasRow = q.next();
    const auto number = [&q](const char *column) { return q.value(QLatin1String(column)).toInt(); };
    // A new non-nil declaration takes the unit's obligation as its kind and zeroes correction and
    // state; a nil one takes correction and state from NulRec; an existing one takes them from its
    // first row and keeps the earlier FHl values when it has none. shownCorrection is the next
    // correction number for a sent declaration being corrected: oprava 2 with stav 1 shows 3.
    if (m_mode == ModeNew && !nul) {
        FHl.zjedn = readObligation().forFlow(FHl.typ_hlasenia);
        FHl.oprava = 0;
        FHl.stav = 0;
        shownCorrection = 0;
    } else if (nul) {
        // The nil declaration's header row stays in place while the window is open; it gives way to the
        // first item that is added (in the same transaction), so nothing is lost when the program ends early.
        if (hasRow) {
            // NulRec is filled only when a row exists; otherwise it keeps its earlier values.
            NulRec.dzmena = dateTimeFromSql(q.value(QStringLiteral("dzmena")));
            NulRec.dodosl = dateTimeFromSql(q.value(QStringLiteral("dodosl")));
            NulRec.uzmena = number("uzmena");
            NulRec.uodosl = number("uodosl");
            NulRec.stav = number("stav");
            NulRec.stavpol = number("stavpol");
            NulRec.stavpolprint = number("stavpolprint");
            NulRec.zjedn = number("zjedn");
            NulRec.oprava = number("oprava");
            NulRec.opor_cislo = key.por_cislo;
        }
        FHl.oprava = NulRec.oprava;
        FHl.stav = NulRec.stav;
        FHl.zjedn = readObligation().forFlow(FHl.typ_hlasenia);
        shownCorrection = FHl.stav != 0 ? FHl.oprava + 1 : FHl.oprava;
    } else {
        if (hasRow) {
            FHl.zjedn = number("zjedn");
            FHl.oprava = number("oprava");
            FHl.stav = number("stav");
        }
        shownCorrection = m_mode == ModeCorrection && FHl.stav != 0 ? FHl.oprava + 1 : FHl.oprava;
    }
    // loaded tells close() there is something to settle.
    loaded = true;
    loadItems();
}

void DeclarationEditor::loadItems()
{
    // Every kind other than KindFull gets the simplified column set.
    m_items.load(m_dm, FHl.key(), FHl.zjedn != KindFull);
}

Result DeclarationEditor::reloadItems()
{
    return sqlBoundary([this] {
        loadItems();
        return Result(Done{});
    });
}

Outcome<DeclarationTotals> DeclarationEditor::totals() const
{
    return sqlBoundary([this]() -> Outcome<DeclarationTotals> {
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q,
                       QStringLiteral("SELECT SUM(suma) AS csuma,SUM(mnozstvo) AS cmnozstvo,SUM(hmotnost) AS chmotnost "
                                      "FROM hlasenie WHERE") +
                           DeclarationKey::where());
        FHl.key().bind(q);
        execOrThrow(q);
        DeclarationTotals t;
        if (q.next()) {
            t.suma = q.value(0).toDouble();
            t.mnozstvo = q.value(1).toDouble();
            t.hmotnost = q.value(2).toDouble();
        }
        return t;
    });
}

Outcome<int> DeclarationEditor::cumulatedSources(qint64 idhlasenie) const
{
    return sqlBoundary([&]() -> Outcome<int> {
        QSqlQuery q(m_dm.db());
        // Counts the kumulacia rows pointing at this item, which copyItem reads as the sources it
        // was cumulated from.
        prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM kumulacia WHERE idhlasenie=:id"));
        q.bindValue(QStringLiteral(":id"), idhlasenie);
        execOrThrow(q);
        return q.next() ? q.value(0).toInt() : 0;
    });
}

Result DeclarationEditor::itemSaved()
{
    // The window is marked changed before reloading, so close() settles the state even if the
    // reload fails.
    ChangesMade = true;
    return reloadItems();
}

void DeclarationEditor::touch(const DeclarationKey &key)
{
    // Stamps every row of the key with now and the current user.
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q,
                   QStringLiteral("UPDATE hlasenie SET dzmena=:dzmena,uzmena=:uzmena WHERE") + DeclarationKey::where());
    key.bind(q);
    q.bindValue(QStringLiteral(":dzmena"), sqlDateTime(m_dm.now()));
    q.bindValue(QStringLiteral(":uzmena"), m_dm.ident.iduzivatel);
    execOrThrow(q);
}

Outcome<qint64> DeclarationEditor::deleteItem(qint64 idhlasenie)
{
    // The question comes before any transaction; a refusal fails with no problem.
    if (!m_prompter.ask(Texts::tr("Chcete naozaj zmazať položku hlásenia ?"), question()))
        return Outcome<qint64>::failure(Problems{});
    return sqlBoundary([&]() -> Outcome<qint64> {
        TransactionGuard tx(m_dm.db());
        // A sent item stays as a deletion record and the selection moves to it.
        const bool kept = RemoveItem(m_dm, idhlasenie);
        // Only when the row was removed outright are the remaining rows touched; the returned id
        // is the kept row to select, or 0.
        if (!kept)
            touch(FHl.key());
        const qint64 moveTo = kept ? idhlasenie : 0;
        tx.commit();
        ChangesMade = true;
        loadItems();
        return moveTo;
    });
}

Outcome<qint64> DeclarationEditor::copyItem(qint64 idhlasenie)
{
    const int row = m_items.rowOfId(idhlasenie);
    // The item must be loaded and canCopy must allow its number; either failure returns no problem
    // and shows nothing here.
    if (row < 0 || !canCopy(m_items.rows()[row].polozka))
        return Outcome<qint64>::failure(Problems{});
    const int polozka = m_items.rows()[row].polozka;
    if (!m_prompter.ask(Texts::tr("Chcete kopírovať položku č. %1 ?").arg(polozka), question()))
        return Outcome<qint64>::failure(Problems{});
    const Outcome<int> sources = cumulatedSources(idhlasenie);
    // An SQL error from the count carries its problem out; a cumulated item needs one more
    // confirmation.
    if (!sources)
        return Outcome<qint64>::failure(sources.problems());
    if (sources.value() > 0 &&
        !m_prompter.ask(Texts::tr("Položka č. %1 je kumulovaná z iných položiek.").arg(polozka) + QLatin1Char('\n') +
                            Texts::tr("Pri kopírovaní sa prenesie len výsledná položka. Pokračovať ?"),
                        question()))
        return Outcome<qint64>::failure(Problems{});
    return sqlBoundary([&]() -> Outcome<qint64> {
        TransactionGuard tx(m_dm.db());
        // Returns the new row's id so the caller can select it.
        const qint64 id = CopyItem(m_dm, FHl.key(), idhlasenie);
        tx.commit();
        ChangesMade = true;
        loadItems();
        return id;
    });
}

Outcome<DeclarationEditor::ChangeResult> DeclarationEditor::changeNumber(const QString &text)
{
    const auto number = parseInt(text);
    // Zero, negative or non-numeric numbers are refused before any database access.
    if (!number || *number <= 0) {
        m_prompter.error(Texts::tr("Chybné poradové číslo"));
        return ChangeResult::Invalid;
    }
    DeclarationKey target = FHl.key();
    target.por_cislo = *number;
    return rekey(target, Texts::tr("Hlásenie s por. číslom %1 už v danom mesiaci existuje").arg(*number));
}

Outcome<DeclarationEditor::ChangeResult> DeclarationEditor::changePeriod(const QString &text)
{
    const auto month = parseInt(text);
    if (!month || *month < 1 || *month > 12) {
        m_prompter.error(Texts::tr("Chybný mesiac"));
        return ChangeResult::Invalid;
    }
    DeclarationKey target = FHl.key();
    // Only the month changes; the year stays FHl.rok.
    target.nmesiac = *month;
    return rekey(target, Texts::tr("Hlásenie za obdobie %1/%2 už existuje").arg(*month).arg(FHl.rok));
}

Outcome<DeclarationEditor::ChangeResult> DeclarationEditor::rekey(const DeclarationKey &target, const QString &taken)
{
    return sqlBoundary([&]() -> Outcome<ChangeResult> {
        // The target must have no rows. The count runs before the transaction, so this refusal
        // opens none.
        if (DeclarationRowCount(m_dm, target) > 0) {
            m_prompter.error(taken);
            return ChangeResult::Refused;
        }
        TransactionGuard tx(m_dm.db());
        // Rows move to the new key and are stamped under it in one transaction; FHl and HlId
        // follow only after the commit, so a failure leaves the window on the old key.
        RekeyDeclaration(m_dm, FHl.key(), target);
        touch(target);
        tx.commit();
        FHl.por_cislo = target.por_cislo;
        FHl.mesiac = target.nmesiac;
        HlId = THlId::of(FHl.key(), FHl.stav);
        loadItems();
        return ChangeResult::Done;
    });
}

Result DeclarationEditor::close()
{
    if (!loaded)
        return Done{};
    // A correction with changes cannot be left without items; the refusal is shown and the failure
    // carries no problem.
    if (ChangesMade && m_items.rowCount() == 0 && shownCorrection > 0) {
        m_prompter.error(Texts::tr("Hlásenie musí mať aspoň jednu položku"));
        return Result::failure(Problems{});
    }
    if (!ChangesMade)
        return Done{}; // a nil declaration's header row was never taken away
    return sqlBoundary([this] {
        const DeclarationKey key = FHl.key();
        // Settled from the unsent item count and the stored state. No unsent items on an unsent
        // correction returns it to sent (state 1); no unsent items otherwise changes nothing and
        // clears BoxesChanged; unsent items on a sent declaration start correction oprava+1 at
        // state 0; unsent items on an unsent one leave it as it is. Stav 1, oprava 0 with two
        // changed items becomes oprava 1, stav 0.
        const int changed = UnsentItemCount(m_dm, key);
        // With no stored state, the default DeclarationState is used.
        const DeclarationState state = ReadDeclarationState(m_dm, key).value_or(DeclarationState{});
        const int oprava = state.oprava, stav = state.stav;
        bool boxesChanged = true;
        if (changed == 0 && stav == 0 && oprava > 0) {
            ReturnDeclarationToSent(m_dm, key);
            m_prompter.inform(
                Texts::tr("Žiadna položka nebola opravená, preto bude hlásenie vrátené do stavu po odoslaní.") +
                QLatin1Char('\n') + Texts::tr("Ako dátum odoslania hlásenia bude nastavený aktuálny dátum"));
            FHl.stav = 1;
            HlId = THlId::of(key, 1);
        } else if (changed == 0) {
            boxesChanged = false;
        } else if (stav != 0) {
            StartDeclarationCorrection(m_dm, key, oprava + 1);
            FHl.stav = 0;
            FHl.oprava = oprava + 1;
            HlId = THlId::of(key, 0);
        }
        BoxesChanged = boxesChanged;
        // The model is emptied after a successful close, while loaded stays set.
        m_items.clear();
        return Result(Done{});
    });
}

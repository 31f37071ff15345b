/*
 * Stores the item rows of declarations in the hlasenie table and changes their state. Each row
 * carries the declaration's key columns (typ_hlasenia, subjekt, pobocka, nrok, nmesiac,
 * por_cislo), an item number polozka, and a per-item stavpol of 0 for new, 1 for sent or 2 for
 * changed since sending. polozka is NULL on the item-less row of a nil or cancelling declaration.
 * itemColumns, insertColumns and appendCommon build named column lists from an item and its check,
 * and InsertItem, ItemInserter and UpdateItem turn those lists into statements. Numbers come from
 * NextItemNumber, which takes the dialect's numbering lock before reading the highest item.
 * Updating, removing and deleting also drop the matching kumulacia rows.
 */
#include "declarations/item_store.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"

#include <QSqlQuery>

namespace {

using Columns = QList<std::pair<QString, QVariant>>;

// The item columns stored for the declaration's flow and kind, by the code's class.
Columns itemColumns(const THl &hl, const ItemValues &item, const ItemCheck &check)
{
    // The flow decides which columns hold the item's member state and region, and whether
    // partnerid is written: only dispatch rows get it.
    const bool dispatch = hl.dispatch();
    const FlowColumns flow = flowColumns(dispatch);
    const QString statColumn = QLatin1String(flow.state);
    const QVariant kod = textOrNull(item.kod.trimmed());
    // Amounts are stored as whole numbers: qRound64 turns 12.5 into 13 and 12.4 into 12, then back
    // to double for the column.
    const QVariant suma = double(qRound64(item.suma));
    const QVariant stat = textOrNull(item.stat.trimmed());
    // The partner id is trimmed, upper-cased and cut to its first 14 characters, so " ab123 " is
    // stored as AB123.
    const QVariant partner = textOrNull(item.partnerid.trimmed().toUpper().left(14));
    Columns c;
    // Any kind other than KindFull sets only code, amount and state, plus partnerid on dispatch.
    // The other columns are not named, so an insert leaves them to the table and an update leaves
    // them as they were.
    if (hl.zjedn != KindFull) {
        c = {{QStringLiteral("kod"), kod}, {QStringLiteral("suma"), suma}, {statColumn, stat}};
        if (dispatch)
            c.append({QStringLiteral("partnerid"), partner});
        return c;
    }
    // In a full declaration the code's class decides what is kept. Ordinary codes keep every text
    // and the mass, plus the quantity when the code has a unit. Stores codes keep only the mass.
    // Any other class gets textOrNull of an empty string in the texts and 0 in mass and quantity,
    // whatever the item held.
    const bool ordinary = check.codeClass == CodeClass::Ordinary;
    const bool keepsMass = ordinary || check.codeClass == CodeClass::Stores;
    const auto text = [ordinary](const QString &value) {
        return ordinary ? textOrNull(value.trimmed()) : textOrNull({});
    };
    c = {{QStringLiteral("opis"), ordinary ? textOrNull(item.opis.left(255)) : textOrNull({})},
         {QStringLiteral("kod"), kod},
         {QStringLiteral("suma"), suma},
         {statColumn, stat},
         {QLatin1String(flow.region), text(item.region)},
         {QStringLiteral("stpov"), text(item.stpov)},
         {QStringLiteral("hmotnost"), keepsMass ? double(qRound64(item.hmotnost)) : 0.0},
         {QStringLiteral("mnozstvo"), ordinary && check.hasUnit ? double(qRound64(item.mnozstvo)) : 0.0},
         {QStringLiteral("obchod1"), text(item.obchod1)},
         {QStringLiteral("obchod2"), text(item.obchod2)},
         {QStringLiteral("doprava"), text(item.doprava)},
         {QStringLiteral("dodpodm"), text(item.dodpodm)}};
    if (dispatch)
        c.append({QStringLiteral("partnerid"), partner});
    return c;
}

// The columns of an item's content, the same for both flows.
const QStringList &contentColumns()
{
    // Built once on first call. It names both flows' state and region columns (stodosl, sturc,
    // regpov, regurc), so a copy carries whichever the source row uses.
    static const QStringList columns = {
        QStringLiteral("opis"),     QStringLiteral("kod"),      QStringLiteral("suma"),    QStringLiteral("stodosl"),
        QStringLiteral("sturc"),    QStringLiteral("regpov"),   QStringLiteral("regurc"),  QStringLiteral("stpov"),
        QStringLiteral("hmotnost"), QStringLiteral("mnozstvo"), QStringLiteral("obchod1"), QStringLiteral("obchod2"),
        QStringLiteral("doprava"),  QStringLiteral("dodpodm"),  QStringLiteral("faktura"), QStringLiteral("poznamka"),
        QStringLiteral("partnerid")};
    return columns;
}

// changed: the time of the change as stored (sqlDateTime).
void appendCommon(Columns &c, Tdm &dm, const ItemValues &item, const QVariant &changed)
{
    // dzmena and uzmena record when and by whom. faktura and poznamka are cut to 25 and 50
    // characters.
    c.append({QStringLiteral("dzmena"), changed});
    c.append({QStringLiteral("uzmena"), dm.ident.iduzivatel});
    c.append({QStringLiteral("faktura"), textOrNull(item.faktura.left(25))});
    c.append({QStringLiteral("poznamka"), textOrNull(item.poznamka.left(50))});
}

void bindAll(QSqlQuery &q, const Columns &c)
{
    for (const auto &[column, value] : c)
        q.bindValue(QLatin1Char(':') + column, value);
}

// Every column of a new item row.
Columns insertColumns(Tdm &dm, const THl &hl, const ItemValues &item, const ItemCheck &check, int polozka,
                      const QVariant &changed)
{
    const DeclarationKey key = hl.key();
    // The key columns come first and polozka is the number the caller chose. The order of this
    // list is also the column order of the prepared insert.
    Columns c = {{QStringLiteral("typ_hlasenia"), key.typ_hlasenia},
                 {QStringLiteral("subjekt"), key.subjekt},
                 {QStringLiteral("pobocka"), key.pobocka},
                 {QStringLiteral("nrok"), key.nrok},
                 {QStringLiteral("nmesiac"), key.nmesiac},
                 {QStringLiteral("por_cislo"), key.por_cislo},
                 {QStringLiteral("polozka"), polozka}};
    c += itemColumns(hl, item, check);
    c.append({QStringLiteral("stav"), hl.stav});
    // A new item's zjedn takes only two values: any kind other than KindFull, nil included, is
    // stored as KindSimplified.
    c.append({QStringLiteral("zjedn"), hl.zjedn != KindFull ? int(KindSimplified) : int(KindFull)});
    c.append({QStringLiteral("oprava"), hl.oprava});
    // stavpol 0: the item is new and not yet sent.
    c.append({QStringLiteral("stavpol"), 0});
    appendCommon(c, dm, item, changed);
    return c;
}

QStringList columnNames(const Columns &c)
{
    QStringList names;
    for (const auto &col : c)
        names << col.first;
    return names;
}

// The insert of one row with its values named as the columns.
QString insertStatement(const QStringList &names)
{
    QStringList params;
    for (const QString &name : names)
        params << QLatin1Char(':') + name;
    // For names {kod,suma} this gives INSERT INTO hlasenie(kod,suma) VALUES(:kod,:suma).
    return QStringLiteral("INSERT INTO hlasenie(%1) VALUES(%2)")
        .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

} // namespace

int NextItemNumber(Tdm &dm, const DeclarationKey &key)
{
    // Workstations sharing a server database choose the numbers of one unit and month one after another.
    SqlDialect::of(dm.db()).lockNumbering(dm.db(), QStringLiteral("%1/%2/%3/%4/%5")
                                                       .arg(key.typ_hlasenia, key.subjekt, key.pobocka)
                                                       .arg(key.nrok)
                                                       .arg(key.nmesiac));
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT MAX(polozka)+1 AS maxpol FROM hlasenie WHERE subjekt=:subjekt AND "
                                     "typ_hlasenia=:typ_hlasenia AND nrok=:nrok AND nmesiac=:nmesiac AND "
                                     "pobocka=:pobocka AND por_cislo=:por_cislo"));
    key.bind(q);
    execOrThrow(q);
    // MAX ignores the item-less row's NULL polozka. With no items the sum is NULL, toInt gives 0
    // and the function returns 1. With items 1 to 3 it returns 4.
    const int next = q.next() ? q.value(0).toInt() : 0;
    return next > 0 ? next : 1;
}

ItemInserter::ItemInserter(Tdm &dm, const THl &hl) : m_dm(dm), m_hl(hl), m_insert(dm.db())
{
    const DeclarationKey key = hl.key();
    QSqlQuery q(dm.db());
    // Only a row with both a NULL polozka and zjedn KindNil is deleted, and this happens before
    // numbering; other item-less rows stay.
    prepareOrThrow(q, QStringLiteral("DELETE FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("AND polozka IS NULL AND zjedn=:nil"));
    key.bind(q);
    q.bindValue(QStringLiteral(":nil"), int(KindNil));
    execOrThrow(q);
    // After this read, later numbers come from m_next in memory, not from the table.
    m_next = NextItemNumber(dm, key);
    m_changed = sqlDateTime(dm.now()); // the items of one inserter are one change: the clock is read once
}

ItemInserter::Columns ItemInserter::columns(const ItemValues &item, const ItemCheck &check)
{
    Columns c = insertColumns(m_dm, m_hl, item, check, m_next, m_changed);
    // The columns depend only on the declaration's flow and kind: the statements are prepared once and the
    // values are bound by position.
    if (m_names.isEmpty())
        m_names = columnNames(c);
    // Every call consumes a number, so insert() and add() share one sequence.
    ++m_next;
    return c;
}

qint64 ItemInserter::insert(const ItemValues &item, const ItemCheck &check)
{
    // Items that add() still holds have lower numbers; flushing them first writes them before this
    // one.
    flush();
    const Columns c = columns(item, check);
    // Prepared on first use, because the statement needs m_names, which is known only after the
    // first columns() call.
    if (!m_prepared) {
        prepareOrThrow(m_insert, insertStatement(m_names));
        m_prepared = true;
    }
    QVariantList values;
    values.reserve(c.size());
    for (const auto &column : c)
        values << column.second;
    // The values follow the order of m_names, which is the parameter order of the prepared
    // statement.
    bindChanged(m_insert, m_bound, values);
    execOrThrow(m_insert);
    // Returns the new row's idhlasenie, as the dialect reads it from the executed insert.
    return SqlDialect::of(m_dm.db()).insertedKey(m_insert);
}

void ItemInserter::add(const ItemValues &item, const ItemCheck &check)
{
    Columns c = columns(item, check);
    // Made lazily for the same reason as the prepared insert: RowBatch needs the column names.
    if (!m_batch)
        m_batch = std::make_unique<RowBatch>(m_dm.db(), QStringLiteral("hlasenie"), m_names, kRowsPerStatement);
    QVariantList values;
    values.reserve(c.size());
    // The column list is local, so its values are moved into the batch rather than copied.
    for (auto &column : c)
        values << std::move(column.second);
    m_batch->add(std::move(values));
}

void ItemInserter::flush()
{
    if (m_batch)
        m_batch->flush();
}

qint64 InsertItem(Tdm &dm, const THl &hl, const ItemValues &item, const ItemCheck &check)
{
    // commit() is reached only when the delete, the numbering and the insert all returned without
    // throwing.
    TransactionGuard tx(dm.db());
    ItemInserter inserter(dm, hl);
    const qint64 id = inserter.insert(item, check);
    tx.commit();
    return id;
}

bool UpdateItem(Tdm &dm, const THl &hl, qint64 idhlasenie, const ItemValues &item, const ItemCheck &check)
{
    TransactionGuard tx(dm.db());
    QSqlQuery q(dm.db());
    // The stored stavpol decides the new one: a sent (1) or already changed (2) item becomes 2,
    // and a new one (0) stays 0.
    prepareOrThrow(q, QStringLiteral("SELECT stavpol FROM hlasenie WHERE idhlasenie=:idhlasenie"));
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    // The row is gone: the function returns false with nothing written and no commit.
    if (!q.next())
        return false;
    const int stored = q.value(0).toInt();
    // Only item content, change time, user and stavpol are set; key columns, polozka, stav, zjedn
    // and oprava stay as stored.
    Columns c = itemColumns(hl, item, check);
    c.append({QStringLiteral("stavpol"), stored != 0 ? 2 : 0});
    appendCommon(c, dm, item, sqlDateTime(dm.now()));
    QStringList sets;
    for (const auto &col : c)
        sets << col.first + QStringLiteral("=:") + col.first;
    prepareOrThrow(
        q, QStringLiteral("UPDATE hlasenie SET %1 WHERE idhlasenie=:idhlasenie").arg(sets.join(QLatin1Char(','))));
    bindAll(q, c);
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    // Zero rows means the row was deleted between the read and the update, and the transaction is
    // not committed.
    if (q.numRowsAffected() != 1)
        return false; // deleted after the read
    // The row's content has changed, so the kumulacia rows that refer to it are dropped.
    prepareOrThrow(q, QStringLiteral("DELETE FROM kumulacia WHERE idhlasenie=:id"));
    q.bindValue(QStringLiteral(":id"), idhlasenie);
    execOrThrow(q);
    tx.commit();
    return true;
}

qint64 CopyItem(Tdm &dm, const DeclarationKey &key, qint64 idhlasenie)
{
    const int next = NextItemNumber(dm, key);
    // Lists every content column of both flows, plus stav, zjedn and oprava of the source row.
    // polozka, change time, user and stavpol are replaced by the bound values.
    const QString copied = QStringLiteral("typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,opis,kod,suma,sturc,"
                                          "stodosl,stpov,regpov,regurc,hmotnost,mnozstvo,obchod1,obchod2,doprava,"
                                          "dodpodm,partnerid,stav,zjedn,oprava,faktura,poznamka");
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("INSERT INTO hlasenie(%1,polozka,dzmena,uzmena,stavpol) SELECT %1,:polozka,"
                                     ":dzmena,:uzmena,:stavpol FROM hlasenie WHERE idhlasenie=:idhlasenie")
                          .arg(copied));
    q.bindValue(QStringLiteral(":polozka"), next);
    q.bindValue(QStringLiteral(":dzmena"), sqlDateTime(dm.now()));
    q.bindValue(QStringLiteral(":uzmena"), dm.ident.iduzivatel);
    q.bindValue(QStringLiteral(":stavpol"), 0);
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    return SqlDialect::of(dm.db()).insertedKey(q);
}

void InsertDeclarationRow(Tdm &dm, const DeclarationKey &key, int zjedn, int oprava)
{
    QSqlQuery q(dm.db());
    // polozka is not in the column list, so it stays NULL. ReadItemRows skips this row, and the
    // ItemInserter constructor deletes it when zjedn is KindNil.
    prepareOrThrow(q, QStringLiteral("INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,stav,"
                                     "zjedn,oprava,dzmena,uzmena,stavpol) VALUES(:typ_hlasenia,:subjekt,:pobocka,:nrok,"
                                     ":nmesiac,:por_cislo,:stav,:zjedn,:oprava,:dzmena,:uzmena,:stavpol)"));
    key.bind(q);
    q.bindValue(QStringLiteral(":stav"), 0);
    q.bindValue(QStringLiteral(":zjedn"), zjedn);
    q.bindValue(QStringLiteral(":oprava"), oprava);
    q.bindValue(QStringLiteral(":dzmena"), sqlDateTime(dm.now()));
    q.bindValue(QStringLiteral(":uzmena"), dm.ident.iduzivatel);
    q.bindValue(QStringLiteral(":stavpol"), 0);
    execOrThrow(q);
}

bool RemoveItem(Tdm &dm, qint64 idhlasenie)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT stavpol FROM hlasenie WHERE idhlasenie=:idhlasenie"));
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    // A missing row counts as not sent, and any non-zero stavpol counts as sent.
    const bool sent = q.next() && q.value(0).toInt() != 0;
    if (sent) {
        // A sent item stays as a deletion record: amounts, mass and quantity become 0 and texts
        // become NULL. kod, polozka and the key columns are kept.
        prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET stavpol=:stavpol,dzmena=:dzmena,uzmena=:uzmena,opis=NULL,"
                                         "suma=0,sturc=NULL,stodosl=NULL,regpov=NULL,regurc=NULL,stpov=NULL,hmotnost=0,"
                                         "mnozstvo=0,obchod1=NULL,obchod2=NULL,doprava=NULL,dodpodm=NULL,"
                                         "partnerid=NULL,faktura=NULL,poznamka=NULL WHERE idhlasenie=:idhlasenie"));
        q.bindValue(QStringLiteral(":stavpol"), 2);
        q.bindValue(QStringLiteral(":dzmena"), sqlDateTime(dm.now()));
        q.bindValue(QStringLiteral(":uzmena"), dm.ident.iduzivatel);
        q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
        execOrThrow(q);
    }
    // The cumulation sources go in both cases, before the unsent row itself is deleted.
    prepareOrThrow(q, QStringLiteral("DELETE FROM kumulacia WHERE idhlasenie=:id"));
    q.bindValue(QStringLiteral(":id"), idhlasenie);
    execOrThrow(q);
    if (!sent) {
        prepareOrThrow(q, QStringLiteral("DELETE FROM hlasenie WHERE idhlasenie=:idhlasenie"));
        q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
        execOrThrow(q);
    }
    return sent;
}

ItemValues ReadItem(Tdm &dm, qint64 idhlasenie, const QString &flow)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT * FROM hlasenie WHERE idhlasenie=:idhlasenie"));
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    ItemValues v;
    if (!q.next())
        return v;
    // The flow picks which state and region columns to read. A missing row gives a
    // default-constructed ItemValues.
    const FlowColumns columns = flowColumns(flow == FlowDispatch);
    const auto s = [&q](const char *column) { return q.value(QLatin1String(column)).toString(); };
    v.kod = s("kod");
    v.suma = q.value(QStringLiteral("suma")).toDouble();
    v.opis = s("opis");
    v.stat = s(columns.state);
    v.region = s(columns.region);
    v.hmotnost = q.value(QStringLiteral("hmotnost")).toDouble();
    v.mnozstvo = q.value(QStringLiteral("mnozstvo")).toDouble();
    v.doprava = s("doprava");
    v.stpov = s("stpov");
    v.partnerid = s("partnerid");
    v.obchod1 = s("obchod1");
    v.obchod2 = s("obchod2");
    v.dodpodm = s("dodpodm");
    v.faktura = s("faktura");
    v.poznamka = s("poznamka");
    return v;
}

ItemRowCopier::ItemRowCopier(Tdm &dm, const DeclarationKey &target) : m_q(dm.db())
{
    const QString content = contentColumns().join(QLatin1Char(','));
    // typ_hlasenia, subjekt, pobocka and zjedn come from the source row. Year, month, number and
    // polozka are bound from the target, and stav, oprava and stavpol are written as 0.
    prepareOrThrow(m_q,
                   QStringLiteral("INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,"
                                  "%1,stav,zjedn,oprava,dzmena,uzmena,stavpol) "
                                  "SELECT typ_hlasenia,subjekt,pobocka,:nrok,:nmesiac,:por_cislo,:polozka,%1,0,zjedn,"
                                  "0,:dzmena,:uzmena,0 FROM hlasenie WHERE idhlasenie=:idhlasenie")
                       .arg(content));
    // The values shared by every copy are bound once here. copy() binds only the item number and
    // the source id, so every copy gets the change time of construction.
    m_q.bindValue(QStringLiteral(":nrok"), target.nrok);
    m_q.bindValue(QStringLiteral(":nmesiac"), target.nmesiac);
    m_q.bindValue(QStringLiteral(":por_cislo"), target.por_cislo);
    m_q.bindValue(QStringLiteral(":dzmena"), sqlDateTime(dm.now()));
    m_q.bindValue(QStringLiteral(":uzmena"), dm.ident.iduzivatel);
}

void ItemRowCopier::copy(qint64 idhlasenie, int polozka)
{
    m_q.bindValue(QStringLiteral(":polozka"), polozka);
    m_q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(m_q);
}

QVector<ItemRow> ReadItemRows(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    // Read forward only: the rows are walked once, in polozka order.
    SqlDialect::readForwardOnly(q);
    // polozka IS NOT NULL leaves out the item-less row. The values below are read by position, so
    // this select list and the indexes 0 to 19 must change together.
    prepareOrThrow(q, QStringLiteral("SELECT idhlasenie,polozka,kod,suma,stodosl,sturc,regurc,regpov,stpov,hmotnost,"
                                     "mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,faktura,poznamka,opis,stavpol "
                                     "FROM hlasenie WHERE") +
                          DeclarationKey::where() + QStringLiteral("AND polozka IS NOT NULL ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    QVector<ItemRow> rows;
    while (q.next()) {
        ItemRow r;
        r.idhlasenie = q.value(0).toLongLong();
        r.polozka = q.value(1).toInt();
        r.kod = q.value(2).toString();
        r.suma = q.value(3).toDouble();
        r.stodosl = q.value(4).toString();
        r.sturc = q.value(5).toString();
        r.regurc = q.value(6).toString();
        r.regpov = q.value(7).toString();
        r.stpov = q.value(8).toString();
        r.hmotnost = q.value(9).toDouble();
        r.mnozstvo = q.value(10).toDouble();
        r.obchod1 = q.value(11).toString();
        r.obchod2 = q.value(12).toString();
        r.doprava = q.value(13).toString();
        r.dodpodm = q.value(14).toString();
        r.partnerid = q.value(15).toString();
        r.faktura = q.value(16).toString();
        r.poznamka = q.value(17).toString();
        r.opis = q.value(18).toString();
        r.stavpol = q.value(19).toInt();
        rows.append(std::move(r));
    }
    return rows;
}

int DeclarationRowCount(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM hlasenie WHERE") + DeclarationKey::where());
    key.bind(q);
    execOrThrow(q);
    // The item-less row is counted too, so a nil declaration gives 1; the result is 0 only when no
    // row has the key.
    return q.next() ? q.value(0).toInt() : 0;
}

void RekeyDeclaration(Tdm &dm, const DeclarationKey &from, const DeclarationKey &to)
{
    QSqlQuery q(dm.db());
    // Only por_cislo and nmesiac change. The new values have their own parameter names so they do
    // not collide with :por_cislo and :nmesiac, which from.bind sets for the key.
    prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET por_cislo=:npor_cislo,nmesiac=:nnmesiac WHERE") +
                          DeclarationKey::where());
    from.bind(q);
    q.bindValue(QStringLiteral(":npor_cislo"), to.por_cislo);
    q.bindValue(QStringLiteral(":nnmesiac"), to.nmesiac);
    execOrThrow(q);
}

void DeleteDeclarationRows(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    // Cumulation rows go first, because the subquery finds them through the declaration's hlasenie
    // rows, which the second statement removes.
    prepareOrThrow(q, QStringLiteral("DELETE FROM kumulacia WHERE idhlasenie IN (SELECT idhlasenie FROM hlasenie "
                                     "WHERE") +
                          DeclarationKey::where() + QLatin1Char(')'));
    key.bind(q);
    execOrThrow(q);
    prepareOrThrow(q, QStringLiteral("DELETE FROM hlasenie WHERE") + DeclarationKey::where());
    key.bind(q);
    execOrThrow(q);
}

std::optional<DeclarationState> ReadDeclarationState(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    // zjedn, oprava and stav are read from the first row ordered by polozka and then idhlasenie.
    prepareOrThrow(q, QStringLiteral("SELECT zjedn,oprava,stav FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("ORDER BY polozka,idhlasenie"));
    key.bind(q);
    execOrThrow(q);
    if (!q.next())
        return std::nullopt;
    return DeclarationState{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

int UnsentItemCount(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    // InsertDeclarationRow stores the item-less row with stavpol 0, so that row is counted as
    // well.
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("AND (stavpol=0 OR stavpol=2)"));
    key.bind(q);
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}

namespace {

// Runs an UPDATE of hlasenie over the rows of the declaration (and the further condition).
void updateDeclaration(Tdm &dm, const DeclarationKey &key, const QString &set, const Columns &values,
                       const QString &condition = {})
{
    QSqlQuery q(dm.db());
    // condition is appended right after the key's where clause, so callers start it with AND.
    prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET ") + set + QStringLiteral(" WHERE") +
                          DeclarationKey::where() + condition);
    key.bind(q);
    bindAll(q, values);
    execOrThrow(q);
}

} // namespace

void MarkDeclarationSent(Tdm &dm, const DeclarationKey &key, const QDateTime &when)
{
    const QString unsent = QStringLiteral("AND stav=0");
    // The order matters: stavpol is copied into stavpolprint before the second statement
    // overwrites it with 1. Both statements are limited to stav=0, so rows already sent keep their
    // values.
    updateDeclaration(dm, key, QStringLiteral("stavpolprint=stavpol"), {}, unsent);
    updateDeclaration(dm, key, QStringLiteral("stav=1,stavpol=1,dodosl=:dodosl,uodosl=:uodosl"),
                      {{QStringLiteral("dodosl"), sqlDateTime(when)}, {QStringLiteral("uodosl"), dm.ident.iduzivatel}},
                      unsent);
}

void ReopenDeclaration(Tdm &dm, const DeclarationKey &key, bool firstSending)
{
    updateDeclaration(dm, key,
                      firstSending ? QStringLiteral("stav=0,stavpol=0,stavpolprint=0,uodosl=NULL,dodosl=NULL")
                                   : QStringLiteral("stav=0,uodosl=NULL,dodosl=NULL"),
                      {});
}

void ReturnDeclarationToSent(Tdm &dm, const DeclarationKey &key)
{
    // stavpol is left as it is, and the sending date becomes now.
    updateDeclaration(
        dm, key, QStringLiteral("stav=1,dodosl=:dodosl,uodosl=:uodosl"),
        {{QStringLiteral("dodosl"), sqlDateTime(dm.now())}, {QStringLiteral("uodosl"), dm.ident.iduzivatel}});
}

void StartDeclarationCorrection(Tdm &dm, const DeclarationKey &key, int oprava)
{
    // stavpol is not touched, so sent items keep 1 until UpdateItem or RemoveItem sets them to 2.
    updateDeclaration(dm, key, QStringLiteral("stav=0,oprava=:oprava,dodosl=NULL,uodosl=NULL"),
                      {{QStringLiteral("oprava"), oprava}});
}

Outcome<ItemValues> LoadItem(Tdm &dm, qint64 idhlasenie, const QString &flow)
{
    return sqlBoundary([&]() -> Outcome<ItemValues> { return ReadItem(dm, idhlasenie, flow); });
}

Outcome<qint64> StoreItem(Tdm &dm, const THl &hl, qint64 idhlasenie, const ItemValues &item, const ItemCheck &check)
{
    return sqlBoundary([&]() -> Outcome<qint64> {
        // An id of 0 means a new item. An update of a row that is gone gives 0 as the outcome's
        // value.
        if (idhlasenie == 0)
            return InsertItem(dm, hl, item, check);
        return UpdateItem(dm, hl, idhlasenie, item, check) ? idhlasenie : 0;
    });
}

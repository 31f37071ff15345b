/*
 * Lists the reporting unit's declarations, one table row per declaration, and runs the overview's
 * commands on them. sql() groups the rows of hlasenie by the unit's filter and sort, and refresh()
 * loads them into m_rows. details, correct, cancel, remove and markSent turn a row into a
 * DeclarationKey with keyOf, read its state, and refuse or ask through the prompter. Their writes
 * run in a transaction inside sqlBoundary, and most of them leave in HlId the identity, with its
 * new stav, that locate can find again. None of them changes m_rows, so the view shows a write
 * only after another refresh.
 */
#include "declarations/declaration_overview.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/item_store.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

namespace {

// The title of the yes/no questions. It is translated under the DeclarationOverview context
// because a free function has no tr().
QString question()
{
    return QCoreApplication::translate("DeclarationOverview", "Otázka");
}

} // namespace

DeclarationOverview::DeclarationOverview(Tdm &dm, Prompter &prompter, QObject *parent)
    : QAbstractTableModel(parent), m_dm(dm), m_prompter(prompter)
{
}

// MAX(dzmena) and MAX(dodosl) give the latest change and send time over a declaration's rows. stav
// is among the grouped columns, so rows of one declaration that differ in stav appear as separate
// overview rows. In ORDER BY, 1 and 2 are positions in the select list, which are maxdzmena and
// maxdodosl.
QString DeclarationOverview::sql() const
{
    QString s = QStringLiteral("SELECT MAX(dzmena) AS maxdzmena,MAX(dodosl) AS maxdodosl,por_cislo,nrok,nmesiac,"
                               "pobocka,typ_hlasenia,stav FROM hlasenie WHERE subjekt=:subjekt AND pobocka=:pobocka");
    if (m_flow == FlowDispatches)
        s += QStringLiteral(" AND typ_hlasenia='O' ");
    else if (m_flow == FlowArrivals)
        s += QStringLiteral(" AND typ_hlasenia='P' ");
    if (m_state == StateUnsent)
        s += QStringLiteral(" AND stav=0 ");
    else if (m_state == StateSent)
        s += QStringLiteral(" AND stav<>0 ");
    s += QStringLiteral(" GROUP BY por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav ");
    if (m_sort == SortChanged)
        s += QStringLiteral(" ORDER BY 1,nrok,nmesiac,por_cislo,typ_hlasenia ");
    else if (m_sort == SortSent)
        s += QStringLiteral(" ORDER BY 2,nrok,nmesiac,por_cislo,typ_hlasenia ");
    else
        s += QStringLiteral(" ORDER BY nrok,nmesiac,por_cislo,typ_hlasenia ");
    return s;
}

// All rows are read before the model is reset. If prepare or exec throws, m_rows and the views
// keep the previous rows.
Result DeclarationOverview::refresh()
{
    return sqlBoundary([this] {
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, sql());
        q.bindValue(QStringLiteral(":subjekt"), m_dm.ident.dic);
        q.bindValue(QStringLiteral(":pobocka"), m_dm.ident.oj);
        execOrThrow(q);
        QList<OverviewRow> rows;
        while (q.next()) {
            OverviewRow r;
            r.maxdzmena = q.value(0).toString();
            r.maxdodosl = q.value(1).toString();
            r.por_cislo = q.value(2).toInt();
            r.nrok = q.value(3).toInt();
            r.nmesiac = q.value(4).toInt();
            r.pobocka = q.value(5).toString();
            r.typ_hlasenia = q.value(6).toString();
            r.stav = q.value(7).toInt();
            // A flow other than dispatch or arrival leaves th empty, so its flow cell shows
            // nothing.
            if (r.typ_hlasenia == FlowDispatch)
                r.th = tr("Vývoz");
            else if (r.typ_hlasenia == FlowArrival)
                r.th = tr("Dovoz");
            rows.append(r);
        }
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return Result(Done{});
    });
}

// subjekt comes from the unit's dic and not from the row, because the query already filters on it.
// row must be a valid index.
DeclarationKey DeclarationOverview::keyOf(int row) const
{
    const OverviewRow &r = m_rows.at(row);
    return {m_dm.ident.dic, r.typ_hlasenia, r.nrok, r.nmesiac, r.por_cislo, r.pobocka};
}

// The match also compares stav, so the caller must pass the state after a command, for example 1
// after markSent. It returns -1 when the declaration is filtered out or gone.
int DeclarationOverview::locate(const THlId &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const OverviewRow &r = m_rows[i];
        if (r.por_cislo == id.por_cislo && r.nrok == id.nrok && r.nmesiac == id.nmesiac && r.pobocka == id.pobocka &&
            r.typ_hlasenia == id.typ_hlasenia && r.stav == id.stav)
            return static_cast<int>(i);
    }
    return -1;
}

// For example, "12/3/2024" gives number 12, month 3 and year 2024. "12" gives 12/0/0, and "12/3"
// also gives 12/0/0 because the month is read only when a second slash follows. A part that is not
// a number becomes 0.
void DeclarationOverview::parseNumberSearch(const QString &text, int &number, int &month, int &year)
{
    number = month = year = 0;
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    if (first < 0) {
        number = text.trimmed().toInt();
        return;
    }
    number = text.left(first).trimmed().toInt();
    const qsizetype second = text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return;
    month = text.mid(first + 1, second - first - 1).trimmed().toInt();
    year = text.mid(second + 1).trimmed().toInt();
}

// With the number sort, the first row whose number, month and year all equal the parsed values is
// chosen. With the date sorts, the first row whose shown or stored date starts with the text,
// ignoring case, is chosen, and rows without that date are skipped.
int DeclarationOverview::search(const QString &text) const
{
    if (m_sort == SortNumber) {
        int number = 0, month = 0, year = 0;
        parseNumberSearch(text, number, month, year);
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].por_cislo == number && m_rows[i].nmesiac == month && m_rows[i].nrok == year)
                return static_cast<int>(i);
        return -1;
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QString &stored = m_sort == SortChanged ? m_rows[i].maxdzmena : m_rows[i].maxdodosl;
        if (stored.isEmpty())
            continue;
        if (shownDate(stored).startsWith(text, Qt::CaseInsensitive) || stored.startsWith(text, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

// The flow and state filters are taken back from the ctyp and codosl written into HlId. This
// happens only when the current filter is not "all" and the stored value is 0 or 1.
void DeclarationOverview::applyBoxesChanged()
{
    if (m_flow != FlowAll && (HlId.ctyp == 0 || HlId.ctyp == 1))
        m_flow = HlId.ctyp;
    if (m_state != StateAll && (HlId.codosl == 0 || HlId.codosl == 1))
        m_state = HlId.codosl;
}

// It succeeds only for a declaration that is neither nil nor a cancellation. The refusals inform
// and fail with no problem, so nothing is reported twice.
Result DeclarationOverview::details(int row)
{
    if (!hasRow(row))
        return Result::failure(Problems{});
    return sqlBoundary([&] {
        const auto st = readState(keyOf(row));
        if (!st)
            return Result::failure(Problems{});
        if (st->zjedn == KindNil) {
            m_prompter.inform(tr("Hlásenie je nulové"));
            return Result::failure(Problems{});
        }
        if (st->zjedn == KindCancellation) {
            m_prompter.inform(tr("Hlásenie je zrušené"));
            return Result::failure(Problems{});
        }
        return Result(Done{});
    });
}

// It returns whether the declaration may be opened for correction and what the editor starts with.
Outcome<CorrectionStart> DeclarationOverview::correct(int row, const std::function<int()> &choose)
{
    using Start = Outcome<CorrectionStart>;
    if (!hasRow(row))
        return Start::failure(Problems{});
    return sqlBoundary([&]() -> Start {
        const DeclarationKey key = keyOf(row);
        const auto st = readState(key);
        if (!st)
            return Start::failure(Problems{});
        CorrectionStart start;
        int stav = m_rows[row].stav;
        // A nil declaration that was sent, or that already has a correction, is refused before
        // choose is asked.
        if (st->zjedn == KindNil && (stav != 0 || st->oprava > 0)) {
            m_prompter.inform(tr("Nulové hlásenie, ktoré už bolo odoslané, nie je možné opraviť.") + QLatin1Char('\n') +
                              tr("Zapíšte riadne hlásenie"));
            return Start::failure(Problems{});
        }
        // A cancellation is refused before anything is changed: reopening it first and refusing afterwards
        // would leave a sent cancellation marked as unsent.
        if (st->zjedn == KindCancellation) {
            m_prompter.inform(tr("Zrušené hlásenie nie je možné opraviť"));
            return Start::failure(Problems{});
        }
        // choose is called only for a sent declaration. CorrectionClosed stops. CorrectionReopen
        // reopens the rows and goes on with stav 0. Any other choice goes on with the
        // declaration's stav unchanged.
        if (stav != 0) {
            const int choice = choose();
            if (choice == CorrectionClosed)
                return Start::failure(Problems{});
            if (choice == CorrectionReopen) {
                ReopenDeclaration(m_dm, key, st->oprava == 0);
                // The editor starts with changes made only when the reopened declaration already
                // carried a correction number.
                start.changesMade = st->oprava != 0;
                stav = 0;
            }
        }
        if (st->zjedn == KindNil && !m_prompter.ask(tr("Hlásenie je nulové. Chcete ho opraviť ?"), question()))
            return Start::failure(Problems{});
        // The current filters travel in HlId so that applyBoxesChanged can restore them when the
        // editor returns.
        HlId = THlId::of(key, stav);
        HlId.codosl = m_state;
        HlId.ctyp = m_flow;
        start.nul = st->zjedn == KindNil;
        return start;
    });
}

void DeclarationOverview::deleteDeclaration(const DeclarationKey &key)
{
    DeleteDeclarationRows(m_dm, key);
}

// Cancelling is refused for an unsent declaration without a correction, and for one that is
// already cancelled. The two checks run in that order.
Result DeclarationOverview::cancel(int row)
{
    if (!hasRow(row) || !m_prompter.ask(tr("Chcete naozaj zrušiť aktuálne hlásenie ?"), question()))
        return Result::failure(Problems{});
    return sqlBoundary([&] {
        const DeclarationKey key = keyOf(row);
        const auto st = readState(key);
        if (!st)
            return Result::failure(Problems{});
        const int stav = m_rows[row].stav;
        if (stav == 0 && st->oprava <= 0) {
            m_prompter.inform(tr("Hlásenie ešte nebolo odoslané a nie je možné ho zrušiť.") + QLatin1Char('\n') +
                              tr("Ak chcete vymazať hlásenie z databázy, použite tlačidlo Zmazať"));
            return Result::failure(Problems{});
        }
        if (st->zjedn == KindCancellation) {
            m_prompter.inform(tr("Hlásenie už bolo zrušené"));
            return Result::failure(Problems{});
        }
        if (!m_prompter.ask(tr("Hlásenie už bolo odoslané") + QLatin1Char('\n') +
                                tr("Jeho zrušenie spôsobí, že bude odoslané rušiace hlásenie.") + QLatin1Char('\n') +
                                tr("Chcete pokračovať ?"),
                            question()))
            return Result::failure(Problems{});
        // The delete and the insert share one transaction, so either the declaration's rows are
        // replaced by a single cancellation row or nothing changes.
        TransactionGuard tx(m_dm.db());
        deleteDeclaration(key);
        // oprava rises by one only when the declaration was sent. For example, sent with oprava 2
        // gives a cancellation with oprava 3, and unsent with oprava 2 keeps 2.
        InsertDeclarationRow(m_dm, key, KindCancellation, stav != 0 ? st->oprava + 1 : st->oprava);
        tx.commit();
        // The new cancellation row is unsent, so a filter other than "all" switches to unsent to
        // keep it in the list.
        if (m_state != StateAll)
            m_state = StateUnsent;
        HlId = THlId::of(key, 0);
        HlId.zjedn = KindCancellation;
        return Result(Done{});
    });
}

// Unlike cancel, it checks no state and removes the rows of a sent declaration as well.
Result DeclarationOverview::remove(int row)
{
    if (!hasRow(row) || !m_prompter.ask(tr("Chcete naozaj zmazať aktuálne hlásenie ?") + QLatin1Char('\n') +
                                            tr("Táto operácia spôsobí vymazanie hlásenia z databázy a je nevratná"),
                                        QCoreApplication::translate("DeclarationOverview", "Varovanie")))
        return Result::failure(Problems{});
    return sqlBoundary([&] {
        TransactionGuard tx(m_dm.db());
        deleteDeclaration(keyOf(row));
        tx.commit();
        return Result(Done{});
    });
}

// Only unsent rows can be marked. HlId gets stav 1 so that locate finds the row under its new
// state.
Result DeclarationOverview::markSent(int row)
{
    if (!hasRow(row) || m_rows[row].stav != 0 || !m_prompter.ask(tr("Označiť hlásenie ako odoslané ?"), question()))
        return Result::failure(Problems{});
    return sqlBoundary([&] {
        const DeclarationKey key = keyOf(row);
        TransactionGuard tx(m_dm.db());
        MarkDeclarationSent(m_dm, key, m_dm.now());
        tx.commit();
        HlId = THlId::of(key, 1);
        return Result(Done{});
    });
}

// Text that does not parse as a date is shown as stored, and an empty value stays empty.
QString DeclarationOverview::shownDate(const QString &stored) const
{
    const QDateTime dt = dateTimeFromSql(stored);
    return dt.isValid() ? dt.toString(QStringLiteral("d.M.yyyy H:mm:ss")) : stored;
}

int DeclarationOverview::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DeclarationOverview::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Sent rows (stav not 0) get a fixed background colour with black text, and unsent rows keep the
// view's default colours.
QVariant DeclarationOverview::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const OverviewRow &r = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColFlow:
            return r.th;
        case ColMonth:
            return r.nmesiac;
        case ColYear:
            return r.nrok;
        case ColNumber:
            return r.por_cislo;
        case ColChanged:
            return shownDate(r.maxdzmena);
        case ColSent:
            return shownDate(r.maxdodosl);
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == ColFlow || index.column() == ColNumber)
            return int(Qt::AlignCenter);
        if (index.column() == ColMonth || index.column() == ColYear)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::BackgroundRole:
        if (r.stav != 0)
            return QBrush(QColor(0x6F, 0xFF, 0xBA));
        break;
    case Qt::ForegroundRole:
        if (r.stav != 0)
            return QBrush(Qt::black);
        break;
    }
    return {};
}

QVariant DeclarationOverview::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColFlow:
        return tr("Typ hlásenia");
    case ColMonth:
        return tr("Mesiac");
    case ColYear:
        return tr("Rok");
    case ColNumber:
        return tr("Por. číslo");
    case ColChanged:
        return tr("Dátum posl. zmeny");
    case ColSent:
        return tr("Dátum odoslania");
    }
    return {};
}

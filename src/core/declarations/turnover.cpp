/*
 * Totals the value, mass, quantity and item count of stored declarations for a unit and flow,
 * optionally within a period and for one invoice. ComputeTurnover first reads both period bounds;
 * a bad bound is reported through the prompter and marks the field to focus. One Conditions object
 * then supplies the same WHERE text and bindings to every query. A first query refuses periods
 * that include years both before and from 2009. Declared totals come from hlasenie alone; entered
 * totals combine the kumulacia rows joined to hlasenie with the hlasenie rows that have no
 * kumulacia row.
 */
#include "declarations/turnover.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/invoice_search.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <optional>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Tobrat_f)
};

struct Bound
{
    int month = 0;
    int year = 0;
};

// One bound from its month (0 none) and year text; nothing (after the message) when refused.
std::optional<Bound> readBound(Prompter &prompter, int month, const QString &yearText, TurnoverField monthField,
                               TurnoverField yearField, TurnoverField *focus)
{
    // A month of 0 means no bound. A year typed without a month is refused; both empty give an
    // open bound.
    if (month == 0) {
        if (!yearText.trimmed().isEmpty()) {
            prompter.error(Texts::tr("Nie je vyplnený mesiac"));
            *focus = monthField;
            return std::nullopt;
        }
        return Bound{};
    }
    bool ok = false;
    // The trimmed text must parse as an integer; the year's range is not checked.
    const int year = yearText.trimmed().toInt(&ok);
    if (!ok) {
        prompter.error(Texts::tr("Chybný rok"));
        *focus = yearField;
        return std::nullopt;
    }
    return Bound{month, year};
}

// The statement's conditions shared by every query: unit, flow, kinds, period and invoice.
class Conditions
{
public:
    Conditions(const QString &subjekt, const QString &pobocka, const TurnoverRequest &r, Bound from, Bound to)
        : m_subjekt(subjekt), m_pobocka(pobocka), m_request(r), m_from(from), m_to(to)
    {
    }
    // The WHERE text with columns of the alias (empty for none); the invoice compared in invoiceAlias.
    QString where(const QString &alias, const QString &invoiceAlias) const
    {
        const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
        // Declarations with zjedn 2 or 3 are left out. With alias h, every column becomes
        // h.subjekt, h.nrok and so on.
        QString w = QStringLiteral(" WHERE %1subjekt=:subjekt AND %1typ_hlasenia=:typ_hlasenia AND %1pobocka=:pobocka "
                                   "AND %1zjedn<>2 AND %1zjedn<>3 ")
                        .arg(a);
        if (m_from.month)
            w += QStringLiteral(" AND (%1nrok>:nrokOd OR (%1nmesiac>=:nmesiacOd AND %1nrok=:nrokOd))").arg(a);
        if (m_to.month)
            w += QStringLiteral(" AND (%1nrok<:nrokDo OR (%1nmesiac<=:nmesiacDo AND %1nrok=:nrokDo))").arg(a);
        if (m_request.byInvoice)
            w += QStringLiteral(" AND %1faktura=:faktura ")
                     .arg(invoiceAlias.isEmpty() ? QString() : invoiceAlias + QLatin1Char('.'));
        return w;
    }
    // Binds exactly the placeholders that where() emits, because both test the same month and
    // byInvoice flags.
    void bind(QSqlQuery &q) const
    {
        q.bindValue(QStringLiteral(":subjekt"), m_subjekt);
        q.bindValue(QStringLiteral(":typ_hlasenia"), m_request.flow);
        q.bindValue(QStringLiteral(":pobocka"), m_pobocka);
        if (m_from.month) {
            q.bindValue(QStringLiteral(":nrokOd"), m_from.year);
            q.bindValue(QStringLiteral(":nmesiacOd"), m_from.month);
        }
        if (m_to.month) {
            q.bindValue(QStringLiteral(":nrokDo"), m_to.year);
            q.bindValue(QStringLiteral(":nmesiacDo"), m_to.month);
        }
        if (m_request.byInvoice)
            q.bindValue(QStringLiteral(":faktura"), m_request.invoice); // as typed: '' matches no stored row
    }

private:
    QString m_subjekt;
    QString m_pobocka;
    TurnoverRequest m_request;
    Bound m_from;
    Bound m_to;
};

TurnoverTotals totals(Tdm &dm, const Conditions &c, const QString &sql)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, sql);
    c.bind(q);
    execOrThrow(q);
    TurnoverTotals t;
    // No row leaves every total at zero. A SUM over no rows comes back null and reads as 0.
    if (q.next()) {
        t.value = q.value(0).toDouble();
        t.mass = q.value(1).toDouble();
        t.quantity = q.value(2).toDouble();
        t.items = q.value(3).toLongLong();
    }
    return t;
}

void add(TurnoverTotals &to, const TurnoverTotals &more)
{
    to.items += more.items;
    to.value += more.value;
    to.mass += more.mass;
    to.quantity += more.quantity;
}

} // namespace

Outcome<TurnoverResult> ComputeTurnover(Tdm &dm, Prompter &prompter, const QString &subjekt, const QString &pobocka,
                                        const TurnoverRequest &request)
{
    return sqlBoundary([&]() -> Outcome<TurnoverResult> {
        TurnoverResult r;
        const auto from = readBound(prompter, request.fromMonth, request.fromYear, TurnoverField::FromMonth,
                                    TurnoverField::FromYear, &r.focus);
        if (!from)
            return r;
        const auto to = readBound(prompter, request.toMonth, request.toYear, TurnoverField::ToMonth,
                                  TurnoverField::ToYear, &r.focus);
        if (!to)
            return r;
        const Conditions c(subjekt, pobocka, request, *from, *to);

        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet,nrok FROM hlasenie") + c.where({}, {}) +
                              QStringLiteral(" GROUP BY nrok"));
        c.bind(q);
        execOrThrow(q);
        bool crowns = false;
        bool euros = false;
        while (q.next())
            (q.value(1).toInt() < 2009 ? crowns : euros) = true;
        // A period spanning both currencies returns with ok still false, after the warning.
        if (crowns && euros) {
            prompter.warn(MixedCurrencyNotice(Texts::tr("Zadajte presnejšie obdobie")));
            return r;
        }
        // With no matching declarations the currency stays empty.
        r.currency = euros ? QStringLiteral("€") : crowns ? QStringLiteral("Sk") : QString();
        const QString sums = QStringLiteral("SELECT SUM(%1suma),SUM(%1hmotnost),SUM(%1mnozstvo),COUNT(%1polozka) ");
        r.declared = totals(dm, c, sums.arg(QString()) + QStringLiteral("FROM hlasenie") + c.where({}, {}));
        r.entered = totals(dm, c,
                           sums.arg(QStringLiteral("k.")) +
                               QStringLiteral("FROM hlasenie h INNER JOIN kumulacia k ON h.idhlasenie=k.idhlasenie") +
                               c.where(QStringLiteral("h"), QStringLiteral("k")));
        // The IS NULL test keeps only declarations without any kumulacia row, so each declaration
        // is counted once: either through its kumulacia rows or through its own columns.
        add(r.entered,
            totals(dm, c,
                   sums.arg(QStringLiteral("h.")) +
                       QStringLiteral("FROM hlasenie h LEFT JOIN kumulacia k ON h.idhlasenie=k.idhlasenie") +
                       c.where(QStringLiteral("h"), QStringLiteral("h")) + QStringLiteral(" AND k.polozka IS NULL")));
        r.ok = true;
        return r;
    });
}

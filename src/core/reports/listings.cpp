/*
 * Builds tabular listings of declarations as TableReport values. itemListReport lists the stored
 * items of one declaration. summaryReport lists, groups or totals items over a period for the
 * signed-in unit and a chosen flow. Condition supplies the shared WHERE clause and its bindings
 * under a placeholder suffix; rowSource turns that into the row set, and summaryReport wraps the
 * set in the grouping its mode needs. Problems meant for the user come back as the outcome's
 * message, returned before any report is filled.
 */
#include "reports/listings.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_records.h"
#include "reports/declaration_form.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlQuery>

namespace {

struct Texts
{
    // Uses the context Reports, the same context monthName marks its names under, so Texts::tr
    // finds those translations.
    Q_DECLARE_TR_FUNCTIONS(Reports)
};

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString printedAt(Tdm &dm)
{
    // The current time comes from the data module rather than the system clock, formatted with a
    // fixed day.month.year pattern.
    return QLocale().toString(dm.now(), QStringLiteral("d.M.yyyy HH:mm:ss"));
}

// Value, mass and quantity as listed: thousands separators, no decimals, zero blank.
QString amount(double v)
{
    return formatWhole(v);
}

} // namespace

ListingOutcome itemListReport(Tdm &dm, const DeclarationKey &key)
{
    ListingOutcome out;
    QSqlQuery q(dm.db());
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    // The flow decides the labels, the width of the description column and whether the partner
    // column exists.
    const bool dispatch = key.typ_hlasenia == FlowDispatch;
    TableReport r;
    r.title = Texts::tr("Tlač hlásenia");
    r.orientation = QPageLayout::Landscape;
    r.printedAt = printedAt(dm);
    const QString oj = key.pobocka.trimmed();
    r.headerLines = {{unitTitle(dm.ident.nazov, oj), true},
                     {(dispatch ? Texts::tr("Hlásenie o vývoze tovaru v rámci EÚ č. %1 %2/%3")
                                : Texts::tr("Hlásenie o dovoze tovaru v rámci EÚ č. %1 %2/%3"))
                          .arg(key.por_cislo)
                          .arg(two(key.nmesiac))
                          .arg(key.nrok),
                      false}};
    const QString valueCaption = key.nrok < 2009 ? Texts::tr("Hodn. tovaru [Sk]") : Texts::tr("Hodn. tovaru [€]");
    // The description column is 22 mm wider for arrivals, matching the 22 mm partner column that
    // only dispatches get.
    r.columns = {{Texts::tr("Č.pol."), 10, true},
                 {Texts::tr("Opis tovaru"), dispatch ? 45.0 : 67.0},
                 {Texts::tr("Kód tovaru"), 16},
                 {valueCaption, 26, true},
                 {dispatch ? Texts::tr("Štát urč.") : Texts::tr("Štát zasl."), 15},
                 {dispatch ? Texts::tr("Reg. pôv.") : Texts::tr("Reg. urč."), 14},
                 {Texts::tr("Kraj. pôvodu"), 17},
                 {Texts::tr("Hmotnosť"), 18, true},
                 {Texts::tr("Množstvo"), 18, true},
                 {Texts::tr("Druh obchodu"), 18},
                 {Texts::tr("Dod.podm."), 16},
                 {Texts::tr("Druh dopravy"), 18}};
    if (dispatch)
        r.columns.append({Texts::tr("IČD partnera"), 22});
    r.columns.append({Texts::tr("Č. faktúry"), 24});

    bool first = true;
    while (q.next()) {
        const auto s = [&](const char *c) { return q.value(QLatin1String(c)).toString().trimmed(); };
        // The kind is read from the first row only. Nil and cancellation declarations return a
        // message and no report.
        if (first) {
            first = false;
            const int kind = q.value(QStringLiteral("zjedn")).toInt();
            if (kind == KindNil || kind == KindCancellation) {
                out.message = kind == KindNil ? Texts::tr("Nulové hlásenie neobsahuje žiadne položky")
                                              : Texts::tr("Rušiace hlásenie neobsahuje žiadne položky");
                return out;
            }
        }
        const double suma = q.value(QStringLiteral("suma")).toDouble();
        const double hmotnost = q.value(QStringLiteral("hmotnost")).toDouble();
        const double mnozstvo = q.value(QStringLiteral("mnozstvo")).toDouble();
        QString obchod = s("obchod1");
        // obchod2 follows obchod1 after a comma unless it is empty or "0", so 11 and 2 give
        // "11,2".
        if (const QString obchod2 = s("obchod2"); !(obchod2.isEmpty() || obchod2 == QLatin1String("0")))
            obchod += QLatin1Char(',') + obchod2;
        QString opis = s("opis");
        // Line breaks become spaces so each description stays on one table row; a CRLF pair
        // becomes two spaces.
        opis.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QStringList row = {s("polozka"),
                           opis,
                           s("kod"),
                           amount(suma),
                           dispatch ? s("sturc") : s("stodosl"),
                           dispatch ? s("regpov") : s("regurc"),
                           s("stpov"),
                           amount(hmotnost),
                           amount(mnozstvo),
                           obchod,
                           s("dodpodm"),
                           s("doprava")};
        if (dispatch)
            row << s("partnerid");
        row << s("faktura");
        r.rows.append(row);
        ++out.count;
        // The totals add the unrounded figures; only the printed text goes through amount().
        out.value += suma;
        out.mass += hmotnost;
        out.quantity += mnozstvo;
    }
    // No row at all means the declaration does not exist, and its message is returned instead of a
    // report.
    if (first) {
        out.message = declarationMissingText(key);
        return out;
    }
    // The summary entries line up with the columns: the item count under Č.pol., and the totals
    // under value, mass and quantity, with empty entries for the columns between.
    r.summary = {{}, Texts::tr("SPOLU:"), QString::number(out.count), amount(out.value), {}, {},
                 {}, amount(out.mass),    amount(out.quantity)};
    out.report = std::move(r);
    return out;
}

QString monthName(int month)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("Reports", "Január"),    QT_TRANSLATE_NOOP("Reports", "Február"),
        QT_TRANSLATE_NOOP("Reports", "Marec"),     QT_TRANSLATE_NOOP("Reports", "Apríl"),
        QT_TRANSLATE_NOOP("Reports", "Máj"),       QT_TRANSLATE_NOOP("Reports", "Jún"),
        QT_TRANSLATE_NOOP("Reports", "Júl"),       QT_TRANSLATE_NOOP("Reports", "August"),
        QT_TRANSLATE_NOOP("Reports", "September"), QT_TRANSLATE_NOOP("Reports", "Október"),
        QT_TRANSLATE_NOOP("Reports", "November"),  QT_TRANSLATE_NOOP("Reports", "December")};
    // A month outside 1 to 12 gives an empty string. The names are only marked at definition and
    // are translated here, when called.
    return month >= 1 && month <= 12 ? Texts::tr(names[month - 1]) : QString();
}

std::optional<PeriodProblem> checkSummaryPeriod(const SummaryRequest &request)
{
    // Checks the from side, then the to side, and returns the first problem found; month 0 with a
    // blank year leaves that side open.
    for (const bool toSide : {false, true}) {
        const int month = toSide ? request.toMonth : request.fromMonth;
        const QString year = (toSide ? request.toYear : request.fromYear).trimmed();
        if (month == 0 && !year.isEmpty())
            return PeriodProblem{Texts::tr("Nie je vyplnený mesiac"), toSide, false};
        bool ok = false;
        year.toInt(&ok);
        // A blank or non-numeric year with a month set fails here. The second field marks the to
        // side; the third is true for this year error and false for the missing-month error above.
        if (month != 0 && !ok)
            return PeriodProblem{Texts::tr("Chybný rok"), toSide, true};
    }
    return std::nullopt;
}

namespace {

// The unit, flow and period condition of one part of a statement; the placeholders carry the suffix so that a
// statement may hold several parts.
struct Condition
{
    const SummaryRequest &request;
    const Tdm &dm;

    QString sql(const QString &alias, const QString &sfx) const
    {
        // The alias prefixes each column and sfx each placeholder, so alias h with sfx 1 gives
        // h.subjekt=:subjekt1. Rows with zjedn 2 or 3 are always excluded.
        const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
        QString s = QStringLiteral(" WHERE %1subjekt=:subjekt%2 AND %1typ_hlasenia=:typ_hlasenia%2 AND "
                                   "%1pobocka=:pobocka%2 AND %1zjedn<>2 AND %1zjedn<>3 ")
                        .arg(a, sfx);
        // Lower bound: any later year passes, and the start year passes from fromMonth on. From
        // month 3 keeps months 3 to 12 of that year and all later years.
        if (request.fromMonth != 0)
            s +=
                QStringLiteral(" AND (%1nrok>:nrokOd%2 OR (%1nmesiac>=:nmesiacOd%2 AND %1nrok=:nrokOd%2))").arg(a, sfx);
        if (request.toMonth != 0)
            s +=
                QStringLiteral(" AND (%1nrok<:nrokDo%2 OR (%1nmesiac<=:nmesiacDo%2 AND %1nrok=:nrokDo%2))").arg(a, sfx);
        return s;
    }
    void bind(QSqlQuery &q, const QString &sfx) const
    {
        // Must use the same sfx as sql(). The bounds are bound only when their month is nonzero,
        // matching the clauses sql() adds, and a non-numeric year binds as 0.
        q.bindValue(QStringLiteral(":subjekt") + sfx, dm.ident.dic);
        q.bindValue(QStringLiteral(":typ_hlasenia") + sfx, request.flow);
        q.bindValue(QStringLiteral(":pobocka") + sfx, dm.ident.oj);
        if (request.fromMonth != 0) {
            q.bindValue(QStringLiteral(":nrokOd") + sfx, request.fromYear.trimmed().toInt());
            q.bindValue(QStringLiteral(":nmesiacOd") + sfx, request.fromMonth);
        }
        if (request.toMonth != 0) {
            q.bindValue(QStringLiteral(":nrokDo") + sfx, request.toYear.trimmed().toInt());
            q.bindValue(QStringLiteral(":nmesiacDo") + sfx, request.toMonth);
        }
    }
};

// The rows the report lists: the declared items, or the source items of cumulated declarations together with
// the items of declarations that were not cumulated.
QString rowSource(const Condition &c, bool uncumulated)
{
    // The declared rows need one binding set, with suffix 1. kpolozka is NULL here so both shapes
    // share one column list.
    if (!uncumulated)
        return QStringLiteral("SELECT nrok,nmesiac,por_cislo,polozka,NULL AS kpolozka,kod,suma,mnozstvo,hmotnost,"
                              "faktura FROM hlasenie") +
               c.sql({}, QStringLiteral("1"));
    // A source item keeps the number of the declared item it was merged into; its own number only orders.
    return QStringLiteral("SELECT h.nrok AS nrok,h.nmesiac AS nmesiac,h.por_cislo AS por_cislo,h.polozka AS polozka,"
                          "k.polozka AS kpolozka,k.kod AS kod,k.suma AS suma,k.mnozstvo AS mnozstvo,"
                          "k.hmotnost AS hmotnost,k.faktura AS faktura FROM hlasenie h INNER JOIN kumulacia k ON "
                          "h.idhlasenie=k.idhlasenie") +
           c.sql(QStringLiteral("h"), QStringLiteral("1")) +
           QStringLiteral(" UNION ALL SELECT h.nrok,h.nmesiac,h.por_cislo,h.polozka,NULL,h.kod,h.suma,h.mnozstvo,"
                          "h.hmotnost,h.faktura FROM hlasenie h LEFT JOIN kumulacia k ON h.idhlasenie=k.idhlasenie") +
           c.sql(QStringLiteral("h"), QStringLiteral("2")) + QStringLiteral(" AND k.polozka IS NULL");
}

QString modeText(const SummaryRequest &r)
{
    QString text;
    switch (r.mode) {
    case SummaryMode::Totals:
        text = Texts::tr("Sumárne");
        break;
    case SummaryMode::Items:
        text = Texts::tr("Po položkách") + Texts::tr(" - jednotlivo");
        break;
    case SummaryMode::Codes:
        text = Texts::tr("Po položkách") + Texts::tr(" - sčítať rovnaké tovary");
        break;
    case SummaryMode::Invoices:
        text = Texts::tr("Po položkách") + Texts::tr(" - sčítať rovnaké faktúry");
        break;
    }
    // Every mode text ends with the cumulated or uncumulated note.
    return text + (r.uncumulated ? Texts::tr(" - nekumulovane") : Texts::tr(" - kumulovane"));
}

} // namespace

Outcome<ListingOutcome> summaryReport(Tdm &dm, const SummaryRequest &request)
{
    return sqlBoundary([&]() -> Outcome<ListingOutcome> {
        ListingOutcome out;
        const Condition cond{request, dm};

        // Crowns and euros never meet in one report.
        QSqlQuery q(dm.db());
        // Counts rows per year over the same condition, with no suffix, to see whether the period
        // spans both currencies; years before 2009 count as crowns.
        prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet,nrok FROM hlasenie") + cond.sql({}, {}) +
                              QStringLiteral(" GROUP BY nrok"));
        cond.bind(q, {});
        execOrThrow(q);
        bool crowns = false, euros = false;
        while (q.next())
            (q.value(1).toInt() < 2009 ? crowns : euros) = true;
        if (crowns && euros) {
            out.message = Texts::tr("Zostava by obsahovala hlásenia do roku %1 vykazované v SKK a hlásenia od roku %2 "
                                    "vykazované v €")
                              .arg(2008)
                              .arg(2009) +
                          QLatin1Char('\n') + Texts::tr("Zadajte presnejšie obdobie");
            return out;
        }
        // With no matching declaration neither flag is set, and the caption names no currency.
        const QString valueCaption = euros ? Texts::tr("Hodn. tovaru [€]")
                                           : (crowns ? Texts::tr("Hodn. tovaru [Sk]") : Texts::tr("Hodn. tovaru"));

        const bool perItem = request.mode == SummaryMode::Items;
        const QString source = rowSource(cond, request.uncumulated);
        // The grouping modes share these sums. COUNT(polozka) counts each source item in
        // uncumulated mode, not the declared items it was merged into.
        const QString sums = QStringLiteral("COUNT(polozka) AS spolozka,SUM(suma) AS ssuma,SUM(mnozstvo) AS smnozstvo,"
                                            "SUM(hmotnost) AS shmotnost FROM (") +
                             source + QStringLiteral(") AS zdroj"); // a server wants the derived table named
        QString sql;
        switch (request.mode) {
        case SummaryMode::Items:
            // Source items merged into one declared item share polozka and are ordered by their
            // own number, kpolozka; in declared mode kpolozka is NULL.
            sql = QStringLiteral("SELECT nrok,nmesiac,por_cislo,polozka,kod,suma,mnozstvo,hmotnost,faktura FROM (") +
                  source + QStringLiteral(") AS zdroj ORDER BY nrok,nmesiac,por_cislo,polozka,kpolozka");
            break;
        case SummaryMode::Codes:
            sql = QStringLiteral("SELECT kod,") + sums + QStringLiteral(" GROUP BY kod ORDER BY kod");
            break;
        case SummaryMode::Invoices:
            sql = QStringLiteral("SELECT faktura,") + sums + QStringLiteral(" GROUP BY faktura ORDER BY faktura");
            break;
        case SummaryMode::Totals:
            sql = QStringLiteral("SELECT ") + sums;
            break;
        }
        SqlDialect::readForwardOnly(q);
        prepareOrThrow(q, sql);
        cond.bind(q, QStringLiteral("1"));
        // Suffix 2 is bound only when rowSource added the second part.
        if (request.uncumulated)
            cond.bind(q, QStringLiteral("2"));
        execOrThrow(q);

        TableReport r;
        r.title = Texts::tr("Tlačová zostava");
        r.printedAt = printedAt(dm);
        r.columns = {
            {Texts::tr("Hlásenie"), 24},       {perItem ? Texts::tr("Č.pol.") : Texts::tr("Poč.pol."), 16, true},
            {Texts::tr("Kód tovaru"), 24},     {valueCaption, 34, true},
            {Texts::tr("Hmotnosť"), 30, true}, {Texts::tr("Množstvo"), 30, true},
            {Texts::tr("Č. faktúry"), 32}};
        // Column 2 shows the invoice in Invoices mode and is blank in Totals. The grouped modes
        // blank the declaration and invoice captions, since their rows leave those cells empty.
        if (request.mode == SummaryMode::Invoices)
            r.columns[2].caption = Texts::tr("Č. faktúry");
        if (!perItem) {
            r.columns[0].caption.clear();
            r.columns[6].caption.clear();
        }
        if (request.mode == SummaryMode::Totals)
            r.columns[2].caption.clear();
        while (q.next()) {
            const auto num = [&](const char *c) { return q.value(QLatin1String(c)).toDouble(); };
            const auto s = [&](const char *c) { return q.value(QLatin1String(c)).toString().trimmed(); };
            // The grouped queries name their totals with an s prefix, for example ssuma, while
            // Items reads suma directly.
            const QString prefix = perItem ? QString() : QStringLiteral("s");
            const double suma = num(qPrintable(prefix + QStringLiteral("suma")));
            const double hmotnost = num(qPrintable(prefix + QStringLiteral("hmotnost")));
            const double mnozstvo = num(qPrintable(prefix + QStringLiteral("mnozstvo")));
            const int count = perItem ? 1 : q.value(QStringLiteral("spolozka")).toInt();
            // Totals over no rows still return one row with count 0; skipping it lets the no-data
            // message show.
            if (!perItem && count == 0)
                continue; // the totals of nothing
            QStringList row;
            switch (request.mode) {
            case SummaryMode::Items:
                // The declaration is written as number-month/year, with the month zero-padded, so
                // month 4 shows as 04.
                row = {QStringLiteral("%1-%2/%3")
                           .arg(s("por_cislo"), two(q.value(QStringLiteral("nmesiac")).toInt()), s("nrok")),
                       s("polozka"),
                       s("kod"),
                       amount(suma),
                       amount(hmotnost),
                       amount(mnozstvo),
                       s("faktura")};
                break;
            case SummaryMode::Codes:
                row = {{}, QString::number(count), s("kod"), amount(suma), amount(hmotnost), amount(mnozstvo)};
                break;
            case SummaryMode::Invoices:
                row = {{}, QString::number(count), s("faktura"), amount(suma), amount(hmotnost), amount(mnozstvo)};
                break;
            case SummaryMode::Totals:
                row = {{}, QString::number(count), {}, amount(suma), amount(hmotnost), amount(mnozstvo)};
                break;
            }
            r.rows.append(row);
            // count adds the item counts, so Items mode adds 1 per row.
            out.count += count;
            out.value += suma;
            out.mass += hmotnost;
            out.quantity += mnozstvo;
        }
        if (r.rows.isEmpty()) {
            out.message = Texts::tr("Žiadne údaje na vytlačenie");
            return out;
        }
        QString period;
        // An open side is omitted, so a fully open period prints an empty Obdobie line.
        if (request.fromMonth != 0)
            period += Texts::tr("od: ") + monthName(request.fromMonth) + QLatin1Char(' ') + request.fromYear.trimmed() +
                      QLatin1Char(' ');
        if (request.toMonth != 0)
            period += Texts::tr("do: ") + monthName(request.toMonth) + QLatin1Char(' ') + request.toYear.trimmed() +
                      QLatin1Char(' ');
        r.headerLines = {
            {Texts::tr("Spravodajská jednotka:") + QLatin1Char(' ') + unitTitle(dm.ident.nazov, dm.ident.oj.trimmed()),
             true},
            {Texts::tr("Obdobie:") + QLatin1Char(' ') + period, true},
            {request.flow == FlowDispatch ? Texts::tr("Hlásenia o vývoze tovaru v rámci EÚ")
                                          : Texts::tr("Hlásenia o dovoze tovaru v rámci EÚ"),
             true},
            {modeText(request), true}};
        // Six entries fill the columns up to quantity, leaving the invoice column blank.
        r.summary = {Texts::tr("SPOLU:"), QString::number(out.count), {},
                     amount(out.value),   amount(out.mass),           amount(out.quantity)};
        out.report = std::move(r);
        return out;
    });
}

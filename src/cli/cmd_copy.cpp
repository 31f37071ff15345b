// kolvex-cli --user NAME copy-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --to-period YYYY-MM
//   [--to-number M] [--items FROM-TO] [--yes]: a declaration's items into a new declaration.
// kolvex-cli --user NAME set-invoice --unit ... --flow ... --period ... --number N [--items FROM-TO] INVOICE
// kolvex-cli --user NAME invoice-search --unit DIC[/OJ] INVOICE: the items carrying the invoice number.
// kolvex-cli --user NAME turnover --unit DIC[/OJ] --flow O|P [--from YYYY-MM] [--to YYYY-MM] [--invoice X]
// kolvex-cli thresholds [YEAR]: the yearly thresholds of the small-consignment code.
#include "cli.h"
#include "cli_args.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_copy.h"
#include "declarations/declaration_overview.h"
#include "declarations/invoice_search.h"
#include "declarations/thresholds.h"
#include "declarations/turnover.h"

#include <QCoreApplication>

namespace {

// Rounds to a whole number with no exponent, e.g. 1234.6 prints as 1235; used for values, masses
// and quantities.
QString number(double value)
{
    return QString::number(value, 'f', 0);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// The options naming one declaration of the session unit.
struct DeclarationOptions
{
    QString unit;
    QString flow;
    std::optional<cli::Period> period;
    QString number;
    QString from; // of --items FROM-TO
    QString to;
    // Set only when --items was given; from and to then hold the ends of its range.
    bool selected = false;
    // True when the unit is empty, the period does not parse, --number is not an integer or the
    // flow is neither O nor P.
    bool bad = false;

    // Reads the options without failing; callers test bad and reject with usageError.
    explicit DeclarationOptions(const cli::Options &o)
    {
        unit = o.value(QStringLiteral("--unit"));
        flow = o.value(QStringLiteral("--flow"));
        period = cli::parsePeriod(o.value(QStringLiteral("--period")));
        number = o.value(QStringLiteral("--number"));
        const QString items = o.value(QStringLiteral("--items"));
        if (!items.isEmpty()) {
            selected = true;
            // A range without a dash names one item: --items 7 gives from and to both 7, while
            // --items 3-9 gives 3 and 9. The text is not checked here; the copy or ParseItemRange
            // checks it.
            const qsizetype dash = items.indexOf(QLatin1Char('-'));
            from = dash < 0 ? items : items.left(dash);
            to = dash < 0 ? items : items.mid(dash + 1);
        }
        bool numberOk = false;
        // The number is kept as text but must parse as an integer; an empty value fails, so every
        // command using this struct needs a real --number.
        number.toInt(&numberOk);
        bad = unit.isEmpty() || !period || !numberOk || (flow != QLatin1String("O") && flow != QLatin1String("P"));
    }
    // The options naming the declaration, and those of them that must be given.
    static QStringList values()
    {
        return {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                QStringLiteral("--number"), QStringLiteral("--items")};
    }
    // The first four entries of values(), so --items stays optional.
    static QStringList required() { return values().mid(0, 4); }
    // Valid only when bad is false, since it dereferences period. The DIC and OJ come from the
    // unit the session switched to, not from the --unit text.
    DeclarationKey key(const Tdm &dm) const
    {
        return {dm.ident.dic, flow, period->year, period->month, number.toInt(), dm.ident.oj};
    }
};

const char *const kCopyUsage = "--user NAME copy-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                               "--to-period YYYY-MM [--to-number M] [--items FROM-TO] [--yes]";
const char *const kSetUsage = "--user NAME set-invoice --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                              "[--items FROM-TO] INVOICE";
const char *const kSearchUsage = "--user NAME invoice-search --unit DIC[/OJ] INVOICE";
const char *const kTurnoverUsage = "--user NAME turnover --unit DIC[/OJ] --flow O|P [--from YYYY-MM] [--to YYYY-MM] "
                                   "[--invoice X]";
const char *const kThresholdsUsage = "thresholds [YEAR]";

// Runs the work on the opened unit; a database error is refused with its text.
int withUnit(cli::Context &ctx, const QString &unit, const std::function<int(Tdm &)> &work)
{
    // The try also wraps the work, so an SqlError thrown inside any command's lambda is printed
    // and refused here instead of escaping.
    try {
        Tdm *dm = cli::openUnit(ctx, unit);
        // The cast gives both branches of the conditional the type int.
        return dm ? work(*dm) : int(cli::Refused);
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
}

int runCopy(cli::Context &ctx)
{
    // Accepts the declaration options plus --to-period and --to-number, the --yes flag and no
    // positional arguments; --to-period is required besides the four declaration options.
    const auto o = cli::parseOptions(
        ctx, {DeclarationOptions::values() << QStringLiteral("--to-period") << QStringLiteral("--to-number"),
              {QStringLiteral("--yes")},
              DeclarationOptions::required() << QStringLiteral("--to-period"),
              0,
              0});
    if (!o)
        return cli::Usage;
    const DeclarationOptions d(*o);
    const QString toNumber = o->value(QStringLiteral("--to-number"));
    const bool yes = o->has(QStringLiteral("--yes"));
    const auto target = cli::parsePeriod(o->value(QStringLiteral("--to-period")));
    // A malformed target period is a usage error, like a bad source declaration.
    if (d.bad || !target)
        return cli::usageError(ctx);
    return withUnit(ctx, d.unit, [&](Tdm &dm) {
        // The prompter is built from --yes, and the copy's questions go through it.
        cli::AnsweringPrompter prompter(yes);
        const DeclarationKey source = d.key(dm);
        // The source is checked first; a refusal may carry no text, and then nothing extra is
        // printed.
        if (const Result may = MayCopyDeclaration(dm, prompter, source); !may) {
            if (!may.firstError().isEmpty())
                cli::printError(may.firstError());
            return int(cli::Refused);
        }
        CopyForm form;
        form.year = QString::number(target->year);
        form.month = QString::number(target->month);
        // Without --to-number the copy keeps the source's number, e.g. declaration 3 is copied to
        // number 3 of the target period.
        form.number = toNumber.isEmpty() ? d.number : toNumber;
        form.selected = d.selected;
        form.from = d.from;
        form.to = d.to;
        const Outcome<CopyResult> copied = CopyDeclaration(dm, prompter, source, form);
        // Two failure levels: a failed Outcome prints its first error, while an Outcome holding ok
        // == false is refused without printing anything more here.
        if (!copied) {
            cli::printError(copied.firstError());
            return int(cli::Refused);
        }
        const CopyResult &r = copied.value();
        if (!r.ok)
            return int(cli::Refused);
        // Prints the number the new declaration actually got and the count of items copied.
        cli::printRecord({{QStringLiteral("number"), QString::number(r.target.por_cislo)},
                          {QStringLiteral("items"), QString::number(r.items)}});
        return int(cli::Ok);
    });
}

int runSetInvoice(cli::Context &ctx)
{
    // Takes the declaration options and exactly one positional argument, the invoice number.
    const auto o = cli::parseOptions(ctx, {DeclarationOptions::values(), {}, DeclarationOptions::required(), 1, 1});
    if (!o)
        return cli::Usage;
    const DeclarationOptions d(*o);
    if (d.bad)
        return cli::usageError(ctx);
    const QString invoice = o->args.first();
    return withUnit(ctx, d.unit, [&](Tdm &dm) {
        cli::AnsweringPrompter prompter(false);
        const DeclarationKey key = d.key(dm);
        // The declaration must exist before the range is parsed or anything is written.
        if (!ReadDeclarationState(dm, key)) {
            cli::printError(QCoreApplication::translate("Tcopyform_f", "Hlásenie neexistuje"));
            return int(cli::Refused);
        }
        // The range is parsed only now, with AnsweringPrompter(false); a rejected range is refused
        // without a message of its own here.
        const auto range = ParseItemRange(prompter, d.selected, d.from, d.to, nullptr);
        if (!range)
            return int(cli::Refused);
        const Outcome<int> written = SetInvoiceNumber(dm, key, invoice, *range);
        if (!written) {
            cli::printError(written.firstError());
            return int(cli::Refused);
        }
        // written holds the count of items that received the invoice number.
        cli::printRecord({{QStringLiteral("items"), QString::number(written.value())}});
        return int(cli::Ok);
    });
}

int runInvoiceSearch(cli::Context &ctx)
{
    // Only --unit, which is required, and exactly one positional argument, the invoice.
    const auto o = cli::parseOptions(ctx, {{QStringLiteral("--unit")}, {}, {QStringLiteral("--unit")}, 1, 1});
    if (!o)
        return cli::Usage;
    const QString unit = o->value(QStringLiteral("--unit"));
    // parseOptions requires --unit to be given, but an empty value still has to be rejected here.
    if (unit.isEmpty())
        return cli::usageError(ctx);
    return withUnit(ctx, unit, [&](Tdm &dm) {
        // The search runs on the session unit's DIC and OJ as set by openUnit, not on the --unit
        // text.
        const Outcome<InvoiceSearch> found = SearchInvoice(dm, dm.ident.dic, dm.ident.oj, o->args.first());
        if (!found) {
            cli::printError(found.firstError());
            return int(cli::Refused);
        }
        const InvoiceSearch &s = found.value();
        // One record per hit; the month is padded to two digits, so month 3 prints as 03 after the
        // year and a dash.
        for (const InvoiceHit &h : s.hits)
            cli::printRecord({{QStringLiteral("flow"), h.typ_hlasenia},
                              {QStringLiteral("period"),
                               QStringLiteral("%1-%2").arg(h.nrok).arg(h.nmesiac, 2, 10, QLatin1Char('0'))},
                              {QStringLiteral("number"), QString::number(h.por_cislo)},
                              {QStringLiteral("item"), QString::number(h.polozka)},
                              {QStringLiteral("source_item"), QString::number(h.k_polozka)},
                              {QStringLiteral("cumulated"), yesNo(h.isSource())},
                              {QStringLiteral("value"), number(h.suma)},
                              {QStringLiteral("mass"), number(h.hmotnost)},
                              {QStringLiteral("quantity"), number(h.mnozstvo)}});
        // With mixed currencies a notice goes to standard error, and the summary below shows the
        // value as --- with an empty currency.
        if (s.mixedCurrencies())
            cli::printError(MixedCurrencyNotice(
                QCoreApplication::translate("Tfaktura_f", "Celková hodnota tovaru nebude zobrazená.")));
        // Otherwise the currency is EUR when euros is set, SKK when only crowns is set, and empty
        // when neither is.
        cli::printRecord({{QStringLiteral("items"), QString::number(s.items)},
                          {QStringLiteral("cumulated_items"), QString::number(s.cumulated)},
                          {QStringLiteral("value"), s.mixedCurrencies() ? QStringLiteral("---") : number(s.value)},
                          {QStringLiteral("currency"), s.mixedCurrencies() ? QString()
                                                       : s.euros           ? QStringLiteral("EUR")
                                                       : s.crowns          ? QStringLiteral("SKK")
                                                                           : QString()},
                          {QStringLiteral("mass"), number(s.mass)},
                          {QStringLiteral("quantity"), number(s.quantity)}});
        return int(cli::Ok);
    });
}

int runTurnover(cli::Context &ctx)
{
    // Accepts --unit, --flow, --from, --to and --invoice, with --unit and --flow required and no
    // positional arguments.
    const auto o =
        cli::parseOptions(ctx, {{QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--from"),
                                 QStringLiteral("--to"), QStringLiteral("--invoice")},
                                {},
                                {QStringLiteral("--unit"), QStringLiteral("--flow")},
                                0,
                                0});
    if (!o)
        return cli::Usage;
    const QString unit = o->value(QStringLiteral("--unit"));
    TurnoverRequest request;
    request.flow = o->value(QStringLiteral("--flow"));
    const QString from = o->value(QStringLiteral("--from"));
    const QString to = o->value(QStringLiteral("--to"));
    // byInvoice follows whether --invoice was given, and invoice holds its text.
    request.byInvoice = o->has(QStringLiteral("--invoice"));
    request.invoice = o->value(QStringLiteral("--invoice"));
    const auto fromPeriod = cli::parsePeriod(from);
    const auto toPeriod = cli::parsePeriod(to);
    // --from and --to are optional, but a non-empty value that does not parse as a period is a
    // usage error.
    if (unit.isEmpty() || (!from.isEmpty() && !fromPeriod) || (!to.isEmpty() && !toPeriod) ||
        (request.flow != QLatin1String("O") && request.flow != QLatin1String("P")))
        return cli::usageError(ctx);
    // An absent end leaves the request's own default for that month and year.
    if (fromPeriod) {
        request.fromMonth = fromPeriod->month;
        request.fromYear = QString::number(fromPeriod->year);
    }
    if (toPeriod) {
        request.toMonth = toPeriod->month;
        request.toYear = QString::number(toPeriod->year);
    }
    // Months are bounded to 1..12, so a month of 13 is refused here. The upper bound is tested on
    // every value, but the lower bound only for an end that was given, since an absent end keeps
    // its default.
    if (request.fromMonth > 12 || request.toMonth > 12 || (fromPeriod && request.fromMonth < 1) ||
        (toPeriod && request.toMonth < 1))
        return cli::usageError(ctx);
    return withUnit(ctx, unit, [&](Tdm &dm) {
        cli::AnsweringPrompter prompter(false);
        // Totals are computed for the session unit; both the declared and the entered figures are
        // printed.
        const Outcome<TurnoverResult> computed = ComputeTurnover(dm, prompter, dm.ident.dic, dm.ident.oj, request);
        if (!computed) {
            cli::printError(computed.firstError());
            return int(cli::Refused);
        }
        const TurnoverResult &r = computed.value();
        if (!r.ok)
            return int(cli::Refused);
        // The currency maps the € sign to EUR and Sk to SKK; any other text prints empty.
        cli::printRecord({{QStringLiteral("items"), QString::number(r.declared.items)},
                          {QStringLiteral("value"), number(r.declared.value)},
                          {QStringLiteral("mass"), number(r.declared.mass)},
                          {QStringLiteral("quantity"), number(r.declared.quantity)},
                          {QStringLiteral("items_entered"), QString::number(r.entered.items)},
                          {QStringLiteral("value_entered"), number(r.entered.value)},
                          {QStringLiteral("mass_entered"), number(r.entered.mass)},
                          {QStringLiteral("quantity_entered"), number(r.entered.quantity)},
                          {QStringLiteral("currency"), r.currency == QStringLiteral("€")    ? QStringLiteral("EUR")
                                                       : r.currency == QStringLiteral("Sk") ? QStringLiteral("SKK")
                                                                                            : QString()}});
        return int(cli::Ok);
    });
}

int runThresholds(cli::Context &ctx)
{
    // No options, and zero or one positional argument, the year.
    const auto o = cli::parseOptions(ctx, {{}, {}, {}, 0, 1});
    if (!o)
        return cli::Usage;
    std::optional<int> year;
    if (o->args.size() == 1) {
        bool ok = false;
        // A year that is not an integer is a usage error; without a year every row is listed.
        year = o->args.first().toInt(&ok);
        if (!ok)
            return cli::usageError(ctx);
    }
    try {
        Tdm *dm = ctx.openData();
        if (!dm)
            return cli::Refused;
        // The lambda wraps ShownThreshold's single row in a one-element list and passes its
        // problems on, so both cases print through the same loop.
        const Outcome<QList<ThresholdRow>> rows = [&]() -> Outcome<QList<ThresholdRow>> {
            if (!year)
                return ThresholdRows(*dm);
            const Outcome<ThresholdRow> shown = ShownThreshold(*dm, year);
            if (!shown)
                return Outcome<QList<ThresholdRow>>::failure(shown.problems());
            return QList<ThresholdRow>{shown.value()};
        }();
        if (!rows) {
            cli::printError(rows.firstError());
            return cli::Refused;
        }
        // The limit prints with three decimals, e.g. 1000 as 1000.000.
        for (const ThresholdRow &r : rows.value())
            cli::printRecord({{QStringLiteral("year"), QString::number(r.rok)},
                              {QStringLiteral("currency"), r.euro ? QStringLiteral("EUR") : QStringLiteral("SKK")},
                              {QStringLiteral("limit"), QString::number(r.prah, 'f', 3)},
                              {QStringLiteral("simplified"), yesNo(r.simplified)}});
        return cli::Ok;
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
}

// Static objects constructed before main; each hands its command name, usage text and handler to
// cli::Registrar.
cli::Registrar regCopy("copy-declaration", kCopyUsage, runCopy);
cli::Registrar regSet("set-invoice", kSetUsage, runSetInvoice);
cli::Registrar regSearch("invoice-search", kSearchUsage, runInvoiceSearch);
cli::Registrar regTurnover("turnover", kTurnoverUsage, runTurnover);
cli::Registrar regThresholds("thresholds", kThresholdsUsage, runThresholds);

} // namespace

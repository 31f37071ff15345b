// kolvex-cli rates download --daily [--store]
// kolvex-cli rates download --monthly --eur|--skk --from YYYY-MM-DD --to YYYY-MM-DD [--since-1999] [--store]
// kolvex-cli rates list --current|--monthly-skk|--monthly-eur [--date YYYY-MM-DD]
// kolvex-cli convert --year YYYY --value V --currency CODE [--date YYYY-MM-DD]
#include "cli.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "rates/conversion.h"
#include "rates/rate_download.h"
#include "rates/rate_store.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// The options of a command, asked by name.
struct Options
{
    // Holds the options of the last successful read; it stays default-constructed if the read
    // fails.
    cli::Options parsed;

    // Reads args (those after a sub-command) as accepted describes them; false after a printed usage message.
    bool read(const cli::Context &ctx, const QStringList &args, const cli::OptionSpec &accepted)
    {
        // A copy of the context gets the sub-command's arguments, so the caller's context is left
        // unchanged.
        cli::Context own = ctx;
        own.args = args;
        auto o = cli::parseOptions(own, accepted);
        if (o)
            parsed = *o;
        return o.has_value();
    }
    bool has(const char *name) const { return parsed.has(QLatin1String(name)); }
    QString value(const char *name) const { return parsed.value(QLatin1String(name)); }
    // An absent or malformed date gives an invalid QDate.
    QDate date(const char *name) const { return QDate::fromString(value(name), QStringLiteral("yyyy-MM-dd")); }
};

QString number(double value, int decimals)
{
    // Formats with a fixed number of decimals: number(1.23456, 3) gives "1.235", and decimals 0
    // rounds to a whole number.
    return QString::number(value, 'f', decimals);
}

int download(cli::Context &ctx, const Options &o)
{
    const bool daily = o.has("--daily");
    // Exactly one of --daily and --monthly must be given, and --monthly needs exactly one of --eur
    // and --skk. --monthly alone, or --daily together with --monthly, is a usage error.
    if (daily == o.has("--monthly") || (!daily && o.has("--eur") == o.has("--skk")))
        return cli::usageError(ctx);
    const QDate from = o.date("--from"), to = o.date("--to");
    if (!daily) {
        // An empty refusal text means the period is accepted. The daily download never checks the
        // dates.
        if (const QString refusal = RateDownload::checkPeriod(from, to); !refusal.isEmpty()) {
            cli::printError(refusal);
            return cli::Refused;
        }
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    RateDownload job(*dm, RateHosts::read(startup::iniPath()));
    // Only statuses that begin with the text RateLists::errorText gives for an empty argument are
    // printed, as errors; other progress statuses stay silent.
    QObject::connect(&job, &RateDownload::statusChanged, &job, [](const QString &status) {
        if (status.startsWith(RateLists::errorText(QString())))
            cli::printError(status);
    });
    // The lambda starts the chosen download, and RunToEnd returns when the job is finished.
    RunToEnd(job, [&] {
        if (daily)
            job.startDaily();
        else
            job.startMonthly(o.has("--eur"), from, to, o.has("--since-1999"));
    });
    QList<std::optional<double>> changes;
    // Changes are looked up only for a daily download that returned rows. A failed lookup stops
    // the command before any row is printed.
    if (daily && !job.rows.isEmpty()) {
        const Outcome<QList<std::optional<double>>> read = RateStore(*dm).dailyChanges(job.rows, job.ecbMode());
        if (!read) {
            cli::printError(read.firstError());
            return cli::Refused;
        }
        changes = read.value();
    }
    for (qsizetype i = 0; i < job.rows.size(); ++i) {
        const RateRow &r = job.rows.at(i);
        QString change;
        // The change is left empty where none was computed, including for every monthly row.
        if (i < changes.size() && changes.at(i).has_value())
            change = number(changes.at(i).value(), 3);
        cli::printRecord({{QStringLiteral("date"), r.date.toString(QStringLiteral("yyyy-MM-dd"))},
                          {QStringLiteral("code"), r.code},
                          {QStringLiteral("quantity"), QString::number(r.quantity)},
                          {QStringLiteral("rate"), RateLists::rateText(r.rate)},
                          {QStringLiteral("change"), change}});
    }
    // A failed download still prints the rows it has but stores nothing, even with --store.
    if (job.failed)
        return cli::Refused;
    if (o.has("--store")) {
        RateStore store(*dm);
        // The number of stored rows is printed as its own record.
        const Outcome<int> stored =
            daily ? store.storeDaily(job.rows, job.ecbMode())
                  : store.storeMonthly(o.has("--eur") ? RateTable::MonthlyEur : RateTable::MonthlySkk, job.rows);
        if (!stored) {
            cli::printError(stored.firstError());
            return cli::Refused;
        }
        cli::printRecord({{QStringLiteral("stored"), QString::number(stored.value())}});
    }
    return cli::Ok;
}

int list(cli::Context &ctx, const Options &o)
{
    // Exactly one table must be chosen; none or several is a usage error.
    const int chosen = int(o.has("--current")) + int(o.has("--monthly-skk")) + int(o.has("--monthly-eur"));
    if (chosen != 1)
        return cli::usageError(ctx);
    const RateTable table = o.has("--current")       ? RateTable::Current
                            : o.has("--monthly-skk") ? RateTable::MonthlySkk
                                                     : RateTable::MonthlyEur;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    // Without --date, list receives an invalid date.
    for (const StoredRate &r : RateStore(*dm).list(table, o.date("--date")))
        cli::printRecord({{QStringLiteral("date"), day(r.date)},
                          {QStringLiteral("code"), r.code},
                          {QStringLiteral("description"), r.description},
                          {QStringLiteral("quantity"), QString::number(r.quantity)},
                          {QStringLiteral("rate"), RateLists::rateText(r.rate)},
                          {QStringLiteral("valid_from"), day(r.validFrom)},
                          {QStringLiteral("valid_to"), day(r.validTo)}});
    return cli::Ok;
}

int runRates(cli::Context &ctx)
{
    // A missing sub-command gives an empty string, which matches neither branch and ends in a
    // usage error.
    const QString sub = ctx.args.value(0);
    const QStringList rest = ctx.args.mid(1);
    Options o;
    if (sub == QLatin1String("download")) {
        const cli::OptionSpec accepted{{QStringLiteral("--from"), QStringLiteral("--to")},
                                       {QStringLiteral("--daily"), QStringLiteral("--monthly"), QStringLiteral("--eur"),
                                        QStringLiteral("--skk"), QStringLiteral("--since-1999"),
                                        QStringLiteral("--store")},
                                       {},
                                       0,
                                       0};
        // The int cast gives both branches of the conditional the same type.
        return o.read(ctx, rest, accepted) ? download(ctx, o) : int(cli::Usage);
    }
    if (sub == QLatin1String("list")) {
        const cli::OptionSpec accepted{
            {QStringLiteral("--date")},
            {QStringLiteral("--current"), QStringLiteral("--monthly-skk"), QStringLiteral("--monthly-eur")},
            {},
            0,
            0};
        return o.read(ctx, rest, accepted) ? list(ctx, o) : int(cli::Usage);
    }
    return cli::usageError(ctx);
}

int runConvert(cli::Context &ctx)
{
    Options o;
    const cli::OptionSpec accepted{
        {QStringLiteral("--year"), QStringLiteral("--value"), QStringLiteral("--currency"), QStringLiteral("--date")},
        {},
        {QStringLiteral("--year"), QStringLiteral("--value"), QStringLiteral("--currency")}};
    // --year, --value and --currency are required; --date is optional.
    if (!o.read(ctx, ctx.args, accepted))
        return cli::Usage;
    bool yearOk = false, valueOk = false;
    const int year = o.value("--year").toInt(&yearOk);
    const double value = o.value("--value").toDouble(&valueOk);
    // The code is trimmed and upper-cased before comparison, so " eur" matches "EUR".
    const QString code = o.value("--currency").trimmed().toUpper();
    // A --date selects the monthly table for that date; without one, the current rates are used.
    const bool monthly = o.has("--date");
    if (!yearOk || !valueOk || code.isEmpty() || (monthly && !o.date("--date").isValid()))
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    // The cut is strict: year 2009 selects the euro tables and 2008 does not.
    const bool eur = year > 2008;
    const Outcome<QList<TMena>> entries =
        monthly ? RateConversion::monthly(*dm, eur, o.date("--date")) : RateConversion::current(*dm);
    if (!entries) {
        cli::printError(entries.firstError());
        return cli::Refused;
    }
    for (const TMena &m : entries.value()) {
        // Only the first entry whose code matches is used; the result is printed rounded to a
        // whole number.
        if (m.kod != code)
            continue;
        cli::printRecord(
            {{QStringLiteral("rate"), RateLists::rateText(m.kurz)},
             {QStringLiteral("quantity"), number(m.mnozstvo, 0)},
             {QStringLiteral("result"), number(RateConversion::result(eur, m.mnozstvo, m.kurz, value), 0)}});
        return cli::Ok;
    }
    // The translated message names the code that was asked for.
    cli::printError(QCoreApplication::translate("RateConversion", "Kurz meny %1 nie je v kurzovom lístku").arg(code));
    return cli::Refused;
}

cli::Registrar ratesReg("rates",
                        "rates download --daily [--store] | rates download --monthly --eur|--skk --from YYYY-MM-DD "
                        "--to YYYY-MM-DD [--since-1999] [--store] | rates list --current|--monthly-skk|--monthly-eur "
                        "[--date YYYY-MM-DD]",
                        runRates);
cli::Registrar convertReg("convert", "convert --year YYYY --value V --currency CODE [--date YYYY-MM-DD]", runConvert);

} // namespace

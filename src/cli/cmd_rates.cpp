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
#include <algorithm>
#include <initializer_list>

namespace {

// The options of a command: flags and --name VALUE pairs; false on anything else.
struct Options
{
    QStringList flags;
    QHash<QString, QString> values;

    bool read(const QStringList &args, std::initializer_list<const char *> knownFlags,
              std::initializer_list<const char *> knownValues)
    {
        const auto known = [](std::initializer_list<const char *> names, const QString &arg) {
            return std::any_of(names.begin(), names.end(), [&arg](const char *n) { return arg == QLatin1String(n); });
        };
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (known(knownFlags, args.at(i))) {
                flags << args.at(i);
            } else if (known(knownValues, args.at(i)) && i + 1 < args.size()) {
                values.insert(args.at(i), args.at(i + 1));
                ++i;
            } else {
                return false;
            }
        }
        return true;
    }
    bool has(const char *flag) const { return flags.contains(QLatin1String(flag)); }
    QDate date(const char *name) const
    {
        return QDate::fromString(values.value(QLatin1String(name)), QStringLiteral("yyyy-MM-dd"));
    }
};

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

int download(cli::Context &ctx, const Options &o)
{
    const bool daily = o.has("--daily");
    if (daily == o.has("--monthly") || (!daily && o.has("--eur") == o.has("--skk")))
        return cli::Usage;
    const QDate from = o.date("--from"), to = o.date("--to");
    if (!daily) {
        if (const QString refusal = RateDownload::checkPeriod(from, to); !refusal.isEmpty()) {
            cli::printError(refusal);
            return cli::Refused;
        }
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    RateDownload job(*dm, RateHosts::read(startup::iniPath()));
    QEventLoop loop;
    QObject::connect(&job, &RateDownload::finished, &loop, &QEventLoop::quit);
    QObject::connect(&job, &RateDownload::statusChanged, &job, [](const QString &status) {
        if (status.startsWith(RateLists::errorText(QString())))
            cli::printError(status);
    });
    if (daily)
        job.startDaily();
    else
        job.startMonthly(o.has("--eur"), from, to, o.has("--since-1999"));
    if (job.running())
        loop.exec();
    else
        QCoreApplication::processEvents();
    QList<std::optional<double>> changes;
    if (daily && !job.rows.isEmpty())
        changes = RateStore(*dm).dailyChanges(job.rows, job.ecbMode());
    for (qsizetype i = 0; i < job.rows.size(); ++i) {
        const RateRow &r = job.rows.at(i);
        QString change;
        if (i < changes.size() && changes.at(i).has_value())
            change = number(changes.at(i).value(), 3);
        cli::printRecord({{QStringLiteral("date"), r.date.toString(QStringLiteral("yyyy-MM-dd"))},
                          {QStringLiteral("code"), r.code},
                          {QStringLiteral("quantity"), QString::number(r.quantity)},
                          {QStringLiteral("rate"), RateLists::rateText(r.rate)},
                          {QStringLiteral("change"), change}});
    }
    if (job.failed)
        return cli::Refused;
    if (o.has("--store")) {
        RateStore store(*dm);
        const int stored =
            daily ? store.storeDaily(job.rows, job.ecbMode())
                  : store.storeMonthly(o.has("--eur") ? RateTable::MonthlyEur : RateTable::MonthlySkk, job.rows);
        cli::printRecord({{QStringLiteral("stored"), QString::number(stored)}});
    }
    return cli::Ok;
}

int list(cli::Context &ctx, const Options &o)
{
    const int chosen = int(o.has("--current")) + int(o.has("--monthly-skk")) + int(o.has("--monthly-eur"));
    if (chosen != 1)
        return cli::Usage;
    const RateTable table = o.has("--current")       ? RateTable::Current
                            : o.has("--monthly-skk") ? RateTable::MonthlySkk
                                                     : RateTable::MonthlyEur;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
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
    if (ctx.args.isEmpty())
        return cli::Usage;
    const QString sub = ctx.args.first();
    Options o;
    if (sub == QLatin1String("download") &&
        o.read(ctx.args.mid(1), {"--daily", "--monthly", "--eur", "--skk", "--since-1999", "--store"},
               {"--from", "--to"}))
        return download(ctx, o);
    if (sub == QLatin1String("list") &&
        o.read(ctx.args.mid(1), {"--current", "--monthly-skk", "--monthly-eur"}, {"--date"}))
        return list(ctx, o);
    return cli::Usage;
}

int runConvert(cli::Context &ctx)
{
    Options o;
    if (!o.read(ctx.args, {}, {"--year", "--value", "--currency", "--date"}))
        return cli::Usage;
    bool yearOk = false, valueOk = false;
    const int year = o.values.value(QStringLiteral("--year")).toInt(&yearOk);
    const double value = o.values.value(QStringLiteral("--value")).toDouble(&valueOk);
    const QString code = o.values.value(QStringLiteral("--currency")).trimmed().toUpper();
    const bool monthly = o.values.contains(QStringLiteral("--date"));
    if (!yearOk || !valueOk || code.isEmpty() || (monthly && !o.date("--date").isValid()))
        return cli::Usage;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const bool eur = year > 2008;
    const QList<TMena> entries =
        monthly ? RateConversion::monthly(*dm, eur, o.date("--date")) : RateConversion::current(*dm);
    for (const TMena &m : entries) {
        if (m.kod != code)
            continue;
        cli::printRecord(
            {{QStringLiteral("rate"), RateLists::rateText(m.kurz)},
             {QStringLiteral("quantity"), number(m.mnozstvo, 0)},
             {QStringLiteral("result"), number(RateConversion::result(eur, m.mnozstvo, m.kurz, value), 0)}});
        return cli::Ok;
    }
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

// kolvex-cli vat [--brexit] [NUMBER...]: checks partner VAT numbers (from standard input when none is given).
#include "cli.h"

#include "declarations/vat_check.h"

#include <QTextStream>
#include <cstdio>

namespace {

// One record per number, all through one writer whose buffer is reused.
void report(cli::RecordWriter &out, const QString &number, bool brexit)
{
    const bool format = IsPartnerIdFormat(number, brexit);
    const bool valid = format && IsPartnerIdValid(number, brexit);
    const auto yesNo = [](bool b) { return b ? u"yes" : u"no"; };
    out.field(QLatin1StringView("number"), number);
    out.field(QLatin1StringView("format"), yesNo(format));
    out.field(QLatin1StringView("valid"), yesNo(valid));
    out.end();
}

int runVat(cli::Context &ctx)
{
    const auto o = cli::parseOptions(ctx, {{}, {QStringLiteral("--brexit")}, {}, 0, -1});
    if (!o)
        return cli::Usage;
    const bool brexit = o->has(QStringLiteral("--brexit"));
    const QStringList &numbers = o->args;
    cli::RecordWriter out;
    if (!numbers.isEmpty()) {
        for (const QString &n : std::as_const(numbers))
            report(out, n, brexit);
        return cli::Ok;
    }
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        report(out, line, brexit);
    }
    return cli::Ok;
}

cli::Registrar reg("vat", "vat [--brexit] [NUMBER...]", runVat);

} // namespace

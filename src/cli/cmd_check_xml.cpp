// kolvex-cli [--user NAME] check-xml FILE [--rules] [--errors OUT.xlsx|OUT.xls]: reads and checks an INSTAT/XML
// file as the window "XML súbor" does; one line per declaration and one per finding.
#include "cli.h"
#include "cli_printing.h"

#include "app/data_module.h"
#include "messages/xml_check.h"
#include "sheets/sheet_writer.h"

namespace {

// Zero and negative positions or codes print as an empty field, so a finding with no declaration
// or item leaves those columns blank.
QString number(int n)
{
    return n > 0 ? QString::number(n) : QString();
}

int runCheckXml(cli::Context &ctx)
{
    // Accepts --errors with a value and the --rules flag, and exactly one positional argument, the
    // file.
    const auto o = cli::parseOptions(ctx, {{QStringLiteral("--errors")}, {QStringLiteral("--rules")}, {}, 1, 1});
    if (!o)
        return cli::Usage;
    // --errors given with an empty value is a usage error, not a sheet written to an empty path.
    if (o->values.contains(QStringLiteral("--errors")) && o->value(QStringLiteral("--errors")).isEmpty())
        return cli::usageError(ctx);
    XmlCheckOptions options;
    // The data root is opened only for --rules, so a plain check needs no data module.
    if (o->has(QStringLiteral("--rules"))) {
        Tdm *dm = ctx.openData();
        if (!dm)
            return cli::Refused;
        options.rules = ItemRulesOf(*dm);
    }
    XmlCheckReport report;
    // guardedSql turns a database error raised while checking into its non-Ok code, which is
    // returned before anything is printed.
    const int guarded = cli::guardedSql([&] {
        report = XmlCheck::checkFile(o->args.first(), options);
        return cli::Ok;
    });
    if (guarded != cli::Ok)
        return guarded;

    for (const XmlDeclarationLine &line : report.declarations)
        cli::printRecord({{QStringLiteral("declaration"), QString::number(line.position)},
                          {QStringLiteral("flow"), line.declaration.flowCode},
                          {QStringLiteral("period"), line.declaration.referencePeriod},
                          {QStringLiteral("function"), line.declaration.Func.functionCode},
                          {QStringLiteral("items"), QString::number(line.items)}});
    for (const Problem &p : report.problems)
        cli::printRecord({{QStringLiteral("level"), p.isError() ? QStringLiteral("error") : QStringLiteral("warning")},
                          {QStringLiteral("declaration"), number(p.at.declaration)},
                          {QStringLiteral("item"), number(p.at.item)},
                          {QStringLiteral("code"), number(p.code)},
                          {QStringLiteral("text"), p.message}});
    if (o->values.contains(QStringLiteral("--errors"))) {
        const Result written = WriteSheet(o->value(QStringLiteral("--errors")), XmlErrorSheet(report));
        if (!written) {
            cli::printError(written.firstError());
            return cli::Refused;
        }
    }
    // The error sheet is written even when the file has errors; the exit code is then Refused,
    // while warnings alone still give Ok.
    return report.hasErrors() ? cli::Refused : cli::Ok;
}

const cli::Registrar registrar("check-xml", "[--user NAME] check-xml FILE [--rules] [--errors OUT.xlsx|OUT.xls]",
                               runCheckXml);

} // namespace

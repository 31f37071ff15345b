// kolvex-cli --user NAME import FILE --unit DIC[/OJ] --format intrastat|instat|xls|csv [--yes] [--dry-run]
//   [--errors OUT.xlsx|OUT.xls]: reads, checks and inserts the declarations of a file.
#include "cli.h"
#include "cli_args.h"
#include "cli_unit.h"

#include "app/data_module.h"
#include "import/import_check.h"
#include "import/problem_export.h"

namespace {

// Maps the --format name to an import format; "xls" means the sheet format. Any other name gives
// nothing, which the caller reports as a usage error.
std::optional<ImportFormat> formatOf(const QString &name)
{
    if (name == QLatin1String("intrastat"))
        return ImportFormat::Intrastat;
    if (name == QLatin1String("instat"))
        return ImportFormat::Instat;
    if (name == QLatin1String("xls"))
        return ImportFormat::Sheet;
    if (name == QLatin1String("csv"))
        return ImportFormat::Csv;
    return std::nullopt;
}

// Prints one problem as a record: its level, the sheet if it has one, then the positions, then the
// text.
void printProblem(const Problem &p)
{
    QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("level"), p.isError() ? QStringLiteral("error") : QStringLiteral("warning")}};
    // A position of 0 or less counts as absent and is left out, so a problem with row 0 prints no
    // row field.
    const auto add = [&fields](const char *key, int value) {
        if (value > 0)
            fields.append({QLatin1String(key), QString::number(value)});
    };
    if (!p.at.sheet.isEmpty())
        fields.append({QStringLiteral("sheet"), p.at.sheet});
    add("declaration", p.at.declaration);
    add("row", p.at.row);
    add("item", p.at.item);
    add("column", p.at.column);
    fields.append({QStringLiteral("text"), p.message});
    cli::printRecord(fields);
}

int runImport(cli::Context &ctx)
{
    // Exactly one positional argument, FILE, is taken. --unit and --format are required; --errors
    // is an optional value.
    const auto o =
        cli::parseOptions(ctx, {{QStringLiteral("--unit"), QStringLiteral("--format"), QStringLiteral("--errors")},
                                {QStringLiteral("--yes"), QStringLiteral("--dry-run")},
                                {QStringLiteral("--unit"), QStringLiteral("--format")},
                                1,
                                1});
    if (!o)
        return cli::Usage;
    const auto format = formatOf(o->value(QStringLiteral("--format")));
    if (!format)
        return cli::usageError(ctx, QStringLiteral("--format: intrastat, instat, xls or csv expected"));
    const QString errors = o->value(QStringLiteral("--errors"));
    Tdm *dm = cli::openUnit(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    // A read that fails as a whole prints its first error and inserts nothing.
    const Outcome<ImportRead> checked = ReadAndCheckImport(*dm, o->args.first(), *format);
    if (!checked) {
        cli::printError(checked.firstError());
        return cli::Refused;
    }
    const ImportRead &read = checked.value();
    const Problems &problems = read.problems;
    // Every problem, warning or error, is printed before anything is inserted.
    for (const Problem &p : std::as_const(problems))
        printProblem(p);
    // The problem file is written only when --errors is given and there are problems. If writing
    // it fails, the error is printed but the import goes on.
    if (!errors.isEmpty() && !problems.isEmpty()) {
        QStringList lines;
        for (const Problem &p : std::as_const(problems))
            lines << ImportProblemLine(p);
        if (const Result r = ExportImportProblems(errors, lines); !r)
            cli::printError(r.firstError());
    }
    // The items are counted over the Hl list of every sheet.
    qsizetype items = 0;
    for (const TSheet &s : std::as_const(read.sheets))
        items += s.Hl.size();
    // Warnings alone still allow insertion; only problems at error level block it.
    const bool clean = !hasErrors(problems);
    bool inserted = false;
    if (clean && !o->has(QStringLiteral("--dry-run"))) {
        cli::AnsweringPrompter prompter(o->has(QStringLiteral("--yes")));
        const Outcome<ImportInsertion> r = InsertImport(*dm, prompter, read.sheets);
        if (!r)
            cli::printError(r.firstError());
        // The import counts as inserted only if the insertion succeeded and added at least one
        // declaration.
        inserted = r.ok() && r->declarations > 0;
    }
    cli::printRecord({{QStringLiteral("declarations"), QString::number(read.sheets.size())},
                      {QStringLiteral("items"), QString::number(items)},
                      {QStringLiteral("inserted"), inserted ? QStringLiteral("yes") : QStringLiteral("no")}});
    // Ok needs a clean file and either an insertion or --dry-run. A clean file that inserts zero
    // declarations without --dry-run ends as Refused.
    return clean && (inserted || o->has(QStringLiteral("--dry-run"))) ? cli::Ok : cli::Refused;
}

cli::Registrar regImport("import",
                         "--user NAME import FILE --unit DIC[/OJ] --format intrastat|instat|xls|csv [--yes] "
                         "[--dry-run] [--errors OUT.xlsx|OUT.xls]",
                         runImport);

} // namespace

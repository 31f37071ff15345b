// kolvex-cli tariff-search YEAR TEXT: the tariff lines whose text contains TEXT.
// kolvex-cli tariff-tree YEAR CODE: the hierarchy of the first line of a code.
// kolvex-cli --user NAME templates: the user's item templates.
#include "cli.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "codelists/item_templates.h"
#include "codelists/local_tariff.h"
#include "codelists/tariff_browser.h"

#include <QCoreApplication>
#include <functional>

namespace {

// YEAR and one more argument; prints the usage and gives nothing otherwise.
std::optional<int> yearAndArgument(const cli::Context &ctx)
{
    // No options are accepted, and exactly two positional arguments are required.
    const auto o = cli::parseOptions(ctx, {{}, {}, {}, 2, 2});
    if (!o)
        return std::nullopt;
    bool ok = false;
    const int year = o->args[0].toInt(&ok);
    // The year must be 1 to 9999 and the second argument must not be blank; "tariff-search 2024 '
    // '" is a usage error.
    if (!ok || year < 1 || year > 9999 || o->args[1].trimmed().isEmpty()) {
        cli::usageError(ctx);
        return std::nullopt;
    }
    return year;
}

// Runs a command's work; a database error is printed and refuses.
int guarded(const std::function<int()> &work)
{
    // Only SqlError is caught; its text is printed and the command refuses.
    try {
        return work();
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
}

// The message for a text or code with no tariff line.
QString notFound(const QString &text)
{
    return TariffTexts::tr("Položka %1 nenájdená").arg(text);
}

// Searches the tariff table of the year for lines whose names match the untrimmed text. It prints
// code, line number and name for each hit, and refuses when there are none.
int runSearch(cli::Context &ctx)
{
    const auto year = yearAndArgument(ctx);
    if (!year)
        return cli::Usage;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    return guarded([&] {
        // GetCS turns the year into the tariff table name used by the search.
        const Outcome<QList<TariffRow>> found =
            SearchTariffNames(dm->cs(), CodeListAccess(*dm).GetCS(*year), ctx.args[1]);
        if (!found) {
            cli::printError(found.firstError());
            return int(cli::Refused);
        }
        const QList<TariffRow> &hits = found.value();
        if (hits.isEmpty()) {
            cli::printError(notFound(ctx.args[1]));
            return int(cli::Refused);
        }
        for (const TariffRow &hit : hits)
            cli::printRecord({{QStringLiteral("code"), hit.cpolcsr},
                              {QStringLiteral("line"), QString::number(hit.cisrcs)},
                              {QStringLiteral("text"), hit.nazpolcs}});
        return int(cli::Ok);
    });
}

// Finds the first line of the trimmed code in the year's table, then prints each text of its
// hierarchy as its own record.
int runTree(cli::Context &ctx)
{
    const auto year = yearAndArgument(ctx);
    if (!year)
        return cli::Usage;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const QString code = ctx.args[1].trimmed();
    return guarded([&] {
        const QString table = CodeListAccess(*dm).GetCS(*year);
        // Nothing means the code has no line in that table.
        const auto line = FirstLineOf(dm->cs(), table, code);
        if (!line) {
            cli::printError(notFound(code));
            return int(cli::Refused);
        }
        const Outcome<QStringList> box = TariffHierarchy(dm->cs(), table, code, *line);
        if (!box) {
            cli::printError(box.firstError());
            return int(cli::Refused);
        }
        for (const QString &text : box.value())
            cli::printRecord({{QStringLiteral("text"), text}});
        return int(cli::Ok);
    });
}

// Takes no arguments and no options, and needs a logged-in user.
int runTemplates(cli::Context &ctx)
{
    if (!cli::parseOptions(ctx, {}))
        return cli::Usage;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    // Checked after the data is opened, because the login lives in the data module's ident.
    if (!dm->ident.loggedIn()) {
        cli::printError(QCoreApplication::translate("Cli", "Príkaz potrebuje prihláseného používateľa (--user)"));
        return cli::Refused;
    }
    // Dates print as ISO text such as "2024-01-31", or as empty text when invalid.
    const auto date = [](const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    return guarded([&] {
        // Only templates of the logged-in user's id are listed.
        for (const ItemTemplate &t : UserTemplates(dm->db(), dm->ident.iduzivatel))
            cli::printRecord({{QStringLiteral("id"), QString::number(t.idpolozkahl)},
                              {QStringLiteral("flow"), t.typ_polozky},
                              {QStringLiteral("name"), t.popis},
                              {QStringLiteral("code"), t.kod},
                              {QStringLiteral("valid_from"), date(t.platnostod)},
                              {QStringLiteral("valid_to"), date(t.platnostdo)}});
        return int(cli::Ok);
    });
}

// Three commands registered from one file; only templates needs --user.
cli::Registrar regSearch("tariff-search", "tariff-search YEAR TEXT", runSearch);
cli::Registrar regTree("tariff-tree", "tariff-tree YEAR CODE", runTree);
cli::Registrar regTemplates("templates", "--user NAME templates", runTemplates);

} // namespace

// kolvex-cli --user NAME add-items --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes]: items from
// standard input, one a line as FIELD=VALUE pairs separated by tabs, added all together or not at all.
#include "cli.h"
#include "cli_args.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_commands.h"
#include "declarations/item_entry.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AddItems", text);
}

// Messages go to standard error; questions get the answer of --yes without being shown, since a refused item
// is reported with its line.
class BatchPrompter : public Prompter
{
public:
    explicit BatchPrompter(bool yes) : m_yes(yes) {}
    void inform(const QString &text) override { cli::printError(text); }
    void warn(const QString &text) override { cli::printError(text); }
    void error(const QString &text) override { cli::printError(text); }
    bool ask(const QString &, const QString &) override { return m_yes; }
    int askChoice(const QString &question, const QString &, const QStringList &) override
    {
        cli::printError(question);
        return -1;
    }

private:
    bool m_yes;
};

struct Line
{
    int number; // in the input, from 1
    QString problem;
};

// One item of a line of FIELD=VALUE pairs separated by tabs; the problem is set when a pair is not understood.
ItemValues readItem(const QString &line, const QString &flow, QString &problem)
{
    ItemValues item;
    for (const QString &pair : line.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0 || !SetItemField(item, pair.left(eq), pair.mid(eq + 1), flow == FlowDispatch)) {
            problem = tr("neznáme pole alebo hodnota: %1").arg(pair);
            break;
        }
    }
    return item;
}

int runAddItems(cli::Context &ctx)
{
    const auto parsed = cli::parseItemCommand(ctx, 0);
    if (!parsed)
        return cli::Usage;
    const auto &[o, target] = *parsed;
    NewItemsRequest request{target.flow, target.year, target.month, target.number, {}};

    // The whole input is read first: a line that is not understood refuses the batch like an item that fails
    // its checks, and the other items are still checked so that every refusal is listed.
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return cli::Refused;
    QList<int> lineOf; // input line of each item
    QList<Line> problems;
    int lineNumber = 0;
    while (!in.atEnd()) {
        QString line = QString::fromUtf8(in.readLine());
        ++lineNumber;
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QString problem;
        ItemValues item = readItem(line, request.flow, problem);
        if (!problem.isEmpty()) {
            problems.append({lineNumber, problem});
            continue;
        }
        request.items.append(std::move(item));
        lineOf.append(lineNumber);
    }
    const auto report = [](const QList<Line> &lines) {
        for (const Line &l : lines)
            cli::printError(tr("Riadok %1: %2").arg(l.number).arg(l.problem));
        return cli::Refused;
    };
    if (request.items.isEmpty() && problems.isEmpty()) {
        cli::printError(tr("Na vstupe nie je žiadna položka"));
        return cli::Refused;
    }
    try {
        Tdm *dm = cli::openUnit(ctx, o.value(QStringLiteral("--unit")));
        if (!dm)
            return cli::Refused;
        BatchPrompter prompter(o.has(QStringLiteral("--yes")));
        request.checkOnly = !problems.isEmpty();
        const NewItemsResult r = AddItems(*dm, prompter, request);
        if (!r.ok) {
            if (!r.message.isEmpty())
                cli::printError(r.message);
            for (const ItemRefusal &refusal : r.refusals)
                problems.append({lineOf.value(refusal.index), refusal.message});
            std::stable_sort(problems.begin(), problems.end(),
                             [](const Line &a, const Line &b) { return a.number < b.number; });
            return report(problems);
        }
        cli::printRecord({{QStringLiteral("number"), QString::number(r.number)},
                          {QStringLiteral("items"), QString::number(r.lastItem - r.firstItem + 1)},
                          {QStringLiteral("first"), QString::number(r.firstItem)},
                          {QStringLiteral("last"), QString::number(r.lastItem)}});
        return cli::Ok;
    } catch (const SqlError &e) {
        cli::printError(QCoreApplication::translate("AddItem", "Chyba pri zápise hlásenia") + QLatin1Char('\n') +
                        e.text());
        return cli::Refused;
    }
}

cli::Registrar reg("add-items",
                   "--user NAME add-items --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes]  "
                   "(items on standard input)",
                   runAddItems);

} // namespace

/*
 * Adds items to a declaration, either an existing one or a new one numbered when the items are
 * added. AddItems holds a transaction, opens the target through DeclarationEditor, cleans and
 * checks every item against the code lists and ItemValidator, and inserts them only when none was
 * refused and checkOnly is off; it then saves and closes the editor before committing. AddItem is
 * the one-item form, and DeclarationSummaries lists the unit's declarations with their item
 * counts.
 */
#include "declarations/item_entry.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/declaration_commands.h"
#include "declarations/declaration_editor.h"
#include "declarations/declaration_overview.h"
#include "declarations/item_codes.h"
#include "declarations/item_store.h"

#include <QCoreApplication>

namespace {

// Opens the declaration items are added to, or a new one with the next sequence number; false (with the
// message in `message` unless the prompter told it) when items cannot be added.
bool openTarget(Tdm &dm, DeclarationEditor &editor, const NewItemsRequest &request, QString &message)
{
    // Stores the step's first error in message and tells whether the step failed.
    const auto failed = [&message](const auto &step) {
        message = step.firstError();
        return !step.ok();
    };
    if (request.number == 0) {
        const auto assigned =
            editor.assignNumber(request.flow, QString::number(request.year), QString::number(request.month));
        // The number must be assigned and the assignment itself marked ok; a call that worked but
        // was refused gives false.
        return !failed(assigned) && assigned->ok;
    }
    const DeclarationKey key{dm.ident.dic, request.flow, request.year, request.month, request.number, dm.ident.oj};
    const auto state = ReadDeclarationState(dm, key);
    // No such declaration: the message names its number, month and year.
    if (!state) {
        message = NoSuchDeclaration(request.number, request.month, request.year);
        return false;
    }
    // A cancellation is not opened at all; a nil declaration is opened with the nil flag.
    if (state->zjedn != KindCancellation && failed(editor.open(key, state->zjedn == KindNil)))
        return false;
    // Refused for a cancellation or when the editor allows no new items.
    if (state->zjedn == KindCancellation || !editor.canAddItems()) {
        message = QCoreApplication::translate("AddItem", "Do hlásenia č. %1 nie je možné pridať položku "
                                                         "(hlásenie je odoslané, opravné alebo zrušené)")
                      .arg(request.number);
        return false;
    }
    return true;
}

} // namespace

NewItemsResult AddItems(Tdm &dm, Prompter &prompter, const NewItemsRequest &request)
{
    NewItemsResult result;
    // The number of a new declaration is chosen and used under one write lock: another program on the
    // same data root waits instead of choosing the same number.
    TransactionGuard tx(dm.db());
    // Number 0 creates a new declaration; any other number corrects the existing one.
    DeclarationEditor editor(dm, prompter,
                             request.number == 0 ? DeclarationEditor::ModeNew : DeclarationEditor::ModeCorrection);
    if (!openTarget(dm, editor, request, result.message))
        return result;
    DeclarationCodeLists lists;
    // The lists of the year of the declaration just opened.
    lists.load(dm, editor.FHl.rok);
    const ItemValidator validator(dm, editor.FHl);
    QList<std::pair<ItemValues, ItemCheck>> checked;
    checked.reserve(request.items.size());
    for (qsizetype i = 0; i < request.items.size(); ++i) {
        // Free texts lose what XML cannot carry; coded fields must be in the year's lists, as in the item window.
        ItemValues item = request.items[i];
        for (QString *text : {&item.opis, &item.faktura, &item.poznamka})
            *text = WithoutXmlIllegal(*text);
        // A code-list refusal is never one of the prompter's questions, so asked is false.
        if (const QString problem = CodeListProblem(lists, item); !problem.isEmpty()) {
            result.refusals.append({int(i), problem, false});
            continue;
        }
        ItemCheck check = validator.validate(item, &prompter);
        if (!check.ok()) {
            const ItemFailure &first = check.failures.first();
            // asked marks a refusal the user gave to a question, which AddItem does not repeat as
            // its message.
            result.refusals.append({int(i), first.message, first.kind == ItemFailure::Declined});
            continue;
        }
        // After the first refusal, later items are still checked so each refusal is reported, but
        // none is kept for insertion.
        if (result.refusals.isEmpty())
            checked.append({std::move(item), std::move(check)});
    }
    // Every early return leaves without commit(), so nothing is written when an item was refused,
    // none was given, or only a check was asked.
    if (!result.refusals.isEmpty() || checked.isEmpty() || request.checkOnly)
        return result;
    ItemInserter inserter(dm, editor.FHl);
    // The range comes from the inserter's numbers: next number 4 before three inserts gives items
    // 4 to 6.
    result.firstItem = inserter.nextNumber();
    for (const auto &[item, check] : std::as_const(checked))
        inserter.insert(item, check);
    result.lastItem = inserter.nextNumber() - 1;
    // close runs only after itemSaved succeeded; a failure of either gives the message and no
    // commit.
    Result closed = editor.itemSaved();
    if (closed)
        closed = editor.close();
    if (!closed) {
        result.message = closed.firstError();
        return result;
    }
    result.ok = true;
    result.number = editor.FHl.por_cislo;
    tx.commit();
    return result;
}

NewItemResult AddItem(Tdm &dm, Prompter &prompter, const NewItemRequest &request)
{
    const NewItemsResult r =
        AddItems(dm, prompter, {request.flow, request.year, request.month, request.number, {request.item}});
    NewItemResult result;
    result.ok = r.ok;
    result.number = r.number;
    result.polozka = r.firstItem;
    result.message = r.message;
    // A declined question was already told through the prompter, so only another refusal replaces
    // the message.
    if (!r.refusals.isEmpty() && !r.refusals.first().asked)
        result.message = r.refusals.first().message;
    return result;
}

QList<DeclarationSummary> DeclarationSummaries(Tdm &dm)
{
    QSqlQuery q(dm.db());
    // One row per declaration: its flags are the maximum over its rows, and COUNT(polozka) counts
    // the rows whose item number is not NULL.
    prepareOrThrow(q, QStringLiteral("SELECT typ_hlasenia,nrok,nmesiac,por_cislo,MAX(zjedn),MAX(stav),MAX(oprava),"
                                     "COUNT(polozka) FROM hlasenie WHERE subjekt=:subjekt AND pobocka=:pobocka "
                                     "GROUP BY typ_hlasenia,nrok,nmesiac,por_cislo "
                                     "ORDER BY nrok,nmesiac,typ_hlasenia,por_cislo"));
    q.bindValue(QStringLiteral(":subjekt"), dm.ident.dic);
    q.bindValue(QStringLiteral(":pobocka"), dm.ident.oj);
    execOrThrow(q);
    QList<DeclarationSummary> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                     q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()});
    return list;
}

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

NewItemResult AddItem(Tdm &dm, Prompter &prompter, const NewItemRequest &request)
{
    NewItemResult result;
    // The number of a new declaration is chosen and used under one write lock: another program on the
    // same data root waits instead of choosing the same number.
    TransactionGuard tx(dm.db());
    DeclarationEditor editor(dm, prompter,
                             request.number == 0 ? DeclarationEditor::ModeNew : DeclarationEditor::ModeCorrection);
    if (request.number == 0) {
        if (!editor.assignNumber(request.flow, QString::number(request.year), QString::number(request.month)).ok)
            return result;
    } else {
        const DeclarationKey key{dm.ident.dic, request.flow, request.year, request.month, request.number, dm.ident.oj};
        const auto state = ReadDeclarationState(dm, key);
        if (!state) {
            result.message = NoSuchDeclaration(request.number, request.month, request.year);
            return result;
        }
        if (state->zjedn != KindCancellation)
            editor.open(key, state->zjedn == KindNil);
        if (state->zjedn == KindCancellation || !editor.canAddItems()) {
            result.message = QCoreApplication::translate("AddItem", "Do hlásenia č. %1 nie je možné pridať položku "
                                                                    "(hlásenie je odoslané, opravné alebo zrušené)")
                                 .arg(request.number);
            return result;
        }
    }
    // Free texts lose what XML cannot carry; coded fields must be in the year's lists, as in the item window.
    ItemValues item = request.item;
    for (QString *text : {&item.opis, &item.faktura, &item.poznamka})
        *text = WithoutXmlIllegal(*text);
    DeclarationCodeLists lists;
    lists.load(dm, editor.FHl.rok);
    if (const QString problem = CodeListProblem(lists, item); !problem.isEmpty()) {
        result.message = problem;
        return result;
    }
    const ItemValidator validator(dm, editor.FHl);
    const ItemCheck check = validator.validate(item, &prompter);
    if (!check.ok()) {
        const ItemFailure &first = check.failures.first();
        if (first.kind != ItemFailure::Declined)
            result.message = first.message;
        return result;
    }
    const qint64 id = InsertItem(dm, editor.FHl, item, check);
    editor.itemSaved();
    editor.close();
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT polozka FROM hlasenie WHERE idhlasenie=:idhlasenie"));
    q.bindValue(QStringLiteral(":idhlasenie"), id);
    execOrThrow(q);
    result.ok = true;
    result.number = editor.FHl.por_cislo;
    result.polozka = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    tx.commit();
    return result;
}

QList<DeclarationSummary> DeclarationSummaries(Tdm &dm)
{
    QSqlQuery q(dm.db());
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

/*
 * Runs the declaration commands for callers that name a declaration by flow, year, month and
 * number rather than by a selected row. Each command first finds the declaration in an overview of
 * all the unit's declarations. It then runs an overview action (cancel, delete, mark sent,
 * cumulate), or opens the declaration the way "&Opraviť" does and works on the editor (item edits,
 * deletion, copying, renumbering, moving). The overview commands run in one transaction that is
 * committed only when every step passed. On success readOutcome fills in the declaration's state,
 * correction and item count; otherwise the outcome carries the message of the step that stopped.
 */
#include "declarations/declaration_commands.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_editor.h"
#include "declarations/declaration_overview.h"
#include "declarations/item_codes.h"
#include "declarations/item_store.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Gives tr() its own translation context for the messages of this file; it holds nothing else.
class DeclarationCommands
{
    Q_DECLARE_TR_FUNCTIONS(DeclarationCommands)
};

// The overview of every declaration of the unit, positioned on the one named.
class Located
{
public:
    // Both filters are opened so that a declaration of any flow and state is listed. The key takes
    // dic and oj from dm.ident. Every row is scanned, so with two equal keys the last one wins.
    // The refresh result is kept in read, and callers check it before found().
    Located(Tdm &dm, Prompter &prompter, const DeclarationRef &ref)
        : overview(dm, prompter), key{dm.ident.dic, ref.flow, ref.year, ref.month, ref.number, dm.ident.oj}
    {
        overview.setFlowFilter(DeclarationOverview::FlowAll);
        overview.setStateFilter(DeclarationOverview::StateAll);
        read = overview.refresh();
        for (int i = 0; i < overview.rowCount(); ++i)
            if (overview.keyOf(i) == key)
                row = i;
    }
    bool found() const { return row >= 0; }
    QString missing() const { return NoSuchDeclaration(key.por_cislo, key.nmesiac, key.nrok); }

    DeclarationOverview overview;
    DeclarationKey key;
    Result read = Done{};
    int row = -1;
};

// Whether a step of a command went through; when it did not, its error (if any) becomes the command's message.
template <typename T> bool passed(const Outcome<T> &step, DeclarationOutcome &out)
{
    if (!step)
        out.message = step.firstError();
    return step.ok();
}

// The declaration's state after a command that succeeded.
void readOutcome(Tdm &dm, const DeclarationKey &key, DeclarationOutcome &out)
{
    // An aggregate query without GROUP BY always returns one row. With no matching items, MAX
    // gives NULL, which toInt turns into 0, and COUNT gives 0.
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT MAX(stav),MAX(oprava),COUNT(polozka) FROM hlasenie WHERE") +
                          DeclarationKey::where());
    key.bind(q);
    execOrThrow(q);
    if (q.next()) {
        out.state = q.value(0).toInt();
        out.correction = q.value(1).toInt();
        out.items = q.value(2).toInt();
    }
    out.number = key.por_cislo;
    out.month = key.nmesiac;
    // ok is set only here, so it stays false on every path that does not reach readOutcome.
    out.ok = true;
}

int itemNumber(Tdm &dm, qint64 idhlasenie)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT polozka FROM hlasenie WHERE idhlasenie=:idhlasenie"));
    q.bindValue(QStringLiteral(":idhlasenie"), idhlasenie);
    execOrThrow(q);
    // Returns 0 when no row has that id.
    return q.next() ? q.value(0).toInt() : 0;
}

// The id of item polozka among the loaded items, or 0 with the message set.
QString missingItem(const DeclarationEditor &editor, int polozka)
{
    return DeclarationCommands::tr("Položka č. %1 v hlásení č. %2 neexistuje").arg(polozka).arg(editor.FHl.por_cislo);
}

// Searches only the items the editor has loaded, not the database; 0 serves as "not found" for the
// callers.
qint64 itemId(DeclarationEditor &editor, int polozka, DeclarationOutcome &out)
{
    for (const ItemRow &r : editor.items().rows())
        if (r.polozka == polozka)
            return r.idhlasenie;
    out.message = missingItem(editor, polozka);
    return 0;
}

// A command of the overview on the declaration, in one transaction; `command` returns false when it stopped,
// and moves the target's key when the declaration got another one.
DeclarationOutcome onOverview(Tdm &dm, Prompter &prompter, const DeclarationRef &ref,
                              const std::function<bool(Located &, DeclarationOutcome &)> &command)
{
    DeclarationOutcome out;
    // The guard is opened before the overview is read, so the lookup, the command and readOutcome
    // share one transaction; each early return leaves it uncommitted.
    TransactionGuard tx(dm.db());
    Located target(dm, prompter, ref);
    if (!passed(target.read, out))
        return out;
    if (!target.found()) {
        out.message = target.missing();
        return out;
    }
    if (!command(target, out))
        return out;
    // Uses target.key, which the command may have moved to the declaration's new number or period.
    readOutcome(dm, target.key, out);
    tx.commit();
    return out;
}

// Opens the declaration as "&Opraviť" of the overview opens the declaration window (the dialog of a sent
// declaration answered by `sent`), runs the work on the window's editor and closes it by its rules.
using EditorWork = std::function<bool(DeclarationEditor &, DeclarationOutcome &)>;

DeclarationOutcome inEditor(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                            const EditorWork &work)
{
    return onOverview(dm, prompter, ref, [&](Located &target, DeclarationOutcome &out) {
        // The answer to the sent-declaration dialog follows sent: Reopen reopens it, Correct makes
        // a new correction, and Refuse falls out of the switch, marking the dialog unanswered and
        // answering with the closed choice.
        bool unanswered = false;
        const auto start = target.overview.correct(target.row, [&] {
            switch (sent) {
            case SentChange::Reopen:
                return int(DeclarationOverview::CorrectionReopen);
            case SentChange::Correct:
                return int(DeclarationOverview::CorrectionNew);
            case SentChange::Refuse:
                break;
            }
            unanswered = true;
            return int(DeclarationOverview::CorrectionClosed);
        });
        if (!passed(start, out)) {
            // When the step failed because of the refusal, its message is replaced with "already
            // sent" and sentRefused is set so that the caller can tell this case apart.
            if (unanswered) {
                out.message = QCoreApplication::translate("DeclarationOverview", "Hlásenie už bolo odoslané");
                out.sentRefused = true;
            }
            return false;
        }
        DeclarationEditor editor(dm, prompter, DeclarationEditor::ModeCorrection);
        // changesMade from the start step is handed to the editor before it opens.
        editor.ChangesMade = start->changesMade;
        // The calls run in order and stop at the first failure, so close is not reached when open
        // or the work fails.
        if (!passed(editor.open(target.key, start->nul), out) || !work(editor, out) || !passed(editor.close(), out))
            return false;
        // The key is read back after close because a header change may have given the declaration
        // another number or period.
        target.key = editor.FHl.key();
        return true;
    });
}

} // namespace

// The arguments appear in the text as number, then month/year.
QString NoSuchDeclaration(int number, int month, int year)
{
    return QCoreApplication::translate("AddItem", "Hlásenie č. %1 za obdobie %2/%3 neexistuje")
        .arg(number)
        .arg(month)
        .arg(year);
}

bool SetItemField(ItemValues &item, const QString &field, const QString &value, bool dispatch)
{
    // Trims and parses the text; for example " 12.5 " stores 12.5, an empty text stores 0 and
    // succeeds, and "abc" fails with the target unchanged.
    const auto number = [&value](double &target) {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (ok)
            target = v;
        else if (value.trimmed().isEmpty())
            target = 0;
        return ok || value.trimmed().isEmpty();
    };
    if (field == QLatin1String("suma"))
        return number(item.suma);
    if (field == QLatin1String("hmotnost"))
        return number(item.hmotnost);
    if (field == QLatin1String("mnozstvo"))
        return number(item.mnozstvo);
    // The column names of member state and region depend on the flow; partnerid is accepted only
    // for dispatch, and any other unknown name returns false. Text values are stored as given,
    // untrimmed.
    const FlowColumns flow = flowColumns(dispatch);
    const std::pair<const char *, QString ItemValues::*> texts[] = {
        {"kod", &ItemValues::kod},         {flow.state, &ItemValues::stat},     {flow.region, &ItemValues::region},
        {"stpov", &ItemValues::stpov},     {"obchod1", &ItemValues::obchod1},   {"obchod2", &ItemValues::obchod2},
        {"doprava", &ItemValues::doprava}, {"dodpodm", &ItemValues::dodpodm},   {"opis", &ItemValues::opis},
        {"faktura", &ItemValues::faktura}, {"poznamka", &ItemValues::poznamka}, {"partnerid", &ItemValues::partnerid}};
    QString *text = nullptr;
    for (const auto &[name, member] : texts)
        if (field == QLatin1String(name) && (dispatch || member != &ItemValues::partnerid))
            text = &(item.*member);
    if (!text)
        return false;
    *text = value;
    return true;
}

DeclarationOutcome EditItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent, int polozka,
                                   const std::function<void(ItemValues &)> &change)
{
    return inEditor(dm, prompter, ref, sent, [&](DeclarationEditor &editor, DeclarationOutcome &out) {
        const qint64 id = itemId(editor, polozka, out);
        if (id == 0)
            return false;
        out.polozka = polozka;
        // A null change only opens and closes the declaration, which still goes through the
        // editor's closing rules.
        if (!change)
            return true; // opened and closed unchanged
        // The values come from the database row, not from the editor's loaded list.
        ItemValues item = ReadItem(dm, id, editor.FHl.typ_hlasenia);
        change(item);
        // Characters illegal in XML are removed from the free-text fields before any check sees
        // them.
        for (QString *text : {&item.opis, &item.faktura, &item.poznamka})
            *text = WithoutXmlIllegal(*text);
        if (const QString problem = CodeListProblem(editor.lists, item); !problem.isEmpty()) {
            out.message = problem;
            return false;
        }
        // The validator may ask through the prompter; when the user declined, the command stops
        // with no message.
        const ItemCheck check = ItemValidator(dm, editor.FHl).validate(item, &prompter);
        if (!check.ok()) {
            const ItemFailure &first = check.failures.first();
            if (first.kind != ItemFailure::Declined)
                out.message = first.message;
            return false;
        }
        if (!UpdateItem(dm, editor.FHl, id, item, check)) {
            out.message = missingItem(editor, polozka); // deleted on another workstation meanwhile
            return false;
        }
        return passed(editor.itemSaved(), out);
    });
}

DeclarationOutcome DeleteItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                                     int polozka)
{
    return inEditor(dm, prompter, ref, sent, [&](DeclarationEditor &editor, DeclarationOutcome &out) {
        const qint64 id = itemId(editor, polozka, out);
        // The item number is recorded even when the item is missing, and deleteItem runs only for
        // a found id.
        out.polozka = polozka;
        return id != 0 && passed(editor.deleteItem(id), out);
    });
}

DeclarationOutcome CopyItemCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent, int polozka)
{
    return inEditor(dm, prompter, ref, sent, [&](DeclarationEditor &editor, DeclarationOutcome &out) {
        const qint64 id = itemId(editor, polozka, out);
        if (id == 0)
            return false;
        if (!editor.canCopy(polozka)) {
            out.message = DeclarationCommands::tr("Do opravného hlásenia nie je možné kopírovať položky");
            return false;
        }
        const Outcome<qint64> copy = editor.copyItem(id);
        if (!passed(copy, out))
            return false;
        // Reports the number of the new copy, read back by its id.
        out.polozka = itemNumber(dm, copy.value());
        return true;
    });
}

namespace {
DeclarationOutcome
changeHeader(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
             const std::function<Outcome<DeclarationEditor::ChangeResult>(DeclarationEditor &)> &change)
{
    return inEditor(dm, prompter, ref, sent, [&](DeclarationEditor &editor, DeclarationOutcome &out) {
        if (!editor.canChangeHeader()) {
            out.message = DeclarationCommands::tr("Opravnému hláseniu nie je možné zmeniť poradové číslo ani obdobie");
            return false;
        }
        const auto changed = change(editor);
        // Succeeds only on Done; any other result stops the command without a message set here.
        return passed(changed, out) && changed.value() == DeclarationEditor::ChangeResult::Done;
    });
}
} // namespace

DeclarationOutcome RenumberCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                                   const QString &newNumber)
{
    return changeHeader(dm, prompter, ref, sent, [&](DeclarationEditor &e) { return e.changeNumber(newNumber); });
}

DeclarationOutcome MoveCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref, SentChange sent,
                               const QString &newMonth)
{
    return changeHeader(dm, prompter, ref, sent, [&](DeclarationEditor &e) { return e.changePeriod(newMonth); });
}

DeclarationOutcome NilDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref)
{
    // Does not go through the overview: a new editor writes the nil declaration for the period,
    // and a result that is not ok stops without a message set here.
    DeclarationOutcome out;
    TransactionGuard tx(dm.db());
    DeclarationEditor editor(dm, prompter, DeclarationEditor::ModeNew);
    const auto nil = editor.writeNil(ref.flow, QString::number(ref.year), QString::number(ref.month));
    if (!passed(nil, out) || !nil->ok)
        return out;
    DeclarationKey key = editor.FHl.key();
    // A requested number of 0 keeps the number that was assigned; any other differing number
    // reopens the new declaration in correction mode and renumbers it in the same transaction.
    if (ref.number != 0 && ref.number != key.por_cislo) {
        DeclarationEditor numbering(dm, prompter, DeclarationEditor::ModeCorrection);
        if (!passed(numbering.open(key, true), out))
            return out;
        const auto renumbered = numbering.changeNumber(QString::number(ref.number));
        if (!passed(renumbered, out) || renumbered.value() != DeclarationEditor::ChangeResult::Done)
            return out;
        key.por_cislo = ref.number;
    }
    readOutcome(dm, key, out);
    tx.commit();
    return out;
}

DeclarationOutcome CancelDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref)
{
    return onOverview(dm, prompter, ref,
                      [](Located &t, DeclarationOutcome &out) { return passed(t.overview.cancel(t.row), out); });
}

DeclarationOutcome DeleteDeclarationCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref)
{
    return onOverview(dm, prompter, ref,
                      [](Located &t, DeclarationOutcome &out) { return passed(t.overview.remove(t.row), out); });
}

DeclarationOutcome MarkSentCommand(Tdm &dm, Prompter &prompter, const DeclarationRef &ref)
{
    return onOverview(dm, prompter, ref, [](Located &t, DeclarationOutcome &out) {
        // A declaration whose state is not 0 is refused before markSent is called.
        if (t.overview.rows()[t.row].stav != 0) {
            out.message = QCoreApplication::translate("DeclarationOverview", "Hlásenie už bolo odoslané");
            return false;
        }
        return passed(t.overview.markSent(t.row), out);
    });
}

DeclarationOutcome CumulateCommand(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationRef &ref)
{
    return onOverview(dm, prompter, ref, [&](Located &t, DeclarationOutcome &out) {
        // No step callback is passed. A refusal has already been told through the prompter and
        // fails with no problem, so the transaction is left uncommitted.
        return passed(cumulateDeclaration(dm, prompter, asker, t.key), out);
    });
}

/*
 * Validates the copy window's fields, copies the chosen rows of a declaration into a new
 * declaration, and writes an invoice number into chosen rows of a declaration. CopyDeclaration and
 * SetInvoiceNumber both read rows through declarationRows in item order and count them from 1,
 * testing each count against an ItemRange such as ParseItemRange returns. Each does its writes
 * under a TransactionGuard that is committed only after the last row, inside sqlBoundary, so an
 * SQL error thrown by prepareOrThrow or execOrThrow becomes the outcome's problem. Form refusals
 * are shown through the prompter before any transaction starts; the check for an existing target
 * runs inside it.
 */
#include "declarations/declaration_copy.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/declaration_overview.h"
#include "declarations/item_store.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

struct Texts
{
    // Gives tr() the Tcopyform_f context, so every text here is looked up under the copy window's
    // context.
    Q_DECLARE_TR_FUNCTIONS(Tcopyform_f)
};

// A whole number as typed (surrounding blanks allowed).
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // The ok flag, not the value, decides: " 12 " gives 12, "12a" or "" gives nullopt, and a typed
    // 0 is still a number for the callers to range-check.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The ids and item numbers of the declaration's rows in item order.
QList<std::pair<qint64, QVariant>> declarationRows(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    SqlDialect::readForwardOnly(q);
    // ORDER BY polozka gives the order the range counts refer to. The item number stays a QVariant
    // so a NULL polozka can be told apart, which SetInvoiceNumber relies on.
    prepareOrThrow(q, QStringLiteral("SELECT idhlasenie,polozka FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    QList<std::pair<qint64, QVariant>> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1)});
    return rows;
}

bool declarationExists(Tdm &dm, const DeclarationKey &key)
{
    QSqlQuery q(dm.db());
    // True when at least one row carries the key; no result row counts as not existing.
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM hlasenie WHERE") + DeclarationKey::where());
    key.bind(q);
    execOrThrow(q);
    return q.next() && q.value(0).toInt() > 0;
}

// A refusal: the message and the field in focus.
CopyResult refuse(Prompter &prompter, const QString &message, CopyField focus)
{
    // Shows the message at once and returns a result with ok false, so the caller only has the
    // focus field to act on.
    prompter.error(message);
    CopyResult r;
    r.focus = focus;
    return r;
}

} // namespace

std::optional<ItemRange> ParseItemRange(Prompter &prompter, bool selected, const QString &from, const QString &to,
                                        CopyField *focus)
{
    // Without "selected" every row is taken, as the default ItemRange has all set.
    if (!selected)
        return ItemRange{};
    // Shows the error, writes the focus field only when the caller gave a place for it, and yields
    // an empty optional.
    const auto fail = [&](const QString &message, CopyField field) {
        prompter.error(message);
        if (focus)
            *focus = field;
        return std::optional<ItemRange>();
    };
    const auto f = wholeNumber(from);
    if (!f)
        return fail(Texts::tr("Chybné číslo položky"), CopyField::From);
    const auto t = wholeNumber(to);
    if (!t)
        return fail(Texts::tr("Chybné číslo položky"), CopyField::To);
    // A reversed range such as 5..3 is refused with the focus on From; equal ends such as 4..4
    // select one row. Zero or negative bounds pass here; since counts start at 1 they only narrow
    // what matches.
    if (*t < *f)
        return fail(Texts::tr("Číslo položky \"do\" je menšie ako číslo položky \"od\""), CopyField::From);
    // all is false, so contains() tests the bounds.
    return ItemRange{false, *f, *t};
}

Result MayCopyDeclaration(Tdm &dm, Prompter &prompter, const DeclarationKey &source)
{
    return sqlBoundary([&] {
        const std::optional<DeclarationState> state = ReadDeclarationState(dm, source);
        // Refusals are chosen in this order: missing declaration, nil kind, then any correction
        // (oprava above 0). An empty refusal lets the copy go on.
        const QString refusal = !state                    ? Texts::tr("Hlásenie neexistuje")
                                : state->zjedn == KindNil ? Texts::tr("Nulové hlásenie nie je možné kopírovať")
                                : state->oprava > 0       ? Texts::tr("Opravné hlásenie nie je možné kopírovať")
                                                          : QString();
        if (refusal.isEmpty())
            return Result(Done{});
        prompter.error(refusal);
        // The refusal is already shown, so the failure carries no problem; only an SQL error
        // thrown above gives one.
        return Result::failure(Problems{});
    });
}

Outcome<CopyResult> CopyDeclaration(Tdm &dm, Prompter &prompter, const DeclarationKey &source, const CopyForm &form,
                                    const StatusFn &status)
{
    return sqlBoundary([&]() -> Outcome<CopyResult> {
        // All three fields are parsed before the month's range is checked, so a non-numeric number
        // is reported before a month of 13.
        const auto year = wholeNumber(form.year);
        if (!year)
            return refuse(prompter, Texts::tr("Chybný rok"), CopyField::Year);
        const auto month = wholeNumber(form.month);
        if (!month)
            return refuse(prompter, Texts::tr("Chybný mesiac"), CopyField::Month);
        const auto number = wholeNumber(form.number);
        if (!number)
            return refuse(prompter, Texts::tr("Chybné por. číslo"), CopyField::Number);
        if (*month < 1 || *month > 12)
            return refuse(prompter, Texts::tr("Chybný mesiac"), CopyField::Month);
        // Periods before May 2004 are refused: 4/2004 fails, 5/2004 passes.
        if (*year < 2004 || (*year == 2004 && *month < 5))
            return refuse(prompter, Texts::tr("Intrastat systém v Slovenskej republike funguje od mája 2004"),
                          CopyField::Year);
        const QString kept = Texts::tr("hodnota tovaru bude zachovaná, prepočet na inú menu sa nevykoná");
        // Crossing from years after 2008 to years before 2009, or the other way, only warns; the
        // values are copied unchanged. The number's sign is checked after this, so a warning can
        // still be followed by a refusal of the number.
        if (source.nrok > 2008 && *year < 2009)
            prompter.warn(Texts::tr("Pozor, kopírujete hlásenie vykazované v EURách na hlásenie vykazované v SKK, ") +
                          QLatin1Char('\n') + kept);
        else if (source.nrok < 2009 && *year > 2008)
            prompter.warn(Texts::tr("Pozor, kopírujete hlásenie vykazované v SKK na hlásenie vykazované v EURách, ") +
                          QLatin1Char('\n') + kept);
        if (*number <= 0)
            return refuse(prompter, Texts::tr("Chybné por. číslo"), CopyField::Number);
        CopyField focus = CopyField::None;
        // A failed range has already been shown; only its focus field is passed back, in a result
        // that is not ok.
        const std::optional<ItemRange> range = ParseItemRange(prompter, form.selected, form.from, form.to, &focus);
        if (!range) {
            CopyResult r;
            r.focus = focus;
            return r;
        }
        // The target keeps the source's unit, branch and flow; only year, month and sequence
        // number change.
        DeclarationKey target = source;
        target.nrok = *year;
        target.nmesiac = *month;
        target.por_cislo = *number;

        // The existence check runs inside the same transaction as the inserts; an early return
        // leaves the guard without a commit.
        TransactionGuard tx(dm.db());
        if (declarationExists(dm, target))
            return refuse(prompter, Texts::tr("Hlásenie so zadaným číslom už existuje"), CopyField::None);
        const QString working = Texts::tr("Prebieha kopírovanie položiek, čakajte...");
        if (status)
            status(working);
        ItemRowCopier copier(dm, target);
        int count = 0;
        int polozka = 0;
        // count is the row's position in item order, polozka the new item number. Skipped rows use
        // no number, so copying rows 3..5 gives items 1, 2 and 3 in the target.
        for (const auto &[id, item] : declarationRows(dm, source)) {
            ++count;
            if (!range->contains(count))
                continue;
            if (status)
                status(working + Texts::tr(" položka č. %1").arg(count));
            copier.copy(id, ++polozka);
        }
        tx.commit();
        if (status)
            status(Texts::tr("Kopírovanie položiek ukončené"));
        CopyResult r;
        r.ok = true;
        r.target = target;
        // items is how many rows were copied; ok is true even when the range matched none.
        r.items = polozka;
        return r;
    });
}

Outcome<int> SetInvoiceNumber(Tdm &dm, const DeclarationKey &key, const QString &invoice, const ItemRange &range,
                              const StatusFn &status)
{
    return sqlBoundary([&]() -> Outcome<int> {
        // These texts use the invoice window's context Tsetfaktura_f rather than Texts.
        const QString working = QCoreApplication::translate("Tsetfaktura_f", "Prebieha nastavenie, čakajte...");
        if (status)
            status(working);
        TransactionGuard tx(dm.db());
        QSqlQuery q(dm.db());
        // One prepared UPDATE is run again for each row with only :polozka rebound; the key and
        // the invoice stay bound.
        prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET faktura=:faktura WHERE polozka=:polozka AND") +
                              DeclarationKey::where());
        key.bind(q);
        // At most 25 characters are written, and textOrNull turns an empty text into NULL.
        q.bindValue(QStringLiteral(":faktura"), textOrNull(invoice.left(25)));
        int count = 0;
        int written = 0;
        for (const auto &[id, item] : declarationRows(dm, key)) {
            ++count;
            // A row with a NULL polozka cannot be reached by the polozka condition and is skipped,
            // but it still takes a count, so the range counts the same rows as a copy does.
            if (!range.contains(count) || item.isNull())
                continue;
            if (status)
                status(working + QCoreApplication::translate("Tsetfaktura_f", " položka č. %1").arg(count));
            q.bindValue(QStringLiteral(":polozka"), item);
            execOrThrow(q);
            ++written;
        }
        tx.commit();
        if (status)
            status(QCoreApplication::translate("Tsetfaktura_f", "Nastavenie ukončené"));
        // written counts executions, not the rows the database reports as changed.
        return written;
    });
}

/*
 * Checks and writes rows of the user's local tariff, table cs in the working data. The check runs
 * in this order: code length, presence of the code in some year's tariff, description, start date.
 * Only the second step reads the database, through the tariff years listed by PopCS.
 * SaveLocalTariff and AddToLocalTariff both insert through insertRow, which shows its own SQL
 * errors to the user. AddToLocalTariff checks only the description before writing.
 */
#include "codelists/local_tariff.h"

#include "app/data_module.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/special_codes.h"

#include <QSqlQuery>

LocalTariffRecord LocalTariffRecord::fromRecord(const QSqlRecord &r)
{
    LocalTariffRecord rec;
    rec.idcs = r.value(QStringLiteral("idcs")).toLongLong();
    rec.cpolcs = r.value(QStringLiteral("cpolcs")).toString();
    rec.popis = r.value(QStringLiteral("popis")).toString();
    rec.platnostod = dateFromSql(r.value(QStringLiteral("platnostod")));
    rec.platnostdo = dateFromSql(r.value(QStringLiteral("platnostdo")));
    return rec;
}

namespace {

bool inSomeTariff(const CodeListAccess &access, const QString &code)
{
    // PopCS fills the list of tariff years; each entry carries its table name and year.
    Tcs_roky years;
    access.PopCS(years);
    for (const Tcs_rok &y : years) {
        // The table name is concatenated into SQL, so a name that is not a plain identifier is
        // skipped rather than queried.
        if (!IsPlainIdentifier(y.tab))
            continue;
        QSqlQuery q(access.dm().cs());
        prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + y.tab +
                              QStringLiteral(" WHERE cpolcsr=:cpolcsr"));
        q.bindValue(QStringLiteral(":cpolcsr"), code);
        execOrThrow(q);
        // Returns at the first year whose table holds the code; the count is used only to tell
        // presence.
        if (q.next() && q.value(0).toInt() > 0)
            return true;
    }
    // The constructed-code checks use the last listed year, or a fixed year when the list is
    // empty.
    const int last = years.isEmpty() ? 2004 : years.last().rok;
    return Is9960(access, code, last, 1) || Is9880(code, last);
}

bool insertRow(Tdm &dm, Prompter &prompter, const LocalTariffRecord &record)
{
    try {
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("INSERT INTO cs (cpolcs,popis,iduzivatel,platnostod,platnostdo) "
                                         "VALUES(:cpolcs,:popis,:iduzivatel,:platnostod,:platnostdo)"));
        q.bindValue(QStringLiteral(":cpolcs"), textOrNull(record.cpolcs));
        q.bindValue(QStringLiteral(":popis"), textOrNull(record.popis));
        // The row belongs to the logged-in user. No key is read back, so record.idcs is not
        // updated by an insert.
        q.bindValue(QStringLiteral(":iduzivatel"), dm.ident.iduzivatel);
        q.bindValue(QStringLiteral(":platnostod"), sqlDate(record.platnostod));
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(record.platnostdo));
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, TariffTexts::tr("Chyba pri zápise nového záznamu"), e.text());
        return false;
    }
    return true;
}

std::optional<FieldProblem> checkLocalTariff(const CodeListAccess &access, const LocalTariffRecord &record)
{
    const QString code = record.cpolcs.trimmed();
    // The trimmed length must be exactly 8. "1234567 " trims to 7 characters and fails, and an
    // empty code fails the same way.
    if (code.size() != 8)
        return FieldProblem{QStringLiteral("cpolcs"),
                            TariffTexts::tr("Kód tovaru musí byť vyplnený a musí byť osemmiestny")};
    // Reached only with an 8-character code, so the database is queried only for well-formed
    // codes.
    if (!inSomeTariff(access, code))
        return FieldProblem{QStringLiteral("cpolcs"), TariffTexts::tr("Kód tovaru nebol nájdený v colnom sadzobníku")};
    if (record.popis.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("popis"), TariffTexts::tr("Popis položky CS musí byť vyplnený")};
    if (!record.platnostod.isValid())
        return FieldProblem{QStringLiteral("platnostod"),
                            TariffTexts::tr("Dátum začiatku platnosti musí byť vyplnený")};
    return std::nullopt;
}

} // namespace

Outcome<std::optional<FieldProblem>> CheckLocalTariff(const CodeListAccess &access, const LocalTariffRecord &record)
{
    // sqlBoundary turns an SqlError raised during the tariff lookup into the outcome's problem.
    return sqlBoundary([&]() -> Outcome<std::optional<FieldProblem>> { return checkLocalTariff(access, record); });
}

bool SaveLocalTariff(Tdm &dm, Prompter &prompter, LocalTariffRecord &record, bool editing)
{
    if (!editing)
        return insertRow(dm, prompter, record);
    try {
        QSqlQuery find(dm.db());
        // Checks by key that the row still exists, because updating a deleted row would silently
        // change nothing.
        prepareOrThrow(find, QStringLiteral("SELECT idcs FROM cs WHERE idcs=:id"));
        find.bindValue(QStringLiteral(":id"), record.idcs);
        execOrThrow(find);
        if (!find.next()) {
            if (!prompter.ask(TariffTexts::tr("Záznam bol zrušený iným používateľom, uložiť ?"),
                              TariffTexts::tr("Otázka")))
                return false;
            // If the user agrees, the record is inserted again under the current user with a new
            // key; record.idcs keeps its old value.
            return insertRow(dm, prompter, record);
        }
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("UPDATE cs SET cpolcs=:cpolcs,popis=:popis,platnostod=:platnostod,"
                                         "platnostdo=:platnostdo WHERE idcs=:id"));
        // The update leaves the owner column untouched.
        q.bindValue(QStringLiteral(":cpolcs"), textOrNull(record.cpolcs));
        q.bindValue(QStringLiteral(":popis"), textOrNull(record.popis));
        q.bindValue(QStringLiteral(":platnostod"), sqlDate(record.platnostod));
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(record.platnostdo));
        q.bindValue(QStringLiteral(":id"), record.idcs);
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, TariffTexts::tr("Chyba pri zmene záznamu"), e.text());
        return false;
    }
    return true;
}

bool AddToLocalTariff(Tdm &dm, Prompter &prompter, const QString &code, const QString &description,
                      std::optional<FieldProblem> *problem)
{
    if (description.trimmed().isEmpty()) {
        // The message is shown at once and, when the caller passed a slot, also stored in
        // *problem.
        const FieldProblem p{QStringLiteral("popis"), TariffTexts::tr("Popis položky musí byť vyplnený")};
        prompter.error(p.message);
        if (problem)
            *problem = p;
        return false;
    }
    LocalTariffRecord record;
    // Only the first 8 characters are kept, so a 10-character code "1234567890" is stored as
    // "12345678". The code is not checked against the tariff here.
    record.cpolcs = code.left(8);
    record.popis = description;
    // Valid from today with no end date, because platnostdo stays invalid.
    record.platnostod = dm.today();
    if (!insertRow(dm, prompter, record))
        return false;
    // The success message comes only after insertRow returned true; on failure insertRow has
    // already shown the error.
    prompter.inform(
        TariffTexts::tr("Položka \"%1\" bola vložená").arg(record.cpolcs + QStringLiteral(" - ") + description));
    return true;
}

/*
 * Reads, checks and saves reporting units (rows of subjekt) for the unit window. CheckUnit runs
 * the field checks in order and returns the first problem, and it asks the user before keeping an
 * invalid VAT number. SaveUnit then inserts or updates the row. Before any write, collides counts
 * other rows with the same DIC and OJ whose validity overlaps. An update that changes DIC or OJ
 * also moves the matching hlasenie rows in one transaction. SQL errors from the writes are caught
 * here and shown through the prompter, so the save helpers return false instead of throwing.
 */
#include "users/unit_record.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/special_codes.h"
#include "users/unit_vat.h"
#include "users/validity.h"

#include <QSqlQuery>

namespace {
void bindUnit(QSqlQuery &q, const UnitRecord &u)
{
    q.bindValue(QStringLiteral(":dic"), textOrNull(u.dic));
    // oj is bound as it is, not through textOrNull: SaveUnit has already turned an empty OJ into a
    // single blank.
    q.bindValue(QStringLiteral(":oj"), u.oj);
    q.bindValue(QStringLiteral(":nazov"), textOrNull(u.nazov));
    q.bindValue(QStringLiteral(":ulica"), textOrNull(u.ulica));
    q.bindValue(QStringLiteral(":obec"), textOrNull(u.obec));
    q.bindValue(QStringLiteral(":psc"), textOrNull(u.psc));
    q.bindValue(QStringLiteral(":zjedno"), u.zjedno);
    q.bindValue(QStringLiteral(":zjednp"), u.zjednp);
    q.bindValue(QStringLiteral(":platnostod"), sqlDate(u.platnostod));
    q.bindValue(QStringLiteral(":platnostdo"), sqlDate(u.platnostdo));
    q.bindValue(QStringLiteral(":webmeno"), textOrNull(u.webmeno));
}

bool collides(const QSqlDatabase &db, const UnitRecord &u, bool editing)
{
    // When editing, the unit's own row is left out by idsubjekt, so saving it unchanged does not
    // collide with itself. A new unit leaves nothing out.
    return CountOverlapping(db, QStringLiteral("subjekt"),
                            {{QStringLiteral("dic"), u.dic}, {QStringLiteral("oj"), u.oj}}, u.platnostod, u.platnostdo,
                            editing ? QStringLiteral("idsubjekt") : QString(), u.idsubjekt) > 0;
}

QString collisionText()
{
    return UserTexts::tr("Spravodajská jednotka so zadaným IČD a prekrývajúcou sa dobou platnosti už existuje");
}

bool insertUnit(Tdm &dm, Prompter &prompter, UnitRecord &unit)
{
    try {
        if (collides(dm.db(), unit, false)) {
            prompter.error(collisionText());
            return false;
        }
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("INSERT INTO subjekt (dic,oj,nazov,ulica,obec,psc,zjedno,zjednp,platnostod,"
                                         "platnostdo,webmeno) VALUES(:dic,:oj,:nazov,:ulica,:obec,:psc,:zjedno,"
                                         ":zjednp,:platnostod,:platnostdo,:webmeno)"));
        bindUnit(q, unit);
        execOrThrow(q);
        // The generated key goes back into the caller's record, so after the save the window
        // refers to the inserted row.
        unit.idsubjekt = int(SqlDialect::of(dm.db()).insertedKey(q));
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zápise nového záznamu"), e.text());
        return false;
    }
    return true;
}

bool updateUnit(Tdm &dm, Prompter &prompter, const UnitRecord &unit, const QString &openedDic, const QString &openedOj)
{
    try {
        if (collides(dm.db(), unit, true)) {
            prompter.error(collisionText());
            return false;
        }
        // The unit row and the declarations naming it change together; commit is reached only when
        // both statements succeed.
        TransactionGuard guard(dm.db());
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("UPDATE subjekt SET dic=:dic,oj=:oj,nazov=:nazov,ulica=:ulica,obec=:obec,"
                                         "psc=:psc,zjedno=:zjedno,zjednp=:zjednp,platnostod=:platnostod,"
                                         "platnostdo=:platnostdo,webmeno=:webmeno WHERE idsubjekt=:id"));
        bindUnit(q, unit);
        q.bindValue(QStringLiteral(":id"), unit.idsubjekt);
        execOrThrow(q);
        // Declarations refer to a unit by its DIC and OJ text, not by its id, so a renamed unit
        // takes its declarations along. The values from when the window opened select the old
        // rows.
        if (unit.dic != openedDic || unit.oj != openedOj) {
            prepareOrThrow(q, QStringLiteral("UPDATE hlasenie SET subjekt=:nsubjekt,pobocka=:npobocka "
                                             "WHERE subjekt=:osubjekt AND pobocka=:opobocka"));
            q.bindValue(QStringLiteral(":nsubjekt"), unit.dic);
            q.bindValue(QStringLiteral(":npobocka"), unit.oj);
            q.bindValue(QStringLiteral(":osubjekt"), openedDic);
            q.bindValue(QStringLiteral(":opobocka"), openedOj);
            execOrThrow(q);
        }
        guard.commit();
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zmene záznamu"), e.text());
        return false;
    }
    return true;
}
} // namespace

UnitRecord UnitRecord::fromRecord(const QSqlRecord &r)
{
    UnitRecord u;
    u.idsubjekt = r.value(QStringLiteral("idsubjekt")).toInt();
    u.dic = r.value(QStringLiteral("dic")).toString();
    u.oj = r.value(QStringLiteral("oj")).toString();
    u.nazov = r.value(QStringLiteral("nazov")).toString();
    u.ulica = r.value(QStringLiteral("ulica")).toString();
    u.obec = r.value(QStringLiteral("obec")).toString();
    u.psc = r.value(QStringLiteral("psc")).toString();
    const QVariant o = r.value(QStringLiteral("zjedno"));
    const QVariant p = r.value(QStringLiteral("zjednp"));
    // A NULL obligation reads as ObligationNone (-1), which CheckUnit refuses as not chosen.
    u.zjedno = o.isNull() ? ObligationNone : o.toInt();
    u.zjednp = p.isNull() ? ObligationNone : p.toInt();
    u.platnostod = dateFromSql(r.value(QStringLiteral("platnostod")));
    u.platnostdo = dateFromSql(r.value(QStringLiteral("platnostdo")));
    u.webmeno = r.value(QStringLiteral("webmeno")).toString();
    return u;
}

std::optional<UnitRecord> LoadUnit(const QSqlDatabase &db, int idsubjekt)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM subjekt WHERE idsubjekt=:id"));
    q.bindValue(QStringLiteral(":id"), idsubjekt);
    execOrThrow(q);
    if (!q.next())
        return std::nullopt;
    return UnitRecord::fromRecord(q.record());
}

std::optional<FieldProblem> CheckUnit(Tdm &dm, Prompter &prompter, const UnitRecord &u)
{
    auto problem = [](const char *field, const QString &message) {
        return std::optional<FieldProblem>(FieldProblem{QLatin1String(field), message});
    };
    if (u.dic.isEmpty())
        return problem("dic", UserTexts::tr("IČ pre DPH musí byť vyplnené"));
    // An invalid VAT number is only a warning. Yes keeps it and the remaining checks go on; No
    // returns a problem at dic with an empty message.
    if (!IsValidUnitVat(u.dic)) {
        const QString question = UserTexts::tr("Chybné IČ pre DPH") + QLatin1Char('\n') +
                                 UserTexts::tr("IČ pre DPH musí byť vo formáte SKOXXXXXXXXX, kde O=[1..9],X=[0..9]") +
                                 QLatin1Char('\n') +
                                 UserTexts::tr("a číselná časť musí byť deliteľná 11-imi bezo zvyšku") +
                                 QLatin1Char('\n') + UserTexts::tr("Ponechať ?");
        if (!prompter.ask(question, UserTexts::tr("Otázka")))
            return problem("dic", QString());
    }
    if (u.nazov.isEmpty())
        return problem("nazov", UserTexts::tr("Názov spravodajskej jednotky musí byť vyplnený"));
    if (u.ulica.isEmpty())
        return problem("ulica", UserTexts::tr("Ulica musí byť vyplnená"));
    if (u.obec.isEmpty())
        return problem("obec", UserTexts::tr("Obec musí byť vyplnená"));
    if (u.psc.isEmpty())
        return problem("psc", UserTexts::tr("PSČ musí byť vyplnené"));
    if (!u.platnostod.isValid())
        return problem("platnostod", UserTexts::tr("Dátum začiatku platnosti musí byť vyplnený"));
    // Only 0, 1 or 2 pass; -1 (not chosen) or any other value is refused. The export field is
    // checked before the import field.
    if (u.zjedno < ObligationFull || u.zjedno > ObligationNoneRequired)
        return problem("zjedno", UserTexts::tr("Povinnosť o vývoze tovaru v rámci EÚ musí byť vyplnená"));
    if (u.zjednp < ObligationFull || u.zjednp > ObligationNoneRequired)
        return problem("zjednp", UserTexts::tr("Povinnosť o dovoze tovaru v rámci EÚ musí byť vyplnená"));
    // A simplified obligation also needs IsSimplifiedAllowed. A database error there is shown and
    // marks the simplified field with no message, and export wins when both are simplified.
    if (u.zjedno == ObligationSimplified || u.zjednp == ObligationSimplified) {
        bool allowed = false;
        try {
            allowed = IsSimplifiedAllowed(dm, 0);
        } catch (const SqlError &e) {
            prompter.error(e.text());
            return problem(u.zjedno == ObligationSimplified ? "zjedno" : "zjednp", QString());
        }
        const QString refused = UserTexts::tr("Zjednodušená povinnosť nie je povolená");
        if (!allowed && u.zjedno == ObligationSimplified)
            return problem("zjedno", refused);
        if (!allowed && u.zjednp == ObligationSimplified)
            return problem("zjednp", refused);
    }
    return std::nullopt;
}

bool SaveUnit(Tdm &dm, Prompter &prompter, UnitRecord &unit, bool editing, const QString &openedDic,
              const QString &openedOj)
{
    // This runs before either path, so both insert and update store " " for a unit without an OJ.
    if (unit.oj.isEmpty())
        unit.oj = QStringLiteral(" ");
    if (!editing)
        return insertUnit(dm, prompter, unit);
    std::optional<UnitRecord> stored;
    try {
        // The row is read again to learn whether it still exists; another user may have deleted it
        // while the window was open.
        stored = LoadUnit(dm.db(), unit.idsubjekt);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zmene záznamu"), e.text());
        return false;
    }
    if (stored)
        return updateUnit(dm, prompter, unit, openedDic, openedOj);
    // A row that is gone is inserted anew only if the user agrees. insertUnit then replaces the
    // old idsubjekt with the new key.
    if (prompter.ask(UserTexts::tr("Záznam bol zrušený iným používateľom, uložiť ?"), UserTexts::tr("Otázka")))
        return insertUnit(dm, prompter, unit);
    return false;
}

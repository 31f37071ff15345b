/*
 * Loads, checks and saves users (rows of uzivatel) for the user window, and fills the window's
 * lists of units and users to choose from. CheckUser validates a UserForm in a fixed order,
 * returns the first problem, and may empty the representative fields. SaveUser then updates or
 * inserts the row, hashing the typed password with bcrypt whenever a new hash is needed. After a
 * successful write it copies tariff and template rows from other users through CopyUserData. Write
 * errors are shown through the prompter; a failed copy is shown too, but the user still counts as
 * saved.
 */
#include "users/user_record.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "users/login.h"
#include "users/password.h"
#include "users/validity.h"

#include <QSqlQuery>
#include <functional>

namespace {
QString text(const QSqlRecord &r, const char *name)
{
    return r.value(QLatin1String(name)).toString();
}

void bindUser(QSqlQuery &q, const UserRecord &u)
{
    q.bindValue(QStringLiteral(":meno"), textOrNull(u.meno));
    q.bindValue(QStringLiteral(":celemeno"), textOrNull(u.celemeno));
    // heslo and theslo are bound as the record holds them; they change only through
    // hashNewPassword, otherwise keeping what was read.
    q.bindValue(QStringLiteral(":heslo"), u.heslo);
    q.bindValue(QStringLiteral(":theslo"), u.theslo);
    q.bindValue(QStringLiteral(":admin"), u.admin);
    q.bindValue(QStringLiteral(":idsubjekt"), u.idsubjekt);
    // zastupca is written as 1 or 0, and fromRecord reads only 1 as true.
    q.bindValue(QStringLiteral(":zastupca"), u.zastupca ? 1 : 0);
    q.bindValue(QStringLiteral(":zdic"), textOrNull(u.zdic));
    q.bindValue(QStringLiteral(":znazov"), textOrNull(u.znazov));
    q.bindValue(QStringLiteral(":zulica"), textOrNull(u.zulica));
    q.bindValue(QStringLiteral(":zpsc"), textOrNull(u.zpsc));
    q.bindValue(QStringLiteral(":zobec"), textOrNull(u.zobec));
    q.bindValue(QStringLiteral(":umeno"), textOrNull(u.umeno));
    q.bindValue(QStringLiteral(":uadresa"), textOrNull(u.uadresa));
    q.bindValue(QStringLiteral(":utelcislo"), textOrNull(u.utelcislo));
    q.bindValue(QStringLiteral(":ufax"), textOrNull(u.ufax));
    q.bindValue(QStringLiteral(":uemail"), textOrNull(u.uemail));
    q.bindValue(QStringLiteral(":platnostod"), sqlDate(u.platnostod));
    q.bindValue(QStringLiteral(":platnostdo"), sqlDate(u.platnostdo));
}

QList<std::pair<int, QString>> choices(QSqlQuery &q, const char *idColumn, const std::function<QString()> &label)
{
    execOrThrow(q);
    QList<std::pair<int, QString>> out;
    // label runs after q.next, so it reads the columns of the current row.
    while (q.next())
        out.append({q.value(QLatin1String(idColumn)).toInt(), label()});
    return out;
}

bool nameCollides(const QSqlDatabase &db, const UserRecord &u, bool editing)
{
    // Only meno decides a clash. When editing, the user's own row is left out by iduzivatel, so an
    // unchanged name does not collide with itself.
    return CountOverlapping(db, QStringLiteral("uzivatel"), {{QStringLiteral("meno"), u.meno}}, u.platnostod,
                            u.platnostdo, editing ? QStringLiteral("iduzivatel") : QString(), u.iduzivatel) > 0;
}

void reportCollision(Prompter &prompter)
{
    prompter.error(UserTexts::tr("Používateľ so zadaným menom a prekrývajúcou sa dobou platnosti už existuje"));
}

// The new user's password hash; "also when the password fields are empty".
void hashNewPassword(UserForm &form)
{
    // Every new user gets a hash, even of an empty password. theslo 2 marks a hash made from the
    // typed text, as CheckUserPassword reads it.
    form.rec.heslo = HashPassword(form.password);
    form.rec.theslo = 2;
}

bool insertUser(Tdm &dm, Prompter &prompter, UserForm &form)
{
    const QString failure = UserTexts::tr("Chyba pri zápise nového záznamu");
    try {
        if (nameCollides(dm.db(), form.rec, false)) {
            reportCollision(prompter);
            return false;
        }
        // The hash is made only after the collision check, so a refused name costs no bcrypt work.
        hashNewPassword(form);
        QSqlQuery q(dm.db());
        prepareOrThrow(
            q, QStringLiteral("INSERT INTO uzivatel (meno,celemeno,heslo,theslo,admin,idsubjekt,zastupca,zdic,znazov,"
                              "zulica,zpsc,zobec,umeno,uadresa,utelcislo,ufax,uemail,platnostod,platnostdo) "
                              "VALUES(:meno,:celemeno,:heslo,:theslo,:admin,:idsubjekt,:zastupca,:zdic,:znazov,:zulica,"
                              ":zpsc,:zobec,:umeno,:uadresa,:utelcislo,:ufax,:uemail,:platnostod,:platnostdo)"));
        bindUser(q, form.rec);
        execOrThrow(q);
        form.rec.iduzivatel = int(SqlDialect::of(dm.db()).insertedKey(q));
    } catch (const std::runtime_error &e) { // SqlError, or no hash could be made
        ReportSqlError(prompter, failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool updateUser(Tdm &dm, Prompter &prompter, UserForm &form, const UserRecord &stored)
{
    const QString failure = UserTexts::tr("Chyba pri zmene záznamu");
    try {
        // The initial user is recognised by his stored name, not the typed one, so the form cannot
        // rename him. His kept fields are restored before the collision check, so the check sees
        // the name that will really be written.
        if (stored.meno == InitialUserName()) {
            // The initial user keeps his name, full name, priority and dates.
            form.rec.meno = stored.meno;
            form.rec.celemeno = stored.celemeno;
            form.rec.admin = stored.admin;
            form.rec.platnostod = stored.platnostod;
            form.rec.platnostdo = stored.platnostdo;
        }
        if (nameCollides(dm.db(), form.rec, true)) {
            reportCollision(prompter);
            return false;
        }
        // Without a password change the record keeps the hash and theslo it already holds, legacy
        // form 1 included.
        if (form.passwordChanged) {
            hashNewPassword(form);
        }
        QSqlQuery q(dm.db());
        prepareOrThrow(q,
                       QStringLiteral("UPDATE uzivatel SET meno=:meno,celemeno=:celemeno,heslo=:heslo,theslo=:theslo,"
                                      "admin=:admin,idsubjekt=:idsubjekt,zastupca=:zastupca,zdic=:zdic,znazov=:znazov,"
                                      "zulica=:zulica,zpsc=:zpsc,zobec=:zobec,umeno=:umeno,uadresa=:uadresa,"
                                      "utelcislo=:utelcislo,ufax=:ufax,uemail=:uemail,platnostod=:platnostod,"
                                      "platnostdo=:platnostdo WHERE iduzivatel=:id"));
        bindUser(q, form.rec);
        q.bindValue(QStringLiteral(":id"), form.rec.iduzivatel);
        execOrThrow(q);
    } catch (const std::runtime_error &e) { // SqlError, or no hash could be made
        ReportSqlError(prompter, failure, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
} // namespace

UserRecord UserRecord::fromRecord(const QSqlRecord &r)
{
    UserRecord u;
    u.iduzivatel = r.value(QStringLiteral("iduzivatel")).toInt();
    u.meno = text(r, "meno");
    u.celemeno = text(r, "celemeno");
    // Blanks around the stored hash are dropped; CheckPassword trims them as well.
    u.heslo = text(r, "heslo").trimmed();
    u.theslo = r.value(QStringLiteral("theslo")).toInt();
    u.admin = r.value(QStringLiteral("admin")).toInt();
    u.idsubjekt = r.value(QStringLiteral("idsubjekt")).toInt();
    u.zastupca = r.value(QStringLiteral("zastupca")).toInt() == 1;
    u.zdic = text(r, "zdic");
    u.znazov = text(r, "znazov");
    u.zulica = text(r, "zulica");
    u.zpsc = text(r, "zpsc");
    u.zobec = text(r, "zobec");
    u.umeno = text(r, "umeno");
    u.uadresa = text(r, "uadresa");
    u.utelcislo = text(r, "utelcislo");
    u.ufax = text(r, "ufax");
    u.uemail = text(r, "uemail");
    u.platnostod = dateFromSql(r.value(QStringLiteral("platnostod")));
    u.platnostdo = dateFromSql(r.value(QStringLiteral("platnostdo")));
    return u;
}

std::optional<UserRecord> LoadUser(const QSqlDatabase &db, int iduzivatel)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM uzivatel WHERE iduzivatel=:id"));
    q.bindValue(QStringLiteral(":id"), iduzivatel);
    execOrThrow(q);
    if (!q.next())
        return std::nullopt;
    return UserRecord::fromRecord(q.record());
}

Outcome<QList<std::pair<int, QString>>> AssignedUnitChoices(const QSqlDatabase &db, int iduzivatel, const QDate &day)
{
    return sqlBoundary([&]() -> Outcome<QList<std::pair<int, QString>>> {
        QSqlQuery q(db);
        // Both the assignment and the unit must be valid on day; the two conditions use :current,
        // which is bound to day below. Each label is "DIC-name".
        prepareOrThrow(q, QStringLiteral("SELECT s.* FROM uzivatelvsubjekt v INNER JOIN subjekt s ON "
                                         "v.idsubjekt=s.idsubjekt WHERE v.iduzivatel=:id AND") +
                              ValidTodayCondition(QStringLiteral("v")) + QStringLiteral("AND") +
                              ValidTodayCondition(QStringLiteral("s")));
        q.bindValue(QStringLiteral(":id"), iduzivatel);
        q.bindValue(QStringLiteral(":current"), sqlDate(day));
        return choices(q, "idsubjekt", [&q] {
            return q.value(QStringLiteral("dic")).toString() + QLatin1Char('-') +
                   q.value(QStringLiteral("nazov")).toString();
        });
    });
}

Outcome<QList<std::pair<int, QString>>> ValidUserChoices(const QSqlDatabase &db, int exceptId, const QDate &day)
{
    return sqlBoundary([&]() -> Outcome<QList<std::pair<int, QString>>> {
        QSqlQuery q(db);
        // Every valid user except exceptId, sorted by full name, labelled by that name.
        prepareOrThrow(q, QStringLiteral("SELECT * FROM uzivatel WHERE iduzivatel<>:id AND") + ValidTodayCondition() +
                              QStringLiteral("ORDER BY celemeno"));
        q.bindValue(QStringLiteral(":id"), exceptId);
        q.bindValue(QStringLiteral(":current"), sqlDate(day));
        return choices(q, "iduzivatel", [&q] { return q.value(QStringLiteral("celemeno")).toString(); });
    });
}

std::optional<FieldProblem> CheckUser(UserForm &form, int sessionAdmin)
{
    UserRecord &u = form.rec;
    auto problem = [](const char *field, const QString &message) {
        return std::optional<FieldProblem>(FieldProblem{QLatin1String(field), message});
    };
    if (u.meno.isEmpty())
        return problem("meno", UserTexts::tr("Meno používateľa musí byť vyplnené"));
    // The passwords are compared before the length check, so a mismatch is reported first even
    // when the password is also too long.
    if (form.password != form.confirmation)
        return problem("heslo", UserTexts::tr("Heslá sa nezhodujú"));
    if (const QString tooLong = PasswordLengthProblem(form.password); !tooLong.isEmpty())
        return problem("heslo", tooLong);
    if (!u.platnostod.isValid())
        return problem("platnostod", UserTexts::tr("Dátum začiatku platnosti musí byť vyplnený"));
    if (u.admin < 1 || u.admin > 3)
        return problem("admin", UserTexts::tr("Priorita používateľa musí byť vyplnená"));
    // A lower number is a higher priority: a session admin of 2 may assign 2 or 3, but never 1.
    if (u.admin < sessionAdmin)
        return problem("admin", UserTexts::tr("Používateľovi nemôžete priradiť vyššiu prioritu (s nižším číslom) "
                                              "než akú mate sám"));
    struct Required
    {
        QString *value;
        const char *field;
        QString message;
    };
    // The pointers into form.rec let the loop below test or clear each field in place.
    const QList<Required> representative = {
        {&u.zdic, "zdic", UserTexts::tr("IČD zástupcu musí byť vyplnené")},
        {&u.znazov, "znazov", UserTexts::tr("Názov zástupcu musí byť vyplnený")},
        {&u.zulica, "zulica", UserTexts::tr("Ulica zástupcu musí byť vyplnená")},
        {&u.zpsc, "zpsc", UserTexts::tr("PSČ zástupcu musí byť vyplnené")},
        {&u.zobec, "zobec", UserTexts::tr("Obec zástupcu musí byť vyplnená")},
    };
    const QList<Required> contact = {
        {&u.umeno, "umeno", UserTexts::tr("Meno zostaviteľa hlásenia musí byť vyplnené")},
        {&u.uadresa, "uadresa", UserTexts::tr("Adresa zostaviteľa hlásenia musí byť vyplnená")},
        {&u.utelcislo, "utelcislo", UserTexts::tr("Tel. číslo zostaviteľa hlásenia musí byť vyplnené")},
        {&u.uemail, "uemail", UserTexts::tr("Email zostaviteľa hlásenia musí byť vyplnený")},
    };
    // Without a representative his fields are emptied in the form itself, so the save writes them
    // empty. With one, the first empty field in the listed order is the problem.
    for (const Required &r : representative) {
        if (!u.zastupca)
            r.value->clear(); // stored as NULL
        else if (r.value->isEmpty())
            return problem(r.field, r.message);
    }
    // The contact fields are required for every user; the fax is not among them and may stay
    // empty.
    for (const Required &r : contact)
        if (r.value->isEmpty())
            return problem(r.field, r.message);
    return std::nullopt;
}

bool SaveUser(Tdm &dm, Prompter &prompter, UserForm &form, bool editing)
{
    bool saved = false;
    if (editing) {
        std::optional<UserRecord> stored;
        try {
            stored = LoadUser(dm.db(), form.rec.iduzivatel);
        } catch (const SqlError &e) {
            ReportSqlError(prompter, UserTexts::tr("Chyba pri zmene záznamu"), e.text());
            return false;
        }
        // A row that is gone is inserted anew only if the user agrees; a database error while
        // reading it ends the save with false.
        if (stored)
            saved = updateUser(dm, prompter, form, *stored);
        else if (prompter.ask(UserTexts::tr("Záznam bol zrušený iným používateľom, uložiť ?"), UserTexts::tr("Otázka")))
            saved = insertUser(dm, prompter, form);
    } else {
        saved = insertUser(dm, prompter, form);
    }
    // Copying runs only after a successful write, so form.rec.iduzivatel holds the id of the row,
    // whether updated or just inserted.
    if (!saved)
        return false;
    try {
        CopyUserData(dm.db(), form.rec.iduzivatel, form);
    } catch (const SqlError &e) {
        // A failed copy is reported, but the user row stays written, so true is still returned.
        ReportSqlError(prompter, UserTexts::tr("Chyba pri kopírovaní údajov"), e.text());
    }
    return true;
}

void CopyUserData(const QSqlDatabase &db, int target, const UserForm &form)
{
    // Each copy needs both its box ticked and a source user other than 0. With neither, the
    // function returns before opening a transaction.
    const bool tariff = form.copyTariff && form.copyTariffFrom != 0;
    const bool templates = form.copyTemplates && form.copyTemplatesFrom != 0;
    if (!tariff && !templates)
        return;
    TransactionGuard guard(db);
    QSqlQuery q(db);
    // :target is bound only for statements that name it; the DELETE statements pass the target
    // user as :id.
    auto run = [&q, target](const QString &sql, int id) {
        prepareOrThrow(q, sql);
        q.bindValue(QStringLiteral(":id"), id);
        if (sql.contains(QLatin1String(":target")))
            q.bindValue(QStringLiteral(":target"), target);
        execOrThrow(q);
    };
    if (tariff) {
        // Deleting first makes the copy replace the user's own tariff rows instead of adding to
        // them.
        if (form.deleteOwnTariff)
            run(QStringLiteral("DELETE FROM cs WHERE iduzivatel=:id"), target);
        // The copies are inserted in the order of the source's keys.
        run(QStringLiteral("INSERT INTO cs (cpolcs,popis,iduzivatel,platnostod,platnostdo) "
                           "SELECT cpolcs,popis,:target,platnostod,platnostdo FROM cs WHERE iduzivatel=:id "
                           "ORDER BY idcs"),
            form.copyTariffFrom);
    }
    if (templates) {
        if (form.deleteOwnTemplates)
            run(QStringLiteral("DELETE FROM polozkahl WHERE iduzivatel=:id"), target);
        // The copies do not carry the invoice number and the note.
        run(QStringLiteral("INSERT INTO polozkahl(typ_polozky,popis,iduzivatel,platnostod,platnostdo,opis,kod,suma,"
                           "stodosl,regurc,stpov,sturc,regpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,"
                           "partnerid) SELECT typ_polozky,popis,:target,platnostod,platnostdo,opis,kod,suma,stodosl,"
                           "regurc,stpov,sturc,regpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid "
                           "FROM polozkahl WHERE iduzivatel=:id ORDER BY idpolozkahl"),
            form.copyTemplatesFrom);
    }
    // Both copies and their deletions commit together; an exception thrown earlier never reaches
    // this commit.
    guard.commit();
}

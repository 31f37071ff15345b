/*
 * Handles signing in and the session identity held in Tdm::ident: the user fields, the chosen unit
 * (subjekt) and the password hash. LoginRules::login creates the first user when the uzivatel
 * table is empty. Otherwise it checks the name against a row valid today and the password against
 * the stored hash, then picks the session unit from the units assigned to the user and valid
 * today. RefreshLogin and SwitchUnit reload parts of the identity later, and ChangePassword
 * rewrites the stored hash. Database failures are thrown as SqlError and turned into prompter
 * messages or a failed result at the public entry points, some of which restore the previous ident
 * first.
 */
#include "users/login.h"

#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/prompter.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "users/password.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct Texts
{
    // Gives Texts a tr() under the translation context "Login", which every message of this file
    // uses.
    Q_DECLARE_TR_FUNCTIONS(Login)
};

QString loginErrorText(const QString &error)
{
    return Texts::tr("Chyba pri prihlasovaní používateľa") + QLatin1Char('\n') + error;
}

int countUsers(QSqlDatabase db)
{
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM uzivatel"));
    return q.next() ? q.value(0).toInt() : 0;
}

// The first row of that name valid today, or an empty record when there is none.
QSqlRecord validUserRow(Tdm &dm, const QString &name)
{
    // Today comes from dm.today(), not the clock; validity includes both end dates and a null end
    // date means open-ended.
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT * FROM uzivatel WHERE meno=:meno AND platnostod<=:current AND "
                                     "(platnostdo IS NULL OR platnostdo>=:current)"));
    q.bindValue(QStringLiteral(":meno"), name);
    q.bindValue(QStringLiteral(":current"), sqlDate(dm.today()));
    execOrThrow(q);
    // Only the first returned row is used when several rows of the same name are valid today.
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace

QString InitialUserName()
{
    return QStringLiteral("kolvexana");
}

QString InitialUserFullName()
{
    return QStringLiteral("Kolvexana");
}

QString InitialPassword()
{
    // The ini value wins; the built-in default applies only when the key is absent.
    return IniFile(startup::iniPath())
        .read(QStringLiteral("SETTINGS"), QStringLiteral("INITIALPASSWORD"), QStringLiteral("kolvexana"));
}

void AssUzivatel(Tident &ident, const QSqlRecord &row)
{
    ident.iduzivatel = row.value(QStringLiteral("iduzivatel")).toInt();
    ident.meno = row.value(QStringLiteral("meno")).toString();
    ident.celemeno = row.value(QStringLiteral("celemeno")).toString();
    // The trimmed value is what later password checks compare against.
    ident.heslo = row.value(QStringLiteral("heslo")).toString().trimmed();
    ident.admin = row.value(QStringLiteral("admin")).toInt();
    // The user's own unit goes to idsubjektDefault only; the session unit itself is set separately
    // by ChooseSessionUnit or SwitchUnit.
    ident.idsubjektDefault = row.value(QStringLiteral("idsubjekt")).toInt();
    ident.theslo = row.value(QStringLiteral("theslo")).toInt();
}

void AssSubjekt(Tident &ident, const QSqlRecord &row)
{
    ident.idsubjekt = row.value(QStringLiteral("idsubjekt")).toInt();
    ident.dic = row.value(QStringLiteral("dic")).toString();
    ident.oj = row.value(QStringLiteral("oj")).toString();
    ident.nazov = row.value(QStringLiteral("nazov")).toString();
}

void ResetSession(Tident &ident)
{
    ident.setNobody();
}

void ClearSessionUnit(Tident &ident)
{
    // The unit name is taken from a fresh nobody identity so it reads the same as after
    // ResetSession, while idsubjektDefault and the user fields stay as they are.
    Tident nobody;
    nobody.setNobody();
    ident.idsubjekt = 0;
    ident.dic.clear();
    ident.oj.clear();
    ident.nazov = nobody.nazov;
}

QList<QSqlRecord> ValidUnitsOfUser(Tdm &dm, int iduzivatel)
{
    QSqlQuery q(dm.db());
    // Both the assignment and the unit itself must be valid today, and the idsubjekt order makes
    // units.first() in ChooseSessionUnit the lowest id.
    prepareOrThrow(q,
                   QStringLiteral("SELECT s.* FROM uzivatelvsubjekt v INNER JOIN subjekt s ON v.idsubjekt=s.idsubjekt "
                                  "WHERE v.iduzivatel=:id AND v.platnostod<=:current AND "
                                  "(v.platnostdo IS NULL OR v.platnostdo>=:current) AND s.platnostod<=:current AND "
                                  "(s.platnostdo IS NULL OR s.platnostdo>=:current) ORDER BY s.idsubjekt"));
    q.bindValue(QStringLiteral(":id"), iduzivatel);
    q.bindValue(QStringLiteral(":current"), sqlDate(dm.today()));
    execOrThrow(q);
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}

int AssignedUnitByName(Tdm &dm, int iduzivatel, const QString &unit)
{
    // "123/001" splits into dic "123" and oj "001"; without a slash the whole text is the dic and
    // oj stays empty.
    const qsizetype slash = unit.indexOf(QLatin1Char('/'));
    const QString dic = (slash < 0 ? unit : unit.left(slash)).trimmed();
    const QString oj = slash < 0 ? QString() : unit.mid(slash + 1).trimmed();
    const auto withoutOj = [](const QString &o) { return o.isEmpty() || o == QLatin1String("000"); };
    for (const QSqlRecord &row : ValidUnitsOfUser(dm, iduzivatel)) {
        if (row.value(QStringLiteral("dic")).toString().trimmed() != dic)
            continue;
        const QString rowOj = row.value(QStringLiteral("oj")).toString().trimmed();
        // With a slash the oj must match, an empty oj and "000" counting as the same; without a
        // slash only a row whose oj is empty or "000" matches. The first match in idsubjekt order
        // wins, and 0 means none.
        if (slash >= 0 ? rowOj == oj || (withoutOj(rowOj) && withoutOj(oj)) : withoutOj(rowOj))
            return row.value(QStringLiteral("idsubjekt")).toInt();
    }
    return 0;
}

void ChooseSessionUnit(Tdm &dm, int preferred)
{
    const QList<QSqlRecord> units = ValidUnitsOfUser(dm, dm.ident.iduzivatel);
    if (units.isEmpty()) {
        ClearSessionUnit(dm.ident);
        return;
    }
    // An id of 0 means no preference; the returned pointer points into units, which lives until
    // this function ends.
    auto find = [&units](int id) -> const QSqlRecord * {
        if (id == 0)
            return nullptr;
        for (const QSqlRecord &r : units)
            if (r.value(QStringLiteral("idsubjekt")).toInt() == id)
                return &r;
        return nullptr;
    };
    // The choice falls to the preferred id, then the user's default unit, then the lowest assigned
    // id.
    const QSqlRecord *chosen = find(preferred);
    if (!chosen)
        chosen = find(dm.ident.idsubjektDefault);
    AssSubjekt(dm.ident, chosen ? *chosen : units.first());
}

LoginRules::LoginRules(Tdm &dm, Prompter &prompter, QString initialPassword)
    : m_dm(dm), m_prompter(prompter), m_initialPassword(std::move(initialPassword))
{
}

bool LoginRules::initialHintShown() const
{
    try {
        // The hint appears only when exactly one user exists and it is the initial user whose
        // stored hash still matches the initial password.
        if (countUsers(m_dm.db()) != 1)
            return false;
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT theslo,heslo FROM uzivatel WHERE meno=:meno"));
        q.bindValue(QStringLiteral(":meno"), InitialUserName());
        execOrThrow(q);
        if (!q.next())
            return false;
        // The columns come back in select order, so value(1) is heslo and value(0) is theslo.
        return CheckUserPassword(m_initialPassword, q.value(1).toString(), q.value(0).toInt());
    } catch (const std::exception &) {
        return false; // a broken row simply shows no hint; the login itself reports it
    }
}

LoginStatus LoginRules::login(const QString &name, const QString &password)
{
    // An empty name is refused before any database access.
    if (name.isEmpty()) {
        m_prompter.inform(Texts::tr("Meno musí byť vyplnené"));
        return LoginStatus::EmptyName;
    }
    try {
        // An empty table switches to creating the initial user; every exception kind below ends as
        // the same error heading and Failed.
        if (countUsers(m_dm.db()) > 0)
            return loginExisting(name, password);
        return createInitialUser(name, password);
    } catch (const SqlError &e) {
        m_prompter.error(loginErrorText(e.text()));
    } catch (const PasswordHashError &e) {
        m_prompter.error(loginErrorText(e.text()));
    } catch (const std::exception &e) {
        m_prompter.error(loginErrorText(QString::fromUtf8(e.what())));
    }
    return LoginStatus::Failed;
}

LoginStatus LoginRules::loginExisting(const QString &name, const QString &password)
{
    const QSqlRecord row = validUserRow(m_dm, name);
    if (row.isEmpty()) {
        m_prompter.inform(Texts::tr("Používateľ %1 neexistuje alebo nie je platný").arg(name));
        return LoginStatus::Failed;
    }
    // The candidate is built in a copy so that an unknown user or wrong password leaves dm.ident
    // untouched.
    Tident user = m_dm.ident;
    AssUzivatel(user, row);
    if (!CheckUserPassword(password, user.heslo, user.theslo)) {
        m_prompter.inform(Texts::tr("Nesprávne heslo pre používateľa %1").arg(user.meno));
        return LoginStatus::Failed;
    }
    // dm.ident must hold the new user before ChooseSessionUnit, which reads its iduzivatel and
    // idsubjektDefault; if that throws, the old identity is put back before rethrowing.
    const Tident before = m_dm.ident;
    m_dm.ident = user;
    try {
        ChooseSessionUnit(m_dm);
    } catch (...) {
        m_dm.ident = before;
        throw;
    }
    return LoginStatus::Succeeded;
}

LoginStatus LoginRules::createInitialUser(const QString &name, const QString &password)
{
    // With no rows yet, only the initial name with the initial password is accepted, compared as
    // plain text because no stored hash exists.
    if (name != InitialUserName()) {
        m_prompter.inform(Texts::tr("Používateľ %1 neexistuje").arg(name));
        return LoginStatus::Failed;
    }
    if (password != m_initialPassword) {
        m_prompter.inform(Texts::tr("Nesprávne heslo pre používateľa %1").arg(InitialUserName()));
        return LoginStatus::Failed;
    }
    const QString hash = HashPassword(m_initialPassword);
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("INSERT INTO uzivatel(meno,celemeno,heslo,theslo,admin,platnostod)"
                                     "VALUES(:meno,:celemeno,:heslo,:theslo,:admin,:platnostod)"));
    q.bindValue(QStringLiteral(":meno"), InitialUserName());
    q.bindValue(QStringLiteral(":celemeno"), InitialUserFullName());
    q.bindValue(QStringLiteral(":heslo"), hash);
    q.bindValue(QStringLiteral(":theslo"), 2);
    // admin 1 is the priority that the grids show as Superpoužívateľ.
    q.bindValue(QStringLiteral(":admin"), 1);
    q.bindValue(QStringLiteral(":platnostod"), sqlDate(m_dm.today()));
    execOrThrow(q);
    // The session is reset first so nothing of an earlier user or unit remains; the new user has
    // no assigned units, so no session unit is chosen.
    ResetSession(m_dm.ident);
    // The new row's own identifier: a table emptied after use does not start again at 1.
    m_dm.ident.iduzivatel = int(SqlDialect::of(m_dm.db()).insertedKey(q));
    m_dm.ident.meno = InitialUserName();
    m_dm.ident.celemeno = InitialUserFullName();
    m_dm.ident.heslo = hash;
    m_dm.ident.theslo = 2;
    m_dm.ident.admin = 1;
    return LoginStatus::Succeeded;
}

void RefreshLogin(Tdm &dm, Prompter &prompter, int iduzivatel)
{
    // The user is looked up by id and then re-checked by name for validity today, so a row no
    // longer valid ends the session. The current unit is kept when it is still assigned and valid.
    // Only SqlError is caught, and it restores the whole previous identity.
    const Tident before = dm.ident;
    try {
        const int current = dm.ident.idsubjekt;
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT meno FROM uzivatel WHERE iduzivatel=:iduzivatel"));
        q.bindValue(QStringLiteral(":iduzivatel"), iduzivatel);
        execOrThrow(q);
        const QString name = q.next() ? q.value(0).toString() : QString();
        const QSqlRecord row = validUserRow(dm, name);
        if (row.isEmpty()) {
            ResetSession(dm.ident);
            return;
        }
        AssUzivatel(dm.ident, row);
        ChooseSessionUnit(dm, current);
    } catch (const SqlError &e) {
        dm.ident = before;
        prompter.error(loginErrorText(e.text()));
    }
}

Result SwitchUnit(Tdm &dm, int idsubjekt)
{
    return sqlBoundary([&]() -> Result {
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT * FROM subjekt WHERE idsubjekt=:id"));
        q.bindValue(QStringLiteral(":id"), idsubjekt);
        execOrThrow(q);
        // The unit row is loaded without checking its validity or the user's assignment; an
        // unknown id clears the session unit and also the default.
        if (q.next()) {
            AssSubjekt(dm.ident, q.record());
        } else {
            ClearSessionUnit(dm.ident);
            dm.ident.idsubjektDefault = 0;
        }
        return Done{};
    });
}

namespace {

PasswordChangeStatus changePassword(Tdm &dm, Prompter &prompter, const QString &oldPassword, const QString &newPassword,
                                    const QString &confirmation)
{
    // The checks run in order: old password, then confirmation, then length, and the first failure
    // stops with its message before any write.
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT heslo,theslo FROM uzivatel WHERE iduzivatel=:iduzivatel"));
    q.bindValue(QStringLiteral(":iduzivatel"), dm.ident.iduzivatel);
    execOrThrow(q);
    const bool found = q.next();
    const QString stored = found ? q.value(0).toString().trimmed() : QString();
    const int form = found ? q.value(1).toInt() : 0;
    if (!CheckUserPassword(oldPassword, stored, form)) {
        prompter.inform(Texts::tr("Nesprávne heslo pre používateľa ") + dm.ident.meno);
        return PasswordChangeStatus::WrongOld;
    }
    if (newPassword != confirmation) {
        prompter.inform(Texts::tr("Heslá sa nezhodujú"));
        return PasswordChangeStatus::Mismatch;
    }
    if (const QString tooLong = PasswordLengthProblem(newPassword); !tooLong.isEmpty()) {
        prompter.inform(tooLong);
        // A password that is too long reports the same status as a mismatched confirmation.
        return PasswordChangeStatus::Mismatch;
    }
    const QString hash = HashPassword(newPassword);
    QSqlQuery update(dm.db());
    prepareOrThrow(update, QStringLiteral("UPDATE uzivatel SET heslo=:heslo,theslo=2 WHERE iduzivatel=:iduzivatel"));
    update.bindValue(QStringLiteral(":heslo"), hash);
    update.bindValue(QStringLiteral(":iduzivatel"), dm.ident.iduzivatel);
    execOrThrow(update);
    // The session copy changes only after the UPDATE has succeeded.
    dm.ident.heslo = hash;
    dm.ident.theslo = 2;
    return PasswordChangeStatus::Changed;
}

} // namespace

Outcome<PasswordChangeStatus> ChangePassword(Tdm &dm, Prompter &prompter, const QString &oldPassword,
                                             const QString &newPassword, const QString &confirmation)
{
    // Database errors are left to sqlBoundary; any other std::exception that escapes becomes a
    // failure carrying its what() text.
    try {
        return sqlBoundary([&]() -> Outcome<PasswordChangeStatus> {
            return changePassword(dm, prompter, oldPassword, newPassword, confirmation);
        });
    } catch (const std::exception &e) { // the stored hash cannot be read, or no new one can be made
        return Outcome<PasswordChangeStatus>::failure(QString::fromUtf8(e.what()));
    }
}

#pragma once

#include "app/outcome.h"
#include "app/session.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

class Tdm;
class Prompter;

// The initial user: the one login an empty user table accepts.
QString InitialUserName();     // "kolvexana"
QString InitialUserFullName(); // "Kolvexana"
// The initial password: SETTINGS/INITIALPASSWORD of kolvexana.ini, "kolvexana" when not set.
QString InitialPassword();

// Copy a uzivatel row (iduzivatel, meno, celemeno, heslo trimmed, admin, idsubjekt, theslo) into the session user.
void AssUzivatel(Tident &ident, const QSqlRecord &row);
// Copy a subjekt row (idsubjekt, dic, oj, nazov) into the session unit.
void AssSubjekt(Tident &ident, const QSqlRecord &row);
// Nobody logged in, no unit.
void ResetSession(Tident &ident);
// The session unit becomes none ("žiadna").
void ClearSessionUnit(Tident &ident);

// The reporting units assigned to a user and valid today (both the assignment and the unit), by idsubjekt.
// Throws SqlError.
QList<QSqlRecord> ValidUnitsOfUser(Tdm &dm, int iduzivatel);

// The user's valid unit named "DIC" or "DIC/OJ"; "DIC" alone names the unit without an organisational unit
// (blank or 000). 0 when he has no such unit. Throws SqlError.
int AssignedUnitByName(Tdm &dm, int iduzivatel, const QString &unit);

// Puts into the session the user's valid unit preferred (when not 0 and among them), else his default unit,
// else the first one; the unit becomes none when he has no valid unit. Throws SqlError.
void ChooseSessionUnit(Tdm &dm, int preferred = 0);

enum class LoginStatus {
    EmptyName, // nothing checked; the window stays open with the name focused
    Failed,    // the window closes without success
    Succeeded  // the session holds the user and his unit
};

// The rules of the login window. Messages go to the prompter; the session is changed only on success
// (the caller resets it when the login did not succeed).
class LoginRules
{
public:
    LoginRules(Tdm &dm, Prompter &prompter, QString initialPassword = InitialPassword());

    // True when the only user is still the initial user with the initial password (the hint line is shown).
    bool initialHintShown() const;
    LoginStatus login(const QString &name, const QString &password);

private:
    LoginStatus loginExisting(const QString &name, const QString &password);
    LoginStatus createInitialUser(const QString &name, const QString &password);

    Tdm &m_dm;
    Prompter &m_prompter;
    QString m_initialPassword;
};

// Reloads the session of user iduzivatel after users, units or assignments changed: keeps the current unit
// when still valid. A user no longer valid ends the session; a database error is shown and leaves it unchanged.
void RefreshLogin(Tdm &dm, Prompter &prompter, int iduzivatel);

// Makes unit idsubjekt the session unit; an unknown unit leaves none (and default unit 0). A database
// error leaves the session as it was and is the result's problem.
Result SwitchUnit(Tdm &dm, int idsubjekt);

enum class PasswordChangeStatus {
    WrongOld, // the window closes without a change
    Mismatch, // the new password differs from its confirmation or is too long; the window stays open
    Changed
};

// Changes the session user's password; a wrong old password or a mismatch is told through the prompter. A
// database error, or a stored password that cannot be read, is the failure's problem and changes nothing.
Outcome<PasswordChangeStatus> ChangePassword(Tdm &dm, Prompter &prompter, const QString &oldPassword,
                                             const QString &newPassword, const QString &confirmation);

#pragma once

#include "app/outcome.h"
#include "users/user_texts.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

class Tdm;

// One row of uzivatel as the user window edits it.
struct UserRecord
{
    int iduzivatel = 0;
    QString meno;
    QString celemeno;
    QString heslo; // stored hash; never shown
    int theslo = 0;
    int admin = 0; // 1-3; 0 = no priority chosen
    int idsubjekt = 0;
    bool zastupca = false;
    QString zdic, znazov, zulica, zpsc, zobec;
    QString umeno, uadresa, utelcislo, ufax, uemail;
    QDate platnostod;
    QDate platnostdo; // invalid = open-ended

    static UserRecord fromRecord(const QSqlRecord &r);
};

// What the user window holds besides the record: the password fields and the copy options.
struct UserForm
{
    UserRecord rec;
    QString password;
    QString confirmation;
    bool passwordChanged = false;
    bool copyTariff = false;
    int copyTariffFrom = 0; // source user, 0 = none chosen
    bool deleteOwnTariff = false;
    bool copyTemplates = false;
    int copyTemplatesFrom = 0;
    bool deleteOwnTemplates = false;
};

// Reads one user; nothing when the row does not exist. Throws SqlError.
std::optional<UserRecord> LoadUser(const QSqlDatabase &db, int iduzivatel);

// The units assigned to a user and valid on `day` (assignment and unit both valid): idsubjekt and the
// text "dic-nazov". A database error is the outcome's problem.
Outcome<QList<std::pair<int, QString>>> AssignedUnitChoices(const QSqlDatabase &db, int iduzivatel, const QDate &day);

// The users valid on `day` other than `exceptId`, by full name: iduzivatel and celemeno. A database
// error is the outcome's problem.
Outcome<QList<std::pair<int, QString>>> ValidUserChoices(const QSqlDatabase &db, int exceptId, const QDate &day);

// The checks of the user window in their order; on success the representative fields are emptied
// when "Zástupca" is off. `sessionAdmin` is the priority of the logged-in user.
std::optional<FieldProblem> CheckUser(UserForm &form, int sessionAdmin);

// Saves the checked form: `editing` updates form.rec.iduzivatel (or inserts it anew when the row is gone
// and the user agrees), otherwise inserts a new user; then copies the local tariff and templates.
// Messages go through the prompter. Returns true when the user row was written.
bool SaveUser(Tdm &dm, Prompter &prompter, UserForm &form, bool editing);

// Copies another user's local tariff and templates to `target` as the form asks, in one transaction.
// Throws SqlError.
void CopyUserData(const QSqlDatabase &db, int target, const UserForm &form);

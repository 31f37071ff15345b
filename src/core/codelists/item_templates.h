#pragma once

#include "app/outcome.h"
#include "codelists/code_list_access.h"
#include "declarations/item_validation.h"
#include "users/user_texts.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

class Tdm;

// A user's named template of item values (polozkahl) for one flow.
struct ItemTemplate
{
    qint64 idpolozkahl = 0;
    QString typ_polozky; // "O" dispatch, "P" arrival
    QString popis;       // the template's name
    QDate platnostod;
    QDate platnostdo; // invalid = open-ended
    QString opis;
    QString kod;
    double suma = 0;
    QString stat;   // member state: stored in sturc and stodosl
    QString region; // region: stored in regpov and regurc
    QString stpov;  // country of origin
    double hmotnost = 0;
    double mnozstvo = 0;
    QString obchod1, obchod2, doprava, dodpodm;
    QString partnerid, faktura, poznamka;

    bool dispatch() const { return typ_polozky == QLatin1String("O"); }
    // A row of polozkahl: the member state from sturc and the region from regpov for flow O, from
    // stodosl and regurc otherwise.
    static ItemTemplate fromRecord(const QSqlRecord &r);
};

// The item window's values as a template of the flow (name and dates left empty).
ItemTemplate TemplateFromItem(const ItemValues &values, bool dispatch);
// The item values a template gives a new item.
ItemValues ItemFromTemplate(const ItemTemplate &t);

// The templates of a user, by key. Raises SqlError.
QList<ItemTemplate> UserTemplates(const QSqlDatabase &db, int iduzivatel);
// One template; nothing when the row does not exist. Raises SqlError.
std::optional<ItemTemplate> LoadTemplate(const QSqlDatabase &db, qint64 idpolozkahl);
// The same for a window: a database error is the outcome's problem.
Outcome<std::optional<ItemTemplate>> TryLoadTemplate(const QSqlDatabase &db, qint64 idpolozkahl);

// The checks of both template windows in their order (name, then valid-from), fields popis, platnostod.
std::optional<FieldProblem> CheckTemplate(const ItemTemplate &t);

// Writes the checked template for the logged-in user: editing updates t.idpolozkahl, or inserts it anew
// (new key) when the row is gone and the user agrees; otherwise inserts. Texts go empty as NULL. Returns true
// when written; t.idpolozkahl then holds the row's key.
bool SaveTemplate(Tdm &dm, Prompter &prompter, ItemTemplate &t, bool editing);

// The measurement unit shown beside the quantity for a code of the year's tariff; empty when the code has
// no line or its unit is empty, "UNS" or "ZZZ" (the quantity is then not asked). A database error is the
// outcome's problem.
Outcome<QString> TemplateUnit(const CodeListAccess &access, int year, const QString &code);

#pragma once

#include "users/user_texts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

class Tdm;

// Reporting obligation of a unit for one flow (subjekt.zjedno, subjekt.zjednp); -1 = not chosen.
enum Obligation { ObligationNone = -1, ObligationFull = 0, ObligationSimplified = 1, ObligationNoneRequired = 2 };

// One row of subjekt as the unit window edits it.
struct UnitRecord
{
    int idsubjekt = 0;
    QString dic;
    QString oj;
    QString nazov, ulica, obec, psc;
    int zjedno = ObligationNone;
    int zjednp = ObligationNone;
    QDate platnostod;
    QDate platnostdo; // invalid = open-ended
    QString webmeno;

    static UnitRecord fromRecord(const QSqlRecord &r);
};

// Reads one unit; nothing when the row does not exist. Throws SqlError.
std::optional<UnitRecord> LoadUnit(const QSqlDatabase &db, int idsubjekt);

// The checks of the unit window in their order. An invalid VAT number is a question the user may
// answer Yes to keep it; No gives a problem with no message at the VAT number.
std::optional<FieldProblem> CheckUnit(Tdm &dm, Prompter &prompter, const UnitRecord &unit);

// Saves the checked unit: `editing` updates unit.idsubjekt (or inserts it anew when the row is gone and
// the user agrees) and, when the VAT number or organisational unit differ from `openedDic`/`openedOj`
// (the values when the window opened), moves the unit's declarations with it in the same transaction.
// Otherwise inserts a new unit. An empty organisational unit is stored as " ". Returns true when written.
bool SaveUnit(Tdm &dm, Prompter &prompter, UnitRecord &unit, bool editing, const QString &openedDic = {},
              const QString &openedOj = {});

#pragma once

#include "app/session.h"
#include "users/list_model.h"
#include "users/user_texts.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

class Tdm;

// The lists of the code-list window "Číselníky", by tag.
enum CodeListTag {
    ListUsers = 0,
    ListUnits = 1,
    ListLocalTariff = 2,
    ListTemplates = 3,
    ListRates = 4,
    ListMonthlyRatesSkk = 5,
    ListMonthlyRatesEur = 6,
};

struct CodeListDef
{
    int tag = 0;
    QString titleSuffix;
    int helpTopic = 0;
    QString keyField;
    QList<ListColumn> columns;
    bool requiresSuperuser = false; // add, edit, delete and the extra button need priority 1
    bool periodBar = false;         // "O&bdobie od:" / "Obdobie &do:" (monthly rate lists)
};

// The definition of list `tag` (0-6).
const CodeListDef &CodeListDefinition(int tag);

// What the user chose in a list window's top bar.
struct ListOptions
{
    bool onlyValid = true;
    int sortColumn = 0; // 0 = "Bez usporiadania", n = the grid's column n (1-based)
    QDate periodFrom;   // monthly rate lists; invalid = no bound
    QDate periodTo;
};

// The statement of a code-list window with its filter, period and order. Throws SqlError.
ListQuery CodeListQuery(const QSqlDatabase &db, const CodeListDef &def, const ListOptions &options,
                        const Tident &session, const QDate &today);

// "Z&mazať" of the code-list window: asks, then runs the list's delete statements for `row` in one
// transaction. The initial user is refused. Returns true when something was deleted.
bool DeleteCodeListRow(Tdm &dm, Prompter &prompter, int tag, const QSqlRecord &row);

// The selection window "Výber z číselníka".
enum SelectionTag {
    SelectUnit = 0,
    SelectUser = 1,
    SelectOwnUnit = 2,
    SelectLocalTariff = 3,
    SelectTemplateDispatch = 4,
    SelectTemplateArrival = 5,
};

struct SelectionDef
{
    int tag = 0;
    QString title;
    int helpTopic = 0;
    QString keyField;
    QList<ListColumn> columns;
    bool dates = false;     // "* Pl&atnosť od:" / "Plat&nosť do:" below the grid
    bool onlyValid = false; // the "Len platné" check box
    bool preview = false;   // template preview below the grid
};

const SelectionDef &SelectionDefinition(int tag);
ListQuery SelectionQuery(const QSqlDatabase &db, const SelectionDef &def, const ListOptions &options,
                         const Tident &session, const QDate &today);

// The assignment window "Priradenie": tag 0 lists the units of a user, tag 1 the users of a unit.
enum AssignmentTag { AssignUnitsToUser = 0, AssignUsersToUnit = 1 };

struct AssignmentDef
{
    int tag = 0;
    QString title;
    QString heading; // with %1 for the full name of the user or the name of the unit
    QString master;  // iduzivatel or idsubjekt
    QString slave;   // idsubjekt or iduzivatel
    QString slaveTable;
    QList<ListColumn> columns;
    int selectionTag = 0; // the selection window that adds a row
};

const AssignmentDef &AssignmentDefinition(int tag);
ListQuery AssignmentQuery(const QSqlDatabase &db, const AssignmentDef &def, const ListOptions &options, int masterId,
                          const QDate &today);

// Adds the assignment of master and slave for [from, to] unless the same pair already has an
// overlapping one. Messages go through the prompter. Returns true when written.
bool AddAssignment(Tdm &dm, Prompter &prompter, const AssignmentDef &def, int masterId, int slaveId, const QDate &from,
                   const QDate &to);
// Changes the period of assignment `linkId`; when it is gone, asks and adds it anew.
bool ChangeAssignment(Tdm &dm, Prompter &prompter, const AssignmentDef &def, int linkId, int masterId, int slaveId,
                      const QDate &from, const QDate &to);
// Asks and deletes assignment `linkId`.
bool DeleteAssignment(Tdm &dm, Prompter &prompter, int linkId);

#pragma once

#include "import/import_model.h"

class Prompter;
class Tdm;

// Checks every declaration read and each of its items by the rules of item entry, for the session's reporting
// unit: all problems with their positions (warnings begin with "Varovanie:"). Fills each item's values as they
// will be stored. Sets stopped when progress asked to stop. Throws SqlError.
Problems CheckImport(Tdm &dm, QList<TSheet> &sheets, const ImportProgress &progress, bool *stopped);

// Reads the file and checks what was read: the problems of both steps in order, in the value. The check is left
// out when the file could not be read at all (a problem without a position). A database error ends the check:
// it is the failure's problem.
Outcome<ImportRead> ReadAndCheckImport(Tdm &dm, const QString &path, ImportFormat format,
                                       const ImportProgress &progress = {});

struct ImportInsertion
{
    int declarations = 0; // declarations written to
    int items = 0;        // item rows inserted
};

// Inserts the checked declarations in one transaction: an error or a stop midway leaves the database as it
// was. A declaration that exists already is skipped with a message, or its items are added when the
// question is answered Yes. Tells the end through the prompter.
Outcome<ImportInsertion> InsertImport(Tdm &dm, Prompter &prompter, const QList<TSheet> &sheets,
                                      const ImportProgress &progress = {});

// "Hlásenie o dovoze/vývoze tovaru v rámci EÚ č. N, obdobie M/YYYY", the line of a read declaration.
QString ImportedDeclarationTitle(const TSheet &sheet);

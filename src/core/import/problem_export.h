#pragma once

#include "app/outcome.h"

#include <QStringList>

// Writes the error list as a workbook with one worksheet "Chyby": the heading "Zoznam chýb pri importe údajov"
// in A1, one line per row below it; Excel 97-2003 when the name ends in ".xls", else Excel 2007.
Result ExportImportProblems(const QString &path, const QStringList &lines);

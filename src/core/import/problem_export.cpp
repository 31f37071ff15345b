/*
 * Puts each line in its own row under a translated heading, fails with the problem
 * SheetRowLimitProblem reports for the path's format, and otherwise writes the sheet.
 */
#include "import/problem_export.h"

#include "sheets/sheet_writer.h"

#include <QCoreApplication>

Result ExportImportProblems(const QString &path, const QStringList &lines)
{
    SheetContent content;
    content.name = QStringLiteral("Chyby");
    content.headers = {QCoreApplication::translate("ImportCheck", "Zoznam chýb pri importe údajov")};
    for (const QString &line : lines)
        content.rows << QStringList{line};
    if (const QString problem = SheetRowLimitProblem(SheetFormatOf(path), content); !problem.isEmpty())
        return Result::failure(problem);
    return WriteSheet(path, content);
}

#include "import/problem_export.h"

#include <QCoreApplication>

Result ExportImportProblems(const QString &path, const QStringList &lines)
{
    Q_UNUSED(lines);
    return Result::failure(
        QCoreApplication::translate("ImportCheck", "Export chýb do súboru %1 zatiaľ nie je k dispozícii").arg(path));
}

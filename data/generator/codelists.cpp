#include "datagen.h"

namespace datagen {

QString buildCodeLists(QSqlDatabase &db, const QDir &srcDir)
{
    return runScript(db, srcDir.filePath(QStringLiteral("sql/cis_schema.sql")));
}

QString buildTariff(QSqlDatabase &db, const QDir &srcDir)
{
    return runScript(db, srcDir.filePath(QStringLiteral("sql/cs_schema.sql")));
}

} // namespace datagen

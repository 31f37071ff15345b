#include "app/safe_file.h"

#include "app/data_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The path a target resolves to; the absolute path when it does not exist yet.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

QString WriteFileSafely(const QString &path, const QByteArray &bytes, const QStringList &protectedFiles)
{
    const QString target = resolved(path);
    for (const QString &p : protectedFiles) {
        if (resolved(p) == target)
            return QCoreApplication::translate("SafeFile", "Súbor %1 patrí k údajom programu a nedá sa prepísať")
                .arg(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QStringList DataRootDatabases(Tdm &dm)
{
    QStringList files;
    for (const QSqlDatabase &db : {dm.db(), dm.cis(), dm.cs()}) {
        const QString name = db.databaseName();
        if (name.isEmpty())
            continue;
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            files << name + QLatin1String(suffix);
    }
    return files;
}

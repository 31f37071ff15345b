#include "app/safe_file.h"

#include "app/data_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>

namespace {

// The path a target resolves to; the absolute path when it does not exist yet.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Refuses protected targets, then writes the target through a temporary file that replaces it on success.
QString writeSafely(const QString &path, const QStringList &protectedFiles,
                    const std::function<QString(QSaveFile &)> &write)
{
    const QString target = resolved(path);
    for (const QString &p : protectedFiles) {
        if (resolved(p) == target)
            return QCoreApplication::translate("SafeFile", "Súbor %1 patrí k údajom programu a nedá sa prepísať")
                .arg(path);
    }
    QSaveFile file(path);
    QString error = file.open(QIODevice::WriteOnly) ? write(file) : file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString WriteFileSafely(const QString &path, const QByteArray &bytes, const QStringList &protectedFiles)
{
    return writeSafely(path, protectedFiles, [&bytes](QSaveFile &file) {
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    });
}

QString CopyFileSafely(const QString &path, const QString &sourcePath, const QStringList &protectedFiles)
{
    return writeSafely(path, protectedFiles, [&sourcePath](QSaveFile &file) {
        QFile source(sourcePath);
        if (!source.open(QIODevice::ReadOnly))
            return source.errorString();
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (;;) {
            const qint64 n = source.read(buffer.data(), buffer.size());
            if (n < 0)
                return source.errorString();
            if (n == 0)
                return QString();
            if (file.write(buffer.constData(), n) != n)
                return file.errorString();
        }
    });
}

QStringList DataRootDatabases(Tdm &dm)
{
    // With the working data on a server the data root's own data.sqlite stays a file of it all the same.
    QStringList names{dm.workingDataOnServer() ? dm.dataFile(QStringLiteral("data.sqlite")) : dm.db().databaseName(),
                      dm.cis().databaseName(), dm.cs().databaseName()};
    QStringList files;
    for (const QString &name : std::as_const(names)) {
        if (name.isEmpty())
            continue;
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            files << name + QLatin1String(suffix);
    }
    return files;
}

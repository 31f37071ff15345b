/*
 * Installs files from the last download where none exist yet: two fixed data files into the data
 * root, and the whole skins tree beside the program.
 */
#include "app/downloaded_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <utility>

void CopyDownloadedDataFiles(const QString &dataPath)
{
    const QDir root(dataPath);
    const std::pair<const char *, const char *> pairs[] = {
        {"kolvexana_en.qm", "download/app_en.qm"},
        {"license.txt", "download/license.txt"},
    };
    for (const auto &[target, source] : pairs) {
        const QString t = root.filePath(QLatin1String(target));
        const QString s = root.filePath(QLatin1String(source));
        // An existing target is never overwritten, and a missing source is skipped.
        if (!QFile::exists(t) && QFile::exists(s))
            QFile::copy(s, t);
    }
}

void CopyDownloadedSkins(const QString &programFolder)
{
    const QDir program(programFolder);
    // Any existing skins folder, even an empty one, skips the whole copy.
    if (program.exists(QStringLiteral("skins")) || !program.exists(QStringLiteral("download/skins")))
        return;
    const QString source = program.filePath(QStringLiteral("download/skins"));
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // download/skins/a/b.qss lands at skins/a/b.qss; mkpath creates the subfolders first.
        const QString target = program.filePath(QStringLiteral("skins/") + QDir(source).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

#include "app/help.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace help {

QString pageFile(int topic)
{
    return QDir(startup::resourceFolder()).filePath(QStringLiteral("help/%1.html").arg(topic));
}

std::optional<QString> missingPageMessage(int topic)
{
    const QString file = pageFile(topic);
    if (QFileInfo(file).isFile())
        return std::nullopt;
    return QCoreApplication::translate("Help", "Neexistuje súbor s nápovedou ") + QDir::toNativeSeparators(file);
}

} // namespace help

/*
 * Builds update URLs and reads the update settings from the ini file. The address and the CA file
 * each fall back to the PORTAL section when the UPDATES key is empty.
 */
#include "updates/update_config.h"

#include "app/ini_file.h"

#include <QCoreApplication>

namespace updates {

QUrl UpdateConfig::url(const QString &file) const
{
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return QUrl(b + QStringLiteral("/install/") + file, QUrl::StrictMode);
}

UpdateConfig UpdateConfig::read(const QString &iniPath)
{
    const IniFile ini(iniPath);
    UpdateConfig config;
    config.base = ini.read(QStringLiteral("UPDATES"), QStringLiteral("URL"));
    if (config.base.isEmpty()) {
        const QString host = ini.read(QStringLiteral("PORTAL"), QStringLiteral("HOST"));
        if (!host.isEmpty())
            config.base = QStringLiteral("http://") + host;
    }
    config.publicKey = ini.read(QStringLiteral("UPDATES"), QStringLiteral("PUBLICKEY"));
    config.caFile = ini.read(QStringLiteral("UPDATES"), QStringLiteral("CAFILE"));
    if (config.caFile.isEmpty())
        config.caFile = ini.read(QStringLiteral("PORTAL"), QStringLiteral("CAFILE"));
    return config;
}

QString UpdateConfig::notSetText()
{
    return QCoreApplication::translate(
        "Updates",
        "Adresa aktualizácií nie je nastavená (kolvexana.ini, sekcia UPDATES, kľúč URL, alebo sekcia PORTAL, "
        "kľúč HOST)");
}

} // namespace updates

/*
 * Builds the portal's browser addresses and reads where the portal is. Every page is index.php on
 * the configured host with one query string, parsed in tolerant mode. Nothing here checks that the
 * host is set: PortalExchange::call does that with isSet and logs notSetText instead. read takes
 * both the host and the CA file from the PORTAL section of the ini file.
 */
#include "messages/portal_config.h"

#include "app/ini_file.h"

namespace {
// The portal is served over HTTPS only; its pages are opened the same way.
QUrl page(const QString &host, const QString &query)
{
    return QUrl(QStringLiteral("https://") + host + QStringLiteral("/index.php?") + query, QUrl::TolerantMode);
}
} // namespace

QUrl PortalConfig::uploadPage(const QString &messageFile) const
{
    return page(host, QStringLiteral("xmlfile=") + messageFile);
}

QUrl PortalConfig::uploadPageAgain() const
{
    return page(host, QStringLiteral("xmlfile=''"));
}

QUrl PortalConfig::deliveryReportPage() const
{
    return page(host, QStringLiteral("page=vypis"));
}

PortalConfig PortalConfig::read(const QString &iniPath)
{
    const IniFile ini(iniPath);
    PortalConfig config;
    config.host = ini.read(QStringLiteral("PORTAL"), QStringLiteral("HOST"));
    config.caFile = ini.read(QStringLiteral("PORTAL"), QStringLiteral("CAFILE"));
    return config;
}

QString PortalConfig::notSetText()
{
    return QCoreApplication::translate(
        "PortalConfig", "Adresa portálu Intrastatu nie je nastavená (kolvexana.ini, sekcia PORTAL, kľúč HOST)");
}

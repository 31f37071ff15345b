#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

// Where the authority's portal and its web service are: kolvexana.ini, section PORTAL,
// HOST (host and optional port) and CAFILE (an extra CA certificate to trust). Empty by default.
struct PortalConfig
{
    QString host;
    QString caFile;

    bool isSet() const { return !host.isEmpty(); }
    // The browser pages of the portal.
    QUrl uploadPage(const QString &messageFile) const;
    QUrl uploadPageAgain() const;
    QUrl deliveryReportPage() const;

    static PortalConfig read(const QString &iniPath);
    // The message shown instead of sending when no portal address is set.
    static QString notSetText();
};

#pragma once

#include <QString>
#include <QUrl>

class Tdm;

namespace updates {

// What "O programe" shows.
struct AboutInfo
{
    QString programVersion;
    QString codeListVersion;
    QString codeListDescription;
    QString tariffVersion;
    QString tariffDescription;
    QUrl portalPage; // the authority's portal page; empty when none is configured
    QString helpDeskEmail;
};

// The versions and descriptions (the English description column with the English interface, when the
// database has English tables); the contact targets from kolvexana.ini ([ABOUT] PAGE and EMAIL; the page
// defaults to the portal host of [PORTAL] HOST).
AboutInfo ReadAboutInfo(Tdm &dm, const QString &iniPath);

// The program's change history in the interface language ("ENU" or empty for Slovak), newest first.
QString ChangeHistory(const QString &languageCode);

} // namespace updates

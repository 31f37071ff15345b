/*
 * Gathers what the about dialog shows: the program version, the version row and description of two
 * databases, and a portal page and help-desk address from an INI file, each accepted only if it
 * passes a simple form check. ChangeHistory loads a change list, chosen by language, from the
 * program's Qt resources.
 */
#include "updates/about_info.h"

#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/startup.h"
#include "codelists/code_list_access.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace updates {

namespace {

// verzia and its description from the database's one-row verzia table.
void readVersion(const QSqlDatabase &db, const QString &language, bool english, QString *version, QString *description)
{
    // When the query fails or the table has no row, the outputs are left as they were, so the
    // caller's fields stay empty.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM verzia")) || !q.next())
        return;
    *version = q.value(QStringLiteral("verzia")).toString();
    // For example, language "ENU" selects column "popis_enu". It is used only with a non-empty
    // language, the English flag set and the column present; otherwise "popis" is used.
    const QString column = QStringLiteral("popis_") + language.toLower();
    if (!language.isEmpty() && english && q.record().indexOf(column) >= 0)
        *description = q.value(column).toString();
    else
        *description = q.value(QStringLiteral("popis")).toString();
}

} // namespace

AboutInfo ReadAboutInfo(Tdm &dm, const QString &iniPath)
{
    AboutInfo info;
    info.programVersion = GetProgramVersion();
    const CodeListAccess access(dm);
    readVersion(dm.cis(), dm.languageCode, access.Is_CIS_Lang(), &info.codeListVersion, &info.codeListDescription);
    readVersion(dm.cs(), dm.languageCode, access.Is_CS_Lang(), &info.tariffVersion, &info.tariffDescription);
    const IniFile ini(iniPath);
    QString page = ini.read(QStringLiteral("ABOUT"), QStringLiteral("PAGE"));
    if (page.isEmpty()) {
        const QString host = ini.read(QStringLiteral("PORTAL"), QStringLiteral("HOST"));
        if (!host.isEmpty())
            page = QStringLiteral("https://") + host + QLatin1Char('/');
    }
    // A page that does not parse strictly, or whose scheme is not http or https, leaves portalPage
    // empty.
    const QUrl url(page, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        info.portalPage = url;
    const QString email = ini.read(QStringLiteral("ABOUT"), QStringLiteral("EMAIL"));
    // Only a text with an '@' and no '?' or space is accepted as the address; anything else leaves
    // helpDeskEmail empty.
    if (email.contains(QLatin1Char('@')) && !email.contains(QLatin1Char('?')) && !email.contains(QLatin1Char(' ')))
        info.helpDeskEmail = email;
    return info;
}

QString ChangeHistory(const QString &languageCode)
{
    // For example, "enu" gives resource ":/history/WHATSNEW_ENU". A missing resource returns an
    // empty string.
    const QString name =
        languageCode.isEmpty() ? QStringLiteral("WHATSNEW") : QStringLiteral("WHATSNEW_") + languageCode.toUpper();
    QFile f(QStringLiteral(":/history/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace updates

#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QHttpServerRequest;
class QHttpServerResponse;
struct XmlElement;

// A stand-in of the authority's Intrastat service: takes uploads of INSTAT messages over SOAP,
// checks them and answers delivery reports. Uploads are kept in DIR/portal.sqlite.
class PortalService
{
public:
    struct Account
    {
        QString password;
        bool expired = false;
    };

    explicit PortalService(QHash<QString, Account> accounts);
    // host:port as clients address the service (its namespace is derived from it).
    void setHost(const QString &host);
    ~PortalService();
    // Opens (creating when needed) the state database in dir; returns an error text or empty.
    QString open(const QString &dir);

    QHttpServerResponse soap(const QHttpServerRequest &request);
    QHttpServerResponse page(const QHttpServerRequest &request) const;

private:
    QHttpServerResponse fault(const QString &code, const QString &text) const;
    QHttpServerResponse answer(const QString &operation, int result, const QString &message,
                               const std::function<void(class QXmlStreamWriter &)> &more = {}) const;
    QHttpServerResponse upload(const QString &user, const QString &dic, const XmlElement &call);
    QHttpServerResponse report(const QString &operation, const QString &user, std::optional<int> id);
    // Checks an uploaded message: "Accepted" or "Error" and the details.
    static std::pair<QString, QString> verdict(const XmlElement *instat);

    QHash<QString, Account> m_accounts;
    QString m_namespace;
    QSqlDatabase m_db;
    QString m_connection;
};

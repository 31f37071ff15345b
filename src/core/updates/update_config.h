#pragma once

#include <QString>
#include <QUrl>

namespace updates {

// Where updates come from and how they are checked: kolvexana.ini, section UPDATES. URL is the scheme and
// host (default: http:// and the portal host of [PORTAL] HOST); PUBLICKEY the publisher's Ed25519 key in
// Base64 (empty until one is published: then nothing is installed); CAFILE an extra CA certificate for
// an https address (else [PORTAL] CAFILE).
struct UpdateConfig
{
    QString base;
    QString publicKey;
    QString caFile;

    bool hasAddress() const { return !base.isEmpty(); }
    // base + "/install/" + file
    QUrl url(const QString &file) const;

    static UpdateConfig read(const QString &iniPath);
    // The message when no address is set.
    static QString notSetText();
};

} // namespace updates

#pragma once

#include <QString>

// Makes sure DIR/cert.pem and DIR/key.pem hold a self-signed certificate for host and its key
// (kept when both files exist). Returns an error text, or empty on success.
QString ensureSelfSignedCertificate(const QString &dir, const QString &host);

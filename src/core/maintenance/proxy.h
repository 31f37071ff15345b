#pragma once

#include <QNetworkProxy>
#include <QString>

class QNetworkAccessManager;
class Tdm;
struct ProgramSettings;

// The pass phrase the proxy password is encrypted with: [SETTINGS] PROXYPASSPHRASE of kolvexana.ini,
// "plorvyen" when not set.
QString ProxyPassphrase();

// The stored form of a proxy password: Base64 of the password (windows-1250) encrypted with Triple DES
// (EDE, three keys) in 8-bit cipher feedback; the keys are the SHA-1 digest of the pass phrase followed by
// four zero bytes, the first shift register the encryption of eight zero bytes. Empty stays empty.
QString EncryptProxyPassword(const QString &password, const QString &passphrase = ProxyPassphrase());
// The password back, or the empty text when the stored text cannot be decoded or decrypted.
QString DecryptProxyPassword(const QString &text, const QString &passphrase = ProxyPassphrase());

// The proxy the settings ask for (NoProxy unless proxyserver is on), with its user and password when the
// proxy needs authentication.
QNetworkProxy ProxyFromSettings(const ProgramSettings &settings, const QString &passphrase = ProxyPassphrase());
// Puts the proxy of the data root's settings on a network manager; returns it.
QNetworkProxy ApplyProxySettings(QNetworkAccessManager &manager, Tdm &dm);

/*
 * Converts a stored proxy password to and from its text form and builds a QNetworkProxy from the
 * program settings. crypt derives a Triple DES key from the pass phrase with SHA-1 and runs the
 * data through runCipher, which wraps one OpenSSL cipher pass. The encrypt and decrypt functions
 * add the windows-1250 conversion and Base64 around it. ProxyFromSettings decrypts the stored
 * password only when the proxy needs authentication.
 */
#include "maintenance/proxy.h"

#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/startup.h"
#include "maintenance/settings.h"

#include <QNetworkAccessManager>
#include <QStringDecoder>
#include <QStringEncoder>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

namespace {

constexpr const char *kDefaultPassphrase = "plorvyen";
constexpr const char *kCodePage = "windows-1250";

// Lets unique_ptr free the OpenSSL context on every return path.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Runs one cipher over data; nothing when OpenSSL refuses.
std::optional<QByteArray> runCipher(const EVP_CIPHER *cipher, const unsigned char *key, const unsigned char *iv,
                                    const QByteArray &data, bool encrypt)
{
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || !cipher || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding is off because CFB-8 works byte by byte and the IV step is exactly one 8-byte block,
    // so the output has the input's length.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // 16 spare bytes over the input size give EVP_CipherUpdate and EVP_CipherFinal_ex room to
    // write. truncate then keeps only what they wrote.
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + n, &tail) != 1)
        return std::nullopt;
    out.truncate(n + tail);
    return out;
}

// The run of the password through Triple DES CFB-8 under the pass phrase's keys.
std::optional<QByteArray> crypt(const QByteArray &data, const QString &passphrase, bool encrypt)
{
    // Zero-initialized so the four bytes past the 20-byte SHA-1 digest are defined.
    std::array<unsigned char, 24> key{};
    const QByteArray phrase = passphrase.toUtf8();
    SHA1(reinterpret_cast<const unsigned char *>(phrase.constData()), size_t(phrase.size()), key.data());
    // The IV comes from one ECB block under the same key, so it depends only on the pass phrase,
    // and the same phrase and password always give the same stored text.
    const auto iv = runCipher(EVP_des_ede3_ecb(), key.data(), nullptr, QByteArray(8, '\0'), true);
    if (!iv || iv->size() != 8)
        return std::nullopt;
    return runCipher(EVP_des_ede3_cfb8(), key.data(), reinterpret_cast<const unsigned char *>(iv->constData()), data,
                     encrypt);
}

} // namespace

QString ProxyPassphrase()
{
    return IniFile(startup::iniPath())
        .read(QStringLiteral("SETTINGS"), QStringLiteral("PROXYPASSPHRASE"), QLatin1String(kDefaultPassphrase));
}

QString EncryptProxyPassword(const QString &password, const QString &passphrase)
{
    if (password.isEmpty())
        return {};
    QStringEncoder encoder(kCodePage);
    // Falls back to Latin-1 when no windows-1250 encoder is available. DecryptProxyPassword falls
    // back the same way, so the two stay in step.
    const QByteArray plain = encoder.isValid() ? QByteArray(encoder.encode(password)) : password.toLatin1();
    const auto cipher = crypt(plain, passphrase, true);
    return cipher ? QString::fromLatin1(cipher->toBase64()) : QString();
}

QString DecryptProxyPassword(const QString &text, const QString &passphrase)
{
    if (text.isEmpty())
        return {};
    // trimmed drops whitespace around the stored text. Any invalid Base64 character makes the
    // whole text undecodable, and the result is empty.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    const auto plain = crypt(decoded.decoded, passphrase, false);
    if (!plain)
        return {};
    QStringDecoder decoder(kCodePage);
    return decoder.isValid() ? QString(decoder.decode(*plain)) : QString::fromLatin1(*plain);
}

QNetworkProxy ProxyFromSettings(const ProgramSettings &settings, const QString &passphrase)
{
    if (!settings.proxy || settings.proxyHost.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings.proxyHost, quint16(settings.proxyPort));
    if (settings.proxyAuth) {
        proxy.setUser(settings.proxyUser);
        // A stored password that cannot be decrypted becomes an empty password, and the proxy is
        // still returned.
        proxy.setPassword(DecryptProxyPassword(settings.proxyPassword, passphrase));
    }
    return proxy;
}

QNetworkProxy ApplyProxySettings(QNetworkAccessManager &manager, Tdm &dm)
{
    // The settings are read from dm's database on each call and decrypted with ProxyPassphrase().
    const QNetworkProxy proxy = ProxyFromSettings(ProgramSettings::read(dm.db()));
    manager.setProxy(proxy);
    return proxy;
}

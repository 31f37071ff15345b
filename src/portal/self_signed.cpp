/*
 * Creates a self-signed EC P-256 certificate and its key for a host, once, and stores them as PEM
 * files in one directory. OpenSSL objects live in unique_ptr aliases whose deleter calls the
 * matching free function, so every early error return releases them. The certificate is built and
 * signed in memory and serialized into memory BIOs. Only then are the files written, the key first
 * and readable by the owner only, then the certificate, each through an atomic QSaveFile.
 */
#include "self_signed.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSaveFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

// Lets std::unique_ptr release an OpenSSL object with its own free function, given as a template
// argument, so the pointer carries no extra state.
template <typename T, void (*Free)(T *)> struct Deleter
{
    void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

bool addExtension(X509 *cert, int nid, const QByteArray &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are both the certificate itself, which the "hash" subject key identifier
    // needs in order to read the public key; the key must therefore be set before this is called.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

QByteArray drain(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

bool writeFile(const QString &path, const QByteArray &data, QFile::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.setPermissions(permissions);
    return file.commit();
}

} // namespace

QString ensureSelfSignedCertificate(const QString &dir, const QString &host)
{
    const QString certPath = QDir(dir).filePath(QStringLiteral("cert.pem"));
    const QString keyPath = QDir(dir).filePath(QStringLiteral("key.pem"));
    if (QFile::exists(certPath) && QFile::exists(keyPath))
        return {};

    Key key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    if (!key || !cert)
        return QStringLiteral("cannot create a key");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the 16-byte random serial below 2^127, so its DER integer stays
    // positive and needs no leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Valid from one hour before now until 10 × 365 days ahead, leap days not counted.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray cn = host.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("kolvex-portal"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()), -1,
                               -1, 0);
    // Issuer name equal to subject name makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), name);
    QByteArray altNames = "DNS:localhost,DNS:" + cn;
    if (!QHostAddress(host).isNull())
        altNames += ",IP:" + cn;
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !addExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        !addExtension(cert.get(), NID_subject_alt_name, altNames))
        return QStringLiteral("cannot add the certificate's extensions");
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return QStringLiteral("cannot sign the certificate");

    Bio certBio(BIO_new(BIO_s_mem()));
    Bio keyBio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_X509(certBio.get(), cert.get()) ||
        !PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr))
        return QStringLiteral("cannot write the certificate");
    QDir().mkpath(dir);
    if (!writeFile(keyPath, drain(keyBio.get()), QFile::ReadOwner | QFile::WriteOwner) ||
        !writeFile(certPath, drain(certBio.get()),
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        return QStringLiteral("cannot write %1 or %2").arg(certPath, keyPath);
    return {};
}

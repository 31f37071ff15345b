/*
 * Checks an Ed25519 signature over a whole buffer with OpenSSL and turns the result into the
 * user's text. VerifySignature decodes the Base64 public key, builds a raw public key from it and
 * runs one-shot EVP_DigestVerify over the data. signatureProblem maps each SignatureCheck to a
 * message, or to nothing when the check is Valid. The unique_ptr deleters free the OpenSSL objects
 * on every return path.
 */
#include "updates/signature.h"

#include <QCoreApplication>
#include <memory>
#include <openssl/evp.h>

namespace updates {

namespace {
// Deleter for unique_ptr, so the key is freed however VerifySignature returns.
struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
constexpr int kKeyBytes = 32;
constexpr int kSignatureBytes = 64;
} // namespace

SignatureCheck VerifySignature(const QByteArray &data, const QByteArray &signature, const QString &publicKeyBase64)
{
    // A blank or whitespace-only key counts as no key at all and is reported apart from a
    // malformed one.
    if (publicKeyBase64.trimmed().isEmpty())
        return SignatureCheck::NoKey;
    const auto decoded =
        QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // AbortOnBase64DecodingErrors makes any invalid character fail the decoding instead of being
    // skipped. The decoded key must then be exactly 32 bytes.
    if (!decoded || decoded.decoded.size() != kKeyBytes)
        return SignatureCheck::BadKey;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(decoded.decoded.constData()), kKeyBytes));
    if (!key)
        return SignatureCheck::BadKey;
    // Checked after the key, so a bad key is reported before a bad signature.
    if (signature.size() != kSignatureBytes)
        return SignatureCheck::BadSignature;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // The digest type is null because Ed25519 signs the message itself in one pass.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return SignatureCheck::BadSignature;
    const int verified = EVP_DigestVerify(
        ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()),
        reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    // Only 1 means a match; 0 and negative results both count as a bad signature.
    return verified == 1 ? SignatureCheck::Valid : SignatureCheck::BadSignature;
}

std::optional<QString> signatureProblem(SignatureCheck check, const QString &fileName)
{
    switch (check) {
    case SignatureCheck::Valid:
        return std::nullopt;
    case SignatureCheck::NoKey:
        return QCoreApplication::translate(
            "Updates", "Aktualizácie sa nedajú overiť: v kolvexana.ini chýba verejný kľúč (sekcia UPDATES, kľúč "
                       "PUBLICKEY). Nič sa neinštaluje.");
    case SignatureCheck::BadKey:
        return QCoreApplication::translate("Updates",
                                           "Verejný kľúč v kolvexana.ini (sekcia UPDATES, kľúč PUBLICKEY) je chybný");
    case SignatureCheck::BadSignature:
        // Falls through to the text after the switch, which names the file.
        break;
    }
    return QCoreApplication::translate("Updates", "Súbor %1 nemá platný podpis vydavateľa; nepoužije sa").arg(fileName);
}

} // namespace updates

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace updates {

// Ed25519 over a whole file: the raw 64-byte signature of the file's bytes, checked against a raw 32-byte
// public key given in Base64 (as kolvexana.ini holds it).
enum class SignatureCheck { Valid, NoKey, BadKey, BadSignature };

SignatureCheck VerifySignature(const QByteArray &data, const QByteArray &signature, const QString &publicKeyBase64);

// The user's text for a check that did not pass, naming the file; nothing for a valid signature.
std::optional<QString> signatureProblem(SignatureCheck check, const QString &fileName);

} // namespace updates

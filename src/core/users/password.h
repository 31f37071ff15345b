#pragma once

#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

// Stored passwords: bcrypt hashes ("$2a$", cost 11 when the program makes them) of either the password
// as typed (form 2) or of its legacy digest (form 1, rows converted from databases older than bcrypt).

// Raised by CheckPassword when the stored text is not a bcrypt hash.
class PasswordHashError : public std::runtime_error
{
public:
    PasswordHashError() : std::runtime_error("Invalid base64 hash string") {}
    QString text() const { return QString::fromLatin1(what()); }
};

// The longest password a user may set (bcrypt reads only the first 72 bytes).
inline constexpr int kMaxPasswordLength = 30;
// The refusal of a new password longer than kMaxPasswordLength; empty when its length is allowed.
QString PasswordLengthProblem(const QString &password);

// The cost the program uses for every hash it stores.
inline constexpr int kPasswordCost = 11;

// A bcrypt "$2a$" hash of the UTF-8 bytes of password with a fresh 16-byte random salt.
// Throws std::runtime_error when no random bytes or no hash can be had.
QString HashPassword(const QString &password, int cost = kPasswordCost);

// True when candidate matches storedHash (versions 2, 2a, 2b, 2y, any cost). Blanks around the stored
// text are ignored. Throws PasswordHashError when storedHash is not a bcrypt hash.
bool CheckPassword(const QString &candidate, const QString &storedHash);

// The legacy digest: MD5 of the UTF-8 bytes as 32 upper-case hexadecimal digits.
QString LegacyDigest(const QString &password);

// Checks a typed password against a user row: form 1 compares through the legacy digest.
bool CheckUserPassword(const QString &typed, const QString &storedHash, int theslo);

// One-time conversion of rows that still hold a legacy digest in heslo: wraps each (trimmed) in bcrypt
// and writes it to heslo1 with theslo 1. The caller adds the columns, moves heslo1 into heslo afterwards
// and owns the transaction.
void MigratePasswords(QSqlDatabase db);

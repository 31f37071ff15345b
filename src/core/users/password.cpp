/*
 * Hashes and checks bcrypt passwords through libxcrypt's reentrant crypt functions, with OpenSSL
 * supplying the salt bytes and wiping the copies of keys and salts. HashPassword draws a 16-byte
 * salt, turns it into a "$2a$" setting of the given cost and hashes the UTF-8 password into a
 * crypt_data buffer held by CryptBuffer. CheckPassword hashes the candidate again, using the
 * stored hash itself as the setting, and compares the two texts in constant time; "$2$" hashes go
 * through OwnBcrypt instead. CheckUserPassword chooses between the legacy MD5 digest and the typed
 * text by theslo, and MigratePasswords wraps each stored heslo in bcrypt.
 */
#include "users/password.h"

#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "users/bcrypt_own.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <crypt.h>
#include <cstring>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace {

// "$2", an optional version letter, "$", two cost digits, "$", 22 salt and 31 hash characters.
bool looksLikeBcrypt(const QString &text)
{
    // The pattern is anchored at both ends, so any text after the hash fails; CheckPassword trims
    // blanks before it calls this.
    static const QRegularExpression pattern(QStringLiteral("^\\$2[aby]?\\$\\d\\d\\$[./A-Za-z0-9]{53}$"));
    return pattern.match(text).hasMatch();
}

// crypt_data is large (over 32 KiB): keep it off the stack and wipe it after use.
struct CryptBuffer
{
    std::unique_ptr<crypt_data> data = std::make_unique<crypt_data>();
    // The buffer is zeroed before first use, and the destructor wipes it so password-derived state
    // does not stay on the heap.
    CryptBuffer() { std::memset(data.get(), 0, sizeof(crypt_data)); }
    ~CryptBuffer() { OPENSSL_cleanse(data.get(), sizeof(crypt_data)); }
};

} // namespace

QString PasswordLengthProblem(const QString &password)
{
    // The limit counts QString characters (UTF-16 units), not UTF-8 bytes.
    if (password.size() <= kMaxPasswordLength)
        return {};
    return QCoreApplication::translate("Tlogin_f", "Heslo môže mať najviac %1 znakov").arg(kMaxPasswordLength);
}

QString HashPassword(const QString &password, int cost)
{
    unsigned char salt[16];
    // RAND_bytes returns 1 only on success; any other result throws rather than hashing with an
    // unfilled salt.
    if (RAND_bytes(salt, sizeof salt) != 1)
        throw std::runtime_error("No random bytes for a password salt");
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // crypt_gensalt_rn encodes the prefix, the cost and the random bytes into setting, and returns
    // null for a cost it rejects.
    const char *made = crypt_gensalt_rn("$2a$", static_cast<unsigned long>(cost), reinterpret_cast<const char *>(salt),
                                        sizeof salt, setting, sizeof setting);
    OPENSSL_cleanse(salt, sizeof salt);
    if (!made)
        throw std::runtime_error("Invalid bcrypt cost");
    CryptBuffer buffer;
    QByteArray key = password.toUtf8();
    // The setting carries prefix, cost and salt, so crypt_rn returns the complete hash text that
    // is stored.
    const char *hash = crypt_rn(key.constData(), setting, buffer.data.get(), sizeof(crypt_data));
    OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
    // A result starting with '*' is libxcrypt's failure token, not a hash.
    if (!hash || hash[0] == '*')
        throw std::runtime_error("The password could not be hashed");
    return QString::fromLatin1(hash);
}

bool CheckPassword(const QString &candidate, const QString &storedHash)
{
    const QString stored = storedHash.trimmed();
    if (!looksLikeBcrypt(stored))
        throw PasswordHashError();
    const QByteArray setting = stored.toLatin1();
    QByteArray key = candidate.toUtf8();
    CryptBuffer buffer;
    QByteArray own;
    const char *hash = nullptr;
    if (setting.startsWith("$2$")) { // the original version, which libxcrypt does not read
        own = OwnBcrypt(key, setting);
        // An empty result from OwnBcrypt counts as a failure and reaches the throw below.
        hash = own.isEmpty() ? nullptr : own.constData();
    } else {
        hash = crypt_rn(key.constData(), setting.constData(), buffer.data.get(), sizeof(crypt_data));
    }
    OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
    if (!hash || hash[0] == '*')
        throw PasswordHashError();
    const size_t length = std::strlen(hash);
    // A right password reproduces the stored text exactly, so the match is decided by equal length
    // plus a constant-time byte comparison.
    return length == static_cast<size_t>(setting.size()) && CRYPTO_memcmp(hash, setting.constData(), length) == 0;
}

QString LegacyDigest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool CheckUserPassword(const QString &typed, const QString &storedHash, int theslo)
{
    // Form 1 rows hold a hash of the MD5 digest, so the typed text is digested first; every other
    // theslo value checks the text as typed.
    return CheckPassword(theslo == 1 ? LegacyDigest(typed) : typed, storedHash);
}

void MigratePasswords(QSqlDatabase db)
{
    QSqlQuery rows(db);
    SqlDialect::readForwardOnly(rows);
    // Every row is read forward-only, and one prepared update is reused for each of them; a
    // failure throws and leaves the rows already written to the caller's transaction.
    execOrThrow(rows, QStringLiteral("SELECT * FROM uzivatel"));
    QSqlQuery update(db);
    prepareOrThrow(update, QStringLiteral("UPDATE uzivatel SET theslo=1,heslo1=:heslo WHERE iduzivatel=:iduzivatel"));
    while (rows.next()) {
        update.bindValue(QStringLiteral(":heslo"),
                         HashPassword(rows.value(QStringLiteral("heslo")).toString().trimmed()));
        update.bindValue(QStringLiteral(":iduzivatel"), rows.value(QStringLiteral("iduzivatel")));
        execOrThrow(update);
    }
}

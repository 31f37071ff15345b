/*
 * Remembers which declaration rows went into a saved message file, so that later only the
 * declarations still unsent and unchanged get marked as sent. When a message is saved,
 * currentUnsentRows digests each unsent hlasenie row and recordWrittenRows stores the file's
 * digest in sprava and the row digests in spravahlasenie. When the file comes back,
 * writtenRowsOfFile finds those rows by the file's digest. compareWithCurrent then digests the
 * current rows again and sorts the declarations into unchanged and changed.
 * markWrittenDeclarationsSent marks the unchanged ones in one transaction and warns about each
 * changed one.
 */
#include "messages/written_declarations.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/row_batch.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/item_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <openssl/evp.h>

namespace {

// The columns sending itself changes; they are not part of a row's digest.
bool isSendingState(const QString &column)
{
    // The names are lower case and the column is lowered before the lookup, so the match ignores
    // case.
    static const QStringList states = {QStringLiteral("stav"), QStringLiteral("stavpol"),
                                       QStringLiteral("stavpolprint"), QStringLiteral("dodosl"),
                                       QStringLiteral("uodosl")};
    return states.contains(column.toLower());
}

// The digest of a row: every column but the sending states, by name and value (as QVariant::toString gives it).
class RowDigest
{
public:
    // The columns of the statement's rows, the digested ones from `first` on.
    RowDigest(const QStringList &columns, int first)
    {
        // Columns before first are skipped; currentUnsentRows passes 1, so the id it reads
        // separately at index 0 is not digested.
        for (int i = first; i < columns.size(); ++i)
            if (!isSendingState(columns[i]))
                m_columns.append({i, columns[i].toUtf8()});
    }
    // The context is owned and freed here, which is why copying is deleted.
    ~RowDigest() { EVP_MD_CTX_free(m_context); }
    RowDigest(const RowDigest &) = delete;
    RowDigest &operator=(const RowDigest &) = delete;

    // SHA-256 in lower-case hex.
    QByteArray of(const RowReader &row)
    {
        // Re-initialising on each call lets one RowDigest hash many rows in turn; a context that
        // failed to allocate or initialise is reported as an SqlError.
        if (!m_context || !EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr))
            throw SqlError(QStringLiteral("SHA-256"));
        const auto add = [this](QByteArrayView bytes) {
            EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size()));
        };
        for (const auto &[i, name] : m_columns) {
            add(name);
            // The marker keeps a null apart from an empty text, and the separator after each value
            // keeps neighbouring values from running together, so "ab","c" and "a","bc" digest
            // differently.
            add(row.isNull(i) ? QByteArrayView("\x01N") : QByteArrayView("\x01V"));
            add(row.text(i));
            add(QByteArrayView("\x02"));
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(m_context, digest, &size);
        // fromRawData only points at the stack buffer; toHex copies it into a new array before the
        // buffer goes away, giving 64 hex characters for SHA-256.
        return QByteArray::fromRawData(reinterpret_cast<const char *>(digest), int(size)).toHex();
    }

private:
    QList<std::pair<int, QByteArray>> m_columns;
    // May be null when allocation fails; of checks it before every use.
    EVP_MD_CTX *m_context = EVP_MD_CTX_new();
};

QString keyText(const DeclarationKey &k)
{
    // For example, por_cislo 3, nmesiac 5 and nrok 2024 give "č. 3 za obdobie 5/2024".
    return QCoreApplication::translate("Tgenxml_f", "č. %1 za obdobie %2/%3")
        .arg(k.por_cislo)
        .arg(k.nmesiac)
        .arg(k.nrok);
}

} // namespace

QList<WrittenRow> currentUnsentRows(const QSqlDatabase &db, const QList<DeclarationKey> &keys)
{
    QList<WrittenRow> rows;
    // The columns come from the table's current definition, so a stored digest and a later one
    // match only while the table keeps the same columns in the same order.
    const QSqlRecord table = db.record(QStringLiteral("hlasenie"));
    // The key first, then every column in the table's order, which the digest goes by.
    QStringList columns{QStringLiteral("idhlasenie")};
    for (int i = 0; i < table.count(); ++i)
        columns << table.fieldName(i);
    RowDigest digest(columns, 1);
    const QString sql = QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                        QStringLiteral(" FROM hlasenie WHERE subjekt=? AND typ_hlasenia=? AND nrok=? AND nmesiac=? "
                                       "AND por_cislo=? AND pobocka=? AND stav=0 ORDER BY idhlasenie");
    // One query per declaration; stav=0 keeps only unsent rows, and an empty key list returns an
    // empty list.
    for (const DeclarationKey &key : keys) {
        const std::unique_ptr<RowReader> q = SqlDialect::of(db).readRows(
            db, sql, {key.subjekt, key.typ_hlasenia, key.nrok, key.nmesiac, key.por_cislo, key.pobocka});
        while (q->next())
            rows.append({key, q->integer(0), digest.of(*q)});
    }
    return rows;
}

QByteArray messageFileDigest(const QByteArray &fileBytes)
{
    return QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex();
}

QByteArray messageFileDigest(QIODevice &file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads from the device's current position to its end.
    hash.addData(&file);
    return hash.result().toHex();
}

void recordWrittenRows(const QSqlDatabase &db, qint64 idsprava, const QByteArray &fileDigest,
                       const QList<WrittenRow> &rows)
{
    QSqlQuery digest(db);
    prepareOrThrow(digest, QStringLiteral("UPDATE sprava SET otlacok=:otlacok WHERE idsprava=:idsprava"));
    digest.bindValue(QStringLiteral(":otlacok"), QString::fromLatin1(fileDigest));
    digest.bindValue(QStringLiteral(":idsprava"), idsprava);
    // The file digest is stored first, and the rows follow in batches; flush writes whatever the
    // last batch still holds.
    execOrThrow(digest);
    // One statement per hundred rows: a message may hold thousands of items.
    RowBatch ins(db, QStringLiteral("spravahlasenie"),
                 {QStringLiteral("idsprava"), QStringLiteral("idhlasenie"), QStringLiteral("typ_hlasenia"),
                  QStringLiteral("subjekt"), QStringLiteral("pobocka"), QStringLiteral("nrok"),
                  QStringLiteral("nmesiac"), QStringLiteral("por_cislo"), QStringLiteral("otlacok")});
    for (const WrittenRow &r : rows)
        ins.add({idsprava, r.idhlasenie, r.key.typ_hlasenia, r.key.subjekt, r.key.pobocka, r.key.nrok, r.key.nmesiac,
                 r.key.por_cislo, QString::fromLatin1(r.digest)});
    ins.flush();
}

std::optional<QList<WrittenRow>> writtenRowsOfFile(const QSqlDatabase &db, const QByteArray &fileBytes)
{
    QSqlQuery find(db);
    // MAX picks the latest message when several share the digest; with no match it yields one NULL
    // row, meaning no saved message has these bytes.
    prepareOrThrow(find, QStringLiteral("SELECT MAX(idsprava) FROM sprava WHERE otlacok=:otlacok"));
    find.bindValue(QStringLiteral(":otlacok"), QString::fromLatin1(messageFileDigest(fileBytes)));
    execOrThrow(find);
    if (!find.next() || find.value(0).isNull())
        return std::nullopt;
    QSqlQuery q(db);
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT idhlasenie,subjekt,typ_hlasenia,nrok,nmesiac,por_cislo,pobocka,otlacok "
                                     "FROM spravahlasenie WHERE idsprava=:idsprava ORDER BY idhlasenie"));
    q.bindValue(QStringLiteral(":idsprava"), find.value(0));
    execOrThrow(q);
    QList<WrittenRow> rows;
    while (q.next())
        rows.append({{q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(),
                      q.value(5).toInt(), q.value(6).toString()},
                     q.value(0).toLongLong(),
                     q.value(7).toString().toLatin1()});
    return rows;
}

WrittenDeclarations compareWithCurrent(const QSqlDatabase &db, const QList<WrittenRow> &written)
{
    QList<DeclarationKey> keys;
    // Distinct keys, in the order they are first seen.
    for (const WrittenRow &r : written)
        if (!keys.contains(r.key))
            keys << r.key;
    const QList<WrittenRow> now = currentUnsentRows(db, keys);
    WrittenDeclarations result;
    for (const DeclarationKey &key : std::as_const(keys)) {
        // Keyed by idhlasenie, so the comparison ignores row order but notices added, removed or
        // edited rows: written rows 10 and 11 against current rows 10, 11 and 12 count as changed.
        QMap<qint64, QByteArray> then, current;
        for (const WrittenRow &r : written)
            if (r.key == key)
                then.insert(r.idhlasenie, r.digest);
        for (const WrittenRow &r : now)
            if (r.key == key)
                current.insert(r.idhlasenie, r.digest);
        if (current.isEmpty())
            continue; // sent already
        if (current == then)
            result.unchanged << key;
        else
            result.changed << keyText(key);
    }
    return result;
}

void markDeclarationsSent(Tdm &dm, const QList<DeclarationKey> &keys)
{
    // One timestamp shared by every declaration marked in this call.
    const QDateTime now = dm.now();
    TransactionGuard tx(dm.db());
    for (const DeclarationKey &key : keys)
        MarkDeclarationSent(dm, key, now);
    // Commit is reached only after every key was marked; an exception from MarkDeclarationSent
    // leaves the transaction uncommitted.
    tx.commit();
}

int markWrittenDeclarationsSent(Tdm &dm, Prompter &prompter, const QList<WrittenRow> &written)
{
    const WrittenDeclarations w = compareWithCurrent(dm.db(), written);
    markDeclarationsSent(dm, w.unchanged);
    for (const QString &changed : w.changed)
        prompter.warn(QCoreApplication::translate("Tgenxml_f", "Hlásenie %1 sa od vytvorenia správy zmenilo, "
                                                               "neoznačí sa ako odoslané")
                          .arg(changed));
    // Counts declarations, not rows.
    return int(w.unchanged.size());
}

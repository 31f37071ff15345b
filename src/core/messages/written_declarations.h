#pragma once

#include "declarations/declaration_key.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <optional>

class Prompter;
class QIODevice;
class Tdm;

// One row of hlasenie written into a message, with a digest of its values at that moment.
struct WrittenRow
{
    DeclarationKey key;
    qint64 idhlasenie = 0;
    QByteArray digest;
};

// The unsent rows of the declarations as they are now.
QList<WrittenRow> currentUnsentRows(const QSqlDatabase &db, const QList<DeclarationKey> &keys);

// The digest by which a saved message file is recognised (SHA-256, hexadecimal), of its bytes or of what is
// left to read from an open file.
QByteArray messageFileDigest(const QByteArray &fileBytes);
QByteArray messageFileDigest(QIODevice &file);

// Remembers with sprava row idsprava the digest of its file (messageFileDigest) and the rows written into it.
void recordWrittenRows(const QSqlDatabase &db, qint64 idsprava, const QByteArray &fileDigest,
                       const QList<WrittenRow> &rows);

// The rows recorded for the message file with exactly these bytes; nothing when no saved message has them
// (a file of another program, or one changed after it was saved).
std::optional<QList<WrittenRow>> writtenRowsOfFile(const QSqlDatabase &db, const QByteArray &fileBytes);

// The declarations of the written rows that are still unsent and exactly as written (unchanged), and the
// others that were changed since, as "č. N za obdobie M/YYYY" texts.
struct WrittenDeclarations
{
    QList<DeclarationKey> unchanged;
    QStringList changed;
};
WrittenDeclarations compareWithCurrent(const QSqlDatabase &db, const QList<WrittenRow> &written);

// Marks the declarations as sent in one transaction (unsent rows only); keeps the item states at sending.
void markDeclarationsSent(Tdm &dm, const QList<DeclarationKey> &keys);

// Marks the unchanged declarations of the written rows as sent and tells through the prompter which
// changed declarations stay unsent. Returns the number of declarations marked.
int markWrittenDeclarationsSent(Tdm &dm, Prompter &prompter, const QList<WrittenRow> &written);

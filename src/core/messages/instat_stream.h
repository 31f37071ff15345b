#pragma once

#include "messages/instat_reader.h"

#include <QIODevice>
#include <functional>

// Reads an INSTAT/XML message piece by piece, never holding the whole file: the bytes are decoded by the
// encoding the file declares (ISO-8859-2 when it declares none; a UTF-8 byte-order mark is skipped in
// memory, the file is never changed), no DTD or external entity is resolved, names compare upper-cased
// without namespace handling, and elements of other names are ignored with everything inside them.
// Each declaration is handed over when its element ends, each item when its element ends.
class InstatStream
{
public:
    // An item as read, with the values of its declaration read before it. Positions count from 1.
    std::function<void(int declarationPosition, int itemPosition, const TDeclaration &sofar, TItem &item)> onItem;
    // A declaration at its end. Its Item list holds the items only when keepItems says so (else it is
    // empty and itemCount tells how many there were).
    std::function<void(int position, TDeclaration &declaration, int itemCount)> onDeclaration;
    std::function<bool(int position)> keepItems;
    // Called at a document type declaration, before anything it declares is used.
    std::function<void()> onDtd;
    // Set by a callback to end the reading after the piece at hand: read() then returns false with no error.
    bool stopRequested = false;

    // The envelope's own values (its Declaration list stays empty) after read().
    TEnvelope envelope;
    int declarationCount = 0;
    InstatReader::Error error = InstatReader::NoError;
    QString errorDetail;

    // Reads the file; false with error and errorDetail set when it cannot be read. A file without any
    // declaration reads without error here (the caller decides).
    bool readFile(const QString &path);
    bool read(QIODevice &device);

private:
    bool fail(InstatReader::Error code, const QString &detail = {});
};

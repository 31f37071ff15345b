#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Tdm;

// Writes a whole file or nothing: the bytes go to a temporary file in the target's folder, which then
// replaces the target in one rename; a failure or a kill leaves the target as it was. Targets among
// protectedFiles (compared after resolving links) are refused. Returns the error text; empty on success.
QString WriteFileSafely(const QString &path, const QByteArray &bytes, const QStringList &protectedFiles = {});

// The same for a copy of the file at sourcePath, read a buffer at a time.
QString CopyFileSafely(const QString &path, const QString &sourcePath, const QStringList &protectedFiles = {});

// The database files of a data root, which no export, message or backup may overwrite.
QStringList DataRootDatabases(Tdm &dm);

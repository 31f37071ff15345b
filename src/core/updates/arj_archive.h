#pragma once

#include "app/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace updates {

// One member of an ARJ archive as its header describes it.
struct ArjMember
{
    QString name; // the stored path, "/" between folders
    qint64 size = 0;
    qint64 packedSize = 0;
    int fileType = 0; // 0 binary, 1 text, 3 folder; anything else is no plain file
    int flags = 0;
};

// Reads the directory of an ARJ archive from its headers (nothing is unpacked). Refuses a file that is
// not an ARJ archive, is cut short, or whose headers do not check out.
Outcome<QList<ArjMember>> ReadArjDirectory(const QString &archive);

// What an archive may hold: a name is accepted when allowed() says so; sizes are bounded.
struct ArjLimits
{
    std::function<bool(const QString &name)> allowed;
    qint64 maxMemberBytes = 512LL * 1024 * 1024;
    qint64 maxTotalBytes = 1024LL * 1024 * 1024;
};

// Lists the archive, refuses it when a member has an absolute path, "..", a name that is not allowed,
// is no plain file or folder, is encrypted or spans volumes, or is too large; only then unpacks it with the
// arj program (an argument list, never a shell) into targetFolder, which must be new and empty. The
// unpacked tree is checked again: only the listed members, plain files of the listed sizes, no links.
// Returns the members unpacked.
Outcome<QList<ArjMember>> UnpackArj(const QString &archive, const QString &targetFolder, const ArjLimits &limits);

// A stored path a member may have: relative, "/" between parts, no "..", ".", empty parts, backslashes,
// drive letters or control characters.
bool IsPlainMemberPath(const QString &name);

} // namespace updates

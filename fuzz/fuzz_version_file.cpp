// The version file of the update server: any bytes give at most three versions, each the text of a line
// that was closed by a CR (the third may end the file), and no version is above itself or both above and
// below another.
#include "updates/update_versions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The versions handed out must be the file's own lines in order, as its reader promises.
bool takenFromLines(const QByteArray &text, const updates::VersionFile &file)
{
    const QString rows[] = {file.program, file.codeLists, file.tariff};
    qsizetype at = 0;
    for (int row = 0; row < file.lines; ++row) {
        const QByteArray line = rows[row].toLatin1();
        if (text.mid(at, line.size()) != line)
            return false;
        at += line.size();
        if (text.mid(at, 1) == "\r")
            at += text.mid(at, 2) == "\r\n" ? 2 : 1;
        else if (!(row == 2 && at == text.size()))
            return false;
    }
    for (int row = file.lines; row < 3; ++row)
        if (!rows[row].isEmpty())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const updates::VersionFile file = updates::ParseVersionFile(text);
    if (file.lines < 0 || file.lines > 3 || !takenFromLines(text, file))
        std::abort();
    for (const QString &offered : {file.program, file.codeLists, file.tariff}) {
        for (const QString &installed : {file.program, file.tariff, QStringLiteral("1.3.6"), QString()}) {
            // never above itself, and never above and below at once
            if (updates::IsNewerVersion(offered, offered) ||
                (updates::IsNewerVersion(offered, installed) && updates::IsNewerVersion(installed, offered)))
                std::abort();
        }
    }
    return 0;
}

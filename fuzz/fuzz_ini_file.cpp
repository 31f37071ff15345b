// kolvexana.ini as read at start: any bytes, any section and key looked up.
#include "app/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so one temporary directory serves every input; each run truncates the same file and
    // rewrites it with the input bytes.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kolvexana.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    // The reader opens the file only after it has been closed, so it sees all the bytes written.
    const IniFile ini(path);
    // Sections and keys vary in case and include an empty key, each looked up with the default x.
    for (const char *section : {"SETTINGS", "Portal", "settings"})
        for (const char *key : {"INITIALPASSWORD", "host", "DATAROOT", ""})
            (void)ini.read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("x"));
    return 0;
}

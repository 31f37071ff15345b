/*
 * Handles ARJ update archives. ReadArjDirectory parses the archive's headers itself to list each
 * member's name, type, flags and sizes. UnpackArj checks that whole list against path rules and
 * limits before running the external arj program into an empty folder, then compares the folder's
 * contents with the list. readHeader walks the archive one header block at a time, and the file
 * offset it moves is shared with the caller, which skips each member's packed data.
 */
#include "updates/arj_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace updates {

namespace {

// Gives tr() the "Updates" translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Updates)
};

constexpr quint16 kHeaderId = 0xEA60;
constexpr int kMaxBasicHeader = 2600;
constexpr int kFlagGarbled = 0x01;
constexpr int kFlagVolume = 0x04;
constexpr int kFlagExtFile = 0x08;
constexpr int kTypeFolder = 3;

// This is the common reflected CRC-32 with polynomial 0xEDB88320. The expression 0u − (crc & 1) is
// all ones when the low bit is set, which applies the polynomial without a branch.
quint32 crc32(const char *data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// There is no bounds check; the caller must ensure that at + 1 (or at + 3 for le32) lies inside
// the array.
quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16);
}

// One header block starting at *pos: basic header, then extended headers. Returns the basic header's
// bytes (empty at the end marker); *pos is moved past the headers.
std::optional<QByteArray> readHeader(QFile &f, qint64 *pos, QString *error)
{
    const QString damaged = Texts::tr("Archív %1 je poškodený alebo neúplný").arg(QFileInfo(f).fileName());
    if (!f.seek(*pos)) {
        *error = damaged;
        return std::nullopt;
    }
    const QByteArray head = f.read(4);
    if (head.size() != 4 || le16(head, 0) != kHeaderId) {
        *error = damaged;
        return std::nullopt;
    }
    const int size = le16(head, 2);
    // A header size of 0 is the end marker: 4 bytes are consumed and an empty array signals the
    // end of the list.
    if (size == 0) {
        *pos += 4;
        return QByteArray();
    }
    if (size > kMaxBasicHeader) {
        *error = damaged;
        return std::nullopt;
    }
    const QByteArray basic = f.read(size);
    const QByteArray crc = f.read(4);
    // The basic header must be read whole, and its CRC, stored little-endian after it, must match;
    // otherwise the archive is reported damaged.
    if (basic.size() != size || crc.size() != 4 || crc32(basic.constData(), basic.size()) != le32(crc, 0)) {
        *error = damaged;
        return std::nullopt;
    }
    *pos += 4 + size + 4;
    // Extended headers: a size, the data and its CRC each, until a size of 0.
    for (int n = 0;; ++n) {
        // Extended headers are skipped, not read: each is a size, that many bytes and a 4-byte
        // CRC. A 17th non-zero size makes the archive damaged, so at most 16 are accepted.
        const QByteArray ext = f.read(2);
        if (ext.size() != 2 || n > 16) {
            *error = damaged;
            return std::nullopt;
        }
        *pos += 2;
        const int extSize = le16(ext, 0);
        if (extSize == 0)
            break;
        if (!f.seek(*pos + extSize + 4)) {
            *error = damaged;
            return std::nullopt;
        }
        *pos += extSize + 4;
    }
    return basic;
}

// A member counts as extracted only if it is a regular file, not a symbolic link, with exactly the
// size the archive declared.
bool plainFileInFolder(const QString &folder, const QString &name, qint64 size)
{
    const QFileInfo info(folder + QLatin1Char('/') + name);
    return !info.isSymLink() && info.isFile() && info.size() == size;
}

} // namespace

// The path must be relative, use only '/' as separator and contain no ':' or control characters.
// Its segments must not be empty, "." or "..", so "a//b", "a/../b" and "dir/" are all rejected.
bool IsPlainMemberPath(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

Outcome<QList<ArjMember>> ReadArjDirectory(const QString &archive)
{
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly))
        return Outcome<QList<ArjMember>>::failure(
            Texts::tr("Archív %1 sa nedá otvoriť: %2").arg(QDir::toNativeSeparators(archive), f.errorString()));
    QString error;
    qint64 pos = 0;
    // The main header describes the archive itself.
    const auto main = readHeader(f, &pos, &error);
    if (!main || main->isEmpty())
        return Outcome<QList<ArjMember>>::failure(
            error.isEmpty() ? Texts::tr("Archív %1 je poškodený alebo neúplný").arg(QFileInfo(archive).fileName())
                            : error);
    // Byte 4 holds the archive flags; encrypted or multi-volume archives are refused before any
    // member is listed.
    if (main->size() > 4 && (quint8(main->at(4)) & (kFlagGarbled | kFlagVolume)))
        return Outcome<QList<ArjMember>>::failure(
            Texts::tr("Archív %1 je zašifrovaný alebo rozdelený na časti").arg(QFileInfo(archive).fileName()));
    QList<ArjMember> members;
    for (;;) {
        const auto basic = readHeader(f, &pos, &error);
        if (!basic)
            return Outcome<QList<ArjMember>>::failure(error);
        if (basic->isEmpty())
            break;
        // The first byte gives the offset where the name starts. Requiring at least 30 keeps the
        // reads at offsets 4 to 19 in bounds, and it must also lie inside the header.
        const int first = quint8(basic->at(0));
        if (first < 30 || first >= basic->size())
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Archív %1 je poškodený alebo neúplný").arg(QFileInfo(archive).fileName()));
        ArjMember m;
        m.flags = quint8(basic->at(4));
        m.fileType = quint8(basic->at(6));
        m.packedSize = le32(*basic, 12);
        m.size = le32(*basic, 16);
        // The name runs to the first zero byte and is read as Latin-1; a name without a terminator
        // makes the archive damaged.
        const qsizetype end = basic->indexOf('\0', first);
        if (end < 0)
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Archív %1 je poškodený alebo neúplný").arg(QFileInfo(archive).fileName()));
        m.name = QString::fromLatin1(basic->mid(first, end - first));
        if (m.fileType == kTypeFolder && m.name.endsWith(QLatin1Char('/')))
            m.name.chop(1);
        // The packed data follows the headers and is skipped, so the next header is read at pos;
        // data declared past the end of the file makes the archive damaged.
        pos += m.packedSize;
        if (pos > f.size())
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Archív %1 je poškodený alebo neúplný").arg(QFileInfo(archive).fileName()));
        members.append(m);
    }
    return members;
}

// Every member is checked before anything is extracted, so a rejected archive writes nothing.
Outcome<QList<ArjMember>> UnpackArj(const QString &archive, const QString &targetFolder, const ArjLimits &limits)
{
    auto listed = ReadArjDirectory(archive);
    if (!listed)
        return listed;
    const QString archiveFile = QFileInfo(archive).fileName();
    qint64 total = 0;
    QSet<QString> names;
    for (const ArjMember &m : listed.value()) {
        if (!IsPlainMemberPath(m.name))
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Archív %1 obsahuje nedovolenú cestu %2").arg(archiveFile, m.name));
        if ((m.flags & (kFlagGarbled | kFlagVolume | kFlagExtFile)) != 0)
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 archívu %2 je zašifrovaná alebo rozdelená").arg(m.name, archiveFile));
        if (m.fileType != 0 && m.fileType != 1 && m.fileType != kTypeFolder)
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 archívu %2 nie je obyčajný súbor").arg(m.name, archiveFile));
        // An allowed function that is not set rejects every file member; folders need no approval.
        if (m.fileType != kTypeFolder && (!limits.allowed || !limits.allowed(m.name)))
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 do archívu %2 nepatrí").arg(m.name, archiveFile));
        if (names.contains(m.name))
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 je v archíve %2 viackrát").arg(m.name, archiveFile));
        names.insert(m.name);
        // The declared unpacked sizes are checked against the per-member and total limits; the
        // check after extraction then confirms each file's actual size.
        total += m.size;
        if (m.size > limits.maxMemberBytes || total > limits.maxTotalBytes)
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 archívu %2 je príliš veľká").arg(m.name, archiveFile));
    }

    QDir target(targetFolder);
    // The target must already exist and hold nothing, hidden entries included, so everything found
    // after extraction came from arj.
    if (!target.exists() || !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return Outcome<QList<ArjMember>>::failure(
            Texts::tr("Priečinok %1 nie je nový a prázdny").arg(QDir::toNativeSeparators(targetFolder)));
    const QString arj = QStandardPaths::findExecutable(QStringLiteral("arj"));
    if (arj.isEmpty())
        return Outcome<QList<ArjMember>>::failure(Texts::tr("Program arj nie je nainštalovaný"));
    QProcess process;
    process.setProgram(arj);
    // x: with folders; -y: yes to every question; -i: no progress; -jyc: create folders without asking.
    process.setArguments({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("-jyc"),
                          QFileInfo(archive).absoluteFilePath(), QDir(targetFolder).absolutePath() + QLatin1Char('/')});
    process.setWorkingDirectory(targetFolder);
    // Standard input is the null device, so a prompt from arj cannot wait for input.
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ARJ_SW")); // no default switches from outside
    process.setProcessEnvironment(environment);
    // Error output is merged with normal output, so the failure message includes whatever arj
    // printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // arj gets 120 seconds; if it does not finish, it is killed and given 3 more seconds to end,
    // and the run counts as failed.
    const bool finished = process.waitForFinished(120000);
    if (!finished) {
        process.kill();
        process.waitForFinished(3000);
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Outcome<QList<ArjMember>>::failure(Texts::tr("Chyba pri dekomprimácii súboru") + QLatin1Char('\n') +
                                                  QString::fromLocal8Bit(process.readAll()).trimmed());

    // Only what was listed, as listed.
    QSet<QString> found;
    // Relative paths use '/', as member names do, so the two can be compared directly.
    QDirIterator it(targetFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        found.insert(QDir(targetFolder).relativeFilePath(it.filePath()));
    }
    for (const ArjMember &m : listed.value()) {
        // A folder member must be a directory; a file member must be a regular file of its
        // declared size.
        const bool ok = m.fileType == kTypeFolder ? QFileInfo(targetFolder + QLatin1Char('/') + m.name).isDir()
                                                  : plainFileInFolder(targetFolder, m.name, m.size);
        if (!ok)
            return Outcome<QList<ArjMember>>::failure(
                Texts::tr("Položka %1 archívu %2 sa nerozbalila tak, ako ju archív opisuje").arg(m.name, archiveFile));
        found.remove(m.name);
    }
    // Folders arj made for the members' paths.
    for (auto i = found.begin(); i != found.end();) {
        // Remaining entries that are real directories count as folders made for members' paths and
        // are dropped; symbolic links and files are not.
        const QFileInfo info(targetFolder + QLatin1Char('/') + *i);
        i = (info.isDir() && !info.isSymLink()) ? found.erase(i) : std::next(i);
    }
    // What remains is reported by the first entry of an unordered set, which can be any of the
    // unexpected items.
    if (!found.isEmpty())
        return Outcome<QList<ArjMember>>::failure(
            Texts::tr("Archív %1 obsahuje nečakanú položku %2").arg(archiveFile, *found.begin()));
    return listed;
}

} // namespace updates

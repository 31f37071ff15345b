/*
 * Replaces the program file with new bytes by way of a transient copy in the program folder.
 * RestartProgram writes the bytes to the copy and starts it with the program's absolute path. When
 * the copy runs, RunLauncherChecks sees its own name, reads its own bytes, deletes and rewrites
 * the target, and starts it with "deltemp". The restarted program then deletes the copy and goes
 * on with its start-up. LauncherOps supplies the starter, the event pump and the retry time, so
 * they can be replaced.
 */
#include "app/launcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

namespace {

// Owner read/write/execute plus group and other read/execute, so a rewritten program stays
// runnable.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Deletes a file, making it writable first, retrying every 10 ms until it is gone or time runs out.
bool deleteWithRetry(const QString &file, const LauncherOps &ops)
{
    // A file still in use may refuse removal for a while. With the default 10000 ms and a 10 ms
    // sleep, this allows roughly a thousand attempts.
    QDeadlineTimer deadline(ops.retryMilliseconds);
    for (;;) {
        if (!QFile::exists(file))
            return true;
        QFile f(file);
        // Owner write is added first so that a read-only file does not block the removal.
        f.setPermissions(f.permissions() | QFile::WriteOwner);
        if (f.remove())
            return true;
        if (deadline.hasExpired())
            return false;
        if (ops.serveEvents)
            ops.serveEvents();
        QThread::msleep(10);
    }
}

bool writeExecutable(const QString &file, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // truncated program. The permissions are set after the commit because only then is the new
    // file in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    return QFile::setPermissions(file, kExecutable);
}

} // namespace

LauncherOps DetachedLauncherOps()
{
    LauncherOps ops;
    ops.start = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    ops.serveEvents = [] { QCoreApplication::processEvents(); };
    return ops;
}

QString TransientCopyName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("temp0a0.exe");
#else
    // Only the Windows name carries ".exe", so that the copy can be started as a program there.
    return QStringLiteral("temp0a0");
#endif
}

bool IsTransientCopy(const QString &programFile)
{
    // The comparison ignores case, so "TEMP0A0.EXE" also counts as the copy.
    return QFileInfo(programFile).fileName().compare(TransientCopyName(), Qt::CaseInsensitive) == 0;
}

LauncherResult RunLauncherChecks(const QString &programFile, const QStringList &arguments, const LauncherOps &ops,
                                 QString *error)
{
    const QFileInfo self(programFile);
    QDir::setCurrent(self.absolutePath());
    const QString transient = QDir(self.absolutePath()).filePath(TransientCopyName());

    // The restarted program receives "deltemp" and removes the copy. Failing to remove it within
    // the retry time stops the start.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("deltemp") && !IsTransientCopy(programFile)) {
        if (!deleteWithRetry(transient, ops)) {
            *error = QCoreApplication::translate("Launcher", "Dočasný súbor %1 sa nepodarilo odstrániť")
                         .arg(QDir::toNativeSeparators(transient));
            return LauncherResult::Failed;
        }
        return LauncherResult::Continue;
    }

    // Any other start of the installed program goes on as usual.
    if (!IsTransientCopy(programFile))
        return LauncherResult::Continue;

    // This process is the transient copy: put its bytes in place of the installed program and start it.
    if (arguments.isEmpty()) {
        *error = QCoreApplication::translate("Launcher", "Chýba názov programu, ktorý sa má nahradiť");
        return LauncherResult::Failed;
    }
    QString target = arguments.first();
    // Surrounding quotes are stripped, so "\"/opt/k/prog\"" becomes /opt/k/prog. A lone quote
    // character is left as it is.
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    QFile own(programFile);
    if (!own.open(QIODevice::ReadOnly)) {
        *error = own.errorString();
        return LauncherResult::Failed;
    }
    const QByteArray bytes = own.readAll();
    own.close();
    // The old program may not have ended yet, so its file is deleted with retries before the
    // copy's bytes are written in its place.
    if (!deleteWithRetry(target, ops) || !writeExecutable(target, bytes)) {
        *error = QCoreApplication::translate("Launcher", "Program %1 sa nepodarilo nahradiť")
                     .arg(QDir::toNativeSeparators(target));
        return LauncherResult::Failed;
    }
    // Exit tells the caller to end this process, which lets the restarted program's retrying
    // removal of the copy succeed.
    if (!ops.start(target, {QStringLiteral("deltemp")})) {
        *error = QCoreApplication::translate("Launcher", "Program %1 sa nepodarilo spustiť")
                     .arg(QDir::toNativeSeparators(target));
        return LauncherResult::Failed;
    }
    return LauncherResult::Exit;
}

bool RestartProgram(const QString &programFile, const QByteArray &programBytes, const LauncherOps &ops, QString *error)
{
    const QFileInfo self(programFile);
    QDir::setCurrent(self.absolutePath());
    const QString transient = QDir(self.absolutePath()).filePath(TransientCopyName());
    if (!writeExecutable(transient, programBytes)) {
        *error = QCoreApplication::translate("Launcher", "Súbor %1 sa nepodarilo zapísať")
                     .arg(QDir::toNativeSeparators(transient));
        return false;
    }
    // The absolute path tells the copy which file to replace, whatever its working directory is.
    if (!ops.start(transient, {self.absoluteFilePath()})) {
        *error = QCoreApplication::translate("Launcher", "Program %1 sa nepodarilo spustiť")
                     .arg(QDir::toNativeSeparators(transient));
        return false;
    }
    return true;
}

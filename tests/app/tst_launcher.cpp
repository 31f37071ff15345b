/*
 * Tests the program replacing itself in three steps. RestartProgram writes the new bytes to a
 * transient copy beside the program and starts that copy with the program's path.
 * RunLauncherChecks run as the copy overwrites the program and starts it with "deltemp".
 * RunLauncherChecks run as the program with "deltemp" removes the copy. LauncherOps supplies the
 * process start, event serving and retry time limit, so every start is recorded instead of
 * launched, and refused starts or undeletable copies can be staged.
 */
#include "app/launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One recorded call of ops.start: the program it was asked to run and its arguments.
struct Started
{
    QString program;
    QStringList arguments;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed open marks the test failed and returns only from this helper.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void restartRoundTrip()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kolvex"));
        const QString transient = dir.filePath(TransientCopyName());
        writeFile(program, "old program");

        QList<Started> started;
        LauncherOps ops;
        // Records each start and reports success, so no process is launched.
        ops.start = [&](const QString &p, const QStringList &a) {
            started.append({p, a});
            return true;
        };
        // Shortens the time allowed for retries so a failure is reached quickly.
        ops.retryMilliseconds = 200;

        // The program restarts itself with new bytes: the transient copy is written and started with the path.
        QString error;
        QVERIFY(RestartProgram(program, "new program", ops, &error));
        QCOMPARE(readFile(transient), QByteArray("new program"));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].program, transient);
        // The copy receives the program's absolute path as its only argument.
        QCOMPARE(started[0].arguments, QStringList{QFileInfo(program).absoluteFilePath()});
        QVERIFY(QFileInfo(transient).isExecutable());

        // The transient copy (given the quoted path) replaces the program and starts it with "deltemp".
        QCOMPARE(RunLauncherChecks(transient, {QLatin1Char('"') + program + QLatin1Char('"')}, ops, &error),
                 LauncherResult::Exit);
        // The program file now holds the bytes that were handed to RestartProgram.
        QCOMPARE(readFile(program), QByteArray("new program"));
        QCOMPARE(started.size(), 2);
        QCOMPARE(started[1].program, program);
        QCOMPARE(started[1].arguments, QStringList{QStringLiteral("deltemp")});

        // The program started with "deltemp" removes the transient copy, even a read-only one.
        QFile::setPermissions(transient, QFile::ReadOwner);
        // Continue means the program carries on with its normal start once the copy is gone.
        QCOMPARE(RunLauncherChecks(program, {QStringLiteral("deltemp")}, ops, &error), LauncherResult::Continue);
        QVERIFY(!QFile::exists(transient));
    }

    void ordinaryStartDoesNothing()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kolvex"));
        writeFile(program, "program");
        LauncherOps ops;
        ops.start = [](const QString &, const QStringList &) { return true; };
        QString error;
        // With no arguments nothing is replaced, and the program's bytes stay as written.
        QCOMPARE(RunLauncherChecks(program, {}, ops, &error), LauncherResult::Continue);
        QCOMPARE(readFile(program), QByteArray("program"));
    }

    void transientCopyThatCannotStartTheProgramFails()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kolvex"));
        const QString transient = dir.filePath(TransientCopyName());
        writeFile(program, "old");
        writeFile(transient, "new");
        LauncherOps ops;
        // Every start is refused, so the copy cannot hand over to the program; here the path is
        // passed without quotes.
        ops.start = [](const QString &, const QStringList &) { return false; };
        QString error;
        QCOMPARE(RunLauncherChecks(transient, {program}, ops, &error), LauncherResult::Failed);
        QVERIFY(!error.isEmpty());
    }

    void deletionGivesUpAfterTheTimeLimit()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kolvex"));
        writeFile(program, "program");
        // A directory in the transient copy's place cannot be removed as a file.
        QVERIFY(QDir(dir.path()).mkpath(TransientCopyName() + QStringLiteral("/inside")));
        LauncherOps ops;
        int served = 0;
        // Counting the calls shows that events keep being served while the deletion is retried.
        ops.serveEvents = [&] { ++served; };
        ops.retryMilliseconds = 100;
        QString error;
        QCOMPARE(RunLauncherChecks(program, {QStringLiteral("deltemp")}, ops, &error), LauncherResult::Failed);
        // The error message names the transient copy that could not be removed.
        QVERIFY(error.contains(TransientCopyName()));
        QVERIFY(served > 0);
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"

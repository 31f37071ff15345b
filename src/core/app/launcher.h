#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The restart protocol: the program writes its bytes to the transient copy temp0a0 in the program
// folder and starts it with the program's path; the copy replaces the program file with its own bytes
// and starts it with "deltemp", which removes the copy.
struct LauncherOps
{
    // Starts a program with an argument list (never through a shell); false when it could not start.
    std::function<bool(const QString &program, const QStringList &arguments)> start;
    // Lets the event loop run while a retry loop waits.
    std::function<void()> serveEvents;
    // How long the retry loops try before giving up.
    int retryMilliseconds = 10000;
};

// Starts programs detached from this process and serves the event loop while waiting.
LauncherOps DetachedLauncherOps();

enum class LauncherResult {
    Continue, // an ordinary start: go on with the start-up
    Exit,     // this process was the transient copy and has handed over: end now
    Failed,   // the hand-over failed; *error says why
};

// The name of the transient copy on this platform.
QString TransientCopyName();

// The launcher checks made before anything else; programFile is this process's own file.
LauncherResult RunLauncherChecks(const QString &programFile, const QStringList &arguments, const LauncherOps &ops,
                                 QString *error);

// Writes the bytes (the program's own, or a new program's) to the transient copy and starts it with the
// program's path. Returns false with *error when that fails; on success the caller ends the program.
bool RestartProgram(const QString &programFile, const QByteArray &programBytes, const LauncherOps &ops, QString *error);

// True when programFile is the transient copy.
bool IsTransientCopy(const QString &programFile);

#pragma once

// Runs kolvex-portal on a free loopback port with a fresh state folder; it stops by itself after two
// minutes at the latest and is ended when the fixture dies.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class PortalProcess
{
public:
    ~PortalProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // users: NAME:PASSWORD[:expired]; more: further options (--rates DIR). Returns false (with the portal's output in
    // error) when it did not start.
    bool start(const QStringList &users, QString *error, const QStringList &more = {})
    {
        QStringList args = {QStringLiteral("--listen"),      QStringLiteral("127.0.0.1:0"),
                            QStringLiteral("--state"),       m_state.path(),
                            QStringLiteral("--max-seconds"), QStringLiteral("120")};
        for (const QString &u : users)
            args << QStringLiteral("--user") << u;
        args << more;
        m_process.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-portal"), args);
        QByteArray out;
        static const QRegularExpression ready(QStringLiteral("listening on https://127\\.0\\.0\\.1:(\\d+)"));
        while (m_process.waitForReadyRead(15000)) {
            out += m_process.readAllStandardOutput();
            const auto match = ready.match(QString::fromUtf8(out));
            if (match.hasMatch()) {
                m_port = match.captured(1).toUShort();
                return true;
            }
        }
        *error = QString::fromUtf8(out + m_process.readAllStandardError());
        return false;
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString stateDir() const { return m_state.path(); }
    QString caFile() const { return QDir(m_state.path()).filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return QDir(m_state.path()).filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_state;
    QProcess m_process;
    quint16 m_port = 0;
};

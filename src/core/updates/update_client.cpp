/*
 * Runs two-step transfers: each fetches a file and then its ".sig", with m_step moving from 0 to 1
 * between them. When step 0 finishes, a zero-delay timer starts the signature fetch, so the next
 * GetFile begins after the current transfer's handler has returned. Step 1 ends in versionArrived
 * or archiveArrived, and any error ends in checkFailed or downloadFailed. Both files go to a
 * ".part" name in the download folder. m_busy blocks overlapping starts, and the public fields
 * hold the result before the finished signal is emitted.
 */
#include "updates/update_client.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "rates/rate_lists.h"
#include "updates/signature.h"
#include "updates/update_install.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace updates {

namespace {
// Caps for the clients, set in the constructor: the version file and its signature may be 4096
// bytes each, an archive 512 MiB, and an archive transfer may take 30 minutes in all.
constexpr qint64 kMaxVersionBytes = 4096;
constexpr qint64 kMaxArchiveBytes = 512LL * 1024 * 1024;
constexpr int kArchiveMilliseconds = 30 * 60 * 1000;
} // namespace

UpdateClient::UpdateClient(Tdm &dm, UpdateConfig config, QObject *parent)
    : QObject(parent), m_dm(dm), m_config(std::move(config))
{
    // The next transfer starts once the client has become idle again.
    connect(&m_http1, &TMyHTTP::doneFile, this, [this] {
        // At this point m_step 0 means the file itself has just finished and 1 means its signature
        // has.
        if (m_step == 0)
            QTimer::singleShot(0, this, [this] {
                m_step = 1;
                // A stop requested between the two transfers is honoured here, because then no
                // transfer is running for Abort to end.
                if (m_stopping)
                    checkFailed(abortedText());
                else
                    m_http1.GetFile(m_config.url(QStringLiteral("version.sig")),
                                    partName(QStringLiteral("version.sig")));
            });
        else
            versionArrived();
    });
    // aborted is set here because checkFailed leaves it unchanged. The missing-signature text is
    // added only when m_step is 1.
    connect(&m_http1, &TMyHTTP::error, this, [this](bool abortUsed, const QString &text) {
        aborted = abortUsed;
        checkFailed(abortUsed ? text : withSignatureNamed(QStringLiteral("version"), text));
    });
    // Progress is forwarded only for the archive itself, so the totals never refer to its
    // signature.
    connect(&m_http2, &TMyHTTP::progress, this, [this](qint64 total, qint64 readed) {
        if (m_step == 0)
            emit progress(total, readed);
    });
    connect(&m_http2, &TMyHTTP::doneFile, this, [this] {
        if (m_step == 0)
            QTimer::singleShot(0, this, [this] {
                m_step = 1;
                const QString sig = archiveName(current) + QStringLiteral(".sig");
                if (m_stopping)
                    downloadFailed(true, abortedText());
                else
                    m_http2.GetFile(m_config.url(sig), partName(sig));
            });
        else
            archiveArrived();
    });
    connect(&m_http2, &TMyHTTP::error, this, [this](bool abortUsed, const QString &text) {
        downloadFailed(abortUsed, abortUsed ? text : withSignatureNamed(archiveName(current), text));
    });
    m_http1.settings.maxBytes = kMaxVersionBytes;
    m_http2.settings.maxBytes = kMaxArchiveBytes;
    m_http2.settings.overallTimeoutMs = kArchiveMilliseconds;
}

bool UpdateClient::running() const
{
    return m_busy;
}

QString UpdateClient::abortedText()
{
    return TMyHTTP::tr("Prenos bol prerušený");
}

// For example, a failure at step 1 for "version" gives the missing-signature text for "version", a
// newline, and then the transfer's own text.
QString UpdateClient::withSignatureNamed(const QString &file, const QString &text) const
{
    if (m_step == 0)
        return text;
    return missingSignatureText(file) + QLatin1Char('\n') + text;
}

QString UpdateClient::partName(const QString &file) const
{
    return downloadFolder(m_dm) + file + QStringLiteral(".part");
}

// Resets the state for a new run and sets m_busy even when it returns false; the callers clear
// m_busy themselves. Reading the proxy settings may throw SqlError, which is turned into error.
bool UpdateClient::prepare(TMyHTTP &http)
{
    error.clear();
    aborted = false;
    m_stopping = false;
    m_step = 0;
    m_busy = true;
    if (!m_config.hasAddress()) {
        error = UpdateConfig::notSetText();
        return false;
    }
    if (!QDir().mkpath(downloadFolder(m_dm))) {
        error = QCoreApplication::translate("Updates", "Priečinok %1 sa nedá vytvoriť")
                    .arg(QDir::toNativeSeparators(downloadFolder(m_dm)));
        return false;
    }
    http.settings.caFile = m_config.caFile;
    try {
        if (const QString refused = applyProxySettings(m_dm, http.settings); !refused.isEmpty()) {
            error = refused;
            return false;
        }
    } catch (const SqlError &e) {
        error = e.text();
        return false;
    }
    return true;
}

void UpdateClient::startCheck()
{
    // A second start while busy is ignored and emits no signal.
    if (running())
        return;
    versions = {};
    if (!prepare(m_http1)) {
        m_busy = false;
        // The failure signal is queued, so it arrives after startCheck has returned, just as it
        // would after a transfer.
        QTimer::singleShot(0, this, [this] { emit checkFinished(false); });
        return;
    }
    m_http1.GetFile(m_config.url(QStringLiteral("version")), partName(QStringLiteral("version")));
}

// The old final files are removed first because QFile::rename does not overwrite. Whatever the
// outcome, both files are deleted after reading, and only the parsed versions are kept.
void UpdateClient::versionArrived()
{
    const QString file = downloadFolder(m_dm) + QStringLiteral("version");
    const QString sig = file + QStringLiteral(".sig");
    QFile::remove(file);
    QFile::remove(sig);
    QFile::rename(partName(QStringLiteral("version")), file);
    QFile::rename(partName(QStringLiteral("version.sig")), sig);
    const auto verified = ReadVerified(file, m_config.publicKey);
    QFile::remove(file);
    QFile::remove(sig);
    if (!verified) {
        checkFailed(verified.firstError());
        return;
    }
    const VersionFile read = ParseVersionFile(verified.value());
    // A version file with unexpected characters is refused as a whole, and versions stays empty.
    if (read.unexpected) {
        checkFailed(QCoreApplication::translate("Updates", "Súbor s verziami obsahuje neočakávané znaky"));
        return;
    }
    versions = read;
    m_busy = false;
    emit checkFinished(true);
}

void UpdateClient::checkFailed(const QString &text)
{
    QFile::remove(partName(QStringLiteral("version")));
    QFile::remove(partName(QStringLiteral("version.sig")));
    versions = {};
    error = text;
    m_busy = false;
    emit checkFinished(false);
}

void UpdateClient::startDownload(Component component)
{
    if (running())
        return;
    current = component;
    if (!prepare(m_http2)) {
        m_busy = false;
        QTimer::singleShot(0, this, [this] { emit downloadFinished(false); });
        return;
    }
    m_http2.GetFile(m_config.url(archiveName(component)), partName(archiveName(component)));
}

// Unlike the version file, the archive and its signature stay under their final names for the
// install step.
void UpdateClient::archiveArrived()
{
    const QString archive = downloadFolder(m_dm) + archiveName(current);
    const QString sig = archive + QStringLiteral(".sig");
    QFile::remove(archive);
    QFile::remove(sig);
    if (!QFile::rename(partName(archiveName(current)), archive) ||
        !QFile::rename(partName(archiveName(current) + QStringLiteral(".sig")), sig)) {
        downloadFailed(false, QCoreApplication::translate("Updates", "Súbor %1 sa nedá uložiť").arg(archive));
        return;
    }
    m_busy = false;
    emit downloadFinished(true);
}

// Both part files are removed, so a failed or stopped download leaves no part behind.
void UpdateClient::downloadFailed(bool abortUsed, const QString &text)
{
    QFile::remove(partName(archiveName(current)));
    QFile::remove(partName(archiveName(current) + QStringLiteral(".sig")));
    aborted = abortUsed;
    error = text;
    m_busy = false;
    emit downloadFinished(false);
}

// Both clients are aborted because only m_busy is tracked, not which client is running.
void UpdateClient::stop()
{
    if (!m_busy)
        return;
    m_stopping = true;
    m_http1.Abort();
    m_http2.Abort();
}

} // namespace updates

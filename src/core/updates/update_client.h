#pragma once

#include "net/my_http.h"
#include "updates/update_config.h"
#include "updates/update_versions.h"

#include <QObject>
#include <QString>

class Tdm;

namespace updates {

// The transfers of the updates window and the command line: the version file (with its signature) over
// one client, the archives (with theirs) over the other. Files arrive under a temporary name in download/
// and take their own name only when the archive and its signature are complete; a failed or stopped
// download leaves no part behind.
class UpdateClient : public QObject
{
    Q_OBJECT
public:
    UpdateClient(Tdm &dm, UpdateConfig config, QObject *parent = nullptr);

    // Fetches the version file and its signature; checkFinished() follows. Refused at once (through
    // checkFinished) when no address is set.
    void startCheck();
    // Fetches the component's archive and its signature; downloadFinished() follows.
    void startDownload(Component component);
    // Ends the running download (or check); its finished signal follows with aborted set.
    void stop();
    bool running() const;

    const UpdateConfig &config() const { return m_config; }
    TMyHTTP &versionHttp() { return m_http1; }
    TMyHTTP &archiveHttp() { return m_http2; }

    // The outcome of the last check or download.
    VersionFile versions;
    QString error; // empty after success
    bool aborted = false;
    Component current = Component::Program;

signals:
    void progress(qint64 totalSize, qint64 readed);
    void checkFinished(bool ok);
    void downloadFinished(bool ok);

private:
    bool prepare(TMyHTTP &http);
    void versionArrived();
    void checkFailed(const QString &text);
    void archiveArrived();
    void downloadFailed(bool abortUsed, const QString &text);
    QString partName(const QString &file) const;
    static QString abortedText();
    // A failure while the signature was fetched says so first.
    QString withSignatureNamed(const QString &file, const QString &text) const;

    Tdm &m_dm;
    UpdateConfig m_config;
    TMyHTTP m_http1; // the version file
    TMyHTTP m_http2; // the archives
    int m_step = 0;  // 0 the file itself, 1 its signature
    bool m_busy = false;
    bool m_stopping = false;
};

} // namespace updates

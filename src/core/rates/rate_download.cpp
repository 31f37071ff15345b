/*
 * Runs rate-list downloads as a Job. The daily mode fetches one list from the ECB when today's
 * year is 2009 or later, and from the NBS before that. The monthly mode fetches either one ECB
 * history file or a chain of NBS lists, one request per day. Each answer is parsed and its rows
 * are added to rows, and every requested URL goes into fetched. The ended event of each transfer
 * drives the next day or the end of the job. The failed flag left by the latest outcome decides
 * the job's result.
 */
#include "rates/rate_download.h"

#include "app/data_module.h"
#include "codelists/code_list_access.h"

#include <QTimer>

RateDownload::RateDownload(Tdm &dm, RateHosts hosts, QObject *parent)
    : Job(parent), m_dm(dm), m_hosts(std::move(hosts)), m_http(this)
{
    m_http.settings.caFile = m_hosts.caFile;
    // The whole list, also the history since 1999, comes in well under a minute on any line.
    m_http.settings.overallTimeoutMs = 60000;
    title = tr("Sťahovanie kurzového lístka");
    connect(&m_http, &TMyHTTP::progress, this,
            [this](qint64 totalSize, qint64 readed) { emit progress(readed, std::max<qint64>(totalSize, 0), status); });
    // A transfer error marks the job as failed; in the NBS chain, ended still moves on to the next
    // day.
    connect(&m_http, &TMyHTTP::error, this, [this](bool, const QString &text) {
        failed = true;
        setStatus(RateLists::errorText(text));
    });
    connect(&m_http, &TMyHTTP::doneString, this, [this](const QString &text) {
        const CodeListAccess access(m_dm);
        const auto country = [&access](const QString &code) { return access.GetCountry(code); };
        // The parser is chosen by mode: NBS with the current day, ECB with the period for monthly
        // lists, and ECB without a period for the daily list.
        RateParse parse = !m_ecbMode  ? RateLists::parseNbs(text, m_day)
                          : m_monthly ? RateLists::parseEcb(text, country, m_from, m_to)
                                      : RateLists::parseEcb(text, country);
        // An answer without XML is not a failure and leaves failed unchanged; only the daily
        // status is cleared.
        if (parse.noXml) {
            if (!m_monthly)
                setStatus(QString());
            return;
        }
        if (!parse.ok) {
            failed = true;
            setStatus(RateLists::errorText(parse.error));
            return;
        }
        // A good answer clears failed, so in the NBS chain only the latest day with an outcome
        // counts.
        failed = false;
        rows += parse.rows;
        if (!m_monthly || m_ecbMode)
            setStatus(QString());
    });
    // Each ended moves the NBS chain to the next day; for every other mode it ends the job.
    connect(&m_http, &TMyHTTP::ended, this, [this] {
        if (m_monthly && !m_ecbMode)
            fetchNextDay();
        else
            end();
    });
}

QString RateDownload::checkPeriod(const QDate &from, const QDate &to)
{
    // The start must be valid and no earlier than 1.1.1994; the end only has to be a valid date.
    if (!from.isValid() || from < QDate(1994, 1, 1))
        return tr("Obdobie od musí byť väčšie alebo rovné ako 1.1.1994");
    if (!to.isValid())
        return tr("Obdobie do musí byť zadané");
    return {};
}

bool RateDownload::begin()
{
    rows.clear();
    fetched.clear();
    failed = false;
    m_stop = false;
    // If the proxy settings are refused, the job fails and its end is delivered from the event
    // loop.
    if (const QString refusal = applyProxySettings(m_dm, m_http.settings); !refusal.isEmpty()) {
        failed = true;
        setStatus(RateLists::errorText(refusal));
        QTimer::singleShot(0, this, &RateDownload::end);
        return false;
    }
    return true;
}

void RateDownload::startDaily()
{
    if (isRunning())
        return;
    m_monthly = false;
    // The source for the daily list depends on the year of the data module's today.
    m_ecbMode = m_dm.today().year() >= 2009;
    start();
}

void RateDownload::startMonthly(bool eur, const QDate &from, const QDate &to, bool since1999)
{
    if (isRunning())
        return;
    m_monthly = true;
    m_ecbMode = eur;
    m_from = from;
    m_to = to;
    m_since1999 = since1999;
    start();
}

void RateDownload::run()
{
    // The day is cleared so that a daily NBS parse receives an invalid day.
    m_day = QDate();
    if (!begin())
        return;
    if (m_monthly) {
        fetchMonthly();
        return;
    }
    setStatus(tr("Prebieha sťahovanie kurzového lístka, čakajte..."));
    const QUrl url = m_ecbMode ? m_hosts.ecbDaily() : m_hosts.nbsDaily();
    fetched.append(url);
    m_http.GetString(url);
}

void RateDownload::fetchMonthly()
{
    if (m_ecbMode) {
        setStatus(tr("Prebieha sťahovanie kurzového lístka ECB, čakajte..."));
        const QUrl url = m_hosts.ecbHistory(m_since1999);
        fetched.append(url);
        m_http.GetString(url);
        return;
    }
    m_days = RateLists::nbsDays(m_from, m_to);
    fetchNextDay();
}

void RateDownload::fetchNextDay()
{
    if (m_stop || m_days.isEmpty()) {
        // A failure of the last day stays in the status line.
        if (!failed)
            setStatus(QString());
        end();
        return;
    }
    // Days are taken in the order nbsDays returned them.
    m_day = m_days.takeFirst();
    setStatus(tr("Prebieha sťahovanie kurzového lístka NBS, čakajte...") + QLatin1Char(' ') +
              m_day.toString(QStringLiteral("dd.MM.yyyy")));
    const QUrl url = m_hosts.nbsDay(m_day);
    fetched.append(url);
    // Started from the event loop so that the chain of days never nests inside a final event.
    QTimer::singleShot(0, this, [this, url] {
        // stop() may come while the request is still queued; no reply exists then, so the check
        // here is what ends the chain.
        if (m_stop)
            fetchNextDay();
        else
            m_http.GetString(url);
    });
}

void RateDownload::stop()
{
    m_stop = true;
    // Aborting a running transfer leads to ended, and fetchNextDay then sees the stop flag.
    m_http.Abort();
}

void RateDownload::end()
{
    // The job's result follows the failed flag, and a failure carries the status text.
    finish(failed ? JobResult::failed(status) : JobResult::done());
}

void RateDownload::setStatus(const QString &text)
{
    status = text;
    emit statusChanged(text);
    // The status is also sent as progress with zero counts.
    emit progress(0, 0, text);
}

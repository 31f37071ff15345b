#pragma once

#include "app/job.h"
#include "net/my_http.h"
#include "rates/rate_lists.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class Tdm;

// The download of the rate lists behind the daily and monthly windows and the command line, as a job: it
// fetches in the background, reads what came and reports through the status text and progress (bytes of
// the current file); nothing is stored here. It ends failed (with the status line's text) when the last
// list could not be used; cancel() ends it at once and the monthly loop fetches no further day.
class RateDownload : public Job
{
    Q_OBJECT
public:
    RateDownload(Tdm &dm, RateHosts hosts, QObject *parent = nullptr);

    // The daily list: the ECB's from 2009 on (by today's year), the national bank's before.
    void startDaily();
    // The rates of every day of [from, to]: the ECB's history (eur) or one national-bank file per weekday.
    void startMonthly(bool eur, const QDate &from, const QDate &to, bool since1999);

    // The refusal of a monthly period before anything is fetched, or empty.
    static QString checkPeriod(const QDate &from, const QDate &to);

    bool ecbMode() const { return m_ecbMode; }
    QList<RateRow> rows;
    QString status;      // the status line; "Chyba: ..." after a failure
    bool failed = false; // the last list could not be used
    QList<QUrl> fetched; // every address asked for, in order

    TMyHTTP &http() { return m_http; }

signals:
    void statusChanged(const QString &status);

protected:
    void run() override;
    void stop() override;

private:
    bool begin();
    void setStatus(const QString &text);
    void fetchMonthly();
    void fetchNextDay();
    void end();

    Tdm &m_dm;
    RateHosts m_hosts;
    TMyHTTP m_http;
    bool m_ecbMode = true;
    bool m_monthly = false;
    bool m_stop = false;
    bool m_since1999 = false;
    QDate m_from, m_to;
    QList<QDate> m_days;
    QDate m_day;
};

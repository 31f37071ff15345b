#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class Tdm;
struct HttpClientSettings;

// One rate read from a published list.
struct RateRow
{
    QString country;  // description shown in the grid
    QString code;     // currency code
    int quantity = 1; // whole units
    double rate = 0;  // rounded to three decimals
    QDate date;       // the day of the rate (monthly lists); invalid for the daily list
};

struct RateParse
{
    bool ok = false;
    bool noXml = false; // the answer carries no "<?xml": ignored without a message
    QString error;      // "XML chyba" or the parser's message
    QList<RateRow> rows;
};

// Where the rate lists are published: kolvexana.ini, section RATES.
struct RateHosts
{
    QString ecbHost = QStringLiteral("www.ecb.europa.eu");
    QString nbsHost = QStringLiteral("www.nbs.sk");
    bool nbsHttps = false;
    QString caFile; // [RATES] CAFILE, else [PORTAL] CAFILE

    static RateHosts read(const QString &iniPath);
    QUrl ecbDaily() const;
    QUrl ecbHistory(bool since1999) const;
    QUrl nbsDaily() const;
    QUrl nbsDay(const QDate &day) const;
};

// Parsing of the two publishers' formats. Names compare upper-cased; a rate that is not a positive number
// makes the whole list unusable ("XML chyba"), so nothing half-read is ever stored.
class RateLists
{
    Q_DECLARE_TR_FUNCTIONS(RateLists)
public:
    using CountryOf = std::function<QString(const QString &code)>;
    // The euro reference rates; with a period only days within it (bounds included) are kept, each row
    // carrying its day; without one the days are ignored.
    static RateParse parseEcb(const QString &text, const CountryOf &country, const QDate &from = {},
                              const QDate &to = {});
    // A daily list of the national bank (already decoded); rows carry day.
    static RateParse parseNbs(const QString &text, const QDate &day = {});
    // The weekdays of [from, to] that the national bank's lists exist for (before 2009).
    static QList<QDate> nbsDays(const QDate &from, const QDate &to);
    // The three-decimal value a grid shows and storing uses.
    static double roundRate(double rate);
    static QString rateText(double rate) { return QString::number(rate, 'f', 3); }
    // The status line text of a failed download: "Chyba: %1".
    static QString errorText(const QString &error);
    static QString xmlErrorText();
};

// The proxy of the working database's settings (verzia) for an HTTP client; returns an error text when
// the proxy cannot be used (one that needs a password is not supported yet).
QString applyProxySettings(Tdm &dm, HttpClientSettings &settings);

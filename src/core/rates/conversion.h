#pragma once

#include "app/outcome.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class Tdm;

// One rate offered by the conversion window.
struct TMena
{
    int id = 0;
    double mnozstvo = 0;
    double kurz = 0;
    QString kod;
    QString popis;
};

// The conversion choices kept while the program runs (crown and euro conversions apart).
struct TKurzPage
{
    int pageIndex = -1;
    int pageIndexEUR = -1;
    QDate datum;
    QDate datumEUR;
    QString kod1 = QStringLiteral("EUR");
    QString kod1EUR = QStringLiteral("USD");
    QString kod2 = QStringLiteral("EUR");
    QString kod2EUR = QStringLiteral("USD");

    explicit TKurzPage(const QDate &today = QDate::currentDate()) : datum(today), datumEUR(today) {}
};

class RateConversion
{
public:
    // The value in the national currency of v units of a foreign currency at quantity q and rate k:
    // euros are rounded up to whole euros (the euro reading: q EUR buy k units), crowns truncated
    // (q units cost k Sk). Noise of binary fractions below a millionth does not count.
    static double result(bool eur, double q, double k, double v);
    // The foreign amount that gives a result back (unrounded); 0 when the rate is unusable.
    static double valueFor(bool eur, double q, double k, double result);
    // The rows of the current list valid today, by code. A database error is the outcome's problem.
    static Outcome<QList<TMena>> current(Tdm &dm);
    // The rows of a monthly list issued on day and valid today, by code; the same.
    static Outcome<QList<TMena>> monthly(Tdm &dm, bool eur, const QDate &day);
    // The position of the row to select: the one at keepRow when there is one, else the remembered code,
    // else the first; -1 for an empty list.
    static int selection(const QList<TMena> &entries, int keepRow, const QString &rememberedCode);
};

#pragma once

#include "app/outcome.h"
#include "rates/rate_lists.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Tdm;

// The three rate tables of the working database.
enum class RateTable { Current, MonthlySkk, MonthlyEur };

QString rateTableName(RateTable table);

// One stored rate as the lists show it (description from cube when the code is known there).
struct StoredRate
{
    int id = 0;
    QString code;
    QString description;
    int quantity = 0;
    double rate = 0;
    QDate date; // issue day (monthly lists)
    QDate validFrom;
    QDate validTo;
};

class RateStore
{
public:
    explicit RateStore(Tdm &dm) : m_dm(dm) {}

    // The change of each read rate against the stored current rate valid today (per unit), or nothing
    // when there is none; with ecbMode only stored rates valid from 1.1.2009 on count. A database error is
    // the outcome's problem (also below).
    Outcome<QList<std::optional<double>>> dailyChanges(const QList<RateRow> &rows, bool ecbMode) const;
    // Stores a daily list into kurz as one transaction (ecbMode first removes rows begun before the euro);
    // returns the number of rows updated or inserted. Nothing is kept when it fails.
    Outcome<int> storeDaily(const QList<RateRow> &rows, bool ecbMode);
    // Stores a monthly list into kurzm or kurzmeur as one transaction.
    Outcome<int> storeMonthly(RateTable table, const QList<RateRow> &rows);

    // The rates of a list; for the monthly lists optionally only those of one issue day.
    QList<StoredRate> list(RateTable table, const QDate &day = {}) const;

private:
    Tdm &m_dm;
};

// Reading and storing the ECB's whole history since 1999 (about 6,800 days of some 30 currencies), in the
// structure of the published eurofxref-hist.xml, into the monthly euro list of a fresh data root.
#include "bench_support.h"
#include "rates/rate_lists.h"
#include "rates/rate_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <ctime>

namespace {

// Builds the XML text in memory: one dated Cube for each of `days` weekdays, each holding
// `currencies` rate entries.
QString history(int days, int currencies)
{
    static const char *codes[] = {"USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK",
                                  "CHF", "ISK", "NOK", "TRY", "AUD", "BRL", "CAD", "CNY", "HKD", "IDR",
                                  "ILS", "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope "
                                  "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                                  "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><gesmes:subject>"
                                  "Reference rates</gesmes:subject><gesmes:Sender><gesmes:name>European Central Bank"
                                  "</gesmes:name></gesmes:Sender><Cube>");
    // The loop walks backwards one day per pass, including the skipped weekend days, because the
    // for statement's step still runs after `continue`. d counts only the days actually written,
    // so the text always holds exactly `days` dated entries.
    QDate day(2026, 12, 11);
    for (int d = 0; d < days; day = day.addDays(-1)) {
        if (day.dayOfWeek() > 5)
            continue;
        text += QStringLiteral("<Cube time=\"%1\">").arg(day.toString(Qt::ISODate));
        for (int c = 0; c < currencies; ++c)
            text += QStringLiteral("<Cube currency=\"%1\" rate=\"%2\"/>")
                        .arg(QLatin1String(codes[c % 30]))
                        .arg(1.0 + c * 3.7 + (d % 97) / 1000.0, 0, 'f', 4);
        text += QStringLiteral("</Cube>\n");
        ++d;
    }
    return text + QStringLiteral("</Cube></gesmes:Envelope>");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString text = history(6800, 30);
    // Wall-clock and processor time: on a shared, loaded machine the processor time shows the work itself.
    QList<qint64> parseMs, storeMs, restoreMs, cpuMs;
    qsizetype rows = 0;
    // Each of the three runs opens a fresh data root, so the first store always meets an empty
    // list and the second always meets a full one.
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir dir;
        Tdm dm;
        if (!openShippedDataRoot(dir, dm))
            return 1;
        QElapsedTimer t;
        // The processor-time figure runs from before the parse to the end of the first store; the
        // second store is timed only by wall clock.
        const std::clock_t cpu = std::clock();
        t.start();
        // The date range covers every generated day, so no row is filtered out by date.
        const RateParse parse = RateLists::parseEcb(text, {}, QDate(1999, 1, 1), QDate(2026, 12, 31));
        parseMs << t.elapsed();
        rows = parse.rows.size();
        RateStore store(dm);
        t.start();
        store.storeMonthly(RateTable::MonthlyEur, parse.rows);
        storeMs << t.elapsed();
        // Clock ticks are turned into milliseconds, with integer division.
        cpuMs << (std::clock() - cpu) * 1000 / CLOCKS_PER_SEC;
        t.start(); // the second download of the same history updates every row
        store.storeMonthly(RateTable::MonthlyEur, parse.rows);
        restoreMs << t.elapsed();
    }
    // QString::size counts characters, which here equals bytes because the generated text is all
    // ASCII.
    std::printf("ECB history: %.1f MB, %lld rates\n", text.size() / 1e6, static_cast<long long>(rows));
    std::printf("parse: median %.0f ms\n", median(parseMs));
    std::printf("store into empty list: median %.0f ms\n", median(storeMs));
    std::printf("store over stored list: median %.0f ms\n", median(restoreMs));
    // This adds the two separate medians, so it need not match the median of any single run's
    // parse-plus-store.
    std::printf("parse + store: median %.0f ms wall-clock, %.0f ms processor time\n", median(parseMs) + median(storeMs),
                median(cpuMs));
    return 0;
}

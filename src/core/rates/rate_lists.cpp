/*
 * Reads the rate lists of the two publishers and builds the addresses they are fetched from.
 * RateHosts::read takes the hosts, the national bank's scheme and a CA file from an ini file,
 * falling back to built-in defaults. parseEcb and parseNbs both go through readList, which finds
 * the XML declaration, checks the root element and hands the first list element to a reader for
 * that publisher. An XML error or an unusable rate clears every row, so a list is used whole or
 * not at all. nbsDays lists the weekdays that need a national-bank file, and applyProxySettings
 * turns the stored proxy into an HTTP client proxy.
 */
#include "rates/rate_lists.h"

#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/settings_row.h"
#include "app/sqlvalue.h"
#include "net/my_http.h"

#include <QSqlQuery>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Compares qualified names without regard to case, so Cube and CUBE both match the upper-case
// names passed in. A prefixed name keeps its prefix in the comparison.
bool named(const QXmlStreamReader &xml, QLatin1String upperName)
{
    return xml.qualifiedName().compare(upperName, Qt::CaseInsensitive) == 0;
}

// Gives the value of the first attribute whose qualified name matches without regard to case.
// Callers read the empty result as a missing attribute.
QString attribute(const QXmlStreamAttributes &attributes, QLatin1String upperName)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName().compare(upperName, Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return {};
}

// A published number: "." as the decimal separator (a lone "," is taken as one too).
bool readNumber(QString text, double *value)
{
    text = text.trimmed();
    if (!text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = text.toDouble(&ok);
    // Infinity and NaN parse but are refused, so callers only get finite numbers.
    return ok && std::isfinite(*value);
}

// The day of an ECB cube: characters 1-4 year, 6-7 month, 9-10 day; invalid when unreadable.
QDate cubeDay(const QString &time)
{
    bool y = false, m = false, d = false;
    // Reads zero-based positions 0-3, 5-6 and 8-9, which is the yyyy-MM-dd layout. A non-numeric
    // part gives an invalid date, and so does a numeric but impossible one such as month 13.
    const QDate day(time.mid(0, 4).toInt(&y), time.mid(5, 2).toInt(&m), time.mid(8, 2).toInt(&d));
    return y && m && d ? day : QDate();
}

// The text from the first "<?xml" on; false when there is none.
bool fromDeclaration(const QString &text, QString *xml)
{
    // Text before the declaration is dropped. An answer without a declaration sets noXml instead
    // of an error.
    const qsizetype start = text.indexOf(QLatin1String("<?xml"));
    if (start < 0)
        return false;
    *xml = text.mid(start);
    return true;
}

// Calls read for each child element with the name (read consumes it); skips the others.
template <class F> void forEachChild(QXmlStreamReader &xml, QLatin1String name, F read)
{
    // readNextStartElement returns false at the parent's end tag, so the loop stays inside the
    // current element. read must consume its element to the end, or the next sibling is not found.
    while (xml.readNextStartElement()) {
        if (named(xml, name))
            read();
        else
            xml.skipCurrentElement();
    }
}

// The frame both publishers share: text from "<?xml" on, the document element root, its first child list
// whose children readRates reads. On any failure the result carries the error and no rows.
template <class F>
void readList(const QString &text, QLatin1String root, QLatin1String list, RateParse &result, F readRates)
{
    QString body;
    if (!fromDeclaration(text, &body)) {
        result.noXml = true;
        return;
    }
    QXmlStreamReader xml(body);
    bool found = false, badRate = false;
    // Only the document element is checked. A different root leaves found false, so the result
    // fails with the generic XML error text.
    if (xml.readNextStartElement() && named(xml, root)) {
        forEachChild(xml, list, [&] {
            // Later list elements with the same name are skipped, so only the first list is read.
            if (found) {
                xml.skipCurrentElement();
                return;
            }
            found = true;
            readRates(xml, badRate);
        });
    }
    // An existing list with no rates still counts as ok and yields no rows.
    result.ok = !xml.hasError() && found && !badRate;
    if (result.ok)
        return;
    // When the XML itself was malformed, the parser's message replaces the generic text.
    result.error = xml.hasError() ? xml.errorString() : RateLists::xmlErrorText();
    result.rows.clear();
}

QString hostOf(const IniFile &ini, const QString &key, const QString &def)
{
    // A blank ini value falls back to the default host.
    const QString value = ini.read(QStringLiteral("RATES"), key).trimmed();
    return value.isEmpty() ? def : value;
}

} // namespace

RateHosts RateHosts::read(const QString &iniPath)
{
    const IniFile ini(iniPath);
    RateHosts hosts;
    hosts.ecbHost = hostOf(ini, QStringLiteral("ECB_HOST"), hosts.ecbHost);
    hosts.nbsHost = hostOf(ini, QStringLiteral("NBS_HOST"), hosts.nbsHost);
    // Only the exact text 1 switches the national bank to https; any other value keeps http.
    hosts.nbsHttps = ini.read(QStringLiteral("RATES"), QStringLiteral("NBS_HTTPS")).trimmed() == QLatin1String("1");
    hosts.caFile = ini.read(QStringLiteral("RATES"), QStringLiteral("CAFILE"));
    // The RATES section's CA file wins, and the PORTAL one is read only when it is empty.
    if (hosts.caFile.isEmpty())
        hosts.caFile = ini.read(QStringLiteral("PORTAL"), QStringLiteral("CAFILE"));
    return hosts;
}

QUrl RateHosts::ecbDaily() const
{
    return QUrl(QStringLiteral("https://") + ecbHost + QStringLiteral("/stats/eurofxref/eurofxref-daily.xml"));
}

QUrl RateHosts::ecbHistory(bool since1999) const
{
    return QUrl(QStringLiteral("https://") + ecbHost +
                (since1999 ? QStringLiteral("/stats/eurofxref/eurofxref-hist.xml")
                           : QStringLiteral("/stats/eurofxref/eurofxref-hist-90d.xml")));
}

QUrl RateHosts::nbsDaily() const
{
    return QUrl((nbsHttps ? QStringLiteral("https://") : QStringLiteral("http://")) + nbsHost +
                QStringLiteral("/KL/AKTKLSL.XML"));
}

QUrl RateHosts::nbsDay(const QDate &day) const
{
    // The directory holds the four-digit year and the file name holds yyMMdd, one file per day.
    return QUrl((nbsHttps ? QStringLiteral("https://") : QStringLiteral("http://")) + nbsHost +
                QStringLiteral("/_img/Documents/KL/KLSL") + day.toString(QStringLiteral("yyyy")) +
                QStringLiteral("/KL") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".XML"));
}

double RateLists::roundRate(double rate)
{
    // For example, 1.23456 * 1000 = 1234.56 rounds to 1235, which gives 1.235. std::round sends
    // halves away from zero.
    return std::round(rate * 1000.0) / 1000.0;
}

QString RateLists::errorText(const QString &error)
{
    return tr("Chyba: %1").arg(error);
}

QString RateLists::xmlErrorText()
{
    return tr("XML chyba");
}

RateParse RateLists::parseEcb(const QString &text, const CountryOf &country, const QDate &from, const QDate &to)
{
    RateParse result;
    // Without either bound every cube is kept and rows carry no day, which is the daily case. A
    // single bound limits only its own side.
    const bool period = from.isValid() || to.isValid();
    // Caches the country lookup per code, so country runs once per currency even across many days.
    QHash<QString, QString> countries;
    readList(text, QLatin1String("GESMES:ENVELOPE"), QLatin1String("CUBE"), result,
             [&](QXmlStreamReader &xml, bool &badRate) {
                 forEachChild(xml, QLatin1String("CUBE"), [&] {
                     const QDate day = cubeDay(attribute(xml.attributes(), QLatin1String("TIME")));
                     // With a period, a cube whose time is unreadable is dropped; without a period
                     // it is kept.
                     const bool keep =
                         !period || (day.isValid() && (!from.isValid() || day >= from) && (!to.isValid() || day <= to));
                     if (!keep) {
                         xml.skipCurrentElement();
                         return;
                     }
                     forEachChild(xml, QLatin1String("CUBE"), [&] {
                         const QXmlStreamAttributes attributes = xml.attributes();
                         const QString code = attribute(attributes, QLatin1String("CURRENCY"));
                         double rate = 0;
                         // Inner cubes without a currency are skipped silently. A code with an
                         // unreadable or non-positive rate still appends a row, but badRate makes
                         // readList discard every row.
                         if (!code.isEmpty()) {
                             if (!readNumber(attribute(attributes, QLatin1String("RATE")), &rate) || rate <= 0)
                                 badRate = true;
                             auto known = countries.find(code);
                             if (known == countries.end())
                                 known = countries.insert(code, country ? country(code) : QString());
                             result.rows.append({*known, code, 1, roundRate(rate), period ? day : QDate()});
                         }
                         xml.skipCurrentElement();
                     });
                 });
             });
    return result;
}

RateParse RateLists::parseNbs(const QString &text, const QDate &day)
{
    RateParse result;
    readList(text, QLatin1String("NBSDAILYFXRATELIST"), QLatin1String("RATELIST"), result,
             [&](QXmlStreamReader &xml, bool &badRate) {
                 // The children of each RATE are matched by name in any order. Unknown children
                 // are skipped, and a repeated child overwrites the earlier text.
                 forEachChild(xml, QLatin1String("RATE"), [&] {
                     QString country, code, amount, value;
                     while (xml.readNextStartElement()) {
                         QString *target = named(xml, QLatin1String("COUNTRY"))   ? &country
                                           : named(xml, QLatin1String("CCYCODE")) ? &code
                                           : named(xml, QLatin1String("AMOUNT"))  ? &amount
                                           : named(xml, QLatin1String("VALUE"))   ? &value
                                                                                  : nullptr;
                         if (target)
                             *target = xml.readElementText(QXmlStreamReader::SkipChildElements);
                         else
                             xml.skipCurrentElement();
                     }
                     double quantity = 0, rate = 0;
                     // Entries without a usable amount or code are dropped without failing the
                     // list. Amount 0.4 rounds to 0 and is dropped, while 99.6 becomes quantity
                     // 100. Only a bad value on an otherwise usable entry makes the whole list
                     // unusable.
                     if (!readNumber(amount, &quantity) || std::round(quantity) <= 0 || code.trimmed().isEmpty())
                         return;
                     if (!readNumber(value, &rate) || rate <= 0)
                         badRate = true;
                     result.rows.append({country.trimmed(), code.trimmed(), static_cast<int>(std::round(quantity)),
                                         roundRate(rate), day});
                 });
             });
    return result;
}

QList<QDate> RateLists::nbsDays(const QDate &from, const QDate &to)
{
    QList<QDate> days;
    const QDate euro(2009, 1, 1);
    // The loop stops at the euro constant, at an invalid date or past to. An invalid from, or a
    // from after to, gives an empty list.
    for (QDate d = from; d.isValid() && d <= to && d < euro; d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            days.append(d);
    return days;
}

QString applyProxySettings(Tdm &dm, HttpClientSettings &settings)
{
    const ProgramSettings stored = ProgramSettings::read(dm.db());
    // Without a stored proxy, settings.proxy is set explicitly to NoProxy.
    if (!stored.proxy) {
        settings.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
        return {};
    }
    // A proxy that needs a login returns the refusal text and leaves settings.proxy as it was.
    if (stored.proxyAuth)
        return RateLists::tr("Proxy server s prihlásením menom a heslom zatiaľ nie je podporovaný");
    settings.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, stored.proxyHost, static_cast<quint16>(stored.proxyPort));
    return {};
}

/*
 * Maps help topic numbers to the window classes they describe and to each topic's HTML page file.
 * One table drives both topics(), in table order, and topicOfWindow(), through a lookup built from
 * it on first use. pageFile builds the path from the translated folder name, and
 * missingPageMessage checks that path.
 */
#include "app/help.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace help {

namespace {

// One table row: a topic and the windows whose help opens on it. An empty list means the topic is
// reached only from the contents.
struct TopicWindows
{
    int topic;
    QStringList windows; // class names of the windows the page describes
};

const QList<TopicWindows> &table()
{
    // Built once, on the first call; the row order is the order topics() returns.
    static const QList<TopicWindows> t = {
        {kMainWindow, {QStringLiteral("Tmain_f")}},
        {kLogin, {QStringLiteral("Tlogin_f")}},
        {kPasswordChange, {QStringLiteral("Tzmenahesla_f")}},
        {kUnitSwitch, {}},
        {400, {QStringLiteral("Tprehlad_f"), QStringLiteral("Toprava_f")}},
        {410, {QStringLiteral("Tzapis_f"), QStringLiteral("TzmenaDialog")}},
        {420, {QStringLiteral("Tpolozka_f")}},
        {430,
         {QStringLiteral("Tmessage_f"), QStringLiteral("Tmessagez_f"), QStringLiteral("Tmessage9950_f"),
          QStringLiteral("Tkumpopis_f"), QStringLiteral("Tkumpol_f")}},
        {440, {QStringLiteral("Tcopyform_f"), QStringLiteral("Tsetfaktura_f"), QStringLiteral("Tfaktura_f")}},
        {460, {QStringLiteral("Tobrat_f"), QStringLiteral("Tprah9950_f")}},
        {600, {QStringLiteral("Txml_f")}},
        {610, {QStringLiteral("Todoslat_f"), QStringLiteral("Tweblogin_f")}},
        {620, {QStringLiteral("Txmlread_f")}},
        {630, {QStringLiteral("Txlsimport_f")}},
        {700, {QStringLiteral("Tzostavy_f")}},
        {800, {QStringLiteral("Taktual2_f"), QStringLiteral("Tabout_f"), QStringLiteral("Thistoria_f")}},
        {kUsers, {QStringLiteral("Tuzivatel_f"), QStringLiteral("Tciselnik_f")}},
        {kUnits, {QStringLiteral("Tsubjekt_f")}},
        {kAssignments, {QStringLiteral("Tpriradenie_f"), QStringLiteral("Tobdobie_f"), QStringLiteral("Tvyber_f")}},
        {kLocalTariff, {QStringLiteral("Tlcs_f")}},
        {kTemplates, {QStringLiteral("Tlpolozka_f"), QStringLiteral("Tlpolozkauloz_f")}},
        {560, {QStringLiteral("Tcs_f"), QStringLiteral("Tmj_f")}},
        {kCurrentRates, {QStringLiteral("RateEditWindow")}},
        {575, {QStringLiteral("RateDownloadWindow")}},
        {kMonthlyRatesSkk, {}},
        {kMonthlyRatesEur, {}},
        {590, {QStringLiteral("Tmena_f")}},
        {370, {}},
        {380, {QStringLiteral("Tnastavenia_f")}},
        {390, {QStringLiteral("Ttemy_f")}},
    };
    return t;
}

} // namespace

QList<int> topics()
{
    QList<int> result;
    for (const auto &t : table())
        result << t.topic;
    return result;
}

int topicOfWindow(const QString &className)
{
    // Built once from table(); if a class name appeared under two topics, the later row would win.
    static const QHash<QString, int> byWindow = [] {
        QHash<QString, int> h;
        for (const auto &t : table())
            for (const QString &window : t.windows)
                h.insert(window, t.topic);
        return h;
    }();
    // Unknown class names fall back to kMainWindow (100).
    return byWindow.value(className, kMainWindow);
}

QString pageFile(int topic)
{
    // The folder is one of the interface texts: the English texts name help/en.
    const QString folder = QCoreApplication::translate("Help", "help");
    // Topic 410 with the Slovak texts gives <resource folder>/help/410.html.
    return QDir(startup::resourceFolder()).filePath(folder + QStringLiteral("/%1.html").arg(topic));
}

std::optional<QString> missingPageMessage(int topic)
{
    const QString file = pageFile(topic);
    // isFile, so a folder of that name counts as missing.
    if (QFileInfo(file).isFile())
        return std::nullopt;
    // Native separators, so the path reads the way the platform writes it.
    return QCoreApplication::translate("Help", "Neexistuje súbor s nápovedou ") + QDir::toNativeSeparators(file);
}

} // namespace help

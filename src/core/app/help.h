#pragma once

#include <QList>
#include <QString>
#include <optional>

// Help pages: one HTML page per topic number in the folder "help" beside the program (the English pages
// in "help/en"). Page 100 (the main window) holds the table of contents.
namespace help {
inline constexpr int kMainWindow = 100;
inline constexpr int kLogin = 310;
inline constexpr int kPasswordChange = 320;
inline constexpr int kUnitSwitch = 330;
inline constexpr int kUsers = 510;
inline constexpr int kUnits = 520;
inline constexpr int kAssignments = 530;
inline constexpr int kLocalTariff = 540;
inline constexpr int kTemplates = 550;
inline constexpr int kCurrentRates = 570;
inline constexpr int kMonthlyRatesSkk = 580;
inline constexpr int kMonthlyRatesEur = 585;

// Every topic number that has a page, in the order of the table of contents.
QList<int> topics();
// The topic of a window by its class name; the main window's (the table of contents) for a window
// that has no page of its own.
int topicOfWindow(const QString &className);

QString pageFile(int topic);
// "Neexistuje súbor s nápovedou " + the file name when the page is missing.
std::optional<QString> missingPageMessage(int topic);
} // namespace help

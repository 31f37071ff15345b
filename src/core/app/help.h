#pragma once

#include <QString>
#include <optional>

// Help pages: one HTML page per topic number in the folder "help" beside the program.
namespace help {
inline constexpr int kMainWindow = 100;
inline constexpr int kLogin = 310;
inline constexpr int kPasswordChange = 320;

QString pageFile(int topic);
// "Neexistuje súbor s nápovedou " + the file name when the page is missing.
std::optional<QString> missingPageMessage(int topic);
} // namespace help

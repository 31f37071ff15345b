#pragma once

#include <QString>
#include <optional>

// Reading numbers from import files. Blanks and no-break spaces are dropped; a decimal comma is read as
// a decimal point ("1 234,50" is 1234.5); where both a comma and a point appear, the earlier one separates
// thousands ("1,234.50", "1.234,50"). An empty text is 0. Nothing for a text that is not a finite number.
std::optional<double> ParseImportNumber(const QString &text);

// A whole number (header cells): nothing for a text that is not one.
std::optional<int> ParseImportWhole(const QString &text);

#pragma once

#include <QString>

// The VAT number of a reporting unit: "SK", a digit 1-9, nine digits 0-9, and the ten-digit number
// after "SK" divisible by 11.
bool IsValidUnitVat(const QString &dic);

#pragma once

#include "codelists/code_list_access.h" // MonthCondition

#include <QStringView>

class Tdm;

// Commodity codes that are conventions rather than tariff positions, and the yearly value threshold.
// Codes are compared exactly (8-character digit strings as stored in kod).

// "99500000": small consignments below the threshold.
bool IsCode9950(QStringView code);
// Begins with "98" or "99" and is not "99500000".
bool IsCode98or99(QStringView code);
// Ship and aircraft stores: 99302400, 99302700, 99309900 (9930) and 99312400, 99312700, 99319900 (9931).
bool IsStoresCode(QStringView code);
bool IsStoresCode9930(QStringView code);
bool IsStoresCode9931(QStringView code);
// Electricity (27160000) from 2006: no net mass.
bool IsElectricity(QStringView code, int year);
// From 2005: "9880" + a chapter 01-97 + "00".
bool Is9880(QStringView code, int year);
// 2005-2021: "9960" + a tariff heading (not 98.., 99..) of which some code is in the year's tariff in the month.
// Raises SqlError on a database error.
bool Is9960(const CodeListAccess &access, QStringView code, int year, int month);

// The value threshold of one item for a year: prah - 1 for a threshold in euro, prah for one in crowns,
// 200 when the year has no row. Raises SqlError on a database error.
double Limit(Tdm &dm, int year);
// True when some prah row of the year (of any year for 0) allows simplified declarations.
bool IsSimplifiedAllowed(Tdm &dm, int year);

// Whole part plus the sign of the fractional part: 12.01 -> 13, -12.5 -> -13.
double RoundUpWhole(double x);
// Net mass in whole kilograms: at least 1; halves round up (12.49 -> 12, 12.5 -> 13).
double RoundMassKg(double x);

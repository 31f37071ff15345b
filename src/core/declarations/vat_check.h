#pragma once

#include <QStringView>

// Checks of a partner's VAT identification number ("SK1234567890"): the two-letter prefix of a member state
// and its national part. The number is trimmed and upper-cased first; an empty number passes both.
// brexit: "GB" is no longer a valid country for the declaration's year; GB numbers are then refused,
// XI numbers (Northern Ireland) are not.
// Pure functions: no state, no database, no exceptions, no allocation.

// The number has the shape of its prefix's rule.
bool IsPartnerIdFormat(QStringView number, bool brexit);
// The number passes its prefix's check digit or letter (call after IsPartnerIdFormat).
bool IsPartnerIdValid(QStringView number, bool brexit);

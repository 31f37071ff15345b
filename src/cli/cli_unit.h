#pragma once

#include <QString>

class Tdm;

namespace cli {

// Makes the unit given as DIC or DIC/OJ (one of the logged-in user's valid units) the session's unit.
// On failure prints the message on standard error and returns false.
bool selectUnit(Tdm &dm, const QString &unit);

} // namespace cli

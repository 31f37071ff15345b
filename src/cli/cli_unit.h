#pragma once

#include <QString>

class Tdm;

namespace cli {

struct Context;

// Opens the data root, checks that a user is logged in and makes the unit given as DIC or DIC/OJ (one of his
// valid units) the session's unit. The same for every command: on failure prints the message on standard
// error and returns nullptr.
Tdm *openUnit(Context &ctx, const QString &unit);

// Opens the data root for a logged-in user of priority 1 (the gate of the users and units lists); on
// failure prints the message on standard error and returns nullptr.
Tdm *openAsSuperuser(Context &ctx);

} // namespace cli

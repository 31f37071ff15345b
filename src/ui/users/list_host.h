#pragma once

#include "users/sort_memory.h"

#include <QList>
#include <functional>

// What the list windows need from the main window: the priority gate, the refresh of the session after
// users, units or assignments changed, and the sort memory of the run.
struct ListHost
{
    std::function<bool(const QList<int> &priorities)> checkRight;
    std::function<void(int iduzivatel)> refreshLogin;
    TSort *sort = nullptr;
};

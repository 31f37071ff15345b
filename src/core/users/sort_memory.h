#pragma once

#include <QList>

// Remembers, for the run, the sort column last chosen in each list window: triples of window kind
// (0 code-list window, 1 assignment window, 2 any other), list number (the window's tag) and column.
class TSort
{
public:
    enum Kind { CodeListWindow = 0, AssignmentWindow = 1, OtherWindow = 2 };

    void StoreSortItemId(int kind, int list, int column)
    {
        for (Item &item : m_items) {
            if (item.kind == kind && item.list == list) {
                item.column = column;
                return;
            }
        }
        m_items.append({kind, list, column});
    }
    int FindSortItemId(int kind, int list) const
    {
        for (const Item &item : m_items)
            if (item.kind == kind && item.list == list)
                return item.column;
        return 0;
    }

private:
    struct Item
    {
        int kind;
        int list;
        int column;
    };
    QList<Item> m_items;
};

#pragma once

#include "app/outcome.h"
#include "declarations/declaration_records.h"
#include "declarations/item_store.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

class Prompter;
class Tdm;

// One line of the overview: a declaration of the current reporting unit.
struct OverviewRow
{
    QString maxdzmena; // 'YYYY-MM-DD HH:MM:SS' or empty
    QString maxdodosl;
    int por_cislo = 0;
    int nrok = 0;
    int nmesiac = 0;
    QString pobocka;
    QString typ_hlasenia;
    int stav = 0;
    QString th; // the flow's name
};

// How the declaration window is to be opened for a correction.
struct CorrectionStart
{
    bool changesMade = false;
    bool nul = false;
};

// The declarations of the current reporting unit, filtered and sorted, with the commands on one of them.
// As a table model it shows the overview's six columns.
class DeclarationOverview : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum FlowFilter { FlowDispatches = 0, FlowArrivals = 1, FlowAll = 2 };
    enum StateFilter { StateUnsent = 0, StateSent = 1, StateAll = 2 };
    enum SortOrder { SortNumber = 0, SortChanged = 1, SortSent = 2 };
    enum Column { ColFlow, ColMonth, ColYear, ColNumber, ColChanged, ColSent, ColumnCount };
    // Choices of the "Oprava hlásenia" dialog.
    enum CorrectionChoice { CorrectionClosed = -1, CorrectionReopen = 0, CorrectionNew = 1 };

    DeclarationOverview(Tdm &dm, Prompter &prompter, QObject *parent = nullptr);

    int flowFilter() const { return m_flow; }
    int stateFilter() const { return m_state; }
    int sortOrder() const { return m_sort; }
    // Each setter only records the position; refresh() runs the query.
    void setFlowFilter(int f) { m_flow = f; }
    void setStateFilter(int s) { m_state = s; }
    void setSortOrder(int s) { m_sort = s; }

    // The statement of the list with the current filters and order.
    QString sql() const;
    // Runs the query again; after a database error the list stays as it was.
    Result refresh();
    const QList<OverviewRow> &rows() const { return m_rows; }
    DeclarationKey keyOf(int row) const;

    // The row of the declaration in HlId (all six values equal), or -1.
    int locate(const THlId &id) const;
    // The first row matching the search text under the current order, or -1.
    int search(const QString &text) const;
    // "3/5/2024" -> sequence number, month, year (parts that are not integers give 0).
    static void parseNumberSearch(const QString &text, int &number, int &month, int &year);

    // The selection written by the commands and by the declaration window.
    THlId HlId;
    // Moves the filters not on "všetky" to the positions remembered in HlId (after the declaration window
    // reported that the declaration's flow or state changed).
    void applyBoxesChanged();

    // Commands on a row. Each is ok when it was done; it fails with no problem when it stopped on a refusal or
    // question (told through the prompter, or no row), and with the database error as its problem (nothing
    // written) when the database failed.
    // "&Detaily": ok when the declaration window may open in view mode.
    Result details(int row);
    // "&Opraviť": the dialog is asked through choose(); when the window may open, its flags.
    Outcome<CorrectionStart> correct(int row, const std::function<int()> &choose);
    // "Z&rušiť": replaces a sent declaration by an unsent cancellation header; sets HlId.
    Result cancel(int row);
    // "Z&mazať": deletes the declaration and its cumulation sources.
    Result remove(int row);
    // "Označiť hlásenie ako odoslané": marks an unsent declaration as sent; sets HlId.
    Result markSent(int row);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    std::optional<DeclarationState> readState(const DeclarationKey &key) const
    {
        return ReadDeclarationState(m_dm, key);
    }
    void deleteDeclaration(const DeclarationKey &key);
    QString shownDate(const QString &stored) const;

    Tdm &m_dm;
    Prompter &m_prompter;
    int m_flow = FlowDispatches;
    int m_state = StateUnsent;
    int m_sort = SortNumber;
    QList<OverviewRow> m_rows;
};

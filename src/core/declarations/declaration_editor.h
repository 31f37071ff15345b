#pragma once

#include "app/outcome.h"
#include "declarations/declaration_records.h"
#include "declarations/item_store.h"

#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QVector>
#include <functional>
#include <optional>

class Prompter;
class Tdm;

// The items of a declaration, with the columns of its flow and kind. Changed and deleted items of a
// correction (stavpol 2) are painted peach.
class DeclarationItemsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColPolozka,
        ColKod,
        ColSuma,
        ColStodosl,
        ColRegurc,
        ColSturc,
        ColPartnerid,
        ColRegpov,
        ColHmotnost,
        ColMnozstvo,
        ColObchod1,
        ColObchod2,
        ColDoprava,
        ColDodpodm,
        ColStpov
    };
    explicit DeclarationItemsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Reads the items of the declaration (header rows without an item number are not items).
    void load(Tdm &dm, const DeclarationKey &key, bool simplified);
    void clear();
    const QVector<ItemRow> &rows() const { return m_rows; }
    const QList<Column> &columns() const { return m_columns; }
    int rowOfId(qint64 id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<ItemRow> m_rows;
    QList<Column> m_columns;
};

struct DeclarationTotals
{
    double suma = 0;
    double mnozstvo = 0;
    double hmotnost = 0;
};

// A number given to a new declaration before anything is written under it: held until it is let go (or the
// holder ends), so that another window, or another workstation sharing a server database, is given the next
// one instead of the same.
class ReservedNumber
{
public:
    ReservedNumber() = default;
    ReservedNumber(const ReservedNumber &) = delete;
    ReservedNumber &operator=(const ReservedNumber &) = delete;
    ~ReservedNumber();
    // Lets the number held before go and holds the first number from `from` on that nobody else holds; that
    // number. Throws SqlError.
    int take(const QSqlDatabase &db, const QString &scope, int from);
    void release();

private:
    QSqlDatabase m_db;
    QString m_scope;
    int m_number = 0;
};

// The declaration window's state and commands: a new declaration's header, loading a declaration, the item
// commands, the change of number and month, and the closing rules of corrections.
class DeclarationEditor
{
public:
    enum Mode { ModeNew = 0, ModeView = 1, ModeCorrection = 2 };
    enum class HeaderField { None, Flow, Year, Month };
    struct HeaderResult
    {
        bool ok = false;
        HeaderField focus = HeaderField::None;
    };
    enum class ChangeResult { Invalid, Refused, Done };
    // The reporting unit's obligations: 0 full, 1 simplified, 2 none.
    struct UnitObligation
    {
        int zjedno = 2;
        int zjednp = 2;
        int forFlow(const QString &flow) const { return flow == FlowDispatch ? zjedno : zjednp; }
    };

    DeclarationEditor(Tdm &dm, Prompter &prompter, int mode);

    // Every command below runs inside its own boundary: a database error is the outcome's problem (its write
    // undone, the editor's state as before). Refusals and questions go through the prompter; a command that
    // stopped on one fails with no problem, so that nothing is shown twice.

    // A new declaration's period: this month, or the previous one up to the 15th.
    static QDate presetPeriod(const QDate &today);
    // The flow a new declaration starts with: the only one the unit must report, else none.
    static QString presetFlow(const UnitObligation &unit);
    Outcome<UnitObligation> unitObligation() const;

    // "Priradiť por.číslo": checks the header, assigns the next sequence number and loads the declaration.
    // A refusal is a header result that is not ok, with the field to correct.
    Outcome<HeaderResult> assignNumber(const QString &flow, const QString &yearText, const QString &monthText);
    // "Nulové hlásenie": writes a nil declaration for the period.
    Outcome<HeaderResult> writeNil(const QString &flow, const QString &yearText, const QString &monthText);

    // Modes 1 and 2: loads the declaration; nul = it is a nil declaration opened for correction.
    Result open(const DeclarationKey &key, bool nul);
    // Reads the items and the totals again.
    Result reloadItems();

    // Item commands. Each sets ChangesMade when it changed something.
    Result itemSaved(); // an item was inserted or changed through the item window
    // "Z&mazať položku"; the row to move to afterwards (the kept deletion record), or 0.
    Outcome<qint64> deleteItem(qint64 idhlasenie);
    // "&Kopírovať položku"; the new row's id.
    Outcome<qint64> copyItem(qint64 idhlasenie);
    // "Zmeniť por.číslo" and "Zmeniť obdobie" with the dialog's text.
    Outcome<ChangeResult> changeNumber(const QString &text);
    Outcome<ChangeResult> changePeriod(const QString &text);
    // The close request and the closing rules; a failure keeps the window open.
    Result close();

    Outcome<int> cumulatedSources(qint64 idhlasenie) const;
    Outcome<DeclarationTotals> totals() const;

    bool canAddItems() const { return m_mode != ModeView && loaded && shownCorrection <= 0; }
    bool canCopy(int polozka) const { return canAddItems() && polozka != 0; }
    bool canChangeHeader() const { return m_mode == ModeCorrection && loaded && shownCorrection == 0; }
    int mode() const { return m_mode; }
    Tdm &dm() const { return m_dm; }
    DeclarationItemsModel &items() { return m_items; }

    THl FHl;
    TNul NulRec;
    THlId HlId; // written for the overview
    DeclarationCodeLists lists;
    int shownCorrection = 0;
    bool loaded = false;
    bool nul = false;
    bool ChangesMade = false;
    bool BoxesChanged = false;

private:
    UnitObligation readObligation() const;
    // Checks the header inside the SQL boundary; when it passes, `then` goes on with its year and month.
    Outcome<HeaderResult> withHeader(const QString &flow, const QString &yearText, const QString &monthText,
                                     const std::function<HeaderResult(int year, int month)> &then);
    HeaderResult checkHeader(const QString &flow, const QString &yearText, const QString &monthText, int &year,
                             int &month);
    // A statement over the rows of the unit, flow and month (head: "SELECT ..."; extra: further conditions).
    QSqlQuery monthQuery(const QString &head, const QString &flow, int year, int month, const QString &extra) const;
    // The next free number of the unit, flow and month, held for this window (see ReservedNumber).
    int nextNumber(const QString &flow, int year, int month);
    int countInMonth(const QString &flow, int year, int month, const QString &extra, int zjedn = -1) const;
    void load();
    void loadItems();
    void touch(const DeclarationKey &key);
    // changeNumber and changePeriod: the declaration moves to target when no other has its key.
    Outcome<ChangeResult> rekey(const DeclarationKey &target, const QString &taken);

    Tdm &m_dm;
    Prompter &m_prompter;
    int m_mode;
    DeclarationItemsModel m_items;
    ReservedNumber m_reserved;
};

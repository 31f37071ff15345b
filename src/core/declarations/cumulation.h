#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class Tdm;
class Prompter;

// The remembered answer to the cumulation questions; the values are those of the buttons that give them.
enum class AnswerState { Yes = 6, YesToAll = 12, No = 2, NoToAll = 7 };

// One group of items with equal statistical data (and, inside the engine, one item read from a row).
struct TKumul
{
    bool Calculated = false;  // the totals are known for the current pass
    bool Code9950 = false;    // a "99500000" group: small items of one member state
    bool JustOne9950 = false; // a "99500000" group formed from a single item so far
    QString Memo;             // description of the resulting item (empty = none)
    QString kod;              // "0" while the group is set aside as below the threshold
    QString stodosl, regurc, stpov, obchod1, obchod2, dodpodm, doprava, partnerid;
    QString kodkum; // the real code while kod is "0"
    QString sturc, regpov;
    QString typ_hlasenia, subjekt;
    int nrok = 0, nmesiac = 0, por_cislo = 0;
    QString pobocka;
    double suma = 0, mnozstvo = 0, hmotnost = 0;
    int key = -1; // inside the engine: the flow key of an ordinary group
};

// What a cumulation question shows about a group: the two lines and the read-only details.
struct KumQuestion
{
    bool dispatch = false;   // typ_hlasenia "O"
    bool simplified = false; // zjedn other than 0
    QString line1, line2;
    QString kod, memberStateLabel, memberState, regionLabel, region, obchod, dodpodm, doprava, stpov, partnerid;
    QList<double> values; // simplified declarations: the values of the group's items ("Viac info")
};

// Display texts ("code-description") of the code lists of a declaration year, rows valid today. A list that
// cannot be read stays empty: the texts only explain codes.
struct KumCodeTexts
{
    QHash<QString, QString> krajina, krajinav, region, doprava, dodpodm;
    QHash<QString, QString> obchod; // key "kod1,kod2"
    static KumCodeTexts load(Tdm &dm, int year);
    QString obchodText(const QString &kod1, const QString &kod2) const
    {
        return obchod.value(kod1 + QLatin1Char(',') + kod2);
    }
};

// A source item of a cumulated item (a kumulacia row).
struct KumulaciaRow
{
    int polozka = 0;
    QString opis, kod;
    double suma = 0;
    QString stodosl, sturc, regurc, regpov, stpov;
    double hmotnost = 0, mnozstvo = 0;
    QString obchod1, obchod2, doprava, dodpodm, faktura, poznamka, partnerid;
};
// "Kumulované položky": the source items of the resulting item idhl, the year of its declaration (0 when it
// is gone) and the code texts of that year; a database error is the outcome's problem.
struct CumulatedSources
{
    QList<KumulaciaRow> rows;
    int year = 0;
    KumCodeTexts texts;
};
Outcome<CumulatedSources> ReadCumulatedSources(Tdm &dm, qint64 idhl);

// One item of a group, shown when the description of the resulting item is asked for.
struct KumPopisRow
{
    QString opis;
    double suma = 0, mnozstvo = 0, hmotnost = 0;
};

// The questions of a cumulation run. The windows implement them with dialogs, the command line with
// fixed answers, the tests with a script.
class CumulationAsker
{
public:
    virtual ~CumulationAsker() = default;
    // Whether to merge one group (full declarations: question with details, simplified: with the values).
    virtual AnswerState askGroup(const KumQuestion &question) = 0;
    // The description of a full-declaration group; nothing when the user cancels (the group is dropped).
    virtual std::optional<QString> askDescription(const KumQuestion &question, const QList<KumPopisRow> &rows,
                                                  const QString &initial) = 0;
    // Whether to fold the items below the threshold into "99500000" (periods before 2022).
    virtual bool askThreshold(const QString &line1, const QString &line2) = 0;
};

// Fixed answers: every group "Áno všetkým", the threshold question as given, the first item's description.
class FixedCumulationAnswers : public CumulationAsker
{
public:
    explicit FixedCumulationAnswers(bool foldSmall) : m_foldSmall(foldSmall) {}
    AnswerState askGroup(const KumQuestion &) override { return AnswerState::YesToAll; }
    std::optional<QString> askDescription(const KumQuestion &, const QList<KumPopisRow> &rows,
                                          const QString &initial) override;
    bool askThreshold(const QString &, const QString &) override { return m_foldSmall; }

private:
    bool m_foldSmall;
};

// The identity of an unsent declaration of a kind, as the engine takes it.
THlIdent identOf(const DeclarationKey &key, int zjedn);

// The command "Kumulovať" on one declaration: refuses sent, corrected, nil and cancellation declarations
// with their messages, otherwise cumulates it and says "Kumulácia ukončená". Ok when it ran. A refusal
// has been told through the prompter and fails with no problem; a database error fails with its text as
// the problem, for the caller to show (the declaration stays as it was). step is called every few rows of
// the long loops; what it throws (other than a database error) ends the run with nothing changed.
Result cumulateDeclaration(Tdm &dm, Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key,
                           const std::function<void()> &step = {});

// The check of the description window: the message when the text is empty after trimming.
std::optional<QString> checkKumPopis(const QString &text);

// The cumulation engine: merges the unsent items of one declaration that agree in every statistical
// attribute into one item whose value, mass and quantity are the sums; the source items move to
// kumulacia. One engine serves one run. All changes of StartKum are one transaction; a database error
// raises SqlError and leaves the declaration as it was.
class TKumulacia
{
public:
    // asker may be null for the read-only use of printing (Kumuluj with Kumulovat false).
    TKumulacia(Tdm &dm, CumulationAsker *asker);

    // Cumulates the declaration and writes the result.
    void StartKum(const THlIdent &ParIdent);
    // Builds the group list; with Kumulovat false the list stays empty and nothing is asked.
    void Kumuluj(const THlIdent &Ident, bool Kumulovat);
    // Marks every group's totals as not yet known.
    void InitList();
    // For an item read from a row: true when the row is a later member of a group (or of a "99500000"
    // group); otherwise false, with the group's totals and description put into Rec when it opens a group.
    bool GetKumData(TKumul &Rec);

    int FindKumData1(const TKumul &Rec, bool Code99) const;
    TKumul *FindKumData_9950(const TKumul &Rec);
    int FindKumData1_9950(const TKumul &Rec) const;

    const QList<TKumul> &kumlist() const { return m_kumlist; }
    const THlIdent &FIdent() const { return m_ident; }
    int Counter = 0;

    // Called at the first row and then every kStepRows rows of each long loop so that a window stays
    // responsive (each call reaches the window through its event queue, so it is not made for every row).
    static constexpr int kStepRows = 100;
    std::function<void()> processEvents;

private:
    // The grouping columns of rows in the order groups are compared: kod, stodosl, regurc, stpov, obchod1,
    // obchod2, doprava, dodpodm, sturc, regpov, partnerid.
    using GroupFields = std::array<QString, 11>;
    using FieldIds = std::array<int, 11>; // the grouping columns as indexes into m_pool
    // Unsent rows with equal grouping columns: how many, how many not above the threshold, and how many of
    // those or coded "99500000"; and their flow key.
    struct Run
    {
        FieldIds fields;
        int key = 0; // index into m_keyList
        bool code9950 = false;
        int rows = 0, below = 0, small = 0;
    };
    // The unsent rows of one flow key: their sums and the first non-empty description in item order, and
    // whether every later row repeats it.
    struct Sums
    {
        double suma = 0, mnozstvo = 0, hmotnost = 0;
    };
    struct KeyTotals : Sums
    {
        QString opis;
        bool sameOpis = true;
    };
    // What a resulting item takes from its members in item order: the states of the first, and the change of the
    // latest (the earliest of equal changes; the first member's when none has one). Picks of two sets of rows
    // merge into the pick of both.
    struct Pick
    {
        int first = -1; // position of the first member in item order (-1: none yet)
        int stav = 0, zjedn = 0, oprava = 0, stavpolprint = 0;
        int latest = -1; // position of the member whose change is kept
        QString changed; // dzmena as "YYYY-MM-DD HH:MM:SS" (empty: none), compared as text
        QVariant dzmena, uzmena;
        void merge(const Pick &other);
    };
    struct Result
    {
        int number = 0;
        qint64 id = 0; // its key, taken before it is written
        Pick pick;
    };
    // An unsent row in item order, as much as its numbering needs.
    struct RowRef
    {
        qint64 id;
        qint64 current; // its number when whole
        double suma;
        int key;            // index into m_keyList
        bool whole;         // the stored number is a whole number
        bool small;         // below the threshold or coded "99500000"
        bool skipped;   // not of a full or simplified declaration: left as it is
        int owner = -1; // the group it is a member of
    };
    // The unsent rows of one flow key, and what the rows need from the groups formed.
    struct KeyInfo
    {
        FieldIds fields{}; // the grouping columns of its first row
        int rows = 0;
        KeyTotals totals;
        Pick pick;          // over its rows that are not skipped
        int group = -1;     // its ordinary group
        int group9950 = -1; // the "99500000" group of its member state, for its small rows
        bool pickTaken = false;
    };
    // A single item whose number changes; current is the row's number when whole.
    struct Renumbered
    {
        qint64 id;
        int number;
        qint64 current = 0;
        bool whole = false;
    };
    void readRows();
    void sumStates();
    GroupFields fieldsOf(const FieldIds &ids) const;
    void buildGroups();
    void formGroups();
    void thresholdPhase();
    void computeTotals();
    void writeItems(int maxp);
    void insertResults(const QList<Result> &results, const QList<int> &order, int &n);
    void moveSources(const QList<Result> &results, int &n);
    bool settleDescription(TKumul &group);
    KumQuestion question(const TKumul &group);
    QList<KumPopisRow> groupRows(const TKumul &group, bool fullKey) const;
    TKumul itemOf(const GroupFields &fields) const;
    // The code and member state (and partner) of an item as one text.
    QString stateKey(const TKumul &item) const;
    // Whether an item not in a group belongs to a "99500000" item of its member state.
    bool belowThreshold(const TKumul &rec) const;
    bool dispatch() const;
    void tick(int &n) const;
    void rebuildIndex() const;
    // The ordinary group of a flow key (-1: none).
    int findGroup(const QString &key) const;
    // GetKumData for an item whose ordinary group (or -1) is known.
    bool kumData(TKumul &Rec, int group);

    Tdm &m_dm;
    CumulationAsker *m_asker;
    THlIdent m_ident;
    QList<TKumul> m_kumlist;
    QList<Sums> m_totals;                // per group: the sums of the items it gathers
    QList<Run> m_runs;                   // while groups form: the runs that can form a group or hold small items
    QList<RowRef> m_rows;                // the unsent rows in item order, until they are written
    QList<KeyInfo> m_keyList;            // the flow keys of the unsent rows
    QList<Pick> m_smallPicks;            // per flow key: the pick over its small rows that are not skipped
    QList<QString> m_pool;               // the distinct texts of the grouping columns
    QHash<QString, double> m_stateSums;  // simplified declarations: value by code and member state
    mutable QHash<QString, int> m_index; // ordinary groups by the flow's key (first wins)
    mutable QList<int> m_groups9950;     // the "99500000" groups in list order
    mutable qsizetype m_indexSize = -1;
    mutable bool m_indexDirty = true;
    double m_limit = 0;
    bool m_hasLimit = false;
    // The highest whole number of the declaration's sent rows as read (0 when none); none when one of them holds
    // another kind of number or state.
    std::optional<int> m_sentMax;
    bool m_popisRovn = true, m_popisRozd = true;
    std::optional<KumCodeTexts> m_texts;
};

#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class Tdm;

// Flows of goods.
inline const QString FlowDispatch = QStringLiteral("O");
inline const QString FlowArrival = QStringLiteral("P");

// The item columns whose meaning depends on the flow: the member state of destination (dispatch) or of
// consignment (arrival), and the region of origin (dispatch) or of destination (arrival). Every place that
// reads or writes them by flow takes the names from here.
struct FlowColumns
{
    const char *state;
    const char *region;
};
constexpr FlowColumns flowColumns(bool dispatch)
{
    return dispatch ? FlowColumns{"sturc", "regpov"} : FlowColumns{"stodosl", "regurc"};
}

// The declaration being edited in the declaration window; the item window reads it.
struct THl
{
    QString subjekt;
    QString typ_hlasenia;
    QString pobocka;
    int por_cislo = 0;
    int rok = 0;
    int mesiac = 0;
    int zjedn = 0;
    int oprava = 0;
    int stav = 0;

    DeclarationKey key() const { return {subjekt, typ_hlasenia, rok, mesiac, por_cislo, pobocka}; }
    bool dispatch() const { return typ_hlasenia == FlowDispatch; }
};

// The overview's selection: the declaration to select after a command, with the filter positions
// under which it is listed (codosl 0 unsent / 1 sent, ctyp 0 "O" / 1 "P").
struct THlId
{
    int por_cislo = 0;
    int stav = 0;
    QString pobocka;
    QString typ_hlasenia;
    int nrok = 0;
    int nmesiac = 0;
    int zjedn = 0;
    QString subjekt;
    int codosl = 0;
    int ctyp = 0;

    DeclarationKey key() const { return {subjekt, typ_hlasenia, nrok, nmesiac, por_cislo, pobocka}; }
    static THlId of(const DeclarationKey &key, int stav)
    {
        THlId id;
        id.subjekt = key.subjekt;
        id.typ_hlasenia = key.typ_hlasenia;
        id.nrok = key.nrok;
        id.nmesiac = key.nmesiac;
        id.por_cislo = key.por_cislo;
        id.pobocka = key.pobocka;
        id.stav = stav;
        id.codosl = stav != 0 ? 1 : 0;
        id.ctyp = key.typ_hlasenia == FlowArrival ? 1 : 0;
        return id;
    }
};

// The stored header row of a nil declaration while it is open for correction.
struct TNul
{
    QDateTime dzmena;
    QDateTime dodosl;
    int uzmena = 0;
    int uodosl = 0;
    int stav = 0;
    int stavpol = 0;
    int stavpolprint = 0;
    int zjedn = 0;
    int oprava = 0;
    int opor_cislo = 0;
};

// An entry of a code list offered in item entry: its code and the text shown for it.
struct TStlpec
{
    QString kod;
    QString popis;
};

// An entry of the nature-of-transaction list.
struct TObchod
{
    QString kod1;
    QString kod2;
    QString popis1;
    QString popis2;
    QString popis; // the text shown
};

// The code lists of a declaration's year, valid today.
struct DeclarationCodeLists
{
    QList<TStlpec> FStat;    // member states (without SK)
    QList<TStlpec> FStatv;   // countries of origin
    QList<TStlpec> FRegion;  // regions
    QList<TStlpec> FDodpodm; // delivery terms
    QList<TStlpec> FDoprava; // modes of transport
    QList<TObchod> FObchod;  // nature of transaction

    // Fills the lists from the year's tables with the rows valid today. Throws SqlError.
    void load(Tdm &dm, int year);
    // The same for a window: a database error is the result's problem.
    Result tryLoad(Tdm &dm, int year);
};

// The shown text of the first entry with the code (empty when none), and its index (-1 when none).
QString FindItem(const QList<TStlpec> &list, const QString &kod);
int FindItem2(const QList<TStlpec> &list, const QString &kod);
QString FindItem1(const QList<TObchod> &list, const QString &kod1, const QString &kod2);
int FindItem3(const QList<TObchod> &list, const QString &kod1, const QString &kod2);

// A whole number for display: thousands separators, no decimals, zero shown empty.
QString formatWhole(double value);
// The caption of the goods value: crowns before 2009, euros from 2009.
QString valueCaption(int year);
// "Unit name" or "Unit name (OJ)" when the organisational unit is not blank.
QString unitTitle(const QString &nazov, const QString &oj);

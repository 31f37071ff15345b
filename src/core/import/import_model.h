#pragma once

// Declarations read from an import file, held in memory until they are checked and inserted.

#include "app/outcome.h"
#include "declarations/item_validation.h"

#include <QList>
#include <QString>
#include <functional>

// The file formats of the import.
enum class ImportFormat {
    Intrastat, // the system's own XML layout with Slovak element names
    Instat,    // an INSTAT/XML message: only the declarations and their items
    Sheet,     // a spreadsheet workbook (.xlsx, .xls), one declaration per worksheet
    Csv,       // the spreadsheet layout of one worksheet as comma- or semicolon-separated text
};

// One item as read. Numbers are already normalised (whole values and quantities, net mass at least 1).
struct TPolozka
{
    QString opis, kod, sturc, stodosl, stpov, regpov, regurc, obchod, dodpodm, doprava, partnerid, faktura, poznamka;
    double suma = 0;
    double hmotnost = 0;
    double mnozstvo = 0;
    int row = 0;  // the worksheet row (spreadsheets)
    int item = 0; // the item's number in its declaration in the file (XML)

    // Filled by the check: the fields as stored and how the code is treated.
    ItemValues values;
    CodeClass codeClass = CodeClass::Ordinary;
    bool hasUnit = false;
};
// Texts, numbers and flags only: a list of items grows by moving its memory, not item by item.
Q_DECLARE_TYPEINFO(TPolozka, Q_RELOCATABLE_TYPE);

// One declaration as read.
struct TSheet
{
    int mesiac = -1;       // 1-12, -1 when not given
    int rok = -1;          // year minus 2000, -1 when not given
    int por_cislo = -1;    // 1 or more, -1 when not given
    int druh_hlasenia = 0; // 0 full, 1 simplified, 2 nil
    int druh_hlasenia1 = -1;
    QString typ_hlasenia; // "O" or "P"
    QList<TPolozka> Hl;

    int sheet = 0;       // the worksheet number from 1 (spreadsheets), else 0
    int declaration = 0; // the declaration number in file order from 1 (XML), else 0
    // XML/INTRASTAT: the header texts as found, checked again with their values.
    QString cisloText, mesiacText, rokText, druhText, typText;
    bool headerComplete = true; // every header value was found
};

// The progress of a long step: the status text; false stops the work.
using ImportProgress = std::function<bool(const QString &status)>;

struct ImportRead
{
    QList<TSheet> sheets;
    Problems problems;
    bool stopped = false;
};

// The position of a problem of a worksheet row or cell, or of an XML declaration or item.
ProblemPosition SheetPosition(int sheet, int row = 0, int column = 0);
ProblemPosition XmlPosition(int declaration, int item = 0);

// The line of the error list: the message, ". " and its position (" List č.: 1, riadok: 2, stĺpec: 3" or
// " Hlásenie č.: 1, položka č.: 2"); a problem of the whole file has no position.
QString ImportProblemLine(const Problem &problem);

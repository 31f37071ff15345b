#pragma once

#include "declarations/declaration_key.h"

#include <QList>
#include <QString>
#include <optional>

class Tdm;
class TKumulacia;
class PageSink;
struct TKumul;

// One printed item block of the declaration form, as its boxes show it.
struct FormItem
{
    QString polozka, opis, kod, suma;
    QString stat;   // box 10: member state of destination (dispatches) or of consignment (arrivals)
    QString region; // box 11: region of origin (dispatches) or of destination (arrivals)
    QString stpov, hmotnost, mnozstvo, obchod1, obchod2, dodpodm, doprava, partnerid;
};

// Everything the declaration form prints.
struct DeclarationForm
{
    bool dispatch = true;
    bool crowns = false; // values in Sk (years before 2009)
    bool strip = false;  // the dark bar down the left edge of the bands
    // box 1: the reporting unit
    QString nazov, ulica, psc, obec, dic, oj;
    // box 2: the declarant
    QString znazov, zulica, zpsc, zobec, zdic;
    QString month, year; // box 3, two digits each
    QString count;       // box 4
    QString porCislo, oprava;
    // block B: who compiled the declaration
    QString umeno, uadresa, utelcislo, uemail;
    QList<FormItem> items;

    static constexpr int BlocksPerPage = 5;
    // The item blocks printed: the items padded with empty blocks to a multiple of five, at least five.
    int blockCount() const;
    int pageCount() const { return blockCount() / BlocksPerPage; }
};

// Reads the coded fields and the figures of an item row (hlasenie or temphlasenie) into rec; the
// declaration's identity is left as it is.
void ReadFormRow(const QSqlQuery &q, TKumul &rec);

// The boxes of one row as the form prints them (a simplified declaration leaves the full-only boxes empty).
FormItem FormItemOf(const TKumul &rec, const QString &polozka, const QString &opis, bool dispatch, bool simplified);

// The printing object of a declaration: gathers the header data and runs the rows through the cumulation
// engine (read-only: cumulation switched off) so that the form shows the items as they are to be declared.
class TTlac
{
public:
    explicit TTlac(Tdm &dm) : m_dm(dm) {}

    TKumulacia *Kumulacia = nullptr;
    THlIdent Ident;
    bool Whole = false; // every row; otherwise the rows of the last message (sent) or the unsent rows (open)

    // The form's content; nothing when the declaration has no row at all. Writes nothing. Throws SqlError.
    std::optional<DeclarationForm> Prepare();

private:
    Tdm &m_dm;
};

// Draws the form on A4 portrait pages, five item blocks a page, one page after another. Returns the number of
// pages drawn.
int renderDeclarationForm(const DeclarationForm &form, PageSink &pages);

// The message when a declaration to print does not exist.
QString declarationMissingText(const DeclarationKey &key);

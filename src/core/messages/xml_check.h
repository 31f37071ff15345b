#pragma once

// Reading and checking an INSTAT/XML file: the envelope's header, every declaration and every item against
// the format's fixed rules, optionally also every item against the item checks of the code lists and the
// tariff. Streams the file: only the declarations' own values are kept, never their items.

#include "app/outcome.h"
#include "messages/instat_reader.h"
#include "sheets/sheet_writer.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

class Tdm;

// One declaration of the file as the list shows it, its values after the checks' corrections.
struct XmlDeclarationLine
{
    int position = 0;         // counted from 1 in file order
    TDeclaration declaration; // without items
    int items = 0;
    QString text; // "Hlásenie o dovoze tovaru v rámci EÚ, subjekt: ..."
};

struct XmlCheckReport
{
    bool failed = false; // the file could not be read (errors 1-7)
    TEnvelope envelope;  // the envelope's own values (no declarations), header corrections applied
    QStringList senderLines;
    QList<XmlDeclarationLine> declarations;
    // Errors and warnings in the order the list shows them, each with its full line as the message.
    Problems problems;
    bool hasErrors() const { return ::hasErrors(problems); }
    QStringList lines() const;
};

// Checks an item against the rules of the declaration it belongs to; returns its failures (message,
// error or warning) in order. Called with the declaration's values as read before the item. Rules throw
// nothing: what keeps them from checking (a database error among them) is one of the item's failures.
using XmlItemRules = std::function<QList<std::pair<ProblemLevel, QString>>(const TDeclaration &, const TItem &)>;

struct XmlCheckOptions
{
    QLocale locale;     // the regional number format of net mass, quantity and value
    XmlItemRules rules; // none: the format's own rules only
};

class XmlCheck
{
    Q_DECLARE_TR_FUNCTIONS(XmlCheck)
public:
    // Reads and checks the whole file. The report is the outcome: a file that cannot be read is a report
    // that failed with its error, every finding carries its declaration and item. Throws nothing.
    static XmlCheckReport checkFile(const QString &path, const XmlCheckOptions &options = {});

    // The declaration at a position with its items, corrected as the checks correct it; nothing when
    // the file no longer holds it.
    static std::optional<TDeclaration> readDeclaration(const QString &path, int position, TEnvelope *envelope);

    // The corrections and warnings of the checks, for one declaration (items not included).
    static Problems checkDeclaration(TDeclaration &d, int position, int itemCount);
    static Problems checkItem(const TItem &item, int declaration, int position, const QLocale &locale);
    static Problems checkHeader(TParty &sender);
};

// The list of errors and warnings as a sheet "Chyby a varovania" under its bold title.
SheetContent XmlErrorSheet(const XmlCheckReport &report);

// The item checks of item entry and the import (the code lists and the tariff of the declaration's
// year, the special codes, the partner's VAT number) as rules for XmlCheck. The data module must
// stay open while they are used. Code lists that cannot be read make each item's error ("položku nie je
// možné skontrolovať, ..."); any other database error is the error of the item being checked.
XmlItemRules ItemRulesOf(Tdm &dm);

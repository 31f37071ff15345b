/*
 * Reads an import file into declarations (TSheet) and their items (TPolozka), collecting the
 * problems of reading, with their positions, in an ImportRead. ReadImportFile picks the reader by
 * format. INTRASTAT XML is walked element by element with QXmlStreamReader. INSTAT items and
 * headers arrive through InstatStream callbacks. Workbooks and CSV go row by row through a
 * SheetSource into ReadSheetLayout. Header values are range-checked here, and any header problem
 * clears headerComplete; an item with an unreadable number is reported and left out. Progress is
 * asked on every hundredth item of the whole file, and a false answer sets stopped and ends the
 * reading with what was read so far.
 */
#include "import/import_reader.h"

#include "declarations/special_codes.h"
#include "import/import_numbers.h"
#include "import/sheet_source.h"
#include "messages/instat_stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <memory>
#include <utility>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

// With 250 items in a file, progress is asked at the 100th and the 200th.
constexpr int kProgressEvery = 100;

// Reads a number of an item; false (and the error) when the text is not a number. The message (translated
// only then), the position (where()) and the goods code of XML items are put together only for an error.
template <typename Where>
bool readNumber(const QString &text, double &target, bool mass, const char *message, const Where &where,
                Problems &problems, bool emptyIsZero, const QString *code = nullptr)
{
    // ParseImportNumber reads a blank text as 0, so a blank never fails here. With emptyIsZero
    // (spreadsheets), a blank stays 0 instead of going through the rounding.
    const auto n = ParseImportNumber(text);
    if (!n) {
        // The line is the message, then the trimmed text in brackets, then the goods code when one
        // is passed, for example "Nesprávna suma (abc) (kód tovaru: 1234)".
        QString line = Texts::tr(message) + QStringLiteral(" (") + text.trimmed() + QLatin1Char(')');
        if (code)
            line += Texts::tr(" (kód tovaru: %1)").arg(*code);
        problems << Problem::error(line, where());
        return false;
    }
    if (emptyIsZero && text.trimmed().isEmpty())
        target = 0;
    else
        target = mass ? RoundMassKg(*n) : RoundUpWhole(*n);
    return true;
}

// Asks progress every hundredth item; the status text is made only then.
template <typename Status> bool report(const ImportProgress &progress, int count, const Status &status)
{
    // True when there is no callback or the count is not a multiple of 100. The count runs over
    // the whole file, not per declaration or sheet.
    return !progress || count % kProgressEvery != 0 || progress(status());
}

QString importStatus(const char *text, int number, int item)
{
    return Texts::tr(text).arg(number).arg(item);
}

// Marked for translation only, in the ImportReader context that Texts::tr also uses, so they are
// translated where an error is built.
const char *const kMonth = QT_TRANSLATE_NOOP("ImportReader", "Nesprávny mesiac");
const char *const kYear = QT_TRANSLATE_NOOP("ImportReader", "Nesprávny rok");
const char *const kNumber = QT_TRANSLATE_NOOP("ImportReader", "Nesprávne číslo hlásenia");
const char *const kKind = QT_TRANSLATE_NOOP("ImportReader", "Nesprávny druh hlásenia");
const char *const kFlow = QT_TRANSLATE_NOOP("ImportReader", "Nesprávny typ hlásenia");
const char *const kQuantity = QT_TRANSLATE_NOOP("ImportReader", "Nesprávne množstvo");
const char *const kMass = QT_TRANSLATE_NOOP("ImportReader", "Nesprávna hmotnosť");
const char *const kValue = QT_TRANSLATE_NOOP("ImportReader", "Nesprávna suma");
const char *const kItemStatus =
    QT_TRANSLATE_NOOP("ImportReader", "Prebieha import údajov, čakajte... Hlásenie č. %1, položka č. %2");

bool beforeIntrastat(int rok, int mesiac)
{
    // rok is the year minus 2000: 2004 April (4, 4) is before, 2004 May (4, 5) is not, and any
    // month of 2003 (3) is before.
    return rok < 4 || (rok == 4 && mesiac < 5);
}

QString beforeIntrastatText()
{
    return Texts::tr(
        "Intrastat systém v Slovenskej republike funguje od mája 2004, staršie obdobie nie je podporované");
}

// ---- Spreadsheets ----

void readHeader(const SheetRow &row, TSheet &s, Problems &problems)
{
    // The range is inclusive. On failure the error is placed at row 1 in that column, and target
    // keeps its default: -1 for month, year and number, 0 for the kind.
    const auto whole = [&](int column, int low, int high, const char *message, int &target) {
        const auto v = ParseImportWhole(row.cell(column));
        if (v && *v >= low && *v <= high) {
            target = *v;
            return true;
        }
        problems << Problem::error(Texts::tr(message), SheetPosition(s.sheet, 1, column));
        s.headerComplete = false;
        return false;
    };
    const bool month = whole(1, 1, 12, kMonth, s.mesiac);
    const bool year = whole(2, 0, 99, kYear, s.rok);
    // Only checked when both month and year are valid. The error is placed on the year cell.
    if (month && year && beforeIntrastat(s.rok, s.mesiac)) {
        problems << Problem::error(beforeIntrastatText(), SheetPosition(s.sheet, 1, 2));
        s.headerComplete = false;
    }
    whole(3, 1, 999999, kNumber, s.por_cislo);
    // An unreadable kind leaves druh_hlasenia at 0, so the items of that sheet are then read with
    // the full layout.
    whole(4, 0, 2, kKind, s.druh_hlasenia);
    const QString flow = row.cell(5).trimmed();
    // Exact after trimming: a lower-case "o" is refused here, while the XML reader upper-cases the
    // flow first.
    if (flow == QLatin1String("O") || flow == QLatin1String("P")) {
        s.typ_hlasenia = flow;
    } else {
        problems << Problem::error(Texts::tr(kFlow), SheetPosition(s.sheet, 1, 5));
        s.headerComplete = false;
    }
}

// One item row of a full (14 columns) or simplified (6 columns) declaration; false when a number is unreadable.
bool readItemRow(const SheetRow &row, TSheet &s, Problems &problems)
{
    TPolozka p;
    p.row = row.number;
    const auto at = [&](int column) { return SheetPosition(s.sheet, row.number, column); };
    // The partner id column is read only for dispatch ("O"). For arrivals, or when the flow was
    // unreadable, it stays empty.
    const bool dispatch = s.typ_hlasenia == QLatin1String("O");
    bool ok = true;
    // readNumber runs before "&& ok", so every bad number of the row is reported, and one failure
    // keeps ok false.
    const auto number = [&](int column, double &target, bool mass, const char *message) {
        ok = readNumber(
                 row.cell(column), target, mass, message, [&] { return at(column); }, problems, true) &&
             ok;
    };
    QString stat, region;
    // Kind 0 uses columns 1–14; any other kind uses the simplified columns 1–6. Kind 2 never gets
    // here, because ReadSheetLayout reads items only for kinds 0 and 1.
    if (s.druh_hlasenia == 0) {
        p.opis = row.cell(1);
        p.kod = row.cell(2).trimmed();
        number(3, p.suma, false, kValue);
        stat = row.cell(4);
        region = row.cell(5);
        p.stpov = row.cell(6);
        number(7, p.hmotnost, true, kMass);
        number(8, p.mnozstvo, false, kQuantity);
        // Dots become commas, so "1.1" is kept as "1,1", the same form the INSTAT reader builds
        // from its A and B codes.
        p.obchod = row.cell(9).trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
        p.dodpodm = row.cell(10);
        p.doprava = row.cell(11).trimmed();
        p.faktura = row.cell(12);
        p.poznamka = row.cell(13);
        if (dispatch)
            p.partnerid = row.cell(14).trimmed();
    } else {
        p.kod = row.cell(1).trimmed();
        number(2, p.suma, false, kValue);
        stat = row.cell(3);
        p.faktura = row.cell(4);
        p.poznamka = row.cell(5);
        if (dispatch)
            p.partnerid = row.cell(6).trimmed();
    }
    // One country cell fills both the destination and the dispatch country, and one region cell
    // fills both regions. The simplified layout has no region, so both stay empty.
    p.sturc = p.stodosl = stat;
    p.regpov = p.regurc = region;
    // A row with an unreadable number is dropped; its problems are already listed.
    if (ok)
        s.Hl << std::move(p);
    return ok;
}

} // namespace

void ReadSheetLayout(SheetSource &source, ImportRead &out, const ImportProgress &progress)
{
    int items = 0;
    for (int index = 0; index < source.sheetCount() && !out.stopped; ++index) {
        TSheet s;
        s.sheet = index + 1;
        QString problem;
        SheetRow row;
        const bool opened = source.openSheet(index, &problem);
        // The first row is read only when the sheet opened. A problem text from either call ends
        // the reading of the whole workbook, placed on the sheet without a row.
        const bool first = opened && source.nextRow(row, &problem);
        if (!problem.isEmpty()) {
            out.problems << Problem::error(problem, SheetPosition(s.sheet));
            break;
        }
        // A missing first row, a first row that is not row 1, or a first row with its first five
        // cells blank ends the reading: that sheet and every later one are not taken. For example,
        // a workbook whose second sheet is empty yields only sheet 1.
        if (!first || row.number != 1 ||
            std::all_of(row.cells.cbegin(), row.cells.cbegin() + std::min<qsizetype>(5, row.cells.size()),
                        [](const QString &c) { return c.trimmed().isEmpty(); }))
            break;
        readHeader(row, s, out.problems);
        if (s.druh_hlasenia == 0 || s.druh_hlasenia == 1) {
            const int columns = s.druh_hlasenia == 0 ? kSheetColumns : 6;
            // Rows must follow one another. The items end at the first gap in row numbers (row 5
            // after row 3), or at a row whose first `columns` cells are all blank. expected - 1 is
            // the item's place on the sheet in the status.
            for (int expected = 2; source.nextRow(row, &problem) && row.number == expected; ++expected) {
                if (std::all_of(row.cells.cbegin(), row.cells.cbegin() + std::min<qsizetype>(columns, row.cells.size()),
                                [](const QString &c) { return c.trimmed().isEmpty(); }))
                    break;
                readItemRow(row, s, out.problems);
                if (!report(progress, ++items, [&] {
                        return importStatus(
                            QT_TRANSLATE_NOOP("ImportReader",
                                              "Prebieha import údajov, čakajte... List č. %1, položka č. %2"),
                            s.sheet, expected - 1);
                    })) {
                    out.stopped = true;
                    break;
                }
            }
            // A read error after the header is listed with the sheet's position, but the sheet is
            // still kept with the items read so far.
            if (!problem.isEmpty())
                out.problems << Problem::error(problem, SheetPosition(s.sheet));
        }
        // Appended even after a stop, with the items read until then.
        out.sheets << s;
    }
}

namespace {

// ---- XML/INTRASTAT ----

QString upperName(const QXmlStreamReader &xml)
{
    // Element names are compared in upper case, so tags are matched whatever their case.
    return xml.name().toString().toUpper();
}

void readIntrastatItem(QXmlStreamReader &xml, TSheet &s, int item, Problems &problems)
{
    TPolozka p;
    p.item = item;
    bool ok = true;
    QString quantity, mass, value;
    bool hasQuantity = false, hasMass = false, hasValue = false;
    // Walks the children of one POLOZKA until its end tag. readElementText with
    // IncludeChildElements consumes each child whole, so nested elements add their text and are
    // not seen as fields.
    while (xml.readNextStartElement()) {
        const QString name = upperName(xml);
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        static const std::pair<const char *, QString TPolozka::*> texts[] = {
            {"KOD_TOVARU", &TPolozka::kod},         {"OPIS_TOVARU", &TPolozka::opis},
            {"KRAJINA_URCENIA", &TPolozka::sturc},  {"KRAJINA_ODOSLANIA", &TPolozka::stodosl},
            {"KRAJINA_POVODU", &TPolozka::stpov},   {"DODACIE_PODMIENKY", &TPolozka::dodpodm},
            {"DRUH_DOPRAVY", &TPolozka::doprava},   {"DRUH_OBCHODU", &TPolozka::obchod},
            {"REGION_POVODU", &TPolozka::regpov},   {"REGION_URCENIA", &TPolozka::regurc},
            {"ICD_PARTNERA", &TPolozka::partnerid}, {"FAKTURA", &TPolozka::faktura},
            {"POZNAMKA", &TPolozka::poznamka},
        };
        // Maps element names to text members through pointers to members. Unknown elements are
        // ignored, and when an element repeats, its last value is kept.
        for (const auto &[element, field] : texts)
            if (name == QLatin1String(element))
                p.*field = text;
        // Numbers are only kept as text here. The presence flags let a missing element leave 0
        // without an error, while a present but empty one is parsed as 0 and rounded.
        if (name == QLatin1String("MNOZSTVO"))
            quantity = text, hasQuantity = true;
        else if (name == QLatin1String("HMOTNOST"))
            mass = text, hasMass = true;
        else if (name == QLatin1String("SUMA"))
            value = text, hasValue = true;
    }
    // Trimmed before the numbers are read, so error lines carry the trimmed goods code.
    p.kod = p.kod.trimmed();
    p.doprava = p.doprava.trimmed();
    p.obchod = p.obchod.trimmed();
    p.partnerid = p.partnerid.trimmed();
    const ProblemPosition at = XmlPosition(s.declaration, item);
    const auto number = [&](bool present, const QString &text, double &target, bool isMass, const char *message) {
        if (present)
            ok = readNumber(
                     text, target, isMass, message, [&] { return at; }, problems, false, &p.kod) &&
                 ok;
    };
    number(hasQuantity, quantity, p.mnozstvo, false, kQuantity);
    number(hasMass, mass, p.hmotnost, true, kMass);
    number(hasValue, value, p.suma, false, kValue);
    if (ok)
        s.Hl << std::move(p);
}

void readIntrastatDeclaration(QXmlStreamReader &xml, TSheet &s, ImportRead &out, int &items,
                              const ImportProgress &progress)
{
    int item = 0;
    // Header elements may come before, between or after the items. Their texts are kept and parsed
    // only once the declaration has ended.
    while (xml.readNextStartElement()) {
        const QString name = upperName(xml);
        if (name == QLatin1String("POLOZKA")) {
            readIntrastatItem(xml, s, ++item, out.problems);
            // On a stop this returns at once, with the rest of the element unread and its header
            // texts not parsed.
            if (!report(progress, ++items, [&] { return importStatus(kItemStatus, s.declaration, item); })) {
                out.stopped = true;
                return;
            }
            continue;
        }
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (name == QLatin1String("CISLO"))
            s.cisloText = text;
        else if (name == QLatin1String("MESIAC"))
            s.mesiacText = text;
        else if (name == QLatin1String("ROK"))
            s.rokText = text;
        else if (name == QLatin1String("DRUH_HLASENIA"))
            s.druhText = text;
        else if (name == QLatin1String("TYP_HLASENIA"))
            s.typText = text;
    }
    const ProblemPosition at = XmlPosition(s.declaration);
    const auto fail = [&](const char *message, const QString &value) {
        // The line is the message, then the value in brackets, then " !". A missing element gives
        // an empty value and so an error.
        out.problems << Problem::error(Texts::tr(message) + QStringLiteral(" (") + value + QStringLiteral(") !"), at);
        s.headerComplete = false;
    };
    const auto whole = [&](const QString &text, int low, int high, const char *message, int &target) {
        const auto v = ParseImportWhole(text);
        if (v && *v >= low && *v <= high) {
            target = *v;
            return true;
        }
        fail(message, text);
        return false;
    };
    // Same ranges as the worksheet header: number 1–999999, month 1–12, two-digit year 0–99.
    whole(s.cisloText, 1, 999999, kNumber, s.por_cislo);
    const bool monthOk = whole(s.mesiacText, 1, 12, kMonth, s.mesiac);
    const bool yearOk = whole(s.rokText, 0, 99, kYear, s.rok);
    if (monthOk && yearOk && beforeIntrastat(s.rok, s.mesiac)) {
        out.problems << Problem::error(beforeIntrastatText(), at);
        s.headerComplete = false;
    }
    // A missing or empty DRUH_HLASENIA leaves kind 0 (full). Only a given text is checked.
    if (!s.druhText.isEmpty())
        whole(s.druhText, 0, 2, kKind, s.druh_hlasenia);
    // Case-insensitive: "O" or "D" is stored as dispatch "O", and "P" or "A" as arrival "P".
    const QString t = s.typText.toUpper();
    if (t == QLatin1String("O") || t == QLatin1String("D"))
        s.typ_hlasenia = QStringLiteral("O");
    else if (t == QLatin1String("P") || t == QLatin1String("A"))
        s.typ_hlasenia = QStringLiteral("P");
    else
        fail(kFlow, s.typText);
}

void readIntrastat(const QString &path, ImportRead &out, const ImportProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unopened file gives a problem without a position, and nothing is read.
        out.problems << Problem::error(file.errorString());
        return;
    }
    QXmlStreamReader xml(&file);
    const auto structure = [&] {
        out.problems << Problem::error(Texts::tr("Chybná štruktúra XML súboru") + QStringLiteral(": ") +
                                       xml.errorString() + Texts::tr(" (riadok %1)").arg(xml.lineNumber()));
    };
    // Skips the prolog up to the root element. A DTD met there ends the reading, so no entity of
    // it is ever expanded.
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        if (xml.isDTD()) { // entities are never expanded: a document that declares any is refused
            out.problems << Problem::error(Texts::tr("Chybná štruktúra XML súboru") + QStringLiteral(": ") +
                                           Texts::tr("dokument s definíciou typu (DOCTYPE) sa nečíta"));
            return;
        }
    }
    // No root element: the parser's message and line are added when it flagged an error, otherwise
    // just the structure message.
    if (!xml.isStartElement()) {
        if (xml.hasError())
            structure();
        else
            out.problems << Problem::error(Texts::tr("Chybná štruktúra XML súboru"));
        return;
    }
    // The root must be INTRASTAT, in any case.
    if (upperName(xml) != QLatin1String("INTRASTAT")) {
        out.problems << Problem::error(Texts::tr("Chýbajúci TAG INTRASTAT"));
        return;
    }
    int items = 0;
    // Only HLASENIE children are declarations; any other element is skipped whole. Declarations
    // are numbered in file order from 1.
    while (!out.stopped && xml.readNextStartElement()) {
        if (upperName(xml) != QLatin1String("HLASENIE")) {
            xml.skipCurrentElement();
            continue;
        }
        TSheet s;
        s.declaration = int(out.sheets.size()) + 1;
        readIntrastatDeclaration(xml, s, out, items, progress);
        out.sheets << s;
    }
    // A parse error met without a stop discards every declaration read, leaving the problems
    // listed so far plus one structure problem with the parser's line.
    if (xml.hasError() && !out.stopped) {
        out.sheets.clear();
        structure();
    }
}

// ---- INSTAT/XML ----

// The header of an INSTAT declaration; its problems are listed with the declaration's position.
void readInstatHeader(const TDeclaration &d, TSheet &s, Problems &problems)
{
    const ProblemPosition at = XmlPosition(s.declaration);
    const auto fail = [&](const QString &message) {
        problems << Problem::error(message, at);
        s.headerComplete = false;
    };
    // Any positive whole number is taken, up to ParseImportWhole's 1e9 bound.
    const auto number = ParseImportWhole(d.declarationID);
    if (number && *number > 0)
        s.por_cislo = *number;
    else
        fail(Texts::tr("Nesprávne číslo hlásenia (declarationId)"));
    const QString period = d.referencePeriod.trimmed();
    // The period is expected as year-month: "2024-03" gives rok 24 and month 3. The month part is
    // everything after the first dash, so "2024-03-01" gives "03-01", which fails.
    if (!period.contains(QLatin1Char('-'))) {
        fail(Texts::tr("Nesprávne obdobie (referencePeriod)"));
    } else {
        const auto year = ParseImportWhole(period.section(QLatin1Char('-'), 0, 0));
        const auto month = ParseImportWhole(period.section(QLatin1Char('-'), 1));
        if (month && *month >= 1 && *month <= 12)
            s.mesiac = *month;
        else
            fail(Texts::tr("Nesprávny mesiac (referencePeriod)"));
        if (year && *year >= 2000 && *year <= 2099)
            s.rok = *year - 2000;
        else
            fail(Texts::tr("Nesprávny rok (referencePeriod)"));
        // The fields start at -1 and are set only on success, so this runs only when both parts
        // were valid.
        if (s.mesiac > 0 && s.rok >= 0 && beforeIntrastat(s.rok, s.mesiac))
            fail(beforeIntrastatText());
    }
    const QString function = d.Func.functionCode.trimmed().toUpper();
    // "N" makes a nil declaration (both kind fields 2). "M" and "D" are refused, any code other
    // than "O" is unknown, and "O" keeps the default kind.
    if (function == QLatin1String("N")) {
        s.druh_hlasenia = s.druh_hlasenia1 = 2;
    } else if (function == QLatin1String("M") || function == QLatin1String("D")) {
        fail(Texts::tr("Opravné hlásenie nie je možné importovať"));
    } else if (function != QLatin1String("O")) {
        fail(Texts::tr("Neznámy funkčný kód hlásenia (functionCode)"));
    }
    const QString type = d.declarationTypeCode.trimmed();
    // The type must be 1 or 2 even for a nil declaration, but then it does not change the kind.
    // Otherwise 1 gives full (0) and 2 gives simplified (1).
    if (type == QLatin1String("1") || type == QLatin1String("2")) {
        if (s.druh_hlasenia1 != 2)
            s.druh_hlasenia = type == QLatin1String("1") ? 0 : 1;
    } else {
        fail(Texts::tr("Nesprávny druh hlásenia (declarationTypeCode)"));
    }
    const QString flow = d.flowCode.trimmed().toUpper();
    // Arrival "A" is stored as "P" and dispatch "D" as "O", the same values as the other readers.
    if (flow == QLatin1String("A") || flow == QLatin1String("D"))
        s.typ_hlasenia = flow == QLatin1String("A") ? QStringLiteral("P") : QStringLiteral("O");
    else
        fail(Texts::tr("Nesprávny typ hlásenia (flowCode)"));
}

// One INSTAT item added to its declaration unless one of its numbers cannot be read.
void readInstatItem(const TItem &i, int item, TSheet &s, Problems &problems)
{
    TPolozka p;
    p.item = item;
    p.kod = i.CN8.CN8Code.trimmed();
    p.opis = i.goodsDesription;
    p.sturc = p.stodosl = i.MSConsDestCode;
    p.stpov = i.countryOfOriginCode;
    p.dodpodm = i.DeliveryTerms.TODCode;
    p.doprava = i.modeOfTransportCode.trimmed();
    const QString a = i.NatureOfTransaction.ACode.trimmed(), b = i.NatureOfTransaction.BCode.trimmed();
    // A "1" and B "2" give "1,2"; an empty B gives just A.
    p.obchod = b.isEmpty() ? a : a + QLatin1Char(',') + b;
    p.regpov = p.regurc = i.regionCode;
    p.partnerid = i.partnerId.trimmed();
    const auto where = [&] { return XmlPosition(s.declaration, item); };
    // All three numbers are read even after one fails, so each bad one is listed. An empty text
    // reads as 0 and is then rounded.
    bool ok = readNumber(i.quantityInSU, p.mnozstvo, false,
                         QT_TRANSLATE_NOOP("ImportReader", "Nesprávne množstvo (quantityInSU)"), where, problems, false,
                         &p.kod);
    ok = readNumber(i.netMass, p.hmotnost, true, QT_TRANSLATE_NOOP("ImportReader", "Nesprávna hmotnosť (netMass)"),
                    where, problems, false, &p.kod) &&
         ok;
    ok = readNumber(i.invoicedAmount, p.suma, false,
                    QT_TRANSLATE_NOOP("ImportReader", "Nesprávna suma (invoicedAmount)"), where, problems, false,
                    &p.kod) &&
         ok;
    if (ok)
        s.Hl << std::move(p);
}

// INSTAT/XML read piece by piece through the message reader's stream: each item is taken over as it ends, so
// neither the file nor a whole declaration of the message is held. A document type declaration ends the
// reading (no entity of it is ever used).
void readInstat(const QString &path, ImportRead &out, const ImportProgress &progress)
{
    // Items arrive before their declaration's header, so current collects them until onDeclaration
    // completes and hands it over.
    InstatStream stream;
    TSheet current;
    Problems itemProblems; // listed after the problems of the declaration's header, as the header ends later
    int items = 0;
    bool dtd = false;
    // Setting stopRequested makes readFile fail, and the flag then picks the DOCTYPE message over
    // the stream's error.
    stream.onDtd = [&] {
        dtd = true;
        stream.stopRequested = true;
    };
    stream.onItem = [&](int declaration, int item, const TDeclaration &, TItem &i) {
        // Set before the item is read, so the item's problem positions carry the declaration
        // number.
        current.declaration = declaration;
        readInstatItem(i, item, current, itemProblems);
        if (!report(progress, ++items, [&] { return importStatus(kItemStatus, declaration, item); })) {
            out.stopped = true;
            stream.stopRequested = true;
        }
    };
    stream.onDeclaration = [&](int position, TDeclaration &d, int) {
        current.declaration = position;
        readInstatHeader(d, current, out.problems);
        // The header's problems come first, then those of its items. std::exchange appends the
        // declaration and resets current for the next one.
        out.problems += itemProblems;
        itemProblems.clear();
        out.sheets << std::exchange(current, TSheet());
    };
    // True from readFile is success. After a stop, what was read is kept without any error.
    if (stream.readFile(path) || out.stopped)
        return;
    // Any other failure drops every declaration read, keeping the problems already listed.
    out.sheets.clear();
    const QString structure = Texts::tr("Chybná štruktúra XML súboru");
    if (dtd) {
        out.problems << Problem::error(structure + QStringLiteral(": ") +
                                       Texts::tr("dokument s definíciou typu (DOCTYPE) sa nečíta"));
        return;
    }
    switch (stream.error) {
    case InstatReader::NoInstat:
        out.problems << Problem::error(Texts::tr("Chýbajúci TAG INSTAT"));
        break;
    case InstatReader::NoEnvelope: // nothing to import: the check says so
        break;
    case InstatReader::OtherError:
        out.problems << Problem::error(stream.errorDetail);
        break;
    default:
        out.problems << Problem::error(
            stream.errorDetail.isEmpty() ? structure : structure + QStringLiteral(": ") + stream.errorDetail);
        break;
    }
}

} // namespace

ImportRead ReadImportFile(const QString &path, ImportFormat format, const ImportProgress &progress)
{
    ImportRead out;
    // A missing path or a directory gives one problem without a position.
    if (!QFileInfo(path).isFile()) {
        out.problems << Problem::error(Texts::tr("Súbor %1 neexistuje").arg(path));
        return out;
    }
    switch (format) {
    case ImportFormat::Intrastat:
        readIntrastat(path, out, progress);
        break;
    case ImportFormat::Instat:
        readInstat(path, out, progress);
        break;
    case ImportFormat::Sheet:
    case ImportFormat::Csv: {
        QString problem;
        // CSV always uses OpenCsv. For workbooks, a ".xls" suffix in any case picks OpenXls and
        // anything else OpenXlsx. A source that fails to open gives its problem text without a
        // position.
        const bool xls = path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive);
        const std::unique_ptr<SheetSource> source = format == ImportFormat::Csv ? OpenCsv(path, &problem)
                                                    : xls                       ? OpenXls(path, &problem)
                                                                                : OpenXlsx(path, &problem);
        if (!source)
            out.problems << Problem::error(problem);
        else
            ReadSheetLayout(*source, out, progress);
        break;
    }
    }
    return out;
}

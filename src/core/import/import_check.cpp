/*
 * Checks the declarations read from an import file and then stores them. ReadAndCheckImport checks
 * only when reading found no file-level problem. CheckImport then validates each declaration's
 * header, its existing rows and each item, and writes the normalized values, codeClass and hasUnit
 * back into the items. InsertImport uses those stored values, so it must run on sheets that
 * CheckImport has already processed. Insertion runs in one transaction, asks before adding to an
 * existing open declaration, and reports through the prompter. Both loops call the progress
 * callback, which can stop them.
 */
#include "import/import_check.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/item_codes.h"
#include "declarations/item_store.h"
#include "declarations/special_codes.h"
#include "import/import_reader.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportCheck)
};

constexpr int kProgressEvery = 100;

bool isSheet(const TSheet &s)
{
    // A positive sheet index marks spreadsheet input; otherwise the declaration came from XML and
    // is located by declaration and item.
    return s.sheet > 0;
}

ProblemPosition at(const TSheet &s, int row = 0, int column = 0, int item = 0)
{
    return isSheet(s) ? SheetPosition(s.sheet, row, column) : XmlPosition(s.declaration, item);
}

DeclarationKey keyOf(const Tdm &dm, const TSheet &s)
{
    // rok holds the year as an offset from 2000, so 24 becomes 2024. The flow code is trimmed and
    // upper-cased so that it matches stored rows.
    return {dm.ident.dic, s.typ_hlasenia.trimmed().toUpper(), 2000 + s.rok, s.mesiac, s.por_cislo, dm.ident.oj};
}

THl declarationOf(const Tdm &dm, const TSheet &s)
{
    THl hl;
    hl.subjekt = dm.ident.dic;
    hl.pobocka = dm.ident.oj;
    hl.typ_hlasenia = s.typ_hlasenia.trimmed().toUpper();
    hl.rok = 2000 + s.rok;
    hl.mesiac = s.mesiac;
    hl.por_cislo = s.por_cislo;
    // druh_hlasenia 1 is simplified and anything else is full. A nil declaration (2) never gets
    // its items inserted.
    hl.zjedn = s.druh_hlasenia == 1 ? KindSimplified : KindFull;
    return hl;
}

// "... už existuje" of a declaration.
QString existsText(const TSheet &s)
{
    const char *text =
        s.typ_hlasenia == FlowArrival
            ? QT_TRANSLATE_NOOP("ImportCheck", "Hlásenie o dovoze tovaru v rámci EÚ č. %1, obdobie %2/%3 už existuje")
            : QT_TRANSLATE_NOOP("ImportCheck", "Hlásenie o vývoze tovaru v rámci EÚ č. %1, obdobie %2/%3 už existuje");
    return Texts::tr(text).arg(s.por_cislo).arg(s.mesiac).arg(2000 + s.rok);
}

// The rows of a declaration: all of them, the open ones (unsent, no correction), and the highest item number.
struct Existing
{
    int rows = 0;
    int open = 0;
    int maxItem = 0;
    int firstKind = 0;
};

class ExistingQuery
{
public:
    // The three queries are prepared once and reused for every declaration of the import.
    // prepareOrThrow and execOrThrow throw instead of returning errors.
    explicit ExistingQuery(Tdm &dm) : m_all(dm.db()), m_open(dm.db()), m_kind(dm.db())
    {
        const QString count = QStringLiteral("SELECT COUNT(*) AS pocet, MAX(polozka) AS maxpol FROM hlasenie WHERE") +
                              DeclarationKey::where();
        prepareOrThrow(m_all, count);
        prepareOrThrow(m_open, count + QStringLiteral(" AND stav=0 AND oprava=0"));
        prepareOrThrow(m_kind, QStringLiteral("SELECT zjedn FROM hlasenie WHERE") + DeclarationKey::where() +
                                   QStringLiteral(" ORDER BY polozka"));
    }
    Existing read(const DeclarationKey &key)
    {
        Existing e;
        key.bind(m_all);
        execOrThrow(m_all);
        if (m_all.next()) {
            e.rows = m_all.value(0).toInt();
            e.maxItem = m_all.value(1).toInt();
        }
        // Each result is finished before the same prepared query is bound again for the next key.
        m_all.finish();
        // With no rows, open and firstKind stay 0 and the other two queries are skipped.
        if (e.rows == 0)
            return e;
        key.bind(m_open);
        execOrThrow(m_open);
        e.open = m_open.next() ? m_open.value(0).toInt() : 0;
        m_open.finish();
        key.bind(m_kind);
        execOrThrow(m_kind);
        // The zjedn of the row with the lowest polozka.
        e.firstKind = m_kind.next() ? m_kind.value(0).toInt() : 0;
        m_kind.finish();
        return e;
    }

private:
    QSqlQuery m_all, m_open, m_kind;
};

// The item's fields as they are checked and stored.
ItemValues valuesOf(const TPolozka &p, const THl &hl, bool simplified)
{
    // A dispatch reads the destination fields sturc and regpov; an arrival reads stodosl and
    // regurc.
    const bool dispatch = hl.dispatch();
    const auto code = [](const QString &text) { return text.trimmed().toUpper(); };
    ItemValues v;
    v.kod = p.kod.trimmed();
    v.suma = p.suma;
    v.stat = code(dispatch ? p.sturc : p.stodosl);
    v.partnerid = p.partnerid.trimmed();
    v.faktura = WithoutXmlIllegal(p.faktura.trimmed());
    v.poznamka = WithoutXmlIllegal(p.poznamka.trimmed());
    if (!simplified) {
        v.opis = WithoutXmlIllegal(p.opis.trimmed());
        v.region = code(dispatch ? p.regpov : p.regurc);
        v.stpov = code(p.stpov);
        // Electricity codes for that year store no mass.
        v.hmotnost = IsElectricity(v.kod, hl.rok) ? 0 : p.hmotnost;
        v.mnozstvo = p.mnozstvo;
        v.doprava = p.doprava.trimmed();
        v.dodpodm = code(p.dodpodm);
        const QString obchod = p.obchod.trimmed();
        if (!obchod.isEmpty()) {
            // "11,2" gives obchod1 "11" and obchod2 "2"; "11" alone gives obchod2 "0".
            const qsizetype comma = obchod.indexOf(QLatin1Char(','));
            v.obchod1 = comma < 0 ? obchod : obchod.left(comma).trimmed();
            v.obchod2 = comma < 0 ? QStringLiteral("0") : obchod.mid(comma + 1).trimmed();
        }
    }
    // Dispatches name the country of origin and the partner from 2021.
    if (dispatch && hl.rok < 2021) {
        // Before 2021 these are cleared for dispatches, whatever the file held.
        v.stpov.clear();
        v.partnerid.clear();
    }
    return v;
}

// The spreadsheet column of a field in the layout of the declaration's kind.
int columnOf(ItemField field, bool simplified)
{
    // The simplified layout has only these columns. Other fields give 0, meaning no column.
    if (simplified) {
        switch (field) {
        case ItemField::Kod:
            return 1;
        case ItemField::Suma:
            return 2;
        case ItemField::Stat:
            return 3;
        case ItemField::PartnerId:
            return 6;
        default:
            return 0;
        }
    }
    switch (field) {
    case ItemField::Opis:
        return 1;
    case ItemField::Kod:
        return 2;
    case ItemField::Suma:
        return 3;
    case ItemField::Stat:
        return 4;
    case ItemField::Region:
        return 5;
    case ItemField::Stpov:
        return 6;
    case ItemField::Hmotnost:
        return 7;
    case ItemField::Mnozstvo:
        return 8;
    case ItemField::Obchod:
        return 9;
    case ItemField::Dodpodm:
        return 10;
    case ItemField::Doprava:
        return 11;
    case ItemField::PartnerId:
        return 14;
    case ItemField::None:
        return 0;
    }
    return 0;
}

// The value a message is about, as the user wrote it.
QString valueOf(ItemField field, const ItemValues &v)
{
    // Rounds to whole numbers, so 12.6 is shown as "13".
    const auto number = [](double x) { return QString::number(x, 'f', 0); };
    switch (field) {
    case ItemField::Kod:
        return v.kod;
    case ItemField::Suma:
        return number(v.suma);
    case ItemField::Stat:
        return v.stat;
    case ItemField::Region:
        return v.region;
    case ItemField::Stpov:
        return v.stpov;
    case ItemField::Hmotnost:
        return number(v.hmotnost);
    case ItemField::Mnozstvo:
        return number(v.mnozstvo);
    case ItemField::Obchod:
        // The two parts are joined back the way the user typed them.
        return v.obchod1.isEmpty() ? QString() : v.obchod1 + QLatin1Char(',') + v.obchod2;
    case ItemField::Dodpodm:
        return v.dodpodm;
    case ItemField::Doprava:
        return v.doprava;
    case ItemField::PartnerId:
        return v.partnerid;
    case ItemField::Opis:
    case ItemField::None:
        return {};
    }
    return {};
}

} // namespace

QString ImportedDeclarationTitle(const TSheet &s)
{
    const char *text =
        s.typ_hlasenia == FlowArrival
            ? QT_TRANSLATE_NOOP("ImportCheck", "Hlásenie o dovoze tovaru v rámci EÚ č. %1, obdobie %2/%3")
            : QT_TRANSLATE_NOOP("ImportCheck", "Hlásenie o vývoze tovaru v rámci EÚ č. %1, obdobie %2/%3");
    return Texts::tr(text).arg(s.por_cislo).arg(s.mesiac).arg(2000 + s.rok);
}

Problems CheckImport(Tdm &dm, QList<TSheet> &sheets, const ImportProgress &progress, bool *stopped)
{
    Problems problems;
    *stopped = false;
    // An empty list gives one error with no position.
    if (sheets.isEmpty()) {
        problems << Problem::error(Texts::tr("Súbor neobsahuje žiadne hlásenie"));
        return problems;
    }
    ExistingQuery existing(dm);
    QHash<int, DeclarationCodeLists> lists;
    QHash<int, bool> simplifiedAllowed;
    int counted = 0;
    for (TSheet &s : sheets) {
        const int number = isSheet(s) ? s.sheet : s.declaration;
        // Cancelling keeps the problems found so far and sets stopped.
        if (progress && !progress(Texts::tr("Prebieha kontrola údajov, čakajte... Hlásenie č. %1").arg(number))) {
            *stopped = true;
            return problems;
        }
        // Incomplete headers are skipped silently.
        if (!s.headerComplete)
            continue; // the reader listed what is wrong with the header
        const THl hl = declarationOf(dm, s);
        const int year = hl.rok;
        if (s.druh_hlasenia == 1) {
            // IsSimplifiedAllowed is asked once per year and cached.
            if (!simplifiedAllowed.contains(year))
                simplifiedAllowed.insert(year, IsSimplifiedAllowed(dm, year));
            if (!simplifiedAllowed.value(year))
                problems << Problem::error(Texts::tr("Zjednodušené hlásenie nie je povolené"),
                                           at(s, isSheet(s) ? 1 : 0, 4));
        }
        const Existing e = existing.read(keyOf(dm, s));
        // A declaration that exists with no open rows is an error, and its items are not checked.
        // One with open rows passes, and InsertImport asks later.
        if (e.rows > 0 && e.open == 0) {
            problems << Problem::error(existsText(s), at(s, isSheet(s) ? 1 : 0));
            continue;
        }
        // Nil declarations have no items to check.
        if (s.druh_hlasenia == 2)
            continue;
        if (s.Hl.isEmpty()) {
            problems << Problem::error(Texts::tr("Hlásenie neobsahuje žiadne položky"), at(s));
            continue;
        }
        // Code lists are loaded once per year and shared by all declarations of that year.
        if (!lists.contains(year))
            lists[year].load(dm, year);
        const DeclarationCodeLists &yearLists = lists[year];
        const bool simplified = s.druh_hlasenia == 1;
        const ItemValidator validator(dm, hl);
        for (qsizetype i = 0; i < s.Hl.size(); ++i) {
            TPolozka &p = s.Hl[i];
            // The normalized values stay in the item; InsertImport stores them without
            // recomputing.
            p.values = valuesOf(p, hl, simplified);
            const ItemValues &v = p.values;
            // Falls back to the position in the list, counted from 1.
            const int item = p.item > 0 ? p.item : int(i) + 1;
            // Appends the offending value and, for XML, the goods code, then pairs the text with
            // the item's cell position.
            const auto place = [&](ItemField field, const QString &message) {
                QString text = message;
                if (const QString value = valueOf(field, v); !value.isEmpty())
                    text += QStringLiteral(" (") + value + QLatin1Char(')');
                if (!isSheet(s) && field != ItemField::Kod)
                    text += Texts::tr(" (kód tovaru: %1)").arg(v.kod);
                return std::pair(text, at(s, p.row, columnOf(field, simplified), item));
            };
            for (const CodeListFailure &f : CodeListProblems(yearLists, v))
                problems << Problem::error(isSheet(s) ? f.message
                                                      : f.message + Texts::tr(" (kód tovaru: %1)").arg(v.kod),
                                           at(s, p.row, columnOf(f.field, simplified), item));
            const ItemCheck check = validator.validate(v, nullptr);
            p.codeClass = check.codeClass;
            p.hasUnit = check.hasUnit;
            for (const ItemFailure &f : check.failures) {
                if (f.kind == ItemFailure::Error) {
                    auto [text, where] = place(f.field, f.message);
                    problems << Problem::error(text, where);
                } else {
                    auto [text, where] = place(f.field, Texts::tr("Varovanie: ") + f.doubt);
                    problems << Problem::warning(text, where);
                }
            }
            // counted runs across all declarations, so progress is reported after every hundredth
            // item of the whole import.
            if (progress && ++counted % kProgressEvery == 0 &&
                !progress(Texts::tr("Prebieha kontrola údajov, čakajte... Hlásenie č. %1, položka č. %2")
                              .arg(number)
                              .arg(item))) {
                *stopped = true;
                return problems;
            }
        }
    }
    return problems;
}

Outcome<ImportRead> ReadAndCheckImport(Tdm &dm, const QString &path, ImportFormat format,
                                       const ImportProgress &progress)
{
    ImportRead read = ReadImportFile(path, format, progress);
    // A problem with neither a sheet nor a declaration concerns the whole file, so no check is
    // attempted.
    const bool unreadable = std::any_of(read.problems.cbegin(), read.problems.cend(),
                                        [](const Problem &p) { return p.at.sheet.isEmpty() && p.at.declaration == 0; });
    if (read.stopped || unreadable)
        return read;
    return sqlBoundary([&]() -> Outcome<ImportRead> {
        read.problems += CheckImport(dm, read.sheets, progress, &read.stopped);
        return std::move(read);
    });
}

Outcome<ImportInsertion> InsertImport(Tdm &dm, Prompter &prompter, const QList<TSheet> &sheets,
                                      const ImportProgress &progress)
{
    ImportInsertion done;
    try {
        // All declarations are written in one transaction; commit is reached only after the last
        // one.
        TransactionGuard tx(dm.db());
        ExistingQuery existing(dm);
        int counted = 0;
        for (const TSheet &s : sheets) {
            const int number = isSheet(s) ? s.sheet : s.declaration;
            if (progress && !progress(Texts::tr("Prebieha vkladanie údajov, čakajte... Hlásenie č. %1").arg(number)))
                return Outcome<ImportInsertion>::failure(Texts::tr("Prerušené"));
            const DeclarationKey key = keyOf(dm, s);
            const Existing e = existing.read(key);
            if (e.rows > 0) {
                // A nil import, an existing nil declaration, or one with no open rows cannot take
                // more items; the error is shown and the declaration is skipped.
                if (s.druh_hlasenia == 2 || e.firstKind == KindNil || e.open == 0) {
                    prompter.error(existsText(s));
                    continue;
                }
                if (!prompter.ask(existsText(s) + QLatin1Char('\n') +
                                      Texts::tr("Chcete pridať položky do tohto hlásenia ?"),
                                  QStringLiteral("Otázka")))
                    continue;
            }
            // Counts only declarations that are actually written, including items appended to
            // existing ones.
            ++done.declarations;
            if (s.druh_hlasenia == 2) {
                // A nil declaration is stored as a single row of KindNil.
                InsertDeclarationRow(dm, key, KindNil, 0);
                continue;
            }
            const THl hl = declarationOf(dm, s);
            ItemInserter inserter(dm, hl);
            for (qsizetype i = 0; i < s.Hl.size(); ++i) {
                const TPolozka &p = s.Hl.at(i);
                ItemCheck check;
                check.codeClass = p.codeClass;
                check.hasUnit = p.hasUnit;
                inserter.add(p.values, check);
                ++done.items;
                if (progress && ++counted % kProgressEvery == 0 &&
                    !progress(Texts::tr("Prebieha vkladanie údajov, čakajte... Hlásenie č. %1, položka č. %2")
                                  .arg(number)
                                  .arg(i + 1)))
                    return Outcome<ImportInsertion>::failure(Texts::tr("Prerušené"));
            }
            // Flushes this declaration's pending items before the next declaration starts.
            inserter.flush();
        }
        tx.commit();
    } catch (const SqlError &e) {
        return Outcome<ImportInsertion>::failure(Texts::tr("Chyba pri zápise hlásenia") + QLatin1Char('\n') + e.text());
    }
    // Reached only after commit; with no declaration written, the user is told that nothing was
    // inserted.
    prompter.inform(done.declarations > 0 ? Texts::tr("Záznamy boli vložené do databázy")
                                          : Texts::tr("Žiadne záznamy neboli vložené do databázy"));
    return done;
}

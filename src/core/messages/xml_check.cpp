/*
 * Checks an INSTAT/XML file while InstatStream reads it, correcting the envelope's and the
 * declarations' values in place and collecting warnings and errors as Problems with their
 * positions. checkFile hooks two callbacks into the stream. Each item's problems are gathered as
 * it is read; when its declaration ends, they are kept only if the function code is O or M, and
 * they follow the declaration's own warnings. The header is checked after reading, yet its
 * problems lead the report, and a read failure replaces all findings with one error.
 * readDeclaration applies the same corrections to one chosen declaration, and ItemRulesOf turns
 * the code-list and tariff checks into per-item rules that cache their validator between items.
 */
#include "messages/xml_check.h"

#include "app/sqlvalue.h"
#include "declarations/item_codes.h"
#include "declarations/item_validation.h"
#include "messages/instat_stream.h"

#include <cmath>
#include <memory>

namespace {

QString warningText(int code)
{
    // Indexed by warning code 1 to 15, with slot 0 unused. Codes 3 and 4 share one text but keep
    // their own numbers. QT_TRANSLATE_NOOP only marks the texts; tr translates them when they are
    // read.
    static const char *const texts[] = {
        nullptr,
        QT_TRANSLATE_NOOP("XmlCheck", "PartyType musí byť TDP alebo PSI"),
        QT_TRANSLATE_NOOP("XmlCheck", "PartyRole musí byť sender"),
        QT_TRANSLATE_NOOP("XmlCheck", "Nesprávny formát ReferencePeriod"),
        QT_TRANSLATE_NOOP("XmlCheck", "Nesprávny formát ReferencePeriod"),
        QT_TRANSLATE_NOOP("XmlCheck", "FunctionCode musí byť O,N,D alebo M"),
        QT_TRANSLATE_NOOP("XmlCheck", "DeclarationTypeCode musí byť 1 alebo 2"),
        QT_TRANSLATE_NOOP("XmlCheck", "FlowCode musí byť A alebo D"),
        QT_TRANSLATE_NOOP("XmlCheck", "PreviousDeclarationId musí byť kladné číslo"),
        QT_TRANSLATE_NOOP("XmlCheck", "PartyType musí byť PSI"),
        QT_TRANSLATE_NOOP("XmlCheck", "PartyRole musí byť PSI"),
        QT_TRANSLATE_NOOP("XmlCheck", "ItemNumber musí byť kladné číslo"),
        QT_TRANSLATE_NOOP("XmlCheck", "NetMass musí byť nezáporné číslo"),
        QT_TRANSLATE_NOOP("XmlCheck", "QuantityInSU musí byť nezáporné číslo"),
        QT_TRANSLATE_NOOP("XmlCheck", "InvoicedAmount musí byť nezáporné číslo"),
        QT_TRANSLATE_NOOP("XmlCheck", "Hlásenie neobsahuje žiadne položky"),
    };
    return XmlCheck::tr(texts[code]);
}

Problem headerWarning(int code)
{
    // Header warnings carry no position.
    return Problem::warning(XmlCheck::tr("Hlavička hlásenia Varovanie: %1 - %2").arg(code).arg(warningText(code)), {},
                            code);
}

Problem declarationWarning(int declaration, int code)
{
    ProblemPosition at;
    at.declaration = declaration;
    return Problem::warning(
        XmlCheck::tr("Hlásenie č. %1 Varovanie: %2 - %3").arg(declaration).arg(code).arg(warningText(code)), at, code);
}

Problem itemProblem(int declaration, int item, ProblemLevel level, const QString &text, int code = 0)
{
    ProblemPosition at;
    at.declaration = declaration;
    at.item = item;
    // A nonzero code makes the line a numbered "Varovanie" whatever the level; without a code, as
    // for the rules' findings, the level chooses between "Chyba" and "Varovanie".
    const QString line =
        code != 0 ? XmlCheck::tr("Hlásenie č. %1 Položka č. %2 Varovanie: %3 - %4")
                        .arg(declaration)
                        .arg(item)
                        .arg(code)
                        .arg(text)
        : level == ProblemLevel::Error
            ? XmlCheck::tr("Hlásenie č. %1 Položka č. %2 Chyba: %3").arg(declaration).arg(item).arg(text)
            : XmlCheck::tr("Hlásenie č. %1 Položka č. %2 Varovanie: %3").arg(declaration).arg(item).arg(text);
    return {level, line, at, code};
}

bool positiveInteger(const QString &text)
{
    // Whole numbers above zero only: "0", "-3", "1.5" and an empty text all fail.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value > 0;
}

bool nonNegative(const QString &text, const QLocale &locale)
{
    // An empty value passes; whether the value is present is not checked here.
    if (text.isEmpty())
        return true;
    bool ok = false;
    // Read in the caller's locale, so with a decimal comma "1,5" is 1.5; infinities and negative
    // values fail.
    const double value = locale.toDouble(text, &ok);
    return ok && std::isfinite(value) && value >= 0;
}

bool itemsChecked(const TDeclaration &d)
{
    // Only declarations with function code O or M have their items checked and must hold items.
    return d.Func.functionCode == QLatin1String("O") || d.Func.functionCode == QLatin1String("M");
}

bool shownUnit(const QString &unit)
{
    const QString trimmed = unit.trimmed();
    // A blank unit or "000" is left out of the texts.
    return !trimmed.isEmpty() && trimmed != QLatin1String("000");
}

QString declarationText(const TDeclaration &d)
{
    const QString unit =
        shownUnit(d.organizationUnit) ? QLatin1Char('(') + d.organizationUnit + QLatin1Char(')') : QString();
    // Flow code "D" picks the second text, and any other flow code the first.
    const QString format =
        d.flowCode != QLatin1String("D")
            ? XmlCheck::tr("Hlásenie o dovoze tovaru v rámci EÚ, subjekt: %1 %2, číslo: %3, obdobie: %4")
            : XmlCheck::tr("Hlásenie o vývoze tovaru v rámci EÚ, subjekt: %1 %2, číslo: %3, obdobie: %4");
    return format.arg(d.PSIId, unit, d.declarationID, d.referencePeriod);
}

QStringList senderLines(const TParty &sender)
{
    QString id = XmlCheck::tr("identif. číslo pre DPH - %1").arg(sender.partyId);
    if (shownUnit(sender.organizationUnit))
        id += QStringLiteral(" (") + sender.organizationUnit + QLatin1Char(')');
    // Three lines: the role, chosen by whether partyType is TDP, then the VAT number with a shown
    // unit, then the name.
    return {sender.partyType == QLatin1String("TDP") ? XmlCheck::tr("Zástupca") : XmlCheck::tr("Spravodajská jednotka"),
            id, XmlCheck::tr("názov - %1").arg(sender.partyName)};
}

Problem readError(const InstatStream &stream)
{
    // A throwaway InstatReader lends its errorText to the stream's error and detail; the error
    // number also becomes the problem's code.
    InstatReader reader;
    reader.error = stream.error;
    reader.errorDetail = stream.errorDetail;
    return Problem::error(reader.errorText(), {}, int(stream.error));
}

} // namespace

QStringList XmlCheckReport::lines() const
{
    QStringList list;
    for (const Problem &p : problems)
        list << p.message;
    return list;
}

Problems XmlCheck::checkHeader(TParty &sender)
{
    Problems problems;
    // Each failed field is warned about and then set to an accepted value, so later use of the
    // envelope sees valid values.
    if (sender.partyType != QLatin1String("TDP") && sender.partyType != QLatin1String("PSI")) {
        problems << headerWarning(1);
        sender.partyType = QStringLiteral("PSI");
    }
    if (sender.partyRole != QLatin1String("sender")) {
        problems << headerWarning(2);
        sender.partyRole = QStringLiteral("sender");
    }
    return problems;
}

Problems XmlCheck::checkDeclaration(TDeclaration &d, int position, int itemCount)
{
    Problems problems;
    bool yearOk = false;
    bool monthOk = false;
    // Positions 0-3 and 5-6 of "YYYY-MM", and the separator is not looked at: "2024-13" warns with
    // 4 and "2024-x1" with 3.
    d.referencePeriod.mid(0, 4).toInt(&yearOk);
    const int month = d.referencePeriod.mid(5, 2).toInt(&monthOk);
    if (!yearOk || !monthOk)
        problems << declarationWarning(position, 3);
    else if (month < 1 || month > 12)
        problems << declarationWarning(position, 4);

    static const QStringList functions{QStringLiteral("O"), QStringLiteral("N"), QStringLiteral("D"),
                                       QStringLiteral("M")};
    // An unknown code is replaced by "O", so the previous-id check below runs only for a code that
    // was already valid.
    if (!functions.contains(d.Func.functionCode)) {
        problems << declarationWarning(position, 5);
        d.Func.functionCode = QStringLiteral("O");
    } else if ((d.Func.functionCode == QLatin1String("M") || d.Func.functionCode == QLatin1String("D")) &&
               !positiveInteger(d.Func.previousDeclarationId)) {
        // M and D need a positive previous declaration id; otherwise it becomes "1".
        problems << declarationWarning(position, 8);
        d.Func.previousDeclarationId = QStringLiteral("1");
    }
    if (d.Party.partyType != QLatin1String("PSI")) {
        problems << declarationWarning(position, 9);
        d.Party.partyType = QStringLiteral("PSI");
    }
    if (d.Party.partyRole != QLatin1String("PSI")) {
        problems << declarationWarning(position, 10);
        d.Party.partyRole = QStringLiteral("PSI");
    }
    bool typeOk = false;
    const int type = d.declarationTypeCode.toInt(&typeOk);
    // A non-number and any number other than 1 or 2 both become "1".
    if (!typeOk || (type != 1 && type != 2)) {
        problems << declarationWarning(position, 6);
        d.declarationTypeCode = QStringLiteral("1");
    }
    if (d.flowCode != QLatin1String("A") && d.flowCode != QLatin1String("D")) {
        problems << declarationWarning(position, 7);
        d.flowCode = QStringLiteral("D");
    }
    // Runs after the function code was corrected, so an unknown code on a declaration with no
    // items also warns with 15.
    if (itemsChecked(d) && itemCount == 0)
        problems << declarationWarning(position, 15);
    return problems;
}

Problems XmlCheck::checkItem(const TItem &item, int declaration, int position, const QLocale &locale)
{
    Problems problems;
    // The checks are independent, so one item can collect several warnings.
    const auto warn = [&](int code) {
        problems << itemProblem(declaration, position, ProblemLevel::Warning, warningText(code), code);
    };
    if (!positiveInteger(item.itemNumber))
        warn(11);
    if (!nonNegative(item.netMass, locale))
        warn(12);
    if (!nonNegative(item.quantityInSU, locale))
        warn(13);
    if (!nonNegative(item.invoicedAmount, locale))
        warn(14);
    return problems;
}

XmlCheckReport XmlCheck::checkFile(const QString &path, const XmlCheckOptions &options)
{
    XmlCheckReport report;
    Problems declarationProblems;
    Problems itemProblems; // of the declaration being read: they count only for "O" and "M"
    InstatStream stream;
    // Called for each item while reading; its problems wait in itemProblems because whether they
    // count is known only when the declaration ends. sofar is the declaration as read before this
    // item.
    stream.onItem = [&](int declaration, int position, const TDeclaration &sofar, TItem &item) {
        itemProblems << checkItem(item, declaration, position, options.locale);
        // Without rules only the format's own checks run.
        if (options.rules)
            for (const auto &[level, text] : options.rules(sofar, item))
                itemProblems << itemProblem(declaration, position, level, text);
    };
    stream.onDeclaration = [&](int position, TDeclaration &d, int itemCount) {
        declarationProblems << checkDeclaration(d, position, itemCount);
        if (itemsChecked(d))
            declarationProblems << itemProblems;
        // Cleared for every declaration, so problems never pass on to the next one.
        itemProblems.clear();
        // The stored declaration carries the corrections checkDeclaration made.
        report.declarations.append({position, d, itemCount, declarationText(d)});
    };
    if (!stream.readFile(path)) {
        report.failed = true;
        // Declarations read before the failure are dropped, so a failed report lists none.
        report.declarations.clear();
        report.problems << readError(stream);
        return report;
    }
    report.envelope = std::move(stream.envelope);
    // Assigned rather than appended: the header problems lead the list, and the declarations'
    // problems follow.
    report.problems = checkHeader(report.envelope.PartyPSI);
    report.senderLines = senderLines(report.envelope.PartyPSI);
    // A file that reads but holds no declaration fails with NoDeclaration, placed after the header
    // problems.
    if (report.declarations.isEmpty()) {
        report.failed = true;
        stream.error = InstatReader::NoDeclaration;
        stream.errorDetail.clear();
        report.problems << readError(stream);
        return report;
    }
    report.problems << declarationProblems;
    return report;
}

std::optional<TDeclaration> XmlCheck::readDeclaration(const QString &path, int position, TEnvelope *envelope)
{
    std::optional<TDeclaration> found;
    InstatStream stream;
    // Only the wanted declaration keeps its items; the others are streamed past.
    stream.keepItems = [position](int declaration) { return declaration == position; };
    stream.onDeclaration = [&](int declaration, TDeclaration &d, int itemCount) {
        if (declaration != position)
            return;
        // Its problems are dropped, because only the corrections are wanted.
        checkDeclaration(d, position, itemCount);
        found = std::move(d);
    };
    // A read failure gives nothing, even when the declaration was found before it.
    if (!stream.readFile(path))
        return std::nullopt;
    if (envelope) {
        *envelope = std::move(stream.envelope);
        // The header gets the same corrections as in checkFile.
        checkHeader(envelope->PartyPSI);
    }
    return found;
}

SheetContent XmlErrorSheet(const XmlCheckReport &report)
{
    SheetContent sheet{
        XmlCheck::tr("Chyby a varovania"), {XmlCheck::tr("Zoznam chýb a varovaní pri načítaní XML súboru")}, {}};
    // One row per problem, in report order.
    for (const Problem &p : report.problems)
        sheet.rows << QStringList{p.message};
    return sheet;
}

XmlItemRules ItemRulesOf(Tdm &dm)
{
    // Held by shared_ptr, so every copy of the returned rule shares this one cache.
    struct State
    {
        QString key;
        std::unique_ptr<ItemValidator> validator;
        QString refusal; // why the declaration's items cannot be checked
        DeclarationCodeLists lists;
        int listsYear = 0;
    };
    auto state = std::make_shared<State>();
    return [&dm, state](const TDeclaration &d, const TItem &item) {
        QList<std::pair<ProblemLevel, QString>> found;
        bool yearOk = false;
        bool monthOk = false;
        const int year = d.referencePeriod.mid(0, 4).toInt(&yearOk);
        const int month = d.referencePeriod.mid(5, 2).toInt(&monthOk);
        THl hl;
        hl.subjekt = d.PSIId;
        hl.typ_hlasenia = d.flowCode == QLatin1String("A") ? FlowArrival : FlowDispatch;
        hl.rok = year;
        hl.mesiac = month;
        hl.zjedn = d.declarationTypeCode == QLatin1String("2") ? KindSimplified : KindFull;
        hl.por_cislo = d.declarationID.toInt();
        // Subject, flow, year, month and kind; the declaration number is not part of the key, so
        // consecutive declarations that differ only in number reuse one validator.
        const QString key =
            QStringLiteral("%1|%2|%3|%4|%5").arg(hl.subjekt, hl.typ_hlasenia).arg(year).arg(month).arg(hl.zjedn);
        // A new key drops the previous validator and refusal, and later items of the same
        // declaration reuse what was built for the first.
        if (key != state->key) {
            state->key = key;
            state->validator.reset();
            state->refusal.clear();
            // An unusable period refuses every item of the declaration without touching the
            // database.
            if (!yearOk || !monthOk || month < 1 || month > 12) {
                state->refusal = XmlCheck::tr("položku nie je možné skontrolovať podľa číselníkov, obdobie %1 je "
                                              "nesprávne")
                                     .arg(d.referencePeriod);
            } else {
                try {
                    state->validator = std::make_unique<ItemValidator>(dm, hl);
                    // Code lists are reloaded only when the year changes: declarations of 2024,
                    // 2024 and then 2025 load them twice.
                    if (state->listsYear != year) {
                        state->lists.load(dm, year);
                        state->listsYear = year;
                    }
                } catch (const SqlError &) {
                    state->validator.reset();
                    // A listsYear of 0 makes the next declaration load the lists again rather than
                    // rely on a load that threw.
                    state->listsYear = 0;
                    state->refusal =
                        XmlCheck::tr("položku nie je možné skontrolovať, číselníky a colný sadzobník roku %1 chýbajú")
                            .arg(year);
                }
            }
        }
        // Every item of a refused declaration gets the same error.
        if (!state->validator) {
            found.append({ProblemLevel::Error, state->refusal});
            return found;
        }
        ItemValues v;
        v.kod = item.CN8.CN8Code.trimmed();
        // A missing or unreadable amount reads as 0, as do the mass and quantity below.
        v.suma = item.invoicedAmount.trimmed().toDouble();
        v.opis = item.goodsDesription;
        v.stat = item.MSConsDestCode.trimmed();
        v.region = item.regionCode.trimmed();
        v.hmotnost = item.netMass.trimmed().toDouble();
        v.mnozstvo = item.quantityInSU.trimmed().toDouble();
        v.doprava = item.modeOfTransportCode.trimmed();
        v.stpov = item.countryOfOriginCode.trimmed();
        v.partnerid = item.partnerId.trimmed();
        v.obchod1 = item.NatureOfTransaction.ACode.trimmed();
        v.obchod2 = item.NatureOfTransaction.BCode.trimmed();
        v.dodpodm = item.DeliveryTerms.TODCode.trimmed();
        // A database error during one item's checks becomes that item's error, and the cached
        // validator stays for the next item.
        try {
            if (const QString problem = CodeListProblem(state->lists, v); !problem.isEmpty())
                found.append({ProblemLevel::Error, problem});
            const ItemCheck check = state->validator->validate(v, nullptr);
            // Each failure keeps its level, error or warning.
            for (const ItemFailure &f : check.failures)
                found.append({f.kind == ItemFailure::Error ? ProblemLevel::Error : ProblemLevel::Warning, f.message});
        } catch (const SqlError &e) {
            found.append({ProblemLevel::Error, e.text()});
        }
        return found;
    };
}

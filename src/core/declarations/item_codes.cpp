/*
 * Checks an item's coded fields against the declaration year's code lists and strips the
 * characters XML 1.0 cannot carry. CodeListProblems tests five single-code fields and then the
 * nature-of-transaction pair, and CodeListProblem keeps only the first failure's message.
 * WithoutXmlIllegal scans the text first and builds a new string only when something must be left
 * out.
 */
#include "declarations/item_codes.h"

#include "declarations/item_validation.h"

#include <QCoreApplication>
#include <QStringView>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Tpolozka_f)
};

bool xmlLegal(char32_t c)
{
    // The character ranges XML 1.0 allows.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString CodeListProblem(const DeclarationCodeLists &lists, const ItemValues &item)
{
    const QList<CodeListFailure> failures = CodeListProblems(lists, item);
    return failures.isEmpty() ? QString() : failures.first().message;
}

QList<CodeListFailure> CodeListProblems(const DeclarationCodeLists &lists, const ItemValues &item)
{
    // The field names are marked for translation but kept untranslated until a failure needs its
    // message.
    const struct
    {
        const char *field;
        QString value;
        const QList<TStlpec> &list;
        ItemField id;
    } coded[] = {
        {QT_TRANSLATE_NOOP("Tpolozka_f", "Členský štát"), item.stat, lists.FStat, ItemField::Stat},
        {QT_TRANSLATE_NOOP("Tpolozka_f", "Región"), item.region, lists.FRegion, ItemField::Region},
        {QT_TRANSLATE_NOOP("Tpolozka_f", "Druh dopravy"), item.doprava, lists.FDoprava, ItemField::Doprava},
        {QT_TRANSLATE_NOOP("Tpolozka_f", "Krajina pôvodu"), item.stpov, lists.FStatv, ItemField::Stpov},
        {QT_TRANSLATE_NOOP("Tpolozka_f", "Dodacie podmienky"), item.dodpodm, lists.FDodpodm, ItemField::Dodpodm},
    };
    // Translated only for a failure (this runs for every item of an import).
    const auto notListed = [](const char *field, const QString &value) {
        return Texts::tr("%1 %2 nie je v číselníku").arg(Texts::tr(field), value);
    };
    QList<CodeListFailure> failures;
    for (const auto &c : coded) {
        // A blank value passes; the trimmed value is looked up, but the message shows it as
        // entered.
        const QString value = c.value.trimmed();
        if (!value.isEmpty() && FindItem2(c.list, value) < 0)
            failures.append({notListed(c.field, c.value), c.id});
    }
    const QString o1 = item.obchod1.trimmed(), o2 = item.obchod2.trimmed();
    // Checked when either half is filled; both halves are trimmed and must match one entry
    // together, and the message shows them as "kod1,kod2".
    if ((!o1.isEmpty() || !o2.isEmpty()) && FindItem3(lists.FObchod, o1, o2) < 0)
        failures.append({notListed(QT_TRANSLATE_NOOP("Tpolozka_f", "Druh obchodu"), o1 + QLatin1Char(',') + o2),
                         ItemField::Obchod});
    return failures;
}

QString WithoutXmlIllegal(const QString &text)
{
    // Mostly there is nothing to leave out: the text itself is returned (shared, not copied).
    const auto legal = [&] {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            // Most characters lie between U+0020 and U+D7FF and pass at once.
            if (c >= 0x20 && c < 0xD800)
                continue;
            // A correctly paired surrogate is one supplementary character, always legal, and both
            // units are skipped.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                ++i;
                continue;
            }
            // A lone surrogate, or a control character other than tab, line feed or carriage
            // return, makes the text need cleaning.
            if (!QChar::isSurrogate(c) && xmlLegal(c))
                continue;
            return false;
        }
        return true;
    };
    if (legal())
        return text;
    QString out;
    out.reserve(text.size());
    // Rebuilds the text code point by code point, keeping only the legal ones.
    for (const char32_t c : QStringView(text).toUcs4())
        if (xmlLegal(c))
            out += QString::fromUcs4(&c, 1);
    return out;
}

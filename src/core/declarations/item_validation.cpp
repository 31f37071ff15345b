/*
 * Checks one item of a declaration and works out which item inputs are enabled and required for a
 * commodity code. The constructor looks up the year's tables and prepares two statements once.
 * supplementaryUnit and massOptional run those statements on demand and cache each answer per code
 * in mutable hashes, so the const methods can serve many items. classify sorts a code into one of
 * four classes, and both rules and validate branch on it. validate runs its checks in a fixed
 * order through a Collector, which records errors and sends doubtful values to the Prompter only
 * while nothing has failed.
 */
#include "declarations/item_validation.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/special_codes.h"
#include "declarations/vat_check.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// Gives the free functions tr() in the ItemValidator context, the same context as the
// QT_TRANSLATE_NOOP strings below, so all messages translate from one context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ItemValidator)
};

// "zaslania" for arrivals, "určenia" for dispatches.
QString byFlow(const THl &hl, const char *arrival, const char *dispatch)
{
    // Both texts are translated here at call time, which is why callers mark them with
    // QT_TRANSLATE_NOOP rather than tr().
    return hl.dispatch() ? Texts::tr(dispatch) : Texts::tr(arrival);
}

bool isNatureOf9960(const ItemValues &item)
{
    // Compares obchod1 and obchod2 untrimmed: true only for exactly "6" with "2" or "3".
    return item.obchod1 == QLatin1String("6") &&
           (item.obchod2 == QLatin1String("2") || item.obchod2 == QLatin1String("3"));
}

// Collects failures; asks questions only while nothing has failed.
class Collector
{
public:
    explicit Collector(Prompter *prompter) : m_prompter(prompter) {}
    void fail(const QString &message, ItemField field) { failures.append({message, field, ItemFailure::Error, {}}); }
    void ask(const QString &question, const QString &caption, ItemField field, const QString &doubt)
    {
        // With no prompter, or once any failure is recorded, the question is not shown but listed
        // as Unanswered with its doubt, so a refused item opens no further dialogs.
        if (!m_prompter || !failures.isEmpty()) {
            failures.append({question, field, ItemFailure::Unanswered, doubt});
            return;
        }
        // A No answer is kept as Declined; a Yes leaves nothing behind.
        if (!m_prompter->ask(question, caption))
            failures.append({question, field, ItemFailure::Declined, doubt});
    }
    // In the order the checks ran; validate moves this list into its result.
    QList<ItemFailure> failures;

private:
    // May be null: every question is then listed as Unanswered.
    Prompter *m_prompter;
};

} // namespace

// m_tariff must exist before the unit statement is prepared, because it supplies that statement's
// table name. A preparation error raises out of the constructor, so a validator is only ever built
// with both statements ready.
ItemValidator::ItemValidator(Tdm &dm, const THl &declaration)
    : m_dm(dm), m_hl(declaration), m_access(dm), m_unitQuery(dm.cs()), m_massQuery(dm.cis())
{
    m_tariff = std::make_unique<TariffCheck>(m_access, m_hl.rok);
    // m_brexit is passed to both partner-id checks in validate.
    m_brexit = !m_access.Is_GB_Valid(m_hl.rok);
    // The unit statement binds :cpolcsr and the :mesiac used by TariffMonthCondition. When a code
    // has several rows, ORDER BY cisrcs decides which row supplies the unit.
    prepareOrThrow(m_unitQuery, QStringLiteral("SELECT mj FROM ") + m_tariff->table() +
                                    QStringLiteral(" WHERE cpolcsr=:cpolcsr AND ") + TariffMonthCondition() +
                                    QStringLiteral(" ORDER BY cisrcs"));
    const QString massTable = m_access.GetCIS(m_hl.rok, QStringLiteral("hmotnost"));
    prepareOrThrow(m_massQuery,
                   QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + massTable + QStringLiteral(" WHERE kod=:kod1"));
}

ItemValidator::~ItemValidator() = default;

// The tests run in order and the first match wins. Is9880 matches only from 2005. A code not in
// the tariff still falls to Ordinary.
CodeClass ItemValidator::classify(const QString &kod) const
{
    if (IsCode9950(kod))
        return CodeClass::SmallConsignment;
    if (IsStoresCode(kod))
        return CodeClass::Stores;
    if (Is9880(kod, m_hl.rok))
        return CodeClass::Chapter9880;
    return CodeClass::Ordinary;
}

QString ItemValidator::supplementaryUnit(const QString &kod) const
{
    // Empty units are cached too, so a code without a unit is queried only once per validator.
    if (const auto it = m_units.constFind(kod); it != m_units.cend())
        return *it;
    m_unitQuery.bindValue(QStringLiteral(":cpolcsr"), kod);
    m_unitQuery.bindValue(QStringLiteral(":mesiac"), m_hl.mesiac);
    execOrThrow(m_unitQuery);
    QString unit;
    // Only the first row counts; no row leaves the unit empty.
    if (m_unitQuery.next())
        unit = m_unitQuery.value(0).toString().trimmed();
    // Releases the result so the same prepared statement can run again for the next code.
    m_unitQuery.finish();
    // UNS and ZZZ count as no unit, so rules disables the quantity input for them and validate
    // sets hasUnit to false.
    if (unit == QLatin1String("UNS") || unit == QLatin1String("ZZZ"))
        unit.clear();
    m_units.insert(kod, unit);
    return unit;
}

bool ItemValidator::massOptional(const QString &kod) const
{
    if (const auto it = m_massOptional.constFind(kod); it != m_massOptional.cend())
        return *it;
    m_massQuery.bindValue(QStringLiteral(":kod1"), kod);
    execOrThrow(m_massQuery);
    // A code counts as listed when its count of matching kod rows is above zero; an empty result
    // gives false.
    const bool listed = m_massQuery.next() && m_massQuery.value(0).toInt() > 0;
    m_massQuery.finish();
    m_massOptional.insert(kod, listed);
    return listed;
}

Outcome<ItemFieldRules> ItemValidator::tryRules(const QString &kod) const
{
    return sqlBoundary([&]() -> Outcome<ItemFieldRules> { return rules(kod); });
}

Outcome<ItemCheck> ItemValidator::tryValidate(const ItemValues &item, Prompter *prompter) const
{
    return sqlBoundary([&]() -> Outcome<ItemCheck> { return validate(item, prompter); });
}

ItemFieldRules ItemValidator::rules(const QString &kod) const
{
    const int y = m_hl.rok;
    const bool dispatch = m_hl.dispatch();
    ItemFieldRules r;
    const CodeClass cls = classify(kod);
    // Special codes disable every input except net mass for stores codes and the partner id.
    // r.unit stays empty for them, which hides the unit link.
    if (cls != CodeClass::Ordinary) {
        const FieldState off{false, false};
        r.mnozstvo = r.hmotnost = r.opis = r.region = r.doprava = r.obchod = r.dodpodm = r.stpov = off;
        if (cls == CodeClass::Stores)
            r.hmotnost = {true, true};
        // Example: a dispatch in 2021 gets the partner id enabled but not required; in 2022 it is
        // required, except for a stores code.
        r.partnerid = {dispatch && y > 2020, dispatch && y > 2021 && cls != CodeClass::Stores};
        return r;
    }
    r.mnozstvo = {true, true};
    r.hmotnost = {true, true};
    r.opis = {true, y < 2008};
    r.region = {true, y < 2012};
    r.doprava = r.obchod = r.dodpodm = {true, true};
    if (dispatch) {
        // For dispatches, origin and partner id follow the same years: enabled from 2021, required
        // from 2022. Arrivals always require origin and never take a partner id.
        r.stpov = {y > 2020, y > 2021};
        r.partnerid = {y > 2020, y > 2021};
    } else {
        r.stpov = {true, true};
        r.partnerid = {false, false};
    }
    r.unit = supplementaryUnit(kod);
    if (r.unit.isEmpty())
        r.mnozstvo = {false, false};
    // Leaves net mass enabled but optional.
    if (massOptional(kod))
        r.hmotnost.required = false;
    // Checked last, so for electricity it overrides the mass-optional case and disables mass
    // entirely.
    if (IsElectricity(kod, y))
        r.hmotnost = {false, false};
    return r;
}

// Runs its stages in order: number ranges, then code, value and member state, then partner id,
// then item detail. Out-of-range numbers, the short panel, small consignments, 9880 codes and
// stores codes each return early with the failures collected so far.
ItemCheck ItemValidator::validate(const ItemValues &item, Prompter *prompter) const
{
    const int y = m_hl.rok;
    const int m = m_hl.mesiac;
    const bool dispatch = m_hl.dispatch();
    // Every later check uses this trimmed code; the item's other strings are trimmed only where
    // they are tested.
    const QString kod = item.kod.trimmed();
    Collector c(prompter);
    ItemCheck result;
    result.codeClass = classify(kod);
    const bool small = result.codeClass == CodeClass::SmallConsignment;
    const bool stores = result.codeClass == CodeClass::Stores;
    const bool chapter = result.codeClass == CodeClass::Chapter9880;
    // Moves the failures out of the Collector, so it is called once, as each return.
    const auto finish = [&] {
        result.failures = std::move(c.failures);
        return result;
    };

    // Numbers that cannot be rounded or stored are refused before anything computes with them.
    const auto inRange = [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxItemNumber; };
    // NaN, infinities and magnitudes above kMaxItemNumber fail. Example: 2e14 or -2e14 fails,
    // while 1e14 passes.
    const bool numbersOk = inRange(item.suma) && inRange(item.hmotnost) && inRange(item.mnozstvo);
    const QString tooLarge = Texts::tr("%1 musí byť číslo najviac 100 000 000 000 000");
    if (!inRange(item.suma))
        c.fail(tooLarge.arg(Texts::tr("Hodnota tovaru")), ItemField::Suma);
    if (!inRange(item.hmotnost))
        c.fail(tooLarge.arg(Texts::tr("Čistá hmotnosť")), ItemField::Hmotnost);
    if (!inRange(item.mnozstvo))
        c.fail(tooLarge.arg(Texts::tr("Množstvo")), ItemField::Mnozstvo);
    // Stopping here means qRound64 and the comparisons below never see a value they cannot handle.
    if (!numbersOk)
        return finish();

    // Code, value and member state.
    if (kod.size() != 8)
        c.fail(Texts::tr("Kód tovaru musí byť vyplnený a musí byť osemmiestny"), ItemField::Kod);
    // Is9960 queries the tariff only for 2005–2021. Its result is reused for the tariff test and
    // both nature-of-transaction checks.
    const bool is9960 = Is9960(m_access, kod, y, m);
    // 9960 and 9880 codes are accepted without a tariff entry. Small-consignment and stores codes
    // must pass m_tariff->isValid for month m.
    if (!m_tariff->isValid(kod, m) && !is9960 && !Is9880(kod, y))
        c.fail(Texts::tr("Kód tovaru nebol nájdený v colnom sadzobníku"), ItemField::Kod);
    if (!(item.suma > 0))
        c.fail(Texts::tr("Hodnota tovaru musí byť väčšia ako 0"), ItemField::Suma);
    const QString valueText = QString::number(qRound64(item.suma));
    // The value rounded to whole units is compared with the code, also with one leading zero.
    // Example: 1234567.4 gives "1234567", and "0" plus that matches the code 01234567, so the user
    // is asked.
    if (item.suma > 0 && (valueText == kod || QLatin1Char('0') + valueText == kod))
        c.ask(Texts::tr("Kód tovaru je rovnaký ako hodnota tovaru, ponechať ?"), Texts::tr("Varovanie"),
              ItemField::Suma, Texts::tr("Kód tovaru je rovnaký ako hodnota tovaru"));
    const QString stat = item.stat.trimmed();
    if (stat.isEmpty())
        c.fail(byFlow(m_hl, QT_TRANSLATE_NOOP("ItemValidator", "Členský štát zaslania musí byť vyplnený"),
                      QT_TRANSLATE_NOOP("ItemValidator", "Členský štát určenia musí byť vyplnený")),
               ItemField::Stat);
    // QY fails only on the full panel and only for codes other than 99500000. An empty state has
    // already failed above.
    if (!shortPanel() && !small && stat == QLatin1String("QY"))
        c.fail(
            byFlow(
                m_hl,
                QT_TRANSLATE_NOOP("ItemValidator", "Členský štát zaslania môže byť QY, len ak je kód tovaru 99500000"),
                QT_TRANSLATE_NOOP("ItemValidator", "Členský štát určenia môže byť QY, len ak je kód tovaru 99500000")),
            ItemField::Stat);

    // Ship and aircraft stores go with the member states QR and QV.
    if (stat == QLatin1String("QV")) {
        // QV allows the 9931 stores codes after 2004 and the 9930 ones before 2005; QR allows only
        // 9930 codes, in any year. A stores code reaches the last branch only when its state is
        // neither QR nor QV.
        if (!((IsStoresCode9931(kod) && y > 2004) || (IsStoresCode9930(kod) && y < 2005)))
            c.fail(byFlow(m_hl,
                          QT_TRANSLATE_NOOP(
                              "ItemValidator",
                              "Členský štát zaslania môže byť QV, len ak je kód tovaru 99302400, 99302700, 99309900 "
                              "(príp. 99312400, 99312700, 99319900)"),
                          QT_TRANSLATE_NOOP(
                              "ItemValidator",
                              "Členský štát určenia môže byť QV, len ak je kód tovaru 99302400, 99302700, 99309900 "
                              "(príp. 99312400, 99312700, 99319900)")),
                   ItemField::Stat);
    } else if (stat == QLatin1String("QR")) {
        if (!IsStoresCode9930(kod))
            c.fail(byFlow(m_hl,
                          QT_TRANSLATE_NOOP(
                              "ItemValidator",
                              "Členský štát zaslania môže byť QR, len ak je kód tovaru 99302400, 99302700, 99309900"),
                          QT_TRANSLATE_NOOP(
                              "ItemValidator",
                              "Členský štát určenia môže byť QR, len ak je kód tovaru 99302400, 99302700, 99309900")),
                   ItemField::Stat);
    } else if (stores) {
        c.fail(byFlow(m_hl, QT_TRANSLATE_NOOP("ItemValidator", "Členský štát zaslania musí byť QR príp. QV"),
                      QT_TRANSLATE_NOOP("ItemValidator", "Členský štát určenia musí byť QR príp. QV")),
               ItemField::Stat);
    }

    // The partner's VAT number.
    const QString partner = item.partnerid.trimmed();
    // An empty partner id fails only for dispatches after 2021; on the full panel, stores codes
    // are exempt. A well-formed id that fails validation is only a question. A malformed id is a
    // question before 2022 and an error from 2022.
    if (partner.isEmpty()) {
        if (dispatch && y > 2021 && (shortPanel() || !stores))
            c.fail(Texts::tr("IČD partnera musí byť vyplnené"), ItemField::PartnerId);
    } else if (IsPartnerIdFormat(partner, m_brexit)) {
        if (!IsPartnerIdValid(partner, m_brexit))
            c.ask(Texts::tr("Chybné IČD partnera, ponechať ?"), Texts::tr("Otázka"), ItemField::PartnerId,
                  Texts::tr("Chybné IČD partnera"));
    } else if (y > 2021) {
        c.fail(Texts::tr("Chybný formát IČD partnera"), ItemField::PartnerId);
    } else {
        c.ask(Texts::tr("Chybný formát IČD partnera, ponechať ?"), Texts::tr("Otázka"), ItemField::PartnerId,
              Texts::tr("Chybný formát IČD partnera"));
    }

    // On the short panel, and for small consignments and 9880 codes, only the code, value, state
    // and partner id are checked.
    if (shortPanel() || small || chapter)
        return finish();

    // The detail of the goods.
    if (!stores) {
        // y <= 2007 matches rules, which requires opis only before 2008.
        if (item.opis.trimmed().isEmpty() && y <= 2007)
            c.fail(Texts::tr("Opis tovaru musí byť vyplnený"), ItemField::Opis);
        if (item.region.trimmed().isEmpty() && y < 2012)
            c.fail(byFlow(m_hl, QT_TRANSLATE_NOOP("ItemValidator", "Región určenia musí byť vyplnený"),
                          QT_TRANSLATE_NOOP("ItemValidator", "Región pôvodu musí byť vyplnený")),
                   ItemField::Region);
    }
    // Stores codes reach the mass check before they return; only electricity and mass-optional
    // codes may leave mass at zero.
    if (!IsElectricity(kod, y) && !massOptional(kod) && !(item.hmotnost > 0))
        c.fail(Texts::tr("Čistá hmotnosť musí byť väčšia ako 0"), ItemField::Hmotnost);
    if (stores)
        return finish();
    // Set only for codes that get this far, so hasUnit stays false for every special code.
    result.hasUnit = !supplementaryUnit(kod).isEmpty();
    if (result.hasUnit && !(item.mnozstvo > 0))
        c.fail(Texts::tr("Množstvo musí byť väčšie ako 0"), ItemField::Mnozstvo);
    if (item.doprava.trimmed().isEmpty())
        c.fail(Texts::tr("Druh dopravy musí byť vyplnený"), ItemField::Doprava);
    // Origin is required for arrivals in any year and for dispatches from 2022, as in rules.
    if (item.stpov.trimmed().isEmpty() && (!dispatch || y >= 2022))
        c.fail(Texts::tr("Krajina pôvodu musí byť vyplnená"), ItemField::Stpov);
    if (item.obchod1.trimmed().isEmpty())
        c.fail(Texts::tr("Druh obchodu musí byť vyplnený"), ItemField::Obchod);
    // The two checks work in both directions. Because Is9960 is false after 2021, from 2022 the
    // nature 6,2 or 6,3 always fails with the code message.
    if (is9960 && !isNatureOf9960(item))
        c.fail(Texts::tr("Druh obchodu musí byť 6,2 alebo 6,3, ak je kód tovaru 9960xxxx"), ItemField::Obchod);
    if (isNatureOf9960(item) && y > 2004 && !is9960)
        c.fail(Texts::tr("Kód tovaru musí byť 9960xxxx, ak je druh obchodu 6,2 alebo 6,3"), ItemField::Kod);
    if (item.dodpodm.trimmed().isEmpty())
        c.fail(Texts::tr("Dodacie podmienky musia byť vyplnené"), ItemField::Dodpodm);
    return finish();
}

/*
 * Checks and stores one rate typed into an edit window, for the current table or one of the
 * monthly tables chosen at construction. check validates the entry field by field and rounds its
 * numbers. save then confirms that an edited row still exists, refuses an entry that overlaps
 * another row of the same code through overlaps, and writes it with INSERT or UPDATE. The monthly
 * tables also carry and match the issue day; the current table has no such column. SQL errors
 * caught in save become a prompter error and the Failed outcome.
 */
#include "rates/rate_edit.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"

#include <QSqlQuery>
#include <cmath>

// Returns at the first failing rule, so the window marks one field at a time. An empty message
// with Field::None means the entry passed.
RateEdit::Check RateEdit::check(RateEntry &entry) const
{
    if (entry.code.trimmed().isEmpty())
        return {tr("Kód meny musí byť vyplnený"), Field::Code};
    if (!entry.rate)
        return {tr("Prepočítací kurz musí byť vyplnený"), Field::Rate};
    if (*entry.rate <= 0)
        return {tr("Prepočítací kurz musí byť kladné číslo"), Field::Rate};
    if (!entry.quantity)
        return {tr("Množstvo musí byť vyplnené"), Field::Quantity};
    if (*entry.quantity <= 0)
        return {tr("Množstvo musí byť kladné číslo"), Field::Quantity};
    // Rounding happens before the date checks, so entry holds the rounded numbers even when a date
    // check then fails: quantity 2.6 becomes 3, and rate 1.23456 becomes 1.235.
    entry.quantity = std::round(*entry.quantity);
    entry.rate = RateLists::roundRate(*entry.rate);
    // The issue day is required only for the monthly tables.
    if (m_table != RateTable::Current && !entry.date.isValid())
        return {tr("Dátum vydania kurzu musí byť vyplnený"), Field::Date};
    if (!entry.validFrom.isValid())
        return {tr("Dátum začiatku platnosti musí byť vyplnený"), Field::ValidFrom};
    return {};
}

bool RateEdit::overlaps(const RateEntry &entry, bool editing) const
{
    // A stored row with an end date overlaps when it ends on or after the entry's start and starts
    // on or before the entry's end. An open stored row overlaps when it starts on or before that
    // end. For example, a stored row valid from day 1 to day 31 meets an entry valid from day 15
    // to day 40. Without an end date the entry is open, so any open row, or any row ending on or
    // after its start, counts.
    const bool monthly = m_table != RateTable::Current;
    QString sql = QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + rateTableName(m_table) +
                  QStringLiteral(" WHERE znacka=:znacka");
    // Excluding the row's own id keeps an edited row from overlapping itself.
    if (editing)
        sql += QStringLiteral(" AND idkurz<>:id");
    if (monthly)
        sql += QStringLiteral(" AND datum=:datum");
    sql += entry.validTo.isValid()
               ? QStringLiteral(" AND ((platnostdo>=:platnostod AND platnostod<=:platnostdo AND platnostdo IS NOT "
                                "NULL) OR (platnostdo IS NULL AND platnostod<=:platnostdo))")
               : QStringLiteral(" AND ((platnostdo>=:platnostod AND platnostdo IS NOT NULL) OR platnostdo IS NULL)");
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, sql);
    q.bindValue(QStringLiteral(":znacka"), entry.code);
    if (editing)
        q.bindValue(QStringLiteral(":id"), entry.id);
    if (monthly)
        q.bindValue(QStringLiteral(":datum"), sqlDate(entry.date));
    q.bindValue(QStringLiteral(":platnostod"), sqlDate(entry.validFrom));
    // :platnostdo is bound only when the SQL names it, which it does only when the entry has an
    // end date.
    if (entry.validTo.isValid())
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(entry.validTo));
    execOrThrow(q);
    // COUNT(*) yields one row, and a count above zero means an overlap.
    return q.next() && q.value(0).toInt() > 0;
}

RateEdit::Outcome RateEdit::save(const RateEntry &entry)
{
    const QString table = rateTableName(m_table);
    const bool monthly = m_table != RateTable::Current;
    // Not const: it is cleared when the edited row has vanished, which turns the save into an
    // insert.
    bool editing = entry.id != 0;
    const QString failure = editing ? tr("Chyba pri zmene záznamu") : tr("Chyba pri zápise nového záznamu");
    try {
        if (editing) {
            QSqlQuery q(m_dm.db());
            prepareOrThrow(q, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE idkurz=:id"));
            q.bindValue(QStringLiteral(":id"), entry.id);
            execOrThrow(q);
            // Another user deleted the row after it was loaded. Declining returns NotSaved.
            // Accepting inserts the entry anew, and the overlap test then excludes no id.
            if (!q.next()) {
                if (!m_prompter.ask(tr("Záznam bol zrušený iným používateľom, uložiť ?"), tr("Otázka")))
                    return Outcome::NotSaved;
                editing = false;
            }
        }
        // The overlap test uses the possibly cleared editing flag, so a re-inserted row is checked
        // against every row of its code.
        if (overlaps(entry, editing)) {
            m_prompter.warn(monthly ? tr("Rovnaká mena za ten istý deň s prekrývajúcou sa dobou platnosti už existuje")
                                    : tr("Rovnaká mena s prekrývajúcou sa dobou platnosti už existuje"));
            return Outcome::Overlap;
        }
        QString sql;
        if (editing)
            sql =
                QStringLiteral("UPDATE ") + table +
                (monthly ? QStringLiteral(" SET znacka=:znacka,popis=:popis,mnozstvo=:mnozstvo,kurz=:kurz,"
                                          "datum=:datum,platnostod=:platnostod,platnostdo=:platnostdo WHERE idkurz=:id")
                         : QStringLiteral(" SET znacka=:znacka,popis=:popis,mnozstvo=:mnozstvo,kurz=:kurz,"
                                          "platnostod=:platnostod,platnostdo=:platnostdo WHERE idkurz=:id"));
        else
            sql = QStringLiteral("INSERT INTO ") + table +
                  (monthly ? QStringLiteral(" (znacka,popis,mnozstvo,kurz,datum,platnostod,platnostdo) "
                                            "VALUES(:znacka,:popis,:mnozstvo,:kurz,:datum,:platnostod,:platnostdo)")
                           : QStringLiteral(" (znacka,popis,mnozstvo,kurz,platnostod,platnostdo) "
                                            "VALUES(:znacka,:popis,:mnozstvo,:kurz,:platnostod,:platnostdo)"));
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q, sql);
        q.bindValue(QStringLiteral(":znacka"), entry.code);
        q.bindValue(QStringLiteral(":popis"), textOrNull(entry.description));
        q.bindValue(QStringLiteral(":mnozstvo"), entry.quantity.value_or(0));
        q.bindValue(QStringLiteral(":kurz"), entry.rate.value_or(0));
        if (monthly)
            q.bindValue(QStringLiteral(":datum"), sqlDate(entry.date));
        q.bindValue(QStringLiteral(":platnostod"), sqlDate(entry.validFrom));
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(entry.validTo));
        if (editing)
            q.bindValue(QStringLiteral(":id"), entry.id);
        execOrThrow(q);
        return Outcome::Saved;
    } catch (const SqlError &e) {
        m_prompter.error(failure + QLatin1Char('\n') + e.text());
        return Outcome::Failed;
    }
}

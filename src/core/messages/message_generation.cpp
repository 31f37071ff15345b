/*
 * Generates the INSTAT message for the current unit's declarations, records it, and keeps the
 * dialog's generate, save and send state. generate() selects declarations from hlasenie (unsent
 * ones within a period, or one that was sent already), names the message with nextMessageName()
 * and has build() stream it into a temporary file owned through MessageFile. build() runs the
 * cumulation on unsent declarations, writes the envelope, parties, declarations and items through
 * InstatWriter, and remembers the keys it wrote. save() copies the file out and, the first time
 * only, inserts the sprava row together with the file's digest and the written rows;
 * confirmMarkSent() and markSent() then mark those rows as sent. The flags Sent, Saved,
 * sendEnabled, saveEnabled and generateEnabled carry the state from one of these calls to the
 * next.
 */
#include "messages/message_generation.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/safe_file.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/startup.h"
#include "app/transaction.h"
#include "codelists/code_list_access.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_records.h"
#include "messages/instat_writer.h"
#include "messages/written_declarations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryFile>
#include <cmath>
#include <iterator>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MessageGeneration)
};

// A column of a positioned row; empty when the row was not found.
QVariant field(const QSqlQuery &q, const char *column)
{
    // isValid() is false both when the query found no row and before next() is called; the empty
    // QVariant then reads as 0 or as an empty string.
    return q.isValid() ? q.value(QLatin1String(column)) : QVariant();
}

QString str(const QSqlQuery &q, const char *column)
{
    return field(q, column).toString();
}

// An organisational unit worth writing: not blank and not "000".
std::optional<QString> organizationUnit(const QString &oj)
{
    // Trimmed before the test, so " 000 " is dropped as well, and the value returned is the
    // trimmed one.
    const QString t = oj.trimmed();
    if (t.isEmpty() || t == QLatin1String("000"))
        return std::nullopt;
    return t;
}

// The row of a table by its key, positioned; no row leaves the query invalid (empty values).
QSqlQuery rowById(const QSqlDatabase &db, const QString &sql, const QVariant &id)
{
    QSqlQuery q(db);
    prepareOrThrow(q, sql);
    q.bindValue(QStringLiteral(":id"), id);
    execOrThrow(q);
    // The result of next() is ignored on purpose: a missing row leaves the query invalid, field()
    // then yields empty values, and the writer's element() leaves those elements out.
    q.next();
    return q;
}

void writeAddress(InstatWriter &w, const QSqlQuery &q, const char *street, const char *postcode, const char *city)
{
    w.start(QStringLiteral("Address"));
    w.element(QStringLiteral("streetName"), str(q, street));
    w.element(QStringLiteral("postalCode"), str(q, postcode));
    w.element(QStringLiteral("cityName"), str(q, city));
    w.end();
}

// The unit's party: partyId, organizationUnit, partyName, Address (ContactPerson is added by the caller).
void writeUnitParty(InstatWriter &w, const QSqlQuery &unit)
{
    w.element(QStringLiteral("partyId"), str(unit, "dic"));
    if (const auto oj = organizationUnit(str(unit, "oj")))
        w.element(QStringLiteral("organizationUnit"), *oj);
    w.element(QStringLiteral("partyName"), str(unit, "nazov"));
    writeAddress(w, unit, "ulica", "psc", "obec");
}

// What is said when the message's temporary file cannot be written.
QString writeError(const QIODevice &out)
{
    return Texts::tr("Správu sa nepodarilo zapísať: %1").arg(out.errorString());
}

QString defaultOsVersion()
{
    // The major number, then the minor with anything after a '-' cut off: a kernel version of
    // "6.8-arch1" gives "6.8"; a part that does not parse counts as 0.
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).section(QLatin1Char('-'), 0, 0).toInt();
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

int defaultPlatformId()
{
    // The identifiers of the platform family: 2 Windows NT, 4 Unix, 6 macOS.
    const QString type = QSysInfo::kernelType();
    // The platform family comes from QSysInfo's kernel type; any type other than these two gives
    // 4.
    if (type == QLatin1String("winnt"))
        return 2;
    if (type == QLatin1String("darwin"))
        return 6;
    return 4;
}

} // namespace

struct MessageGeneration::MessageFile
{
    QString path;
    MessageFile() = default;
    MessageFile(const MessageFile &) = delete;
    MessageFile &operator=(const MessageFile &) = delete;
    // Removes the file when the last holder lets go. Copying is deleted, so exactly one object
    // owns the path and removes it exactly once.
    ~MessageFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

QString SentDeclaration::text() const
{
    // The month is padded to two digits: por_cislo 5, month 3, year 2024 give "5/03/2024".
    return QStringLiteral("%1/%2/%3").arg(por_cislo).arg(nmesiac, 2, 10, QLatin1Char('0')).arg(nrok);
}

QString wholeNumber(double value)
{
    // llround rounds halves away from zero: 2.5 gives "3", -2.5 gives "-3", and a value such as
    // 1e-9 gives "0".
    return QString::number(std::llround(value));
}

namespace {

// The sender of the message: the declarant's representative when the user acts for one, else the unit.
void writeSender(InstatWriter &w, const QSqlQuery &user, const QSqlQuery &unit)
{
    // A non-zero zastupca makes the representative's columns, which carry a z prefix, the sender;
    // otherwise the unit itself is the sender.
    if (field(user, "zastupca").toInt() != 0) {
        w.start(QStringLiteral("Party"), {{QStringLiteral("partyType"), QStringLiteral("TDP")},
                                          {QStringLiteral("partyRole"), QStringLiteral("sender")}});
        w.element(QStringLiteral("partyId"), str(user, "zdic"));
        w.element(QStringLiteral("partyName"), str(user, "znazov"));
        writeAddress(w, user, "zulica", "zpsc", "zobec");
    } else {
        w.start(QStringLiteral("Party"), {{QStringLiteral("partyType"), QStringLiteral("PSI")},
                                          {QStringLiteral("partyRole"), QStringLiteral("sender")}});
        writeUnitParty(w, unit);
    }
    w.end();
}

// The reporting unit of a declaration with the person who last changed it as its contact.
void writeReportingParty(InstatWriter &w, const QSqlQuery &unit, const QSqlQuery &person)
{
    w.start(QStringLiteral("Party"), {{QStringLiteral("partyType"), QStringLiteral("PSI")},
                                      {QStringLiteral("partyRole"), QStringLiteral("PSI")}});
    writeUnitParty(w, unit);
    // Started without attributes, so when the person's row is missing and every value below is
    // empty, no ContactPerson element appears at all.
    w.start(QStringLiteral("ContactPerson"));
    w.element(QStringLiteral("contactPersonName"), str(person, "umeno"));
    w.start(QStringLiteral("Address")); // the contact's phone, fax and e-mail belong to the address
    w.element(QStringLiteral("streetName"), str(person, "uadresa"));
    w.element(QStringLiteral("phoneNumber"), str(person, "utelcislo"));
    w.element(QStringLiteral("faxNumber"), str(person, "ufax"));
    w.element(QStringLiteral("e-mail"), str(person, "uemail"));
    w.end();
    w.end(); // ContactPerson
    w.end(); // Party
}

// What the declaration does: nil, cancelling, correcting or original.
void writeFunction(InstatWriter &w, int zjedn, int oprava)
{
    w.start(QStringLiteral("Function"));
    // Nil is tested first, so a nil declaration never writes a previous declaration, whatever its
    // oprava.
    if (zjedn == KindNil) {
        w.element(QStringLiteral("functionCode"), QStringLiteral("N"));
    } else if (zjedn == KindCancellation || oprava != 0) {
        w.element(QStringLiteral("functionCode"),
                  zjedn == KindCancellation ? QStringLiteral("D") : QStringLiteral("M"));
        w.element(QStringLiteral("previousDeclarationId"), QString::number(oprava));
    } else {
        w.element(QStringLiteral("functionCode"), QStringLiteral("O"));
    }
    w.end();
}

// 2 for a simplified declaration, and for a nil or cancelling one of a unit that reports the flow
// simplified; 1 otherwise.
QString declarationTypeCode(int zjedn, const QSqlQuery &unit, bool dispatch)
{
    if (zjedn == KindSimplified)
        return QStringLiteral("2");
    // A dispatch reads the unit's zjedno flag and an arrival reads zjednp.
    if ((zjedn == KindNil || zjedn == KindCancellation) && field(unit, dispatch ? "zjedno" : "zjednp").toInt() != 0)
        return QStringLiteral("2");
    return QStringLiteral("1");
}

// The supplementary unit of a commodity code in the month's tariff, looked up once per code; empty when
// the code has none ("UNS", "ZZZ" or not found).
QString supplementaryUnit(RowReader &su, QHash<QString, QString> &units, const QString &kod, int month)
{
    // The hash also keeps empty results, so a code with no unit is queried only once for as long
    // as the caller keeps the same hash.
    auto unitIt = units.constFind(kod);
    if (unitIt == units.cend()) {
        // Rebinds the prepared reader to this code and month; only the first row it returns is
        // used.
        su.restart({kod, month});
        QString mj = su.next() ? QString::fromUtf8(su.text(0)) : QString();
        if (mj == QLatin1String("UNS") || mj == QLatin1String("ZZZ"))
            mj.clear();
        unitIt = units.insert(kod, mj);
    }
    return *unitIt;
}

// A read transaction on the tariff for as long as it lives (none when one is open already); it changes nothing.
class TariffRead
{
public:
    // transaction() returns false when no transaction could be started here, and m_open records
    // that, so only a transaction this object started is rolled back.
    explicit TariffRead(QSqlDatabase db) : m_db(std::move(db)), m_open(m_db.transaction()) {}
    TariffRead(const TariffRead &) = delete;
    TariffRead &operator=(const TariffRead &) = delete;
    ~TariffRead()
    {
        // Rolled back rather than committed, since only reads ran inside it.
        if (m_open)
            m_db.rollback();
    }

private:
    QSqlDatabase m_db;
    bool m_open;
};

// The columns of the items as read, in this order; the last one is the item's state (of now, or at the last
// sending).
constexpr const char *kItemColumns = "polozka,zjedn,oprava,kod,opis,stodosl,sturc,regurc,regpov,stpov,hmotnost,"
                                     "mnozstvo,suma,obchod1,obchod2,doprava,dodpodm,partnerid,";
// The indices follow the order of kItemColumns. Its trailing comma lets build() append the state
// column's name, which becomes cItemState, so adding a column means changing both lists in step.
enum ItemColumn {
    cPolozka,
    cZjedn,
    cOprava,
    cKod,
    cOpis,
    cStodosl,
    cSturc,
    cRegurc,
    cRegpov,
    cStpov,
    cHmotnost,
    cMnozstvo,
    cSuma,
    cObchod1,
    cObchod2,
    cDoprava,
    cDodpodm,
    cPartnerid,
    cItemState
};

// One item of a declaration from the current row of items; a simplified item carries only the code,
// state, value (and partner).
void writeItem(InstatWriter &w, const RowReader &items, int number, const QString &kod, const QString &suCode,
               bool full, bool dispatch)
{
    // Masses, quantities and amounts are written as whole numbers through wholeNumber().
    const auto whole = [&items](int column) { return wholeNumber(items.real(column)); };
    w.start(QStringLiteral("Item"));
    w.element(QStringLiteral("itemNumber"), QString::number(number));
    w.start(QStringLiteral("CN8"));
    w.element(QStringLiteral("CN8Code"), kod);
    // SUCode, and quantityInSU further down, appear only when the tariff gives the code a
    // supplementary unit.
    if (!suCode.isEmpty())
        w.element(QStringLiteral("SUCode"), suCode);
    w.end();
    if (full)
        w.element(QStringLiteral("goodsDescription"), items.text(cOpis));
    // Written even when empty, as a start and end tag pair, like invoicedAmount below; the country
    // column used depends on the flow.
    w.always(QStringLiteral("MSConsDestCode"), items.text(dispatch ? cSturc : cStodosl));
    if (full) {
        w.element(QStringLiteral("countryOfOriginCode"), items.text(cStpov));
        w.element(QStringLiteral("netMass"), whole(cHmotnost));
        if (!suCode.isEmpty())
            w.element(QStringLiteral("quantityInSU"), whole(cMnozstvo));
    }
    w.always(QStringLiteral("invoicedAmount"), whole(cSuma));
    if (full) {
        w.start(QStringLiteral("NatureOfTransaction"));
        w.element(QStringLiteral("natureOfTransactionACode"), items.text(cObchod1));
        const QByteArrayView b = items.text(cObchod2);
        // The B code is left out both when it is empty and when it is "0".
        if (!b.isEmpty() && b != "0")
            w.element(QStringLiteral("natureOfTransactionBCode"), b);
        w.end();
        w.element(QStringLiteral("modeOfTransportCode"), items.text(cDoprava));
        w.element(QStringLiteral("regionCode"), items.text(dispatch ? cRegpov : cRegurc));
        w.start(QStringLiteral("DeliveryTerms"));
        w.element(QStringLiteral("TODCode"), items.text(cDodpodm));
        w.end();
    }
    // Only a dispatch carries the partner's identifier.
    if (dispatch)
        w.element(QStringLiteral("partnerId"), items.text(cPartnerid));
    w.end(); // Item
}

} // namespace

MessageName nextMessageName(const QSqlDatabase &db, const QDate &today)
{
    // When no message exists yet, the name ends in 001 and the number is AA00001.
    int sequence = 1;
    int running = 1;
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT MAX(idsprava) AS maxid FROM sprava"));
    // MAX over an empty table gives NULL, which reads as 0, so the branch below is skipped.
    const qint64 last = q.next() ? q.value(0).toLongLong() : 0;
    if (last != 0) {
        const QSqlQuery row = rowById(db, QStringLiteral("SELECT * FROM sprava WHERE idsprava=:id"), last);
        const QString name = str(row, "nazovxml");
        const QString cislo = str(row, "cislo");
        bool okY = false, okM = false, okD = false, okS = false, okR = false;
        // The last name holds the date as yyyyMMdd followed by the day's three-digit sequence;
        // cislo holds two characters followed by the five-digit running number.
        const int year = name.mid(0, 4).toInt(&okY);
        const int month = name.mid(4, 2).toInt(&okM);
        const int day = name.mid(6, 2).toInt(&okD);
        int previous = name.mid(8, 3).toInt(&okS);
        const uint previousRunning = cislo.mid(2, 5).toUInt(&okR);
        QDate parsed(year, month, day);
        // A name or number that does not parse, or a running number that would pass 65535,
        // restarts the running number at 1 and counts the last message as today's first.
        if (!(okY && okM && okD && okS && okR) || previousRunning + 1 > 65535) {
            parsed = today;
            previous = 1;
            running = 1;
        } else {
            running = int(previousRunning) + 1;
        }
        // A last message from today with sequence 007 and number AA00042 gives sequence 8 and
        // running number 43; a last message from an earlier day restarts the sequence at 1.
        sequence = parsed == today ? previous + 1 : 1;
    }
    // The sequence has three digits, so after 999 it wraps to 1.
    if (sequence > 999)
        sequence = 1;
    // For sequence 8 and running number 43 this gives today's yyyyMMdd followed by "008", and
    // "AA00043".
    return {today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0')),
            QStringLiteral("AA%1").arg(running, 5, 10, QLatin1Char('0'))};
}

// The OS version and platform id are taken from QSysInfo once per object and later go into
// softwareUsed.
MessageGeneration::MessageGeneration(Tdm &dm, Prompter &prompter, CumulationAsker &asker)
    : m_dm(dm), m_prompter(prompter), m_asker(asker), m_osVersion(defaultOsVersion()), m_platformId(defaultPlatformId())
{
}

Outcome<QList<SentDeclaration>> MessageGeneration::sentDeclarations(const QString &flow) const
{
    return sqlBoundary([&]() -> Outcome<QList<SentDeclaration>> {
        QSqlQuery q(m_dm.db());
        // Grouping collapses the item rows into one entry per declaration; stav<>0 keeps only
        // declarations that were sent.
        prepareOrThrow(q, QStringLiteral("SELECT por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav FROM hlasenie WHERE "
                                         "subjekt=:subjekt AND pobocka=:pobocka AND stav<>0 AND typ_hlasenia=:typ "
                                         "GROUP BY por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav "
                                         "ORDER BY nrok,nmesiac,por_cislo,typ_hlasenia"));
        q.bindValue(QStringLiteral(":subjekt"), m_dm.ident.dic);
        q.bindValue(QStringLiteral(":pobocka"), m_dm.ident.oj);
        q.bindValue(QStringLiteral(":typ"), flow);
        execOrThrow(q);
        QList<SentDeclaration> list;
        while (q.next())
            list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toString()});
        return list;
    });
}

namespace {

// The names of the fields a refusal points at (ProblemPosition::field), in the order of GenerateField.
const char *const fieldNames[] = {"", "fromMonth", "fromYear", "toMonth", "toYear", "sentNumber"};

} // namespace

GenerateField focusOf(const Result &generated)
{
    // None when there is no problem; otherwise the first problem's field is matched against
    // fieldNames by its name.
    if (generated.problems().isEmpty())
        return GenerateField::None;
    const QString &field = generated.problems().constFirst().at.field;
    // Starts at 1, since index 0 holds the empty name used for no field.
    for (int i = 1; i < int(std::size(fieldNames)); ++i)
        if (field == QLatin1String(fieldNames[i]))
            return GenerateField(i);
    return GenerateField::None;
}

Result MessageGeneration::refuse(const QString &text, GenerateField focus)
{
    // The user is told first; the returned failure then points at the field so it can take the
    // focus.
    m_prompter.inform(text);
    ProblemPosition at;
    // fieldNames is indexed by the enum's value, so its order must stay the same as
    // GenerateField's.
    at.field = QLatin1String(fieldNames[int(focus)]);
    return Result::failure(Problems{Problem::error(text, at)});
}

std::optional<Result> MessageGeneration::checkUser()
{
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT uadresa,umeno,utelcislo,uemail FROM uzivatel WHERE iduzivatel=:id"));
    q.bindValue(QStringLiteral(":id"), m_dm.ident.iduzivatel);
    execOrThrow(q);
    // No user row counts as incomplete, just like an empty column does.
    bool complete = q.next();
    // Tests the four columns in the order of the SELECT: address, name, phone and e-mail.
    for (int i = 0; complete && i < 4; ++i)
        complete = !q.value(i).toString().isEmpty();
    if (complete)
        return std::nullopt;
    return refuse(Texts::tr("Nie sú vyplnené povinné údaje o používateľovi %1 v číselníku používateľov v časti "
                            "Hlásenie zostavil")
                      .arg(m_dm.ident.celemeno));
}

std::optional<QString> MessageGeneration::periodCondition(const PeriodSelection &period, Result &refusal)
{
    // Reset here so that an unlimited or refused selection keeps no year from an earlier call.
    m_odRok = m_doRok = 0;
    QString condition;
    // Unlimited gives an engaged empty condition, which differs from nullopt: nullopt means the
    // selection was refused.
    if (!period.limited)
        return condition;
    const auto side = [&](int month, const QString &yearText, GenerateField monthField, GenerateField yearField,
                          int &year) -> bool {
        // Month 0 leaves that bound unused; a year given without its month is refused.
        if (month == 0) {
            if (!yearText.trimmed().isEmpty()) {
                refusal = refuse(Texts::tr("Nie je vyplnený mesiac"), monthField);
                return false;
            }
            return true;
        }
        bool ok = false;
        // The year is parsed and stored only when the month is set.
        year = yearText.trimmed().toInt(&ok);
        if (!ok) {
            refusal = refuse(Texts::tr("Chybný rok"), yearField);
            return false;
        }
        return true;
    };
    if (!side(period.fromMonth, period.fromYear, GenerateField::FromMonth, GenerateField::FromYear, m_odRok) ||
        !side(period.toMonth, period.toYear, GenerateField::ToMonth, GenerateField::ToYear, m_doRok))
        return std::nullopt;
    // From month 11 of 2023 this keeps every later year and months 11 and 12 of 2023.
    if (period.fromMonth != 0)
        condition += QStringLiteral(" AND (nrok>:nrokOd OR (nmesiac>=:nmesiacOd AND nrok=:nrokOd))");
    if (period.toMonth != 0)
        condition += QStringLiteral(" AND (nrok<:nrokDo OR (nmesiac<=:nmesiacDo AND nrok=:nrokDo))");
    return condition;
}

Result MessageGeneration::generate(MessagePage page, const PeriodSelection &period,
                                   const std::optional<SentDeclaration> &sent)
{
    // Failure with no problem in it: a question the user declines, or an error that was already
    // shown, returns this.
    Result outcome = Result::failure(Problems{}); // a declined question fails with no problem
    try {
        if (auto refusal = checkUser())
            return *refusal;
        // Asks only when the last message could have been sent and was not.
        if (sendEnabled && !Sent &&
            !m_prompter.ask(Texts::tr("Vygenerovaná správa nebola odoslaná, pokračovať napriek tomu ?"),
                            Texts::tr("Otázka")))
            return outcome;
        // Cleared before anything can fail, so a failed generation leaves no old message enabled
        // for saving or sending.
        saveEnabled = sendEnabled = false;
        Sent = false;
        messageShown = false;
        // Generation reads and then writes (the cumulation): it holds the write lock from the start, so
        // another program on the data root waits for it and it never waits for a reader in the middle.
        TransactionGuard tx(m_dm.db());

        QList<SentDeclaration> selected;
        QSqlQuery q(m_dm.db());
        if (page == MessagePage::Unsent) {
            const std::optional<QString> condition = periodCondition(period, outcome);
            if (!condition)
                return outcome;
            prepareOrThrow(q, QStringLiteral("SELECT por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav FROM hlasenie "
                                             "WHERE subjekt=:subjekt AND pobocka=:pobocka AND stav=0") +
                                  *condition +
                                  QStringLiteral(" GROUP BY por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav ORDER "
                                                 "BY nrok,nmesiac,por_cislo,typ_hlasenia"));
            // Binds exactly the placeholders that periodCondition() added; :nrokOd appears twice
            // in the condition but is bound once, by name.
            if (period.limited && period.fromMonth != 0) {
                q.bindValue(QStringLiteral(":nrokOd"), m_odRok);
                q.bindValue(QStringLiteral(":nmesiacOd"), period.fromMonth);
            }
            if (period.limited && period.toMonth != 0) {
                q.bindValue(QStringLiteral(":nrokDo"), m_doRok);
                q.bindValue(QStringLiteral(":nmesiacDo"), period.toMonth);
            }
        } else {
            // The Sent page needs the declaration chosen there.
            if (!sent) {
                return refuse(Texts::tr("Nie je vyplnené číslo hlásenia"), GenerateField::SentNumber);
            }
            prepareOrThrow(q, QStringLiteral("SELECT por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav FROM hlasenie "
                                             "WHERE subjekt=:subjekt AND pobocka=:pobocka AND stav<>0 AND "
                                             "por_cislo=:por_cislo AND nrok=:nrok AND nmesiac=:nmesiac AND "
                                             "typ_hlasenia=:typ_hlasenia GROUP BY por_cislo,nrok,nmesiac,pobocka,"
                                             "typ_hlasenia,stav ORDER BY nrok,nmesiac,por_cislo,typ_hlasenia"));
            q.bindValue(QStringLiteral(":por_cislo"), sent->por_cislo);
            q.bindValue(QStringLiteral(":nrok"), sent->nrok);
            q.bindValue(QStringLiteral(":nmesiac"), sent->nmesiac);
            q.bindValue(QStringLiteral(":typ_hlasenia"), sent->typ_hlasenia);
        }
        tab = page;
        reportLines.clear();
        q.bindValue(QStringLiteral(":subjekt"), m_dm.ident.dic);
        q.bindValue(QStringLiteral(":pobocka"), m_dm.ident.oj);
        execOrThrow(q);
        while (q.next())
            selected.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                             q.value(4).toString()});
        // Refused with no field to focus on.
        if (selected.isEmpty()) {
            return refuse(Texts::tr("Žiadne hlásenie na odoslanie"));
        }
        const QDateTime now = m_dm.now();
        // Named inside the same transaction as the reads and the cumulation.
        const MessageName name = nextMessageName(m_dm.db(), now.date());
        // The message goes to a temporary file as it is generated; it replaces the last one once complete.
        auto file = std::make_shared<MessageFile>();
        {
            // The XXXXXX is replaced by a unique suffix, so each generation gets a file of its own
            // in the system's temporary directory.
            QTemporaryFile out(QDir::temp().filePath(QStringLiteral("kolvex-message-XXXXXX.xml")));
            // The file must outlive this QTemporaryFile, which closes at the end of the block;
            // MessageFile removes it later.
            out.setAutoRemove(false);
            if (!out.open()) {
                m_prompter.error(writeError(out));
                return outcome;
            }
            // The path is recorded before build(), so on any early return the local shared pointer
            // goes out of scope and removes the incomplete file.
            file->path = out.fileName();
            if (!build(page, selected, now, name, out))
                return outcome;
            // Pushes the device's own buffered bytes to disk; a failure here is reported like a
            // failed write.
            if (!out.flush()) {
                m_prompter.error(writeError(out));
                return outcome;
            }
        }
        // Replacing m_file releases the previous MessageFile, whose file is removed once no other
        // holder keeps it.
        m_file = std::move(file);

        messageName = name.nazovxml;
        envelopeId = name.cislo;
        SaveName = name.nazovxml + QStringLiteral(".xml");
        messageShown = true;
        saveEnabled = true;
        generateEnabled = false;
        // The rows as written; the message is recorded in sprava once its file is in place.
        m_writtenRows = currentUnsentRows(m_dm.db(), writtenKeys);
        m_generatedAt = m_dm.now();
        // Makes the next save() insert the sprava row for this message.
        m_recorded = false;
        // The commit is reached only on this path; every return above skips it.
        tx.commit();
        Saved = false;
        outcome = Done{};
    } catch (const SqlError &e) {
        m_prompter.error(e.text());
        outcome = Result::failure(e.text());
    }
    return outcome;
}

bool MessageGeneration::build(MessagePage page, const QList<SentDeclaration> &selected, const QDateTime &now,
                              const MessageName &name, QIODevice &out)
{
    const QSqlDatabase db = m_dm.db();
    const bool unsent = page == MessagePage::Unsent;
    // The selected items: by the item state, or on "Odoslané" by the state at the last sending.
    const QString state = unsent ? QStringLiteral("stavpol") : QStringLiteral("stavpolprint");
    // Only items whose state column is 0 or 2 are counted and written; any other value leaves the
    // item out.
    const QString selectedItems = QStringLiteral(" AND (%1=0 OR %1=2)").arg(state);
    // The declaration key's placeholders, which key.bind() fills for each declaration in the loop.
    const QString where = QStringLiteral(" FROM hlasenie WHERE") + DeclarationKey::where();

    InstatWriter w(&out);
    // Having attributes, INSTAT is written at once; Envelope below is deferred but appears with
    // its envelopeId.
    w.start(QStringLiteral("INSTAT"),
            {{QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
             {QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("instat62.xsd")}});
    w.start(QStringLiteral("Envelope"));
    w.element(QStringLiteral("envelopeId"), name.cislo);
    w.start(QStringLiteral("DateTime"));
    w.element(QStringLiteral("date"), now.date().toString(QStringLiteral("yyyy-MM-dd")));
    w.element(QStringLiteral("time"), now.time().toString(QStringLiteral("HH:mm:ss")));
    w.end();

    const QSqlQuery user =
        rowById(db, QStringLiteral("SELECT * FROM uzivatel WHERE iduzivatel=:id"), m_dm.ident.iduzivatel);
    const QSqlQuery unit =
        rowById(db, QStringLiteral("SELECT * FROM subjekt WHERE idsubjekt=:id"), m_dm.ident.idsubjekt);
    writeSender(w, user, unit);
    // The program version, both code-list database versions, the OS version and the platform id,
    // joined into one value.
    w.element(QStringLiteral("softwareUsed"), QStringLiteral("SW=KOLVEX;V") + GetProgramVersion() + QLatin1Char('-') +
                                                  DatabaseContentVersion(m_dm.cis()) + QLatin1Char('-') +
                                                  DatabaseContentVersion(m_dm.cs()) + QStringLiteral(";MSVersion=") +
                                                  m_osVersion + QStringLiteral(";OS=") + QString::number(m_platformId));

    QSqlQuery count(db);
    prepareOrThrow(count, QStringLiteral("SELECT COUNT(*) AS pocet") + where + selectedItems);
    // finish() releases the result, so the same prepared query can run again for the next key.
    const auto countItems = [&count](const DeclarationKey &key) {
        key.bind(count);
        execOrThrow(count);
        const int n = count.next() ? count.value(0).toInt() : 0;
        count.finish();
        return n;
    };
    QSqlQuery kindQuery(db);
    // Ordered so that the first row's zjedn stands for the whole declaration.
    prepareOrThrow(kindQuery, QStringLiteral("SELECT zjedn") + where + selectedItems +
                                  QStringLiteral(" ORDER BY polozka,idhlasenie"));
    // The columns the items are written from (the state and region of either flow), and nothing else.
    const QString itemsSql = QStringLiteral("SELECT ") + QLatin1String(kItemColumns) + state +
                             QStringLiteral(" FROM hlasenie WHERE subjekt=? AND typ_hlasenia=? AND nrok=? AND "
                                            "nmesiac=? AND por_cislo=? AND pobocka=?") +
                             selectedItems + QStringLiteral(" ORDER BY polozka");
    QSqlQuery contact(db);
    // The latest change; a row never changed comes after every change on each engine, and of equal changes the
    // first item wins.
    prepareOrThrow(contact, QStringLiteral("SELECT uzmena,dzmena") + where +
                                QStringLiteral(" ORDER BY dzmena DESC NULLS LAST,polozka,idhlasenie"));
    QSqlQuery maxQuery(db);
    // The highest item number among items with a non-zero state, taken from all of the
    // declaration's items and not only the selected ones.
    prepareOrThrow(maxQuery, QStringLiteral("SELECT MAX(polozka) AS maxp") + where + QStringLiteral(" AND ") + state +
                                 QStringLiteral("<>0"));
    const CodeListAccess codeLists(m_dm);

    QList<DeclarationKey> written;
    int declarations = 0;
    for (const SentDeclaration &d : selected) {
        const DeclarationKey key{m_dm.ident.dic, d.typ_hlasenia, d.nrok, d.nmesiac, d.por_cislo, m_dm.ident.oj};
        // count1 counts before the cumulation and count2 after it, since the cumulation can change
        // the declaration's rows.
        const int count1 = countItems(key);
        key.bind(kindQuery);
        execOrThrow(kindQuery);
        const int kind = kindQuery.next() ? kindQuery.value(0).toInt() : 0;
        kindQuery.finish();
        if (unsent) {
            // The cumulation runs only on unsent declarations; a declaration on the Sent page is
            // written as it is stored.
            TKumulacia engine(m_dm, &m_asker);
            engine.processEvents = processEvents;
            engine.StartKum(identOf(key, kind));
        }
        int count2 = countItems(key);
        // A declaration left with no selected items is skipped entirely: no Declaration element,
        // not counted and not among the written keys.
        if (count2 == 0)
            continue;
        const bool dispatch = d.typ_hlasenia == QLatin1String("O");

        const std::unique_ptr<RowReader> items = SqlDialect::of(db).readRows(
            db, itemsSql, {key.subjekt, key.typ_hlasenia, key.nrok, key.nmesiac, key.por_cislo, key.pobocka});
        // count2 is above 0, so a first row exists; its zjedn and oprava decide the declaration's
        // Function.
        items->next();
        const int zjedn = int(items->integer(cZjedn));
        const int oprava = int(items->integer(cOprava));
        w.start(QStringLiteral("Declaration"));
        w.element(QStringLiteral("declarationId"), QString::number(d.por_cislo));
        w.element(QStringLiteral("referencePeriod"),
                  QStringLiteral("%1-%2").arg(d.nrok).arg(d.nmesiac, 2, 10, QLatin1Char('0')));
        w.element(QStringLiteral("PSIId"), key.subjekt);
        if (const auto oj = organizationUnit(key.pobocka))
            w.element(QStringLiteral("organizationUnit"), *oj);
        key.bind(contact);
        execOrThrow(contact);
        // No row gives an empty id, rowById() then finds no user, and the contact's elements come
        // out empty and are left out.
        const QVariant contactUser = contact.next() ? contact.value(0) : QVariant();
        contact.finish();
        writeReportingParty(w, unit,
                            rowById(db, QStringLiteral("SELECT * FROM uzivatel WHERE iduzivatel=:id"), contactUser));
        writeFunction(w, zjedn, oprava);
        w.element(QStringLiteral("declarationTypeCode"), declarationTypeCode(zjedn, unit, dispatch));
        w.element(QStringLiteral("flowCode"), dispatch ? QStringLiteral("D") : QStringLiteral("A"));
        // Reference years before 2009 use SKK; 2009 and later use EUR.
        w.element(QStringLiteral("currencyCode"), d.nrok < 2009 ? QStringLiteral("SKK") : QStringLiteral("EUR"));

        key.bind(maxQuery);
        execOrThrow(maxQuery);
        const int maxNumber = maxQuery.next() ? maxQuery.value(0).toInt() : 0;
        maxQuery.finish();
        // A nil or cancelling declaration reports 0 lines and writes no totals, whatever count2
        // found.
        if (kind == KindNil || kind == KindCancellation)
            count2 = 0;
        int counter = 1;
        // The tariff table is chosen by the declaration's year.
        const QString table = codeLists.GetCS(d.nrok);
        // Prepared once per declaration with placeholder values; supplementaryUnit() rebinds it
        // for each new code.
        const std::unique_ptr<RowReader> su = SqlDialect::of(m_dm.cs()).readRows(
            m_dm.cs(),
            QStringLiteral("SELECT mj FROM ") + table + QStringLiteral(" WHERE cpolcsr=? AND ") +
                TariffMonthCondition(QStringLiteral("?")),
            {QString(), d.nmesiac});
        // One read of the tariff for all the look-ups of the items: each statement on its own would take
        // and give back the file's lock.
        const TariffRead tariffRead(m_dm.cs());
        QHash<QString, QString> units; // commodity code -> supplementary unit written (empty: none)
        int stepItems = 0;
        do {
            const int kindOfItem = int(items->integer(cZjedn));
            // continue inside a do-while jumps to the loop condition, so the next row is still
            // read.
            if (kindOfItem == KindNil || kindOfItem == KindCancellation)
                continue;
            const bool full = kindOfItem == KindFull;
            // An item with a non-zero state keeps its own polozka; the others are numbered after
            // the highest one: with maxNumber 12, two such items become 13 and 14.
            const int number = items->integer(cItemState) != 0 ? int(items->integer(cPolozka)) : maxNumber + counter++;
            const QString kod = QString::fromUtf8(items->text(cKod));
            writeItem(w, *items, number, kod, supplementaryUnit(*su, units, kod, d.nmesiac), full, dispatch);
            // The post-increment makes this run at the first item and then every kStepRows items.
            if (processEvents && stepItems++ % TKumulacia::kStepRows == 0)
                processEvents();
        } while (items->next());
        reportLines.append((dispatch
                                ? Texts::tr("Hlásenie o vývoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4")
                                : Texts::tr("Hlásenie o dovoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4"))
                               .arg(d.por_cislo)
                               .arg(d.nmesiac)
                               .arg(d.nrok)
                               .arg(count2));
        if (kind != KindNil && kind != KindCancellation) {
            // totalNumberLines counts the items after the cumulation and totalNumberDetailedLines
            // the items before it.
            w.element(QStringLiteral("totalNumberLines"), QString::number(count2));
            w.element(QStringLiteral("totalNumberDetailedLines"), QString::number(count1));
        }
        w.end(); // Declaration
        ++declarations;
        // Only keys from the Unsent page are kept, since only those declarations can still be
        // marked as sent.
        if (unsent)
            written.append(key);
    }
    w.element(QStringLiteral("numberOfDeclarations"), QString::number(declarations));
    w.end(); // Envelope
    w.end(); // INSTAT
    // Writes the rest of the buffer; false when any write to the file fell short.
    if (!w.finish()) {
        m_prompter.error(writeError(out));
        return false;
    }
    // Set only when the whole document was written.
    declarationCount = declarations;
    writtenKeys = written;
    return true;
}

QString MessageGeneration::messageFile() const
{
    // Empty when no message has been generated.
    return m_file ? m_file->path : QString();
}

QByteArray MessageGeneration::message() const
{
    QFile file(messageFile());
    // Empty when there is no message or its file cannot be opened.
    if (!m_file || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString MessageGeneration::messageText() const
{
    return InstatWriter::fromLatin2(message());
}

bool MessageGeneration::save(const QString &fileName)
{
    // The copy comes first: when it fails, nothing is recorded and the flags stay as they were.
    if (const QString error = CopyFileSafely(fileName, messageFile(), DataRootDatabases(m_dm)); !error.isEmpty()) {
        m_prompter.error(error);
        return false;
    }
    // Only the first successful save of a message records it; later saves only copy the file
    // again.
    if (!m_recorded) {
        QFile written(messageFile());
        if (!written.open(QIODevice::ReadOnly)) {
            m_prompter.error(written.errorString());
            return false;
        }
        // The digest is taken from the file as generated and is recorded with the rows it holds.
        const QByteArray digest = messageFileDigest(written);
        try {
            TransactionGuard tx(m_dm.db());
            QSqlQuery ins(m_dm.db());
            prepareOrThrow(ins,
                           QStringLiteral("INSERT INTO sprava(cislo,nazovxml,datum) VALUES(:cislo,:nazovxml,:datum)"));
            ins.bindValue(QStringLiteral(":cislo"), envelopeId);
            ins.bindValue(QStringLiteral(":nazovxml"), messageName);
            ins.bindValue(QStringLiteral(":datum"), sqlDateTime(m_generatedAt));
            execOrThrow(ins);
            // The key of the new sprava row ties the written rows and the digest to this message.
            recordWrittenRows(m_dm.db(), SqlDialect::of(m_dm.db()).insertedKey(ins), digest, m_writtenRows);
            tx.commit();
            m_recorded = true;
        } catch (const SqlError &e) {
            m_prompter.error(e.text());
            return false;
        }
    }
    savedFileName = fileName;
    // Sending is enabled only when the message has not been sent yet.
    sendEnabled = !Sent;
    generateEnabled = true;
    Saved = true;
    return true;
}

void MessageGeneration::markSent()
{
    markWrittenDeclarationsSent(m_dm, m_prompter, m_writtenRows);
}

bool MessageGeneration::confirmMarkSent(bool failed, bool authError)
{
    // Declarations on the Sent page were sent already, so there is nothing to mark.
    if (tab == MessagePage::Sent)
        return true;
    int unsent = 0;
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM hlasenie WHERE") + DeclarationKey::where() +
                          QStringLiteral("AND stav=0"));
    // Adds up the rows still unsent in the declarations written; 0 means they were all marked
    // already and the user is not asked.
    for (const DeclarationKey &key : std::as_const(writtenKeys)) {
        key.bind(q);
        execOrThrow(q);
        if (q.next())
            unsent += q.value(0).toInt();
        q.finish();
    }
    if (unsent == 0)
        return true;
    QString question;
    // The wording depends on whether the sending failed, and on whether it failed on
    // authentication.
    if (failed && authError)
        question = Texts::tr("Odoslanie sa nepodarilo, označiť hlásenia ako odoslané ?");
    else if (failed)
        question =
            Texts::tr("Odoslanie sa nepodarilo, možnou príčinou je chybné nastavenie pripojenia na internet") +
            QStringLiteral("\r\n") +
            Texts::tr("(Služby->Nastavenia->Nastavenie pripojenia na internet), označiť hlásenia ako odoslané ?");
    else
        question = Texts::tr("Označiť hlásenia ako odoslané ?");
    // A declined question returns false and marks nothing.
    if (!m_prompter.ask(question, Texts::tr("Otázka")))
        return false;
    markSent();
    return true;
}

void MessageGeneration::setSent()
{
    Sent = true;
    sendEnabled = false;
}

bool MessageGeneration::mayClose()
{
    // An unsaved message blocks closing, with only a notice.
    if (!Saved) {
        m_prompter.inform(Texts::tr("Vygenerovaná správa ešte nebola uložená"));
        return false;
    }
    // A message that was saved but could be sent and was not asks the user before closing.
    if (sendEnabled && !Sent)
        return m_prompter.ask(Texts::tr("Vygenerovaná správa ešte nebola uložená, zatvoriť napriek tomu ?"),
                              Texts::tr("Otázka"));
    return true;
}

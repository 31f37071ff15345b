#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"
#include "messages/written_declarations.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Tdm;
class Prompter;
class CumulationAsker;
class QIODevice;

// The page a message is generated from: the unsent declarations or one sent declaration again.
enum class MessagePage { Unsent, Sent };

// The period choice of the page "Neodoslané": months 1-12 (0 = the empty entry) and the years as typed.
struct PeriodSelection
{
    bool limited = false; // "Generovať za obdobie od"
    int fromMonth = 0;
    QString fromYear;
    int toMonth = 0;
    QString toYear;
};

// One sent declaration of the lookup on the page "Odoslané".
struct SentDeclaration
{
    int por_cislo = 0;
    int nrok = 0;
    int nmesiac = 0;
    QString pobocka;
    QString typ_hlasenia;
    // por_cislo + "/" + two-digit month + "/" + nrok
    QString text() const;
};

// The field a refused check puts the focus on.
enum class GenerateField { None, FromMonth, FromYear, ToMonth, ToYear, SentNumber };
// The field named by the first problem of a refused generation (its at.field); None when no field is meant.
GenerateField focusOf(const Result &generated);

// The name (nazovxml, eleven digits) and envelope number (cislo, "AA" + five digits) of the next message,
// derived from the last row of sprava.
struct MessageName
{
    QString nazovxml;
    QString cislo;
};
MessageName nextMessageName(const QSqlDatabase &db, const QDate &today);

// The whole number of a stored value: rounded half away from zero, no separators.
QString wholeNumber(double value);

// The state and operations of the window "Generovanie správ": generating one INSTAT/XML message from the
// declarations of the current reporting unit, saving it, and marking the declarations written into it as
// sent. The window shows what this holds and enables its buttons from the flags.
class MessageGeneration
{
public:
    MessageGeneration(Tdm &dm, Prompter &prompter, CumulationAsker &asker);

    // The sent declarations of a flow ("O" or "P") of the current reporting unit; a database error is the
    // outcome's problem.
    Outcome<QList<SentDeclaration>> sentDeclarations(const QString &flow) const;

    // Generates from the page; on "Odoslané" `sent` is the lookup's entry (nothing when it is empty). Ok when
    // the message is ready. Otherwise the problems say why: a refused check (with the field to correct in
    // at.field) or a database error. Every problem has already been told through the prompter, as have
    // the questions; a declined question fails with no problem.
    Result generate(MessagePage page, const PeriodSelection &period, const std::optional<SentDeclaration> &sent);

    // Writes the message unchanged to a file (whole or not at all, never over the data root's databases) and
    // then records it in sprava with what it holds; false (and the error shown) when it cannot be written.
    bool save(const QString &fileName);
    // The save dialog was cancelled: the chosen file name is forgotten.
    void saveCancelled() { savedFileName.clear(); }
    // Marks exactly the declarations written into the current message as sent (one transaction); those
    // changed since the message was generated stay unsent, and the prompter says so.
    void markSent();
    // After a sending attempt: asks whether to mark and marks on Yes; true when the caller may treat the
    // message as sent.
    bool confirmMarkSent(bool failed, bool authError);
    // The message has been sent or marked: the send buttons are disabled.
    void setSent();
    // Whether the window may close now (asks or refuses through the prompter).
    bool mayClose();

    // Window state.
    bool Saved = true;
    bool Sent = false;
    bool saveEnabled = false;
    bool sendEnabled = false;
    bool generateEnabled = true;
    bool messageShown = false;
    MessagePage tab = MessagePage::Unsent;
    QString SaveName;      // message name + ".xml"
    QString savedFileName; // the file chosen in the save dialog; empty until saved
    QString messageName;   // nazovxml
    QString envelopeId;    // cislo
    // The generated message is written to a temporary file as it is generated; these read it back.
    QString messageFile() const;                         // its path; empty when no message is generated
    QByteArray message() const;                          // the bytes for saving and display
    QByteArray serviceCopy() const { return message(); } // the bytes handed to the web service
    QString messageText() const;                         // the message as text (page "Správa")
    QStringList reportLines;                             // page "Hlásenia": one line per written declaration
    int declarationCount = 0;
    // The declarations written into the current message from the page "Neodoslané".
    QList<DeclarationKey> writtenKeys;

    // Operating-system version ("major.minor") and platform identifier of the software identification.
    void setPlatform(const QString &version, int platformId)
    {
        m_osVersion = version;
        m_platformId = platformId;
    }
    // Called at the first item of a declaration and then every TKumulacia::kStepRows items so that the window
    // repaints.
    std::function<void()> processEvents;

    // Takes the window state and the written rows of other (a generation on another data module, such
    // as a worker's); the data module, prompter, asker and processEvents stay this object's own.
    void adoptState(const MessageGeneration &other);

private:
    // A refusal told through the prompter, failing with its text at the field to correct.
    Result refuse(const QString &text, GenerateField focus = GenerateField::None);
    std::optional<Result> checkUser();
    std::optional<QString> periodCondition(const PeriodSelection &period, Result &refusal);
    bool build(MessagePage page, const QList<SentDeclaration> &selected, const QDateTime &now, const MessageName &name,
               QIODevice &out);

    Tdm &m_dm;
    Prompter &m_prompter;
    CumulationAsker &m_asker;
    int m_odRok = 0, m_doRok = 0;
    QList<WrittenRow> m_writtenRows;
    struct MessageFile; // removes the temporary file with its last holder
    std::shared_ptr<const MessageFile> m_file;
    QDateTime m_generatedAt;
    bool m_recorded = false;
    QString m_osVersion;
    int m_platformId = 0;
};

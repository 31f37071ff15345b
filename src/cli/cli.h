#pragma once


#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class Tdm;

namespace cli {

// Exit statuses: 0 success, 1 the data or a rule refused, 2 wrong usage.
enum Exit { Ok = 0, Refused = 1, Usage = 2 };

struct Context
{
    QString dataRoot; // --data-root, or the configured data root
    QString user;     // --user; empty when not given
    QStringList args; // the command's own arguments
    QString usage;    // the command's usage line, "kolvex-cli ..."
    // Opens the data root's databases and, when --user was given, logs in by the login window's rules.
    // On failure prints the message on standard error and returns nullptr.
    std::function<Tdm *()> openData;
};

// What a command accepts: options with a value, options without one, and how many plain arguments.
struct OptionSpec
{
    QStringList values;   // "--unit" takes the next argument as its value
    QStringList flags;    // "--yes" stands alone
    QStringList required; // options that must be given
    int minArgs = 0;      // plain arguments (those not starting with "--")
    int maxArgs = 0;      // -1: any number
};

struct Options
{
    QMap<QString, QString> values;
    QSet<QString> flags;
    QStringList args; // the plain arguments in their order
    bool has(const QString &option) const { return values.contains(option) || flags.contains(option); }
    QString value(const QString &option) const { return values.value(option); }
};

// The command's arguments as `accepted` describes them; on wrong usage prints the usage line on standard
// error and returns nothing (the command then exits with Usage).
std::optional<Options> parseOptions(const Context &ctx, const OptionSpec &accepted);
// Prints the reason (when given) and the command's usage line on standard error; returns Usage.
int usageError(const Context &ctx, const QString &reason = {});

using Handler = std::function<int(Context &)>;

// Registers a command; used through a static Registrar in the command's own file.
struct Registrar
{
    Registrar(const char *name, const char *usage, Handler handler);
};

// Marks a command that lays out text for printing: it runs in a GUI application without a screen (the other
// commands stay plain console programs).
struct NeedsFonts
{
    explicit NeedsFonts(const char *name);
};

// One output record: fields as key=value separated by tabs, values with tab, CR, LF and backslash escaped.
void printRecord(const QList<std::pair<QString, QString>> &fields);

// Writes records as printRecord does through one buffer kept from record to record (for long outputs).
class RecordWriter
{
public:
    void field(QLatin1StringView key, QStringView value);
    // Ends the record and writes it to standard output.
    void end();

private:
    QByteArray m_line;
};
// The system's own message on standard error.
void printError(const QString &message);

} // namespace cli

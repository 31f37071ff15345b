// kolvex-cli [--data-root DIR] [--user NAME] COMMAND ARGS...
#include "cli.h"
#include "cli_prompter.h"

#include "app/data_module.h"
#include "app/language.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "users/login.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace cli {

namespace {
// The usage text and handler that a Registrar stores under a command name.
struct Command
{
    QString usage;
    Handler handler;
};

// This is a function-local static, so Registrars and NeedsFonts in other files can fill it during
// static initialisation, before main.
QStringList &fontCommands()
{
    static QStringList names;
    return names;
}

// The command's name: the first argument after the program's own options.
QString commandName(int argc, char **argv)
{
    // The value after --data-root or --user is skipped. For example, "--user anna --data-root d
    // print x" gives "print".
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--data-root") || a == QLatin1String("--user"))
            ++i;
        else if (!a.startsWith(QLatin1String("--")))
            return a;
    }
    return {};
}

// A std::map keyed by name, so the usage lists commands in sorted order.
std::map<QString, Command> &commands()
{
    static std::map<QString, Command> table;
    return table;
}

void usage(FILE *to)
{
    std::fprintf(to, "usage: kolvex-cli [--data-root DIR] [--user NAME] COMMAND ARGS...\n"
                     "       kolvex-cli --version\ncommands:\n");
    for (const auto &[name, cmd] : commands())
        std::fprintf(to, "  %s\n", qPrintable(cmd.usage));
}
} // namespace

Registrar::Registrar(const char *name, const char *usageText, Handler handler)
{
    // A second registration under the same name replaces the first.
    commands()[QString::fromLatin1(name)] = Command{QString::fromUtf8(usageText), std::move(handler)};
}

NeedsFonts::NeedsFonts(const char *name)
{
    fontCommands() << QString::fromLatin1(name);
}

void RecordWriter::field(QLatin1StringView key, QStringView value)
{
    // Fields are separated by tabs, each written as key=value, and the whole record forms one
    // line.
    if (!m_line.isEmpty())
        m_line += '\t';
    m_line += key;
    m_line += '=';
    // Tab, CR, LF and backslash are ASCII and never part of a longer UTF-8 sequence: escaped byte by byte.
    const auto append = [this](char c) {
        switch (c) {
        case '\\':
            m_line += "\\\\";
            break;
        case '\t':
            m_line += "\\t";
            break;
        case '\n':
            m_line += "\\n";
            break;
        case '\r':
            m_line += "\\r";
            break;
        default:
            m_line += c;
        }
    };
    // Pure ASCII is copied without a UTF-8 conversion. For example, "a\tb" becomes "a\\tb" with a
    // literal backslash and t.
    if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (const QChar c : value)
            append(char(c.unicode()));
    } else {
        for (const char c : value.toUtf8())
            append(c);
    }
}

void RecordWriter::end()
{
    m_line += '\n';
    // The record is written with one fwrite, so a record is never split between writes by this
    // code.
    std::fwrite(m_line.constData(), 1, static_cast<size_t>(m_line.size()), stdout);
    // The record is written with one fwrite and the buffer is cleared, so the next record starts
    // empty.
    m_line.clear(); // keeps its capacity for the next record
}

void printRecord(const QList<std::pair<QString, QString>> &fields)
{
    RecordWriter w;
    for (const auto &[key, value] : fields)
        w.field(QLatin1StringView(key.toLatin1()), value);
    w.end();
}

std::optional<Options> parseOptions(const Context &ctx, const OptionSpec &accepted)
{
    Options o;
    const QStringList &args = ctx.args;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // A repeated flag or value option fails these tests and falls through to the error branch.
        if (accepted.flags.contains(a) && !o.flags.contains(a)) {
            o.flags.insert(a);
        } else if (accepted.values.contains(a) && !o.values.contains(a) && i + 1 < args.size()) {
            o.values.insert(a, args.at(++i));
        } else if (!a.startsWith(QLatin1String("--"))) {
            o.args << a;
        } else {
            usageError(ctx, accepted.values.contains(a) || accepted.flags.contains(a)
                                ? QString()
                                : QStringLiteral("unknown option: %1").arg(a));
            return std::nullopt;
        }
    }
    for (const QString &r : accepted.required) {
        if (!o.values.contains(r)) {
            usageError(ctx, QStringLiteral("missing option: %1").arg(r));
            return std::nullopt;
        }
    }
    // A negative maxArgs means no upper limit, as vat uses with -1.
    if (o.args.size() < accepted.minArgs || (accepted.maxArgs >= 0 && o.args.size() > accepted.maxArgs)) {
        usageError(ctx);
        return std::nullopt;
    }
    return o;
}

int usageError(const Context &ctx, const QString &reason)
{
    // An empty reason prints only the usage line.
    if (!reason.isEmpty())
        printError(reason);
    printError(QStringLiteral("usage: ") + ctx.usage);
    return Usage;
}

void printError(const QString &message)
{
    // Messages are written to stderr as UTF-8 with one newline each.
    const QByteArray line = (message + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

} // namespace cli

// The handler's return value is the process exit status.
int main(int argc, char **argv)
{
    // The printouts lay out text with the platform's fonts: a GUI application without a screen.
    std::unique_ptr<QCoreApplication> application;
    // The temporary directory is created for every run and removed when main returns.
    QTemporaryDir runtimeDir; // private to this run (0700)
    // Only commands marked by NeedsFonts get a QGuiApplication. The platform and runtime directory
    // are set only when the environment leaves them empty.
    if (cli::fontCommands().contains(cli::commandName(argc, argv))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("KOLVEX"));
    // Program name removed. Qt may already have taken its own options out of arguments().
    QStringList args = app.arguments().mid(1);

    // Messages in English when kolvexana.ini asks for it ([SETTINGS] LANG=ENU); the automatic choice keeps
    // them Slovak, so that scripts read the same messages on every machine. The records stay as they are.
    LanguageChoice language;
    // Any other setting leaves the default LanguageChoice, which has no translator, so messages
    // stay Slovak.
    if (const QString setting = startup::readLanguageSetting();
        setting == QLatin1String("ENU") || setting == QLatin1String("EN"))
        language = ChooseLanguage(setting, QLocale(), QLocale(), startup::resourceFolder(), GetProgramVersion());
    if (language.translator)
        QCoreApplication::installTranslator(language.translator.get());

    cli::Context ctx;
    // Only leading "--" options are the program's own. --version and --help end the run as soon as
    // they are met.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--version")) {
            std::printf("Kolvex %s\n", qPrintable(GetProgramVersion()));
            return cli::Ok;
        } else if (opt == QLatin1String("--help")) {
            if (args.isEmpty()) {
                cli::usage(stdout);
                return cli::Ok;
            }
            // --help COMMAND: the usage of one command.
            const auto it = cli::commands().find(args.first());
            if (it == cli::commands().end()) {
                cli::printError(QStringLiteral("unknown command: %1").arg(args.first()));
                return cli::Usage;
            }
            std::printf("usage: kolvex-cli %s\n", qPrintable(it->second.usage));
            return cli::Ok;
        } else if (opt == QLatin1String("--data-root") && !args.isEmpty()) {
            ctx.dataRoot = args.takeFirst();
        } else if (opt == QLatin1String("--user") && !args.isEmpty()) {
            ctx.user = args.takeFirst();
        } else {
            cli::usage(stderr);
            return cli::Usage;
        }
    }
    if (args.isEmpty()) {
        cli::usage(stderr);
        return cli::Usage;
    }
    const QString name = args.takeFirst();
    const auto it = cli::commands().find(name);
    if (it == cli::commands().end()) {
        cli::printError(QStringLiteral("unknown command: %1").arg(name));
        cli::usage(stderr);
        return cli::Usage;
    }
    ctx.args = args;
    ctx.usage = QStringLiteral("kolvex-cli ") + it->second.usage;
    // init is the only command that does not read the configured data path. An explicit
    // --data-root always wins.
    if (ctx.dataRoot.isEmpty() && name != QLatin1String("init")) {
        if (const QString error = startup::preparePerUserFolders(); !error.isEmpty())
            cli::printError(error); // opening the data then says what is missing
        ctx.dataRoot = startup::readDataPath();
    }

    std::unique_ptr<Tdm> dm;
    // The data is opened on the first call and cached. A failed call returns null and leaves
    // nothing cached, so a later call tries again.
    ctx.openData = [&]() -> Tdm * {
        if (dm)
            return dm.get();
        auto fresh = std::make_unique<Tdm>();
        fresh->setDataPath(ctx.dataRoot);
        fresh->setWorkingDatabase(startup::readWorkingDatabase());
        if (auto error = fresh->connectDatabases()) {
            cli::printError(QCoreApplication::translate("Tdm", "Chyba pri pripájaní k databáze: ") + *error);
            return nullptr;
        }
        if (!ctx.user.isEmpty()) {
            // The login window's rules; the password comes from the environment, never from an argument.
            cli::StderrPrompter prompter;
            LoginRules rules(*fresh, prompter);
            // Login runs only when --user was given, with the password from KOLVEX_PASSWORD. Any
            // status other than Succeeded gives null.
            if (rules.login(ctx.user, qEnvironmentVariable("KOLVEX_PASSWORD")) != LoginStatus::Succeeded)
                return nullptr;
        }
        // The data module is kept only after a successful connection and login.
        dm = std::move(fresh);
        return dm.get();
    };
    return it->second.handler(ctx);
}

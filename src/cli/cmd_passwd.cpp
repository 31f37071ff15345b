// kolvex-cli --user NAME passwd: changes the user's password; the old and the new password are read from
// standard input, one line each.
#include "cli.h"
#include "cli_prompter.h"

#include "app/data_module.h"
#include "users/login.h"
#include "users/password.h"

#include <QTextStream>
#include <cstdio>

namespace {

QString readLine(QTextStream &in)
{
    QString line = in.readLine();
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

int runPasswd(cli::Context &ctx)
{
    if (!ctx.args.isEmpty() || ctx.user.isEmpty())
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    QTextStream in(stdin);
    const QString oldPassword = readLine(in);
    const QString newPassword = readLine(in);
    cli::StderrPrompter prompter;
    const Outcome<PasswordChangeStatus> changed = ChangePassword(*dm, prompter, oldPassword, newPassword, newPassword);
    if (!changed) {
        cli::printError(changed.firstError());
        return cli::Refused;
    }
    return changed.value() == PasswordChangeStatus::Changed ? cli::Ok : cli::Refused;
}

cli::Registrar reg("passwd", "--user NAME passwd  (old and new password on standard input)", runPasswd);

} // namespace

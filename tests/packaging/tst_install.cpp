// Installs the build into a temporary folder and starts the installed programs as a new user would.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Outcome of one child process. exitCode stays -1 and both texts stay empty when the process did
// not finish in time or did not exit normally.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program directly, without a shell, with env as its whole environment, and waits up to
// 120 s. Output is read only after the process exits and is decoded as UTF-8.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    // A timeout or crash returns the default Run, and -1 fails every exit-code check in this file.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The portal program is optional, so tests expect its files only when the build produced it.
bool portalBuilt()
{
    return QFile::exists(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-portal"));
}
} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private:
    // Staging folder passed as DESTDIR, so nothing is written to the real /usr.
    QTemporaryDir m_dest;
    // Maps a path below the /usr prefix to its place in the staging folder; for example,
    // bin/kolvex becomes usr/bin/kolvex inside the temporary folder.
    QString prefix(const QString &path = {}) const { return m_dest.filePath(QStringLiteral("usr/") + path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dest.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR makes cmake --install put the whole /usr tree inside the temporary folder.
        env.insert(QStringLiteral("DESTDIR"), m_dest.path());
        // Installs the configured build with prefix /usr, the same layout a package would have.
        const Run install = run(QStringLiteral(KOLVEX_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(KOLVEX_BUILD_DIR),
                                 QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                env);
        QVERIFY2(install.exitCode == 0, qPrintable(install.err));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        // Each row is named after its path, so a failure names the missing file.
        for (const char *p :
             {"bin/kolvex", "bin/kolvex-cli", "share/kolvex/shipped/data.sqlite", "share/kolvex/shipped/cis.sqlite",
              "share/kolvex/shipped/cs.sqlite", "share/kolvex/help/100.html", "share/kolvex/help/help.css",
              "share/kolvex/skins/Windows11_Polar_Light.qss", "share/kolvex/kolvexana_en.qm",
              "share/applications/sk.kolvex.Kolvex.desktop", "share/icons/hicolor/scalable/apps/kolvex.svg",
              "share/metainfo/sk.kolvex.Kolvex.metainfo.xml", "share/man/man1/kolvex.1", "share/man/man1/kolvex-cli.1"})
            QTest::newRow(p) << QString::fromLatin1(p);
        if (portalBuilt()) {
            QTest::newRow("bin/kolvex-portal") << QStringLiteral("bin/kolvex-portal");
            QTest::newRow("share/man/man1/kolvex-portal.1") << QStringLiteral("share/man/man1/kolvex-portal.1");
        }
    }
    void layout()
    {
        QFETCH(QString, path);
        // The path must be a regular, non-empty file; files under bin/ must also be executable.
        QVERIFY2(QFileInfo(prefix(path)).isFile(), qPrintable(path));
        QVERIFY(QFileInfo(prefix(path)).size() > 0);
        if (path.startsWith(QLatin1String("bin/")))
            QVERIFY(QFileInfo(prefix(path)).isExecutable());
    }

    // A new user (empty home) starts the installed programs: the settings and the data root are laid out
    // per user, nothing is written beside the programs.
    void installedProgramsKeepTheUsersFilesPerUser()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these makes the programs fall back to locations under HOME, as for a user who
        // never set them.
        for (const char *name : {"KOLVEX_INI", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            env.remove(QLatin1String(name));
        // An empty temporary home stands for a new user.
        env.insert(QStringLiteral("HOME"), home.path());
        // Lets the GUI program start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        const Run version = run(prefix(QStringLiteral("bin/kolvex-cli")), {QStringLiteral("--version")}, env);
        QCOMPARE(version.exitCode, 0);
        // The output is exactly one line: the name and the version the build was configured with.
        QCOMPARE(version.out, QStringLiteral("Kolvex %1\n").arg(QStringLiteral(KOLVEX_VERSION)));

        // With this flag set, the GUI program is expected to report the window it showed and exit;
        // the output check below relies on that.
        env.insert(QStringLiteral("KOLVEX_SMOKE_TEST"), QStringLiteral("1"));
        // The places under the fresh home where the settings file and the per-user data root must
        // appear.
        const QString ini = home.filePath(QStringLiteral(".config/KOLVEX/kolvexana.ini"));
        const QString dataRoot = home.filePath(QStringLiteral(".local/share/kolvex/"));
        // The first start lays the files out; the second must start with them already present and
        // still pass the same checks.
        for (int start = 1; start <= 2; ++start) { // the second start finds everything in place
            const Run program = run(prefix(QStringLiteral("bin/kolvex")), {}, env);
            QVERIFY2(program.exitCode == 0, qPrintable(program.err));
            QVERIFY2(program.out.startsWith(QStringLiteral("shown: Tmain_f\t")), qPrintable(program.out));
            QFile f(ini);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The settings file must point PATH at the per-user data root.
            QVERIFY2(QString::fromUtf8(f.readAll()).contains(QStringLiteral("PATH=") + dataRoot), qPrintable(ini));
            // The three databases and the download and zaloha folders must exist inside the data
            // root.
            for (const char *file : {"data/data.sqlite", "data/cis.sqlite", "data/cs.sqlite", "download", "zaloha"})
                QVERIFY2(QFile::exists(dataRoot + QLatin1String(file)), file);
        }
        // Only the installed programs remain in bin, two of them or three with the portal, so
        // nothing was written beside them.
        QCOMPARE(QDir(prefix(QStringLiteral("bin"))).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 portalBuilt() ? 3 : 2);

        // The command-line program works on the same per-user data.
        env.remove(QStringLiteral("KOLVEX_SMOKE_TEST"));
        // Without the smoke flag, the command-line program uses the data root laid out by the GUI
        // program and finds nothing to upgrade.
        const Run upgrade = run(prefix(QStringLiteral("bin/kolvex-cli")), {QStringLiteral("upgrade")}, env);
        QCOMPARE(upgrade.exitCode, 0);
        QCOMPARE(upgrade.out, QStringLiteral("up to date\n"));
    }

    // The manual pages show every line each program's --help prints.
    void manualPagesFollowHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("kolvex") << QStringLiteral("kolvex");
        QTest::newRow("kolvex-cli") << QStringLiteral("kolvex-cli");
        if (portalBuilt())
            QTest::newRow("kolvex-portal") << QStringLiteral("kolvex-portal");
    }
    void manualPagesFollowHelp()
    {
        QFETCH(QString, program);
        // Runs the program from the build folder, not the installed copy, and reads its page from
        // KOLVEX_MAN_DIR.
        const Run help = run(QStringLiteral(KOLVEX_BIN_DIR "/") + program, {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QFile page(QStringLiteral(KOLVEX_MAN_DIR "/") + program + QStringLiteral(".1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Plain text of the page: escapes and font changes removed.
        QString text = QString::fromUtf8(page.readAll());
        // \- becomes - before \e becomes a backslash. In the other order, an escaped backslash
        // followed by a hyphen would lose its backslash.
        text.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
        // Removes the font changes \fB, \fI, \fR and \fP, so words split by them read as plain
        // text.
        text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
        // Blank help lines are dropped. Each remaining line, trimmed of its indentation, must
        // appear somewhere in the page text, in any order.
        const QStringList lines = help.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(text.contains(line.trimmed()), qPrintable(program + QStringLiteral(": ") + line.trimmed()));
    }

    void menuEntryAndMetadataValidate_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << QStringLiteral("desktop-file-validate")
                                       << QStringList{
                                              prefix(QStringLiteral("share/applications/sk.kolvex.Kolvex.desktop"))};
        QTest::newRow("AppStream") << QStringLiteral("appstreamcli")
                                   << QStringList{
                                          QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          prefix(QStringLiteral("share/metainfo/sk.kolvex.Kolvex.metainfo.xml"))};
    }
    void menuEntryAndMetadataValidate()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        // Looked up on PATH; a missing tool skips the row instead of failing it.
        const QString exe = QStandardPaths::findExecutable(tool);
        if (exe.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed (scripts/install-deps installs it)")));
        const Run check = run(exe, arguments);
        // Both output streams go into the failure message.
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    }
};

// No widget application is needed, since every program runs in its own process.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"

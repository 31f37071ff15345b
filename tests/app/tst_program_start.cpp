// Starts the real programs on a fresh data root.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// KOLVEX_BIN_DIR must expand to a string literal, since it is joined at compile time with "/" to
// form the full path of a built program.
QString bin(const QString &name)
{
    return QStringLiteral(KOLVEX_BIN_DIR "/") + name;
}

// Starts from the caller's whole environment and adds only two entries: KOLVEX_INI, the settings
// file handed to the child, and the offscreen Qt platform so a window program can run without a
// display.
QProcessEnvironment environmentWithIni(const QString &ini)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLVEX_INI"), ini);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    // The data root is a subdirectory that init creates, not the temporary directory itself. The
    // program must start from that root, exit 0 within 60 s, and print a first stdout line that
    // begins with the shown window's name and a tab.
    void mainWindowComesUpOnAFreshDataRoot()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        QProcess init;
        init.start(bin(QStringLiteral("kolvex-cli")), {QStringLiteral("init"), root});
        QVERIFY(init.waitForFinished(30000));
        QCOMPARE(init.exitCode(), 0);

        const QString ini = dir.filePath(QStringLiteral("kolvexana.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[DATA]\nPATH=%1\n[SETTINGS]\nLANG=SK\n").arg(root).toUtf8()); // no trailing separator
        f.close();

        QProcess program;
        QProcessEnvironment env = environmentWithIni(ini);
        // Set only on this child's environment. The test relies on the program exiting by itself
        // and reporting the shown window on stdout when it sees this variable.
        env.insert(QStringLiteral("KOLVEX_SMOKE_TEST"), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        program.start(bin(QStringLiteral("kolvex")), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("shown: Tmain_f\t")), qPrintable(out));
    }

    // init is given the temporary directory directly, and its exit code is not checked here.
    // Upgrading a freshly created root must find nothing to do and print exactly "up to date".
    void upgradeCommandOnAFreshDataRoot()
    {
        QTemporaryDir dir;
        QProcess init;
        init.start(bin(QStringLiteral("kolvex-cli")), {QStringLiteral("init"), dir.path()});
        QVERIFY(init.waitForFinished(30000));
        QProcess upgrade;
        upgrade.start(bin(QStringLiteral("kolvex-cli")),
                      {QStringLiteral("--data-root"), dir.path(), QStringLiteral("upgrade")});
        QVERIFY(upgrade.waitForFinished(30000));
        QCOMPARE(upgrade.exitCode(), 0);
        QCOMPARE(upgrade.readAllStandardOutput(), QByteArray("up to date\n"));
    }

    // A database whose pages are damaged behind an intact header is not reported as up to date.
    void damagedDatabaseIsNotUpgraded()
    {
        QTemporaryDir dir;
        QProcess init;
        init.start(bin(QStringLiteral("kolvex-cli")), {QStringLiteral("init"), dir.path()});
        QVERIFY(init.waitForFinished(30000));
        QFile f(dir.filePath(QStringLiteral("data/data.sqlite")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // More than eight 4096-byte pages are required, so the loop damages at least pages 2, 4
        // and 6. For a file of ten pages it overwrites 2, 4, 6 and 8, while pages 0 and 1 keep
        // their bytes.
        QVERIFY(f.size() > 8 * 4096);
        for (qint64 page = 2; page < f.size() / 4096; page += 2) { // every other page after the schema
            f.seek(page * 4096);
            f.write(QByteArray(4096, '\xA5'));
        }
        f.close();
        QProcess upgrade;
        upgrade.start(bin(QStringLiteral("kolvex-cli")),
                      {QStringLiteral("--data-root"), dir.path(), QStringLiteral("upgrade")});
        QVERIFY(upgrade.waitForFinished(30000));
        // The damage must surface as exit code 1 with nothing on stdout. The stderr text may come
        // as the program's own Slovak message or as SQLite's "malformed".
        QCOMPARE(upgrade.exitCode(), 1);
        QVERIFY(upgrade.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(upgrade.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("je poškodená")) || err.contains(QStringLiteral("malformed")),
                 qPrintable(err));
    }

    // Each row names a file under data/ to break. An empty content row deletes the file, and a
    // non-empty one replaces it with that text.
    void missingOrForeignDatabaseIsRefusedAndNotCreated_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QByteArray>("content"); // empty: the file is removed
        QTest::newRow("missing working database") << "data.sqlite" << QByteArray();
        QTest::newRow("missing tariff") << "cs.sqlite" << QByteArray();
        QTest::newRow("not a database") << "cis.sqlite" << QByteArray("this is not a database");
    }
    void missingOrForeignDatabaseIsRefusedAndNotCreated()
    {
        QFETCH(QString, broken);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QProcess init;
        init.start(bin(QStringLiteral("kolvex-cli")), {QStringLiteral("init"), dir.path()});
        QVERIFY(init.waitForFinished(30000));
        const QString file = dir.filePath(QStringLiteral("data/") + broken);
        // The file is removed in every row, so the replacement file holds only the given bytes.
        QFile::remove(file);
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QProcess upgrade;
        upgrade.start(bin(QStringLiteral("kolvex-cli")),
                      {QStringLiteral("--data-root"), dir.path(), QStringLiteral("upgrade")});
        QVERIFY(upgrade.waitForFinished(30000));
        QCOMPARE(upgrade.exitCode(), 1);
        QVERIFY(QString::fromUtf8(upgrade.readAllStandardError())
                    .startsWith(QStringLiteral("Chyba pri pripájaní k databáze: ")));
        // The failed connection must not create the removed file, and a file that is not a
        // database must be left byte for byte as written.
        if (content.isEmpty()) {
            QVERIFY(!QFile::exists(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }
};

// The test process itself needs no GUI, because the window program runs as a separate child
// process.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"

// Updates: version files, signed archives served by kolvex-portal over https, installation and refusals,
// the updates window and its background check, the about and history texts.
#include "../messages/portal_fixture.h"
#include "testsupport.h"

#include "app/settings_row.h"
#include "app/startup.h"
#include "updates/about_info.h"
#include "updates/arj_archive.h"
#include "updates/update_client.h"
#include "updates/update_install.h"
#include "updates/update_versions.h"
#include "updates/update_window.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using updates::Component;

namespace {

// Starts program with args, in folder when one is given, and waits up to 60 seconds. A timeout or
// a non-zero exit code writes stderr and stdout to the log and returns false.
bool run(const QString &program, const QStringList &args, const QString &folder = {})
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << program << args << p.readAllStandardError() << p.readAllStandardOutput();
        return false;
    }
    return true;
}

// An unreadable file and an empty file both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates the file first and succeeds only when every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// SHA-256 of the whole file. Comparing two digests proves a file is unchanged byte for byte.
QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// Bitwise CRC-32 with reflected polynomial 0xEDB88320, an all-ones start and a final inversion. 0u
// - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is mixed
// in only for set bits. "123456789" gives 0xCBF43926.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Renames a member inside an ARJ archive as a hostile publisher could (same length), fixing the header's
// check sum so that only our own checks stand in the way.
bool renameMember(const QString &archive, const QByteArray &from, const QByteArray &to)
{
    // The name must be found followed by its terminating NUL, and the new name must have the same
    // length. That keeps every header size and offset valid; either mismatch returns false without
    // writing.
    QByteArray bytes = readFile(archive);
    const qsizetype at = bytes.indexOf(from + '\0');
    if (at < 0 || from.size() != to.size())
        return false;
    bytes.replace(at, to.size(), to);
    // The header that holds the name starts at the last header id before it.
    const qsizetype start = bytes.lastIndexOf(QByteArrayLiteral("\x60\xea"), at);
    // The two bytes after the id are the header size, little-endian. The check sum covers that
    // many bytes from start+4 and is stored little-endian right after them, so it is recomputed
    // over the renamed header.
    const int size = quint8(bytes[start + 2]) | (quint8(bytes[start + 3]) << 8);
    const quint32 crc = crc32(bytes.mid(start + 4, size));
    for (int i = 0; i < 4; ++i)
        bytes[start + 4 + size + i] = char((crc >> (8 * i)) & 0xff);
    return writeFile(archive, bytes);
}

} // namespace

// All tests share one portal process, one published folder and one key pair. QtTest runs the slots
// in declaration order, and later tests depend on restorePublication running after refusals.
class TestUpdates : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    // Started in initTestCase with --updates pointing at the parent folder of m_publish.
    PortalProcess m_portal;
    QString m_publish; // what the portal serves under /install/
    // m_key signs normal publications. m_otherKey is a second key whose signatures the client must
    // refuse.
    QString m_key, m_otherKey;
    // Base64 of the raw 32-byte Ed25519 public key, taken from the end of the DER output.
    QString m_publicKey;
    // The settings file that KOLVEX_INI points to for the rest of the run.
    QString m_ini;

    QString work(const QString &name) const { return m_work.filePath(name); }
    QString published(const QString &name) const { return m_publish + QLatin1Char('/') + name; }

    // Writes the signature to file + ".sig" next to the file. -rawin signs the file's own bytes,
    // as pkeyutl needs for Ed25519 keys.
    bool sign(const QString &file, const QString &key)
    {
        return run(QStringLiteral("openssl"),
                   {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
                    QStringLiteral("-inkey"), key, QStringLiteral("-in"), file, QStringLiteral("-out"),
                    file + QStringLiteral(".sig")});
    }

    // A tariff (or code-list) database of the shipped kind carrying the version given.
    QString database(const QString &shipped, const QString &version)
    {
        // The folder name holds both version and shipped name, so databases from different calls
        // never overwrite each other. A repeated call removes its old copy first, because
        // QFile::copy will not overwrite.
        const QString folder = work(QStringLiteral("db-") + version + QLatin1Char('-') + shipped);
        QDir().mkpath(folder);
        const QString file = folder + QLatin1Char('/') + shipped;
        QFile::remove(file);
        if (!QFile::copy(TestDataRoot::shippedFile(shipped), file))
            return {};
        // The copy is made owner-writable so the UPDATE below can change it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(file);
            db.open();
            // Sets the version in every row of the verzia table to the given value.
            QSqlQuery(db).exec(QStringLiteral("UPDATE verzia SET verzia = '%1'").arg(version));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return file;
    }

    // Packs files (name in the archive -> file) into an archive that the portal serves, signed with key.
    bool publishArchive(const QString &archive, const QList<std::pair<QString, QString>> &members, const QString &key)
    {
        // Members are copied into a temporary staging folder under their archive names, with
        // subfolders created. arj then runs inside that folder, so the stored names are the
        // relative names given.
        QTemporaryDir staging;
        QStringList names;
        for (const auto &[name, file] : members) {
            QDir().mkpath(QFileInfo(staging.filePath(name)).absolutePath());
            if (!QFile::copy(file, staging.filePath(name)))
                return false;
            names << name;
        }
        // The old archive and signature are removed first, so the archive holds only these members
        // and no stale signature is served. An empty key leaves the archive unsigned.
        QFile::remove(published(archive));
        QFile::remove(published(archive) + QStringLiteral(".sig"));
        return run(QStringLiteral("arj"),
                   QStringList{QStringLiteral("a"), QStringLiteral("-y"), published(archive)} + names,
                   staging.path()) &&
               (key.isEmpty() || sign(published(archive), key));
    }

    // The version file is always signed with m_key.
    bool publishVersions(const QByteArray &text)
    {
        return writeFile(published(QStringLiteral("version")), text) &&
               sign(published(QStringLiteral("version")), m_key);
    }

    // Runs "update install <component>" and returns the trimmed stdout only on exit 0, otherwise
    // an empty string. runOut receives the whole run for tests that check the exit code and
    // stderr.
    QString cliInstalled(TestDataRoot &root, const QString &component, CliRun *runOut = nullptr)
    {
        const CliRun r = RunCli(root.path(), {QStringLiteral("update"), QStringLiteral("install"), component});
        if (runOut)
            *runOut = r;
        return r.exit == 0 ? r.out.trimmed() : QString();
    }

private slots:
    // Creates both key pairs, extracts the public key, starts the portal, writes the settings
    // file, exports KOLVEX_INI and publishes the versions and the tariff archive. Every later test
    // depends on this order.
    void initTestCase()
    {
        m_publish = work(QStringLiteral("published/install"));
        QVERIFY(QDir().mkpath(m_publish));
        m_key = work(QStringLiteral("publisher.pem"));
        m_otherKey = work(QStringLiteral("other.pem"));
        for (const QString &key : {m_key, m_otherKey})
            QVERIFY(run(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                                    QStringLiteral("ed25519"), QStringLiteral("-out"), key}));
        QProcess pub;
        pub.start(QStringLiteral("openssl"),
                  {QStringLiteral("pkey"), QStringLiteral("-in"), m_key, QStringLiteral("-pubout"),
                   QStringLiteral("-outform"), QStringLiteral("DER")});
        QVERIFY(pub.waitForFinished(30000));
        // The DER public key form for Ed25519 ends with the 32 raw key bytes, so right(32) is the
        // key itself.
        m_publicKey = QString::fromLatin1(pub.readAllStandardOutput().right(32).toBase64());

        QString error;
        QVERIFY2(m_portal.start({}, &error, {QStringLiteral("--updates"), work(QStringLiteral("published"))}),
                 qPrintable(error));
        m_ini = work(QStringLiteral("kolvexana.ini"));
        // Points the update client at the portal's host over https with the publisher's public
        // key. The portal's CA file is given so its certificate is accepted.
        QVERIFY(writeFile(m_ini, QStringLiteral("[UPDATES]\nURL=https://%1\nPUBLICKEY=%2\n[PORTAL]\nCAFILE=%3\n")
                                     .arg(m_portal.host(), m_publicKey, m_portal.caFile())
                                     .toUtf8()));
        qputenv("KOLVEX_INI", m_ini.toUtf8());

        // The program's own version, a newer tariff, the same code lists.
        QVERIFY(publishVersions(GetProgramVersion().toLatin1() + "\r\n2026.1\r\n2099.1"));
        QVERIFY(publishArchive(
            QStringLiteral("cs.arj"),
            {{QStringLiteral("cs.sqlite"), database(QStringLiteral("cs.sqlite"), QStringLiteral("2099.1"))}}, m_key));
    }

    void cleanupTestCase() { qunsetenv("KOLVEX_INI"); }

    // Versions compare component by component as numbers, so "1.3.10" beats "1.3.9". A missing
    // component counts as 0, so "1.3" is not newer than "1.3.0". A non-number makes the offer not
    // newer unless an earlier component already decided: "2027.x" still beats "2026.1".
    void versionComparison_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("newer");
        QTest::newRow("numbers, not text") << "1.3.10"
                                           << "1.3.9" << true;
        QTest::newRow("longer") << "1.3.5.1"
                                << "1.3.5" << true;
        QTest::newRow("equal") << "2026.1"
                               << "2026.1" << false;
        QTest::newRow("trailing zero") << "1.3"
                                       << "1.3.0" << false;
        QTest::newRow("empty offer") << ""
                                     << "1.4.0" << false;
        QTest::newRow("older") << "1.3.9"
                               << "1.3.10" << false;
        QTest::newRow("major") << "2027.1"
                               << "2026.9" << true;
        QTest::newRow("not a number") << "2026.x"
                                      << "2026.1" << false;
        QTest::newRow("decided before a letter") << "2027.x"
                                                 << "2026.1" << true;
    }
    void versionComparison()
    {
        QFETCH(QString, offered);
        QFETCH(QString, installed);
        QFETCH(bool, newer);
        QCOMPARE(updates::IsNewerVersion(offered, installed), newer);
    }

    // Each row states what ParseVersionFile must report. An LF alone ends no line and a CR alone
    // does, a fourth line leaves lines at 3, and letters set unexpected and leave tariff empty.
    void versionFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("tariff");
        QTest::addColumn<bool>("unexpected");
        QTest::newRow("three lines, last without end")
            << QByteArray("1.3.6\r\n2025.2\r\n2025.3") << 3 << "2025.3" << false;
        QTest::newRow("three lines, all ended")
            << QByteArray("1.3.6\r\n2025.2\r\n2025.3\r\n9\r\n") << 3 << "2025.3" << false;
        QTest::newRow("LF alone closes nothing") << QByteArray("1.3.6\n2025.2\n2025.3") << 0 << "" << false;
        QTest::newRow("one line without end") << QByteArray("1.3.6") << 0 << "" << false;
        QTest::newRow("letters") << QByteArray("1.3.6\r\n2025.2\r\n2025.3a") << 2 << "" << true;
        QTest::newRow("CR alone, the next digit kept") << QByteArray("1.3.6\r2025.2\r2025.3") << 3 << "2025.3" << false;
        QTest::newRow("letter after a CR alone") << QByteArray("1.3.6\rx2025.2\r\n2025.3") << 1 << "" << true;
    }
    void versionFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, lines);
        QFETCH(QString, tariff);
        QFETCH(bool, unexpected);
        const updates::VersionFile file = updates::ParseVersionFile(text);
        QCOMPARE(file.lines, lines);
        QCOMPARE(file.tariff, tariff);
        QCOMPARE(file.unexpected, unexpected);
    }

    // The whole road: check, download and install of a newer tariff, used at once.
    void newerTariffInstalled()
    {
        TestDataRoot root;
        updates::UpdateClient client(root.dm(), updates::UpdateConfig::read(m_ini));
        QSignalSpy checked(&client, &updates::UpdateClient::checkFinished);
        client.startCheck();
        QVERIFY(checked.wait(20000));
        QVERIFY2(checked.first().first().toBool(), qPrintable(client.error));
        QCOMPARE(client.versions.tariff, QStringLiteral("2099.1"));

        QSignalSpy downloaded(&client, &updates::UpdateClient::downloadFinished);
        client.startDownload(Component::Tariff);
        QVERIFY(downloaded.wait(20000));
        QVERIFY2(downloaded.first().first().toBool(), qPrintable(client.error));

        bool browserClosed = false;
        // The offered version is passed in so the installer can compare it with the database
        // inside the archive, the check the "older" refusal exercises.
        const auto installed = updates::InstallDatabaseUpdate(root.dm(), Component::Tariff, client.versions.tariff,
                                                              m_publicKey, [&] { browserClosed = true; });
        QVERIFY2(installed.ok(), qPrintable(installed.firstError()));
        QCOMPARE(installed.value(), QStringLiteral("2099.1"));
        QVERIFY(browserClosed);
        QVERIFY(root.dm().connected());
        QCOMPARE(DatabaseContentVersion(root.dm().cs()), QStringLiteral("2099.1"));
        QSqlQuery q(root.dm().cs());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM cs_rok")) && q.next() && q.value(0).toInt() > 0);
    }

    // check prints one tab-separated line per component, and install prints installed=<version>.
    // An unknown component exits with 2, unlike the 1 that refusals expect.
    void commandLine()
    {
        TestDataRoot root;
        const CliRun check = RunCli(root.path(), {QStringLiteral("update"), QStringLiteral("check")});
        QCOMPARE(check.exit, 0);
        const QString program = GetProgramVersion();
        QCOMPARE(check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("component=program\tinstalled=%1\tnewest=%1\tnewer=no").arg(program),
                              QStringLiteral("component=cis\tinstalled=2026.1\tnewest=2026.1\tnewer=no"),
                              QStringLiteral("component=cs\tinstalled=2026.1\tnewest=2099.1\tnewer=yes")}));
        QCOMPARE(cliInstalled(root, QStringLiteral("cs")), QStringLiteral("installed=2099.1"));
        const CliRun wrong =
            RunCli(root.path(), {QStringLiteral("update"), QStringLiteral("install"), QStringLiteral("xx")});
        QCOMPARE(wrong.exit, 2);
    }

    // Each hostile or broken publication is refused with a message naming the cause; the installed tariff
    // stays as it was.
    void refusals_data()
    {
        // The messages are fragments of the installer's error text, matched with contains.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("tampered archive") << "tampered"
                                          << "cs.arj nemá platný podpis";
        QTest::newRow("missing signature") << "unsigned"
                                           << "Chýba podpis súboru cs.arj";
        QTest::newRow("signed by another key") << "other key"
                                               << "cs.arj nemá platný podpis";
        QTest::newRow("parent folder member") << "dotdot"
                                              << "nedovolenú cestu ../cs.sqlite";
        QTest::newRow("absolute member") << "absolute"
                                         << "nedovolenú cestu /tmp/cs.sqlite";
        QTest::newRow("truncated archive") << "truncated"
                                           << "je poškodený alebo neúplný";
        QTest::newRow("code lists as tariff") << "not a tariff"
                                              << "nemá štruktúru svojej databázy";
        QTest::newRow("older database than offered") << "older"
                                                     << "má verziu 2026.1, ponúkaná bola 2099.1";
        QTest::newRow("old database format") << "mdb"
                                             << "cs.mdb vo formáte";
        QTest::newRow("version file with letters") << "letters"
                                                   << "neočakávané znaky";
    }
    // Each kind publishes a defective cs.arj, or for "letters" a defective version file.
    // Installing through the command line must then fail with exit 1 and the expected message,
    // leave the database file's digest and its version 2026.1 unchanged, and leave no unpacked
    // folder under download.
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString tariff = database(QStringLiteral("cs.sqlite"), QStringLiteral("2099.1"));
        const QString archive = published(QStringLiteral("cs.arj"));
        if (kind == QLatin1String("tampered")) {
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.sqlite"), tariff}}, m_key));
            QByteArray bytes = readFile(archive);
            // One byte near the end is flipped after signing, so the signature no longer matches
            // the bytes.
            bytes[bytes.size() - 10] = char(bytes[bytes.size() - 10] ^ 0x55);
            QVERIFY(writeFile(archive, bytes));
        } else if (kind == QLatin1String("unsigned")) {
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.sqlite"), tariff}}, {}));
        } else if (kind == QLatin1String("other key")) {
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.sqlite"), tariff}}, m_otherKey));
        } else if (kind == QLatin1String("dotdot") || kind == QLatin1String("absolute")) {
            // Each stored name has the same length as the name that replaces it, 12 and 14
            // characters, because renameMember replaces in place. The archive is signed only after
            // renaming, so only the path check can refuse it.
            const QString stored =
                kind == QLatin1String("dotdot") ? QStringLiteral("xxxcs.sqlite") : QStringLiteral("x/tmpcs.sqlite");
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{stored, tariff}}, {}));
            QVERIFY(renameMember(archive, stored.toLatin1(),
                                 kind == QLatin1String("dotdot") ? QByteArray("../cs.sqlite")
                                                                 : QByteArray("/tmp/cs.sqlite")));
            QVERIFY(sign(archive, m_key));
        } else if (kind == QLatin1String("truncated")) {
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.sqlite"), tariff}}, {}));
            // Half the archive is kept and then signed, so the signature is valid and only reading
            // the archive can find the damage.
            QVERIFY(writeFile(archive, readFile(archive).left(int(QFileInfo(archive).size() / 2))));
            QVERIFY(sign(archive, m_key));
        } else if (kind == QLatin1String("not a tariff")) {
            // The code-list database is packed under the tariff's file name.
            QVERIFY(publishArchive(
                QStringLiteral("cs.arj"),
                {{QStringLiteral("cs.sqlite"), database(QStringLiteral("cis.sqlite"), QStringLiteral("2099.1"))}},
                m_key));
        } else if (kind == QLatin1String("older")) {
            // The archive holds version 2026.1 while the version file offers 2099.1.
            QVERIFY(publishArchive(
                QStringLiteral("cs.arj"),
                {{QStringLiteral("cs.sqlite"), database(QStringLiteral("cs.sqlite"), QStringLiteral("2026.1"))}},
                m_key));
        } else if (kind == QLatin1String("mdb")) {
            // A valid tariff database is stored under the cs.mdb name.
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.mdb"), tariff}}, m_key));
        } else if (kind == QLatin1String("letters")) {
            QVERIFY(publishArchive(QStringLiteral("cs.arj"), {{QStringLiteral("cs.sqlite"), tariff}}, m_key));
            // The archive is valid but the tariff line of the version file ends in a letter. This
            // publication stays in place until restorePublication.
            QVERIFY(publishVersions(GetProgramVersion().toLatin1() + "\r\n2026.1\r\n2099.1x"));
        }

        TestDataRoot root;
        const QByteArray before = digest(root.file(QStringLiteral("cs.sqlite")));
        CliRun r;
        QCOMPARE(cliInstalled(root, QStringLiteral("cs"), &r), QString());
        QCOMPARE(r.exit, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(digest(root.file(QStringLiteral("cs.sqlite"))), before);
        QCOMPARE(DatabaseContentVersion(root.dm().cs()), QStringLiteral("2026.1"));
        // Nothing of the refused archive stays unpacked.
        const QStringList left =
            QDir(root.path() + QStringLiteral("download")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // The publication of initTestCase again, for the tests after the refusals.
    void restorePublication()
    {
        QVERIFY(publishVersions(GetProgramVersion().toLatin1() + "\r\n2026.1\r\n2099.1"));
        QVERIFY(publishArchive(
            QStringLiteral("cs.arj"),
            {{QStringLiteral("cs.sqlite"), database(QStringLiteral("cs.sqlite"), QStringLiteral("2099.1"))}}, m_key));
    }

    // IsNewVersion starts an asynchronous check, so working() is true at once and the test waits
    // for it to end. Only the tariff is offered, and the check neither shows the window nor says
    // anything through the prompter.
    void backgroundCheckFindsNewerTariff()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        Taktual2_f window(root.dm(), prompter);
        window.IsNewVersion();
        QVERIFY(window.working());
        QTRY_VERIFY_WITH_TIMEOUT(!window.working(), 20000);
        QVERIFY(window.foundNewVersion());
        QCOMPARE(window.offeredTariffVersion(), QStringLiteral("2099.1"));
        QCOMPARE(window.offeredProgramVersion(), QString());
        QCOMPARE(window.offeredCodeListVersion(), QString());
        QVERIFY(!window.isVisible());
        QVERIFY(prompter.said.isEmpty());
    }

    // Download and install from the window; Stop during a download leaves no part of the file behind.
    void windowDownloadStopAndInstall()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        Taktual2_f window(root.dm(), prompter);
        window.show();
        window.checkButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.checkButton()->isEnabled(), 20000);
        // Row 3 is the tariff; column 2 shows the offered version here, and column 1 shows the
        // installed one after installing.
        QCOMPARE(window.cellText(3, 2), QStringLiteral("2099.1"));
        QVERIFY(window.downloadButton(Component::Tariff)->isEnabled());
        QVERIFY(!window.downloadButton(Component::CodeLists)->isEnabled());

        const QString download = root.path() + QStringLiteral("download/");
        window.downloadButton(Component::Tariff)->click();
        // Stop is clicked while the download is still running. The status must say it was stopped,
        // the install button must stay disabled and no file may remain in the download folder.
        QVERIFY(window.stopButton()->isVisible());
        window.stopButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.checkButton()->isEnabled(), 20000);
        QCOMPARE(window.statusText(), QStringLiteral("Sťahovanie súboru prerušené"));
        QVERIFY(!window.installButton(Component::Tariff)->isEnabled());
        QCOMPARE(QDir(download).entryList(QDir::Files), QStringList());

        window.downloadButton(Component::Tariff)->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.installButton(Component::Tariff)->isEnabled(), 20000);
        // A finished download keeps both the archive and its signature.
        QCOMPARE(QDir(download).entryList(QDir::Files),
                 QStringList({QStringLiteral("cs.arj"), QStringLiteral("cs.arj.sig")}));
        window.installButton(Component::Tariff)->click();
        // Installing gives exactly one message, shows the new installed version and disables both
        // of the tariff's buttons.
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Colný sadzobník bol úspešne aktualizovaný")});
        QCOMPARE(window.cellText(3, 1), QStringLiteral("2099.1"));
        QVERIFY(!window.downloadButton(Component::Tariff)->isEnabled());
        QVERIFY(!window.installButton(Component::Tariff)->isEnabled());
    }

    void withoutPublicKeyNothingIsInstalled()
    {
        // A valid archive and signature are put in place by hand, but the public key passed is
        // empty, so the install must fail with the missing-key message and leave version 2026.1.
        TestDataRoot root;
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("download")));
        QVERIFY(QFile::copy(published(QStringLiteral("cs.arj")), root.path() + QStringLiteral("download/cs.arj")));
        QVERIFY(
            QFile::copy(published(QStringLiteral("cs.arj.sig")), root.path() + QStringLiteral("download/cs.arj.sig")));
        const auto installed = updates::InstallDatabaseUpdate(root.dm(), Component::Tariff, {}, QString());
        QVERIFY(!installed.ok());
        QVERIFY(installed.firstError().contains(QStringLiteral("chýba verejný kľúč")));
        QCOMPARE(DatabaseContentVersion(root.dm().cs()), QStringLiteral("2026.1"));
    }

    // The program archive: its side files go into place, the program file comes back for the restart.
    void programUpdate()
    {
        // The archive holds the program file "app" and a side file under skins/.
        // PrepareProgramUpdate must place the side file under the resources folder and return the
        // program's bytes for the restart.
        TestDataRoot root;
        QTemporaryDir program, resources;
        const QString newProgram = work(QStringLiteral("app"));
        const QString theme = work(QStringLiteral("New.qss"));
        QVERIFY(writeFile(newProgram, "#!/bin/sh\necho new\n"));
        QVERIFY(writeFile(theme, "QWidget { color: black; }\n"));
        QVERIFY(publishArchive(QStringLiteral("app.arj"),
                               {{QStringLiteral("app"), newProgram}, {QStringLiteral("skins/New.qss"), theme}}, m_key));
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("download")));
        for (const QString &f : {QStringLiteral("app.arj"), QStringLiteral("app.arj.sig")})
            QVERIFY(QFile::copy(published(f), root.path() + QStringLiteral("download/") + f));
        const auto prepared = updates::PrepareProgramUpdate(root.dm(), m_publicKey, program.path(), resources.path());
        QVERIFY2(prepared.ok(), qPrintable(prepared.firstError()));
        QCOMPARE(prepared->programBytes, readFile(newProgram));
        QCOMPARE(readFile(resources.filePath(QStringLiteral("skins/New.qss"))), readFile(theme));

        // When the program folder does not exist, the error must be exactly packageManagerText().
        const auto absent = updates::PrepareProgramUpdate(root.dm(), m_publicKey,
                                                          program.filePath(QStringLiteral("none")), resources.path());
        QCOMPARE(absent.firstError(), updates::packageManagerText());
    }

    // From the window: a newer program is downloaded and handed to the restart with its bytes.
    void programFromWindow()
    {
        // Offering version 99.0 makes the program newer. restartWith is replaced so the test
        // captures the bytes instead of restarting, returning an empty string.
        const QString newProgram = work(QStringLiteral("app-window"));
        QVERIFY(writeFile(newProgram, "#!/bin/sh\necho newer\n"));
        QVERIFY(publishArchive(QStringLiteral("app.arj"), {{QStringLiteral("app"), newProgram}}, m_key));
        QVERIFY(publishVersions("99.0\r\n2026.1\r\n2099.1"));
        TestDataRoot root;
        ScriptedPrompter prompter;
        Taktual2_f window(root.dm(), prompter);
        QByteArray restartedWith;
        window.restartWith = [&restartedWith](const QByteArray &bytes) {
            restartedWith = bytes;
            return QString();
        };
        window.show();
        window.checkButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.checkButton()->isEnabled(), 20000);
        QVERIFY(window.downloadButton(Component::Program)->isEnabled());
        window.downloadButton(Component::Program)->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.installButton(Component::Program)->isEnabled(), 20000);
        window.installButton(Component::Program)->click();
        QCOMPARE(prompter.said,
                 QStringList{QStringLiteral("inform: Pozor, aplikácia bude teraz ukončená a spustená znovu")});
        QCOMPARE(restartedWith, readFile(newProgram));
        // The version file is put back so later tests see the program as current; app.arj keeps
        // this program.
        QVERIFY(publishVersions(GetProgramVersion().toLatin1() + "\r\n2026.1\r\n2099.1"));
    }

    void aboutAndHistory_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("historyStart");
        // An empty language code gives the Slovak texts and "ENU" the English ones.
        QTest::newRow("Slovak") << ""
                                << "Colný sadzobník (kombinovaná nomenklatúra) pre roky 2024 až 2026"
                                << " Čo je nové vo verzii ";
        QTest::newRow("English") << "ENU"
                                 << "Customs tariff (combined nomenclature) for the years 2024 to 2026"
                                 << " What's new in version ";
    }
    void aboutAndHistory()
    {
        QFETCH(QString, language);
        QFETCH(QString, description);
        QFETCH(QString, historyStart);
        TestDataRoot root;
        root.dm().languageCode = language;
        const updates::AboutInfo info = updates::ReadAboutInfo(root.dm(), m_ini);
        QCOMPARE(info.programVersion, GetProgramVersion());
        QCOMPARE(info.tariffVersion, QStringLiteral("2026.1"));
        QCOMPARE(info.tariffDescription, description);
        const QString history = updates::ChangeHistory(language);
        // The first CR LF-separated line of the history must name the current program version
        // followed by a colon.
        QVERIFY(history.section(QStringLiteral("\r\n"), 0, 0)
                    .contains(historyStart + GetProgramVersion() + QLatin1Char(':')));
    }
};

QTEST_MAIN(TestUpdates)
#include "tst_updates.moc"

// Backup and restore: the archive, its checks, their progress, a backup or restore stopped by the user or
// failing, a restore stopped hard at every step, a backup taken while another process writes.
#include "testsupport.h"

#include "app/schema_upgrade.h"
#include "app/startup.h"
#include "maintenance/backup.h"
#include "maintenance/sqlite_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

namespace {

// A digest of every row of every table of a database file.
QByteArray contentDigest(const QString &file)
{
    // An unopenable file gives a readable "cannot open:" text instead of a hex digest, so a
    // comparison fails with the reason visible.
    SqliteFile db(file);
    if (db.openError())
        return "cannot open: " + db.openError()->toUtf8();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QSqlQuery tables(db.db());
    // Tables are taken by name and rows by rowid, so the digest depends on the rows alone, not on
    // how pages are laid out in the file.
    tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        hash.addData(table.toUtf8());
        QSqlQuery rows(db.db());
        rows.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (rows.next()) {
            // Each value is hashed as text followed by the 0x1f unit separator, so "ab","c" and
            // "a","bc" differ. NULL and empty text both become "" and hash alike.
            for (int c = 0; c < rows.record().count(); ++c)
                hash.addData(rows.value(c).toString().toUtf8() + '\x1f');
        }
    }
    return hash.result().toHex();
}

// One content digest per database, in DatabaseFiles() order, read from data/ under root. root must
// end with a separator, since names are appended directly.
QList<QByteArray> rootDigest(const QString &root)
{
    QList<QByteArray> out;
    for (const QString &name : backup::DatabaseFiles())
        out << contentDigest(root + QStringLiteral("data/") + name);
    return out;
}

bool addItems(const QSqlDatabase &db, int count, const QString &tag)
{
    QSqlQuery q(db);
    // The recursive CTE counts i from 1 to count and inserts one row per i with polozka = i, opis
    // = tag and suma = i * 10.5. For example, count 7 gives polozka 1 to 7. A count below 1 still
    // inserts the row for i = 1.
    q.prepare(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:count) "
                             "INSERT INTO hlasenie(typ_hlasenia,subjekt,nrok,nmesiac,por_cislo,polozka,opis,kod,suma) "
                             "SELECT 'O','2020000001',2026,11,1,i,:tag,'01012100',i*10.5 FROM n"));
    q.bindValue(QStringLiteral(":count"), count);
    q.bindValue(QStringLiteral(":tag"), tag);
    return q.exec();
}

int countItems(const QString &dataFile, const QString &tag)
{
    SqliteFile db(dataFile);
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE opis=:tag"));
    q.bindValue(QStringLiteral(":tag"), tag);
    // A failed query gives -1, so a missing table or file never passes as a count of 0.
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// About 30 MB of items that compress poorly: long enough work for a stop to land in its middle.
bool addBulk(const QSqlDatabase &db)
{
    // 100000 rows of hex(randomblob(120)), 240 random hex characters each, make about 24 MB of
    // text before row overhead. Random bytes leave deflate little to remove.
    return QSqlQuery(db).exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000) "
                       "INSERT INTO hlasenie(opis,faktura) SELECT hex(randomblob(120)),i FROM n"));
}

// Each job run to its end.
JobResult awaitEach(Job &job)
{
    // Given as the job runner where no stop is wanted.
    return AwaitJob(job);
}

// Runs each job to its end, asking it to stop at its first report whose text begins with stopAt; the texts
// reported.
std::function<JobResult(Job &)> stoppingAt(const QString &stopAt, QStringList *texts)
{
    return [stopAt, texts](Job &job) {
        // The job is the connection's context, so the connection ends with the job. Every text is
        // recorded, and every report starting with stopAt calls cancel.
        QObject::connect(&job, &Job::progress, &job, [&job, stopAt, texts](qint64, qint64, const QString &text) {
            *texts << text;
            if (text.startsWith(stopAt))
                job.cancel();
        });
        return AwaitJob(job);
    };
}

// The bytes of the data root's database files.
QList<QByteArray> fileHashes(const QString &root)
{
    // Exact file bytes rather than rows, for checks that the files were not touched at all. A file
    // that cannot be opened hashes as empty bytes.
    QList<QByteArray> out;
    for (const QString &name : backup::DatabaseFiles()) {
        QFile f(root + QStringLiteral("data/") + name);
        f.open(QIODevice::ReadOnly);
        out << QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return out;
}

// One archive entry. With symlink set, content becomes the link's target path.
struct Entry
{
    QString name;
    QByteArray content;
    bool symlink = false;
};

bool writeZip(const QString &path, const QList<Entry> &entries)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return false;
    QList<QByteArray> keep; // the sources read the buffers when the archive is closed
    for (const Entry &e : entries) {
        keep << e.content;
        // keep shares each content, so the pointer handed to zip_source_buffer (freep 0, not owned
        // by libzip) stays valid until zip_close.
        zip_source_t *src = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (i < 0)
            return zip_discard(za), false;
        // For entries made on Unix, the upper 16 bits of the external attributes hold the file
        // mode. S_IFLNK | 0777 makes an unpacker treat the entry as a symbolic link.
        if (e.symlink)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    return zip_close(za) == 0;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Claims 4 GB for the first entry in both the local header and the central directory.
QByteArray claimHugeSize(QByteArray zip)
{
    // Stores v little-endian, as ZIP header fields are stored.
    const auto put32 = [&zip](qsizetype at, quint32 v) {
        for (int b = 0; b < 4; ++b)
            zip[at + b] = char((v >> (8 * b)) & 0xff);
    };
    // Offset 22 of a local file header is the uncompressed size. This assumes the first entry's
    // header starts at byte 0.
    put32(22, 0xFFFFFF00u); // local header of the first entry
    // The first central directory signature belongs to the first entry, and offset 24 of that
    // header is its uncompressed size. 0xFFFFFF00 is just under 4 GiB and, unlike 0xFFFFFFFF, does
    // not send a reader to Zip64 fields; the CRC and data stay unchanged.
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    put32(central + 24, 0xFFFFFF00u);
    return zip;
}

// The writer that runs as a child process: items in transactions of two, each commit reported.
int runWriter(int &argc, char **argv)
{
    // argv[2] is the data file. The 20000 ms busy timeout lets a commit wait while the backup
    // reads instead of failing at once.
    QCoreApplication app(argc, argv);
    const QString dataFile = QString::fromLocal8Bit(argv[2]);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(dataFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000"));
    if (!db.open())
        return 1;
    QTextStream out(stdout);
    for (int done = 1; done <= 200000; ++done) {
        // A failed transaction is rolled back and done is lowered, so the same number is tried
        // again. Each printed number therefore counts committed transactions of exactly two rows,
        // and Qt::endl flushes it for the parent at once.
        if (!db.transaction() || !addItems(db, 2, QStringLiteral("w")) || !db.commit()) {
            db.rollback();
            --done;
            continue;
        }
        out << done << Qt::endl;
        QThread::msleep(1); // a busy application, not a loop that never lets a reader in
    }
    return 0;
}

} // namespace

class TstBackup : public QObject
{
    Q_OBJECT

private:
    // A good archive and its three copies, shared by the cases of bad archives.
    QTemporaryDir m_shared;
    // The staging copies under zaloha/ that the backup in initTestCase left, in DatabaseFiles()
    // order. The round trip shows that order as data, cis, cs, which the bad-archive cases rely on
    // when they take indexes 0, 1 and 2.
    QList<QByteArray> m_copies;

    // The path is returned even when the backup fails, with only a warning; callers find out when
    // the archive is missing or refused.
    QString makeArchive(TestDataRoot &root)
    {
        const QString archive = root.path() + QStringLiteral("backup.zip");
        const backup::BackupResult r = backup::MakeBackup(root.dm(), archive);
        if (r.error)
            qWarning("%s", qPrintable(*r.error));
        return archive;
    }

private slots:
    // m_shared outlives this root, so every bad-archive case starts from one real archive of 2000
    // items without making a new backup.
    void initTestCase()
    {
        TestDataRoot root;
        QVERIFY(addItems(root.dm().db(), 2000, QStringLiteral("old")));
        const QString archive = makeArchive(root);
        QVERIFY(QFile::copy(archive, m_shared.filePath(QStringLiteral("good.zip"))));
        for (const QString &name : backup::DatabaseFiles())
            m_copies << readFile(root.path() + QStringLiteral("zaloha/") + name);
    }

    void roundTripRestoresEveryDatabaseAsItWas()
    {
        TestDataRoot root;
        UpgradeSchema(root.dm(), GetProgramVersion());
        QVERIFY(addItems(root.dm().db(), 500, QStringLiteral("kept")));
        const QList<QByteArray> before = rootDigest(root.path());

        const QString archive = root.path() + QStringLiteral("out.zip");
        // A file already at the target shows that the backup replaces it.
        writeFile(archive, "an older file of that name");
        ScriptedPrompter said;
        JobReports backupReports;
        const backup::BackupResult made = backup::BackupCommand(root.dm(), said, archive, FollowJobs(backupReports));
        QVERIFY2(!made.error, qPrintable(made.error.value_or(QString())));
        QCOMPARE(said.said, QStringList{QStringLiteral("inform: Zálohovanie údajov prebehlo úspešne")});
        // The progress reached the owner: database by database, then the archive, to its end.
        QCOMPARE(backupReports.titles, QStringList{QStringLiteral("Zálohovanie údajov, čakajte...")});
        const QStringList backupTexts = backupReports.texts.value(0);
        QCOMPARE(backupTexts.mid(0, 3),
                 QStringList({QStringLiteral("Súbor: data.sqlite"), QStringLiteral("Súbor: cis.sqlite"),
                              QStringLiteral("Súbor: cs.sqlite")}));
        QCOMPARE(backupTexts.last(), QStringLiteral("Zápis archívu"));
        // Progress must never go back, and its last value must equal the last total.
        QVERIFY(std::is_sorted(backupReports.done[0].cbegin(), backupReports.done[0].cend()));
        QCOMPARE(backupReports.done[0].last(), backupReports.totals.last());
        QCOMPARE(made.entries, 3);
        // made.bytes must equal the archive's size on disk.
        QCOMPARE(made.bytes, QFileInfo(archive).size());

        // Any ZIP tool lists exactly the three files at the root.
        QProcess unzip;
        // unzip -Z1 prints one entry name per line, and the list must equal DatabaseFiles() in
        // order, so no folder or other entry is present.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 backup::DatabaseFiles());
        int code = 0;
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
        QVERIFY(za);
        // Each of the three entries must be deflated and unencrypted.
        for (zip_uint64_t i = 0; i < 3; ++i) {
            zip_stat_t st;
            QCOMPARE(zip_stat_index(za, i, 0, &st), 0);
            QCOMPARE(st.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
            QCOMPARE(st.encryption_method, zip_uint16_t(ZIP_EM_NONE));
        }
        zip_discard(za);

        // Changes in every database after the backup are undone by the restore.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM hlasenie")));
        // One change in each database, so the digest comparison after the restore proves all three
        // came back.
        QSqlQuery(root.dm().cis()).exec(QStringLiteral("DELETE FROM krajina2026"));
        QSqlQuery(root.dm().cs()).exec(QStringLiteral("DELETE FROM cs2026 WHERE idcs % 2 = 0"));
        QVERIFY(rootDigest(root.path()) != before);

        said.said.clear();
        JobReports restoreReports;
        const backup::RestoreResult restored =
            backup::RestoreCommand(root.dm(), said, archive, FollowJobs(restoreReports));
        QCOMPARE(said.said, QStringList{QStringLiteral("inform: Obnova zo zálohy prebehla úspešne")});
        // Unpacked (in bytes, to the size of the three entries), checked, then copied beside data/.
        QCOMPARE(restoreReports.titles, QStringList{QStringLiteral("Obnova zo zálohy, čakajte...")});
        const QStringList restoreTexts = restoreReports.texts.value(0);
        QCOMPARE(restoreTexts.first(), QStringLiteral("Súbor: data.sqlite"));
        QVERIFY(restoreTexts.contains(QStringLiteral("Súbor: cs.sqlite")));
        QVERIFY(restoreTexts.indexOf(QStringLiteral("Kontrola: cs.sqlite")) <
                restoreTexts.indexOf(QStringLiteral("Kópia: data.sqlite")));
        // Summed from the sizes of the copies in zaloha/ after the restore. A reported done value
        // must equal it, meaning the unpacking counted every entry byte.
        qint64 entryBytes = 0;
        for (const QString &name : backup::DatabaseFiles())
            entryBytes += QFileInfo(root.path() + QStringLiteral("zaloha/") + name).size();
        QVERIFY(restoreReports.done[0].contains(entryBytes));
        QCOMPARE(restoreReports.done[0].last(), restoreReports.totals.last());
        // The restore reopens the connections, and their content must match the digest taken
        // before the backup.
        QCOMPARE(int(restored.status), int(backup::RestoreStatus::Restored));
        QVERIFY(root.dm().connected());
        QCOMPARE(rootDigest(root.path()), before);
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie")) && q.next());
        QCOMPARE(q.value(0).toInt(), 500);
        // The copies stay in the staging folder.
        for (const QString &name : backup::DatabaseFiles())
            QVERIFY(QFile::exists(root.path() + QStringLiteral("zaloha/") + name));
    }

    // Each row names a damage built in the test below and the expected first line of the message.
    // Archives that cannot be read as ZIP get broken, and readable archives with wrong entries get
    // bad.
    void badArchiveIsRefusedAndNothingTouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString broken = QStringLiteral("Chyba pri obnove zo zálohy");
        const QString bad = QStringLiteral("Záloha je chybná alebo nekompletná");
        QTest::newRow("not a ZIP file") << "text" << broken;
        QTest::newRow("truncated") << "truncated" << broken;
        QTest::newRow("only data") << "only-data" << bad;
        QTest::newRow("wrong entry name") << "mdb" << bad;
        QTest::newRow("parent folder") << "parent" << bad;
        QTest::newRow("absolute path") << "absolute" << bad;
        QTest::newRow("symbolic link") << "symlink" << bad;
        QTest::newRow("a fourth entry") << "extra" << bad;
        QTest::newRow("zip bomb") << "bomb" << bad;
        QTest::newRow("database of another kind") << "kind" << bad;
        QTest::newRow("corrupt database") << "corrupt" << bad;
        QTest::newRow("not a database") << "garbage" << bad;
    }

    void badArchiveIsRefusedAndNothingTouched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString good = m_shared.filePath(QStringLiteral("good.zip"));
        const QByteArray data = m_copies.value(0);
        const QByteArray cis = m_copies.value(1);
        const QByteArray cs = m_copies.value(2);
        // Three entries whose first one takes the given name and bytes and whose others are the
        // good cis and cs copies, so each case departs from a good archive in one entry.
        const auto others = [&](const QString &dataName, const QByteArray &dataBytes) {
            return QList<Entry>{
                {dataName, dataBytes}, {QStringLiteral("cis.sqlite"), cis}, {QStringLiteral("cs.sqlite"), cs}};
        };
        TestDataRoot root;
        const QString archive = root.path() + QStringLiteral("bad.zip");
        if (kind == QLatin1String("text")) {
            writeFile(archive, "this is no archive\n");
        } else if (kind == QLatin1String("truncated")) {
            // Half of the good archive, which loses the central directory at its end.
            writeFile(archive, readFile(good).first(readFile(good).size() / 2));
        } else if (kind == QLatin1String("only-data")) {
            QVERIFY(writeZip(archive, {{QStringLiteral("data.sqlite"), data}}));
        } else if (kind == QLatin1String("mdb")) {
            QVERIFY(writeZip(archive, others(QStringLiteral("data.mdb"), data)));
        } else if (kind == QLatin1String("parent")) {
            QVERIFY(writeZip(archive, others(QStringLiteral("../data.sqlite"), data)));
        } else if (kind == QLatin1String("absolute")) {
            QVERIFY(writeZip(archive, others(QStringLiteral("/data.sqlite"), data)));
        } else if (kind == QLatin1String("symlink")) {
            // The data entry is a symbolic link pointing two folders up. The checks below also
            // require that no etc folder appears under the root.
            QVERIFY(writeZip(archive, {{QStringLiteral("data.sqlite"), "../../etc/passwd", true},
                                       {QStringLiteral("cis.sqlite"), cis},
                                       {QStringLiteral("cs.sqlite"), cs}}));
        } else if (kind == QLatin1String("extra")) {
            QList<Entry> entries = others(QStringLiteral("data.sqlite"), data);
            entries.append({QStringLiteral("readme.txt"), "hello"});
            QVERIFY(writeZip(archive, entries));
        } else if (kind == QLatin1String("bomb")) {
            // The good archive, with its first entry claiming almost 4 GiB unpacked.
            writeFile(archive, claimHugeSize(readFile(good)));
        } else if (kind == QLatin1String("kind")) {
            // A real database, cis, under the data name, which must be refused for its kind rather
            // than its form.
            QVERIFY(writeZip(archive, others(QStringLiteral("data.sqlite"), cis)));
        } else if (kind == QLatin1String("corrupt")) {
            QByteArray damaged = data;
            // Bytes 16 and 17 of an SQLite header hold the page size, big-endian. Pages 2 and 3
            // are overwritten with 0x5a while page 1 and its header stay intact; with 4096-byte
            // pages that is bytes 4096 to 12287.
            const int pageSize = (uchar(data[16]) << 8) | uchar(data[17]);
            for (int i = pageSize; i < 3 * pageSize; ++i)
                damaged[i] = char(0x5a);
            QVERIFY(writeZip(archive, others(QStringLiteral("data.sqlite"), damaged)));
        } else {
            // 50000 bytes of 'x' under the right name: an entry that is no database at all.
            QVERIFY(writeZip(archive, others(QStringLiteral("data.sqlite"), QByteArray(50000, 'x'))));
        }

        // Taken after the archive is written, which lies outside data/ and so does not affect
        // these hashes.
        const QList<QByteArray> before = fileHashes(root.path());
        ScriptedPrompter said;
        const backup::RestoreResult r = backup::RestoreCommand(root.dm(), said, archive, awaitEach);
        QCOMPARE(int(r.status), int(backup::RestoreStatus::Refused));
        QCOMPARE(said.said.size(), 1);
        // Exactly one message, whose first line is the expected text; the next check requires a
        // further line with the cause.
        QCOMPARE(said.said.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("error: ") + message);
        QVERIFY2(said.said.first().contains(QLatin1Char('\n')), "the cause is told as well");
        QVERIFY(root.dm().connected());
        QCOMPARE(fileHashes(root.path()), before);
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("data.new")));
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("etc")));
    }

    // Stop during the copies of the databases or while the archive is written: nothing is told, no archive is left
    // (an older one of that name is kept as it was), no partial file beside it.
    void stoppedBackupLeavesNoArchive_data()
    {
        QTest::addColumn<QString>("stopAt");
        QTest::newRow("copying the databases") << "Súbor: data.sqlite";
        QTest::newRow("writing the archive") << "Zápis archívu";
    }

    void stoppedBackupLeavesNoArchive()
    {
        QFETCH(QString, stopAt);
        TestDataRoot root;
        QVERIFY(addBulk(root.dm().db()));
        const QString archive = root.path() + QStringLiteral("stopped.zip");
        const QString older = root.path() + QStringLiteral("older.zip");
        writeFile(older, "an older backup");
        // Two targets: a fresh path that must not appear, and one holding an older file that must
        // keep its bytes.
        for (const QString &target : {archive, older}) {
            ScriptedPrompter said;
            QStringList texts;
            const backup::BackupResult r = backup::BackupCommand(root.dm(), said, target, stoppingAt(stopAt, &texts));
            QVERIFY(r.stopped);
            QVERIFY(!r.error);
            QVERIFY2(said.said.isEmpty(), qPrintable(said.said.join(QLatin1Char('|'))));
            QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
            // The exact text must have been reported, which proves the stop was asked at that
            // report.
            QVERIFY(texts.contains(stopAt));
        }
        QVERIFY(!QFileInfo::exists(archive));
        QCOMPARE(readFile(older), QByteArray("an older backup"));
        // No leftover of any name beginning with "stopped" may remain in the root folder.
        for (const QFileInfo &left : QDir(root.path()).entryInfoList(QDir::Files))
            QVERIFY2(!left.fileName().startsWith(QLatin1String("stopped")), qPrintable(left.fileName()));
    }

    // Stop while the archive is unpacked or while the new set is copied: nothing is told, data/ is as it was
    // and the open connections still read it; the next restore runs to its end.
    void stoppedRestoreLeavesOldDataUsable_data()
    {
        QTest::addColumn<QString>("stopAt");
        QTest::newRow("unpacking") << "Súbor: data.sqlite";
        QTest::newRow("copying the new set") << "Kópia: data.sqlite";
    }

    void stoppedRestoreLeavesOldDataUsable()
    {
        QFETCH(QString, stopAt);
        TestDataRoot root;
        QVERIFY(addBulk(root.dm().db()));
        const QString archive = makeArchive(root);
        QSqlQuery q(root.dm().db());
        // items captures q by reference, so once q is replaced below, it counts through the
        // reopened connection.
        const auto items = [&q] {
            return q.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie")) && q.next() ? q.value(0).toInt() : -1;
        };
        const int backedUp = items();
        // Deleting every even rowid makes the data differ from the archive, so kept and backedUp
        // show which set is in use.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM hlasenie WHERE rowid % 2 = 0")));
        const int kept = items();
        QVERIFY(kept < backedUp);
        const QList<QByteArray> before = fileHashes(root.path());

        ScriptedPrompter said;
        QStringList texts;
        const backup::RestoreResult r = backup::RestoreCommand(root.dm(), said, archive, stoppingAt(stopAt, &texts));
        QCOMPARE(int(r.status), int(backup::RestoreStatus::Stopped));
        QVERIFY2(said.said.isEmpty(), qPrintable(said.said.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(stopAt));
        // After the stop, the files are byte for byte as before, and the open connection still
        // counts kept rows.
        QCOMPARE(fileHashes(root.path()), before);
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("data.new")));
        QVERIFY(root.dm().connected());
        QCOMPARE(items(), kept);

        const backup::RestoreResult again = backup::RestoreCommand(root.dm(), said, archive, awaitEach);
        QCOMPARE(int(again.status), int(backup::RestoreStatus::Restored));
        q = QSqlQuery(root.dm().db()); // the connection was opened anew
        QCOMPARE(items(), backedUp);
    }

    // A backup or restore that fails is told as a failure, never as a success, and changes nothing.
    void failureIsReportedAsFailure()
    {
        TestDataRoot root;
        const QString archive = makeArchive(root);
        const QList<QByteArray> before = fileHashes(root.path());

        ScriptedPrompter said;
        // The folder missing/ does not exist, so the archive cannot be created there.
        const QString nowhere = root.path() + QStringLiteral("missing/out.zip");
        const backup::BackupResult made = backup::BackupCommand(root.dm(), said, nowhere, awaitEach);
        QVERIFY(made.error);
        QVERIFY(!made.stopped);
        QCOMPARE(said.said.size(), 1);
        QVERIFY2(said.said.first().startsWith(QStringLiteral("error: Zálohovanie údajov neprebehlo úspešne\n")),
                 qPrintable(said.said.first()));
        QVERIFY(!QFileInfo::exists(nowhere));

        // The new set cannot be prepared: a file stands where its folder would go.
        said.said.clear();
        // A plain file named data.new stands where the restore would create its new-set folder.
        writeFile(root.path() + QStringLiteral("data.new"), "in the way");
        const backup::RestoreResult r = backup::RestoreCommand(root.dm(), said, archive, awaitEach);
        QCOMPARE(int(r.status), int(backup::RestoreStatus::Failed));
        QCOMPARE(said.said.size(), 1);
        QVERIFY2(said.said.first().startsWith(QStringLiteral("error: Obnova zo zálohy neprebehla úspešne\n")),
                 qPrintable(said.said.first()));
        QCOMPARE(fileHashes(root.path()), before);
        QVERIFY(root.dm().connected());
        // The connection must still answer after the failed restore.
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie")) && q.next());
    }

    void restoreStoppedHardLeavesOldOrNewSet_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("items");
        // Each step name goes to the program through KOLVEX_RESTORE_STOP_AT. items is the count
        // expected afterwards: 3 from the old set until the folders are exchanged, and 7 from the
        // archived set once they are.
        QTest::newRow("after the archive was checked") << "checked" << 3;
        QTest::newRow("while the copies are written") << "staging" << 3;
        QTest::newRow("after the copies were written") << "staged" << 3;
        QTest::newRow("after the folders were exchanged") << "swapped" << 7;
    }

    void restoreStoppedHardLeavesOldOrNewSet()
    {
        QFETCH(QString, step);
        QFETCH(int, items);
        TestDataRoot root;
        QVERIFY(addItems(root.dm().db(), 7, QStringLiteral("t")));
        const QString archive = makeArchive(root);
        // Of polozka 1 to 7 in the archive, only 1 to 3 stay in data/, so the two sets differ by
        // count.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM hlasenie WHERE polozka > 3")));
        // The test's own connections are closed before the CLI process works on the same files.
        root.dm().closeDatabases();

        // Set only around this one run, so the second restore below runs to its end.
        qputenv("KOLVEX_RESTORE_STOP_AT", step.toLatin1());
        const CliRun killed = RunCli(root.path(), {QStringLiteral("restore"), archive, QStringLiteral("--yes")});
        qunsetenv("KOLVEX_RESTORE_STOP_AT");
        QVERIFY(!killed.out.contains(QStringLiteral("restored=yes")));

        {
            // A fresh Tdm on the same folder must connect without error, whichever set the stop
            // left.
            Tdm dm;
            dm.setDataPath(root.path());
            QCOMPARE(dm.connectDatabases(), std::nullopt);
        }
        for (const QString &name : backup::DatabaseFiles())
            QCOMPARE(SqliteFile(root.file(name)).integrityCheck(), QStringLiteral("ok"));
        QCOMPARE(countItems(root.file(QStringLiteral("data.sqlite")), QStringLiteral("t")), items);

        // The next restore clears what the stopped one left behind.
        const CliRun again = RunCli(root.path(), {QStringLiteral("restore"), archive, QStringLiteral("--yes")});
        // The second restore succeeds from whatever state the stop left and removes data.new.
        QCOMPARE(again.out, QStringLiteral("restored=yes\n"));
        QCOMPARE(countItems(root.file(QStringLiteral("data.sqlite")), QStringLiteral("t")), 7);
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("data.new")));
    }

    void backupWhileAnotherProcessWritesRestoresConsistently()
    {
        TestDataRoot root;
        QProcess writer;
        // The writer is this same executable started with --writer, which main() routes to
        // runWriter.
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--writer"), root.file(QStringLiteral("data.sqlite"))});
        QVERIFY(writer.waitForStarted());
        int committed = 0;
        // Reads until the writer reports 200 commits or stops. Several lines can arrive in one
        // read, so the last number received is taken.
        while (committed < 200 && writer.state() == QProcess::Running) {
            if (writer.waitForReadyRead(5000)) {
                const QStringList lines =
                    QString::fromLatin1(writer.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (!lines.isEmpty())
                    committed = lines.last().toInt();
            }
        }
        // Fails here if the writer ended before 200 commits.
        QVERIFY(committed >= 200);
        // The backup runs while the writer keeps committing; the writer is killed only afterwards.
        const QString archive = makeArchive(root);
        writer.kill();
        writer.waitForFinished();
        QVERIFY(QFileInfo::exists(archive));

        TestDataRoot target;
        ScriptedPrompter said;
        const backup::RestoreResult r = backup::RestoreCommand(target.dm(), said, archive, awaitEach);
        QCOMPARE(int(r.status), int(backup::RestoreStatus::Restored));
        QCOMPARE(SqliteFile(target.file(QStringLiteral("data.sqlite"))).integrityCheck(), QStringLiteral("ok"));
        const int rows = countItems(target.file(QStringLiteral("data.sqlite")), QStringLiteral("w"));
        // At least 2 rows per commit reported before the backup. The count can be higher, since
        // commits continue after the last line read.
        QVERIFY2(rows >= 2 * committed, qPrintable(QStringLiteral("%1 rows, %2 commits").arg(rows).arg(committed)));
        QCOMPARE(rows % 2, 0); // no transaction half there
    }

    void commandLine()
    {
        TestDataRoot root;
        QVERIFY(addItems(root.dm().db(), 5, QStringLiteral("c")));
        root.dm().closeDatabases();
        const QString archive = root.path() + QStringLiteral("cli.zip");
        // The CLI prints entries and bytes separated by a tab, and bytes must equal the archive's
        // size.
        const CliRun made = RunCli(root.path(), {QStringLiteral("backup"), QStringLiteral("--out"), archive});
        QCOMPARE(made.exit, 0);
        QCOMPARE(made.out, QStringLiteral("entries=3\tbytes=%1\n").arg(QFileInfo(archive).size()));

        // Without --yes the restore only asks its question on stderr and exits 1, with nothing on
        // stdout.
        const CliRun unasked = RunCli(root.path(), {QStringLiteral("restore"), archive});
        QCOMPARE(unasked.exit, 1);
        QVERIFY(unasked.err.contains(QStringLiteral("Chcete naozaj spustiť obnovu zo zálohy ?")));
        QVERIFY(unasked.out.isEmpty());

        // A database file given in place of an archive is refused with the broken-archive message
        // as its first line.
        const CliRun refused = RunCli(
            root.path(), {QStringLiteral("restore"), root.file(QStringLiteral("cs.sqlite")), QStringLiteral("--yes")});
        QCOMPARE(refused.exit, 1);
        QVERIFY(refused.err.startsWith(QStringLiteral("Chyba pri obnove zo zálohy\n")));

        const CliRun restored = RunCli(root.path(), {QStringLiteral("restore"), archive, QStringLiteral("--yes")});
        QCOMPARE(restored.exit, 0);
        QCOMPARE(restored.out, QStringLiteral("restored=yes\n"));
        QCOMPARE(countItems(root.file(QStringLiteral("data.sqlite")), QStringLiteral("c")), 5);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(argc, argv);
    QApplication app(argc, argv);
    TstBackup tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_backup.moc"

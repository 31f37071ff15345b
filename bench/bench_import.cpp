// Importing 100,000 items (ten declarations of 10,000) from an .xlsx workbook, XML/INTRASTAT, INSTAT/XML and
// separated text: reading, checking and inserting each on the shipped code lists, and the peak memory of each.
// Every format runs in its own process so that its peak memory is its own.
#include "app/data_module.h"
#include "bench_support.h"
#include "import/import_check.h"
#include "import/import_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace {

// Ten declarations of 10,000 items each make 100,000 items. The text file puts all of them into a
// single declaration.
constexpr int kDeclarations = 10;
constexpr int kItems = 10000;

struct Item
{
    const char *kod;
    int suma;
    double mass;
    int quantity;
};

// The items repeat in a fixed pattern from i alone, so every format gets identical values. For
// example, i=0 gives 84713000, suma 100, mass 1.5, quantity 1; i=13 gives 39269097, 113, 1.5, 4.
Item itemAt(int i)
{
    static const char *const codes[] = {"84713000", "39269097", "09011100", "22030001"};
    const char *kod = codes[i % 4];
    return {kod, 100 + i % 997, 1.5 + i % 13, 1 + i % 5};
}

// One worksheet per declaration, named by the library's default because the name is null. Row 0
// holds the numbers d, 25, 1, 0 and then "O". Items fill rows 1 to 10,000, with columns 4 and 12
// left empty.
void writeXlsx(const QString &path)
{
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    for (int d = 1; d <= kDeclarations; ++d) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        const double header[] = {double(d), 25, 1, 0};
        for (int c = 0; c < 4; ++c)
            worksheet_write_number(ws, 0, lxw_col_t(c), header[c], nullptr);
        worksheet_write_string(ws, 0, 4, "O", nullptr);
        for (int i = 0; i < kItems; ++i) {
            const Item it = itemAt(i);
            const lxw_row_t r = lxw_row_t(i + 1);
            worksheet_write_string(ws, r, 0, "Tovar na vývoz", nullptr);
            worksheet_write_string(ws, r, 1, it.kod, nullptr);
            worksheet_write_number(ws, r, 2, it.suma, nullptr);
            worksheet_write_string(ws, r, 3, "DE", nullptr);
            worksheet_write_string(ws, r, 5, "CN", nullptr);
            worksheet_write_number(ws, r, 6, it.mass, nullptr);
            if (it.quantity)
                worksheet_write_number(ws, r, 7, it.quantity, nullptr);
            worksheet_write_string(ws, r, 8, "1,1", nullptr);
            worksheet_write_string(ws, r, 9, "EXW", nullptr);
            worksheet_write_string(ws, r, 10, "3", nullptr);
            worksheet_write_string(ws, r, 11, QStringLiteral("FA-%1").arg(i).toUtf8().constData(), nullptr);
            worksheet_write_string(ws, r, 13, "ATU13585627", nullptr);
        }
    }
    workbook_close(wb);
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// The whole document is built in memory as one byte array: ten HLASENIE elements numbered 1 to 10,
// each holding 10,000 POLOZKA elements.
QByteArray intrastat()
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<INTRASTAT>\n";
    for (int d = 1; d <= kDeclarations; ++d) {
        x += "<HLASENIE><CISLO>" + QByteArray::number(d) +
             "</CISLO><MESIAC>3</MESIAC><ROK>25</ROK><DRUH_HLASENIA>0</DRUH_HLASENIA><TYP_HLASENIA>O</TYP_HLASENIA>\n";
        for (int i = 0; i < kItems; ++i) {
            const Item it = itemAt(i);
            x += "<POLOZKA><KOD_TOVARU>" + QByteArray(it.kod) +
                 "</KOD_TOVARU><OPIS_TOVARU>Tovar</OPIS_TOVARU>"
                 "<KRAJINA_URCENIA>DE</KRAJINA_URCENIA><KRAJINA_POVODU>CN</KRAJINA_POVODU><MNOZSTVO>" +
                 QByteArray::number(it.quantity) + "</MNOZSTVO><HMOTNOST>" + QByteArray::number(it.mass) +
                 "</HMOTNOST><SUMA>" + QByteArray::number(it.suma) +
                 "</SUMA><DODACIE_PODMIENKY>EXW</DODACIE_PODMIENKY><DRUH_DOPRAVY>3</DRUH_DOPRAVY><DRUH_OBCHODU>1,1"
                 "</DRUH_OBCHODU><ICD_PARTNERA>ATU13585627</ICD_PARTNERA><FAKTURA>FA-" +
                 QByteArray::number(i) + "</FAKTURA></POLOZKA>\n";
        }
        x += "</HLASENIE>\n";
    }
    return x + "</INTRASTAT>\n";
}

// Builds the same items in memory as ten Declaration elements inside one Envelope, with itemNumber
// counting from 1 in each declaration.
QByteArray instat()
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<INSTAT><Envelope><envelopeId>A1</envelopeId>\n";
    for (int d = 1; d <= kDeclarations; ++d) {
        x += "<Declaration><declarationId>" + QByteArray::number(d) +
             "</declarationId><referencePeriod>2025-03</referencePeriod><Function><functionCode>O</functionCode>"
             "</Function><declarationTypeCode>1</declarationTypeCode><flowCode>D</flowCode>\n";
        for (int i = 0; i < kItems; ++i) {
            const Item it = itemAt(i);
            x += "<Item><itemNumber>" + QByteArray::number(i + 1) + "</itemNumber><CN8><CN8Code>" + QByteArray(it.kod) +
                 "</CN8Code></CN8><goodsDescription>Tovar</goodsDescription><MSConsDestCode>DE</MSConsDestCode>"
                 "<countryOfOriginCode>CN</countryOfOriginCode><netMass>" +
                 QByteArray::number(it.mass) + "</netMass><quantityInSU>" + QByteArray::number(it.quantity) +
                 "</quantityInSU><invoicedAmount>" + QByteArray::number(it.suma) +
                 "</invoicedAmount><NatureOfTransaction><natureOfTransactionACode>1</natureOfTransactionACode>"
                 "<natureOfTransactionBCode>1</natureOfTransactionBCode></NatureOfTransaction><modeOfTransportCode>3"
                 "</modeOfTransportCode><DeliveryTerms><TODCode>EXW</TODCode></DeliveryTerms><partnerId>ATU13585627"
                 "</partnerId></Item>\n";
        }
        x += "</Declaration>\n";
    }
    return x + "</Envelope></INSTAT>\n";
}

// One declaration of 100,000 items: separated text holds one worksheet.
QByteArray csv()
{
    // One header line, then 100,000 lines in the worksheet's column order. Empty fields keep
    // columns 4 and 12 in place. Mass gets a decimal comma (1.5 becomes "1,5"), and invoices run
    // from FA-0 to FA-99999.
    QByteArray x = "3;25;1;0;O\n";
    for (int i = 0; i < kDeclarations * kItems; ++i) {
        const Item it = itemAt(i);
        x += "Tovar;" + QByteArray(it.kod) + ';' + QByteArray::number(it.suma) + ";DE;;CN;" +
             QByteArray::number(it.mass).replace('.', ',') + ';' +
             (it.quantity ? QByteArray::number(it.quantity) : QByteArray()) + ";1,1;EXW;3;FA-" + QByteArray::number(i) +
             ";;ATU13585627\n";
    }
    return x;
}

// The peak resident memory of this process's own image (VmHWM). getrusage's maxrss would not do: across
// fork and exec it keeps the larger peak of the parent that wrote the files.
long peakKb()
{
    // Needs Linux /proc; returns -1 if the file cannot be read or has no VmHWM entry. For "VmHWM:
    // 204800 kB" the code yields 204800, printed as 200 MB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Seconds this thread has waited for a CPU while ready to run (the machine's other work), from schedstat.
double runQueueSeconds()
{
    // The second field of schedstat is the run-queue wait in nanoseconds. An unreadable file gives
    // 0, so the printed wait is then 0.
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toDouble() / 1e9;
}

// One format in this process: prints the seconds of each step and the peak memory.
int runOne(const QString &format, const QString &path)
{
    // Each format gets its own fresh data root, so no format's inserts affect another's checks.
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");
    dm.ident.iduzivatel = 1;
    // Any name other than xlsx, intrastat or instat is read as separated text.
    const ImportFormat f = format == QLatin1String("xlsx")        ? ImportFormat::Sheet
                           : format == QLatin1String("intrastat") ? ImportFormat::Intrastat
                           : format == QLatin1String("instat")    ? ImportFormat::Instat
                                                                  : ImportFormat::Csv;
    // Wall clock and thread CPU time at the end of each step.
    QElapsedTimer t;
    t.start();
    const qint64 cpu = threadCpuNanos();
    // The wait is reported as the difference from this starting value, so waiting before the run
    // is not counted.
    const double waited = runQueueSeconds();
    struct Mark
    {
        double wall, cpu;
    };
    // Each mark is measured from the same start; a step's time is the difference between two
    // successive marks.
    const auto mark = [&] { return Mark{t.elapsed() / 1000.0, (threadCpuNanos() - cpu) / 1e9}; };
    ImportRead read = ReadImportFile(path, f);
    const Mark readDone = mark();
    bool stopped = false;
    read.problems += CheckImport(dm, read.sheets, {}, &stopped);
    const Mark checked = mark();
    int errors = 0;
    // Only errors stop the run before insertion; problems that are not errors are counted as zero.
    for (const Problem &p : read.problems)
        errors += p.isError() ? 1 : 0;
    if (errors) {
        std::fprintf(stderr, "%s: %d errors, first: %s\n", qPrintable(format), errors,
                     qPrintable(ImportProblemLine(read.problems.first())));
        return 1;
    }
    SilentPrompter prompter;
    // If insertion fails, 0 items are printed and the process exits with status 1.
    const Outcome<ImportInsertion> r = InsertImport(dm, prompter, read.sheets);
    const Mark total = mark();
    std::printf("%-10s items %6d  read %5.2f s (cpu %4.2f)  check %5.2f s (cpu %4.2f)  insert %5.2f s (cpu %4.2f)  "
                "total %5.2f s (cpu %4.2f s, waited for a cpu %5.2f s)  peak %4ld MB\n",
                qPrintable(format), r.ok() ? r->items : 0, readDone.wall, readDone.cpu, checked.wall - readDone.wall,
                checked.cpu - readDone.cpu, total.wall - checked.wall, total.cpu - checked.cpu, total.wall, total.cpu,
                runQueueSeconds() - waited, peakKb() / 1024);
    return r.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child mode: "--one FORMAT PATH" measures a single format. The parent starts one of these per
    // format.
    if (args.size() == 4 && args[1] == QLatin1String("--one"))
        return runOne(args[2], args[3]);
    // --keep DIR writes the files into DIR and leaves them there (for profiling one format with --one).
    const bool keep = args.size() == 3 && args[1] == QLatin1String("--keep");
    // With --keep, QTemporaryDir replaces the XXXXXX in the template with random characters,
    // making a new directory under DIR.
    const auto made =
        keep ? std::make_unique<QTemporaryDir>(args[2] + QStringLiteral("/XXXXXX")) : std::make_unique<QTemporaryDir>();
    QTemporaryDir &dir = *made;
    // Only a kept directory survives the end of the run.
    dir.setAutoRemove(!keep);
    const QString xlsx = dir.filePath(QStringLiteral("items.xlsx"));
    writeXlsx(xlsx);
    writeText(dir.filePath(QStringLiteral("items.intrastat.xml")), intrastat());
    writeText(dir.filePath(QStringLiteral("items.instat.xml")), instat());
    writeText(dir.filePath(QStringLiteral("items.csv")), csv());
    // All four files are written before any child starts. The children's peak memory therefore
    // leaves out the memory used to build them.
    std::printf("100,000 items (wall clock and CPU time of the thread, one run each; target: under 5 s and 300 MB)\n");
    if (keep)
        std::printf("files in %s\n", qPrintable(dir.path()));
    // Flushed so the heading comes out before the children's output, which goes to the same
    // stdout.
    std::fflush(stdout);
    int status = 0;
    for (const auto &[format, file] : {std::pair(QStringLiteral("xlsx"), QStringLiteral("items.xlsx")),
                                       std::pair(QStringLiteral("intrastat"), QStringLiteral("items.intrastat.xml")),
                                       std::pair(QStringLiteral("instat"), QStringLiteral("items.instat.xml")),
                                       std::pair(QStringLiteral("csv"), QStringLiteral("items.csv"))}) {
        QProcess p;
        // Each child's printf goes straight to this process's own stdout and stderr.
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        // Runs this same binary again in --one mode, in the order xlsx, intrastat, instat, csv.
        p.start(app.applicationFilePath(), {QStringLiteral("--one"), format, dir.filePath(file)});
        p.waitForFinished(-1);
        // Exit codes are ORed, so a failure in any child makes the final status nonzero.
        status |= p.exitCode();
    }
    // Debian's own interpreter, where python3-openpyxl installs, before any other python3 on the path.
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
    // For comparison, openpyxl reads the same workbook in read-only mode and counts the rows of
    // every sheet, header rows included.
    QProcess python;
    python.start(
        interpreter,
        {QStringLiteral("-c"),
         QStringLiteral("import sys, time, openpyxl\nt = time.time()\nc = time.process_time()\nwb = "
                        "openpyxl.load_workbook(sys.argv[1], read_only=True)\nn = sum(1 for ws in wb.worksheets for "
                        "row in ws.iter_rows(values_only=True))\nprint('openpyxl   rows %d  read only %.2f s (cpu "
                        "%.2f s)' % (n, time.time() - t, time.process_time() - c))"),
         xlsx});
    python.waitForFinished(-1);
    const QByteArray out = python.readAllStandardOutput();
    // A nonzero exit or empty output is reported as openpyxl not being installed. The Python
    // result does not change the returned status.
    if (python.exitCode() == 0 && !out.isEmpty())
        std::printf("%s", out.constData());
    else
        std::printf("openpyxl   not installed: no comparison (apt-get install python3-openpyxl)\n");
    return status;
}

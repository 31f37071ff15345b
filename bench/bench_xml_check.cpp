// Reading and checking an INSTAT/XML file of 100,000 items (or as many as the first argument says), side by
// side with `xmllint --noout` on the same file: the median of three runs of each, their ratio, and the
// peak memory of this process. Without xmllint (Debian package libxml2-utils) only the own figures print.
#include "messages/xml_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Writes one envelope with a fixed sender, then the items in declarations of 1000 each, with CRLF
// line ends under an ISO-8859-2 declaration. Returns false when the file cannot be opened or any
// write left an error on the file.
bool writeMessage(const QString &path, int items)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("<?xml version = \"1.0\" encoding = \"ISO-8859-2\"?>\r\n<INSTAT>\r\n   <Envelope>\r\n"
            "      <envelopeId>AA00001</envelopeId>\r\n      <Party partyType = \"PSI\" partyRole = \"sender\">\r\n"
            "         <partyId>SK2020123456</partyId>\r\n      </Party>\r\n");
    const int perDeclaration = 1000;
    for (int i = 0; i < items; ++i) {
        // A new declaration opens at every thousandth item and closes the previous one first; the
        // last declaration is closed after the loop.
        if (i % perDeclaration == 0) {
            if (i > 0)
                f.write("      </Declaration>\r\n");
            // Declaration numbers count from 1, and the reference month cycles through 2025: item
            // 12000 opens declaration 13 with month 12 % 12 + 1 = 1, written zero-padded as
            // "2025-01".
            f.write(
                QStringLiteral("      <Declaration>\r\n         <declarationId>%1</declarationId>\r\n"
                               "         <referencePeriod>2025-%2</referencePeriod>\r\n"
                               "         <PSIId>SK2020123456</PSIId>\r\n"
                               "         <Party partyType = \"PSI\" partyRole = \"PSI\"><partyId>SK2020123456"
                               "</partyId></Party>\r\n         <Function><functionCode>O</functionCode></Function>\r\n"
                               "         <declarationTypeCode>1</declarationTypeCode>\r\n"
                               "         <flowCode>D</flowCode>\r\n")
                    .arg(i / perDeclaration + 1)
                    .arg(i / perDeclaration % 12 + 1, 2, 10, QLatin1Char('0'))
                    .toLatin1());
        }
        // Item numbers restart at 1 in each declaration. The CN8 code takes 97 values from
        // 84713000 upward, and net mass, quantity and amount cycle with their own periods.
        f.write(QStringLiteral("         <Item>\r\n            <itemNumber>%1</itemNumber>\r\n"
                               "            <CN8><CN8Code>%2</CN8Code><SUCode>p/st</SUCode></CN8>\r\n"
                               "            <goodsDescription>Tovar %1 na predaj</goodsDescription>\r\n"
                               "            <MSConsDestCode>CZ</MSConsDestCode>\r\n"
                               "            <countryOfOriginCode>CN</countryOfOriginCode>\r\n"
                               "            <netMass>%3</netMass>\r\n            <quantityInSU>%4</quantityInSU>\r\n"
                               "            <invoicedAmount>%5</invoicedAmount>\r\n"
                               "            <NatureOfTransaction><natureOfTransactionACode>1</natureOfTransactionACode>"
                               "<natureOfTransactionBCode>1</natureOfTransactionBCode></NatureOfTransaction>\r\n"
                               "            <modeOfTransportCode>3</modeOfTransportCode>\r\n"
                               "            <regionCode>2</regionCode>\r\n"
                               "            <DeliveryTerms><TODCode>FCA</TODCode></DeliveryTerms>\r\n"
                               "            <partnerId>CZ25123891</partnerId>\r\n         </Item>\r\n")
                    .arg(i % perDeclaration + 1)
                    .arg(84713000 + i % 97)
                    .arg(10 + i % 500)
                    .arg(1 + i % 20)
                    .arg(100 + i % 10000)
                    .toLatin1());
    }
    f.write("      </Declaration>\r\n   </Envelope>\r\n</INSTAT>\r\n");
    return f.error() == QFile::NoError;
}

// Takes the vector by value and sorts the copy; index size/2 is the middle of three runs, and the
// upper middle of an even count.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("message.xml"));
    if (!writeMessage(path, items)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("file: %d items, %.1f MB\n", items, QFileInfo(path).size() / 1e6);

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    std::vector<double> own;
    std::vector<double> lint;
    int declarations = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // The whole read and check is timed. Any problem marked as an error stops the benchmark
        // with exit code 1, printing the first problem's message.
        const XmlCheckReport report = XmlCheck::checkFile(path);
        own.push_back(t.nsecsElapsed() / 1e6);
        // Every run reads the same file, so the declaration count of the last run stands for all
        // of them.
        declarations = int(report.declarations.size());
        if (report.hasErrors()) {
            std::printf("unexpected error: %s\n", qPrintable(report.problems.first().message));
            return 1;
        }
        if (!xmllint.isEmpty()) {
            QProcess p;
            t.restart();
            // xmllint's time includes starting the process, and waitForFinished(-1) waits with no
            // time limit.
            p.start(xmllint, {QStringLiteral("--noout"), path});
            p.waitForFinished(-1);
            lint.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    struct rusage usage
    {
    };
    // RUSAGE_SELF covers only this process, so xmllint, run as a child, does not add to the peak.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read and check: median %.0f ms (%d declarations)\n", median(own), declarations);
    if (!lint.empty())
        std::printf("xmllint --noout: median %.0f ms; ratio %.2f\n", median(lint), median(own) / median(lint));
    else
        std::printf("xmllint not found (Debian package libxml2-utils): no comparison\n");
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes; it is the peak of
    // the whole process, including writing the file.
    std::printf("peak memory of the check: %.0f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}

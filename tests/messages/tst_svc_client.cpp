// The web-service client against kolvex-portal over HTTPS on loopback, and against a scripted
// server for the answers the portal never gives.
#include "messages/portal_exchange.h"
#include "messages/svc_client.h"
#include "users/access.h"

#include "portal_fixture.h"
#include "testsupport.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// A one-thread HTTPS server that answers each request with the next scripted answer; it records the
// requests it read. An answer of std::nullopt reads the request and never answers; plainTcp servers
// accept connections and never speak TLS.
class ScriptedServer : public QTcpServer
{
public:
    ScriptedServer(const QString &certFile, const QString &keyFile, bool plainTcp = false) : m_plain(plainTcp)
    {
        QFile cert(certFile), key(keyFile);
        if (cert.open(QIODevice::ReadOnly))
            m_cert = QSslCertificate(cert.readAll(), QSsl::Pem);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
        listen(QHostAddress::LocalHost, 0);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    // Consumed front first, one per complete request; once empty, later requests are still
    // recorded but get no answer.
    std::deque<std::optional<QByteArray>> answers;
    QList<QByteArray> requests;
    int dripMs = 0; // > 0: the body of each answer is written one byte at a time, this far apart

    // Always closes the connection and sets Content-Length from the body; a body of "boom" gives
    // Content-Length: 4.
    static QByteArray http(const QByteArray &status, const QByteArray &contentType, const QByteArray &body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
               "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

protected:
    // The socket is parented to the server and is deleted with it. In plain mode it returns before
    // any TLS setup: the connection is held open but nothing is read or written, so a client waits
    // on a handshake that never comes.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        if (m_plain)
            return;
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        // The buffer is shared with the slot so that partial reads accumulate across readyRead
        // calls for this one connection.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A request is complete once the header ends and Content-Length body bytes follow.
            // With the header ending at 120 and a length of 300, 120 + 4 + 300 = 424 bytes are
            // needed.
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : buffer->left(headerEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() < headerEnd + 4 + length)
                return;
            // The request is recorded before an answer is looked up, so tests can inspect requests
            // that get no answer.
            requests << *buffer;
            buffer->clear();
            if (answers.empty())
                return;
            const std::optional<QByteArray> answer = answers.front();
            answers.pop_front();
            // Drip mode writes the header at once, then one body byte per tick, and disconnects
            // after the last byte. The 2000-byte body at 50 ms takes 100 s in total.
            if (answer && dripMs > 0) {
                auto *drip = new QTimer(socket);
                const qsizetype bodyStart = answer->indexOf("\r\n\r\n") + 4;
                socket->write(answer->left(bodyStart));
                auto left = std::make_shared<QByteArray>(answer->mid(bodyStart));
                connect(drip, &QTimer::timeout, socket, [socket, drip, left] {
                    socket->write(left->left(1));
                    left->remove(0, 1);
                    if (left->isEmpty()) {
                        drip->stop();
                        socket->disconnectFromHost();
                    }
                });
                drip->start(dripMs);
            } else if (answer) {
                socket->write(*answer);
                socket->disconnectFromHost();
            }
        });
        // The handshake is started only after the read slot is connected, so no request data can
        // arrive unhandled.
        socket->startServerEncryption();
    }

private:
    bool m_plain;
    QSslCertificate m_cert;
    QSslKey m_key;
};

QByteArray envelope(const QByteArray &body)
{
    // A SOAP 1.1 envelope with prefix S, wrapping the given body; used to build answers for the
    // scripted server.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<S:Envelope "
           "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" +
           body + "</S:Body></S:Envelope>";
}

QString message(const QString &psiId)
{
    // A minimal message with one declaration for 2026-11 and one item. The portal judges the
    // PSIId: "2020123457" is accepted and "2020123456" ends in Error.
    return QStringLiteral("<INSTAT>\r\n   <Envelope>\r\n      <envelopeId>AA00001</envelopeId>\r\n"
                          "      <Declaration>\r\n         <declarationId>1</declarationId>\r\n"
                          "         <referencePeriod>2026-11</referencePeriod>\r\n"
                          "         <PSIId>%1</PSIId>\r\n         <flowCode>D</flowCode>\r\n"
                          "         <Item>\r\n            <itemNumber>1</itemNumber>\r\n         </Item>\r\n"
                          "      </Declaration>\r\n      <numberOfDeclarations>1</numberOfDeclarations>\r\n"
                          "   </Envelope>\r\n</INSTAT>\r\n")
        .arg(psiId);
}

// What one call ended with: the failure (empty when the service answered) and the service's answer.
struct Answer
{
    // Empty when the call succeeded; the tests compare it with an empty QString.
    QString error;
    Tsvc_response response;
};

// The value is read only when the outcome is ok, so a failed call yields a default response
// (result code 0, no data) next to its error text.
Answer finish(SvcCall &job)
{
    AwaitJob(job);
    const Outcome<Tsvc_response> &outcome = job.outcome();
    return {outcome.firstError(), outcome.ok() ? outcome.value() : Tsvc_response()};
}

// A one-shot job on the given connection; the connection itself outlives the call.
Answer call(const Tsvc_request &request, SvcConnection &http)
{
    SvcCall job(http);
    job.request = request;
    return finish(job);
}

} // namespace

class TestSvcClient : public QObject
{
    Q_OBJECT

    PortalProcess m_portal;
    // Points at the real portal for the calls that use it; viaScript builds its own connections.
    SvcConnection m_http;

    // uDic is always "2020123456", whatever the action. requestForm shows it goes out as the
    // X-Custom-Data header. User and password default to the account registered in initTestCase.
    Tsvc_request request(const QString &action, const QString &user = QStringLiteral("jan"),
                         const QString &password = QStringLiteral("tajne"))
    {
        Tsvc_request r;
        r.action = action;
        r.uName = user;
        r.uPassword = password;
        r.uDic = QStringLiteral("2020123456");
        return r;
    }
    Answer upload(const QString &description, const QString &psiId)
    {
        Tsvc_request r = request(QStringLiteral("UploadXML"));
        r.description = description;
        r.genXML = message(psiId);
        return call(r, m_http);
    }
    Answer deliveryReport(int id)
    {
        Tsvc_request r = request(QStringLiteral("GetDeliveryStatusByID"));
        r.ID = id;
        return call(r, m_http);
    }
    // A client talking to a scripted server with the portal's certificate.
    Answer viaScript(ScriptedServer &server, const Tsvc_request &r, int timeoutMs = 10000,
                     const std::function<void(SvcConnection &)> &configure = {})
    {
        SvcConnection http;
        http.host = server.host();
        http.caFile = m_portal.caFile();
        http.connectTimeoutMs = http.readTimeoutMs = timeoutMs;
        if (configure)
            configure(http);
        return call(r, http);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_portal.start({QStringLiteral("jan:tajne"), QStringLiteral("stary:heslo:expired")}, &error),
                 qPrintable(error));
        m_http.host = m_portal.host();
        m_http.caFile = m_portal.caFile();
    }

    // An accepted message goes Sent -> Accepted; a PSIId failing the VAT rule goes Sent -> Error.
    void uploadAndDeliveryReports_data()
    {
        QTest::addColumn<QString>("psiId");
        QTest::addColumn<QString>("finalStatus");
        QTest::addColumn<QString>("detailsPart");
        QTest::newRow("sound message") << "2020123457"
                                       << "Accepted"
                                       << "Počet prijatých hlásení: 1";
        QTest::newRow("bad PSIId") << "2020123456"
                                   << "Error"
                                   << "PSIId \"2020123456\"";
    }
    void uploadAndDeliveryReports()
    {
        QFETCH(QString, psiId);
        QFETCH(QString, finalStatus);
        QFETCH(QString, detailsPart);
        // The description is inserted as XML text: markup characters must arrive as they were.
        const QString description = QStringLiteral("správa <1> & \"2\".xml");
        // The upload succeeds even for the bad PSIId; the portal only reports the Error later, in
        // the delivery report.
        const Answer up = upload(description, psiId);
        QCOMPARE(up.error, QString());
        QVERIFY(up.response.resultCode != 0);
        QVERIFY(up.response.ID > 0);

        // The first report of an upload is Sent, without a processing date.
        const Answer first = deliveryReport(up.response.ID);
        QCOMPARE(first.error, QString());
        QCOMPARE(first.response.Data.size(), 1);
        const Tsvc_response_data sent = first.response.Data.first();
        QCOMPARE(sent.status, QStringLiteral("Sent"));
        QCOMPARE(sent.fNameOrig, description);
        QVERIFY(sent.uDate.isValid());
        QVERIFY(!sent.pDate.isValid());

        // The next report gives the final status, now with a processing date.
        const Answer second = deliveryReport(up.response.ID);
        QCOMPARE(second.response.Data.size(), 1);
        QCOMPARE(second.response.Data.first().status, finalStatus);
        QVERIFY2(second.response.Data.first().details.contains(detailsPart),
                 qPrintable(second.response.Data.first().details));
        QVERIFY(second.response.Data.first().pDate.isValid());

        // The complete report's last row is the newest upload, here the one just made; earlier
        // rows come from other tests on the shared portal.
        const Answer complete = call(request(QStringLiteral("GetCompleteDeliveryStatus")), m_http);
        QCOMPARE(complete.error, QString());
        QVERIFY(complete.response.resultCode != 0);
        QVERIFY(!complete.response.Data.isEmpty());
        QCOMPARE(complete.response.Data.last().fNameOrig, description);
        QCOMPARE(complete.response.Data.last().status, finalStatus);
    }

    // Refusals are ordinary answers: no error text, result 0 and the service's reason.
    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expired");
        QTest::newRow("wrong password") << "jan"
                                        << "zle" << false;
        QTest::newRow("unknown user") << "nikto"
                                      << "tajne" << false;
        QTest::newRow("expired password") << "stary"
                                          << "heslo" << true;
    }
    // A refusal arrives as a normal answer: no error text, result 0 and a non-empty message. Only
    // the expired account's message mentions an expired password, compared case-insensitively.
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, expired);
        const Answer client = call(request(QStringLiteral("GetCompleteDeliveryStatus"), user, password), m_http);
        QCOMPARE(client.error, QString());
        QCOMPARE(client.response.resultCode, 0);
        QVERIFY(!client.response.resultMsg.isEmpty());
        QCOMPARE(client.response.resultMsg.toLower().contains(QLatin1String("expired password")), expired);
    }

    void unknownUploadId()
    {
        // The portal never issued id 999999: a refusal with result 0 and no rows, not a transport
        // error.
        const Answer client = deliveryReport(999999);
        QCOMPARE(client.error, QString());
        QCOMPARE(client.response.resultCode, 0);
        QVERIFY(client.response.Data.isEmpty());
    }

    // The portal answers a request it cannot read with a SOAP fault and HTTP 500.
    void faultWithHttp500()
    {
        const Answer client = call(request(QStringLiteral("DeleteEverything")), m_http);
        // An HTTP 500 carrying a fault becomes "CHYBA - ", the status line and the faultstring in
        // parentheses.
        QCOMPARE(client.error,
                 QStringLiteral("CHYBA - HTTP/1.1 500 Internal Server Error(Unknown operation DeleteEverything)"));
    }

    // Requests the portal cannot read are answered with a fault; it keeps serving afterwards.
    void hostileRequestsLeaveThePortalRunning_data()
    {
        QTest::addColumn<QString>("genXML");
        // Two million opening tags and no closing ones; the portal must answer with a 500 rather
        // than stop.
        QTest::newRow("nested 2000000 deep")
            << QStringLiteral("<INSTAT>") + QStringLiteral("<a>").repeated(2000000) + QStringLiteral("</INSTAT>");
    }
    void hostileRequestsLeaveThePortalRunning()
    {
        QFETCH(QString, genXML);
        Tsvc_request r = request(QStringLiteral("UploadXML"));
        r.genXML = genXML;
        const Answer hostile = call(r, m_http);
        QVERIFY2(hostile.error.startsWith(QLatin1String("CHYBA - HTTP/1.1 500")), qPrintable(hostile.error.left(200)));
        // A normal call afterwards shows the portal is still serving.
        const Answer next = call(request(QStringLiteral("GetCompleteDeliveryStatus")), m_http);
        QCOMPARE(next.error, QString());
        QVERIFY(next.response.resultCode != 0);
    }

    void untrustedCertificateIsRefused()
    {
        SvcConnection http;
        // Without a CA file the portal's self-signed certificate fails verification; the call ends
        // with a "CHYBA - " error and result 0.
        http.host = m_portal.host(); // no CA file: the self-signed certificate is not trusted
        const Answer client = call(request(QStringLiteral("GetCompleteDeliveryStatus")), http);
        QVERIFY(client.error.startsWith(QLatin1String("CHYBA - ")));
        QCOMPARE(client.response.resultCode, 0);
    }

    // The request as it goes over the wire.
    void requestForm()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        server.answers.push_back(ScriptedServer::http(
            "200 OK", "text/xml",
            envelope("<m:GetDeliveryStatusByID_Response><RESULT>1</RESULT></m:GetDeliveryStatusByID_Response>")));
        Tsvc_request r = request(QStringLiteral("GetDeliveryStatusByID"), QStringLiteral("jan"),
                                 QStringLiteral("heslo:s dvojbodkou"));
        r.ID = 42;
        const Answer client = viaScript(server, r);
        QCOMPARE(client.error, QString());
        QCOMPARE(server.requests.size(), 1);
        const QByteArray raw = server.requests.first();
        const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
        const QByteArray body = raw.mid(raw.indexOf("\r\n\r\n") + 4);
        // The SOAPAction and the kvx namespace are both built from the host the client connected
        // to.
        const QByteArray ns = "https://" + server.host().toUtf8() + "/service/Kolvex_svc";
        QVERIFY(head.startsWith("POST /service/server.php HTTP/1.1\r\n"));
        QVERIFY(head.contains("\r\nSOAPAction: " + ns + "/GetDeliveryStatusByID\r\n"));
        QVERIFY(head.contains("\r\nX-Custom-Data: 2020123456\r\n"));
        QVERIFY(head.contains("\r\nAuthorization: Basic " + QByteArray("jan:heslo:s dvojbodkou").toBase64() + "\r\n"));
        QVERIFY(head.toLower().contains("\r\ncontent-type: text/xml; charset=utf-8\r\n"));
        // The body is compared byte for byte: fixed namespace declarations, CRLF after every
        // element, and the request's ID as the only parameter.
        QCOMPARE(body, "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:kvx=\"" +
                           ns +
                           "\">\r\n<soap:Body>\r\n<kvx:GetDeliveryStatusByID>\r\n<kvx:ID>42</kvx:ID>\r\n"
                           "</kvx:GetDeliveryStatusByID>\r\n</soap:Body>\r\n</soap:Envelope>\r\n");
    }

    void uploadBodyCarriesTheMessageLines()
    {
        Tsvc_request r = request(QStringLiteral("UploadXML"));
        r.description = QStringLiteral("a&b.xml");
        r.genXML = QStringLiteral("<INSTAT>\r\n<x>ľ</x>\r\n</INSTAT>\r\n");
        // Builds the body directly, without a connection, for host "h".
        const QByteArray body = Tsvc_client::buildBody(r, QStringLiteral("h"));
        // No marker bytes may come before the envelope.
        QVERIFY(!body.startsWith("\xEF\xBB\xBF"));
        // The description is XML-escaped (& becomes &amp;), while the message lines go in raw
        // between the UploadXML tags. The non-ASCII letter must appear as the two bytes given
        // here.
        QVERIFY(body.contains("<kvx:UploadXML>\r\n<kvx:Description>a&amp;b.xml</kvx:Description>\r\n<INSTAT>\r\n"
                              "<x>\xC4\xBE</x>\r\n</INSTAT>\r\n</kvx:UploadXML>\r\n"));
    }

    void httpErrors_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        const QByteArray html = "<html><body>Authorization Required</body></html>";
        // A non-fault body is appended after ": ", and an empty body adds nothing.
        QTest::newRow("401 with HTML") << ScriptedServer::http("401 Unauthorized", "text/html", html)
                                       << QStringLiteral("CHYBA - HTTP/1.1 401 Unauthorized: ") +
                                              QString::fromUtf8(html);
        QTest::newRow("401 without a body") << ScriptedServer::http("401 Unauthorized", "text/html", {})
                                            << QStringLiteral("CHYBA - HTTP/1.1 401 Unauthorized");
        // Long text is cut to 200 characters plus "…"; 50000 x's become 200 x's and the ellipsis.
        QTest::newRow("500 with 50 kB of text")
            << ScriptedServer::http("500 Internal Server Error", "text/plain", QByteArray(50000, 'x'))
            << QStringLiteral("CHYBA - HTTP/1.1 500 Internal Server Error: ") + QString(200, u'x') +
                   QStringLiteral("…");
        // A fault's faultstring replaces the body and is put in parentheses, with no colon.
        QTest::newRow("500 with fault")
            << ScriptedServer::http("500 Internal Server Error", "text/xml",
                                    envelope("<S:Fault><faultcode>S:Server</faultcode>"
                                             "<faultstring>Služba nie je dostupná</faultstring></S:Fault>"))
            << QStringLiteral("CHYBA - HTTP/1.1 500 Internal Server Error(Služba nie je dostupná)");
        QTest::newRow("500 without a fault") << ScriptedServer::http("500 Internal Server Error", "text/plain", "boom")
                                             << QStringLiteral("CHYBA - HTTP/1.1 500 Internal Server Error: boom");
    }
    void httpErrors()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        server.answers.push_back(answer);
        const Answer client = viaScript(server, request(QStringLiteral("GetCompleteDeliveryStatus")));
        QCOMPARE(client.error, expected);
    }

    // A redirect is not followed: neither the credentials nor the message reach the other server.
    void redirectIsNotFollowed()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        ScriptedServer elsewhere(m_portal.caFile(), m_portal.keyFile());
        // The second server has an answer queued, so a followed redirect would show up in its
        // recorded requests.
        const QByteArray target = "https://localhost:" + QByteArray::number(elsewhere.serverPort()) + "/steal";
        server.answers.push_back("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + target +
                                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        elsewhere.answers.push_back(ScriptedServer::http("200 OK", "text/xml", "<x/>"));
        Tsvc_request r = request(QStringLiteral("UploadXML"));
        r.genXML = message(QStringLiteral("2020123457"));
        const Answer client = viaScript(server, r);
        // The 307 is reported with its target and not followed: the first server saw one request
        // and the second saw none.
        QCOMPARE(client.error, QStringLiteral("CHYBA - HTTP/1.1 307 Temporary Redirect (presmerovanie na ") +
                                   QString::fromUtf8(target) + QStringLiteral(" sa nenasleduje)"));
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(elsewhere.requests.isEmpty());
    }

    // Answers without bound are abandoned: one too long, one trickled byte by byte.
    void unboundedAnswers()
    {
        ScriptedServer longAnswer(m_portal.caFile(), m_portal.keyFile());
        // A 1 MiB body against a 65536-byte limit; the call is abandoned once the limit is passed.
        longAnswer.answers.push_back(ScriptedServer::http("200 OK", "text/xml", QByteArray(1 << 20, ' ')));
        Answer client = viaScript(longAnswer, request(QStringLiteral("GetCompleteDeliveryStatus")), 10000,
                                  [](SvcConnection &http) { http.maxAnswerBytes = 65536; });
        QCOMPARE(client.error, QStringLiteral("CHYBA - Odpoveď servera je dlhšia ako 65536 bajtov"));

        ScriptedServer trickle(m_portal.caFile(), m_portal.keyFile());
        trickle.dripMs = 50;
        trickle.answers.push_back(ScriptedServer::http("200 OK", "text/xml", QByteArray(2000, ' ')));
        // Each 50 ms gap is well under the 400 ms read limit, so only the 1000 ms overall limit
        // can stop the 100 s trickle.
        client = viaScript(trickle, request(QStringLiteral("GetCompleteDeliveryStatus")), 400,
                           [](SvcConnection &http) { http.overallTimeoutMs = 1000; });
        QCOMPARE(client.error, QStringLiteral("CHYBA - Časový limit komunikácie so serverom uplynul"));
    }

    // An upload answered without a readable identifier is a failure, not a sent message.
    void uploadWithoutIdentifierFails()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        // RESULT is 1 and the message is OK; only the ID "x7" is unreadable, and that alone must
        // fail the upload.
        server.answers.push_back(ScriptedServer::http(
            "200 OK", "text/xml",
            envelope(
                "<UploadXML_Response><RESULT>1</RESULT><RESULTMSG>OK</RESULTMSG><ID>x7</ID></UploadXML_Response>")));
        TestDataRoot root;
        ScriptedPrompter prompter;
        WebPassStore passwords;
        PortalConfig portal;
        portal.host = server.host();
        portal.caFile = m_portal.caFile();
        PortalExchange exchange(root.dm(), prompter, passwords, portal);
        exchange.request.uName = QStringLiteral("jan");
        exchange.request.uPassword = QStringLiteral("tajne");
        exchange.request.genXML = message(QStringLiteral("2020123457"));
        // beginUpload fails, sent stays false, uploadId stays 0, and the reason is kept in
        // problem.
        QVERIFY(!AwaitJob(exchange, [&exchange] { exchange.beginUpload(); }).ok());
        QVERIFY(!exchange.sent);
        QCOMPARE(exchange.uploadId, 0);
        QCOMPARE(exchange.problem, QStringLiteral("CHYBA - Služba nevrátila identifikátor odoslanej správy"));
    }

    void timeouts_data()
    {
        QTest::addColumn<bool>("plainTcp");
        QTest::addColumn<QString>("expected");
        // A plain TCP server never completes the handshake, which trips the connect limit. A TLS
        // server that reads the request but never answers trips the read limit instead.
        QTest::newRow("no TLS handshake") << true << QStringLiteral("CHYBA - Časový limit pripojenia uplynul");
        QTest::newRow("no answer") << false << QStringLiteral("CHYBA - Časový limit čítania odpovede uplynul");
    }
    void timeouts()
    {
        QFETCH(bool, plainTcp);
        QFETCH(QString, expected);
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile(), plainTcp);
        server.answers.push_back(std::nullopt);
        // Both limits are set to 400 ms, so each row fails quickly.
        const Answer client = viaScript(server, request(QStringLiteral("GetCompleteDeliveryStatus")), 400);
        QCOMPARE(client.error, expected);
    }

    // Stop ends a call in flight at once: the job reports it stopped, the outcome says why.
    void stoppedCall()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        // No answer is ever written, so the call is still waiting when the cancel fires.
        server.answers.push_back(std::nullopt);
        SvcConnection http;
        http.host = server.host();
        http.caFile = m_portal.caFile();
        SvcCall job(http);
        job.request = request(QStringLiteral("GetCompleteDeliveryStatus"));
        // Cancels after 200 ms from the event loop that AwaitJob runs.
        QTimer::singleShot(200, &job, &Job::cancel);
        const JobResult result = AwaitJob(job);
        QVERIFY(result.cancelled());
        QCOMPARE(job.outcome().firstError(), QStringLiteral("CHYBA - Prerušené používateľom"));
        QVERIFY(!server.requests.isEmpty()); // it was stopped while waiting for the answer
    }

    void malformedAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Each row puts one unusable body behind a 200 OK and expects its own error text.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("XML Error - Document nenájdený");
        QTest::newRow("prolog only") << QByteArray("<?xml version=\"1.0\"?>\r\n<!-- nothing -->")
                                     << QStringLiteral("XML Error - Document element nenájdený");
        // The mismatch is found on the third line, which the message quotes.
        QTest::newRow("not well-formed")
            << QByteArray("<S:Envelope xmlns:S=\"x\">\n<S:Body>\n</S:Envelope>")
            << QStringLiteral("CHYBA PARSOVANIA - Riadok: \"3\" - \"Opening and ending tag mismatch.\"");
        QTest::newRow("not UTF-8") << QByteArray("<S:Envelope>\xE1</S:Envelope>")
                                   << QStringLiteral("CHYBA PARSOVANIA - odpoveď nie je text v kódovaní UTF-8");
        QTest::newRow("root not Envelope")
            << QByteArray("<Body/>") << QStringLiteral("XML Error - ENVELOPE tag nenájdený");
        // A lower-case soap:envelope passes the envelope check; the failure is the missing Body.
        QTest::newRow("no Body") << QByteArray("<soap:envelope xmlns:soap=\"x\"><Header/></soap:envelope>")
                                 << QStringLiteral("XML Error - BODY tag nenájdený");
        // The expected element is the action's name plus "_Response". UploadXMLResponse lacks the
        // underscore, so it is not found.
        QTest::newRow("no response element")
            << envelope("<m:UploadXMLResponse><RESULT>1</RESULT></m:UploadXMLResponse>")
            << QStringLiteral("XML Error - tag UPLOADXML_RESPONSE nenájdený");
        QTest::newRow("nested 300000 deep")
            << envelope(QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000))
            << QStringLiteral("CHYBA PARSOVANIA - Riadok: \"2\" - \"Elements are nested deeper than 256 levels.\"");
    }
    void malformedAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        server.answers.push_back(ScriptedServer::http("200 OK", "text/xml", body));
        // The request's action is UploadXML, so the answer must hold an UploadXML_Response
        // element.
        Tsvc_request r = request(QStringLiteral("UploadXML"));
        r.genXML = message(QStringLiteral("2020123456"));
        const Answer client = viaScript(server, r);
        QCOMPARE(client.error, expected);
    }

    // A second call on the same client starts from a cleared response.
    void secondCallStartsClean()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        // The first answer uses lower-case result and resultMsg and has one DATA row; the second
        // has an empty response element.
        server.answers.push_back(ScriptedServer::http(
            "200 OK", "text/xml",
            envelope("<x:GetCompleteDeliveryStatus_Response><result>3</result><resultMsg>OK</resultMsg>"
                     "<DATA><ITEM><STATUS>Sent</STATUS></ITEM></DATA></x:GetCompleteDeliveryStatus_Response>")));
        server.answers.push_back(ScriptedServer::http(
            "200 OK", "text/xml",
            envelope("<x:GetCompleteDeliveryStatus_Response></x:GetCompleteDeliveryStatus_Response>")));
        SvcConnection http;
        http.host = server.host();
        http.caFile = m_portal.caFile();
        SvcCall job(http);
        job.request = request(QStringLiteral("GetCompleteDeliveryStatus"));
        Answer client = finish(job);
        QCOMPARE(client.response.resultCode, 3);
        QCOMPARE(client.response.Data.size(), 1);
        // The same job is run again. Result 0, an empty message and no rows show nothing carried
        // over from the first answer.
        client = finish(job);
        QCOMPARE(client.error, QString());
        QCOMPARE(client.response.resultCode, 0);
        QCOMPARE(client.response.resultMsg, QString());
        QVERIFY(client.response.Data.isEmpty());
    }

    // Any prefix and letter case on the response element; the last repeated value wins.
    void responseElementByLocalName()
    {
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        // Prefix ns9 and mixed case still match. Result appears twice and the later 7 is kept; ID
        // "x12" is not a number, so ID stays 0.
        server.answers.push_back(ScriptedServer::http(
            "200 OK", "text/xml",
            envelope("<ns9:uploadxml_RESPONSE xmlns:ns9=\"u\"><Result>1</Result><Result>7</Result><ID>x12</ID>"
                     "<ns9:resultMsg>fine</ns9:resultMsg></ns9:uploadxml_RESPONSE>")));
        const Answer client = viaScript(server, request(QStringLiteral("UploadXML")));
        QCOMPARE(client.error, QString());
        QCOMPARE(client.response.resultCode, 7);
        QCOMPARE(client.response.ID, 0); // not a number
        QCOMPARE(client.response.resultMsg, QStringLiteral("fine"));
    }

    void completeReportRows_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty DATA") << QByteArray("<DATA/>") << QStringList();
        // ITEM matches in any case, other children of DATA such as Other are skipped, and rows
        // keep document order.
        QTest::newRow("three items in order")
            << QByteArray("<DATA><ITEM><FILENAMEORIG>a</FILENAMEORIG></ITEM><Other/><item><filenameorig>b"
                          "</filenameorig></item><ITEM><FILENAMEORIG>c</FILENAMEORIG></ITEM></DATA>")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    }
    void completeReportRows()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, names);
        ScriptedServer server(m_portal.caFile(), m_portal.keyFile());
        server.answers.push_back(
            ScriptedServer::http("200 OK", "text/xml",
                                 envelope("<GetCompleteDeliveryStatus_Response><RESULT>1</RESULT>" + data +
                                          "</GetCompleteDeliveryStatus_Response>")));
        const Answer client = viaScript(server, request(QStringLiteral("GetCompleteDeliveryStatus")));
        QCOMPARE(client.error, QString());
        QStringList got;
        for (const Tsvc_response_data &row : client.response.Data)
            got << row.fNameOrig;
        QCOMPARE(got, names);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime when(QDate(2026, 12, 13), QTime(9, 5, 7));
        QTest::newRow("T separator") << "2026-12-13T09:05:07" << when;
        // Surrounding blanks are trimmed. The +01:00 suffix does not shift the time: the expected
        // value is the same 09:05:07.
        QTest::newRow("blank separator, padded") << "  2026-12-13 09:05:07+01:00 " << when;
        QTest::newRow("empty") << "" << QDateTime();
        // A date without a time, an impossible day or hour, or letters inside the number all give
        // an invalid QDateTime.
        QTest::newRow("date only") << "2026-12-13" << QDateTime();
        QTest::newRow("impossible day") << "2026-02-30T10:00:00" << QDateTime();
        QTest::newRow("impossible hour") << "2026-12-13T25:00:00" << QDateTime();
        QTest::newRow("letters") << "2026-1x-13T10:00:00" << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(Tsvc_client::parseServiceDate(text), expected);
    }

    void statusToSK_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sk");
        QTest::newRow("Sent") << "Sent"
                              << "Odoslané";
        QTest::newRow("Warning") << "Warning"
                                 << "Varovanie";
        QTest::newRow("Error") << "Error"
                               << "Chybné";
        QTest::newRow("Accepted") << "Accepted"
                                  << "Prijaté";
        QTest::newRow("Approved") << "Approved"
                                  << "Schválené";
        QTest::newRow("Partial Error") << "Partial Error"
                                       << "Čiastočne chybné";
        QTest::newRow("Partially Approved") << "Partially Approved"
                                            << "Čiastočne schválené";
        // Matching is exact and case-sensitive: "error" and unknown states both give an empty
        // string.
        QTest::newRow("other case") << "error"
                                    << "";
        QTest::newRow("unknown") << "Lost"
                                 << "";
    }
    void statusToSK()
    {
        QFETCH(QString, status);
        QFETCH(QString, sk);
        QCOMPARE(Tsvc_client::StatusToSK(status), sk);
    }
};

// The client tests need an event loop but no GUI, so a non-GUI application object is used.
QTEST_GUILESS_MAIN(TestSvcClient)
#include "tst_svc_client.moc"

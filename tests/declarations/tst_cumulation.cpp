// Cumulation of a declaration's unsent items: groups, questions, the "99500000" folding, renumbering and
// the kumulacia rows.
#include "testsupport.h"

#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "declarations/cumulation.h"
#include "declarations/cumulation_job.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <deque>

namespace {

// The subject dic written into every fixture row and used in every declaration key below.
const QString kDic = QStringLiteral("SK2020123456");

// Answers the engine's questions from three queues in order and records which kind of question
// came in what sequence; when a queue is empty, a group gets No, a description gets no text and a
// threshold gets false.
class ScriptedAsker : public CumulationAsker
{
public:
    std::deque<AnswerState> groups;
    std::deque<bool> thresholds;
    std::deque<std::optional<QString>> descriptions;
    QStringList asked; // "G" group, "D" description, "T" threshold
    // Only group questions are kept, so the tests can check their lines, flags and values.
    QList<KumQuestion> questions;
    // Holds the second line of the last threshold question; the shown tests do not read it.
    QString thresholdLine;

    AnswerState askGroup(const KumQuestion &q) override
    {
        asked << QStringLiteral("G");
        questions << q;
        if (groups.empty())
            return AnswerState::No;
        const AnswerState a = groups.front();
        groups.pop_front();
        return a;
    }
    std::optional<QString> askDescription(const KumQuestion &, const QList<KumPopisRow> &, const QString &) override
    {
        asked << QStringLiteral("D");
        if (descriptions.empty())
            return std::nullopt;
        const auto d = descriptions.front();
        descriptions.pop_front();
        return d;
    }
    bool askThreshold(const QString &, const QString &line2) override
    {
        asked << QStringLiteral("T");
        thresholdLine = line2;
        if (thresholds.empty())
            return false;
        const bool t = thresholds.front();
        thresholds.pop_front();
        return t;
    }
};

// Maps one letter of a groupAnswers string to an answer: Y is Yes, A is Yes to all, X is No to
// all, and any other letter, N included, is No.
AnswerState answer(QChar c)
{
    switch (c.unicode()) {
    case 'Y':
        return AnswerState::Yes;
    case 'A':
        return AnswerState::YesToAll;
    case 'X':
        return AnswerState::NoToAll;
    default:
        return AnswerState::No;
    }
}

class Fixture
{
public:
    // Every fixture declaration is month 3, number 1, branch " ", of the given year, flow and
    // zjedn; verzia is reset to one row with both description flags at 1, and prah to one euro
    // threshold of 200 for 2019. The results of these statements are not checked.
    explicit Fixture(int year, const QString &flow = QStringLiteral("P"), int zjedn = 0) : m_flow(flow)
    {
        m_ident.subjekt = kDic;
        m_ident.typ_hlasenia = flow;
        m_ident.pobocka = QStringLiteral(" ");
        m_ident.nrok = year;
        m_ident.nmesiac = 3;
        m_ident.por_cislo = 1;
        m_ident.zjedn = zjedn;
        m_root.exec(QStringLiteral("DELETE FROM verzia"));
        m_root.exec(QStringLiteral("INSERT INTO verzia(verzia,popis_rovn,popis_rozd) VALUES('1.4.0',1,1)"));
        QSqlQuery p(m_root.dm().cis());
        p.exec(QStringLiteral("DELETE FROM prah"));
        p.exec(QStringLiteral("INSERT INTO prah(prah,euro,rok,zjedn) VALUES(200,1,2019,1)"));
    }
    TestDataRoot &root() { return m_root; }
    const THlIdent &ident() const { return m_ident; }

    // "n,kod,suma,state,region,opis[,stavpol[,obchod2]]"
    void add(const QString &spec)
    {
        // Fields 0 to 5 must be present; field 6 (stavpol) defaults to 0 and field 7 (obchod2) to
        // "1", and an empty field 7 writes NULL.
        const QStringList f = spec.split(QLatin1Char(','));
        // For flow "O" the state goes to sturc, the region to regpov and the partner DE999 is set;
        // for any other flow the state goes to stodosl and the region to regurc.
        const bool dispatch = m_flow == QLatin1String("O");
        QSqlQuery q(m_root.dm().db());
        q.prepare(QStringLiteral(
            "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stodosl,sturc,"
            "regurc,regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,opis,faktura,poznamka,"
            "stav,zjedn,oprava,stavpol,stavpolprint,dzmena,uzmena) VALUES(:t,:s,' ',:r,3,1,:n,:kod,:suma,:stodosl,"
            ":sturc,:regurc,:regpov,'CN',10,2,'1',:ob2,'3','FCA',:partner,:opis,:fakt,'pozn',0,:zjedn,0,:stavpol,"
            ":stavpol,:dz,:uz)"));
        q.bindValue(QStringLiteral(":t"), m_flow);
        q.bindValue(QStringLiteral(":s"), kDic);
        q.bindValue(QStringLiteral(":r"), m_ident.nrok);
        q.bindValue(QStringLiteral(":n"), f[0].toInt());
        q.bindValue(QStringLiteral(":kod"), f[1]);
        q.bindValue(QStringLiteral(":suma"), f[2].toDouble());
        q.bindValue(QStringLiteral(":stodosl"), dispatch ? QVariant() : QVariant(f[3]));
        q.bindValue(QStringLiteral(":sturc"), dispatch ? QVariant(f[3]) : QVariant());
        // An empty region field becomes NULL, which the grouping rows below rely on.
        const QVariant region = f[4].isEmpty() ? QVariant() : QVariant(f[4]);
        q.bindValue(QStringLiteral(":regurc"), dispatch ? QVariant() : region);
        q.bindValue(QStringLiteral(":regpov"), dispatch ? region : QVariant());
        const QString ob2 = f.value(7, QStringLiteral("1"));
        q.bindValue(QStringLiteral(":ob2"), ob2.isEmpty() ? QVariant() : QVariant(ob2));
        q.bindValue(QStringLiteral(":partner"), dispatch ? QVariant(QStringLiteral("DE999")) : QVariant());
        q.bindValue(QStringLiteral(":opis"), f[5].isEmpty() ? QVariant() : QVariant(f[5]));
        // Each item's invoice is F followed by its item number, so the sources can be told apart
        // in kumulacia.
        q.bindValue(QStringLiteral(":fakt"), QStringLiteral("F%1").arg(f[0]));
        q.bindValue(QStringLiteral(":zjedn"), m_ident.zjedn);
        q.bindValue(QStringLiteral(":stavpol"), f.value(6, QStringLiteral("0")).toInt());
        // Later items were changed later: item n on the (n+10)th day from 1 March, 8:00.
        q.bindValue(QStringLiteral(":dz"),
                    sqlDateTime(QDateTime(QDate(2026, 3, 11).addDays(f[0].toInt() - 1), QTime(8, 0))));
        // uzmena gets the item number, so the resulting item's uzmena shows which member was
        // changed last.
        q.bindValue(QStringLiteral(":uz"), f[0].toInt());
        QVERIFY2(q.exec(), qPrintable(spec));
    }

    // The declaration as "n:kod:suma:state:opis" in item order.
    QString rows()
    {
        QSqlQuery q(m_root.dm().db());
        // COALESCE shows whichever state column the flow filled, so one format serves both flows.
        q.exec(QStringLiteral("SELECT polozka,kod,suma,COALESCE(stodosl,sturc),opis FROM hlasenie ORDER BY polozka"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString());
        // NULL code and description come out as empty text, so a nil item reads "0::0::".
        return out.join(QStringLiteral(" | "));
    }
    // The sources of each resulting item as "n<-a,b".
    QString sources()
    {
        QSqlQuery q(m_root.dm().db());
        // Lists each kumulacia source under the current number of its resulting item, in
        // idkumulacia order.
        q.exec(QStringLiteral("SELECT h.polozka,k.polozka FROM kumulacia k JOIN hlasenie h ON h.idhlasenie="
                              "k.idhlasenie ORDER BY h.polozka,k.idkumulacia"));
        // The QMap keeps resulting items sorted by number, so the text does not depend on the
        // order of rows.
        QMap<int, QStringList> by;
        while (q.next())
            by[q.value(0).toInt()] << q.value(1).toString();
        QStringList out;
        for (auto it = by.cbegin(); it != by.cend(); ++it)
            out << QStringLiteral("%1<-%2").arg(it.key()).arg(it.value().join(QLatin1Char(',')));
        return out.join(QLatin1Char(' '));
    }

private:
    TestDataRoot m_root;
    QString m_flow;
    THlIdent m_ident;
};

} // namespace

class TestCumulation : public QObject
{
    Q_OBJECT

private slots:
    void cumulates_data();
    void cumulates();
    void descriptionWindow();
    void simplifiedDispatchQuestion();
    void resultingItemCarriesLatestChangeAndSources();
    void failedRunLeavesDeclarationUnchanged();
    void commandReturnsDatabaseErrorAsProblem();
    void readOnlyModeFormsNoGroups();
    void rowsReadStraightMatchTheDriver_data();
    void rowsReadStraightMatchTheDriver();
    void keysTakenAheadAreTheOnesTheTableGives();
    void readerRunsAgainWithOtherValues();
    void commandRefuses_data();
    void commandRefuses();
    void jobStoppedMidwayChangesNothing_data();
    void jobStoppedMidwayChangesNothing();
};

// One row is one declaration: items are specs separated by "|", groupAnswers holds one letter per
// group question in order, and fold is the single answer queued for a threshold question.
void TestCumulation::cumulates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("zjedn");
    QTest::addColumn<QString>("items"); // item specs separated by "|"
    QTest::addColumn<QString>("groupAnswers");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<QString>("expectedRows");
    QTest::addColumn<QString>("expectedSources");
    QTest::addColumn<QString>("expectedAsked");

    // Items 1 and 3 have stavpol 1 and 2 and keep their numbers; the unsent items 5 and 8 continue
    // after the highest of those, 3, becoming 4 and 5, while the gap at 2 stays.
    QTest::newRow("no groups: only the gaps after the sent items close")
        << 2024 << 0 << "1,01011000,100,DE,1,A,1|3,02011000,200,DE,1,B,2|5,03011000,300,DE,1,C|8,04011000,400,AT,1,D"
        << "" << false << "1:01011000:100:DE:A | 3:02011000:200:DE:B | 4:03011000:300:DE:C | 5:04011000:400:AT:D"
        << ""
        << "";
    // Sent item 3 keeps its number; unsent items 1, 4 and 5 become 4, 5 and 6, so no number is
    // used twice.
    QTest::newRow("unsent items numbered below a sent one follow it, each number taken once")
        << 2024 << 0 << "3,01011000,100,DE,1,A,1|1,02011000,200,DE,1,B|4,03011000,300,DE,1,C|5,04011000,400,AT,1,D"
        << "" << false << "3:01011000:100:DE:A | 4:02011000:200:DE:B | 5:03011000:300:DE:C | 6:04011000:400:AT:D"
        << ""
        << "";
    // Items 1 and 3 merge to 150 and come after sent item 2 as number 3; kumulacia still lists 3
    // among its sources, and item 4 stays 4.
    QTest::newRow("a member holding the resulting item's number keeps its own number as a source")
        << 2024 << 0 << "2,05011000,100,DE,1,S,1|1,01011000,100,DE,1,X|3,01011000,50,DE,1,X|4,02011000,200,DE,1,Y"
        << "Y" << false << "2:05011000:100:DE:S | 3:01011000:150:DE:X | 4:02011000:200:DE:Y"
        << "3<-1,3"
        << "G";
    // Items 1 and 3 merge to 100 + 50 = 150 at number 1, so item 2 keeps number 2.
    QTest::newRow("two equal items with equal descriptions merge at the first place")
        << 2024 << 0 << "1,01011000,100,DE,1,Kone|2,02011000,200,DE,1,Ovce|3,01011000,50,DE,1,Kone"
        << "Y" << false << "1:01011000:150:DE:Kone | 2:02011000:200:DE:Ovce"
        << "1<-1,3"
        << "G";
    // Items 1 to 3 merge to 200 even though item 1 has no description, and the result takes the
    // description Kone.
    QTest::newRow("a leading empty description does not hide the equal ones")
        << 2024 << 0 << "1,01011000,100,DE,1,|2,01011000,50,DE,1,Kone|3,01011000,50,DE,1,Kone"
        << "Y" << false << "1:01011000:200:DE:Kone"
        << "1<-1,2,3"
        << "G";
    // Items 1 and 3, both without a region, merge to 200; item 2, with region 2, stays apart.
    QTest::newRow("empty and non-empty region are different groups, empty matches NULL")
        << 2024 << 0 << "1,01011000,100,DE,,A|2,01011000,100,DE,2,A|3,01011000,100,DE,,A"
        << "Y" << false << "1:01011000:200:DE:A | 2:01011000:100:DE:A"
        << "1<-1,3"
        << "G";
    // The two 99302400 items merge with an empty description even though the answer was No, while
    // the 01011000 pair stays apart after the second No.
    QTest::newRow("stores codes merge even on No, without a description")
        << 2024 << 0 << "1,99302400,100,QR,,A|2,01011000,100,DE,1,B|3,99302400,100,QR,,C|4,01011000,100,DE,1,B"
        << "NN" << false << "1:99302400:200:QR: | 2:01011000:100:DE:B | 3:01011000:100:DE:B"
        << "1<-1,3"
        << "GG";
    // A single X answers the first group and is also used for the second, so nothing merges and
    // only one question is asked.
    QTest::newRow("No to all leaves every group without further questions")
        << 2024 << 0 << "1,01011000,100,DE,1,A|2,01011000,100,DE,1,A|3,02011000,100,DE,1,B|4,02011000,100,DE,1,B"
        << "X" << false << "1:01011000:100:DE:A | 2:01011000:100:DE:A | 3:02011000:100:DE:B | 4:02011000:100:DE:B"
        << ""
        << "G";
    QTest::newRow("Yes to all merges every group after one question")
        << 2024 << 0 << "1,01011000,100,DE,1,A|2,01011000,100,DE,1,A|3,02011000,100,DE,1,B|4,02011000,100,DE,1,B"
        << "A" << false << "1:01011000:200:DE:A | 2:02011000:200:DE:B"
        << "1<-1,2 2<-3,4"
        << "G";
    // Items 1 and 4 (50 each, DE) become one 99500000 item of 100 placed last; the large DE item
    // and the FR item keep their codes.
    QTest::newRow("before 2022, Yes folds the small items of a state into 99500000")
        << 2019 << 0 << "1,01011000,50,DE,1,A|2,02011000,5000,DE,1,B|3,03011000,30,FR,1,C|4,01011000,50,DE,1,A"
        << "Y" << true << "1:02011000:5000:DE:B | 2:03011000:30:FR:C | 3:99500000:100:DE:"
        << "3<-1,4"
        << "GT";
    // The same items with fold false: the small DE pair merges as an ordinary group to 100 at
    // number 1.
    QTest::newRow("before 2022, No merges the small group as an ordinary one")
        << 2019 << 0 << "1,01011000,50,DE,1,A|2,02011000,5000,DE,1,B|3,03011000,30,FR,1,C|4,01011000,50,DE,1,A"
        << "Y" << false << "1:01011000:100:DE:A | 2:02011000:5000:DE:B | 3:03011000:30:FR:C"
        << "1<-1,4"
        << "GT";
    // In a year from 2022 on, fold true changes nothing and no T question is asked.
    QTest::newRow("from 2022 nothing is folded and no threshold question is asked")
        << 2024 << 0 << "1,01011000,50,DE,1,A|2,02011000,5000,DE,1,B|3,03011000,30,FR,1,C|4,01011000,50,DE,1,A"
        << "Y" << true << "1:01011000:100:DE:A | 2:02011000:5000:DE:B | 3:03011000:30:FR:C"
        << "1<-1,4"
        << "G";
    // 500 + 40 + 500 = 1040 go into one DE 99500000 item, while the AT item comes first; only the
    // threshold question is asked.
    QTest::newRow("items coded 99500000 join the small items of their state")
        << 2019 << 0 << "1,99500000,500,DE,,|2,01011000,40,DE,1,A|3,99500000,500,DE,,|4,02011000,900,AT,1,B"
        << "" << true << "1:02011000:900:AT:B | 2:99500000:1040:DE:"
        << "2<-1,2,3"
        << "T";
    // The 98800100 item keeps its code at number 1, and the other DE items, 50 + 60, fold into
    // 110.
    QTest::newRow("a 98/99 code keeps its own code beside a 99500000 item")
        << 2019 << 0 << "1,01011000,50,DE,1,A|2,98800100,70,DE,,|3,02011000,60,DE,1,B"
        << "" << true << "1:98800100:70:DE: | 2:99500000:110:DE:"
        << "2<-1,3"
        << "T";
    // An empty eighth field gives NULL obchod2; the pair is asked about as a group and merges to
    // 300, and no threshold question is asked.
    QTest::newRow("a group without the second nature digit is summed by its own items")
        << 2019 << 0 << "1,01011000,150,DE,1,A,0,|2,01011000,150,DE,1,A,0,"
        << "Y" << true << "1:01011000:300:DE:A"
        << "1<-1,2"
        << "G";
    // A nil declaration (zjedn 2) is left as it is and asks nothing, even with the answer Yes to
    // all queued.
    QTest::newRow("nil declaration unchanged") << 2024 << 2 << "0,,0,,,|0,,0,,,"
                                               << "A" << false << "0::0:: | 0::0::"
                                               << ""
                                               << "";
    // A cancellation (zjedn 3) is left as it is and asks nothing as well.
    QTest::newRow("cancellation unchanged") << 2024 << 3 << "1,01011000,100,DE,1,A,2|2,01011000,100,DE,1,A,2"
                                            << "A" << false << "1:01011000:100:DE:A | 2:01011000:100:DE:A"
                                            << ""
                                            << "";
}

void TestCumulation::cumulates()
{
    QFETCH(int, year);
    QFETCH(int, zjedn);
    QFETCH(QString, items);
    QFETCH(QString, groupAnswers);
    QFETCH(bool, fold);
    Fixture fx(year, QStringLiteral("P"), zjedn);
    for (const QString &spec : items.split(QLatin1Char('|')))
        fx.add(spec);
    ScriptedAsker asker;
    for (const QChar c : groupAnswers)
        asker.groups.push_back(answer(c));
    // A fold answer is always queued, but it is used only when the engine asks a threshold
    // question.
    asker.thresholds.push_back(fold);
    TKumulacia engine(fx.root().dm(), &asker);
    engine.StartKum(fx.ident());
    QTEST(fx.rows(), "expectedRows");
    QTEST(fx.sources(), "expectedSources");
    QTEST(asker.asked.join(QString()), "expectedAsked");
}

void TestCumulation::descriptionWindow()
{
    Fixture fx(2024);
    // With both description flags at 0, the description window opens after every Yes, even for the
    // X group whose descriptions are equal.
    fx.root().exec(QStringLiteral("UPDATE verzia SET popis_rovn=0,popis_rozd=0"));
    for (const char *spec :
         {"1,01011000,100,DE,1,Kone", "2,01011000,100,DE,1,Kobyly", "3,02011000,10,DE,1,X", "4,02011000,10,DE,1,X"})
        fx.add(QLatin1String(spec));
    ScriptedAsker asker;
    asker.groups = {AnswerState::Yes, AnswerState::Yes};
    // The first group takes the text typed in its window; cancelling the second window leaves
    // items 3 and 4 separate at 10 each.
    asker.descriptions = {QStringLiteral("Kone a kobyly"), std::nullopt}; // the second window is cancelled
    TKumulacia engine(fx.root().dm(), &asker);
    engine.StartKum(fx.ident());
    QCOMPARE(asker.asked.join(QString()), QStringLiteral("GDGD"));
    QCOMPARE(fx.rows(), QStringLiteral("1:01011000:200:DE:Kone a kobyly | 2:02011000:10:DE:X | 3:02011000:10:DE:X"));
    QCOMPARE(asker.questions.first().line1, QStringLiteral("Chcete kumulovať položky 01011000"));
    QCOMPARE(asker.questions.first().line2, QStringLiteral("hlásenia o dovoze tovaru v rámci EÚ č. 1 - 3/2024 ?"));
    // checkKumPopis returns an error for text made only of whitespace and nothing for a real
    // description.
    QVERIFY(checkKumPopis(QStringLiteral("  \n")).has_value());
    QVERIFY(!checkKumPopis(QStringLiteral("Kone")).has_value());
}

void TestCumulation::simplifiedDispatchQuestion()
{
    // A simplified dispatch for 2019: the question is flagged as dispatch and simplified, lists
    // the member values 300 and 400, and no threshold question follows.
    Fixture fx(2019, QStringLiteral("O"), 1);
    for (const char *spec : {"1,01011000,300,AT,,", "2,01011000,400,AT,,", "3,02011000,900,AT,,"})
        fx.add(QLatin1String(spec));
    ScriptedAsker asker;
    asker.groups = {AnswerState::Yes};
    TKumulacia engine(fx.root().dm(), &asker);
    engine.StartKum(fx.ident());
    QCOMPARE(asker.asked.join(QString()), QStringLiteral("G"));
    const KumQuestion &q = asker.questions.first();
    QVERIFY(q.dispatch && q.simplified);
    QCOMPARE(q.line2, QStringLiteral("hlásenia o vývoze tovaru v rámci EÚ č. 1 - 3/2019 ?"));
    QCOMPARE(q.values, (QList<double>{300, 400}));
    QCOMPARE(fx.rows(), QStringLiteral("1:01011000:700:AT: | 2:02011000:900:AT:"));
}

void TestCumulation::resultingItemCarriesLatestChangeAndSources()
{
    Fixture fx(2024, QStringLiteral("O"));
    fx.add(QStringLiteral("4,01011000,100,AT,1,Kone"));
    fx.add(QStringLiteral("7,01011000,50,AT,1,Kone"));
    // Answers the engine's questions without any window, so the two Kone items merge.
    FixedCumulationAnswers answers(false);
    TKumulacia engine(fx.root().dm(), &answers);
    engine.StartKum(fx.ident());
    QSqlQuery q(fx.root().dm().db());
    q.exec(QStringLiteral("SELECT polozka,suma,hmotnost,mnozstvo,partnerid,dzmena,uzmena,faktura,stavpol FROM "
                          "hlasenie"));
    QVERIFY(q.next());
    // Items 4 and 7 merge into item 1: suma 100 + 50, hmotnost 10 + 10, mnozstvo 2 + 2.
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 150.0);
    QCOMPARE(q.value(2).toDouble(), 20.0);
    QCOMPARE(q.value(3).toDouble(), 4.0);
    QCOMPARE(q.value(4).toString(), QStringLiteral("DE999"));
    // dzmena is item 7's, six days after the fixture's first day, the later of the two members'
    // changes.
    QCOMPARE(dateTimeFromSql(q.value(5)), QDateTime(QDate(2026, 3, 17), QTime(8, 0))); // the later member's change
    QCOMPARE(q.value(6).toInt(), 7);
    // The resulting item has no invoice and an unsent stavpol, while the kumulacia rows below keep
    // each source's own invoice, note, value, state and partner.
    QVERIFY(q.value(7).isNull());
    QCOMPARE(q.value(8).toInt(), 0);
    QVERIFY(!q.next());
    q.exec(QStringLiteral("SELECT polozka,faktura,poznamka,suma,sturc,partnerid FROM kumulacia ORDER BY polozka"));
    QStringList src;
    while (q.next())
        src << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString());
    QCOMPARE(src, (QStringList{QStringLiteral("4 F4 pozn 100 AT DE999"), QStringLiteral("7 F7 pozn 50 AT DE999")}));
}

void TestCumulation::failedRunLeavesDeclarationUnchanged()
{
    Fixture fx(2024);
    fx.add(QStringLiteral("2,01011000,100,DE,1,A"));
    fx.add(QStringLiteral("5,01011000,100,DE,1,A"));
    const QString before = fx.rows();
    // Without kumulacia the write fails part way, so StartKum must throw and leave the rows as
    // they were before.
    QVERIFY(fx.root().exec(QStringLiteral("DROP TABLE kumulacia")));
    FixedCumulationAnswers answers(false);
    TKumulacia engine(fx.root().dm(), &answers);
    QVERIFY_THROWS_EXCEPTION(SqlError, engine.StartKum(fx.ident()));
    QCOMPARE(fx.rows(), before);
}

// The command does not throw: a database error is its failed result with the driver's text, told to
// nobody yet (the window or the command line shows it), and the declaration stays as it was.
void TestCumulation::commandReturnsDatabaseErrorAsProblem()
{
    Fixture fx(2024);
    fx.add(QStringLiteral("2,01011000,100,DE,1,A"));
    fx.add(QStringLiteral("5,01011000,100,DE,1,A"));
    const QString before = fx.rows();
    QVERIFY(fx.root().exec(QStringLiteral("DROP TABLE kumulacia")));
    ScriptedPrompter prompter;
    FixedCumulationAnswers answers(false);
    // The same broken table through the command: it reports failure in the Result, names the table
    // in the first error, and the prompter is told nothing.
    const Result cumulated = cumulateDeclaration(fx.root().dm(), prompter, answers, fx.ident().key());
    QVERIFY(!cumulated.ok());
    QVERIFY2(cumulated.firstError().contains(QStringLiteral("kumulacia")), qPrintable(cumulated.firstError()));
    QCOMPARE(prompter.said, QStringList());
    QCOMPARE(fx.rows(), before);
}

// The engine reads a declaration's rows through the dialect's reader: each value, by every accessor, must be what
// QSqlQuery would give for it.
void TestCumulation::rowsReadStraightMatchTheDriver_data()
{
    // Each row is a SELECT expression with an optional bound value; what QSqlQuery returns for it
    // is the expected value.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("bound");
    QTest::newRow("NULL") << "NULL" << QVariant();
    QTest::newRow("whole number") << "-42" << QVariant();
    QTest::newRow("fraction") << "2.5" << QVariant();
    QTest::newRow("text") << "'Hlavná 1'" << QVariant();
    QTest::newRow("empty text") << "''" << QVariant();
    QTest::newRow("text of a number") << "'12.75'" << QVariant();
    QTest::newRow("bound whole number") << "?" << QVariant(qlonglong(1234567890123));
    QTest::newRow("bound text") << "?" << QVariant(QStringLiteral("čšž"));
}

void TestCumulation::rowsReadStraightMatchTheDriver()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, bound);
    Fixture fx(2024);
    const QSqlDatabase db = fx.root().dm().db();
    const QString sql = QStringLiteral("SELECT %1").arg(expression);
    // An invalid QVariant means the expression takes no parameter.
    const QVariantList values = bound.isValid() ? QVariantList{bound} : QVariantList{};
    QSqlQuery q(db);
    QVERIFY(q.prepare(sql));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    const QVariant expected = q.value(0);
    const std::unique_ptr<RowReader> rows = SqlDialect::of(db).readRows(db, sql, values);
    QVERIFY(rows->next());
    QCOMPARE(rows->isNull(0), expected.isNull());
    QCOMPARE(rows->value(0).isNull(), expected.isNull());
    QCOMPARE(rows->value(0).typeId(), expected.typeId());
    QCOMPARE(rows->value(0), expected);
    QCOMPARE(rows->isWhole(0), expected.typeId() == QMetaType::LongLong || expected.typeId() == QMetaType::Int);
    QCOMPARE(rows->integer(0), expected.toLongLong());
    QCOMPARE(rows->real(0), expected.toDouble());
    QCOMPARE(rows->text(0).toByteArray(), expected.toString().toUtf8());
    QVERIFY(!rows->next());
}

// Resulting items are inserted under keys taken before: they must be the keys the table would have given, never
// one it gave before (even deleted), and the table must go on after them.
void TestCumulation::keysTakenAheadAreTheOnesTheTableGives()
{
    Fixture fx(2024);
    const QSqlDatabase db = fx.root().dm().db();
    QSqlQuery q(db);
    // Returns the key the table generated, or -1 with a warning when the insert fails.
    const auto insert = [&](const QString &sql) -> qint64 {
        if (!q.exec(sql)) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return -1;
        }
        return SqlDialect::of(db).insertedKey(q);
    };
    QVERIFY(insert(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka) VALUES(1,1)")) > 0);
    const qint64 last = insert(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka) VALUES(1,2)"));
    // The deleted key must not be given again by takeKeys.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM kumulacia WHERE idkumulacia=%1").arg(last)));
    const QList<qint64> keys =
        SqlDialect::of(db).takeKeys(db, QStringLiteral("kumulacia"), QStringLiteral("idkumulacia"), 2);
    // Two keys taken ahead are the next two after the deleted one, last + 1 and last + 2.
    QCOMPARE(keys, (QList<qint64>{last + 1, last + 2}));
    for (const qint64 key : keys)
        QVERIFY(
            insert(QStringLiteral("INSERT INTO kumulacia(idkumulacia,idhlasenie,polozka) VALUES(%1,1,3)").arg(key)) >=
            0);
    // An automatic insert after the explicit ones continues at last + 3.
    QCOMPARE(insert(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka) VALUES(1,4)")), last + 3);
    // Asking for 0 keys returns an empty list.
    QCOMPARE(SqlDialect::of(db).takeKeys(db, QStringLiteral("kumulacia"), QStringLiteral("idkumulacia"), 0),
             QList<qint64>{});
}

// A look-up prepared once and run again per value, also when the rows of the last run were not all read.
void TestCumulation::readerRunsAgainWithOtherValues()
{
    Fixture fx(2024);
    fx.add(QStringLiteral("1,01012100,100,DE,1,Kone"));
    fx.add(QStringLiteral("2,04090000,200,DE,1,Med"));
    fx.add(QStringLiteral("3,04090000,300,DE,1,Med"));
    const QSqlDatabase db = fx.root().dm().db();
    const std::unique_ptr<RowReader> rows =
        SqlDialect::of(db).readRows(db, QStringLiteral("SELECT polozka FROM hlasenie WHERE kod=? ORDER BY polozka"),
                                    {QStringLiteral("04090000")});
    // Only the first of the two 04090000 rows is read before the restart.
    QVERIFY(rows->next());
    QCOMPARE(rows->integer(0), 2);
    // Restarting with another value works even though a row of the last run was left unread.
    rows->restart({QStringLiteral("01012100")});
    QVERIFY(rows->next());
    QCOMPARE(rows->text(0).toByteArray(), QByteArray("1"));
    QVERIFY(!rows->next());
    rows->restart({QStringLiteral("99999999")});
    QVERIFY(!rows->next());
    rows->restart({QStringLiteral("04090000")});
    // Restarting runs the look-up from the first row again, so the second next() gives item 3.
    QVERIFY(rows->next() && rows->next());
    QCOMPARE(rows->integer(0), 3);
    QVERIFY(!rows->next());
}

void TestCumulation::readOnlyModeFormsNoGroups()
{
    Fixture fx(2019);
    fx.add(QStringLiteral("1,01011000,10,DE,1,A"));
    fx.add(QStringLiteral("2,01011000,10,DE,1,A"));
    // With no asker, Kumuluj with false followed by InitList forms no groups; GetKumData then
    // finds nothing and leaves the record's suma at 10.
    TKumulacia engine(fx.root().dm(), nullptr);
    engine.Kumuluj(fx.ident(), false);
    engine.InitList();
    QVERIFY(engine.kumlist().isEmpty());
    TKumul rec;
    rec.kod = QStringLiteral("01011000");
    rec.stodosl = QStringLiteral("DE");
    rec.suma = 10;
    QVERIFY(!engine.GetKumData(rec));
    QCOMPARE(rec.suma, 10.0);
}

void TestCumulation::commandRefuses_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("rows");
    // The change is applied to every row; only the unsent declaration is cumulated, 2 rows into 1,
    // and every other row is refused and keeps 2 rows.
    QTest::newRow("unsent") << ""
                            << "Kumulácia ukončená" << 1;
    QTest::newRow("sent") << "stav=1"
                          << "Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať" << 2;
    QTest::newRow("correction") << "oprava=1"
                                << "Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať" << 2;
    QTest::newRow("nil") << "zjedn=2"
                         << "Nulové alebo zrušené hlásenie nie je možné kumulovať" << 2;
    QTest::newRow("cancelled") << "zjedn=3"
                               << "Nulové alebo zrušené hlásenie nie je možné kumulovať" << 2;
}

void TestCumulation::commandRefuses()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    Fixture fx(2024);
    fx.add(QStringLiteral("1,01011000,100,DE,1,A"));
    fx.add(QStringLiteral("2,01011000,100,DE,1,A"));
    if (!change.isEmpty())
        QVERIFY(fx.root().exec(QStringLiteral("UPDATE hlasenie SET ") + change));
    ScriptedPrompter prompter;
    FixedCumulationAnswers answers(false);
    QCOMPARE(cumulateDeclaration(fx.root().dm(), prompter, answers, fx.ident().key()).ok(), change.isEmpty());
    // Exactly one message is given, prefixed "inform: ", whether the command succeeds or refuses.
    QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: ") + said});
    // The number of rows is the count of " | " separators plus one.
    QTEST(int(fx.rows().count(QLatin1Char('|'))) + 1, "rows");
}

// The command as a job on a worker thread: it cumulates like the command; stopped at any step, even
// after items were renumbered and written, it leaves the declaration and kumulacia as they were.
void TestCumulation::jobStoppedMidwayChangesNothing_data()
{
    QTest::addColumn<QString>("stopAt"); // "": never, "first" or "last" step of a whole run
    QTest::newRow("runs to the end") << "";
    QTest::newRow("stopped at the first step") << "first";
    QTest::newRow("stopped at the last step") << "last";
}

void TestCumulation::jobStoppedMidwayChangesNothing()
{
    QFETCH(QString, stopAt);
    const auto fill = [](Fixture &fx) {
        // 24 items, with codes ending in 0 to 3 by i % 4, form four groups of six equal items.
        for (int i = 1; i <= 24; ++i)
            fx.add(QStringLiteral("%1,0101100%2,100,DE,1,A").arg(i).arg(i % 4));
    };
    // The whole run by the command: what the job must end with, and how many steps it takes.
    Fixture whole(2024);
    fill(whole);
    ScriptedPrompter prompter;
    FixedCumulationAnswers answers(false);
    int totalSteps = 0;
    // The callback counts the steps of a whole run; at least 2 are needed so that the first step
    // and the last step are different stops.
    QVERIFY(cumulateDeclaration(whole.root().dm(), prompter, answers, whole.ident().key(), [&] { ++totalSteps; }).ok());
    QVERIFY(totalSteps >= 2);

    Fixture fx(2024);
    fill(fx);
    const QString rowsBefore = fx.rows(), sourcesBefore = fx.sources();
    // The run must change the declaration, otherwise an unchanged declaration after a stop would
    // prove nothing.
    QVERIFY(whole.rows() != rowsBefore); // the run changes the declaration
    prompter.said.clear();
    // stopStep 0 never stops, 1 stops at the first step and totalSteps at the last.
    const int stopStep = stopAt.isEmpty() ? 0 : stopAt == QLatin1String("first") ? 1 : totalSteps;
    const DatabaseJobRun run =
        RunDatabaseJob(fx.root().dm(), cumulationWork(prompter, answers, fx.ident().key()), stopStep);
    const JobResult &result = run.result;
    if (stopAt.isEmpty()) {
        QVERIFY2(result.ok(), qPrintable(result.firstError()));
        QCOMPARE(fx.rows(), whole.rows());
        QCOMPARE(fx.sources(), whole.sources());
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Kumulácia ukončená")});
        QCOMPARE(run.steps, totalSteps);
        // reported counts the start plus one report per step, so a whole run gives totalSteps + 1.
        QCOMPARE(run.reported, totalSteps + 1); // the start and every step reach the owner
    } else {
        QVERIFY(result.cancelled());
        // A stopped job runs no step after the stop, and its rows, sources and messages stay as
        // they were.
        QCOMPARE(run.steps, stopStep); // no step after the stop
        QCOMPARE(fx.rows(), rowsBefore);
        QCOMPARE(fx.sources(), sourcesBefore);
        QVERIFY(prompter.said.isEmpty());
    }
}

QTEST_MAIN(TestCumulation)
#include "tst_cumulation.moc"

/*
 * Checks the two partner VAT number tests, IsPartnerIdFormat and IsPartnerIdValid, on one table
 * whose rows give a number, the brexit flag and the expected answer of each. The first rows come
 * in pairs: a number expected to pass both, then the same number with one character changed, still
 * of the right shape but expected to fail validity. The remaining rows probe special prefixes, GB
 * and XI forms with and without the flag, per-country shapes and malformed input. Both functions
 * are compared on every row, so the table also shows where their answers differ.
 */
#include "declarations/vat_check.h"

#include <QTest>

class TestVatCheck : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("brexit");
        QTest::addColumn<bool>("format");
        QTest::addColumn<bool>("valid");

        // real numbers of each member state, and the same with one digit changed
        const struct
        {
            const char *good;
            const char *bad;
        } real[] = {
            {"ATU13585627", "ATU13585628"},       {"BE0411905847", "BE0411905848"},
            {"BG175074752", "BG175074753"},       {"CY10259033P", "CY10259033A"},
            {"CZ25123891", "CZ25123892"},         {"DE136695976", "DE136695977"},
            {"DK13585628", "DK13585629"},         {"EE100931558", "EE100931559"},
            {"EL094259216", "EL094259217"},       {"ESA28015865", "ESA28015866"},
            {"FI20774740", "FI20774741"},         {"FR40303265045", "FR41303265045"},
            {"GB980780684", "GB980780685"},       {"HR33392005961", "HR33392005962"},
            {"HU12892312", "HU12892313"},         {"IE6388047V", "IE6388047W"},
            {"IT00743110157", "IT00743110158"},   {"LT119511515", "LT119511516"},
            {"LT100001919017", "LT100001919018"}, {"LU15027442", "LU15027443"},
            {"LV40003521600", "LV40003521601"},   {"MT11679112", "MT11679113"},
            {"PL8567346215", "PL8567346216"},     {"PT501964843", "PT501964844"},
            {"RO18547290", "RO18547291"},         {"SE556188840401", "SE556188840501"},
            {"SI50223054", "SI50223055"},         {"SK2020317068", "SK2020317069"},
        };
        // Each number serves as its own row name, so the strings in real must be unique.
        for (const auto &r : real) {
            QTest::newRow(r.good) << QString::fromLatin1(r.good) << false << true << true;
            QTest::newRow(r.bad) << QString::fromLatin1(r.bad) << false << true << false;
        }
        // Twelve nines pass under AT and QV, and under SK and QN with the brexit flag set, while
        // GB keeps the shape but fails validity; eleven nines or another last digit fail under QT
        // and QV.
        QTest::newRow("AT twelve nines") << "AT999999999999" << false << true << true;
        QTest::newRow("SK twelve nines") << "SK999999999999" << true << true << true;
        QTest::newRow("GB twelve nines: shape only") << "GB999999999999" << false << true << false;
        QTest::newRow("QV twelve nines") << "QV999999999999" << false << true << true;
        QTest::newRow("QN twelve nines") << "QN999999999999" << true << true << true;
        QTest::newRow("QT eleven nines") << "QT99999999999" << false << false << false;
        QTest::newRow("QV eleven nines") << "QV99999999999" << false << false << false;
        QTest::newRow("QV other digits") << "QV999999999998" << false << false << false;
        // An empty or all-blank number is expected to pass both checks.
        QTest::newRow("empty") << "" << false << true << true;
        QTest::newRow("blank") << "   " << true << true << true;
        // Case and surrounding blanks are ignored: this is the AT number from real, in lower case
        // and padded.
        QTest::newRow("lower case, blanks") << "  atu13585627 " << false << true << true;
        QTest::newRow("unknown prefix GR") << "GR094259216" << false << false << false;
        // Inputs that are too short or too long fail both checks.
        QTest::newRow("one character") << "S" << false << false << false;
        QTest::newRow("prefix only") << "SK" << false << false << false;
        QTest::newRow("too long") << "SK20203170680000" << false << false << false;
        // A non-ASCII Unicode digit in the last place fails the shape, so only ASCII digits count.
        QTest::newRow("non-ASCII digit") << QStringLiteral("SK202031706\u0668") << false << false << false;

        // GB and Northern Ireland after the exit
        QTest::newRow("GB brexit") << "GB980780684" << true << false << false;
        QTest::newRow("GB government department") << "GBGD001" << false << true << true;
        QTest::newRow("GB GD above 499") << "GBGD500" << false << true << false;
        QTest::newRow("GB health authority") << "GBHA500" << false << true << true;
        QTest::newRow("GB HA below 500") << "GBHA499" << false << true << false;
        // A twelve-digit GB number fits the shape in both rows, but a final 000 fails validity.
        QTest::newRow("GB twelve digits, branch 000") << "GB980780684000" << false << true << false;
        QTest::newRow("GB twelve digits") << "GB980780684001" << false << true << true;
        QTest::newRow("XI under brexit") << "XI980780684" << true << true << true;
        QTest::newRow("XI GD under brexit") << "XIGD001" << true << true << true;
        // Here valid is true though format is false, so acceptance by IsPartnerIdValid does not
        // imply that the shape check passes.
        QTest::newRow("XI other shape: no format") << "XI12345" << true << false << true;
        QTest::newRow("XI twelve nines") << "XI999999999999" << true << true << true;

        // shapes
        QTest::newRow("AT without U") << "AT13585627" << false << false << false;
        // BE shows the split: a leading 2 breaks the shape, while a leading 00 keeps the shape but
        // fails validity.
        QTest::newRow("BE first digit 2") << "BE2411905847" << false << false << false;
        QTest::newRow("BE beginning 00") << "BE0011905847" << false << true << false;
        // ES accepts the personal, foreigner X or Y and company forms, which put a letter at one
        // end, but not digits at both ends.
        QTest::newRow("ES digit first and last") << "ES123456789" << false << false << false;
        QTest::newRow("ES personal number") << "ES12345678Z" << false << true << true;
        QTest::newRow("ES foreigner X") << "ESX1234567L" << false << true << true;
        QTest::newRow("ES foreigner Y") << "ESY1234567X" << false << true << true;
        QTest::newRow("ES company, check digit") << "ESB58378431" << false << true << true;
        QTest::newRow("ES company, check letter") << "ESP1234567D" << false << true << true;
        QTest::newRow("FR letter key") << "FRK7399859412" << false << true << true;
        QTest::newRow("FR digit + digit key wrong") << "FR00303265045" << false << true << false;
        // NL takes any twelve characters after the prefix, lower case included, but not eleven.
        QTest::newRow("NL any twelve") << "NL12345678+*AB" << false << true << true;
        QTest::newRow("NL eleven") << "NL004495445B0" << false << false << false;
        QTest::newRow("NL lower case") << "nl004495445b01" << false << true << true;
        QTest::newRow("IE old form") << "IE8Z49289F" << false << true << true;
        QTest::newRow("IE new form") << "IE3628739UA" << false << true << true;
        // The CZ rows expect ten-digit birth numbers to pass with months 51 to 62 and to fail with
        // month 15 or a changed last digit; the nine-digit form is rejected when the day does not
        // exist.
        QTest::newRow("CZ birth number 10") << "CZ7103192745" << false << true << true;
        QTest::newRow("CZ birth number 10, month 51-62") << "CZ7155100018" << false << true << true;
        QTest::newRow("CZ birth number 10, month 15") << "CZ7115100003" << false << true << false;
        QTest::newRow("CZ birth number 10, not divisible") << "CZ7103192746" << false << true << false;
        QTest::newRow("CZ birth number 9") << "CZ395601439" << false << true << true;
        QTest::newRow("CZ birth number 9, no such day") << "CZ530231123" << false << true << false;
        QTest::newRow("CZ special 6") << "CZ640903926" << false << true << true;
        // An eight-digit CZ number beginning with 9 keeps the shape but fails validity, like the
        // SK row whose third digit is 0.
        QTest::newRow("CZ 8 digits beginning 9") << "CZ95123891" << false << true << false;
        QTest::newRow("RO short") << "RO160796" << false << true << true;
        QTest::newRow("RO one digit") << "RO1" << false << false << false;
        QTest::newRow("LV personal code") << "LV15066312345" << false << true << true;
        QTest::newRow("LV personal code, no such date") << "LV31026312345" << false << true << false;
        QTest::newRow("SK third digit 0") << "SK2000000000" << false << true << false;
        QTest::newRow("BG ten digits") << "BG7523169263" << false << true << true;
        // SE suffix 95 and IT office 200 fit the shape, yet validity rejects them.
        QTest::newRow("SE suffix 95") << "SE556188840495" << false << true << false;
        QTest::newRow("IT office 200") << "IT00743120157" << false << true << false;
    }
    void numbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, brexit);
        QFETCH(bool, format);
        QFETCH(bool, valid);
        QCOMPARE(IsPartnerIdFormat(number, brexit), format);
        QCOMPARE(IsPartnerIdValid(number, brexit), valid);
    }
};

QTEST_APPLESS_MAIN(TestVatCheck)
#include "tst_vat_check.moc"

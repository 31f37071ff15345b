/*
 * Validates a partner's VAT number against the rule for its two-letter prefix. prepare trims and
 * upper-cases the text and splits it into a two-character prefix and a National holding at most
 * twelve ASCII characters. test then settles empty input, the Q prefixes, XI, GB under brexit and
 * the twelve-nines placeholder before it looks the prefix up in kRules. Each Rule pairs a format
 * function with a check function. The check runs only after the format has passed, so every chk
 * function can rely on its prefix's length and digit positions. No state is kept between calls.
 */
#include "declarations/vat_check.h"

#include <QChar>
#include <QDate>
#include <cstdint>
#include <cstring>

namespace {

// Also sizes the buffer in prepare and National::c. A text longer than two prefix letters plus
// this is refused before any rule runs.
constexpr int kMaxNational = 12; // no rule accepts a longer national part

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isDigitOrLetter(char c)
{
    return isDigit(c) || isLetter(c);
}

bool inRange(char c, char from, char to)
{
    return c >= from && c <= to;
}

bool isOneOf(char c, const char *set)
{
    // A NUL would match the set's own terminator in strchr, so it is excluded here. The value 1,
    // which prepare gives to non-ASCII characters, is in no set used below.
    return c != 0 && std::strchr(set, c) != nullptr;
}

// The national part, upper-cased ASCII (characters outside ASCII become 1 and fail every test).
struct National
{
    // One spare byte stays zero after the twelve characters. Only the first n matter; the rest
    // keep the zero from the initializer.
    char c[kMaxNational + 1] = {};
    int n = 0;

    // Positions count from 1.
    char at(int i) const { return c[i - 1]; }
    // Only meaningful where the rule's format has already proved that position is a digit.
    int d(int i) const { return c[i - 1] - '0'; }
    bool digits(int from, int to) const
    {
        for (int i = from; i <= to; ++i)
            if (!isDigit(at(i)))
                return false;
        // An empty range passes, so allDigits with n of 0 is true; every caller also tests the
        // length.
        return true;
    }
    bool allDigits() const { return digits(1, n); }
    // The number formed by positions from..to (digits checked before).
    int64_t num(int from, int to) const
    {
        // int64_t because a number of up to twelve digits exceeds int.
        int64_t v = 0;
        for (int i = from; i <= to; ++i)
            v = v * 10 + d(i);
        return v;
    }
    // sum of weight[k] * d(from + k)
    template <size_t N> int weighted(int from, const int (&weights)[N]) const
    {
        // For example, weights {1, 2} from position 1 over "34" give 1*3 + 2*4 = 11.
        int s = 0;
        for (size_t k = 0; k < N; ++k)
            s += weights[k] * d(from + int(k));
        return s;
    }
    // The placeholder for a partner without a number. test accepts it for most prefixes before any
    // rule runs.
    bool twelveNines() const { return n == 12 && std::memcmp(c, "999999999999", 12) == 0; }
};

// f(x) = (x div 5) + (2x mod 10): the doubled digit's digit sum used by AT, IT, ES and SE.
int luhnDouble(int x)
{
    // For example, x = 7 gives 1 + 4 = 5, the digit sum of 14; x = 3 gives 0 + 6 = 6.
    return x / 5 + (2 * x) % 10;
}

// ISO 7064 MOD 11,10 check digit over positions 1..count.
int mod1110(const National &v, int count)
{
    // p starts at 10 and is carried through the digits. s is (digit + p) mod 10, with 0 read as
    // 10, and p becomes 2s mod 11. For the single digit 5, s = 5, p = 10 and the check is 1. A
    // final 11 - p of 10 is written as 0.
    int p = 10;
    for (int i = 1; i <= count; ++i) {
        int s = (v.d(i) + p) % 10;
        if (s == 0)
            s = 10;
        p = (2 * s) % 11;
    }
    const int check = 11 - p;
    return check == 10 ? 0 : check;
}

bool realDate(int year, int month, int day)
{
    // Rejects impossible days, such as 30 February, and months outside 1..12.
    return QDate::isValid(year, month, day);
}

// The letter for a remainder mod 23 in Irish numbers ("W" for 0).
char irishLetter(int r)
{
    // The result is 64 + r, so 1 gives 'A' and 22 gives 'V'. The remainders 0..22 therefore cover
    // W and A..V.
    return r == 0 ? 'W' : char(64 + r);
}

// ---- format rules -------------------------------------------------------------------------------------------

bool digitsOfLength(const National &v, int length)
{
    return v.n == length && v.allDigits();
}

bool fmtAT(const National &v)
{
    return v.n == 9 && v.at(1) == 'U' && v.digits(2, 9);
}
bool fmtBE(const National &v)
{
    return digitsOfLength(v, 10) && (v.at(1) == '0' || v.at(1) == '1');
}
bool fmtBG(const National &v)
{
    return digitsOfLength(v, 9) || digitsOfLength(v, 10);
}
bool fmtCY(const National &v)
{
    return v.n == 9 && v.digits(1, 8) && isLetter(v.at(9));
}
bool fmtCZ(const National &v)
{
    return (v.n >= 8 && v.n <= 10) && v.allDigits();
}
bool fmt8(const National &v)
{
    return digitsOfLength(v, 8);
}
bool fmt9(const National &v)
{
    return digitsOfLength(v, 9);
}
bool fmt10(const National &v)
{
    return digitsOfLength(v, 10);
}
bool fmt11(const National &v)
{
    return digitsOfLength(v, 11);
}
bool fmt12(const National &v)
{
    return digitsOfLength(v, 12);
}
bool fmtES(const National &v)
{
    // Positions 2..8 must be digits. The first and last characters may each be a letter or a
    // digit, but not both digits.
    return v.n == 9 && v.digits(2, 8) && isDigitOrLetter(v.at(1)) && isDigitOrLetter(v.at(9)) &&
           !(isDigit(v.at(1)) && isDigit(v.at(9)));
}
bool fmtFR(const National &v)
{
    // Two key characters, each a letter or a digit, followed by the nine digits that chkFR reads
    // as one number.
    return v.n == 11 && isDigitOrLetter(v.at(1)) && isDigitOrLetter(v.at(2)) && v.digits(3, 11);
}
bool fmtGB(const National &v)
{
    // The five-character form is GD or HA followed by three digits. Any other GB number is nine or
    // twelve digits.
    if (v.n == 5)
        return ((v.at(1) == 'G' && v.at(2) == 'D') || (v.at(1) == 'H' && v.at(2) == 'A')) && v.digits(3, 5);
    return (v.n == 9 || v.n == 12) && v.allDigits();
}
bool fmtIE(const National &v)
{
    // Nine-character form: seven digits, a letter from A to W, then a letter from A to I.
    if (v.n == 9)
        return v.digits(1, 7) && inRange(v.at(8), 'A', 'W') && inRange(v.at(9), 'A', 'I');
    // Eight-character form: the second character may be a letter, '+' or '*', and the eighth must
    // be a letter.
    return v.n == 8 && isDigit(v.at(1)) && (isDigitOrLetter(v.at(2)) || v.at(2) == '+' || v.at(2) == '*') &&
           v.digits(3, 7) && isLetter(v.at(8));
}
bool fmtLT(const National &v)
{
    return digitsOfLength(v, 9) || digitsOfLength(v, 12);
}
bool fmtNL(const National &v)
{
    if (v.n != 12)
        return false;
    // Any mix of letters, digits, '+' and '*' passes. chkNL adds nothing to this.
    for (int i = 1; i <= 12; ++i)
        if (!isDigitOrLetter(v.at(i)) && v.at(i) != '+' && v.at(i) != '*')
            return false;
    return true;
}
bool fmtRO(const National &v)
{
    // From two to ten digits; chkRO pads the shorter ones on the left.
    return v.n >= 2 && v.n <= 10 && v.allDigits();
}

// ---- check rules --------------------------------------------------------------------------------------------

bool chkAT(const National &v)
{
    // the 8 digits after "U": positions 2..9
    const int s = v.d(2) + luhnDouble(v.d(3)) + v.d(4) + luhnDouble(v.d(5)) + v.d(6) + luhnDouble(v.d(7)) + v.d(8);
    // The outer % 10 keeps the result in 0..9: a sum s + 4 that ends in 0 needs a check digit of
    // 0, not 10.
    return (10 - (s + 4) % 10) % 10 == v.d(9);
}

bool chkBE(const National &v)
{
    // A leading "00" is refused even when the mod 97 test would pass.
    if (v.at(1) == '0' && v.at(2) == '0')
        return false;
    // A remainder of 0 would need 97 in the last two positions.
    return 97 - v.num(1, 8) % 97 == v.num(9, 10);
}

bool chkBG(const National &v)
{
    // Nine digits use weights 1..8. A remainder of 10 retries with weights 3..10, and 10 a second
    // time counts as 0.
    if (v.n == 9) {
        int c = v.weighted(1, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        if (c == 10) {
            c = v.weighted(1, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
            if (c == 10)
                c = 0;
        }
        return c == v.d(9);
    }
    // A ten-digit number is tried as three kinds in turn, and the first that matches accepts it;
    // only the last kind can refuse outright.
    if (v.weighted(1, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == v.d(10))
        return true;
    // A remainder of 0 gives 11, which becomes 0. A result of 10 can never match a digit.
    int c = 11 - v.weighted(1, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    if (c == 11)
        c = 0;
    if (c != 10 && c == v.d(10))
        return true;
    // a personal number: birth date, then its own check digit
    int month = int(v.num(3, 4));
    // Months 21..32 and 41..52 carry an offset of 20 or 40. The loop brings them back into 1..12,
    // so 45 becomes 25 and then 5.
    if (!((month >= 1 && month <= 12) || (month >= 21 && month <= 32) || (month >= 41 && month <= 52)))
        return false;
    while (month > 12)
        month -= 20;
    const int day = int(v.num(5, 6));
    // February allows 29 in every year, because no full year is known here.
    const int maxDay = month == 2 ? 29 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    if (day < 1 || day > maxDay)
        return false;
    c = v.weighted(1, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
    if (c == 10)
        c = 0;
    return c == v.d(10);
}

bool chkCY(const National &v)
{
    static constexpr int map[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    // Only some first digits are allowed, and a number that starts with 12 is refused.
    if (!isOneOf(v.at(1), "0134569") || v.num(1, 2) == 12)
        return false;
    // Odd positions go through map and even positions count as they are. The sum mod 26 picks the
    // letter, so a sum of 27 needs 'B'.
    const int s = map[v.d(1)] + v.d(2) + map[v.d(3)] + v.d(4) + map[v.d(5)] + v.d(6) + map[v.d(7)] + v.d(8);
    return v.at(9) == char('A' + s % 26);
}

bool chkCZ(const National &v)
{
    if (v.n == 8) {
        if (v.at(1) == '9')
            return false;
        const int s = v.weighted(1, {8, 7, 6, 5, 4, 3, 2});
        // A remainder of 0 gives 11 % 10 = 1. A remainder of 1 gives 10 % 10 = 0.
        return (11 - s % 11) % 10 == v.d(8);
    }
    if (v.n == 9 && v.at(1) == '6') {
        // Read at 11 - s % 11, which lies in 1..11, so entry 0 is never used.
        static constexpr int table[12] = {-1, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8}; // indexed 1..11
        const int s = v.weighted(2, {8, 7, 6, 5, 4, 3, 2});
        return table[11 - s % 11] == v.d(9);
    }
    const int y = int(v.num(1, 2));
    int m = int(v.num(3, 4));
    const int day = int(v.num(5, 6));
    // The nine-digit form is accepted only for years below 54 (19yy) and when it is a real date.
    // Months 51..62 lose their offset of 50.
    if (v.n == 9) { // birth number of the old form, no check digit
        if (y >= 54)
            return false;
        if (m >= 51 && m <= 62)
            m -= 50;
        return m >= 1 && m <= 12 && realDate(1900 + y, m, day);
    }
    // ten-digit birth number
    if (v.num(1, 10) % 11 != 0 || (v.num(1, 2) + v.num(3, 4) + v.num(5, 6) + v.num(7, 8) + v.num(9, 10)) % 11 != 0)
        return false;
    int year;
    // 54..99 means 19yy. 00 up to the current year's last two digits means 20yy. Anything later is
    // refused, so in 2025 a year of 26 fails.
    if (y >= 54)
        year = 1900 + y;
    else if (y <= QDate::currentDate().year() - 2000)
        year = 2000 + y;
    else
        return false;
    // Month offsets of 70, 50 and 20 are removed; any other month outside 1..12 fails below.
    if (m >= 71 && m <= 82)
        m -= 70;
    else if (m >= 51 && m <= 62)
        m -= 50;
    else if (m >= 21 && m <= 32)
        m -= 20;
    return m >= 1 && m <= 12 && realDate(year, m, day);
}

bool chkDE(const National &v)
{
    // The first of the nine digits must not be 0. The ninth digit is the MOD 11,10 check over the
    // first eight.
    return v.at(1) != '0' && mod1110(v, 8) == v.d(9);
}

bool chkDK(const National &v)
{
    // The eighth digit has weight 1, so the weighted sum of all eight digits must be a multiple of
    // 11.
    return v.at(1) != '0' && v.weighted(1, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool chkEE(const National &v)
{
    // Only numbers that start with "10" are accepted.
    if (v.at(1) != '1' || v.at(2) != '0')
        return false;
    const int s = v.weighted(1, {3, 7, 1, 3, 7, 1, 3, 7});
    return (10 - s % 10) % 10 == v.d(9);
}

bool chkEL(const National &v)
{
    // The weights are powers of two. The remainder mod 11 is taken mod 10 again, so a remainder of
    // 10 needs a check digit of 0.
    return v.weighted(1, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == v.d(9);
}

bool chkES(const National &v)
{
    // Indexed by the number mod 23.
    static constexpr char controlLetters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char first = v.at(1);
    const char last = v.at(9);
    const bool lastLetter = isLetter(last);
    // The first characters allowed depend on the last one. If the last is a letter, the first may
    // be a digit or any of the first listed letters; if the last is a digit, only the second list
    // applies.
    if (lastLetter ? !(isDigit(first) || isOneOf(first, "ABCDEFGHKLMNPQRSWXYZ")) : !isOneOf(first, "ABCDEFGHJUV"))
        return false;
    const int s =
        v.d(3) + v.d(5) + v.d(7) + luhnDouble(v.d(2)) + luhnDouble(v.d(4)) + luhnDouble(v.d(6)) + luhnDouble(v.d(8));
    // The sum doubles the even positions 2..8 and adds the odd ones 3..7. c lies in 1..10.
    const int c = 10 - s % 10;
    if (lastLetter && isOneOf(first, "ABCDEFGHPQRSNW"))
        return last == char(64 + c);
    if (!(lastLetter && (isDigit(first) || isOneOf(first, "KLMXYZ"))))
        return c % 10 == last - '0';
    // a personal number with a control letter
    if (first == 'Y')
        first = '1';
    else if (first == 'Z')
        first = '2';
    const int64_t number = isDigit(first) ? (first - '0') * 10000000LL + v.num(2, 8) : v.num(2, 8);
    return last == controlLetters[number % 23];
}

bool chkFI(const National &v)
{
    // A remainder of 1 gives 10, which has no valid digit. A remainder of 0 gives 11, which counts
    // as 0.
    int c = 11 - v.weighted(1, {7, 9, 10, 5, 8, 4, 2}) % 11;
    if (c == 10)
        return false;
    if (c == 11)
        c = 0;
    return c == v.d(8);
}

// Index in the French key alphabet "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ" (no I, no O); -1 outside it.
int frenchIndex(char ch)
{
    // Digits keep their value and letters continue from 10, so 'A' is 10 and 'J' is 18.
    static constexpr char alphabet[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    for (int i = 0; alphabet[i] != 0; ++i)
        if (alphabet[i] == ch)
            return i;
    return -1;
}

bool chkFR(const National &v)
{
    const int64_t siren = v.num(3, 11);
    const char k1 = v.at(1);
    const char k2 = v.at(2);
    // Two digit keys must equal (SIREN * 100 + 12) mod 97.
    if (isDigit(k1) && isDigit(k2))
        return v.num(1, 2) == (siren * 100 + 12) % 97;
    const int a = frenchIndex(k1);
    const int b = frenchIndex(k2);
    int t;
    // A digit followed by a letter gives t = 24a + b - 10. A letter first gives t = 34a + b - 100.
    // Either way, (SIREN + t / 11 + 1) mod 11 must equal t mod 11.
    if (isDigit(k1)) {
        if (!isLetter(k2))
            return false;
        t = 24 * a + b - 10;
    } else {
        t = 34 * a + b - 100;
    }
    return (siren + t / 11 + 1) % 11 == t % 11;
}

bool chkGB(const National &v)
{
    if (v.n == 5) {
        const int64_t number = v.num(3, 5);
        // GD numbers must be 000..499 and HA numbers 500..999.
        if (v.at(1) == 'G')
            return number <= 499;
        return number >= 500;
    }
    // A twelve-digit number ending in 000 is refused, and so are nine leading zeros.
    if (v.n == 12 && v.num(10, 12) == 0)
        return false;
    if (v.num(1, 9) == 0)
        return false;
    // s adds the last two of the first nine digits, read as one number, to the weighted sum of the
    // first seven. u is the first seven digits as a number.
    const int64_t s = v.weighted(1, {8, 7, 6, 5, 4, 3, 2}) + v.num(8, 9);
    const int64_t u = v.num(1, 7);
    // Under the plain mod 97 test, three ranges of u are excluded. Under the +55 variant, u must
    // lie outside 1..1000000.
    if (s % 97 == 0)
        return !((u >= 100000 && u <= 999999) || (u >= 9490001 && u <= 9700000) || (u >= 9990001 && u <= 9999999));
    return (s + 55) % 97 == 0 && (u < 1 || u > 1000000);
}

bool chkHR(const National &v)
{
    // The eleventh digit is the MOD 11,10 check over the first ten.
    return mod1110(v, 10) == v.d(11);
}

bool chkHU(const National &v)
{
    const int s = v.weighted(1, {9, 7, 3, 1, 9, 7, 3});
    // c is 10 - s mod 10, except that a sum ending in 0 gives 0 instead of 10.
    const int c = s % 10 == 0 ? 0 : 10 - s % 10;
    return c == v.d(8);
}

bool chkIE(const National &v)
{
    static constexpr int weights[7] = {8, 7, 6, 5, 4, 3, 2};
    if (v.n == 9) {
        // The ninth letter A..I counts as 1..9 with weight 9. The eighth must be the letter for
        // the total mod 23.
        const int s = v.weighted(1, weights) + 9 * (v.at(9) - 'A' + 1);
        return v.at(8) == irishLetter(s % 23);
    }
    // Both eight-character forms need the eighth character in A..W and digits in positions 3..7.
    if (!inRange(v.at(8), 'A', 'W') || !v.digits(3, 7))
        return false;
    const char second = v.at(2);
    if (isLetter(second) || second == '+' || second == '*') {
        if (!isDigit(v.at(1)))
            return false;
        // "0", d3..d7, d1
        const int e[7] = {0, v.d(3), v.d(4), v.d(5), v.d(6), v.d(7), v.d(1)};
        int s = 0;
        for (int k = 0; k < 7; ++k)
            s += weights[k] * e[k];
        return v.at(8) == irishLetter(s % 23);
    }
    if (!v.digits(1, 7))
        return false;
    // In the all-digit form, the first seven digits are weighted directly.
    return v.at(8) == irishLetter(v.weighted(1, weights) % 23);
}

bool chkIT(const National &v)
{
    const int64_t office = v.num(8, 10);
    // Positions 8..10 must be 1..100, 120, 121, 888 or 999.
    if (!((office >= 1 && office <= 100) || office == 120 || office == 121 || office == 888 || office == 999))
        return false;
    // Odd positions count as they are and even positions are doubled. The eleventh digit brings
    // the total to a multiple of 10.
    const int s = v.d(1) + v.d(3) + v.d(5) + v.d(7) + v.d(9) + luhnDouble(v.d(2)) + luhnDouble(v.d(4)) +
                  luhnDouble(v.d(6)) + luhnDouble(v.d(8)) + luhnDouble(v.d(10));
    return (10 - s % 10) % 10 == v.d(11);
}

bool chkLT(const National &v)
{
    int c;
    int checkDigit;
    if (v.n == 9) {
        // The nine-digit form needs 1 in position 8; the twelve-digit form needs 1 in position 11.
        if (v.d(8) != 1)
            return false;
        c = v.weighted(1, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        // A remainder of 10 retries with the shifted weights, and 10 a second time counts as 0
        // below.
        if (c == 10)
            c = v.weighted(1, {3, 4, 5, 6, 7, 8, 9, 1}) % 11;
        checkDigit = v.d(9);
    } else {
        if (v.d(11) != 1)
            return false;
        c = v.weighted(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11;
        if (c == 10)
            c = v.weighted(1, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11;
        checkDigit = v.d(12);
    }
    if (c == 10)
        c = 0;
    return c == checkDigit;
}

bool chkLU(const National &v)
{
    // The first six digits mod 89 must equal the last two, read as a number.
    return v.num(1, 6) % 89 == v.num(7, 8);
}

bool chkLV(const National &v)
{
    // A first digit of 0..3 marks a personal code. Positions 1..6 are day, month and a year to
    // which 1900 is added, and the code passes when that is a real date.
    if (v.d(1) <= 3) // a personal code: a birth date, no check digit
        return realDate(1900 + int(v.num(5, 6)), int(v.num(3, 4)), int(v.num(1, 2)));
    const int r = v.weighted(1, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    // A remainder of 4 is refused. Above 4, the check is 14 - r, so 5 gives 9. Below 4, it is 3 -
    // r, so 0 gives 3.
    if (r == 4)
        return false;
    const int c = r > 4 ? 14 - r : 3 - r;
    return c == v.d(11);
}

bool chkMT(const National &v)
{
    // The first six digits as a number must exceed 100000.
    if (v.num(1, 6) <= 100000)
        return false;
    // c lies in 1..37 and is compared with the last two digits read as one number.
    const int c = 37 - v.weighted(1, {3, 4, 6, 7, 8, 9}) % 37;
    return v.num(7, 8) == c;
}

bool chkNL(const National &)
{
    return true;
}

bool chkPL(const National &v)
{
    const int r = v.weighted(1, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    // A remainder of 10 can never pass.
    return r != 10 && r == v.d(10);
}

bool chkPT(const National &v)
{
    if (v.at(1) == '0')
        return false;
    int c = 11 - v.weighted(1, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // 11 - r gives 10 or 11 for remainders 1 and 0; both become 0.
    if (c >= 10)
        c = 0;
    return c == v.d(9);
}

bool chkRO(const National &v)
{
    if (v.at(1) == '0')
        return false;
    static constexpr int weights[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    // left-padded to ten digits e1..e10; e10 is the check digit
    const int pad = 10 - v.n;
    int s = 0;
    for (int k = pad; k < 9; ++k)
        s += weights[k] * v.d(k - pad + 1);
    // c = 10s mod 11, with 10 counted as 0.
    int c = (10 * s) % 11;
    if (c == 10)
        c = 0;
    return c == v.d(v.n);
}

bool chkSE(const National &v)
{
    const int64_t suffix = v.num(11, 12);
    // The last two digits must be 01..94.
    if (suffix < 1 || suffix > 94)
        return false;
    // The odd positions 1..9 are doubled. The tenth digit brings the sum to a multiple of 10.
    const int s = luhnDouble(v.d(1)) + v.d(2) + luhnDouble(v.d(3)) + v.d(4) + luhnDouble(v.d(5)) + v.d(6) +
                  luhnDouble(v.d(7)) + v.d(8) + luhnDouble(v.d(9));
    return (10 - s % 10) % 10 == v.d(10);
}

bool chkSI(const National &v)
{
    if (v.at(1) == '0')
        return false;
    // A remainder of 0 gives 11 and is refused; 10 counts as 0.
    int c = 11 - v.weighted(1, {8, 7, 6, 5, 4, 3, 2}) % 11;
    if (c == 11)
        return false;
    if (c == 10)
        c = 0;
    return c == v.d(8);
}

bool chkSK(const National &v)
{
    // The first digit must not be 0, and the third must be one of 2, 3, 4, 7, 8, 9. The whole
    // ten-digit number must be divisible by 11.
    return v.at(1) != '0' && isOneOf(v.at(3), "234789") && v.num(1, 10) % 11 == 0;
}

struct Rule
{
    // Two letters plus the terminator of the string literal.
    char prefix[3];
    bool (*format)(const National &);
    bool (*check)(const National &);
};

constexpr Rule kRules[] = {
    {"AT", fmtAT, chkAT}, {"BE", fmtBE, chkBE}, {"BG", fmtBG, chkBG}, {"CY", fmtCY, chkCY}, {"CZ", fmtCZ, chkCZ},
    {"DE", fmt9, chkDE},  {"DK", fmt8, chkDK},  {"EE", fmt9, chkEE},  {"EL", fmt9, chkEL},  {"ES", fmtES, chkES},
    {"FI", fmt8, chkFI},  {"FR", fmtFR, chkFR}, {"GB", fmtGB, chkGB}, {"HR", fmt11, chkHR}, {"HU", fmt8, chkHU},
    {"IE", fmtIE, chkIE}, {"IT", fmt11, chkIT}, {"LT", fmtLT, chkLT}, {"LU", fmt8, chkLU},  {"LV", fmt11, chkLV},
    {"MT", fmt8, chkMT},  {"NL", fmtNL, chkNL}, {"PL", fmt10, chkPL}, {"PT", fmt9, chkPT},  {"RO", fmtRO, chkRO},
    {"SE", fmt12, chkSE}, {"SI", fmt8, chkSI},  {"SK", fmt10, chkSK},
};

// Linear scan over kRules. An unknown prefix gives nullptr, which test refuses.
const Rule *findRule(char p0, char p1)
{
    for (const Rule &r : kRules)
        if (r.prefix[0] == p0 && r.prefix[1] == p1)
            return &r;
    return nullptr;
}

enum class Prepared { Empty, Number, Refused };

// Trims and upper-cases the number into its prefix and national part.
Prepared prepare(QStringView number, char prefix[2], National &v)
{
    // For example, " sk1234567890 " becomes prefix "SK" and a national part of n = 10.
    const QStringView text = number.trimmed();
    if (text.isEmpty())
        return Prepared::Empty;
    // A single character is refused, and so is anything longer than fourteen.
    if (text.size() < 2 || text.size() > 2 + kMaxNational)
        return Prepared::Refused;
    char ascii[2 + kMaxNational];
    for (qsizetype i = 0; i < text.size(); ++i) {
        // ASCII lower case is folded directly. Other characters go through QChar::toUpper, and
        // anything still outside ASCII becomes 1, which no rule accepts.
        char16_t u = text[i].unicode();
        if (u >= 'a' && u <= 'z')
            u -= 'a' - 'A';
        else if (u >= 0x80)
            u = text[i].toUpper().unicode();
        ascii[i] = u < 0x80 ? char(u) : char(1);
    }
    prefix[0] = ascii[0];
    prefix[1] = ascii[1];
    // A two-character text leaves n at 0, and every rule's length test then fails.
    v.n = int(text.size()) - 2;
    std::memcpy(v.c, ascii + 2, size_t(v.n));
    return Prepared::Number;
}

bool isNinesOnlyPrefix(const char prefix[2])
{
    // For these prefixes only the twelve-nines number passes.
    return prefix[0] == 'Q' && (prefix[1] == 'V' || prefix[1] == 'N' || prefix[1] == 'T');
}

bool isGB(const char prefix[2])
{
    return prefix[0] == 'G' && prefix[1] == 'B';
}

bool isXI(const char prefix[2])
{
    return prefix[0] == 'X' && prefix[1] == 'I';
}

enum class Test { Format, Check };

bool test(QStringView number, bool brexit, Test which)
{
    char prefix[2];
    National v;
    switch (prepare(number, prefix, v)) {
    case Prepared::Empty:
        return true;
    case Prepared::Refused:
        return false;
    case Prepared::Number:
        break;
    }
    // These prefixes are not in kRules and are settled before the lookup.
    if (isNinesOnlyPrefix(prefix))
        return v.twelveNines();
    // For XI, twelve nines passes. Otherwise the format is GB's, and the check step accepts any
    // non-empty national part without computing a check.
    if (isXI(prefix)) {
        if (v.twelveNines())
            return true;
        return which == Test::Format ? fmtGB(v) : v.n >= 1;
    }
    // An unknown prefix is refused here, even with twelve nines.
    const Rule *rule = findRule(prefix[0], prefix[1]);
    if (!rule)
        return false;
    // Under brexit, GB is refused outright. Without it, a GB twelve-nines number gets no exemption
    // and still goes through GB's rules.
    if (isGB(prefix)) {
        if (brexit)
            return false;
    } else if (v.twelveNines()) {
        return true; // a partner whose number is missing
    }
    if (which == Test::Format)
        return rule->format(v);
    // the check digits are computed only on a number of the right shape
    return rule->format(v) && rule->check(v);
}

} // namespace

// An empty or blank text passes.
bool IsPartnerIdFormat(QStringView number, bool brexit)
{
    return test(number, brexit, Test::Format);
}

bool IsPartnerIdValid(QStringView number, bool brexit)
{
    return test(number, brexit, Test::Check);
}

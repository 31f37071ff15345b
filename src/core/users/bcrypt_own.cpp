/*
 * Hashes a key with bcrypt on a Blowfish implemented here: the initial P and S tables are computed
 * from pi on first use, the salt and key are mixed in by the key schedule, which then repeats with
 * key and salt alone 2^cost times, and the 24-byte magic text is enciphered 64 times with the
 * resulting tables. Salt and hash use bcrypt's base-64 alphabet kAlphabet, both when the setting's
 * salt is decoded and when the result is encoded.
 */
#include "users/bcrypt_own.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <stdexcept>

namespace {

// p holds the 18 subkeys and s the four 256-word S-boxes; each hash works on its own copy of the
// initial tables.
struct BlowfishState
{
    std::array<uint32_t, 18> p;
    std::array<std::array<uint32_t, 256>, 4> s;
};

// Blowfish starts from the hexadecimal digits of pi: 18 + 1024 words after the point. They are computed
// once with Machin's formula, pi = 16 atan(1/5) - 4 atan(1/239), in fixed point, rather than typed in.
void addArctanInverse(BIGNUM *sum, unsigned long x, int multiplier, int bits, BN_CTX *)
{
    // atan(1/x) * 2^bits = sum over k of (-1)^k * 2^bits / ((2k+1) x^(2k+1))
    BIGNUM *power = BN_new();
    BIGNUM *term = BN_new();
    // power starts at 2^bits / x and is divided by x*x each step, so it holds 2^bits / x^(2k+1);
    // the loop stops once that reaches zero, when every further term would be below one unit.
    BN_one(power);
    BN_lshift(power, power, bits);
    BN_div_word(power, x);
    for (unsigned long k = 0; !BN_is_zero(power); ++k) {
        BN_copy(term, power);
        BN_div_word(term, 2 * k + 1);
        BN_mul_word(term, static_cast<BN_ULONG>(multiplier));
        // Even k adds and odd k subtracts; the multiplier is Machin's 16 or 4.
        if (k % 2 == 0)
            BN_add(sum, sum, term);
        else
            BN_sub(sum, sum, term);
        BN_div_word(power, x * x);
    }
    BN_free(power);
    BN_free(term);
}

BlowfishState computeInitialState()
{
    constexpr int words = 18 + 4 * 256;
    constexpr int fractionBits = 32 * words;
    // 1042 words make 33344 fraction bits; the 64 extra bits absorb the truncation of each
    // division and are shifted off at the end.
    constexpr int bits = fractionBits + 64; // guard bits against the truncation of the series
    BN_CTX *ctx = BN_CTX_new();
    BIGNUM *pi = BN_new();
    BN_zero(pi);
    addArctanInverse(pi, 5, 16, bits, ctx);
    BIGNUM *minus = BN_new();
    BN_zero(minus);
    addArctanInverse(minus, 239, 4, bits, ctx);
    BN_sub(pi, pi, minus);
    BN_rshift(pi, pi, 64); // pi * 2^fractionBits
    // Drop the integer part 3.
    BIGNUM *three = BN_new();
    BN_set_word(three, 3);
    BN_lshift(three, three, fractionBits);
    BN_sub(pi, pi, three);
    std::array<unsigned char, fractionBits / 8> bytes{};
    // The 4168 bytes are written big-endian with leading zero bytes, so byte 0 always starts the
    // fraction.
    BN_bn2binpad(pi, bytes.data(), static_cast<int>(bytes.size()));
    BN_free(pi);
    BN_free(minus);
    BN_free(three);
    BN_CTX_free(ctx);

    BlowfishState state{};
    auto word = [&bytes](int i) {
        return uint32_t(bytes[4 * i]) << 24 | uint32_t(bytes[4 * i + 1]) << 16 | uint32_t(bytes[4 * i + 2]) << 8 |
               uint32_t(bytes[4 * i + 3]);
    };
    for (int i = 0; i < 18; ++i)
        state.p[i] = word(i);
    for (int box = 0; box < 4; ++box)
        for (int i = 0; i < 256; ++i)
            state.s[box][i] = word(18 + box * 256 + i);
    // Well-known first and last words of the tables.
    if (state.p[0] != 0x243F6A88u || state.p[17] != 0x8979FB1Bu || state.s[0][0] != 0xD1310BA6u ||
        state.s[3][255] != 0x3AC372E6u)
        throw std::runtime_error("Blowfish tables could not be computed");
    return state;
}

const BlowfishState &initialState()
{
    static std::once_flag once;
    static BlowfishState state;
    // call_once runs the computation a single time even when first calls race; if it throws, a
    // later call tries again.
    std::call_once(once, [] { state = computeInitialState(); });
    return state;
}

inline uint32_t f(const BlowfishState &c, uint32_t x)
{
    return ((c.s[0][x >> 24] + c.s[1][(x >> 16) & 0xff]) ^ c.s[2][(x >> 8) & 0xff]) + c.s[3][x & 0xff];
}

void encipher(const BlowfishState &c, uint32_t &xl, uint32_t &xr)
{
    uint32_t l = xl ^ c.p[0];
    uint32_t r = xr;
    // Sixteen rounds, two per iteration, using p[1] to p[16]; the closing lines swap the halves
    // back and apply p[17].
    for (int i = 1; i <= 16; i += 2) {
        r ^= f(c, l) ^ c.p[i];
        l ^= f(c, r) ^ c.p[i + 1];
    }
    xl = r ^ c.p[17];
    xr = l;
}

// Reads four bytes big-endian, wrapping j to 0 at the end: a 3-byte buffer "abc" gives "abca",
// then "bcab". length must be above zero, since the wrap still reads data[0].
uint32_t streamWord(const unsigned char *data, size_t length, size_t &j)
{
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
        if (j >= length)
            j = 0;
        w = (w << 8) | data[j++];
    }
    return w;
}

// The key schedule with a salt (data) or without (data empty).
void expandState(BlowfishState &c, const unsigned char *data, size_t dataLength, const unsigned char *key,
                 size_t keyLength)
{
    size_t j = 0;
    for (auto &p : c.p)
        p ^= streamWord(key, keyLength, j);
    j = 0;
    uint32_t l = 0, r = 0;
    auto next = [&](uint32_t &a, uint32_t &b) {
        // With a salt, each block is first XORed with the next 8 salt bytes, so a 16-byte salt
        // repeats every two blocks.
        if (dataLength) {
            l ^= streamWord(data, dataLength, j);
            r ^= streamWord(data, dataLength, j);
        }
        encipher(c, l, r);
        a = l;
        b = r;
    };
    // Each enciphered block overwrites the next two table words, so later blocks already use the
    // changed tables.
    for (size_t i = 0; i < c.p.size(); i += 2)
        next(c.p[i], c.p[i + 1]);
    for (auto &box : c.s)
        for (size_t i = 0; i < box.size(); i += 2)
            next(box[i], box[i + 1]);
}

char charAt(const QByteArray &text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text.at(i) : '\0';
}

const char kAlphabet[] = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Three bytes become four characters, and a trailing partial group gives one character more than
// its bytes: 16 bytes give 22 characters, 23 bytes give 31.
QByteArray encode(const unsigned char *data, size_t length)
{
    QByteArray out;
    for (size_t i = 0; i < length; i += 3) {
        const unsigned c1 = data[i];
        out += kAlphabet[c1 >> 2];
        unsigned c = (c1 & 0x03) << 4;
        if (i + 1 >= length) {
            out += kAlphabet[c];
            break;
        }
        const unsigned c2 = data[i + 1];
        out += kAlphabet[c | (c2 >> 4)];
        c = (c2 & 0x0f) << 2;
        if (i + 2 >= length) {
            out += kAlphabet[c];
            break;
        }
        const unsigned c3 = data[i + 2];
        out += kAlphabet[c | (c3 >> 6)];
        out += kAlphabet[c3 & 0x3f];
    }
    return out;
}

// charAt gives '\0' past the end, which value() rejects, so a short text fails instead of reading
// beyond it; 22 characters fill 16 bytes, the last group using only two characters.
bool decode(const QByteArray &text, unsigned char *out, size_t length)
{
    auto value = [](char ch) -> int {
        const char *at = std::strchr(kAlphabet, ch);
        return ch && at ? int(at - kAlphabet) : -1;
    };
    size_t o = 0;
    for (qsizetype i = 0; o < length; i += 4) {
        const int c1 = value(charAt(text, i)), c2 = value(charAt(text, i + 1));
        if (c1 < 0 || c2 < 0)
            return false;
        out[o++] = static_cast<unsigned char>((c1 << 2) | ((c2 & 0x30) >> 4));
        if (o >= length)
            break;
        const int c3 = value(charAt(text, i + 2));
        if (c3 < 0)
            return false;
        out[o++] = static_cast<unsigned char>(((c2 & 0x0f) << 4) | ((c3 & 0x3c) >> 2));
        if (o >= length)
            break;
        const int c4 = value(charAt(text, i + 3));
        if (c4 < 0)
            return false;
        out[o++] = static_cast<unsigned char>(((c3 & 0x03) << 6) | c4);
    }
    return true;
}

} // namespace

QByteArray OwnBcrypt(const QByteArray &key, const QByteArray &setting)
{
    // "$2" [minor] "$" NN "$" salt(22)
    if (!setting.startsWith("$2"))
        return {};
    qsizetype at = 2;
    char minor = 0;
    // "$2a$10$" gives minor 'a' and moves at to 3; "$2$10$" leaves minor 0 and at at 2, so at
    // always points at the '$' before the cost digits.
    if (charAt(setting, at) != '$')
        minor = charAt(setting, at++);
    if (charAt(setting, at) != '$' || setting.size() < at + 4 + 22 || charAt(setting, at + 3) != '$')
        return {};
    const QByteArray costText = setting.mid(at + 1, 2);
    bool ok = false;
    const int cost = costText.toInt(&ok);
    if (!ok || cost < 4 || cost > 31)
        return {};
    unsigned char salt[16];
    if (!decode(setting.mid(at + 4, 22), salt, sizeof salt))
        return {};

    // The key with its terminating zero byte from version "a" on; at most 72 bytes.
    QByteArray keyBytes = key;
    // An empty key gets the zero byte as well, which keeps its length above zero for streamWord.
    if (minor >= 'a' || keyBytes.isEmpty())
        keyBytes.append('\0');
    if (keyBytes.size() > 72)
        keyBytes.truncate(72);
    const auto *k = reinterpret_cast<const unsigned char *>(keyBytes.constData());
    const size_t kl = static_cast<size_t>(keyBytes.size());

    BlowfishState state = initialState();
    expandState(state, salt, sizeof salt, k, kl);
    // A 64-bit counter keeps the 2^31 rounds of cost 31 representable; cost 4 gives 16 rounds.
    for (uint64_t round = 0, rounds = uint64_t(1) << cost; round < rounds; ++round) {
        expandState(state, nullptr, 0, k, kl);
        expandState(state, nullptr, 0, salt, sizeof salt);
    }
    static const unsigned char magic[] = "OrpheanBeholderScryDoubt";
    uint32_t words[6];
    size_t j = 0;
    for (auto &w : words)
        w = streamWord(magic, 24, j);
    for (int i = 0; i < 64; ++i)
        for (int w = 0; w < 6; w += 2)
            encipher(state, words[w], words[w + 1]);
    unsigned char out[24];
    for (int i = 0; i < 6; ++i) {
        out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
    // setting.left(at + 4) keeps "$2a$10$" (7 characters), and 22 salt plus 31 hash characters
    // make 60; the salt is re-encoded from its bytes, so the unused low bits of its last character
    // come out as zero.
    QByteArray result = setting.left(at + 4) + encode(salt, sizeof salt) + encode(out, 23);
    OPENSSL_cleanse(&state, sizeof state);
    OPENSSL_cleanse(keyBytes.data(), static_cast<size_t>(keyBytes.size()));
    return result;
}

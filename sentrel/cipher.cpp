#include "sentrel/cipher.h"

#include "platform/base/gbk.h"

#include <cstring>

namespace libsentrel {

namespace {

// The tables of FIPS 46 as published: entries count bits from 1, the most
// significant bit of the first byte.
constexpr int kPc1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr int kPc2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr int kIp[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr int kIpInverse[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr int kE[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,
    8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25,
    24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr int kP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr int kS[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

template <std::size_t N>
std::string permuted(const std::string &bits, const int (&table)[N])
{
    std::string out(N, '0');
    for (std::size_t i = 0; i < N; ++i)
        out[i] = bits[std::size_t(table[i] - 1)];
    return out;
}

std::string rotated_left(const std::string &half, int by)
{
    return half.substr(std::size_t(by)) + half.substr(0, std::size_t(by));
}

// Bits of up to 8 bytes, most significant first; missing bytes count as zero.
std::string byte_bits(const char *bytes, qsizetype length)
{
    std::string bits(64, '0');
    for (qsizetype i = 0; i < 8 && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        for (int b = 0; b < 8; ++b)
            bits[std::size_t(i * 8 + b)] = (byte >> (7 - b)) & 1 ? '1' : '0';
    }
    return bits;
}

constexpr qsizetype kCipherCapacity = qsizetype(DesCipher::maxBlocks) * 8;

} // namespace

void DesCipher::set_key(const QByteArray &key)
{
    const Bits selected = permuted(byte_bits(key.constData(), key.size()), kPc1);
    make_subkeys(selected.substr(0, 28), selected.substr(28));
}

void DesCipher::make_subkeys(Bits left, Bits right)
{
    for (int round = 0; round < 16; ++round) {
        left = rotated_left(left, kShifts[round]);
        right = rotated_left(right, kShifts[round]);
        subkeys[std::size_t(round)] = permuted(left + right, kPc2);
    }
}

DesCipher::Bits DesCipher::block_bits(const char *bytes, int length) const
{
    return permuted(byte_bits(bytes, length), kIp);
}

DesCipher::Bits DesCipher::block_bits_from_hex(const char *hex) const
{
    // A character that is not a hex digit adds no bits: the following digits move
    // up and the end is filled with zero bits. Stored values were read this way.
    Bits bits;
    for (int i = 0; i < 16; ++i)
        bits += hex_digit_bits(hex[i]);
    bits.resize(64, '0');
    return permuted(bits, kIp);
}

DesCipher::Bits DesCipher::expand_bits(const Bits &right)
{
    return permuted(right, kE);
}

DesCipher::Bits DesCipher::xor_bits(const Bits &a, const Bits &b, std::size_t length)
{
    Bits out(length, '0');
    for (std::size_t i = 0; i < length; ++i)
        out[i] = bit_char(is_one(a[i]) != is_one(b[i]));
    return out;
}

DesCipher::Bits DesCipher::substitute_bits(const Bits &bits48)
{
    Bits out;
    out.reserve(32);
    for (std::size_t box = 0; box < 8; ++box) {
        const char *group = bits48.data() + box * 6;
        const int row = (is_one(group[0]) ? 2 : 0) + (is_one(group[5]) ? 1 : 0);
        int column = 0;
        for (int i = 1; i <= 4; ++i)
            column = column * 2 + (is_one(group[i]) ? 1 : 0);
        out += nibble_bits(kS[box][row][column]);
    }
    return out;
}

DesCipher::Bits DesCipher::permute_bits(const Bits &bits32)
{
    return permuted(bits32, kP);
}

void DesCipher::feistel_round(Bits &left, Bits &right, const Bits &subkey) const
{
    const Bits mixed = permute_bits(substitute_bits(xor_bits(expand_bits(right), subkey, 48)));
    Bits next = xor_bits(left, mixed, 32);
    left = right;
    right = std::move(next);
}

DesCipher::Bits DesCipher::run_rounds(const Bits &permuted_block, bool decrypting) const
{
    Bits left = permuted_block.substr(0, 32);
    Bits right = permuted_block.substr(32);
    for (int round = 0; round < 16; ++round)
        feistel_round(left, right, subkeys[std::size_t(decrypting ? 15 - round : round)]);
    return permuted(right + left, kIpInverse);
}

QByteArray DesCipher::bits_to_bytes(const Bits &bits64)
{
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i) {
        int value = 0;
        for (int b = 0; b < 8; ++b)
            value = value * 2 + (is_one(bits64[std::size_t(i * 8 + b)]) ? 1 : 0);
        bytes[i] = char(value);
    }
    return bytes;
}

QByteArray DesCipher::bits_to_hex(const Bits &bits64)
{
    return bits_to_bytes(bits64).toHex();
}

DesCipher::Bits DesCipher::hex_digit_bits(char digit)
{
    const char c = (digit >= 'A' && digit <= 'Z') ? char(digit - 'A' + 'a') : digit;
    if (c >= '0' && c <= '9')
        return nibble_bits(c - '0');
    if (c >= 'a' && c <= 'f')
        return nibble_bits(c - 'a' + 10);
    return {};
}

DesCipher::Bits DesCipher::nibble_bits(int value)
{
    return {bit_char(value & 8), bit_char(value & 4), bit_char(value & 2), bit_char(value & 1)};
}

void DesCipher::encrypt_block(const char *bytes, int length)
{
    const QByteArray hex = bits_to_hex(run_rounds(block_bits(bytes, length), false));
    std::memcpy(block_hex.data(), hex.constData(), block_hex.size());
}

void DesCipher::decrypt_block(const char *hex)
{
    const QByteArray bytes = bits_to_bytes(run_rounds(block_bits_from_hex(hex), true));
    std::memcpy(block_bytes.data(), bytes.constData(), block_bytes.size());
}

QByteArray DesCipher::pad_block(const char *bytes, qsizetype length)
{
    QByteArray block(bytes, length);
    block.append(8 - length, '\0');   // zero bytes, not the digit '0'
    return block;
}

bool DesCipher::encrypt_text(const char *text, qsizetype length)
{
    if (length > kCipherCapacity)
        return false;
    const qsizetype blocks = length <= 8 ? 1 : (length + 7) / 8;
    cipher_text.clear();
    cipher_text.reserve(blocks * 16);
    for (qsizetype i = 0; i < blocks; ++i) {
        const qsizetype taken = qMin<qsizetype>(8, qMax<qsizetype>(0, length - i * 8));
        const QByteArray block = pad_block(text + i * 8, taken);
        encrypt_block(block.constData());
        cipher_text.append(block_hex.data(), block_hex.size());
    }
    return true;
}

bool DesCipher::decrypt_text(const char *hex, qsizetype length)
{
    if (length > kCipherCapacity * 2)
        return false;
    if (length < 16 || length % 16 != 0) {
        plain_text = lengthMessage();
        return true;
    }
    plain_text.clear();
    plain_text.reserve(length / 2 + 1);
    for (qsizetype i = 0; i < length / 16; ++i) {
        decrypt_block(hex + i * 16);
        plain_text.append(block_bytes.data(), block_bytes.size());
    }
    end_plain_text();
    return true;
}

void DesCipher::end_plain_text()
{
    plain_text.append('\0');
}

QByteArray DesCipher::decrypted_text() const
{
    const qsizetype end = plain_text.indexOf('\0');
    return end < 0 ? plain_text : plain_text.left(end);
}

QByteArray DesCipher::lengthMessage()
{
    return gbk::encode(u"待解密字符长度必须为16的倍数！");
}

namespace {

QByteArray as_text(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

// The three cipher objects of one call: key1, key2, key1.
struct Stages
{
    DesCipher first, second, third;

    explicit Stages(const CipherKeys &keys)
    {
        first.set_key(keys.key1);
        second.set_key(keys.key2);
        third.set_key(keys.key1);
    }
};

} // namespace

bool triple_encrypt(const QByteArray &text, const CipherKeys &keys, QByteArray &hex)
{
    const QByteArray plain = as_text(text);
    Stages stages(keys);
    if (!stages.first.encrypt_text(plain.constData(), plain.size()))
        return false;
    const QByteArray h1 = stages.first.encrypted_text();
    if (!stages.second.decrypt_text(h1.constData(), h1.size()))
        return false;
    const QByteArray middle = stages.second.decrypted_text();
    if (!stages.third.encrypt_text(middle.constData(), middle.size()))
        return false;
    hex = stages.third.encrypted_text();
    return true;
}

bool triple_decrypt(const QByteArray &hex, const CipherKeys &keys, QByteArray &text)
{
    const QByteArray digits = as_text(hex);
    Stages stages(keys);
    if (!stages.first.decrypt_text(digits.constData(), digits.size()))
        return false;
    const QByteArray p1 = stages.first.decrypted_text();
    if (!stages.second.encrypt_text(p1.constData(), p1.size()))
        return false;
    const QByteArray h2 = stages.second.encrypted_text();
    if (!stages.third.decrypt_text(h2.constData(), h2.size()))
        return false;
    text = stages.third.decrypted_text();
    return true;
}

bool survives_triple_cipher(const QByteArray &text, const CipherKeys &keys)
{
    QByteArray hex, back;
    return triple_encrypt(text, keys, hex) && triple_decrypt(hex, keys, back)
        && back == as_text(text);
}

} // namespace libsentrel

#pragma once

#include <QByteArray>

#include <array>
#include <string>

// The library's DES cipher and its three-stage text cipher. Every value in the
// password vault passes through triple_encrypt, and lookups compare freshly
// enciphered texts with stored ones, so the output here is stored data: the same
// text and keys must always give the same digits, zero filling and middle-stage
// cut included.
namespace libsentrel {

// DES (FIPS 46) in electronic-codebook mode on 8-byte blocks, one object per key.
// Bits are held as the characters '0' and '1', one per bit, as the stored
// vault values were made.
class DesCipher
{
public:
    // encrypt_text and decrypt_text handle at most this many blocks (4088 bytes
    // of text, 8176 hex digits); larger inputs are refused, nothing is filled.
    static constexpr int maxBlocks = 511;

    // Only the first 8 bytes act; missing bytes count as zero.
    void set_key(const QByteArray &key);

    // Zero-fills a short last block (one zero block for the empty text) and
    // gives 16 lowercase hex digits per block. False over capacity.
    bool encrypt_text(const char *text, qsizetype length);
    QByteArray encrypted_text() const { return cipher_text; }

    // A length that is not a positive multiple of 16 gives the fixed length
    // message as the result instead; false only over capacity.
    bool decrypt_text(const char *hex, qsizetype length);
    // The deciphered bytes read as a text: they end at the first zero byte.
    QByteArray decrypted_text() const;

    // length < 8: the missing bytes count as zero.
    void encrypt_block(const char *bytes, int length = 8);
    QByteArray encrypted_block() const { return QByteArray(block_hex.data(), block_hex.size()); }
    // Exactly 16 characters are read; characters that are not hex digits give no bits.
    void decrypt_block(const char *hex);
    QByteArray decrypted_block() const { return QByteArray(block_bytes.data(), block_bytes.size()); }

    // The result of decrypt_text for a text of wrong length, in GBK.
    static QByteArray lengthMessage();

private:
    using Bits = std::string;   // '0'/'1' characters

    Bits block_bits(const char *bytes, int length) const;
    Bits block_bits_from_hex(const char *hex) const;
    void make_subkeys(Bits left, Bits right);
    void feistel_round(Bits &left, Bits &right, const Bits &subkey) const;
    Bits run_rounds(const Bits &permuted, bool decrypting) const;
    static Bits expand_bits(const Bits &right);
    static Bits xor_bits(const Bits &a, const Bits &b, std::size_t length);
    static Bits substitute_bits(const Bits &bits48);
    static Bits permute_bits(const Bits &bits32);
    static QByteArray bits_to_bytes(const Bits &bits64);
    static QByteArray bits_to_hex(const Bits &bits64);
    static Bits hex_digit_bits(char digit);
    static Bits nibble_bits(int value);
    static bool is_one(char c) { return c == '1'; }
    static char bit_char(bool bit) { return bit ? '1' : '0'; }
    static QByteArray pad_block(const char *bytes, qsizetype length);
    void end_plain_text();

    std::array<Bits, 16> subkeys;
    std::array<char, 16> block_hex{};
    std::array<char, 8> block_bytes{};
    QByteArray cipher_text;
    QByteArray plain_text;
};

// The two key texts of the library's settings.
struct CipherKeys
{
    QByteArray key1;
    QByteArray key2;
};

// E(key1), D(key2), E(key1) in three stages, the middle value read as a text
// (it ends at its first zero byte). texts are read up to their first zero byte.
// False, with hex untouched, when a stage would go over the cipher's capacity.
bool triple_encrypt(const QByteArray &text, const CipherKeys &keys, QByteArray &hex);
bool triple_decrypt(const QByteArray &hex, const CipherKeys &keys, QByteArray &text);

// True when triple_decrypt gives text back: its middle stage keeps no zero byte.
bool survives_triple_cipher(const QByteArray &text, const CipherKeys &keys);

} // namespace libsentrel

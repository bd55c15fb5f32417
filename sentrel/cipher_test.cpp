#include "sentrel/cipher.h"

#include "platform/base/gbk.h"

#include <gtest/gtest.h>

namespace libsentrel {
namespace {

struct KnownAnswer
{
    const char *key;
    const char *plain;
    const char *cipher;
};

// Known-answer rows of FIPS 81 and SP 800-17 (variable plaintext, variable key,
// permutation and substitution tables) and the textbook example key.
const KnownAnswer kKnownAnswers[] = {
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
    {"0101010101010101", "0000000000000001", "166b40b44aba4bd6"},
    {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
    {"4001010101010101", "0000000000000000", "0eec1487dd8c26d5"},
    {"0101010101010180", "0000000000000000", "9cc62df43b6eed74"},
    {"1046913489980131", "0000000000000000", "88d55e54f54c97b4"},
    {"7ca110454a1a6e57", "01a1d6d039776742", "690f5b0d9a26939b"},
    {"0131d9619dc1376e", "5cd54ca83def57da", "7a389d10354bd271"},
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},   // "Now is t"
};

DesCipher keyed(const QByteArray &key)
{
    DesCipher des;
    des.set_key(key);
    return des;
}

TEST(DesCipher, KnownAnswerBlocks)
{
    for (const KnownAnswer &row : kKnownAnswers) {
        SCOPED_TRACE(row.key + std::string(" ") + row.plain);
        DesCipher des = keyed(QByteArray::fromHex(row.key));
        des.encrypt_block(QByteArray::fromHex(row.plain).constData());
        EXPECT_EQ(des.encrypted_block(), QByteArray(row.cipher));
        des.decrypt_block(row.cipher);
        EXPECT_EQ(des.decrypted_block().toHex(), QByteArray(row.plain));
    }
}

TEST(DesCipher, EcbTextOfFips81)
{
    DesCipher des = keyed(QByteArray::fromHex("0123456789abcdef"));
    const QByteArray text = "Now is the time for all ";
    ASSERT_TRUE(des.encrypt_text(text.constData(), text.size()));
    EXPECT_EQ(des.encrypted_text(), "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53");
}

TEST(DesCipher, OnlyTheFirstEightKeyBytesWithoutParityAct)
{
    const QByteArray text = "vault";
    auto digits = [&](const QByteArray &key) {
        DesCipher des = keyed(key);
        des.encrypt_text(text.constData(), text.size());
        return des.encrypted_text();
    };
    EXPECT_EQ(digits("abc"), digits(QByteArray("abc\0\0\0\0\0", 8)));
    EXPECT_EQ(digits("abcdefgh12"), digits("abcdefghzz"));
    // Flipping the least significant bit of every key byte changes nothing.
    EXPECT_EQ(digits("abcdefgh"), digits("`cbedgfi"));
    EXPECT_NE(digits("abcdefgh"), digits("abcdefgj"));
}

TEST(DesCipher, TextLengthsAndZeroFilling)
{
    struct Case { qsizetype bytes; qsizetype digits; };
    const Case cases[] = {{0, 16}, {1, 16}, {8, 16}, {9, 32}, {16, 32}, {17, 48}};
    DesCipher des = keyed("edisvault1");
    const QByteArray source(17, 'x');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(des.encrypt_text(source.constData(), c.bytes));
        const QByteArray hex = des.encrypted_text();
        EXPECT_EQ(hex.size(), c.digits);
        ASSERT_TRUE(des.decrypt_text(hex.constData(), hex.size()));
        EXPECT_EQ(des.decrypted_text(), source.left(c.bytes));
    }
    // The filling is zero bytes, not the digit '0'.
    des.encrypt_text("", 0);
    const QByteArray empty = des.encrypted_text();
    des.encrypt_block(QByteArray(8, '\0').constData());
    EXPECT_EQ(empty, des.encrypted_block());
}

TEST(DesCipher, DecipheredTextEndsAtItsFirstZeroByte)
{
    DesCipher des = keyed("edisvault1");
    const QByteArray text("ab\0cdefghij", 11);
    des.encrypt_text(text.constData(), text.size());
    const QByteArray hex = des.encrypted_text();
    des.decrypt_text(hex.constData(), hex.size());
    EXPECT_EQ(des.decrypted_text(), "ab");
}

TEST(DesCipher, UppercaseAndStrayCharactersInDigits)
{
    DesCipher des = keyed("edisvault1");
    des.decrypt_block("85e813540f0ab405");
    const QByteArray lower = des.decrypted_block();
    des.decrypt_block("85E813540F0AB405");
    EXPECT_EQ(des.decrypted_block(), lower);

    // A character that is no hex digit gives no bits; the rest move up and the
    // end fills with zero bits.
    des.decrypt_block("x85e813540f0ab40");
    const QByteArray shifted = des.decrypted_block();
    des.decrypt_block("85e813540f0ab400");
    EXPECT_EQ(shifted, des.decrypted_block());
}

TEST(DesCipher, WrongCipherLengthGivesTheLengthMessage)
{
    DesCipher des = keyed("edisvault1");
    const QByteArray digits(24, 'a');
    for (qsizetype n : {0, 15, 17, 24}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(des.decrypt_text(digits.constData(), n));
        EXPECT_EQ(des.decrypted_text(), gbk::encode(u"待解密字符长度必须为16的倍数！"));
    }
}

TEST(DesCipher, RefusesInputsOverCapacity)
{
    DesCipher des = keyed("edisvault1");
    const QByteArray text(4089, 'p');
    EXPECT_TRUE(des.encrypt_text(text.constData(), 4088));
    const QByteArray full = des.encrypted_text();
    EXPECT_EQ(full.size(), 8176);
    EXPECT_FALSE(des.encrypt_text(text.constData(), 4089));
    EXPECT_EQ(des.encrypted_text(), full);

    EXPECT_TRUE(des.decrypt_text(full.constData(), full.size()));
    const QByteArray over = full + QByteArray(16, '0');
    EXPECT_FALSE(des.decrypt_text(over.constData(), over.size()));
}

const CipherKeys kKeys{"edisvault1", "edissecure"};

TEST(TripleCipher, RoundTripsUnlessTheMiddleStageIsCut)
{
    // Where the middle value has no zero byte the digits are those of an
    // independent two-key EDE implementation over the zero-filled text. Where it
    // has one, only the bytes before it reach the third stage (the middle value
    // of "pw8" is 72 8c d6 64 00 dd f9 92) and the text cannot come back; stored
    // vault values were made this way, so the digits must stay exactly these.
    struct Case { QByteArray text; const char *hex; bool comesBack; };
    const Case cases[] = {
        {"", "8cdd6176bfc54bd6", true},
        {"hello", "224b65bb649eb46d", true},
        {"12345678", "9f8190cc673b1a7f", true},
        {"correct horse battery staple",
         "7b8346990f76fd0b91bd47d01605234718e83d843d56aaf4ced4d41c44083d88", true},
        {gbk::encode(u"密码"), "b99a838830bfde74", true},
        {"pw8", "df0d5f8da909990a", false},
        {"a longer password 9", "01ce06f1b97d37da07ab5c36a3b8479c", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray hex, back;
        ASSERT_TRUE(triple_encrypt(c.text, kKeys, hex));
        EXPECT_EQ(hex, QByteArray(c.hex));
        ASSERT_TRUE(triple_decrypt(hex, kKeys, back));
        EXPECT_EQ(back == c.text, c.comesBack);
        EXPECT_EQ(survives_triple_cipher(c.text, kKeys), c.comesBack);
    }
}

TEST(TripleCipher, ReadsTextsUpToTheirTerminator)
{
    QByteArray a, b;
    ASSERT_TRUE(triple_encrypt(QByteArray("hello\0world", 11), kKeys, a));
    ASSERT_TRUE(triple_encrypt("hello", kKeys, b));
    EXPECT_EQ(a, b);
}

TEST(TripleCipher, RefusesTextsOverCapacity)
{
    QByteArray hex = "unchanged";
    EXPECT_FALSE(triple_encrypt(QByteArray(4089, 'p'), kKeys, hex));
    EXPECT_EQ(hex, "unchanged");
    QByteArray text = "unchanged";
    EXPECT_FALSE(triple_decrypt(QByteArray(8192, '0'), kKeys, text));
    EXPECT_EQ(text, "unchanged");
}

} // namespace
} // namespace libsentrel

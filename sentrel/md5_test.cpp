#include "sentrel/md5.h"

#include <gtest/gtest.h>

namespace libsentrel {
namespace {

TEST(Md5Hex, TestSuiteOfRfc1321)
{
    struct Case { const char *text; const char *digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(md5_hex(c.text), QByteArray(c.digest));
    }
}

TEST(Md5Hex, ReadsUpToTheTerminatorAndKeepsCase)
{
    EXPECT_EQ(md5_hex(QByteArray("abc\0def", 7)), md5_hex("abc"));
    EXPECT_NE(md5_hex("Secret"), md5_hex("secret"));
}

} // namespace
} // namespace libsentrel

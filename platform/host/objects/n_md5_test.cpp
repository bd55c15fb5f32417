#include "platform/host/objects/n_md5.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Md5, DigestsTheTextsGbkBytes)
{
    struct Case { const char *text; const char *digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // 中文 in GBK is D6 D0 CE C4.
        {"中文", "bcce109775e8e1972e9f5fcda3e12895"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(n_md5().of_compute(QString::fromUtf8(c.text)), QString::fromLatin1(c.digest)) << c.text;
}

} // namespace
} // namespace host

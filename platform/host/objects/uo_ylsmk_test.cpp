#include "platform/host/objects/uo_ylsmk.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

namespace {

TEST(CardReader, CardTextBecomesTheVisitCardNumberOnceAndForAll)
{
    struct Case
    {
        const char *card;
        const char *number;
        int answer;
    } cases[] = {
        {"0012345678", "0012345678", 1},
        {"  0012345678 ", "0012345678", 1},
        {";0012345678?", "0012345678", 1},
        {"%0012345678?", "0012345678", 1},
        {";0012345678=4912?", "0012345678", 1},
        {";?", "", 0},
        {"", "", 0},
    };
    const host::uo_ylsmk luo_ylsmk;
    for (const Case &c : cases) {
        QString text = QString::fromLatin1(c.card);
        EXPECT_EQ(luo_ylsmk.uf_jzkhcl(text), c.answer) << c.card;
        EXPECT_EQ(text, QString::fromLatin1(c.number)) << c.card;
        luo_ylsmk.uf_jzkhcl(text);
        EXPECT_EQ(text, QString::fromLatin1(c.number)) << c.card << ": the dialog converts a read number again";
    }
}

TEST(CardReader, WithoutAReaderTheUserIsToldAndNothingIsRead)
{
    rt::testing::FakeServices services;
    const host::uo_ylsmk luo_ylsmk;
    EXPECT_EQ(luo_ylsmk.uf_readctk(), "");
    EXPECT_EQ(luo_ylsmk.uf_readylsmk(), "");
    ASSERT_EQ(services.messageBox.shown.size(), 2);
    EXPECT_TRUE(services.messageBox.shown[0].text.contains("磁卡读卡器"));
    EXPECT_TRUE(services.messageBox.shown[1].text.contains("市民卡读卡器"));
}

} // namespace

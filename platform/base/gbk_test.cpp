/*
 * Checks the GBK functions against known bytes and against each other: encoding together with
 * length, decoding back, and both comparisons against memcmp over the encoded texts. The narrow
 * literals must be UTF-8, as QString::fromUtf8 and compareUtf8 read them so.
 */
#include "platform/base/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

TEST(Gbk, EncodesKnownCharacters)
{
    struct Case { const char *text; QByteArray bytes; };
    const Case cases[] = {
        {"", QByteArray()},
        {"JZZX", "JZZX"},
        {"急诊", QByteArray("\xBC\xB1\xD5\xEF")},
        {"Ⅰ级", QByteArray("\xA2\xF1\xBC\xB6")},
        {"a😀b", QByteArray("a?b")},   // outside GBK: stored as '?'
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(gbk::encode(text), c.bytes) << c.text;
        // byteLength() counts without encoding, so it has to agree with encode(): the emoji is two
        // UTF-16 units but one '?', which makes "a😀b" three bytes.
        EXPECT_EQ(gbk::byteLength(text), c.bytes.size()) << c.text;
    }
}

TEST(Gbk, DecodeRoundTripsAndRepairsCutText)
{
    const QString text = QString::fromUtf8("统一账户安全认证 ABC 123");
    EXPECT_EQ(gbk::decode(gbk::encode(text)), text);
    // A text cut after a lead byte loses only the half character.
    QByteArray cut = gbk::encode(QString::fromUtf8("急诊"));
    // Leaves BC B1 D5, which is 急 whole and the lead byte of 诊.
    cut.chop(1);
    EXPECT_EQ(gbk::decode(cut), QString::fromUtf8("急"));
}

TEST(Gbk, CompareMatchesByteOrderOfEncodedText)
{
    const char *words[] = {"", "A", "a", "AB", "急诊", "急", "内科", "外科", "儿科",
                           "Ⅰ级", "Ⅱ级", "z", "中医", "~", "眼科", "骨科"};
    for (const char *x : words) {
        // Pairs are taken in both orders and each word also with itself, so a wrong sign or a
        // missed equality shows.
        for (const char *y : words) {
            const QString a = QString::fromUtf8(x);
            const QString b = QString::fromUtf8(y);
            const QByteArray ea = gbk::encode(a);
            const QByteArray eb = gbk::encode(b);
            // Only the sign of memcmp means anything, hence the clamp. A tie over the common
            // length is then settled by size, the shorter first.
            const int expected = std::clamp(
                std::memcmp(ea.constData(), eb.constData(), std::min(ea.size(), eb.size())), -1, 1);
            const int bytes = expected != 0 ? expected
                                            : (ea.size() < eb.size() ? -1 : ea.size() > eb.size());
            EXPECT_EQ(std::clamp(gbk::compare(a, b), -1, 1), bytes) << x << " vs " << y;
            EXPECT_EQ(std::clamp(gbk::compareUtf8(x, int(strlen(x)), y, int(strlen(y))), -1, 1), bytes)
                << x << " vs " << y;
        }
    }
}

TEST(Gbk, PinyinOrderOfCommonCharacters)
{
    // GB2312 level-1 characters are in pinyin order: 儿 (er) < 内 (nei) < 外 (wai).
    EXPECT_LT(gbk::compare(u"儿科", u"内科"), 0);
    EXPECT_LT(gbk::compare(u"内科", u"外科"), 0);
}

} // namespace

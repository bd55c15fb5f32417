#include "platform/host/objects/pinyininitials.h"

#include "platform/oracle/pgconnection.h"
#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using oracle::testing::PgClusterTest;

class PinyinInitials : public PgClusterTest {};

// The department database's own pinyin initials give the client's for every
// kind of character: the ends of each initial's run in GB2312's first level,
// characters of its second level and of GBK beyond it, full-width forms,
// texts outside GBK and characters outside the Basic Multilingual Plane.
TEST_F(PinyinInitials, DatabaseFunctionGivesTheClientsCode)
{
    const QString user = QString::fromLatin1(oracle::testing::kUser);
    const QString password = QString::fromLatin1(oracle::testing::kPassword);
    QString why;
    const QString target = cluster().createDepartment(QStringLiteral("pinyin"), user, password, why);
    ASSERT_FALSE(target.isEmpty()) << why.toStdString();
    oracle::Error error;
    const auto conn = oracle::PgConnection::open(cluster().conninfo(QStringLiteral("pinyin")), user, password, error);
    ASSERT_TRUE(conn) << error.text.toStdString();

    const struct {
        const char *text;
        const char *code;
    } cases[] = {
        {"急诊科", "JZK"},
        {"ICU病房2", "ICUBF2"},
        {"abc-xyz 09", "ABCXYZ09"},
        {"啊澳芭怖擦", "AABBC"},        // the first and last character of A and B
        {"座一", "ZY"},                 // the last of the level; U+4E00
        {"亍龥醫", ""},                 // second level, GBK's own, a traditional form
        {"ＡＢ１　€", ""},              // full-width forms, the euro sign
        {"あ😀急", "J"},                // kana, a character outside GBK and the plane
        {"（内科）", "NK"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        ASSERT_EQ(host::pinyininitials::of(text).toStdString(), c.code) << c.text;
        const oracle::PgResult r = conn->exec(QStringLiteral("SELECT \"EDIS$SYS\".pinyin_initials($1)"),
                                              {backend::Datum(text)}, user, error);
        ASSERT_TRUE(r) << c.text << ": " << error.text.toStdString();
        EXPECT_EQ(QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toStdString(), c.code) << c.text;
    }
}

} // namespace

#include "platform/runtime/registry.h"
#include "platform/runtime/services/registrystore.h"

#include "platform/testing/fakeservices.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rt;

namespace {
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\澜星\\EDIS\\Database\\sqlca");
}

TEST(Registry, IniFileRoundTrip)
{
    QTemporaryDir dir;
    // The folder is made on the first write, as on a fresh account.
    const QString ini = dir.filePath(QStringLiteral("config/edis/registry.ini"));
    {
        IniRegistry registry(ini);
        EXPECT_TRUE(registry.set(kKey, QStringLiteral("LogID"), QStringLiteral("用户=a;b/c")));
        EXPECT_TRUE(registry.set(kKey, QStringLiteral("DBParm"), QString()));
    }
    EXPECT_TRUE(QFile::exists(ini));
    // A fresh store on the same file sees the values; case does not matter.
    IniRegistry again(ini);
    EXPECT_EQ(again.get(kKey.toUpper(), QStringLiteral("logid")), QStringLiteral("用户=a;b/c"));
    EXPECT_EQ(again.get(kKey, QStringLiteral("DBParm")), QString());
    EXPECT_FALSE(again.get(kKey, QStringLiteral("LogPassWord")).has_value());
    EXPECT_FALSE(again.get(kKey + QStringLiteral("\\other"), QStringLiteral("LogID")).has_value());
    // A "/" inside a name is not a level of the key.
    EXPECT_TRUE(again.set(kKey, QStringLiteral("a/b"), QStringLiteral("1")));
    EXPECT_FALSE(again.get(kKey + QStringLiteral("\\a"), QStringLiteral("b")).has_value());
    EXPECT_EQ(again.get(kKey, QStringLiteral("A/B")), QStringLiteral("1"));
}

TEST(Registry, UnwritableFileIsRefused)
{
    QTemporaryDir dir;
    // The ini path is a folder: nothing can be written there.
    IniRegistry registry(dir.path());
    EXPECT_FALSE(registry.set(kKey, QStringLiteral("LogID"), QStringLiteral("x")));
}

TEST(Registry, RuntimeFunctionsAnswerOneOrMinusOne)
{
    rt::testing::FakeServices fakes;
    QString value = QStringLiteral("untouched");
    EXPECT_EQ(registryGet(kKey, QStringLiteral("DBMS"), value), -1);
    EXPECT_EQ(value, QStringLiteral("untouched"));
    EXPECT_EQ(registrySet(kKey, QStringLiteral("DBMS"), QStringLiteral("O84")), 1);
    EXPECT_EQ(registryGet(kKey, QStringLiteral("dbms"), value), 1);
    EXPECT_EQ(value, QStringLiteral("O84"));
    fakes.registry.failWrites = true;
    EXPECT_EQ(registrySet(kKey, QStringLiteral("DBMS"), QStringLiteral("other")), -1);
    EXPECT_EQ(registrySet(QString(), QStringLiteral("DBMS"), QStringLiteral("x")), -1);
}

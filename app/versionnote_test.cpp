#include "zivuz/upgrade/versionblock.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The build embeds the version note into edis: the upload identifies the
// program by it, and the upgrade checks a fetched one by it.
TEST(VersionNote, TheBuiltProgramCarriesItsNineTexts)
{
    zivuz::st_fileversion version;
    zivuz::VersionBlock::Failure failure;
    ASSERT_TRUE(zivuz::readFileVersion(QStringLiteral(EDIS_PROGRAM), version, failure))
        << failure.call.toStdString() << " " << failure.code;
    EXPECT_EQ(version.productname, QStringLiteral("澜星医务平台"));
    EXPECT_FALSE(version.productversion.isEmpty());
    EXPECT_EQ(version.fileversion, version.productversion);
    EXPECT_EQ(version.internalname, QStringLiteral("edis"));
    EXPECT_EQ(version.originalfilename, QStringLiteral("edis"));
    EXPECT_EQ(version.comments, QStringLiteral("急诊信息系统客户端"));
    // A text the build leaves empty is an empty text, not a missing one.
    EXPECT_EQ(version.companyname, QString());
}

} // namespace
} // namespace app

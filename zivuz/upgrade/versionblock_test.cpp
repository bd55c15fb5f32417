/*
 * Builds small program files in memory, reads them back and checks the texts, the translation name
 * and the reported failures. The samples come from the shared builder, which writes the same
 * language and code page into the translation entry and the string table's name. Reading through a
 * real file also covers the step that opens it, and the last test follows a failure up to the
 * message box.
 */
#include "zivuz/upgrade/upgrade_testing.h"
#include "zivuz/upgrade/versionblock.h"

namespace zivuz {
namespace {

using testing::PeVersion;
using testing::systemProgram;

class VersionBlockReading : public testing::UpgradeTest
{
protected:
    // Writes the bytes unsigned, as reading a version needs no signature. The name is the same
    // each time, so every call replaces the previous file.
    bool readBytes(const QByteArray &bytes, st_fileversion &version, VersionBlock::Failure &failure)
    {
        return readFileVersion(writeFile(QStringLiteral("setup.exe"), bytes, false), version, failure);
    }
};

TEST_F(VersionBlockReading, TheTranslationNameIsLanguageThenCodePage)
{
    struct Case
    {
        quint16 language, codePage;
        const char *name;
    };
    const Case cases[] = {
        {0x0804, 0x04B0, "080404B0"}, // the usual block
        {0x0804, 0x0000, "08040000"}, // code page 0: four zeros
        {0x0409, 0x04E4, "040904E4"},
        {0x0409, 0xFDE9, "0409FDE9"}, // a code page from 0x8000 makes the number negative
    };
    for (const Case &c : cases) {
        PeVersion v = systemProgram(QStringLiteral("1.0.1"));
        // Both numbers have to be set before the program is built, since they name the string
        // table as well as fill the translation entry.
        v.language = c.language;
        v.codePage = c.codePage;
        VersionBlock block;
        ASSERT_TRUE(block.read(testing::pe::program(v))) << c.name;
        EXPECT_EQ(translationName(block.translation()), QLatin1String(c.name));
        st_fileversion version;
        VersionBlock::Failure failure;
        ASSERT_TRUE(readBytes(testing::pe::program(v), version, failure)) << c.name;
        // The text is found only under the right table name; a wrong name would give "错误" here
        // rather than the version.
        EXPECT_EQ(version.productversion, QStringLiteral("1.0.1")) << c.name;
    }
}

TEST_F(VersionBlockReading, ReadsTheNineTextsTrimmedAndMissingOnesAsError)
{
    PeVersion v = systemProgram(QStringLiteral("  2.1.0 "));
    v.texts.removeIf([](const auto &t) { return t.first == QLatin1String("Comments")
                                                || t.first == QLatin1String("ProductName"); });
    // Differs from the real key only in case and stands after it, so it would win if the last
    // match counted.
    v.texts.append({QStringLiteral("companyname"), QStringLiteral("ignored: the first match counts")});
    st_fileversion version;
    VersionBlock::Failure failure;
    ASSERT_TRUE(readBytes(testing::pe::program(v), version, failure));
    EXPECT_EQ(version.comments, QStringLiteral("错误"));
    EXPECT_EQ(version.companyname, QStringLiteral("示范软件"));
    EXPECT_EQ(version.filedescription, QStringLiteral("安装程序"));
    EXPECT_EQ(version.fileversion, QStringLiteral("2.1.0"));
    EXPECT_EQ(version.internalname, QStringLiteral("setup"));
    EXPECT_EQ(version.legalcopyright, QStringLiteral("(C)"));
    EXPECT_EQ(version.originalfilename, QStringLiteral("setup.exe"));
    EXPECT_EQ(version.productname, QStringLiteral("错误"));
    EXPECT_EQ(version.productversion, QStringLiteral("2.1.0"));
}

TEST_F(VersionBlockReading, AFileWithoutABlockFailsWithTheCallAndItsCode)
{
    PeVersion noResource = systemProgram(QStringLiteral("1.0.1"));
    noResource.resource = false;
    PeVersion noTranslation = systemProgram(QStringLiteral("1.0.1"));
    noTranslation.translation = false;
    // Cutting 200 bytes off the end leaves the headers whole, but the version data then reaches
    // past the end of the file.
    const QByteArray whole = testing::pe::program(systemProgram(QStringLiteral("1.0.1")));
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *call;
        quint32 code;
    };
    // Code 193 is for bytes that start like no known program, 1813 for a program whose block
    // cannot be found. The block without a translation is found, so there the later call is named.
    // The header case puts 0x7FFFFFFF at 0x3C, far beyond its 64 bytes. The ELF case is 64-bit and
    // little-endian with a section count of 0.
    const Case cases[] = {
        {"a data file named .exe", QByteArray("plain text, no program\r\n"), "GetFileVersionInfoSize", 193},
        {"an empty file", QByteArray(), "GetFileVersionInfoSize", 193},
        {"a program without a version resource", testing::pe::program(noResource), "GetFileVersionInfoSize", 1813},
        {"a program cut short", whole.left(whole.size() - 200), "GetFileVersionInfoSize", 1813},
        {"a header pointing past the end", QByteArray("MZ") + QByteArray(0x3A, '\0') + QByteArray("\xff\xff\xff\x7f", 4),
         "GetFileVersionInfoSize", 1813},
        {"a block without its translation", testing::pe::program(noTranslation), "VerQueryValue", 1813},
        {"an ELF file without our note", QByteArray("\x7f" "ELF\x02\x01", 6) + QByteArray(64, '\0'),
         "GetFileVersionInfoSize", 1813},
    };
    for (const Case &c : cases) {
        st_fileversion version;
        VersionBlock::Failure failure;
        EXPECT_FALSE(readBytes(c.bytes, version, failure)) << c.what;
        EXPECT_EQ(failure.call, QLatin1String(c.call)) << c.what;
        EXPECT_EQ(failure.code, c.code) << c.what;
    }
    st_fileversion version;
    VersionBlock::Failure failure;
    // This file is never written, so opening it fails before the content is looked at.
    EXPECT_FALSE(readFileVersion(folder.filePath(QStringLiteral("missing.exe")), version, failure));
    EXPECT_EQ(failure.code, VersionBlock::kFileNotFound);
}

TEST_F(VersionBlockReading, AFailureIsShownAsTheSystemShowsIt)
{
    st_fileversion version;
    // The four bytes start with neither program mark, so the message must carry code 193.
    EXPECT_FALSE(readVersionShowingFailure(writeFile(QStringLiteral("data.exe"), "data", false), version));
    // Asserted first, because the lines below index the first box shown.
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(services.messageBox.shown[0].text, QStringLiteral("GetFileVersionInfoSize调用失败! 错误代码:193"));
    EXPECT_EQ(services.messageBox.shown[0].icon, rt::MessageIcon::StopSign);
}

} // namespace
} // namespace zivuz

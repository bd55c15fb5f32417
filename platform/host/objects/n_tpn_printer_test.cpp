/*
 * Sets the fake printer's answers and checks how the printer object translates them. The steps
 * share one fake and one object, so each change to the fake holds for the checks after it.
 */
#include "platform/host/objects/n_tpn_printer.h"

#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterObject, TellsThePapersTraysAndOrientationOfTheChosenPrinter)
{
    rt::testing::FakeServices fakes;
    // The supported paper codes come first, then the current paper 8, the tray 4 and the
    // orientation. 300 is there to be dropped, being outside the table.
    fakes.printer.paperAnswer = {{1, 8, 9, 48, 300}, 8, 4, QPageLayout::Landscape};
    host::n_tpn_printer printer;
    EXPECT_EQ(printer.of_getpbprinter(), QStringLiteral("Fake printer"));
    fakes.printer.name.clear();
    EXPECT_EQ(printer.of_getpbprinter(), QStringLiteral("默认打印机")) << "the desktop's own printer has a name too";

    printer.of_checksuppaper(printer.of_getpbprinter());
    QList<int> papers;
    // Starts at 0 to show that the unused entry stays false.
    for (int code = 0; code <= 256; ++code) {
        if (printer.ib_papersize[size_t(code)])
            papers << code;
    }
    EXPECT_EQ(papers, QList<int>({1, 8, 9, 48})) << "codes beyond 256 are no paper code";

    struct Paper
    {
        int code;
        const char *name;
    };
    // 48 is a code this printer claims to take, yet it has no name: support and naming are
    // separate questions.
    for (const Paper p : {Paper{9, "A4"}, Paper{8, "A3"}, Paper{48, "未知规格的纸张"}, Paper{0, "未知规格的纸张"}})
        EXPECT_EQ(printer.of_getpapername(p.code), QString::fromUtf8(p.name)) << p.code;

    // Starts at a value no answer below has, so the check shows that the call wrote it.
    qint32 size = -1;
    qint32 width = 0;
    qint32 height = 0;
    EXPECT_EQ(printer.of_getpapersize(QString(), size, width, height), 1);
    EXPECT_EQ(QList<qint32>({size, width, height}), QList<qint32>({8, 2970, 4200}));
    fakes.printer.paperAnswer.paperSize = 0;
    EXPECT_EQ(printer.of_getpapersize(QString(), size, width, height), -1);
    // The size was 8 after the previous call; 0 shows that it is written even when the answer is
    // -1.
    EXPECT_EQ(size, 0);

    EXPECT_EQ(printer.of_getsource(QString()), 4);
    EXPECT_EQ(printer.of_getsourcename(4), QStringLiteral("手动送纸"));
    EXPECT_EQ(printer.of_getsourcename(7), QStringLiteral("自动选择"));
    EXPECT_EQ(printer.of_getsourcename(12), QStringLiteral("纸张来源 12"));
    EXPECT_EQ(printer.of_getpaperorientation(QString()), 2);
    fakes.printer.paperAnswer.orientation = QPageLayout::Portrait;
    EXPECT_EQ(printer.of_getpaperorientation(QString()), 1);

    EXPECT_EQ(printer.of_printersetupdlg(nullptr), 1);
    fakes.printer.setupAnswer = false;
    EXPECT_EQ(printer.of_printersetupdlg(nullptr), 0);
    // A cancelled dialog counts as well: both calls reached the service.
    EXPECT_EQ(fakes.printer.setupCount, 2);
}

} // namespace

/*
 * Builds small data windows from YAML text and checks how their rows are split into pages, what is
 * drawn on a page, and how the pages leave as a printer job or a PDF file. Several tests start
 * from patients(), which parses the shared definition and fills it with numbered rows; others add
 * objects to the same YAML before parsing it. Page breaks are read from pageMap(), drawn text from
 * a PagePainter that records it, and output from a FakePrinter or a temporary folder. The expected
 * page numbers rest on the band heights and margins of the shared definition, so a change there
 * shifts them in many tests.
 */
#include "platform/datawindow/print.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/print_painter.h"
#include "platform/testing/fakeservices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dw;

// Lengths in thousandths of an inch: A4 portrait is 11693 high, so with the
// margins of 500 the page holds 10693, header 1000 and footer 600 leave 9093:
// nine rows of 1000.
const char *kPatients = R"yaml(name: d_patients
datawindow: {units: 2}
print: {margin: {top: 500, bottom: 500, left: 500, right: 500}, paper: {size: 9}}
columns:
  - {name: xm, type: char(20), x: 100, y: 10, width: 2000, height: 900}
  - {name: ks, type: char(20), x: 2100, y: 10, width: 1500, height: 900}
  - {name: nbbh, type: char(10), x: 3600, width: 500, visible: 0}
bands:
  header: {height: 1000}
  detail: {height: 1000}
  footer: {height: 600}
objects:
  - {type: text, name: xm_t, band: header, x: 100, y: 500, width: 2000, height: 400, text: 姓名}
  - {type: text, name: ks_t, band: header, x: 2100, y: 500, width: 1500, height: 400, text: 科室}
  - {type: compute, name: page_t, band: header, x: 100, y: 10, width: 4000, height: 400,
     expression: "'共有 '+pageCount()+' 页 当前为第 '+page()+' 页'"}
  - {type: compute, name: rows_t, band: footer, x: 100, y: 10, width: 4000, height: 400,
     expression: "'本页 '+count(xm for page)+' 人'"}
)yaml";

// With groups, the text of a groups section: every group level 1 band is 500 high.
std::unique_ptr<DataWindow> patients(long rows, const QString &groups = {})
{
    // The shared definition ends inside its objects list with a line break. Text appended to it
    // may therefore go on with more indented objects or, as a groups section does, start a new
    // top-level key.
    QByteArray yaml(kPatients);
    if (!groups.isEmpty()) {
        // The match must be exact to the spaces: if the footer line of the definition is reworded,
        // nothing is replaced and the group bands are missing.
        yaml.replace("  footer: {height: 600}\n", "  footer: {height: 600}\n  header.1: {height: 500}\n  trailer.1: {height: 500}\n");
        yaml += groups.toUtf8();
    }
    QString error;
    auto d = parseDefinition(yaml, "test.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    auto dw = std::make_unique<DataWindow>();
    // The failed expectation above has already marked the test; an empty data window is returned
    // so that callers can still dereference the result.
    if (!d)
        return dw;
    dw->setDefinition(*d);
    for (long r = 1; r <= rows; ++r) {
        dw->insertRow(0);
        dw->setItem(r, QStringLiteral("xm"), rt::Value(QStringLiteral("病人%1").arg(r)));
        // The first half of the rows, rounded down, gets one department and the rest the other, so
        // grouping by ks gives two unbroken groups: 10 rows make 5 and 5.
        dw->setItem(r, QStringLiteral("ks"), rt::Value(r <= rows / 2 ? QStringLiteral("内科") : QStringLiteral("外科")));
    }
    return dw;
}

TEST(PrintPagination, PageCountFollowsBandHeightsPaperAndSettings)
{
    struct Case
    {
        const char *what;
        long rows;
        const char *modify;
        long pages;
    };
    // Each count follows from paper height less margins, header and footer. Landscape A4 is 8268
    // high and leaves 5668, five rows; A3 is 16535 high and leaves 13935, thirteen rows. At half
    // scale the 10693 between the margins holds 21386 of content, less 1600 for header and footer
    // 19786, so nineteen rows: the margins themselves are not scaled. Without top and bottom
    // margins 10093 remain, ten rows. With 17 rows the second page has 1093 left for the summary
    // of 500, with 18 only 93.
    const Case cases[] = {
        {"no rows still print a page", 0, "", 1},
        {"nine rows fill one page", 9, "", 1},
        {"the tenth row starts a page", 10, "", 2},
        {"eighteen rows fill two", 18, "", 2},
        {"a summary that fits stays", 17, "datawindow.summary.height=500", 2},
        {"a summary that does not fit moves on", 18, "datawindow.summary.height=500", 3},
        {"landscape holds five rows", 10, "datawindow.print.orientation=1", 2},
        {"landscape, eleven rows", 11, "datawindow.print.orientation=1", 3},
        {"portrait is as the default", 10, "datawindow.print.orientation=2", 2},
        {"A3 holds thirteen rows", 14, "datawindow.print.paper.size=8", 2},
        {"at half scale nineteen rows", 19, "datawindow.print.scale=50", 1},
        {"at half scale the twentieth moves on", 20, "datawindow.print.scale=50", 2},
        {"two newspaper columns", 18, "datawindow.print.columns=2", 1},
        {"two newspaper columns, one row more", 19, "datawindow.print.columns=2", 2},
        {"smaller margins make room", 10, "datawindow.print.margin.top=0 datawindow.print.margin.bottom=0", 1},
    };
    for (const Case &c : cases) {
        auto dw = patients(c.rows);
        // An empty string marks a case that keeps the settings of the definition. Otherwise
        // modify() must answer with an empty string, its sign of success, or the page count would
        // be checked against settings that never took hold.
        if (*c.modify) {
            ASSERT_EQ(dw->modify(QString::fromUtf8(c.modify)), QString()) << c.what;
        }
        EXPECT_EQ(dw->pageMap().pageCount(), c.pages) << c.what;
        // The same number is asked for again through an expression, so the page map and
        // PageCount() cannot drift apart unnoticed.
        EXPECT_EQ(dw->describe(QStringLiteral("Evaluate('PageCount()', 0)")), QString::number(c.pages)) << c.what;
    }
}

TEST(PrintPagination, RowsKnowTheirPage)
{
    // Twenty rows at nine to a page give pages of 9, 9 and 2. Row ranges are counted from 1 and
    // include both ends.
    auto dw = patients(20);
    const PageMap &map = dw->pageMap();
    ASSERT_EQ(map.pageCount(), 3);
    EXPECT_EQ(map.rowsOf(1), std::make_pair(1L, 9L));
    EXPECT_EQ(map.rowsOf(3), std::make_pair(19L, 20L));
    for (const auto &[row, page] : {std::pair{1L, 1}, {9L, 1}, {10L, 2}, {18L, 2}, {19L, 3}, {20L, 3}})
        EXPECT_EQ(dw->evaluate(QStringLiteral("page()"), row).toString(), QString::number(page)) << row;
    // Row 19 lies on the last page, which holds rows 19 and 20 only, so the count over the page is
    // 2 and not 20.
    EXPECT_EQ(dw->evaluate(QStringLiteral("count(xm for page)"), 19).toString(), QStringLiteral("2"));
    // A change of settings is seen at once.
    dw->modify(QStringLiteral("datawindow.print.columns=3"));
    // Three columns of nine rows make room for 27, so all twenty rows now fit on one page.
    EXPECT_EQ(dw->describe(QStringLiteral("Evaluate('PageCount()', 0)")), QStringLiteral("1"));
}

TEST(PrintPagination, GroupsAddTheirBandsAndMayStartPages)
{
    // The placeholder takes further keys of the group entry: nothing for a plain group, or the
    // newpage setting.
    const QString groups = QStringLiteral("groups:\n  - {level: 1, columns: [ks]%1}\n");
    // Two groups of five: header, five rows and trailer are 6000 each, so the
    // second group's third row no longer fits on the first page.
    auto plain = patients(10, groups.arg(QString()));
    ASSERT_TRUE(plain->definition().band(QStringLiteral("header.1")));
    EXPECT_EQ(plain->pageMap().pageCount(), 2);
    // The first group leaves 3093 of the 9093. The second group's header takes 500, and the
    // remaining 2593 hold two rows, 6 and 7.
    EXPECT_EQ(plain->pageMap().rowsOf(1), std::make_pair(1L, 7L));

    // Two groups of two rows need 3000 each and would fit on one page together, so the break
    // before row 3 comes from newpage alone. The first group must not cause a break of its own, or
    // there would be three pages.
    auto paged = patients(4, groups.arg(QStringLiteral(", newpage: yes")));
    EXPECT_EQ(paged->pageMap().pageCount(), 2);
    EXPECT_EQ(paged->pageMap().rowsOf(2), std::make_pair(3L, 4L));
}

TEST(PrintPages, EveryPageHasTheHeaderItsNumberAndItsRows)
{
    auto dw = patients(20);
    ASSERT_EQ(printPages(*dw).size(), 3);
    PagePainter painter(*dw, dw->pageMap());
    const long firstRows[] = {1, 10, 19};
    const long counts[] = {9, 9, 2};
    for (int p = 0; p < 3; ++p) {
        QStringList drawn;
        // Recording has to be set up before the page is painted. The list is new on each turn, so
        // texts of an earlier page cannot satisfy the checks of a later one.
        painter.recordTexts(&drawn);
        painter.page(p + 1);
        // The closing bar gives the last text an end mark as well. Searching for a name with its
        // bar keeps row 1 from being found in the text of row 10, which a plain substring search
        // would do.
        const QString texts = drawn.join(QLatin1Char('|')) + QLatin1Char('|');
        SCOPED_TRACE(texts.toStdString());
        EXPECT_TRUE(texts.contains(QStringLiteral("共有 3 页 当前为第 %1 页").arg(p + 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("姓名")));
        EXPECT_TRUE(texts.contains(QStringLiteral("科室")));
        EXPECT_TRUE(texts.contains(QStringLiteral("病人%1|").arg(firstRows[p])));
        // The last row of the page before must not be repeated: page 2 starts at row 10 and may
        // not show row 9. For page 1 this looks for a row 0, which was never filled in.
        EXPECT_FALSE(texts.contains(QStringLiteral("病人%1|").arg(firstRows[p] - 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("本页 %1 人").arg(counts[p])));
    }
}

// A text that holds line breaks (a card's caption written downwards) prints
// its lines one above the other, not run together on one line.
TEST(PrintPages, ATextPrintsEachOfItsLinesBelowTheOther)
{
    // Prints one caption on a page and returns the bounds of what was drawn, or an empty rectangle
    // when there is no page.
    const auto inkOf = [](const char *text) {
        QByteArray yaml = "name: d_caption\ndatawindow: {units: 2}\ncolumns:\n  - {name: n, type: number, visible: 0}\n"
                          "bands:\n  detail: {height: 2000}\n"
                          "objects:\n  - {type: text, name: t_1, band: detail, x: 100, y: 100, width: 1500,"
                          " height: 1500, font: {face: 宋体, height: -16}, text: \"";
        yaml += text;
        yaml += "\"}\n";
        QString error;
        auto d = parseDefinition(yaml, "test.dw.yaml", error);
        EXPECT_TRUE(d) << error.toStdString();
        DataWindow dw;
        dw.setDefinition(*d);
        dw.insertRow(0);
        const QList<QPicture> pages = printPages(dw);
        return pages.isEmpty() ? QRect() : pages[0].boundingRect();
    };
    const QRect oneLine = inkOf("急诊");
    // The doubled backslashes leave the escapes for YAML to read inside its double quotes, so the
    // parsed text holds a real carriage return and line feed.
    const QRect twoLines = inkOf("急\\r\\n诊");
    // An empty rectangle has height 0, and the comparison of heights below would then pass for
    // almost anything.
    ASSERT_FALSE(oneLine.isEmpty());
    // Two lines of one character each should be about twice as high and half as wide as both
    // characters side by side. The limits of 3/2 and 3/4 lie midway, which leaves room for
    // differences between fonts.
    EXPECT_GT(twoLines.height(), oneLine.height() * 3 / 2);
    EXPECT_LT(twoLines.width(), oneLine.width() * 3 / 4);
}

// A grid whose first column is a computed row number, as the summary lists
// have it: the number prints in its own cell under its heading on every page.
TEST(PrintPages, AGridPrintsItsComputedColumnsAsCells)
{
    QByteArray yaml(kPatients);
    // Only the processing style changes and the bands stay as they are, so nine rows still fit on
    // a page and twelve rows make pages of 9 and 3.
    yaml.replace("name: d_patients\n", "name: d_patients\nprocessing: grid\n");
    yaml += "  - {type: text, name: rowno_t, band: header, x: 10, y: 500, width: 80, height: 400, text: 序号}\n"
            "  - {type: compute, name: rowno, band: detail, x: 10, y: 10, width: 80, height: 900, expression: \"getrow()\"}\n";
    QString error;
    auto d = parseDefinition(yaml, "test.dw.yaml", error);
    ASSERT_TRUE(d) << error.toStdString();
    DataWindow dw;
    dw.setDefinition(*d);
    for (long r = 1; r <= 12; ++r)
        dw.setItem(dw.insertRow(0), QStringLiteral("xm"), rt::Value(QStringLiteral("病人%1").arg(r)));
    ASSERT_EQ(printPages(dw).size(), 2);
    PagePainter painter(dw, dw.pageMap());
    for (long page = 1; page <= 2; ++page) {
        QStringList drawn;
        painter.recordTexts(&drawn);
        painter.page(page);
        SCOPED_TRACE(drawn.join(QLatin1Char('|')).toStdString());
        EXPECT_TRUE(drawn.contains(QStringLiteral("序号")));
        const long first = page == 1 ? 1 : 10;
        // Contains on a string list compares whole entries, so the number must have been drawn as
        // a text of its own; a patient's name ending in 1 does not count.
        EXPECT_TRUE(drawn.contains(QString::number(first)));
        EXPECT_TRUE(drawn.contains(QStringLiteral("病人%1").arg(first)));
    }
    QTemporaryDir dir;
    EXPECT_EQ(printToPdf(dw, dir.filePath(QStringLiteral("grid.pdf")), &error), 1) << error.toStdString();
}

// Computed fields print in their display formats, as the screen shows them.
TEST(PrintPages, ComputedFieldsPrintInTheirFormats)
{
    // The three fields differ in their format: a percentage turns 1/8 into 12.50%, no format
    // leaves 0.125, and the general format shows 1/4 as 0.25.
    QByteArray yaml(kPatients);
    yaml += "  - {type: compute, name: share, band: detail, x: 4100, y: 10, width: 800, height: 400, format: \"0.00%\","
            " expression: \"1 / 8\"}\n"
            "  - {type: compute, name: plain, band: detail, x: 4900, y: 10, width: 800, height: 400, expression: \"1 / 8\"}\n"
            "  - {type: compute, name: general, band: detail, x: 5700, y: 10, width: 800, height: 400, format: \"[general]\","
            " expression: \"1 / 4\"}\n";
    QString error;
    auto d = parseDefinition(yaml, "test.dw.yaml", error);
    ASSERT_TRUE(d) << error.toStdString();
    DataWindow dw;
    dw.setDefinition(*d);
    dw.setItem(dw.insertRow(0), QStringLiteral("xm"), rt::Value(QStringLiteral("病人1")));
    ASSERT_EQ(printPages(dw).size(), 1);
    PagePainter painter(dw, dw.pageMap());
    QStringList drawn;
    painter.recordTexts(&drawn);
    painter.page(1);
    SCOPED_TRACE(drawn.join(QLatin1Char('|')).toStdString());
    for (const char *text : {"12.50%", "0.125", "0.25"})
        EXPECT_TRUE(drawn.contains(QLatin1String(text))) << text;
}

TEST(PrintPages, PrintGoesToTheChosenPrinterAsOneJob)
{
    // A3 landscape is as high as A4 portrait, so ten rows make two pages here and the job is
    // checked with more than one page in it.
    auto dw = patients(10);
    dw->modify(QStringLiteral("datawindow.print.documentname='急诊病人' datawindow.print.orientation=1 "
                              "datawindow.print.paper.size=8"));
    rt::testing::FakePrinter printer;
    ASSERT_EQ(print(*dw, printer), 1);
    ASSERT_EQ(printer.printed.size(), 1);
    const rt::PrintJob &job = printer.printed[0].first;
    EXPECT_EQ(job.documentName, QStringLiteral("急诊病人"));
    EXPECT_EQ(job.orientation, QPageLayout::Landscape);
    EXPECT_EQ(job.pageSize.id(), QPageSize::A3);
    EXPECT_EQ(printer.printed[0].second.size(), dw->pageMap().pageCount());

    // From here on the printer refuses jobs; print() must pass that on as -1 together with an
    // error text.
    printer.printAnswer = false;
    QString error;
    EXPECT_EQ(print(*dw, printer, &error), -1);
    EXPECT_FALSE(error.isEmpty());

    DataWindow none;
    EXPECT_EQ(print(none, printer, &error), -1);
}

TEST(PrintPages, PaperCodesAreTheDesktopsNumbersAndTheJobTakesTrayAndColour)
{
    struct Paper
    {
        int code;
        QPageSize::PageSizeId id;
    };
    // 0 is the printer's own paper, which prints on A4 here, as does a code
    // of no known paper.
    for (const Paper p : {Paper{1, QPageSize::Letter}, Paper{5, QPageSize::Legal}, Paper{8, QPageSize::A3},
                          Paper{9, QPageSize::A4}, Paper{11, QPageSize::A5}, Paper{13, QPageSize::JisB5},
                          Paper{66, QPageSize::A2}, Paper{70, QPageSize::A6}, Paper{0, QPageSize::A4},
                          Paper{255, QPageSize::A4}})
        EXPECT_EQ(PageSetup::paperOf(p.code).id(), p.id) << p.code;

    auto dw = patients(3);
    // The printer keeps the jobs it was given, so last() reads the newest one after each call.
    rt::testing::FakePrinter printer;
    ASSERT_EQ(print(*dw, printer), 1);
    EXPECT_FALSE(printer.printed.last().first.monochrome) << "colour unless black and white is asked for";
    EXPECT_EQ(printer.printed.last().first.paperSource, 0);
    EXPECT_EQ(dw->modify(QStringLiteral("datawindow.print.color=0 datawindow.print.paper.source=4")), QString());
    ASSERT_EQ(print(*dw, printer), 1);
    EXPECT_TRUE(printer.printed.last().first.monochrome);
    EXPECT_EQ(printer.printed.last().first.paperSource, 4);
}

// Counts the page objects in the raw file. The lookahead leaves out the /Pages nodes of the page
// tree, and Latin-1 turns each byte into one character, so binary data between the objects cannot
// upset the search.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

TEST(PrintPages, PdfHoldsEveryPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("病人.pdf"));
    auto dw = patients(20);
    QString error;
    ASSERT_EQ(printToPdf(*dw, file, &error), 1) << error.toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), 3);
    // Only the finished file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that does not exist must give -1 and an error text, not a success without a file.
    EXPECT_EQ(printToPdf(*dw, dir.filePath(QStringLiteral("no/such/folder.pdf")), &error), -1);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

/*
 * Tests saving a data window as text, CSV, HTML, PDF and workbook by writing real files into
 * temporary folders and reading them back. Fixture fills three rows and saves through saveAs(),
 * and the tests compare the content with what the grid should show. For workbooks, unzip() yields
 * the parts, and readSheet() and readStyles() turn them into cells and formats that the tests look
 * up by cell reference. Tests of refused saves also list the folder or read the old target, so
 * that a leftover or damaged file shows.
 */
#include "platform/datawindow/saveas.h"

#include "platform/base/gbk.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/saveas_blocks.h"
#include "platform/datawindow/saveas_excelformat.h"
#include "platform/datawindow/saveas_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>
#include <map>
#include <memory>

namespace {

using namespace dw;

// Columns out of x order, one hidden, a code table, a check box, a password
// and headings in the header band, as the registration grids have them.
const char *kVisits = R"yaml(name: d_visits
columns:
  - {name: ksmc, type: char(20), x: 400, width: 320}
  - {name: jlxh, type: char(18), x: 9, width: 380}
  - {name: nl, type: long, x: 800, width: 150}
  - {name: fy, type: decimal(2), x: 1000, width: 200, format: "#,##0.00"}
  - {name: mjpb, type: number, x: 1300, values: "急诊\t1/普通\t0/"}
  - {name: rq, type: date, x: 1500, format: "yyyy-mm-dd"}
  - {name: rysj, type: datetime, x: 1800, format: "yyyy-mm-dd hh:mm"}
  - {name: bz, type: char(100), x: 2200, width: 600}
  - {name: csbz, type: number, x: 2900, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
  - {name: mm, type: char(20), x: 3100, edit: {password: yes}}
  - {name: nbbh, type: char(10), x: 3300, visible: 0}
bands:
  header: {height: 80}
objects:
  - {type: text, name: jlxh_t, band: header, text: 记录序号}
  - {type: text, name: ksmc_t, band: header, text: 科室}
  - {type: text, name: nl_t, band: header, text: 年龄}
  - {type: text, name: fy_t, band: header, text: 费用}
  - {type: text, name: mjpb_t, band: header, text: 门急}
  - {type: text, name: rq_t, band: header, text: 日期}
  - {type: text, name: rysj_t, band: header, text: 入院时间}
  - {type: text, name: bz_t, band: header, text: 备注}
  - {type: text, name: csbz_t, band: header, text: 出院}
  - {type: text, name: mm_t, band: header, text: 口令}
)yaml";

// A data window of the given object, without rows.
std::unique_ptr<DataWindow> dataWindow(const char *yaml)
{
    QString error;
    auto d = parseDefinition(yaml, "test.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    auto dw = std::make_unique<DataWindow>();
    // EXPECT_TRUE records a failure but goes on, so the result is tested again before it is
    // dereferenced. A definition that does not parse leaves a data window without an object.
    if (d)
        dw->setDefinition(*d);
    return dw;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The values of one row in plain types; an invalid rq or rysj is stored as a null.
struct Visit
{
    const char *jlxh, *ksmc;
    int nl;
    double fy;
    int mjpb;
    QDate rq;
    QDateTime rysj;
    const char *bz;
};

// Given in UTC, so that the clock time does not hang on the time zone of the machine.
const QDateTime kMorning(QDate(2025, 3, 1), QTime(8, 30), Qt::UTC);

struct Fixture
{
    std::unique_ptr<DataWindow> owner = dataWindow(kVisits);
    // Refers to what owner holds, so owner must stay declared first: members are initialised in
    // the order of their declaration.
    DataWindow &dw = *owner;
    QTemporaryDir dir;

    Fixture()
    {
        // Each row brings its own edge cases: R001 a comma and a grouped thousand, R002 a zero
        // amount, a date in 1899, quotes and a line break inside a text, R003 null dates and HTML
        // markup.
        const Visit rows[] = {
            {"R001", "内科", 35, 1234.5, 1, QDate(2025, 3, 1), kMorning, "咳嗽, 发热"},
            {"R002", "外科", 7, 0, 0, QDate(1899, 12, 31), kMorning.addSecs(90), "他说\"疼\"\r\n再查"},
            {"R003", "儿科", 2, 12.25, 1, QDate(), QDateTime(), "<b>&'x'</b>"},
        };
        for (const Visit &v : rows) {
            const long r = dw.insertRow(0);
            dw.setItem(r, "jlxh", rt::Value(v.jlxh));
            dw.setItem(r, "ksmc", rt::Value(QString::fromUtf8(v.ksmc)));
            dw.setItem(r, "nl", rt::Value(qint32(v.nl)));
            dw.setItem(r, "fy", rt::Value(v.fy));
            dw.setItem(r, "mjpb", rt::Value(double(v.mjpb)));
            dw.setItem(r, "rq", v.rq.isValid() ? rt::Value(v.rq) : rt::Value::null(rt::Type::Date));
            dw.setItem(r, "rysj", v.rysj.isValid() ? rt::Value(v.rysj) : rt::Value::null(rt::Type::DateTime));
            dw.setItem(r, "bz", rt::Value(QString::fromUtf8(v.bz)));
            // Rows 1 and 3 are ticked (1) and row 2 is not (0).
            dw.setItem(r, "csbz", rt::Value(double(r % 2)));
            // The password must show as its mask, and the text of the hidden column must not reach
            // a file at all.
            dw.setItem(r, "mm", rt::Value("secret"));
            dw.setItem(r, "nbbh", rt::Value("hidden"));
        }
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QByteArray save(const QString &name, SaveAsType type, bool headings = true)
    {
        QString error;
        // An ASSERT cannot stand in a function that returns a value, so after a failed save the
        // file is still read, and contents() reports a second failure if it is not there.
        EXPECT_EQ(saveAs(dw, path(name), type, headings, &error), 1) << error.toStdString();
        return contents(path(name));
    }

    // Hidden entries are listed because the workbook's temporary file has a name that starts with
    // a dot; without them a leftover would go unnoticed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// The headings follow x and not the order of definition: jlxh at 9 comes before ksmc at 400. The
// hidden nbbh has none.
const char *kHeadings = "记录序号\t科室\t年龄\t费用\t门急\t日期\t入院时间\t备注\t出院\t口令\r\n";

TEST(SaveAs, TextIsTabSeparatedGbkWithCrLfInGridOrder)
{
    Fixture f;
    const QByteArray bytes = f.save("visits.txt", SaveAsType::Text);
    // The amount 1234.5 shows as 1,234.50 and code 1 as 急诊. R002's time is 90 seconds after
    // 08:30:00, that is 08:31:30, and shows as 08:31 because its format has no seconds. The null
    // dates of R003 leave two empty fields between tabs, and a comma needs no quotes here.
    const QString expected = QString::fromUtf8(kHeadings)
        + QString::fromUtf8("R001\t内科\t35\t1,234.50\t急诊\t2025-03-01\t2025-03-01 08:30\t咳嗽, 发热\t1\t******\r\n"
                            "R002\t外科\t7\t0.00\t普通\t1899-12-31\t2025-03-01 08:31\t\"他说\"\"疼\"\"\r\n再查\"\t0\t******\r\n"
                            "R003\t儿科\t2\t12.25\t急诊\t\t\t<b>&'x'</b>\t1\t******\r\n");
    EXPECT_EQ(gbk::decode(bytes), expected);
    // 记 in GBK, not in UTF-8.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xBC\xC7", 2)));
    EXPECT_FALSE(bytes.contains("hidden"));
    // The single entry shows that no temporary file stayed beside the target.
    EXPECT_EQ(f.entries(), QStringList{"visits.txt"});

    const QByteArray bare = f.save("bare.txt", SaveAsType::Text, false);
    EXPECT_TRUE(gbk::decode(bare).startsWith(QString::fromUtf8("R001\t内科\t")));
}

// Grouped by department: a header naming the group, a trailer with a
// subtotal under the columns its texts stand over, a row number in the detail band.
const char *kGrouped = R"yaml(name: d_grouped
columns:
  - {name: ks, type: char(10), x: 200, width: 200}
  - {name: xm, type: char(10), x: 410, width: 200}
  - {name: fy, type: long, x: 620, width: 200}
bands:
  header: {height: 80}
  header.1: {height: 60}
  detail: {height: 60}
  trailer.1: {height: 60}
groups:
  - {level: 1, columns: [ks]}
objects:
  - {type: text, name: rowno_t, band: header, x: 9, width: 180, text: 序号}
  - {type: text, name: ks_t, band: header, x: 200, width: 200, text: 科室}
  - {type: text, name: xm_t, band: header, x: 410, width: 200, text: 姓名}
  - {type: text, name: fy_t, band: header, x: 620, width: 200, text: 费用}
  - {type: compute, name: rowno, band: detail, x: 9, width: 180, expression: "getrow()"}
  - {type: compute, name: t_ks, band: header.1, x: 250, width: 300, expression: "'科室：' + ks"}
  - {type: text, name: t_xj, band: trailer.1, x: 9, width: 180, text: 小计}
  - {type: compute, name: xj_rs, band: trailer.1, x: 200, width: 200, expression: "count(xm for group 1)"}
  - {type: text, name: t_ren, band: trailer.1, x: 410, width: 100, text: 人}
  - {type: text, name: t_blank, band: trailer.1, x: 620, width: 100, text: ""}
  - {type: compute, name: xj_fy, band: trailer.1, x: 700, width: 100, expression: "sum(fy for group 1)"}
)yaml";

TEST(SaveAs, TextWritesTheGroupBandsWhereTheFormPrintsThem)
{
    const auto grouped = dataWindow(kGrouped);
    DataWindow &dw = *grouped;
    const auto add = [&dw](const char *ks, const QString &xm, qint32 fy) {
        const long r = dw.insertRow(0);
        dw.setItem(r, "ks", rt::Value(QString::fromUtf8(ks)));
        dw.setItem(r, "xm", rt::Value(xm));
        dw.setItem(r, "fy", rt::Value(fy));
    };
    add("内科", "A", 1);
    add("内科", "B", 2);
    add("外科", "C", 4);
    QTemporaryDir dir;
    QString error;
    ASSERT_EQ(saveAs(dw, dir.filePath("g.txt"), SaveAsType::Text, true, &error), 1) << error.toStdString();
    // A band's text goes into the column whose span holds its x: t_ks at 250 falls into ks (200 to
    // 399) and xj_fy at 700 into fy (620 to 819), while the empty t_blank adds nothing to that
    // column. The first group counts 2 rows and sums 1 + 2 = 3, the second counts 1 and sums 4.
    EXPECT_EQ(gbk::decode(contents(dir.filePath("g.txt"))),
              QString::fromUtf8("序号\t科室\t姓名\t费用\r\n"
                                "\t科室：内科\t\t\r\n"
                                "1\t内科\tA\t1\r\n"
                                "2\t内科\tB\t2\r\n"
                                "小计\t2\t人\t3\r\n"
                                "\t科室：外科\t\t\r\n"
                                "3\t外科\tC\t4\r\n"
                                "小计\t1\t人\t4\r\n"));
    // The other kinds keep to the rows.
    ASSERT_EQ(saveAs(dw, dir.filePath("g.csv"), SaveAsType::Csv, true, &error), 1) << error.toStdString();
    // One heading line and three rows; band lines would raise the count.
    EXPECT_EQ(gbk::decode(contents(dir.filePath("g.csv"))).count("\r\n"), 4);

    // A group running across the blocks the rows are written in keeps its
    // one subtotal, after its last row, counting all of them.
    dw.reset();
    // With blocks of 2048 rows this makes 2053: the first 2052 form one group that crosses the
    // block boundary after row 2048, and the last row is a group of its own.
    const long rows = kRowBlock + 5;
    for (long r = 1; r <= rows; ++r)
        add(r < rows ? "内科" : "外科", QStringLiteral("P%1").arg(r), 1);
    ASSERT_EQ(saveAs(dw, dir.filePath("many.txt"), SaveAsType::Text, false, &error), 1) << error.toStdString();
    const QStringList lines = gbk::decode(contents(dir.filePath("many.txt"))).split("\r\n");
    // The rows, a header and a trailer line for each of the two groups, and the empty piece that
    // split() leaves after the last line end: 2053 + 4 + 1 = 2058.
    ASSERT_EQ(lines.size(), rows + 4 + 1);
    EXPECT_EQ(lines[0], QString::fromUtf8("\t科室：内科\t\t"));
    EXPECT_EQ(lines[rows], QString::fromUtf8("小计\t%1\t人\t%1").arg(rows - 1));
    // The second group follows with its header at rows + 1, its only row at rows + 2 and its
    // trailer here.
    EXPECT_EQ(lines[rows + 3], QString::fromUtf8("小计\t1\t人\t1"));
}

TEST(SaveAs, FieldsAreQuotedOnlyWhereTheyWouldSplitACell)
{
    // Quote characters alone call for quoting in a comma file but not in a tab file, where say
    // "hi" stays as it is. Once a field is quoted for another reason, the quotes inside it are
    // doubled in both. A separator counts only in its own kind of file: a,b is left alone between
    // tabs.
    const struct { const char *text; char separator; const char *field; } cases[] = {
        {"内科", ',', "内科"},
        {"a,b", ',', "\"a,b\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"two\nlines", ',', "\"two\nlines\""},
        {"cr\rhere", ',', "\"cr\rhere\""},
        {"", ',', ""},
        {"a,b", '\t', "a,b"},
        {"say \"hi\"", '\t', "say \"hi\""},
        {"a\tb", '\t', "\"a\tb\""},
        {"x\r\n\"y\"", '\t', "\"x\r\n\"\"y\"\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(delimitedField(QString::fromUtf8(c.text), QLatin1Char(c.separator)), QString::fromUtf8(c.field))
            << c.text;
}

TEST(SaveAs, CsvIsCommaSeparatedGbkWithQuoting)
{
    Fixture f;
    const QStringList lines = gbk::decode(f.save("visits.csv", SaveAsType::Csv)).split("\r\n");
    // Stops the test here when lines are missing, since indexing past the end of the list below
    // would crash it.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromUtf8("记录序号,科室,年龄,费用,门急,日期,入院时间,备注,出院,口令"));
    EXPECT_EQ(lines[1], QString::fromUtf8("R001,内科,35,\"1,234.50\",急诊,2025-03-01,2025-03-01 08:30,\"咳嗽, 发热\",1,******"));
    // The line break inside the quoted field is part of the field.
    EXPECT_EQ(lines[2], QString::fromUtf8("R002,外科,7,0.00,普通,1899-12-31,2025-03-01 08:31,\"他说\"\"疼\"\""));
    EXPECT_EQ(lines[3], QString::fromUtf8("再查\",0,******"));
}

TEST(SaveAs, HtmlTableIsUtf8WithEveryTextEscaped)
{
    Fixture f;
    const QString html = QString::fromUtf8(f.save("visits.html", SaveAsType::HtmlTable));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<tr><th>记录序号</th><th>科室</th>")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<td>他说&quot;疼&quot;\r\n再查</td>")));
    EXPECT_TRUE(html.contains("<td>&lt;b&gt;&amp;&#39;x&#39;&lt;/b&gt;</td>"));
    // The markup in R003 is the only source of a bold tag, so finding one would mean that a cell
    // went out unescaped.
    EXPECT_FALSE(html.contains("<b>"));
    // The heading row and three data rows.
    EXPECT_EQ(html.count("<tr>"), 4);
    EXPECT_FALSE(f.save("bare.html", SaveAsType::HtmlTable, false).contains("<th>"));
}

// --- Refusals -----------------------------------------------------------------

TEST(SaveAs, RefusesWhatCannotBeWrittenAndLeavesNothingBehind)
{
    Fixture f;
    // An ordinary file whose name is then used as a folder: the path exists but is no folder,
    // which has a message of its own.
    QFile blocker(f.path("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(f.dir.path()).mkdir("folder"));
    const struct { const char *name; const char *why; } cases[] = {
        {"missing/visits.txt", "does not exist"},
        {"plain-file/visits.txt", "plain-file is a file, not a folder"},
        {"folder", "is a folder"},
    };
    for (const auto &c : cases) {
        // saveAs() checks the folder and the target before it chooses a writer, so all five kinds
        // must give the same reason.
        for (SaveAsType type :
             {SaveAsType::Text, SaveAsType::Csv, SaveAsType::Xlsx, SaveAsType::HtmlTable, SaveAsType::Pdf}) {
            QString error;
            EXPECT_EQ(saveAs(f.dw, f.path(c.name), type, true, &error), -1) << c.name;
            EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
        }
    }
    // Only the two entries made above remain.
    EXPECT_EQ(f.entries(), (QStringList{"folder", "plain-file"}));
}

// A read-only folder, and a read-only file in a folder that may be written:
// the file stays as it was, and nothing is added beside it.
TEST(SaveAs, RefusesReadOnlyFoldersAndFiles)
{
    Fixture f;
    const QString folder = f.path("readonly");
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile old(folder + "/visits.xlsx");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // In the first case the file itself may be written, so the reason must name the folder; in the
    // second it must name the file. Both folder settings keep the execute right, without which the
    // file inside could not be reached.
    const struct { QFile::Permissions folder, file; const char *why; } cases[] = {
        {QFile::ReadOwner | QFile::ExeOwner, QFile::ReadOwner | QFile::WriteOwner, "the folder"},
        {writable, QFile::ReadOwner, "the file is read-only"},
    };
    for (const auto &c : cases) {
        QFile::setPermissions(folder, c.folder);
        QFile::setPermissions(old.fileName(), c.file);
        QFile probe(folder + "/probe");
        // Creating a file where the case forbids it shows that permissions do not bind this user;
        // the saves would then succeed and the test would fail for no fault of saveAs().
        if (probe.open(QIODevice::WriteOnly) && c.folder != writable) {   // root writes anyway
            probe.remove();
            // The folder must be writable again before the test ends, or the file in it could not
            // be deleted with the temporary folder.
            QFile::setPermissions(folder, writable);
            GTEST_SKIP() << "this user writes into read-only folders";
        }
        // In the second case the folder is writable and the probe was really created, so it has to
        // go before the folder is listed.
        probe.remove();
        for (SaveAsType type : {SaveAsType::Text, SaveAsType::Xlsx, SaveAsType::Pdf}) {
            QString error;
            EXPECT_EQ(saveAs(f.dw, old.fileName(), type, true, &error), -1);
            EXPECT_TRUE(error.contains("cannot be written") && error.contains(c.why)) << error.toStdString();
        }
        QFile::setPermissions(folder, writable);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"visits.xlsx"});
        EXPECT_EQ(contents(old.fileName()), "old");
    }
}

// More rows than a sheet holds: refused once the temporary workbook exists,
// which must go again with the target untouched.
TEST(SaveAs, RefusesMoreRowsThanASheetHoldsAndLeavesNothingBehind)
{
    const auto big = dataWindow("name: d_big\ncolumns:\n  - {name: xh, type: long}\n");
    DataWindow &dw = *big;
    // A sheet has 1048576 rows. The data alone would just fill it, and the heading line asked for
    // below makes it one row too many.
    for (long r = 0; r < 1048576; ++r)
        dw.insertRow(0);
    QString error;
    QTemporaryDir dir;
    QFile old(dir.filePath("big.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_EQ(saveAs(dw, old.fileName(), SaveAsType::Xlsx, true, &error), -1);
    EXPECT_TRUE(error.contains("do not fit on a sheet")) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.xlsx"});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST(SaveAs, RefusesADataWindowWithoutObject)
{
    DataWindow empty;
    QTemporaryDir dir;
    QString error;
    EXPECT_EQ(saveAs(empty, dir.filePath("x.txt"), SaveAsType::Text, true, &error), -1);
    // The check for an object comes before those of the path, so this reason appears although the
    // folder is there.
    EXPECT_TRUE(error.contains("no data window object"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(SaveAs, PdfHoldsThePrintedPages)
{
    Fixture f;
    const QByteArray pdf = f.save("visits.pdf", SaveAsType::Pdf);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Counts page objects and leaves out the /Pages node that groups them. Latin-1 turns each byte
    // into one character, so the binary parts of the file do no harm to the search.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
    EXPECT_EQ(f.entries(), QStringList{"visits.pdf"}) << "no temporary file left beside it";
}

TEST(SaveAs, ReplacesAnExistingFileWhole)
{
    Fixture f;
    QFile old(f.path("visits.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new content, so that writing over the old file in place without cutting it
    // would leave a tail of x behind.
    old.write(QByteArray(100000, 'x'));
    old.close();
    const QByteArray bytes = f.save("visits.txt", SaveAsType::Text);
    // R003's text has an x of its own, so the search is for a run of eleven.
    EXPECT_FALSE(bytes.contains('x' + QByteArray(10, 'x')));
    f.save("visits.xlsx", SaveAsType::Xlsx);
    // The first save creates the workbook and the second has to replace one that exists.
    f.save("visits.xlsx", SaveAsType::Xlsx);
    EXPECT_EQ(f.entries(), (QStringList{"visits.txt", "visits.xlsx"}));
}

TEST(SaveAs, SavingThroughALinkWritesWhereItPoints)
{
    Fixture f;
    // Text is written through QSaveFile and the workbook through a temporary file renamed by
    // saveAs() itself, so each way of following a link needs its own check.
    for (const char *name : {"real.txt", "real.xlsx"}) {
        QFile real(f.path(name));
        ASSERT_TRUE(real.open(QIODevice::WriteOnly));
        // The real file starts out empty, so a size above 100 afterwards can only come from a save
        // that went through the link.
        real.close();
        const QString link = f.path(QStringLiteral("link-%1").arg(name));
        ASSERT_TRUE(QFile::link(f.path(name), link));
        const SaveAsType type = QString(name).endsWith("xlsx") ? SaveAsType::Xlsx : SaveAsType::Text;
        QString error;
        ASSERT_EQ(saveAs(f.dw, link, type, true, &error), 1) << error.toStdString();
        // Renaming the new file over the link's own name would have turned the link into an
        // ordinary file.
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << name;
        EXPECT_GT(QFileInfo(f.path(name)).size(), 100) << name;
    }
    EXPECT_EQ(f.entries(), (QStringList{"link-real.txt", "link-real.xlsx", "real.txt", "real.xlsx"}));
}

// --- Spreadsheet formats --------------------------------------------------------

TEST(SaveAsExcel, KeepsOnlyFormatsTheSpreadsheetReadsAlike)
{
    using K = SavedGrid::Kind;
    // A format is judged by its characters, not its meaning. The unquoted 年 makes a date fall back
    // while the quoted one is kept, "dddd mmm" passes since both letters are allowed, and the
    // letters of "am/pm" and ".fff" bring the plain date and time. For numbers a refused format
    // gives an empty text, so "0.0 元" and "[red]0.00" end up like a column with no format.
    const struct { K kind; const char *display; const char *excel; } cases[] = {
        {K::Text, "@@@-@@@", ""},
        {K::Number, "", ""},
        {K::Number, "[general]", ""},
        {K::Number, "#,##0.00", "#,##0.00"},
        {K::Number, "0.00%", "0.00%"},
        {K::Number, "#,##0;(#,##0);0;空", "#,##0;(#,##0);0"},
        {K::Number, "[red]0.00", ""},
        {K::Number, "-0.0", "-0.0"},
        {K::Number, "0.0 元", ""},
        {K::Date, "yyyy-mm-dd", "yyyy-mm-dd"},
        {K::Date, "[shortdate]", "yyyy/m/d"},
        {K::Date, "yyyy\"年\"mm\"月\"dd\"日\"", "yyyy\"年\"mm\"月\"dd\"日\""},
        {K::Date, "yyyy年mm月", "yyyy-mm-dd"},
        {K::Date, "", "yyyy-mm-dd"},
        {K::Date, "\"only text\"", "yyyy-mm-dd"},
        {K::DateTime, "[shortdate] [time]", "yyyy/m/d hh:mm:ss"},
        {K::DateTime, "yyyy-mm-dd hh:mm;无", "yyyy-mm-dd hh:mm"},
        {K::DateTime, "dddd mmm", "dddd mmm"},
        {K::DateTime, "yyyy-mm-dd hh:mm:ss.fff", "yyyy-mm-dd hh:mm:ss"},
        {K::DateTime, "hh:mm am/pm", "yyyy-mm-dd hh:mm:ss"},
        {K::Time, "", "hh:mm:ss"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(excelFormat(c.kind, QString::fromUtf8(c.display)), QString::fromUtf8(c.excel)) << c.display;
}

TEST(SaveAsExcel, SheetNamesAreOnesTheSpreadsheetTakes)
{
    // Each forbidden character becomes one underscore, so "]:" and "?/" give two in a row. The
    // last name is cut after 31 characters.
    const struct { const char *name; const char *sheet; } cases[] = {
        {"d_visits", "d_visits"},
        {"", "Sheet1"},
        {"a[1]:b*c?/d\\e", "a_1__b_c__d_e"},
        {"'quoted'", "quoted"},
        {"d_a_name_that_is_longer_than_thirty_one", "d_a_name_that_is_longer_than_th"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(excelSheetName(QString::fromUtf8(c.name)), QString::fromUtf8(c.sheet)) << c.name;
}

// --- Workbooks read back ------------------------------------------------------

// The members of a zip file, enough to read the workbook's parts: the central
// directory's entries, stored or deflated.
std::map<QString, QByteArray> unzip(const QByteArray &zip)
{
    // Zip files store numbers with the low byte first: the bytes 34 12 read as 0x1234. The cast to
    // quint8 comes before the shift because a plain char may be signed, and a byte above 0x7F
    // would then spill ones into the upper bits.
    const auto u16 = [&](qsizetype at) { return quint16(quint8(zip[at]) | quint8(zip[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    std::map<QString, QByteArray> out;
    // The record that ends the central directory is the last one in the file, hence the search
    // from the back. Without it the map stays empty.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return out;
    // That record holds the offset of the directory at byte 16 and the number of its entries at
    // byte 10. The loop also stops at an entry without the expected signature, so a wrong offset
    // yields nothing instead of garbage.
    qsizetype at = u32(end + 16);
    for (int n = u16(end + 10); n > 0 && u32(at) == 0x02014b50; --n) {
        const int method = u16(at + 10);
        // The sizes come from the directory because the local header may leave them at zero when
        // the file was written as a stream.
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const int nameLength = u16(at + 28);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype local = u32(at + 42);
        // The data follows a local header of 30 fixed bytes, a name and an extra field. Both
        // lengths are read from the local header, since its extra field may differ in length from
        // the one in the directory.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray bytes(qsizetype(size), '\0');
        if (method == 0) {
            bytes = zip.mid(data, packed);
        } else {
            z_stream z{};
            // Negative window bits ask zlib for a raw deflate stream; zip members carry no zlib
            // header or checksum, and inflate() would fail looking for them.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(bytes.data());
            z.avail_out = size;
            // The output buffer has exactly the size the directory gives, so one call must reach
            // the end of the stream. Any other answer means a damaged member or a wrong size.
            EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << name.toStdString();
            inflateEnd(&z);
        }
        out[name] = bytes;
        // A directory entry is 46 fixed bytes, then the name, an extra field and a comment, each
        // of its own length.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return out;
}

// Hides dw::Cell, which the using directive above would otherwise supply: from here on Cell means
// a cell read from the XML.
struct Cell
{
    QString type;    // the t attribute: empty for numbers, inlineStr or s for texts
    int style = 0;
    QString value;   // the number, or the text
};

// The cells of a sheet by reference ("B2"), and the column widths.
struct Sheet
{
    std::map<QString, Cell> cells;
    std::vector<double> widths;
};

// The sheet's escapes for characters XML cannot hold ("_x000D_" for a carriage return).
QString unescaped(QString text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QRegularExpressionMatch m;
    // The search goes on one character after the replacement, so a decoded underscore does not
    // begin a new escape: "_x005F_x000D_" becomes the text "_x000D_" and is not decoded a second
    // time.
    for (qsizetype at = 0; (at = text.indexOf(escape, at, &m)) >= 0; ++at)
        text.replace(at, m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return text;
}

Sheet readSheet(const QByteArray &xml, const QStringList &shared)
{
    Sheet sheet;
    QXmlStreamReader r(xml);
    QString ref;
    // readNextStartElement() also answers false at a closing tag, so the loop runs on until the
    // end of the document and reaches elements at every depth. Broken XML ends it as well, with
    // the cells read so far.
    while (r.readNextStartElement() || !r.atEnd()) {
        if (!r.isStartElement())
            continue;
        if (r.name() == u"col") {
            sheet.widths.push_back(r.attributes().value("width").toDouble());
        } else if (r.name() == u"c") {
            ref = r.attributes().value("r").toString();
            // The entry is made even when no value follows, so a cell that is absent from the map
            // has no element in the sheet at all.
            sheet.cells[ref] = {r.attributes().value("t").toString(), r.attributes().value("s").toInt(), {}};
        } else if (r.name() == u"v" || r.name() == u"t") {
            // A value belongs to the cell element opened last, whose reference is still in ref.
            Cell &c = sheet.cells[ref];
            const QString text = unescaped(r.readElementText());
            // For type s the number is an index into the shared strings; one out of range gives an
            // empty text. Other types hold their value directly.
            c.value = c.type == u"s" ? shared.value(text.toInt()) : text;
        }
    }
    return sheet;
}

// Makes one entry for each t element. The indices in the cells match only as long as each shared
// string is a single run of text.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t")
            out << r.readElementText();
    }
    return out;
}

// The cell formats of styles.xml: for each, its number format code and whether its font is bold.
struct Style
{
    QString numberFormat;
    bool bold = false;
};

std::vector<Style> readStyles(const QByteArray &xml)
{
    // Built-in formats have no numFmt element in the file, so their codes are entered here. Any
    // other id without such an element comes out as an empty code.
    std::map<int, QString> codes{{0, "General"}, {14, "m/d/yyyy"}};
    std::vector<bool> boldFonts;
    std::vector<Style> styles;
    QXmlStreamReader r(xml);
    // Named styles have xf elements too, in a list of their own. A cell's style number counts only
    // those inside cellXfs, and taking in the others would shift every index.
    bool inCellXfs = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement && r.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"numFmt")
            codes[r.attributes().value("numFmtId").toInt()] = r.attributes().value("formatCode").toString();
        else if (r.name() == u"font")
            boldFonts.push_back(false);
        else if (r.name() == u"b" && !boldFonts.empty())
            boldFonts.back() = true;
        else if (r.name() == u"cellXfs")
            inCellXfs = true;
        else if (r.name() == u"xf" && inCellXfs) {
            // Number formats and fonts stand before cellXfs in styles.xml, so both lists are
            // complete by the time a cell format refers to them.
            const size_t font = r.attributes().value("fontId").toUInt();
            styles.push_back({codes[r.attributes().value("numFmtId").toInt()],
                              font < boldFonts.size() && boldFonts[font]});
        }
    }
    return styles;
}

// The first sheet of a saved workbook.
Sheet firstSheet(const QByteArray &workbook)
{
    // Looking up a part that is not in the archive gives empty bytes and thus a sheet without
    // cells, which the callers' checks then report.
    auto parts = unzip(workbook);
    return readSheet(parts["xl/worksheets/sheet1.xml"], sharedStrings(parts["xl/sharedStrings.xml"]));
}

TEST(SaveAsExcel, CellsAreTypedAndHeadingsBold)
{
    Fixture f;
    auto parts = unzip(f.save("visits.xlsx", SaveAsType::Xlsx));
    ASSERT_TRUE(parts.count("xl/worksheets/sheet1.xml"));
    const Sheet sheet = readSheet(parts["xl/worksheets/sheet1.xml"], sharedStrings(parts["xl/sharedStrings.xml"]));
    const std::vector<Style> styles = readStyles(parts["xl/styles.xml"]);
    const auto cell = [&](const char *ref) {
        const auto it = sheet.cells.find(ref);
        // The made-up type sets a cell that was not written apart from a number, whose type is
        // empty.
        return it == sheet.cells.end() ? Cell{"absent", 0, {}} : it->second;
    };
    const auto style = [&](const char *ref) {
        const size_t s = size_t(cell(ref).style);
        // An index past the styles read gets a name that matches no expected format, so the
        // comparison fails with a readable message.
        return s < styles.size() ? styles[s] : Style{"no such style", false};
    };
    const auto isText = [](const Cell &c) { return c.type == u"inlineStr" || c.type == u"s"; };

    EXPECT_TRUE(parts["xl/workbook.xml"].contains("<sheet name=\"d_visits\""));
    EXPECT_EQ(cell("A1").value, QString::fromUtf8("记录序号"));
    EXPECT_TRUE(style("A1").bold);
    EXPECT_TRUE(style("J1").bold);
    EXPECT_EQ(cell("K1").type, "absent");   // the hidden column is not saved

    // A date is saved as a day number and a time as a fraction of a day: 08:30 is 8.5 / 24 =
    // 0.354166..., which added to 45717 gives G2. A cell saved as text carries the General format
    // even in a date column, as F3 shows.
    const struct { const char *ref; bool text; const char *value; const char *format; } cases[] = {
        {"A2", true, "R001", "General"},
        {"B2", true, "内科", "General"},
        {"C2", false, "35", "General"},
        {"D2", false, "1234.5", "#,##0.00"},
        {"E2", true, "急诊", "General"},           // a code table saves what it shows
        {"F2", false, "45717", "yyyy-mm-dd"},      // 2025-03-01
        {"G2", false, "45717.354166666664", "yyyy-mm-dd hh:mm"},
        {"H2", true, "咳嗽, 发热", "General"},
        {"I2", false, "1", "General"},             // a check box saves its value
        {"J2", true, "******", "General"},
        {"D3", false, "0", "#,##0.00"},
        {"F3", true, "1899-12-31", "General"},     // before the spreadsheet's first day
        {"H3", true, "他说\"疼\"\r\n再查", "General"},
        {"H4", true, "<b>&'x'</b>", "General"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isText(cell(c.ref)), c.text) << c.ref;
        // Numbers are compared with a tolerance, because a time of day is rarely exact in binary;
        // 1e-9 of a day is less than a tenth of a millisecond.
        if (c.text)
            EXPECT_EQ(cell(c.ref).value, QString::fromUtf8(c.value)) << c.ref;
        else
            EXPECT_NEAR(cell(c.ref).value.toDouble(), QString(c.value).toDouble(), 1e-9) << c.ref;
        EXPECT_EQ(style(c.ref).numberFormat, QString::fromUtf8(c.format)) << c.ref;
        EXPECT_FALSE(style(c.ref).bold) << c.ref;
    }
    // Null dates are empty cells.
    EXPECT_EQ(cell("F4").type, "absent");
    EXPECT_EQ(cell("G4").type, "absent");

    // Widths follow the grid's: the 380-unit first column is wider than the 150-unit third.
    ASSERT_EQ(sheet.widths.size(), 10u);
    // Ten widths stand for eleven defined columns, as the hidden one is left out.
    EXPECT_GT(sheet.widths[0], sheet.widths[2]);
    // 380 / 150 is about 2.53. Ratios from 2.28 to 2.78 pass, which leaves room for the rounding
    // of each width.
    EXPECT_NEAR(sheet.widths[0] / sheet.widths[2], 380.0 / 150.0, 0.25);
}

// Returns nothing because the ASSERTs inside need a void function. A failed one leaves this helper
// only, not the test that called it.
void manyRowsWorkbook(const DataWindow &dw, const QString &path, long rows)
{
    QString error;
    ASSERT_EQ(saveAs(dw, path, SaveAsType::Xlsx, false, &error), 1) << error.toStdString();
    const Sheet sheet = firstSheet(contents(path));
    // Two columns and no empty cell in either. Without headings, data row r is also row r of the
    // sheet.
    EXPECT_EQ(sheet.cells.size(), size_t(2 * rows));
    for (long r = 1; r <= rows; ++r) {
        const auto it = sheet.cells.find(QStringLiteral("A%1").arg(r));
        // Stops at the first wrong row; going on would report thousands of them after a single
        // shift.
        ASSERT_NE(it, sheet.cells.end()) << r;
        ASSERT_EQ(it->second.value, QString::number(r));
        ASSERT_EQ(sheet.cells.at(QStringLiteral("B%1").arg(r)).value, QStringLiteral("第%1行").arg(r));
    }
}

// Rows are formatted in blocks on several threads; the file keeps their order.
TEST(SaveAs, ManyRowsKeepTheirOrder)
{
    const auto many = dataWindow("name: d_many\ncolumns:\n  - {name: xh, type: long}\n  - {name: mc, type: char(10)}\n");
    DataWindow &dw = *many;
    QString error;
    // 3 * 2048 + 17 = 6161 rows make three full blocks and a short one. At least two blocks are
    // prepared at once, so a writer that took them as they finished could mix up the order.
    const long rows = 3 * kRowBlock + 17;
    QString expected = "xh\tmc\r\n";
    for (long r = 1; r <= rows; ++r) {
        // insertRow(0) appends and answers the new row's number, which is r here, so the next line
        // can use r directly.
        dw.setItem(dw.insertRow(0), "xh", rt::Value(qint32(r)));
        dw.setItem(r, "mc", rt::Value(QStringLiteral("第%1行").arg(r)));
        expected += QStringLiteral("%1\t第%1行\r\n").arg(r);
    }
    QTemporaryDir dir;
    ASSERT_EQ(saveAs(dw, dir.filePath("many.txt"), SaveAsType::Text, true, &error), 1) << error.toStdString();
    EXPECT_EQ(gbk::decode(contents(dir.filePath("many.txt"))), expected);
    manyRowsWorkbook(dw, dir.filePath("many.xlsx"), rows);
}

TEST(SaveAsExcel, NumbersASheetCannotHoldAreSavedAsTheirText)
{
    const auto numbers = dataWindow("name: d_n\ncolumns:\n  - {name: n, type: number}\n");
    DataWindow &dw = *numbers;
    QString error;
    // 1.5 is the control that must stay a number; infinity and NaN cannot be written as a number
    // in a sheet.
    for (double v : {1.5, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        ASSERT_EQ(dw.setItem(dw.insertRow(0), 1, rt::Value(v)), 1) << v;
    QTemporaryDir dir;
    ASSERT_EQ(saveAs(dw, dir.filePath("n.xlsx"), SaveAsType::Xlsx, false, &error), 1) << error.toStdString();
    const Sheet sheet = firstSheet(contents(dir.filePath("n.xlsx")));
    // Numbers carry no type attribute, hence the empty text.
    EXPECT_EQ(sheet.cells.at("A1").type, "");
    for (const char *ref : {"A2", "A3"}) {
        const auto it = sheet.cells.find(ref);
        ASSERT_NE(it, sheet.cells.end()) << ref;
        EXPECT_EQ(it->second.type, "inlineStr") << ref << " " << it->second.value.toStdString();
    }
}

TEST(SaveAsExcel, WithoutHeadingsTheRowsStartAtTheTop)
{
    Fixture f;
    const Sheet sheet = firstSheet(f.save("visits.xlsx", SaveAsType::Xlsx, false));
    ASSERT_TRUE(sheet.cells.count("A1"));
    EXPECT_EQ(sheet.cells.at("A1").value, "R001");
    // The three rows fill A1 to A3, so a cell in A4 would mean that a heading line had pushed them
    // down.
    EXPECT_FALSE(sheet.cells.count("A4"));
}

} // namespace

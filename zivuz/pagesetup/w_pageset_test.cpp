/*
 * Drives the page setup dialog against a real grid definition, with a fake printer and fake
 * message boxes, and checks both the controls and the settings the grid reports. The fixture
 * rebuilds the patients' grid and a printer answer before each test; a test then changes the grid
 * through set and passes withPageSetup a script that acts while the dialog is open. Checks inside
 * the script cover the immediate effect, and checks after it cover what OK, cancel or closing
 * leaves behind. Several tests walk through a table of cases, and the last one compares rendered
 * pages and a PDF.
 */
#include "zivuz/findreplace/gridwindow_fixture_test.h"
#include "zivuz/pagesetup/pagepictures_test.h"
#include "zivuz/pagesetup/w_pageset.h"

#include "platform/datawindow/loader.h"
#include "platform/datawindow/print.h"

#include <QFile>
#include <QRegularExpression>

namespace zivuz {
namespace {

// The order matters: a later test takes the first three values as paper, source and orientation.
// The preview is included so that comparing two lists also shows whether it was put back.
const QStringList kSettings = {
    "datawindow.print.paper.size", "datawindow.print.paper.source", "datawindow.print.orientation",
    "datawindow.print.margin.top", "datawindow.print.margin.left", "datawindow.print.margin.right",
    "datawindow.print.margin.bottom", "datawindow.print.columns", "datawindow.print.columns.width",
    "datawindow.print.quality", "datawindow.print.scale", "datawindow.print.color", "datawindow.print.preview",
};

class PageSetup : public testing::GridWindowFixture
{
protected:
    // The base SetUp runs first because freshGrid works on the grid of that fixture.
    void SetUp() override
    {
        GridWindowFixture::SetUp();
        freshGrid();
        // A4 upright, automatic tray, on a printer that takes five papers.
        fakes.printer.paperAnswer = {{1, 5, 8, 9, 11}, 9, 7, QPageLayout::Portrait};
    }

    // The patients' grid as designed, with sixty rows.
    void freshGrid()
    {
        // The definition is parsed anew on each call, so settings changed by an earlier case do
        // not carry over.
        QString error;
        auto d = dw::parseDefinition(testing::kPatients, QStringLiteral("d_patients.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        grid().setDefinition(*d);
        QList<QStringList> rows;
        for (int i = 1; i <= 60; ++i)
            rows << QStringList{QStringLiteral("病人%1").arg(i), QString::number(20 + i)};
        setRows(rows, {"brxm", "nl"});
    }

    // The script runs while the dialog is open. What follows this call in a test therefore sees
    // the grid after the dialog has closed.
    void withPageSetup(std::function<void(w_pageset &)> script)
    {
        withDialog<w_pageset>("kfx_pagesetup", QStringLiteral("w_pageset"), std::move(script));
    }

    // Values come in the order of kSettings, so two snapshots can be compared as whole lists.
    QStringList settings()
    {
        QStringList values;
        for (const QString &path : kSettings)
            values << grid().describe(path);
        return values;
    }

    // The grid's answer is empty when it took the assignments, so a mistyped setting fails here
    // with its text and not later in some unrelated check.
    void set(const QString &assignments) { ASSERT_EQ(grid().modify(assignments), QString()) << assignments.toStdString(); }
};

TEST_F(PageSetup, ShowsEachSettingOfTheGridAsFound)
{
    struct Case
    {
        const char *assignments;
        std::function<void(w_pageset &)> check;
    };
    // Each case sets the grid up before the dialog opens and then looks only at what the dialog
    // shows.
    const Case cases[] = {
        {"datawindow.units=2 datawindow.print.margin.top=254 datawindow.print.margin.bottom=1000 "
         "datawindow.print.margin.left=5 datawindow.print.margin.right=32767 datawindow.print.columns.width=40000",
         [](w_pageset &w) {
             // Tenths of an inch, exactly as stored: no rounding of 254 to 3, no 16-bit overflow.
             EXPECT_EQ(QStringList({w.em_top.text(), w.em_bottom.text(), w.em_left.text(), w.em_right.text(),
                                    w.em_colwidth.text()}),
                       QStringList({"2.54", "10", "0.05", "327.67", "400"}));
             EXPECT_EQ(w.st_unit1.text(), QStringLiteral("单位: 英寸/10"));
             EXPECT_EQ(w.st_unit2.text(), QStringLiteral("英寸"));
         }},
        {"datawindow.units=3 datawindow.print.margin.top=1500",
         [](w_pageset &w) {
             // 1500 thousandths of a centimetre divided by 100 are 15 mm.
             EXPECT_EQ(w.em_top.text(), QStringLiteral("15"));
             EXPECT_EQ(w.st_unit1.text(), QStringLiteral("单位: 毫米"));
             EXPECT_EQ(w.st_unit2.text(), QStringLiteral("毫米"));
         }},
        // Window units are shown in millimetres: 96 down is 18 points, 110 across 18.05.
        {"datawindow.units=0",
         [](w_pageset &w) {
             // 18 points are 18 / 72 * 25.4 = 6.35 mm and 18.05 points are 6.37 mm. The stored
             // numbers have different scales across and down, so mixing up the two factors would
             // show here.
             EXPECT_EQ(QStringList({w.em_top.text(), w.em_left.text()}), QStringList({"6.35", "6.37"}));
             EXPECT_EQ(w.st_unit2.text(), QStringLiteral("毫米"));
         }},
        {"datawindow.print.paper.size=8 datawindow.print.paper.source=4 datawindow.print.orientation=1",
         [](w_pageset &w) {
             QStringList papers;
             for (int i = 1; i <= w.ddlb_size.totalItems(); ++i)
                 papers << w.ddlb_size.itemText(i);
             // The entries follow the paper codes 1, 5, 8, 9 and 11 in rising order, not the
             // alphabet.
             EXPECT_EQ(papers, QStringList({"Letter / ANSI A", "Legal", "A3", "A4", "A5"}));
             EXPECT_EQ(w.ddlb_size.text(), QStringLiteral("A3"));
             // The two fives mean different things: here it is the paper code of the second entry,
             // in the next line the position of the paper with code 11.
             EXPECT_EQ(w.ii_ddlb_point[2], 5);
             EXPECT_EQ(w.ii_paper[11], 5);
             EXPECT_EQ(w.ddlb_source.selectedIndex(), 4);
             // The grid names source 4 itself, so no thirteenth entry for the printer's own choice
             // is added.
             EXPECT_EQ(w.ddlb_source.totalItems(), 12);
             EXPECT_TRUE(w.rb_landscape.checked());
             EXPECT_FALSE(w.rb_portrait.checked());
         }},
        // A paper the printer does not take shows the printer's; the grid keeps its own.
        {"datawindow.print.paper.size=66",
         [](w_pageset &w) {
             EXPECT_EQ(w.ddlb_size.text(), QStringLiteral("A4"));
             EXPECT_EQ(w.is_oldsize, QStringLiteral("66"));
         }},
        // The printer chooses the tray: shown by its name; the orientation too.
        {"datawindow.print.paper.source=0 datawindow.print.orientation=0",
         [](w_pageset &w) {
             // The fake printer answers source 7, whose name is among the twelve, so the existing
             // entry is selected.
             EXPECT_EQ(w.ddlb_source.text(), QStringLiteral("自动选择"));
             EXPECT_TRUE(w.rb_portrait.checked());
             EXPECT_EQ(w.is_oldorientation, QStringLiteral("0")) << "kept as found, for the restore";
         }},
        {"datawindow.print.columns=2 datawindow.print.quality=4 datawindow.print.scale=80 datawindow.print.color=0",
         [](w_pageset &w) {
             EXPECT_EQ(w.em_columns.text(), QStringLiteral("2"));
             // Quality 4 is the fifth entry, as the first one stands for 0.
             EXPECT_EQ(w.ddlb_quality.text(), QStringLiteral("草稿"));
             EXPECT_EQ(w.em_scale.text(), QStringLiteral("80"));
             EXPECT_TRUE(w.cbx_color.checked());
         }},
        {"datawindow.print.quality=0 datawindow.print.color=1",
         [](w_pageset &w) {
             EXPECT_EQ(w.ddlb_quality.text(), QStringLiteral("默认"));
             EXPECT_FALSE(w.cbx_color.checked());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignments);
        freshGrid();
        set(QString::fromUtf8(c.assignments));
        withPageSetup([&](w_pageset &w) {
            c.check(w);
            // The expected count is asked from the grid, so the test does not depend on how many
            // rows fit on a page.
            EXPECT_EQ(w.st_pagecount.text(), grid().describe(QStringLiteral("Evaluate('PageCount()',0)")));
            EXPECT_FALSE(w.ib_change) << "filling the form is no change";
            EXPECT_TRUE(grid().isPreviewing());
        });
        EXPECT_FALSE(grid().isPreviewing()) << "the preview is back as it was";
    }
    // No case may bring up a refusal, since merely opening the dialog should send nothing the grid
    // cannot take.
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST_F(PageSetup, NamesPapersWithoutANameByNumberAndOffersTheAutomaticTray)
{
    // Papers 48 and 49 have no name. Source 0 has none among the twelve either, which forces the
    // extra entry, and landscape differs from the fixture's upright printer.
    fakes.printer.paperAnswer = {{9, 48, 49}, 9, 0, QPageLayout::Landscape};
    set(QStringLiteral("datawindow.print.paper.source=0 datawindow.print.orientation=0"));
    withPageSetup([&](w_pageset &w) {
        // The numbers count the nameless papers from 1 and do not repeat the codes 48 and 49.
        EXPECT_EQ(w.ddlb_size.itemText(2), QStringLiteral("未知规格的纸张 - 1"));
        EXPECT_EQ(w.ddlb_size.itemText(3), QStringLiteral("未知规格的纸张 - 2"));
        EXPECT_EQ(w.ddlb_source.totalItems(), 13);
        EXPECT_EQ(w.ddlb_source.text(), QStringLiteral("自动选定"));
        EXPECT_TRUE(w.rb_landscape.checked()) << "the printer's orientation";
        w.ddlb_source.selectItem(2);
        // The event is triggered by hand with the new position as its argument, because the
        // dialog's script reads the position from there and not from the list.
        w.ddlb_source.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(2))});
        EXPECT_EQ(grid().describe(QStringLiteral("datawindow.print.paper.source")), QStringLiteral("2"));
        w.ddlb_source.selectItem(13);
        w.ddlb_source.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(13))});
        EXPECT_EQ(grid().describe(QStringLiteral("datawindow.print.paper.source")), QStringLiteral("0"))
            << "自动选定 is the printer's own choice, not a tray 13";
        rt::testing::click(w.cb_ok);
    });
}

// The grid is not rebuilt between cases and OK keeps each change, so every dialog opens on what
// the earlier cases left.
TEST_F(PageSetup, EachControlSendsItsSettingAtOnce)
{
    struct Case
    {
        const char *what;
        std::function<void(w_pageset &)> act;
        const char *path;
        const char *value;
    };
    // Selects the entry and then reports it the way the list does, with its position counted from
    // 1.
    const auto choose = [](host::u_qbv_ddlb &list, int item) {
        list.selectItem(item);
        list.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(item))});
    };
    // The field is emptied first so that the typed text replaces the old value.
    const auto type = [](host::u_qbv_em &field, const char *text) {
        field.setText(QString());
        rt::testing::typeText(field, QString::fromUtf8(text));
    };
    // The grid is in window units here, with about 15.12 of them to a millimetre down and 17.28
    // across. So 20 mm become 302.4, stored as 302, for the top margin, and 345.6, stored as 346,
    // for the left one.
    const Case cases[] = {
        {"landscape", [](w_pageset &w) { rt::testing::click(w.rb_landscape); }, "datawindow.print.orientation", "1"},
        {"portrait, already so", [](w_pageset &w) { rt::testing::click(w.rb_portrait); }, "datawindow.print.orientation", "2"},
        {"monochrome", [](w_pageset &w) { rt::testing::click(w.cbx_color); }, "datawindow.print.color", "0"},
        {"the second paper", [&](w_pageset &w) { choose(w.ddlb_size, 2); }, "datawindow.print.paper.size", "5"},
        {"the manual tray", [&](w_pageset &w) { choose(w.ddlb_source, 4); }, "datawindow.print.paper.source", "4"},
        {"draft", [&](w_pageset &w) { choose(w.ddlb_quality, 5); }, "datawindow.print.quality", "4"},
        {"top margin 20 mm", [&](w_pageset &w) { type(w.em_top, "20"); }, "datawindow.print.margin.top", "302"},
        {"left margin 20 mm", [&](w_pageset &w) { type(w.em_left, "20"); }, "datawindow.print.margin.left", "346"},
        {"column width 250 mm", [&](w_pageset &w) { type(w.em_colwidth, "250"); }, "datawindow.print.columns.width",
         "4319"},
        {"two columns", [&](w_pageset &w) { type(w.em_columns, "2"); }, "datawindow.print.columns", "2"},
        {"half scale", [&](w_pageset &w) { type(w.em_scale, "50"); }, "datawindow.print.scale", "50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        withPageSetup([&](w_pageset &w) {
            c.act(w);
            // The same value is checked twice: here while the dialog is still open, and again
            // after OK has closed it.
            EXPECT_EQ(grid().describe(QLatin1String(c.path)), QString::fromUtf8(c.value));
            EXPECT_TRUE(w.ib_change);
            EXPECT_EQ(w.st_pagecount.text(), grid().describe(QStringLiteral("Evaluate('PageCount()',0)")));
            rt::testing::click(w.cb_ok);
        });
        EXPECT_EQ(grid().describe(QLatin1String(c.path)), QString::fromUtf8(c.value)) << "OK keeps it";
    }
}

// The count shown is the count the print needs also after a change of scale,
// which puts more or fewer rows on a page.
TEST_F(PageSetup, PageCountFollowsTheScale)
{
    // The sixty rows of the fixture are replaced by 600, so that the print is long enough for half
    // the scale to save pages.
    QList<QStringList> rows;
    for (int i = 1; i <= 600; ++i)
        rows << QStringList{QStringLiteral("病人%1").arg(i), QString::number(20 + i % 60)};
    setRows(rows, {"brxm", "nl"});
    withPageSetup([&](w_pageset &w) {
        const QString full = w.st_pagecount.text();
        w.em_scale.setText(QString());
        rt::testing::typeText(w.em_scale, QStringLiteral("50"));
        // The counts are compared as numbers, because as text "10" would come before "9".
        EXPECT_LT(w.st_pagecount.text().toInt(), full.toInt());
        EXPECT_EQ(w.st_pagecount.text(), grid().describe(QStringLiteral("Evaluate('PageCount()',0)")));
        rt::testing::click(w.cb_cancel);
    });
}

// One shown unit is 100 stored ones in this grid, so 2.54 has to arrive as 254 without losing its
// last digit.
TEST_F(PageSetup, MarginsOfAGridInThousandthsOfAnInchGoBackExactly)
{
    set(QStringLiteral("datawindow.units=2"));
    withPageSetup([&](w_pageset &w) {
        w.em_top.setText(QString());
        rt::testing::typeText(w.em_top, QStringLiteral("2.54"));
        EXPECT_EQ(grid().describe(QStringLiteral("datawindow.print.margin.top")), QStringLiteral("254"));
        w.em_columns.setText(QString());
        // A single blank counts as empty because the script trims the text. The 1 appears only
        // when the field loses the focus, so that event is triggered by hand.
        rt::testing::typeText(w.em_columns, QStringLiteral(" "));
        w.em_columns.triggerEvent(QStringLiteral("losefocus"));
        EXPECT_EQ(w.em_columns.text(), QStringLiteral("1")) << "an empty column count is one";
        rt::testing::click(w.cb_ok);
    });
}

// Orientation 0 is used on purpose: the buttons then show the printer's choice, and only a restore
// from the kept text, not from the buttons, gives 0 back.
TEST_F(PageSetup, EveryCloseButOkPutsEverySettingBack)
{
    set(QStringLiteral("datawindow.print.paper.size=8 datawindow.print.paper.source=4 datawindow.print.orientation=0 "
                       "datawindow.print.margin.top=200 datawindow.print.columns=2 datawindow.print.quality=1 "
                       "datawindow.print.scale=90 datawindow.print.color=1"));
    // Taken before a dialog opens, so the list holds the preview as it was then.
    const QStringList before = settings();
    struct Case
    {
        const char *what;
        std::function<void(w_pageset &)> change;
        std::function<void(w_pageset &)> close;
    };
    // Two ways out are tried: the cancel button, and closing the window without any button.
    const auto cancel = [](w_pageset &w) { rt::testing::click(w.cb_cancel); };
    const auto closeWindow = [](w_pageset &w) { w.close(); };
    const Case cases[] = {
        {"orientation, cancelled", [](w_pageset &w) { rt::testing::click(w.rb_landscape); }, cancel},
        {"monochrome, cancelled", [](w_pageset &w) { rt::testing::click(w.cbx_color); }, cancel},
        {"quality, cancelled",
         [](w_pageset &w) {
             w.ddlb_quality.selectItem(5);
             w.ddlb_quality.triggerEvent(QStringLiteral("selectionchanged"), {rt::Value(qint32(5))});
         },
         cancel},
        {"margin and scale, closed",
         [](w_pageset &w) {
             rt::testing::typeText(w.em_top, QStringLiteral("9"));
             w.em_scale.setText(QString());
             rt::testing::typeText(w.em_scale, QStringLiteral("40"));
         },
         closeWindow},
        {"printer, cancelled", [](w_pageset &w) { w.triggerEvent(QStringLiteral("kfx_printersetup")); }, cancel},
        {"nothing, cancelled", [](w_pageset &) {}, cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        withPageSetup([&](w_pageset &w) {
            c.change(w);
            // The open dialog has switched the preview on, and that setting is part of the list,
            // so the lists differ even in the case that changes nothing.
            EXPECT_NE(settings(), before) << "the change went to the grid";
            c.close(w);
            EXPECT_FALSE(w.isOpen());
        });
        // Since each case ends where it began, one snapshot serves for all of them.
        EXPECT_EQ(settings(), before);
    }
}

TEST_F(PageSetup, ThePrinterSetupTakesThePrintersPaperTrayAndOrientation)
{
    withPageSetup([&](w_pageset &w) {
        fakes.printer.setupAnswer = false;
        // The printer's answer is changed before the cancelled dialog as well. Reading the printer
        // again by mistake would leave two papers in the list instead of five.
        fakes.printer.paperAnswer = {{8, 9}, 8, 4, QPageLayout::Landscape};
        w.triggerEvent(QStringLiteral("kfx_printersetup"));
        EXPECT_EQ(w.ddlb_size.totalItems(), 5) << "a cancelled printer dialog changes nothing";
        EXPECT_FALSE(w.ib_change);

        fakes.printer.setupAnswer = true;
        rt::testing::click(w.cb_printersetup);
        EXPECT_EQ(w.ddlb_size.totalItems(), 2);
        EXPECT_EQ(w.ddlb_size.text(), QStringLiteral("A3"));
        // Source 4 is one of the twelve named entries, so it is found by name and selected.
        EXPECT_EQ(w.ddlb_source.text(), QStringLiteral("手动送纸"));
        EXPECT_TRUE(w.rb_landscape.checked());
        // The first three settings are paper 8, source 4 and orientation 1, in the order of
        // kSettings.
        EXPECT_EQ(settings().mid(0, 3), QStringList({"8", "4", "1"}));
        EXPECT_TRUE(w.ib_change);
        // The printer set-up turns the preview off while it works, so this checks that it came
        // back on.
        EXPECT_TRUE(grid().isPreviewing());

        // A tray the grid cannot take is said, with the grid's words.
        fakes.printer.paperAnswer.paperSource = 300;
        w.triggerEvent(QStringLiteral("kfx_printersetup"));
        ASSERT_FALSE(fakes.messageBox.shown.isEmpty());
        EXPECT_EQ(fakes.messageBox.shown.last().title, QStringLiteral("设置纸张来源错误"));
        // Only the dialog's own words are compared; the grid's answer after them may be worded
        // freely.
        EXPECT_TRUE(fakes.messageBox.shown.last().text.startsWith(
            QStringLiteral("未能正确设置纸张来源，可能文档不支持此设置。\n错误消息：")));
        // The refused 300 leaves the source from the set-up before it in place.
        EXPECT_EQ(grid().describe(QStringLiteral("datawindow.print.paper.source")), QStringLiteral("4"));
        rt::testing::click(w.cb_ok);
    });
}

TEST_F(PageSetup, ThePreviewAndThePagesShowOrientationMarginsAndScale)
{
    grid().modify(QStringLiteral("datawindow.print.preview.zoom=25"));
    // The upright page is drawn before any change and serves as the measure for the shifts checked
    // further down.
    const QImage upright = testing::pageImage(grid(), 1);
    const QRect uprightInk = testing::inkBounds(upright);
    withPageSetup([&](w_pageset &w) {
        EXPECT_LT(testing::paperOnScreen(grid()).width(), testing::paperOnScreen(grid()).height());
        rt::testing::click(w.rb_landscape);
        const QRect paper = testing::paperOnScreen(grid());
        EXPECT_GT(paper.width(), paper.height()) << "the preview shows the page lying";
        for (host::u_qbv_em *field : {&w.em_top, &w.em_left})
            field->setText(QString());
        rt::testing::typeText(w.em_top, QStringLiteral("20"));
        rt::testing::typeText(w.em_left, QStringLiteral("20"));
        rt::testing::click(w.cb_ok);
    });
    const QImage lying = testing::pageImage(grid(), 1);
    EXPECT_GT(lying.width(), lying.height());
    const QRect lyingInk = testing::inkBounds(lying);
    // From 18 points to 20 mm (56.7 points) on both edges.
    EXPECT_NEAR(lyingInk.left() - uprightInk.left(), 38.7, 1.5);
    // 302 stored units down are 56.6 points, and less the 18 before that is 38.6. Across, 346
    // units are 56.8 points, and less 18.05 that is 38.7. The expected values differ because each
    // length is rounded to whole units.
    EXPECT_NEAR(lyingInk.top() - uprightInk.top(), 38.6, 1.5);

    // OK kept the landscape page and the 20 mm margins, so this second dialog changes the scale
    // alone.
    withPageSetup([&](w_pageset &w) {
        w.em_scale.setText(QString());
        rt::testing::typeText(w.em_scale, QStringLiteral("50"));
        rt::testing::click(w.cb_ok);
    });
    const QRect halfInk = testing::inkBounds(testing::pageImage(grid(), 1));
    EXPECT_NEAR(halfInk.left(), lyingInk.left(), 1) << "the margins stay";
    EXPECT_NEAR(halfInk.top(), lyingInk.top(), 1);
    // Left and top edges stay put while the width halves, which shows that the scale applies to
    // the content and not to the margins.
    EXPECT_NEAR(halfInk.width(), lyingInk.width() / 2.0, 2) << "the heading line is half as wide";

    // The PDF takes the same pages.
    const QString pdf = m_programDir.filePath(QStringLiteral("病人.pdf"));
    ASSERT_EQ(dw::printToPdf(grid(), pdf), 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page box starts at 0 0, so the two captured numbers are its width and height in points.
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    // Latin-1 turns every byte into one character, so the binary parts of the PDF do not disturb
    // the search.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(file.readAll()));
    ASSERT_TRUE(match.hasMatch());
    // A4 is 210 by 297 mm, or 595.3 by 841.9 points. The longer side comes first because the page
    // lies on its side.
    EXPECT_NEAR(match.captured(1).toDouble(), 841.9, 1) << "A4 lying";
    EXPECT_NEAR(match.captured(2).toDouble(), 595.3, 1);
}

} // namespace
} // namespace zivuz

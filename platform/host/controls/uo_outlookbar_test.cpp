/*
 * Checks the side bar inside a real window: the order of its rows, its colours, the event raised
 * by a click and the pictures painted beside the captions. A window extension records each
 * ue_itemclicked as one line of text, which the tests compare whole. The picture tests point the
 * application's folder at a temporary one and count red pixels in a grabbed image. The last of
 * them checks the same lookup for a picture object in an ordinary data window.
 */
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/host/controls/uo_outlookbar.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A window with a side bar as the parameter and table windows have it; its
// extension of ue_itemclicked notes the arguments and what the bar had done.
class w_sidebar : public host::w_base
{
public:
    host::uo_outlookbar dw_bar;
    QStringList chosen;

    w_sidebar()
    {
        declareClass(QStringLiteral("w_sidebar"));
        resize(1200, 1900);
        dw_bar.setGeometry(0, 0, 357, 1812);
        addControl(dw_bar);
        // Joins the arguments with bars and adds a mark for the selection. Row 3 with number 12
        // and three empty texts becomes "3|12||||selected", which shows that the bar had selected
        // the row before this ran.
        dw_bar.extendScript(QStringLiteral("ue_itemclicked"), [this](const rt::ValueList &args) {
            QStringList parts;
            for (const rt::Value &a : args)
                parts << a.toString();
            const long row = args.value(0).toLong();
            // The row is tested first because the event can also be raised with a row that is not
            // in the list.
            parts << (row >= 1 && dw_bar.isSelected(row) ? QStringLiteral("selected") : QStringLiteral("-"));
            chosen << parts.join(QLatin1Char('|'));
            return rt::Value();
        });
    }
};
const rt::WindowClass<w_sidebar> sidebarClass(QStringLiteral("w_sidebar"));

class SideBar : public ::testing::Test
{
protected:
    w_sidebar *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_sidebar")), 1);
        window = static_cast<w_sidebar *>(rt::findWindow(QStringLiteral("w_sidebar")));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window->close();
        // Carries out deletions deferred by closing, so that no window is left over for the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addParameterItems()
    {
        host::uo_outlookbar &bar = window->dw_bar;
        const QString picture = QStringLiteral("pic\\bmp\\dmwh.bmp");
        bar.of_additem(QStringLiteral("系统参数"), QStringLiteral("业务参数"), picture, 11);
        bar.of_additem(QStringLiteral("系统参数"), QStringLiteral("数据库参数"), picture, 12);
        bar.of_additem(QStringLiteral("数据操作"), QStringLiteral("数据备份"), picture, 14);
        // Added after an item of the other group on purpose: the list must still show it under the
        // first group, on row 4 and not on row 6.
        bar.of_additem(QStringLiteral("系统参数"), QStringLiteral("界面参数"), picture, 13);
    }
    QStringList listed() const
    {
        QStringList texts;
        for (long row = 1; row <= window->dw_bar.rowCount(); ++row)
            texts << window->dw_bar.getItemString(row, QStringLiteral("icontext"));
        return texts;
    }
    void clickRow(long row)
    {
        QTableView *list = window->dw_bar.view()->table();
        // The cell's place is given in viewport coordinates, while clickAt takes them relative to
        // the view, so the centre is mapped across. The data window row is lowered by one for the
        // model.
        const QRect cell = list->visualRect(list->model()->index(int(row - 1), 0));
        window->dw_bar.clickAt(list->viewport()->mapTo(window->dw_bar.view(), cell.center()));
    }
};

TEST_F(SideBar, PaintListsEachGroupCaptionAboveItsItems)
{
    addParameterItems();
    EXPECT_EQ(window->dw_bar.rowCount(), 0) << "items show from of_paint on";
    EXPECT_EQ(window->dw_bar.of_paint(), 1);
    // Two captions and four items make six rows.
    EXPECT_EQ(listed(), QStringList({"系统参数", "业务参数", "数据库参数", "界面参数", "数据操作", "数据备份"}));
    window->dw_bar.of_paint();
    EXPECT_EQ(window->dw_bar.rowCount(), 6) << "painting again lists the items once";
}

TEST_F(SideBar, TextColourExpressionColoursTheFirstRowApart)
{
    addParameterItems();
    window->dw_bar.of_paint();
    // The text before ~t is the plain value, and the expression after it is worked out for each
    // row, so GetRow() = 1 picks out the first caption alone.
    EXPECT_EQ(window->dw_bar.modify(
                  QStringLiteral("icontext.Color='0~tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))'")),
              "");
    const dw::GridModel *m = window->dw_bar.view()->model();
    ASSERT_EQ(m->columnCount(), 1) << "only the texts are shown";
    // Model row 0 is list row 1, the one that the expression colours differently.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 128, 128));
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(m->data(m->index(row, 0), Qt::ForegroundRole).value<QColor>(), QColor(109, 105, 188));
}

TEST_F(SideBar, ChoosingAnItemRaisesItsNumberAfterTheBarsOwnHandling)
{
    addParameterItems();
    window->dw_bar.of_paint();
    // Rows 3 and 6 are items, numbered 12 and 14; row 1 is a caption. The caption is clicked last
    // to show that it neither raises the event nor moves the current row away from 6.
    clickRow(3);
    clickRow(6);
    clickRow(1);
    EXPECT_EQ(window->chosen, QStringList({"3|12||||selected", "6|14||||selected"}))
        << "row, iconid, objectname, objecttype, triggerorpost; a caption row raises nothing";
    EXPECT_FALSE(window->dw_bar.isSelected(3)) << "one item is chosen at a time";
    EXPECT_EQ(window->dw_bar.getRow(), 6);
}

TEST_F(SideBar, ItemClickedRaisedByTheWindowBeforeItemsExistReachesTheWindow)
{
    // The bar's own handler finds no row 1 and selects nothing, yet the window's extension still
    // runs and notes "-" for the selection.
    window->dw_bar.trigger(QStringLiteral("ue_itemclicked"), qint32(1), qint32(11), QString(), QString(), QString());
    EXPECT_EQ(window->chosen, QStringList({"1|11||||-"}));
    EXPECT_EQ(window->dw_bar.rowCount(), 0);
}

// A program folder, not the current one, holding pic\bmp\dmwh.bmp as a
// plain red square, for as long as the test runs.
class ProgramFolderPicture
{
public:
    ProgramFolderPicture()
        : m_saved(host::gnv_app.is_apppath)
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("pic/bmp"));
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The result is kept for the test to assert on, since a fatal gtest assertion cannot be
        // used in a constructor.
        saved = red.save(m_folder.filePath(QStringLiteral("pic/bmp/dmwh.bmp")), "BMP");
        host::gnv_app.is_apppath = m_folder.path();
    }
    // The path is global, so it is put back for later tests. This body runs before the members are
    // destroyed, so the path is restored before the temporary folder is removed.
    ~ProgramFolderPicture() { host::gnv_app.is_apppath = m_saved; }

    bool saved = false;

private:
    QTemporaryDir m_folder;
    QString m_saved;
};

int redPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // bottom() and right() are the last pixels inside the area, hence <=; an empty area gives 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    }
    return count;
}

TEST_F(SideBar, ItemsShowTheirPictureFromTheProgramFolder)
{
    ProgramFolderPicture folder;
    ASSERT_TRUE(folder.saved);
    addParameterItems();
    window->dw_bar.of_paint();
    QTableView *list = window->dw_bar.view()->table();
    const QImage shown = list->viewport()->grab().toImage();
    // The grabbed image is in device pixels and the cell in logical ones. At a ratio of 2, a row
    // starting at 40 starts at 80 in the image. The area is then cut to the image, so that no
    // pixel outside it is read.
    const auto rowArea = [&](int row) {
        QRect r = list->visualRect(list->model()->index(row - 1, 0));
        const qreal ratio = shown.devicePixelRatio();
        return QRectF(QPointF(r.topLeft()) * ratio, QPointF(r.bottomRight()) * ratio).toRect() & shown.rect();
    };
    EXPECT_EQ(redPixels(shown, rowArea(1)), 0) << "a group caption has no picture";
    // Row 5 is left out because it holds the second group's caption.
    for (int row : {2, 3, 4, 6})
        EXPECT_GT(redPixels(shown, rowArea(row)), 0) << "item row " << row;
}

// A form with the picture a data window object names the way the system
// writes it: relative, with backslashes.
const char *kPictureForm = R"yaml(name: d_pictureform
processing: freeform
columns:
  - {name: mc, type: char(10), x: 300, y: 20, width: 400, height: 80}
bands:
  detail: {height: 340}
objects:
  - {type: picture, name: p_sign, band: detail, x: 20, y: 20, width: 200, height: 200, filename: "pic\\bmp\\dmwh.bmp"}
)yaml";

class w_pictureform : public host::w_base
{
public:
    dw::DataWindowControl dw_1;

    w_pictureform()
    {
        declareClass(QStringLiteral("w_pictureform"));
        dw_1.setGeometry(0, 0, 1200, 1200);
        addControl(dw_1);
    }
};
const rt::WindowClass<w_pictureform> pictureFormClass(QStringLiteral("w_pictureform"));

TEST(DataWindowPictures, PictureObjectsLoadFromTheProgramFolder)
{
    // Set up before the window opens, so that the program folder is already in place when the
    // picture is looked up.
    ProgramFolderPicture folder;
    ASSERT_TRUE(folder.saved);
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_pictureform")), 1);
    auto *window = static_cast<w_pictureform *>(rt::findWindow(QStringLiteral("w_pictureform")));
    ASSERT_NE(window, nullptr);
    QString error;
    auto definition = dw::parseDefinition(kPictureForm, QStringLiteral("d_pictureform.dw.yaml"), error);
    ASSERT_TRUE(definition) << error.toStdString();
    window->dw_1.setDefinition(*definition);
    // The picture belongs to the detail band, which is drawn once for each row, so the control
    // needs a row to show it.
    window->dw_1.insertRow(0);
    const QImage shown = window->dw_1.view()->grab().toImage();
    EXPECT_GT(redPixels(shown, shown.rect()), 0);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

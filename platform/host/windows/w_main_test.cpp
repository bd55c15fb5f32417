/*
 * Drives the frame through a real window and menu, checking the close item, the toolbar's labels
 * and pictures, the application icon and the restored size. There is no fixture to tidy up, so
 * each test that opens w_main closes it at its end and runs the event loop; a frame left open
 * could be the one w_main::current() gives the next test.
 */
#include "platform/host/controls/hosticons.h"
#include "platform/host/controls/toolbarpictures.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QIcon>
#include <QSet>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class w_frame_sheet : public host::w_base
{
public:
    w_frame_sheet() { declareClass(QStringLiteral("w_frame_sheet")); }
};
const rt::WindowClass<w_frame_sheet> registered(QStringLiteral("w_frame_sheet"));

// The frame menu's close item, as the framework's menu tags it, and a toolbar.
struct FrameMenu
{
    // The frame gets a pointer to bar, so a test declares its FrameMenu before opening the frame
    // and closes the frame before the menu goes out of scope.
    rt::Menu bar, file, close;
    FrameMenu()
    {
        file.setText(QStringLiteral("文件(&F)"));
        close.setText(QStringLiteral("关闭窗口(&C)"));
        close.setTag(QStringLiteral("关闭窗口"));
        close.setToolbarItemName(QStringLiteral("tbs_del.bmp"));
        close.setToolbarItemText(QStringLiteral("关闭"));
        // Starts disabled because the frame updates the item when sheets change, not when a menu
        // is set.
        close.setEnabled(false);
        bar.addItem(file);
        // The item lies two levels below the bar, so the frame finds it only by searching
        // submenus.
        file.addItem(close);
    }
};

TEST(Frame, CloseItemFollowsTheSheetsAndClosesTheCurrentOne)
{
    FrameMenu menu;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    frame->setMenu(&menu.bar);
    EXPECT_FALSE(menu.close.enabled());

    ASSERT_EQ(frame->openSheet(QStringLiteral("w_frame_sheet")), 1);
    EXPECT_TRUE(menu.close.enabled());
    EXPECT_NE(frame->currentSheet(), nullptr);

    frame->triggerEvent(QStringLiteral("ue_close"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->sheets().isEmpty());
    EXPECT_FALSE(menu.close.enabled());
    // Nothing to close: nothing happens.
    frame->triggerEvent(QStringLiteral("ue_close"));

    // Icon-only comes last, after two other styles, so its check can't pass merely on a toolbar's
    // default.
    const struct
    {
        const char *event;
        Qt::ToolButtonStyle style;
    } modes[] = {
        {"ue_bottomtext", Qt::ToolButtonTextUnderIcon},
        {"ue_righttext", Qt::ToolButtonTextBesideIcon},
        {"ue_notext", Qt::ToolButtonIconOnly},
    };
    ASSERT_NE(frame->toolBar(), nullptr);
    for (const auto &mode : modes) {
        frame->triggerEvent(QString::fromLatin1(mode.event));
        EXPECT_EQ(frame->toolBar()->toolButtonStyle(), mode.style) << mode.event;
    }
    frame->close();
    QCoreApplication::processEvents();
}

// The frame menu's buttons show pictures of the host's own drawing (the
// system ships no picture files), one of its own for each.
TEST(Frame, ToolbarButtonsHavePicturesOfTheirOwn)
{
    const char *files[] = {"tbs_add.bmp",        "tbs_del.bmp",       "tbs_about.bmp",
                           "tbs_notext.bmp",     "tbs_bottomtext.bmp", "tbs_righttext.bmp",
                           "tbs_save.bmp",       "tbs_gray.bmp",      "tbs_close.bmp"};
    // Equal pictures give equal PNG bytes and collapse into one entry, so nine files must leave
    // nine entries.
    QSet<QByteArray> pictures;
    for (const char *file : files) {
        const QIcon icon = host::toolbarPicture(QString::fromLatin1(file));
        ASSERT_FALSE(icon.isNull()) << file;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        icon.pixmap(24, 24).toImage().save(&buffer, "PNG");
        pictures.insert(bytes);
    }
    EXPECT_EQ(pictures.size(), int(std::size(files))) << "each button a picture of its own";

    FrameMenu menu;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    frame->setMenu(&menu.bar);
    frame->triggerEvent(QStringLiteral("ue_notext"));
    ASSERT_NE(frame->toolBar(), nullptr);
    // Without this check an empty toolbar would pass the loop below untested.
    ASSERT_FALSE(frame->toolBar()->actions().isEmpty());
    for (QAction *button : frame->toolBar()->actions())
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
    frame->close();
    QCoreApplication::processEvents();
}

TEST(Frame, TheApplicationHasAnIconOfItsOwn)
{
    const QIcon icon = host::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    // QIcon doesn't enlarge a stored pixmap, so an icon made of small pixmaps only would fail at
    // 48.
    for (int size : {16, 32, 48})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
}

// Restored by the user, the frame takes its design size, not the runtime's
// default.
TEST(Frame, RestoredFrameTakesItsDesignSize)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    // The frame opens maximised, so its design size shows only once it is restored.
    frame->widget()->showNormal();
    const rt::Units units = rt::Units::forScreen();
    // These numbers repeat kDesignWidth and kDesignHeight, which are local to the frame's source,
    // so a change there must be made here too.
    EXPECT_EQ(frame->widget()->size(), QSize(units.xToPixels(4389), units.yToPixels(2800)));
    frame->close();
    QCoreApplication::processEvents();
}

} // namespace

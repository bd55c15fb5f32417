#include "platform/host/windows/w_main.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>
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
    rt::Menu bar, file, close;
    FrameMenu()
    {
        file.setText(QStringLiteral("文件(&F)"));
        close.setText(QStringLiteral("关闭窗口(&C)"));
        close.setTag(QStringLiteral("关闭窗口"));
        close.setToolbarItemName(QStringLiteral("tbs_del.bmp"));
        close.setToolbarItemText(QStringLiteral("关闭"));
        close.setEnabled(false);
        bar.addItem(file);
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

} // namespace

/*
 * Drives the tree, the multi-line edit and the picture control inside one real window, since their
 * events and scripts need a parent and live widgets. The fixture opens the window by class name
 * before each test and closes it afterwards. One test sends mouse events to the tree, the other
 * triggers events by name.
 */
#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/controls/u_qbv_p.h"
#include "platform/host/controls/u_qbv_tv.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/windowregistry.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class w_controls : public host::w_base
{
public:
    host::u_qbv_tv tv_1;
    host::u_qbv_mle mle_1;
    host::u_qbv_p p_sign;
    w_controls()
    {
        declareClass(QStringLiteral("w_controls"));
        tv_1.setGeometry(0, 0, 1000, 800);
        mle_1.setGeometry(0, 820, 1000, 200);
        p_sign.setGeometry(1100, 0, 165, 144);
        addControl(tv_1);
        addControl(mle_1);
        addControl(p_sign);
    }
};
// Registers the class under its name before main runs; openWindow in SetUp finds it by that name.
const rt::WindowClass<w_controls> controlsClass(QStringLiteral("w_controls"));

// The point is in the viewport's own coordinates. Both events are sent synchronously, so the
// scripts have run when this returns. The release carries no held buttons, as the left one is
// already up.
void clickAt(QWidget *viewport, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

class ControlsTest : public ::testing::Test
{
protected:
    w_controls *window = nullptr;
    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_controls")), 1);
        window = static_cast<w_controls *>(rt::findWindow(QStringLiteral("w_controls")));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window->close();
        // Runs the deletions the close has put off, so that nothing of this window reaches into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ControlsTest, StatePictureClicksSwitchBetweenOneAndTwoBeforeTheWindowScript)
{
    host::u_qbv_tv &tree = window->tv_1;
    tree.addStatePicture(QStringLiteral("unchecked.bmp"));
    tree.addStatePicture(QStringLiteral("checked.bmp"));
    rt::TreeViewItem item;
    item.label = QStringLiteral("急诊留抢信息登记查询");
    item.statePictureIndex = 1;
    const qint32 handle = tree.insertItemLast(0, item);
    QList<int> seenByWindow;
    // Reads the index at the moment the window's script runs, which shows whether the tree has
    // switched the picture by then.
    tree.extendScript(QStringLiteral("clicked"), [&](const rt::ValueList &) {
        rt::TreeViewItem now;
        tree.getItem(handle, now);
        seenByWindow << now.statePictureIndex;
        return rt::Value();
    });

    auto *view = qobject_cast<QAbstractItemView *>(tree.widget());
    ASSERT_NE(view, nullptr);
    const QRect state = tree.statePictureRect(handle);
    ASSERT_FALSE(state.isEmpty());
    clickAt(view->viewport(), state.center());
    clickAt(view->viewport(), state.center());
    clickAt(view->viewport(), QPoint(state.right() + 40, state.center().y())); // on the label
    // From index 1 the first click gives 2 and the second goes back to 1; the click on the label
    // runs the script but leaves 1.
    EXPECT_EQ(seenByWindow, (QList<int>{2, 1, 1}));
}

TEST_F(ControlsTest, SelectAllAndPictureEvents)
{
    window->mle_1.setText(QStringLiteral("第一行\n第二行"));
    window->mle_1.triggerEvent(QStringLiteral("kfx_selectall"));
    EXPECT_EQ(window->mle_1.selectedText(), QStringLiteral("第一行\n第二行"));

    EXPECT_FALSE(window->p_sign.transparent());
    window->p_sign.triggerEvent(QStringLiteral("kfx_paint"));
    window->p_sign.triggerEvent(QStringLiteral("kfx_trans"));
    EXPECT_TRUE(window->p_sign.transparent());
    EXPECT_EQ(window->p_sign.setPictureName(QStringLiteral("pic\\bmp\\nosuch.bmp")), -1);
}

} // namespace

/*
 * Drives the zoom dialog over a grid whose print preview is on and checks the grid, the preview,
 * the status line and the message boxes. Each test sets a starting zoom on the grid, opens the
 * dialog through withZoom() and acts inside the script, where the dialog is still open. What OK or
 * cancel leaves behind is checked after withZoom() returns.
 */
#include "zivuz/findreplace/gridwindow_fixture_test.h"
#include "zivuz/pagesetup/pagepictures_test.h"
#include "zivuz/pagesetup/w_zoom.h"

#include "platform/host/windows/w_main.h"

#include <QApplication>

namespace zivuz {
namespace {

// Supplies the main window, whose status line the dialog writes to, and a grid of two rows in
// preview.
class ZoomDialog : public testing::GridWindowFixture
{
protected:
    void SetUp() override
    {
        // statusLine() and the tests reach the status line through w_main::current(), so the main
        // window has to be open before a test body runs.
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        GridWindowFixture::SetUp();
        setRows({{"张三"}, {"李四"}}, {"brxm"});
        // modify() answers an empty text on success; anything else is the error and ends the
        // set-up.
        ASSERT_EQ(grid().modify(QStringLiteral("datawindow.print.preview=yes")), QString());
    }

    void withZoom(std::function<void(w_zoom &)> script)
    {
        withDialog<w_zoom>("kfx_zoom", QStringLiteral("w_zoom"), std::move(script), {rt::Value(QStringLiteral("zoom"))});
    }

    // Asks the grid and not the dialog, so it also works after the dialog has closed.
    QString zoom() { return grid().describe(QStringLiteral("datawindow.print.preview.zoom")); }
    QString statusLine() const { return host::w_main::current()->microHelp(); }
};

TEST_F(ZoomDialog, OpensOnThePresetOfTheGridsZoomOrElseOnTheField)
{
    struct Case
    {
        const char *zoom;
        const char *preset; // null: none
    };
    // Three zooms with a preset and one, 85, that lies between two presets and must leave all five
    // unchecked.
    for (const Case c : {Case{"100", "rb_100"}, Case{"200", "rb_200"}, Case{"25", "rb_25"}, Case{"85", nullptr}}) {
        SCOPED_TRACE(c.zoom);
        ASSERT_EQ(grid().modify(QStringLiteral("datawindow.print.preview.zoom=") + QLatin1String(c.zoom)), QString());
        withZoom([&](w_zoom &w) {
            // All checked buttons are gathered, so a second one checked by mistake fails the
            // comparison too.
            QStringList checked;
            for (host::u_qbv_rb *button : {&w.rb_200, &w.rb_100, &w.rb_75, &w.rb_50, &w.rb_25}) {
                if (button->checked())
                    checked << button->objectName();
            }
            EXPECT_EQ(checked, c.preset ? QStringList{QLatin1String(c.preset)} : QStringList());
            EXPECT_EQ(w.em_zoom.text(), QLatin1String(c.zoom));
            // The preset chosen stays to be seen; without one the field waits.
            EXPECT_EQ(w.widget()->focusWidget() == w.em_zoom.widget(), c.preset == nullptr);
        });
    }
}

TEST_F(ZoomDialog, EachChoiceGoesToThePreviewAtOnceAndTheStatusLineSaysWhatItShows)
{
    struct Case
    {
        const char *what;
        std::function<void(w_zoom &)> act;
        const char *zoom;
        const char *status; // the status line afterwards
        int refusals;       // said in a message box on the way
    };
    const Case cases[] = {
        {"the 75% preset", [](w_zoom &w) { rt::testing::click(w.rb_75); }, "75", "当前显示页为实际大小的75%", 0},
        {"the 200% preset", [](w_zoom &w) { rt::testing::click(w.rb_200); }, "200", "当前显示页为实际大小的200%", 0},
        // Digit by digit each text is applied: 1 is refused, 15 and 150 taken.
        {"150 typed",
         [](w_zoom &w) {
             // The field opens with 100; it is emptied first so that the digits typed make up the
             // whole text.
             w.em_zoom.setText(QString());
             rt::testing::typeText(w.em_zoom, QStringLiteral("150"));
         },
         "150", "当前显示页为实际大小的150%", 1},
        {"5 typed",
         [](w_zoom &w) {
             w.em_zoom.setText(QString());
             rt::testing::typeText(w.em_zoom, QStringLiteral("5"));
         },
         "100", "", 1},
        {"spun up from 100", [](w_zoom &w) { rt::testing::pressKey(w.em_zoom, Qt::Key_Up); }, "105",
         "当前显示页为实际大小的105%", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Zoom, status line and recorded messages are reset for each case, so an empty status
        // afterwards means that nothing was written: the case of 5 relies on it.
        ASSERT_EQ(grid().modify(QStringLiteral("datawindow.print.preview.zoom=100")), QString());
        host::w_main::current()->setMicroHelp(QString());
        fakes.messageBox.shown.clear();
        withZoom([&](w_zoom &w) {
            c.act(w);
            // Checked before OK is clicked, which proves that the choice was applied at once.
            EXPECT_EQ(zoom(), QLatin1String(c.zoom));
            EXPECT_EQ(grid().preview()->zoom(), zoom().toInt());
            EXPECT_EQ(statusLine(), QString::fromUtf8(c.status));
            ASSERT_EQ(fakes.messageBox.shown.size(), c.refusals);
            for (const rt::MessageBoxRequest &said : std::as_const(fakes.messageBox.shown)) {
                EXPECT_EQ(said.title, QStringLiteral("设置预览比例错误"));
                // Only the fixed beginning is compared; the grid's own reason for the refusal
                // follows it.
                EXPECT_TRUE(said.text.startsWith(QStringLiteral("未能正确设置预览比例，可能文档不支持此比例。\n错误消息：")));
            }
            // The wait pointer must be gone after a refusal as well as after a zoom taken.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            rt::testing::click(w.cb_ok);
        });
        EXPECT_EQ(zoom(), QLatin1String(c.zoom)) << "OK keeps the zoom last applied";
    }
}

TEST_F(ZoomDialog, CancelPutsBackTheZoomFoundAndTheFieldClearsThePresets)
{
    // 85 is no preset, so the value put back can only come from the zoom saved at opening.
    ASSERT_EQ(grid().modify(QStringLiteral("datawindow.print.preview.zoom=85")), QString());
    withZoom([&](w_zoom &w) {
        rt::testing::click(w.rb_50);
        EXPECT_TRUE(w.rb_50.checked());
        EXPECT_EQ(zoom(), QStringLiteral("50"));
        // Typing an empty text only brings the focus to the field: the preset is cleared, but no
        // change is applied and the zoom stays 50.
        rt::testing::typeText(w.em_zoom, QString());
        EXPECT_FALSE(w.rb_50.checked()) << "entering the field clears the preset";
        EXPECT_EQ(zoom(), QStringLiteral("50"));
        rt::testing::click(w.cb_cancel);
    });
    EXPECT_EQ(zoom(), QStringLiteral("85"));
    EXPECT_EQ(statusLine(), QStringLiteral("当前显示页为实际大小的50%")) << "cancel writes no status of its own";
}

TEST_F(ZoomDialog, ThePreviewShowsThePageAtTheZoomChosen)
{
    ASSERT_EQ(grid().modify(QStringLiteral("datawindow.print.preview.zoom=25")), QString());
    // Measured at 25% before the dialog opens; at 50% the paper must be twice as wide, give or
    // take 2 for rounding.
    const int quarter = testing::paperOnScreen(grid()).width();
    withZoom([&](w_zoom &w) {
        rt::testing::click(w.rb_50);
        EXPECT_NEAR(testing::paperOnScreen(grid()).width(), 2 * quarter, 2);
        rt::testing::click(w.cb_ok);
    });
}

} // namespace
} // namespace zivuz

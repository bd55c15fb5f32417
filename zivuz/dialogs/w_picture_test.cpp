/*
 * Opens the popup by its registered name over a small bitmap and checks what the parameter text
 * and the system number do to it. The fixture writes the bitmap and keeps host::gi_xtxh, which the
 * tests overwrite, to put it back afterwards. A window is closed before the next one opens,
 * because the helper finds it by class name and could otherwise pick up a leftover.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_picture.h"

#include "platform/runtime/color.h"
#include "platform/runtime/units.h"

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace zivuz {
namespace {

class PictureWindow : public testing::DialogFixture
{
protected:
    void SetUp() override
    {
        testing::DialogFixture::SetUp();
        // The system number is a global that outlives the test; without saving it a changed value
        // would reach later tests.
        m_savedSystem = host::gi_xtxh;
        // The bitmap's 40 by 30 pixels have no bearing on the expected sizes: the window takes its
        // size from the parameter.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(host::gnv_app.is_apppath + QStringLiteral("/notice.bmp")));
    }
    void TearDown() override
    {
        host::gi_xtxh = m_savedSystem;
        testing::DialogFixture::TearDown();
    }

    // Opens the popup on the parameter; it stays open until closed.
    static w_picture *open(const QString &parm)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. When no
        // window is found the result is null, and the callers stop at their own ASSERT_NE.
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_picture"), rt::OpenParm(parm)), 1);
        testing::settle();
        return static_cast<w_picture *>(rt::findWindow(QStringLiteral("w_picture")));
    }

    // The events go straight to the picture's widget, so the mouse transparency set for a disabled
    // window does not hold them back. That way the enabled() check in p_1_clicked() is what keeps
    // a notice open.
    static void clickPicture(w_picture &w)
    {
        QWidget *picture = w.p_1.widget();
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // On release the left button is the cause of the event but no longer held, hence NoButton
        // as the state.
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        QCoreApplication::sendEvent(picture, &release);
        testing::settle();
    }

    static QList<int> place(const rt::Control &c) { return {c.x(), c.y()}; }

    qint16 m_savedSystem = 0;
};

TEST_F(PictureWindow, ModesDecideEnablingHintAndLabels)
{
    struct Case { const char *mode; bool help; };
    // "Help" is there to show that the mode is compared with its case; it must behave like the
    // empty mode.
    for (const Case c : {Case{"help", true}, Case{"Help", false}, Case{"", false}, Case{"notice", false}}) {
        SCOPED_TRACE(c.mode);
        // System 2 takes the default branches, where the contact labels depend on the mode; system
        // 4 would hide them in help too.
        host::gi_xtxh = 2;
        w_picture *w = open(QStringLiteral("notice.bmp^400^300^") + QString::fromUtf8(c.mode));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title(), QStringLiteral("登陆") + host::gs_xtmc);
        EXPECT_EQ(w->enabled(), c.help);
        EXPECT_EQ(w->p_1.tag(), c.help ? QStringLiteral("点击退出关于窗口！") : QStringLiteral("点击退出关于窗口！&"));
        EXPECT_EQ(w->p_1.pictureName(), host::gnv_app.of_getpath(QStringLiteral("notice.bmp")));
        EXPECT_EQ(w->st_xtgg.visible(), !c.help);
        EXPECT_TRUE(w->st_tsxx.visible());
        EXPECT_EQ(w->st_author.visible(), c.help);
        clickPicture(*w);
        EXPECT_EQ(rt::findWindow(QStringLiteral("w_picture")) != nullptr, !c.help) << "only help closes on a click";
        // The window is looked up again instead of using w, which may no longer exist after the
        // click closed it.
        if (rt::Window *left = rt::findWindow(QStringLiteral("w_picture")))
            left->close();
        testing::settle();
    }
}

TEST_F(PictureWindow, SizesArePixelsPlusAndMinusTwoHundredUnitsExceptBackPicture)
{
    // The expected values go through the same conversion as the window's, since units per pixel
    // depend on the screen.
    const rt::Units units = rt::Units::forScreen();
    w_picture *w = open(QStringLiteral("notice.bmp^400^300^"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QList<int>({w->width(), w->height()}),
              QList<int>({units.pixelsToX(400) + 200, units.pixelsToY(300) - 200}));
    // This holds only if the resize went the whole way through eventFilter() and resizeEvent().
    EXPECT_EQ(QList<int>({w->p_1.width(), w->p_1.height()}), QList<int>({w->width(), w->height()}))
        << "the picture covers the window";
    w->close();
    testing::settle();

    // The width reads as 0 pixels, which leaves just the 200 units added to it.
    w = open(QStringLiteral("notice.bmp^many^300^"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width(), 200) << "a size that is no number counts as 0";
    w->close();
    testing::settle();

    // The same two fields are read as window units in this mode, so no conversion appears in the
    // expected size.
    w = open(QStringLiteral("notice.bmp^800^600^backpicture"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QList<int>({w->width(), w->height()}), QList<int>({800, 600}));
    for (const rt::StaticText *label : {&w->st_xtgg, &w->st_tsxx, &w->st_author, &w->st_lxdh, &w->st_email})
        EXPECT_FALSE(label->visible());
    EXPECT_FALSE(w->enabled());
    w->close();
}

TEST_F(PictureWindow, LabelsArePlacedAndColouredBySystemNumber)
{
    using rt::color::rgb;
    // yAboveBottom is the distance from the label's y down to the window's bottom. A negative x
    // counts from the right edge: -1080 in a window 2000 wide means 920.
    struct Label { int x, yAboveBottom; qint32 text, back; };
    // An empty contacts list means that all three contact labels must be hidden.
    struct Case { qint16 system; const char *mode; Label tsxx; QList<Label> contacts; };
    // Only the two colours of this entry are used; its place is a filler.
    const Label blueOnWhite{140, 0, rgb(53, 81, 181), rgb(255, 255, 255)};
    const Case cases[] = {
        {2, "", {140, 130, rgb(205, 206, 189), rgb(4, 84, 164)}, {}},
        {4, "", {100, 260, rgb(109, 105, 188), rgb(255, 255, 255)}, {}},
        {1, "help", {140, 130, rgb(53, 81, 181), rgb(155, 205, 254)},
         {{140, 500, blueOnWhite.text, blueOnWhite.back}, {140, 450, blueOnWhite.text, blueOnWhite.back},
          {140, 400, blueOnWhite.text, blueOnWhite.back}}},
        {4, "help", {100, 260, rgb(109, 105, 188), rgb(255, 255, 255)}, {}},
        {3, "help", {140, 130, rgb(205, 206, 189), rgb(4, 84, 164)},
         {{-1080, 170, rgb(205, 206, 189), rgb(4, 84, 164)}, {-1080, 120, rgb(205, 206, 189), rgb(4, 84, 164)},
          {-1080, 70, rgb(205, 206, 189), rgb(4, 84, 164)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + c.mode);
        host::gi_xtxh = c.system;
        w_picture *w = open(QStringLiteral("notice.bmp^600^500^") + QString::fromUtf8(c.mode));
        ASSERT_NE(w, nullptr);
        // Read from the open window, because the size in units depends on the screen.
        const int H = w->height();
        const int W = w->width();
        EXPECT_EQ(place(w->st_tsxx), QList<int>({c.tsxx.x, H - c.tsxx.yAboveBottom}));
        EXPECT_EQ(w->st_tsxx.textColor(), c.tsxx.text);
        EXPECT_EQ(w->st_tsxx.backColor(), c.tsxx.back);
        // The default branch moves st_tsxx alone, so st_xtgg must still stand where
        // createControls() put it.
        if (c.system == 2) {
            EXPECT_EQ(place(w->st_xtgg), QList<int>({14, 512})) << "as designed";
        }
        const QList<const rt::StaticText *> contacts{&w->st_author, &w->st_lxdh, &w->st_email};
        for (int i = 0; i < contacts.size(); ++i) {
            EXPECT_EQ(contacts[i]->visible(), !c.contacts.isEmpty());
            // Hidden labels have no expected place or colours, and c.contacts[i] would be out of
            // range.
            if (c.contacts.isEmpty())
                continue;
            const Label &l = c.contacts[i];
            EXPECT_EQ(place(*contacts[i]), QList<int>({l.x < 0 ? W + l.x : l.x, H - l.yAboveBottom}));
            EXPECT_EQ(contacts[i]->textColor(), l.text);
            EXPECT_EQ(contacts[i]->backColor(), l.back);
        }
        w->close();
        testing::settle();
    }
}

} // namespace
} // namespace zivuz

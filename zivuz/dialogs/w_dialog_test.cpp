/*
 * Opens the dialog base, or a probe descended from it, and checks how it closes, which events it
 * raises and how it is laid out. The probes write the events they see into one static journal
 * shared by the whole file. SetUp empties it before a test, and tests clear it or strip entries
 * from it before they compare.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_dialog.h"

#include "platform/runtime/message.h"

#include <QStringList>
#include <QWidget>

namespace zivuz {
namespace {

QStringList &journal()
{
    static QStringList lines;
    return lines;
}

// A descendant that writes down what the dialog base lets it see.
class w_dialogprobe : public w_dialog
{
public:
    w_dialogprobe()
    {
        declareClass(QStringLiteral("w_dialogprobe"));
        event(QStringLiteral("open"), &w_dialogprobe::open);
        for (const char *name : {"kfx_trans", "kfx_paint"}) {
            // Drops the four characters of "kfx_", so that kfx_trans is journalled as "trans" and
            // kfx_paint as "paint".
            const QString line = QString::fromLatin1(name).mid(4);
            p_sign.extendScript(QString::fromLatin1(name), [line](const rt::ValueList &) {
                journal() << line;
                return rt::Value();
            });
        }
    }
    void kfx_preopen() override
    {
        // The ancestor runs first here and in kfx_postopen, so the flag is journalled as the
        // ancestor leaves it: 0 for false, 1 for true.
        w_dialog::kfx_preopen();
        journal() << QStringLiteral("kfx_preopen %1").arg(ib_disableclosequery);
    }
    void open() { journal() << QStringLiteral("open %1").arg(ib_disableclosequery); }
    void kfx_postopen() override
    {
        w_dialog::kfx_postopen();
        journal() << QStringLiteral("kfx_postopen %1").arg(ib_disableclosequery);
    }
    void kfx_ok() override
    {
        // Journalled before the ancestor is called, because that call may close the dialog.
        journal() << QStringLiteral("kfx_ok");
        w_dialog::kfx_ok();
    }
    void kfx_cancel() override
    {
        journal() << QStringLiteral("kfx_cancel");
        w_dialog::kfx_cancel();
    }
};

// A descendant that hides its sign picture at design.
class w_dialoghiddensign : public w_dialogprobe
{
public:
    w_dialoghiddensign()
    {
        // Runs after the probe's constructor and so replaces the class name declared there. The
        // sign is hidden before the window opens, in time for kfx_postopen to find it invisible
        // and skip kfx_trans.
        declareClass(QStringLiteral("w_dialoghiddensign"));
        p_sign.setVisible(false);
    }
};

// The tests open windows by class name, so both probes have to be registered under the names they
// declare.
const rt::WindowClass<w_dialogprobe> probeClass(QStringLiteral("w_dialogprobe"));
const rt::WindowClass<w_dialoghiddensign> hiddenSignClass(QStringLiteral("w_dialoghiddensign"));

using testing::settle;

class DialogBase : public testing::DialogFixture
{
protected:
    void SetUp() override
    {
        testing::DialogFixture::SetUp();
        journal().clear();
    }

    // Opens the dialog with a parameter, runs the script on it once shown,
    // and closes what the script left open; answers whether it was still open.
    static bool openAndRun(const QString &className, std::function<void(w_dialog &)> script)
    {
        bool leftOpen = false;
        openWith<w_dialog>(className, rt::OpenParm(QStringLiteral("parm")), [&](w_dialog &dialog) {
            script(dialog);
            // Noted before the clean-up below, so the answer tells what the script did and not
            // what this helper did.
            leftOpen = dialog.isOpen();
            if (leftOpen)
                dialog.close();
        });
        return leftOpen;
    }
};

TEST_F(DialogBase, OkClosesUnlessTheDefaultAnswersOne)
{
    struct Case { const char *what; std::optional<rt::Value> answer; bool staysOpen; };
    // Only the value 1 keeps the dialog open, whatever its integer type. The last two cases differ
    // in their route: "null" installs a script that answers null, while "no behaviour" installs
    // none and leaves the answer to the base method.
    const Case cases[] = {
        {"1", rt::Value(qint16(1)), true},
        {"1 as a long", rt::Value(qint32(1)), true},
        {"0", rt::Value(qint16(0)), false},
        {"2", rt::Value(qint16(2)), false},
        {"-1", rt::Value(qint16(-1)), false},
        {"null", rt::Value(), false},
        {"no behaviour", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool open = openAndRun(QStringLiteral("w_dialog"), [&](w_dialog &d) {
            if (c.answer)
                d.setScript(QStringLiteral("kfx_default"), [v = *c.answer](const rt::ValueList &) { return v; });
            rt::testing::click(d.cb_ok);
        });
        EXPECT_EQ(open, c.staysOpen);
        if (!c.staysOpen) {
            // The base closes without an answer: Message holds none.
            EXPECT_EQ(rt::message().StringParm, QString());
            EXPECT_EQ(rt::message().DoubleParm, 0);
        }
    }
}

TEST_F(DialogBase, CancelClosesWithoutAskingTheDefault)
{
    int asked = 0;
    const bool open = openAndRun(QStringLiteral("w_dialog"), [&](w_dialog &d) {
        // The script would answer 1 and keep the dialog open if it were asked, so a cancel that
        // went through kfx_default would fail both checks below.
        d.setScript(QStringLiteral("kfx_default"), [&](const rt::ValueList &) {
            ++asked;
            return rt::Value(qint16(1));
        });
        rt::testing::click(d.cb_cancel);
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rt::message().StringParm, QString());
}

TEST_F(DialogBase, CloseBoxRaisesNeitherOkNorCancel)
{
    const bool open = openAndRun(QStringLiteral("w_dialogprobe"), [](w_dialog &d) {
        // Forgets the events of opening, so that what is left in the journal comes from the
        // closing.
        journal().clear();
        d.widget()->close();
    });
    EXPECT_FALSE(open);
    EXPECT_FALSE(journal().contains(QStringLiteral("kfx_ok")) || journal().contains(QStringLiteral("kfx_cancel")));
}

TEST_F(DialogBase, OwnClickScriptReplacesTheRoutingToOk)
{
    const bool open = openAndRun(QStringLiteral("w_dialogprobe"), [](w_dialog &d) {
        // setScript puts this script in place of the button's usual click, so kfx_ok is not raised
        // and the dialog stays open. The click on cb_help then adds no line either.
        d.cb_ok.setScript(QStringLiteral("clicked"), [](const rt::ValueList &) {
            journal() << QStringLiteral("own click");
            return rt::Value();
        });
        journal().clear();
        rt::testing::click(d.cb_ok);
        rt::testing::click(d.cb_help);
    });
    EXPECT_TRUE(open);
    // Repaints may come at any moment while the window is shown, so they are taken out before the
    // exact comparison.
    journal().removeAll(QStringLiteral("paint"));
    EXPECT_EQ(journal(), QStringList{QStringLiteral("own click")});
}

TEST_F(DialogBase, CloseQueryIsDisabledOnlyOnceShown)
{
    openAndRun(QStringLiteral("w_dialogprobe"), [](w_dialog &) {});
    journal().removeAll(QStringLiteral("paint"));
    journal().removeAll(QStringLiteral("trans"));
    // The flag is still 0 during kfx_preopen and open, and turns 1 in kfx_postopen.
    EXPECT_EQ(journal(), (QStringList{"kfx_preopen 0", "open 0", "kfx_postopen 1"}));
}

TEST_F(DialogBase, SignPictureGetsTransOnlyWhenShownAndPaintOnEveryRepaint)
{
    for (const char *className : {"w_dialogprobe", "w_dialoghiddensign"}) {
        SCOPED_TRACE(className);
        openAndRun(QString::fromLatin1(className), [](w_dialog &d) {
            // kfx_trans is raised once on opening for a visible sign and not at all for a hidden
            // one, whereas kfx_paint below is expected for both.
            EXPECT_EQ(journal().count(QStringLiteral("trans")), d.p_sign.visible() ? 1 : 0);
            journal().clear();
            d.clientArea()->repaint();
            settle();
            // One repaint request may lead to more than one paint event, so the test asks for at
            // least one and keeps the number for the next check.
            const qsizetype paints = journal().count(QStringLiteral("paint"));
            EXPECT_GE(paints, 1);
            // Redrawing the picture is no new repaint of the window.
            settle();
            // If the dialog took the repaint under its own picture for a new one, each kfx_paint
            // could bring on another and the count would keep growing.
            EXPECT_EQ(journal().count(QStringLiteral("paint")), paints);
        });
        journal().clear();
    }
}

TEST_F(DialogBase, DesignGivesTheThreeButtonsAndTheSignPicture)
{
    openAndRun(QStringLiteral("w_dialog"), [](w_dialog &d) {
        EXPECT_EQ(d.title(), QStringLiteral("Untitled"));
        EXPECT_EQ(d.windowType(), rt::WindowType::Response);
        EXPECT_EQ(QList<int>({d.x(), d.y(), d.width(), d.height()}), QList<int>({110, 80, 1632, 1184}));
        EXPECT_FALSE(d.minBox() || d.maxBox() || d.resizable());
        EXPECT_TRUE(d.controlMenu());
        // The order in which createControls adds the controls. Adding them in another order there
        // breaks this check.
        const QList<rt::Control *> order{&d.p_sign, &d.cb_ok, &d.cb_cancel, &d.cb_help};
        EXPECT_EQ(d.controls(), order);
        EXPECT_EQ(d.cb_ok.text(), QStringLiteral("确定"));
        EXPECT_EQ(d.cb_cancel.text(), QStringLiteral("取消"));
        EXPECT_EQ(d.cb_help.text(), QStringLiteral("帮助(&H)"));
        EXPECT_EQ(d.cb_help.tag(), QStringLiteral("pic\\ico\\help.ico&显示帮助信息"));
        // The tooltip is the part of the tag after the "&"; the part before it is the path of the
        // icon.
        EXPECT_EQ(d.cb_help.tooltip(), QStringLiteral("显示帮助信息"));
        EXPECT_EQ(QList<int>({d.cb_ok.y(), d.cb_cancel.y(), d.cb_help.y()}), QList<int>({872, 880, 884}));
        // Neither cb_ok nor cb_cancel is marked as the cancel button, and cb_ok is not the default
        // one.
        EXPECT_FALSE(d.cb_ok.cancel() || d.cb_cancel.cancel() || d.cb_ok.isDefault());
    });
}

} // namespace
} // namespace zivuz

/*
 * Tests the navigation window on its stored board by really moving the pointer and then raising
 * the mouse events by hand. The fixture configures a temporary program folder, opens the window as
 * a sheet and offers helpers that find an object's middle, click it, read its border and rewrite
 * its tag. Borders are compared as text: 6 is a marked picture, 5 a clicked one and 0 a plain one.
 * Since a click acts on a marked picture only, the order of pointing, changing tags and clicking
 * is part of what the tests check.
 */
#include "zivuz/admin/admin_testing.h"
#include "zivuz/admin/w_dhck.h"

#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zivuz {
namespace {

// A window of the system that the board's tags can name.
class w_sample_user : public host::w_base
{
public:
    w_sample_user() { declareClass(QStringLiteral("w_sample_user")); }
};
// With this registration the class name can be opened from a tag. Names such as w_sample_sys are
// not registered here and serve as unknown windows.
const rt::WindowClass<w_sample_user> sampleUser(QStringLiteral("w_sample_user"));

class Navigation : public testing::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        QString message;
        // The configuration is in place before the window opens, and the program search reads its
        // folder from there.
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
        w = openSheet<w_dhck>("w_dhck");
        ASSERT_NE(w, nullptr);
    }

    void TearDown() override
    {
        // The current folder belongs to the whole process, and one test moves it into the
        // temporary folder. It is put back here, before that folder is removed along with the
        // fixture.
        QDir::setCurrent(startFolder);
        AdminTest::TearDown();
    }

    // Puts the pointer on the middle of the board object and lets the board
    // hear it move there.
    void pointAt(const char *object)
    {
        // Positions on the board are in its own units, so the middle is worked out first and then
        // turned into pixels: x 100 and width 40 give 120.
        const rt::Units u = rt::Units::forScreen();
        const auto at = [&](const char *p) {
            return w->dw_dhck.describe(QLatin1String(object) + QLatin1Char('.') + QLatin1String(p)).toInt();
        };
        const QPoint centre(u.xToPixels(at("x") + at("width") / 2), u.yToPixels(at("y") + at("height") / 2));
        QCursor::setPos(w->dw_dhck.view()->mapToGlobal(centre));
        // The window asks for the object under the real pointer and does not use the event's
        // arguments, so these can be zero while the cursor must have moved before.
        w->dw_dhck.triggerEvent(QStringLiteral("mousemove"), {rt::Value(qint32(0)), rt::Value(qint16(0)), rt::Value(qint16(0))});
    }

    void clickAt(const char *object)
    {
        // The movement comes first because a click on a picture that is not marked does nothing.
        pointAt(object);
        w->dw_dhck.triggerEvent(QStringLiteral("clicked"), {});
    }

    QString border(const char *object) const
    {
        return w->dw_dhck.describe(QLatin1String(object) + QStringLiteral(".Border"));
    }

    void setTag(const char *object, const QString &tag)
    {
        // An empty answer means that modify took the change. The tag stands between single quotes,
        // so it must not hold one itself.
        ASSERT_EQ(w->dw_dhck.modify(QLatin1String(object) + QStringLiteral(".Tag='") + tag + QLatin1Char('\'')), QString());
    }

    // An executable script of that name in the folder.
    static void writeProgram(const QString &folder, const char *name)
    {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        // The execute right is what makes the search accept the file; without it the program would
        // count as missing.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QTemporaryDir folder;
    QString startFolder = QDir::currentPath();
    w_dhck *w = nullptr;
};

TEST_F(Navigation, TagValuesAreReadAsTheBoardWritesThem)
{
    struct Case { const char *tag; const char *key; const char *fallback; const char *value; };
    // A key that is found with nothing behind its "=" gives an empty value, while a key that is
    // not found gives the fallback: "Run =   " answers "" and "Run" alone answers "none". The
    // second value of a case may be in another case than the tag, as run and OPENSHEET are.
    const Case cases[] = {
        {"Run = pbrush.exe; OpenType=Exe", "OpenType", "Window", "Exe"},
        {"Run = pbrush.exe; OpenType=Exe", "run", "", "pbrush.exe"},
        {"Run = NotePad.exe ReadMe.txt;OpenType=Exe", "Run", "", "NotePad.exe ReadMe.txt"},
        {"Run = w_sample_info;OpenSheet=False", "OPENSHEET", "True", "False"},
        {"Run = w_sample_sys", "OpenType", "Window", "Window"},
        // A key without "=" after it is passed over, also inside a value.
        {"Note = Run it;Run = w_a", "Run", "", "w_a"},
        {"Running;Run=w_b ", "Run", "", "w_b"},
        {"Run", "Run", "none", "none"},
        {"Run =   ", "Run", "none", ""},
        {"Run = w_c", "", "none", "none"},
    };
    for (const Case &c : cases) {
        // Each tag overwrites the one before on the same picture, so the cases do not depend on
        // one another.
        setTag("p_trans", QString::fromLatin1(c.tag));
        EXPECT_EQ(w->wf_gettagstring(QStringLiteral("p_trans"), QString::fromLatin1(c.key), QString::fromLatin1(c.fallback)),
                  QString::fromLatin1(c.value))
            << c.tag << " / " << c.key;
    }
    // An object without a tag and a name the board does not have both lead to the default; a null
    // name is the exception and gives null.
    EXPECT_EQ(w->wf_gettagstring(QStringLiteral("p_arrow1"), QStringLiteral("Run"), QStringLiteral("none")), "none");
    EXPECT_EQ(w->wf_gettagstring(QStringLiteral("nosuch"), QStringLiteral("Run"), QStringLiteral("none")), "none");
    EXPECT_TRUE(w->wf_gettagstring(QString(), QStringLiteral("Run"), QStringLiteral("none")).isNull());
    // The stored board.
    EXPECT_EQ(w->wf_gettagstring(QStringLiteral("p_readme"), QStringLiteral("Run"), QString()), "NotePad.exe ReadMe.txt");
    EXPECT_EQ(w->wf_gettagstring(QStringLiteral("p_query"), QStringLiteral("OpenType"), QString()), "Exe");
}

TEST_F(Navigation, OnlyAPictureWithACommandIsMarkedAndOnlyTheMarkedOneActs)
{
    EXPECT_EQ(w->title(), QStringLiteral("导航窗口"));
    pointAt("p_base");
    EXPECT_EQ(w->is_focus_picture, "p_base");
    EXPECT_EQ(border("p_base"), "6");
    // Going straight from one picture to the next has to take the first border back as well as set
    // the second.
    pointAt("p_user");
    EXPECT_EQ(border("p_base"), "0");
    EXPECT_EQ(border("p_user"), "6");
    EXPECT_EQ(w->is_focus_picture, "p_user");
    // Clicking these moves the mark away and puts none in its place, so p_user loses its border
    // and no message appears.
    for (const char *plain : {"p_arrow1", "p_trans", "t_base"}) {
        clickAt(plain);
        EXPECT_TRUE(w->is_focus_picture.isEmpty()) << plain;
    }
    EXPECT_EQ(border("p_user"), "0");
    EXPECT_EQ(border("p_trans"), "0");
    EXPECT_TRUE(shownTexts().isEmpty());

    // A click that no pointer movement marked does nothing.
    QCursor::setPos(w->dw_dhck.view()->mapToGlobal(QPoint(2, 2)));
    // This movement, away from the pictures, clears the mark. The cursor is then set to 1122, 286
    // in board units without a movement event, so the click finds a picture but no mark to match
    // it.
    w->dw_dhck.triggerEvent(QStringLiteral("mousemove"), {});
    QCursor::setPos(w->dw_dhck.view()->mapToGlobal(
        QPoint(rt::Units::forScreen().xToPixels(1006 + 116), rt::Units::forScreen().yToPixels(184 + 102))));
    w->dw_dhck.triggerEvent(QStringLiteral("clicked"), {});
    EXPECT_EQ(frame->sheet(QStringLiteral("w_sample_user")), nullptr);
    EXPECT_EQ(border("p_user"), "0");
}

TEST_F(Navigation, WindowCommandsOpenTheClassTheSystemHas)
{
    clickAt("p_user");
    EXPECT_EQ(border("p_user"), "5");
    EXPECT_NE(frame->sheet(QStringLiteral("w_sample_user")), nullptr);
    // Moving within the clicked picture keeps it lowered.
    pointAt("p_user");
    EXPECT_EQ(border("p_user"), "5");

    struct Case { const char *tag; const char *shown; bool sheet; };
    const Case cases[] = {
        {"Run = w_sample_sys", "导航窗口|对不起, 您指定起动的窗口不存在, 请与系统管理员联系修改", false},
        {"Run = w_sample_user;OpenType=window;OpenSheet=False", "", false},
        {"Run = w_sample_user;OpenType=Dialog", "导航窗口|此项功能的打开方式【DIALOG】无法识别, 请与系统管理员联系修改", false},
    };
    for (const Case &c : cases) {
        // Windows left by an earlier case are closed first, so they cannot be mistaken for one
        // that the current case opened.
        for (rt::Window *open : rt::openWindows()) {
            if (open->className() == QLatin1String("w_sample_user"))
                open->close();
        }
        services.messageBox.shown.clear();
        setTag("p_base", QString::fromUtf8(c.tag));
        // Pointing elsewhere drops the mark and the lowered border of the case before. Otherwise
        // p_base would still show 5, and the check after the click would prove nothing.
        pointAt("p_arrow1");
        clickAt("p_base");
        EXPECT_EQ(shownTexts().join(u'\n'), QString::fromUtf8(c.shown)) << c.tag;
        // The border is lowered before the command is looked at, so a refused command shows it
        // too.
        EXPECT_EQ(border("p_base"), "5");
    }
    // OpenSheet=False: a window of its own over the navigation window.
    setTag("p_base", QStringLiteral("Run = w_sample_user;OpenSheet=False"));
    pointAt("p_arrow1");
    clickAt("p_base");
    rt::Window *own = rt::findWindow(QStringLiteral("w_sample_user"));
    ASSERT_NE(own, nullptr);
    // The window exists but is no sheet of the frame, which tells the two ways of opening apart.
    EXPECT_EQ(frame->sheet(QStringLiteral("w_sample_user")), nullptr);

    // The command went between the pointer's coming and the click.
    pointAt("p_arrow1");
    pointAt("p_base");
    // The mark was set while the tag still had a command and is not tested again without a
    // movement. The click gets past the mark, reads the blank command and reports it.
    setTag("p_base", QStringLiteral("Run =  "));
    services.messageBox.shown.clear();
    w->dw_dhck.triggerEvent(QStringLiteral("clicked"), {});
    EXPECT_EQ(shownTexts(), QStringList({"导航窗口|此项功能尚未设置, 请与系统管理员联系修改"}));
}

TEST_F(Navigation, ProgramsAreFoundInTheProgramFolderOrTheSystemsNeverTheCurrentOne)
{
    const QString programs = folder.filePath(QStringLiteral("program"));
    writeProgram(programs, "edis-notes");
    const QString current = folder.filePath(QStringLiteral("current"));
    writeProgram(current, "edis-local");
    // One program lies in the current folder alone and the other in both, so a search in the
    // current folder would show either way: the first would start, or the second would come from
    // the wrong place.
    writeProgram(current, "edis-notes");
    ASSERT_TRUE(QDir::setCurrent(current));

    struct Case { const char *tag; const char *program; QStringList arguments; const char *shown; };
    // The cases cover a plain argument, a quoted one with a space, a program from the system
    // folder and two names, bare and with "./", that exist only in the current folder.
    const Case cases[] = {
        {"Run = edis-notes ReadMe.txt; OpenType=Exe", "program/edis-notes", {"ReadMe.txt"}, ""},
        {"Run = edis-notes \"Read Me.txt\" -x;OpenType=exe", "program/edis-notes", {"Read Me.txt", "-x"}, ""},
        {"Run = env A=1;OpenType=EXE", "/usr/bin/env", {"A=1"}, ""},
        {"Run = edis-local;OpenType=Exe", nullptr, {}, "导航窗口|对不起, 您指定起动的程序【edis-local】不存在, 请与系统管理员联系修改"},
        {"Run = ./edis-local;OpenType=Exe", nullptr, {}, "导航窗口|对不起, 您指定起动的程序【./edis-local】不存在, 请与系统管理员联系修改"},
    };
    for (const Case &c : cases) {
        services.programRunner.started.clear();
        services.messageBox.shown.clear();
        setTag("p_query", QString::fromUtf8(c.tag));
        pointAt("p_arrow1");
        clickAt("p_query");
        EXPECT_EQ(shownTexts().join(u'\n'), QString::fromUtf8(c.shown)) << c.tag;
        // No program in the case means that nothing may have been started, and there is no start
        // left to look at.
        if (!c.program) {
            EXPECT_TRUE(services.programRunner.started.isEmpty()) << c.tag;
            continue;
        }
        ASSERT_EQ(services.programRunner.started.size(), 1) << c.tag;
        // A path with a leading slash is expected as it stands; the others are meant inside the
        // temporary folder.
        const QString expected = QString::fromLatin1(c.program).startsWith(QLatin1Char('/'))
                                     ? QString::fromLatin1(c.program)
                                     : folder.filePath(QString::fromLatin1(c.program));
        EXPECT_EQ(services.programRunner.started[0].program, expected);
        EXPECT_EQ(services.programRunner.started[0].arguments, c.arguments) << c.tag;
        // This holds for env as well, although its file lies in the system folder.
        EXPECT_EQ(services.programRunner.started[0].workingFolder, programs);
    }

    // The file is found this time but the start itself fails, which has a message of its own,
    // different from the one for a missing program.
    services.programRunner.startAnswer = false;
    services.messageBox.shown.clear();
    setTag("p_query", QStringLiteral("Run = edis-notes;OpenType=Exe"));
    pointAt("p_arrow1");
    clickAt("p_query");
    EXPECT_EQ(shownTexts(), QStringList({"导航窗口|对不起, 程序【edis-notes】无法起动, 请与系统管理员联系修改"}));
}

TEST_F(Navigation, TheBoardFillsTheWindow)
{
    w->resize(2000, 1000);
    // The new size reaches the window's event filter as an event, so pending events are handled
    // before measuring.
    QCoreApplication::processEvents();
    const rt::Units u = rt::Units::forScreen();
    // The board is compared with the client area turned into units and not with 2000 and 1000,
    // since the window's outer size need not be that of its area.
    EXPECT_EQ(w->dw_dhck.width(), u.pixelsToX(w->clientArea()->width()));
    EXPECT_EQ(w->dw_dhck.height(), u.pixelsToY(w->clientArea()->height()));
    // Guards against a pass in which both sizes are zero.
    EXPECT_GT(w->dw_dhck.width(), 0);
}

} // namespace
} // namespace zivuz

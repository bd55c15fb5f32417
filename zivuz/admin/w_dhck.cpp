/*
 * Makes the pictures of a drawn board work as launch buttons. Pointer movement decides which
 * picture is marked and keeps its name in is_focus_picture; a click acts only when the object
 * under the pointer is that same picture, so a movement has to come first. The click reads the
 * picture's tag anew and goes on either to a window class looked up in the registry or to a
 * program file resolved to a full path. A command that cannot be carried out ends in a message
 * box.
 */
#include "zivuz/admin/w_dhck.h"

#include "platform/host/objects/n_appmanager.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QResizeEvent>

namespace zivuz {

namespace {

// Registers the class under the name by which other code opens it; the constructor declares the
// same name.
const rt::WindowClass<w_dhck> registered(QStringLiteral("w_dhck"));

// Where a program of the board is found when the program folder lacks it.
const QString kSystemPrograms = QStringLiteral("/usr/bin");

// Only the space counts as a blank in a tag.
QString trimSpaces(const QString &text)
{
    // The kept part is the half-open range from..to: " ab " ends with 1 and 3 and gives "ab". For
    // a text of spaces alone the two meet and the result is empty.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

} // namespace

w_dhck::w_dhck()
{
    declareClass(QStringLiteral("w_dhck"));
    setTitle(QStringLiteral("导航窗口"));
    move(5, 12);
    resize(2363, 1424);
    host::place(dw_dhck, QStringLiteral("dw_dhck"), 0, 0, 2327, 1316);
    dw_dhck.setDataObject(QStringLiteral("d_dhck"));
    // The board is drawn as the detail of one row, which nothing fills.
    dw_dhck.insertRow(0);
    dw_dhck.setTabOrder(10);
    addControl(dw_dhck);
    dw_dhck.widget()->raise();
    event(QStringLiteral("open"), &w_dhck::open);
    event(QStringLiteral("resize"), &w_dhck::resizeEvent);
    event(QStringLiteral("ue_run"), &w_dhck::ue_run);
    // The scripts capture this, which is sound because the control is a member and does not
    // outlive the window.
    dw_dhck.setScript(QStringLiteral("mousemove"), [this](const rt::ValueList &) {
        dw_dhck_mousemove();
        return rt::Value();
    });
    dw_dhck.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        triggerEvent(QStringLiteral("ue_run"));
        return rt::Value();
    });
    clientArea()->installEventFilter(this);
}

void w_dhck::open()
{
    wf_setlefttop();
}

void w_dhck::resizeEvent(qint32, qint32 newwidth, qint32 newheight)
{
    // The board sits at 0, 0, so taking over the new size is enough to fill the area.
    dw_dhck.resize(newwidth, newheight);
}

// The runtime raises no resize event of its own: each size change of the
// window's area raises it here, in window units.
bool w_dhck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clientArea() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        const rt::Units units = rt::Units::forScreen();
        trigger(QStringLiteral("resize"), qint32(0), qint32(units.pixelsToX(size.width())),
                qint32(units.pixelsToY(size.height())));
    }
    // The event is passed on after the resize was raised, so the base class still gets to see it.
    return host::w_base::eventFilter(watched, event);
}

QString w_dhck::objectUnderPointer() const
{
    // The answer holds the object's name, a tab and the row, as in "p_user" before the tab and 1
    // after it. The lower case matters because the name is compared with is_focus_picture.
    return dw_dhck.getObjectAtPointer().section(QLatin1Char('\t'), 0, 0).toLower();
}

QString w_dhck::wf_gettagstring(const QString &as_column, const QString &as_key, const QString &as_default)
{
    // A null argument gives a null string and not the default, so a caller can tell the two apart.
    if (as_column.isNull() || as_key.isNull())
        return QString();
    // "!" is the answer for an unknown object or property and "?" the one for a property without a
    // value, so neither is read as a tag.
    const QString ls_tag = dw_dhck.describe(as_column + QStringLiteral(".Tag"));
    // An empty key would be found at every place and never move the search on.
    if (ls_tag.isEmpty() || ls_tag == QLatin1String("!") || ls_tag == QLatin1String("?") || as_key.isEmpty())
        return as_default;
    const QString ls_key = as_key.toLower();
    QString ls_rest = ls_tag;
    // Each pass cuts off at least the key, so the loop ends. For "Running;Run=w_b " and the key
    // Run, the first find leaves "ning;Run=w_b ", which has no "=" in front; the second leaves
    // "=w_b " and gives "w_b". The search runs on a lower-case copy, so the value keeps its own
    // case.
    for (;;) {
        const qsizetype pos = ls_rest.toLower().indexOf(ls_key);
        if (pos < 0)
            return as_default;
        ls_rest = ls_rest.mid(pos + ls_key.size());
        qsizetype blanks = 0;
        while (blanks < ls_rest.size() && ls_rest[blanks] == QLatin1Char(' '))
            ++blanks;
        ls_rest = ls_rest.mid(blanks);
        if (ls_rest.startsWith(QLatin1Char('='))) {
            // The end counts from the "=": in "=Exe;x" it is 4, so three characters are taken.
            // Without a ";" the value runs to the end of the tag.
            const qsizetype end = ls_rest.indexOf(QLatin1Char(';'), 1);
            return trimSpaces(end < 0 ? ls_rest.mid(1) : ls_rest.mid(1, end - 1));
        }
    }
}

void w_dhck::dw_dhck_mousemove()
{
    const QString ls_object = objectUnderPointer();
    // Staying on the marked picture changes nothing, which also keeps the lowered border after a
    // click.
    if (ls_object == is_focus_picture)
        return;
    // The old mark goes before the new object is looked at, so coming onto a plain object leaves
    // none marked.
    if (!is_focus_picture.isEmpty()) {
        dw_dhck.modify(is_focus_picture + QStringLiteral(".Border='0'"));
        is_focus_picture.clear();
    }
    if (dw_dhck.describe(ls_object + QStringLiteral(".type")) != QLatin1String("bitmap")
        || wf_gettagstring(ls_object, QStringLiteral("Run"), QString()).isEmpty())
        return;
    // modify answers an empty string on success, and the name is kept only then, so the mark and
    // the border agree.
    if (dw_dhck.modify(ls_object + QStringLiteral(".Border='6'")).isEmpty())
        is_focus_picture = ls_object;
}

void w_dhck::ue_run()
{
    const QString ls_object = objectUnderPointer();
    // The test for empty is needed: with nothing marked and nothing under the pointer, the two
    // names would be equal.
    if (ls_object.isEmpty() || ls_object != is_focus_picture)
        return;
    dw_dhck.modify(ls_object + QStringLiteral(".Border='5'"));
    // The tag may have changed since the picture was marked, so an empty command is still possible
    // here.
    const QString ls_command = wf_gettagstring(ls_object, QStringLiteral("Run"), QString()).trimmed();
    if (ls_command.isEmpty()) {
        wf_refuse(QStringLiteral("此项功能尚未设置, 请与系统管理员联系修改"));
        return;
    }
    const QString ls_type = wf_gettagstring(ls_object, QStringLiteral("OpenType"), QStringLiteral("Window")).toUpper();
    if (ls_type == QLatin1String("EXE"))
        wf_runprogram(ls_command);
    else if (ls_type == QLatin1String("WINDOW"))
        wf_openwindow(ls_command, wf_gettagstring(ls_object, QStringLiteral("OpenSheet"), QStringLiteral("True")));
    else
        wf_refuse(QStringLiteral("此项功能的打开方式【") + ls_type + QStringLiteral("】无法识别, 请与系统管理员联系修改"));
}

void w_dhck::wf_refuse(const QString &as_text)
{
    rt::messageBox(title(), as_text, rt::MessageIcon::StopSign, rt::MessageButtons::Ok);
}

void w_dhck::wf_openwindow(const QString &as_class, const QString &as_opensheet)
{
    if (!rt::WindowRegistry::instance().contains(as_class)) {
        wf_refuse(QStringLiteral("对不起, 您指定起动的窗口不存在, 请与系统管理员联系修改"));
        return;
    }
    // A sheet of the frame, as the frame's menu opens it, where a frame is
    // open and the board does not ask otherwise.
    host::w_main *frame = host::w_main::current();
    // Any other value than TRUE, or no open frame, leads to a window of its own with this one
    // passed along.
    if (frame && as_opensheet.toUpper() == QLatin1String("TRUE"))
        frame->openSheet(as_class);
    else
        rt::openWindow(as_class, {}, this);
}

QString w_dhck::wf_getwindowpath() const
{
    return kSystemPrograms;
}

QString w_dhck::wf_findprogram(const QString &as_program) const
{
    const QString ls_folder = host::gnv_app.configuration().programFolder;
    for (const QString &folder : {ls_folder, wf_getwindowpath()}) {
        // A relative folder would be the current folder again.
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        // The name is joined to the folder, so "./tool" means a file in that folder. A directory
        // or a file without the execute right is passed over and the next folder is tried.
        const QFileInfo file(QDir(folder).filePath(as_program));
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return QString();
}

void w_dhck::wf_runprogram(const QString &as_command)
{
    // Double quotes keep words together: edis-notes "Read Me.txt" -x gives the program and two
    // arguments.
    QStringList ls_arguments = QProcess::splitCommand(as_command);
    const QString ls_program = ls_arguments.isEmpty() ? QString() : ls_arguments.takeFirst();
    const QString ls_file = ls_program.isEmpty() ? QString() : wf_findprogram(ls_program);
    if (ls_file.isEmpty()) {
        wf_refuse(QStringLiteral("对不起, 您指定起动的程序【") + ls_program + QStringLiteral("】不存在, 请与系统管理员联系修改"));
        return;
    }
    // The program folder is the working folder even for a system program, so a relative file name
    // in the command is meant from there.
    if (!rt::services().programRunner().startDetached(ls_file, ls_arguments, host::gnv_app.configuration().programFolder))
        wf_refuse(QStringLiteral("对不起, 程序【") + ls_program + QStringLiteral("】无法起动, 请与系统管理员联系修改"));
}

} // namespace zivuz

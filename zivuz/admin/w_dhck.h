#pragma once

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The navigation window: the board d_dhck, whose pictures carry a command in
// their tag ("Run = w_xxx", "Run = program args; OpenType=Exe"). The pointer
// coming onto a picture with a command raises its border; a click on the
// raised picture lowers it and opens the window or starts the program.
// Opened by class name without a parameter; answers nothing.
class w_dhck : public host::w_base
{
    Q_OBJECT
public:
    w_dhck();

    dw::DataWindowControl dw_dhck;

    // The marked picture, lower case; empty when none is marked.
    QString is_focus_picture;

    void open();
    void resizeEvent(qint32 sizetype, qint32 newwidth, qint32 newheight);
    void dw_dhck_mousemove();
    void ue_run();

    // The key's value in the tag of the board object: entries "key = value"
    // separated by ";", the key matched without regard to case, also inside a
    // longer word, an occurrence without "=" after it passed over. The
    // default for an object without a tag, or a tag without the key.
    QString wf_gettagstring(const QString &as_column, const QString &as_key, const QString &as_default);
    // The system's program folder, searched after the program folder.
    QString wf_getwindowpath() const;
    // The program file the command's first word names: looked for in the
    // program folder, then in the system's program folder, never in the
    // current folder. Empty when neither holds it.
    QString wf_findprogram(const QString &as_program) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name of the board object under the pointer, lower case.
    QString objectUnderPointer() const;
    void wf_runprogram(const QString &as_command);
    void wf_openwindow(const QString &as_class, const QString &as_opensheet);
    void wf_refuse(const QString &as_text);
};

} // namespace zivuz

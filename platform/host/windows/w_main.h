#pragma once

#include "platform/host/windows/w_base.h"
#include "platform/runtime/windowregistry.h"

namespace host {

// The MDI frame: menu bar, toolbar (from the menu's toolbar items), status
// line and the sheet area. Every window of the system opens in it as a sheet;
// a sheet class has one sheet at a time, and opening it again brings the open
// one forward without running its open again.
class w_main : public w_base
{
    Q_OBJECT
public:
    w_main();
    ~w_main() override;

    // The open frame, or null.
    static w_main *current();

    // Opens the class as a sheet with the parameter in Message; the position
    // is the window-menu position (gi_ckcdxh) the callers pass. 1, or -1 when
    // the class is not there.
    int openSheet(const QString &className, const rt::OpenParm &parm = {}, int position = 0,
                  rt::ArrangeOpen arrange = rt::ArrangeOpen::Original);
    // The open sheet of that class (any case), or null.
    rt::Window *sheet(const QString &className) const;
    QList<rt::Window *> sheets() const;
    // The text the status line shows.
    QString microHelp() const;

    // The frame menu's events. ue_close closes the current sheet;
    // ue_notext, ue_bottomtext and ue_righttext show the toolbar buttons
    // without labels, with labels below or beside their pictures. The close
    // item (the menu item tagged "关闭窗口") is enabled while a sheet is open.
    void ue_close();
    void ue_notext();
    void ue_bottomtext();
    void ue_righttext();
    // The current sheet, or null.
    rt::Window *currentSheet() const;
    // The problem report: opens w_email over the frame and hands the report
    // the user confirmed there to the desktop's mail program (see
    // sendProblemReport()). 1 handed over, 0 not sent, -1 when no mail
    // program took it or the dialog is not there.
    int ue_problemreport();

private:
    void updateCloseItem();
};

} // namespace host

#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_outlookbar.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The system parameters of the running system (xtcsb under gi_xtxh), one
// class at a time: the side bar chooses business ("YWCS"), database ("SJKCS")
// or interface parameters ("JMCS"); the grid adds, changes, deletes, finds,
// filters, prints and saves them. A row whose edit flag isupdate is 0 cannot
// be changed or deleted here, nor can the lock-password row "SECURITYPWD",
// which only its own window writes, as a digest. Opened by class name
// without a parameter; answers nothing.
class w_cssz : public host::w_base
{
    Q_OBJECT
public:
    w_cssz();

    host::uo_outlookbar dw_bar;
    host::u_qbv_dw dw_1;
    host::u_ownbtn cb_add{QStringLiteral("cb_add")};
    host::u_ownbtn cb_delete{QStringLiteral("cb_delete")};
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_find{QStringLiteral("cb_find")};
    host::u_ownbtn cb_filter{QStringLiteral("cb_filter")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_help{QStringLiteral("cb_help")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    // The class of the rows shown.
    QString is_csfl;

    void open();
    qint32 closequery();
    void dw_bar_ue_itemclicked(qint32 iconid);
    void cb_add_clicked();
    void cb_delete_clicked();
    void cb_save_clicked();
    void cb_find_clicked();
    void cb_filter_clicked();
    void cb_print_clicked();
    void cb_exit_clicked();
    void wf_setdwbar();

private:
    void createControls();
    // Whether the row may be deleted; says why not when it may not.
    bool wf_deletable(long row) const;
    // Gives each new row its record number; false (and told) when the
    // sequence cannot be read.
    bool wf_newkeys();
    // Refuses a save that would write the lock-password row.
    bool wf_touchespassword() const;
    // Shows the side bar's item of the class on screen again.
    void wf_showclass(const QString &csfl);
};

} // namespace zivuz

#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/uo_outlookbar.h"
#include "platform/host/objects/uo_run.h"
#include "platform/host/windows/w_base.h"

namespace zivuz {

// The table manager: the schema's tables as tableinfo lists them (kept in step
// with the data dictionary each time the window opens), with their
// tablespace, comment, last statistics and last row count. On the ticked
// tables it gathers statistics (分析) or counts the rows (计数); it finds,
// filters and prints the list; and from the side bar's 数据备份 it backs the
// database up through the export tool of the host's backup setting. Opened by
// class name without a parameter; answers nothing.
class w_database_manager : public host::w_base
{
    Q_OBJECT
public:
    w_database_manager();

    host::u_ownbtn cb_do{QStringLiteral("cb_do")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_find{QStringLiteral("cb_find")};
    host::u_ownbtn cb_help{QStringLiteral("cb_help")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::uo_outlookbar dw_bar;
    host::u_ownbtn cb_filter{QStringLiteral("cb_filter")};
    host::u_ownbtn cb_analyze{QStringLiteral("cb_analyze")};
    host::u_qbv_gb gb_1;
    host::u_ownbtn cb_count{QStringLiteral("cb_count")};
    host::u_qbv_dw dw_1;

    host::uo_run iuo_run;
    // Set while a command works through the tables or waits for the export:
    // its loop yields, and a second command or a close must wait for its end.
    bool ib_busy = false;

    void open();
    qint32 closequery();
    void dw_bar_ue_itemclicked(qint32 iconid);
    void cb_analyze_clicked();
    void cb_count_clicked();
    void cb_filter_clicked();
    void cb_find_clicked();
    void cb_print_clicked();
    void cb_help_clicked();
    void cb_exit_clicked();
    void cb_do_clicked();
    void dw_1_clicked(qint32 row);
    void dw_1_rbuttondown(qint32 row);
    void wf_setdwbar();

    // The table's name as a statement takes it: checked against the
    // dictionary and quoted as an identifier. Empty, and the user told, for a
    // name the dictionary does not have.
    QString wf_tableidentifier(const QString &as_table);

private:
    void createControls();
    void wf_syncdictionary();
    // The statement on the table, committed; a failure is reported and
    // rolled back. True when it went through.
    bool wf_runontable(const QString &as_sql, const QString &as_table);
    // Reports the failure sqlca holds through the database-error dialog.
    void wf_dberror();
    // Runs the statement for every ticked table, inside the wait box.
    void wf_eachticked(const QString &as_waittext, const std::function<void(const QString &)> &each);
    bool wf_waitforexport(QString &as_failure);
};

} // namespace zivuz

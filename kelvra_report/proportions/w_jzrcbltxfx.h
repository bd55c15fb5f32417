#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_gr.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace proportions {

// The proportion graph "急诊人次比例图形分析": of the registrations of the
// period in uo_1 that meet the whole condition, the share that meets the part
// condition, as a pie on gr_1. The condition comes from the condition dialog
// (custom retrieve, behind the administrator lock) or from a saved one (load)
// and can be saved under a name; cb_save is enabled while it is unsaved.
//
// The graph changes only when both counts are in and the part is not above
// the whole: a refused or failed count leaves the pie on screen and its
// heading as they were.
class w_jzrcbltxfx : public host::w_base
{
    Q_OBJECT
public:
    rt::GroupBox gb_1;
    host::uo_calendar2 uo_1;
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_jtb{QStringLiteral("cb_jtb")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_gr gr_1;

    // The current condition: the part and whole statements, with the period
    // still as :RQ1 and :RQ2, and their readable texts.
    QString is_sql_xz;
    QString is_sql_zz;
    QString is_tjtj_xz;
    QString is_tjtj_zz;

    w_jzrcbltxfx();

    void open();
    qint32 closequery();
    // Counts the part and the whole over the period and draws the share under
    // the heading as_tjtjmc and the period line.
    void wf_retrieve(const QDateTime &adt_begintime, const QDateTime &adt_endtime, const QDateTime &adt_sysdate,
                     const QString &as_sql_xz, const QString &as_sql_zz, const QString &as_tjtjmc);
    // Custom retrieve: a new condition from the condition dialog.
    void cb_zdyjs_clicked();
    // Load: a saved condition of this graph.
    void cb_1_clicked();
    // Save: the current condition under a new name.
    void cb_save_clicked();
    void cb_jtb_clicked();
    void cb_print_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Period
    {
        QDateTime begin;
        QDateTime end;
        QDateTime sysdate;
    };
    // The period of the fields, or nothing after telling the user why it
    // cannot be counted.
    std::optional<Period> checkedPeriod();
    QString periodLine(const QString &timeBase, const QDateTime &end, const QDateTime &sysdate) const;
    // Makes the statements and texts ("^"-joined pairs) the current condition
    // and draws it for the period under the name.
    void drawCondition(const Period &period, const QString &statements, const QString &texts, const QString &name);
    void createControls();
    void setUpGraph();
    void drawPie(const QString &series, double part, double rest);
    void placeGraph();
};

} // namespace proportions

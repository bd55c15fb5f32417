#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "zivuz/dates/str_calendar.h"

#include <QDate>
#include <QString>

namespace zivuz {

// The month calendar from which the user picks one day. Opened modally with a
// str_calendar structure in Message.PowerObjectParm; it moves to the
// structure's x and y, shows its currentdate (or today, the server's date at
// sign-in) and answers the picked day as "yyyy/mm/dd" in Message.StringParm,
// or "" when the user leaves with 返回, Esc or Alt+E.
//
// The four step buttons and Page Up/Page Down (Ctrl: a year) change the
// month or year, keeping the day where the new month has it and taking the 1st
// otherwise; the arrow keys move the day; a click on a day or Enter picks it.
class w_date : public host::w_base
{
    Q_OBJECT
public:
    w_date();

    host::u_ownbtn cb_backyear{QStringLiteral("cb_backyear")};
    host::u_ownbtn cb_backmonth{QStringLiteral("cb_backmonth")};
    host::u_ownbtn cb_forwardmonth{QStringLiteral("cb_forwardmonth")};
    host::u_ownbtn cb_forwardyear{QStringLiteral("cb_forwardyear")};
    host::u_qbv_dw dw_cal;
    host::u_ownbtn cb_1{QStringLiteral("cb_1")};

    str_calendar istr_cal;
    QString dateparm;
    qint16 ii_year = 0;
    qint16 ii_month = 0;
    qint16 ii_day = 0;
    QString is_old_column;   // the marked cell, cell1 … cell42; empty when none is
    QDate id_date_selected;  // null until a pick or a step, unless open took today
    QString is_return_date;
    QString is_dateformat;

    void open();
    void cb_backmonth_clicked();
    void cb_backyear_clicked();
    void cb_forwardmonth_clicked();
    void cb_forwardyear_clicked();
    void dw_cal_clicked(const QString &dwo);
    void dw_cal_ue_keydown();
    void cb_1_clicked();

    qint16 days_in_month(qint16 month, qint16 year) const;
    void draw_month(qint16 year, qint16 month);
    void init_cal(const QDate &ad_zivuz_date);
    void enter_day_numbers(qint16 ai_zivuz_day_num, qint16 ai_days_in_month);
    qint16 highlight_column(const QString &as_column);
    qint16 unhighlight_column(const QString &as_column);
    QString get_month_string(qint16 ai_month) const;
    qint16 get_month_number(const QString &as_month) const;
    void set_date(const QDate &ad_date);
    void set_date_format(const QString &as_date_format);

private:
    void createControls();
    // Steps the shown month by months (or years), then marks the same day or,
    // where the new month lacks it, the 1st.
    void stepMonth(int months);
    // Picks the day of the cell the user clicked or marked.
    void pickDay(const QString &cell);
    // The arrow keys: the day that many days away, shown in its own month.
    void moveDay(int days);
    qint16 setBorder(const QString &column, int border);
    void showMonthCaption();
};

} // namespace zivuz

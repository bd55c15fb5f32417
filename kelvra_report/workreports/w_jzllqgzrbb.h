#pragma once

#include "kelvra_report/workreports/w_dayreport.h"

#include <QDateTime>
#include <QString>

namespace workreports {

// The daily work report of the observation and resuscitation rooms: per room
// department, the patients present a day before the end, entered, present at
// the end and left during one day, and the departures per destination. A
// double click on a count lists the patients behind it.
class w_jzllqgzrbb : public w_dayreport
{
    Q_OBJECT
public:
    // The period of the rows on screen, which the drill-down hands on.
    QDateTime idt_begintime;
    QDateTime idt_endtime;
    QString is_oldselect;

    w_jzllqgzrbb();
    ~w_jzllqgzrbb() override;

    void open();
    void cb_js_clicked();
    // Lists the patients behind the clicked count.
    void dw_1_doubleclicked(qint32 row, const QString &dwo);

private:
    bool retrievePeriod(const QDateTime &begin, const QDateTime &end);
    // The category of a value column of the last build: its title2 key.
    QString category(const QString &column) const;
};

} // namespace workreports

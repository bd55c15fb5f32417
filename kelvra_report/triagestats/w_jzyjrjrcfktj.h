#pragma once

#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar5.h"

#include <QStringList>
#include <QTime>

namespace triagestats {

// Monthly single-day triage figures: per month and department the smallest,
// largest and average count of a day, counting only the visits whose time of
// day lies in the daily window em_3 to em_4 (which may run over midnight).
class w_jzyjrjrcfktj : public w_statwindow
{
    Q_OBJECT
public:
    host::uo_calendar5 uo_1;

    // The select as designed, the base of every retrieve.
    QString is_oldselect;

    w_jzyjrjrcfktj();

    void open();
    void cb_js_clicked() override;
    // The retrieve narrowed by a condition from the filter dialog as well.
    void cb_zdyjs_clicked();

    // The test of the triage time of day against the window from start to
    // end; over midnight when the server's sign of end - start is -1 or none.
    static QString timeCondition(std::optional<qint32> sign, const QTime &start, const QTime &end);

private:
    std::optional<Period> readDays() const;
    bool refuseEqualTimes() const;
    // The time-of-day test of the window's fields, or nothing after the
    // database error has been shown.
    std::optional<QString> dailyWindow();
    // periodTexts: the begin and end as the period line shows them.
    void retrieveFor(const Period &period, const QString &condition, const QString &readable,
                     const QStringList &periodTexts);
};

} // namespace triagestats

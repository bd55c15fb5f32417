#pragma once

#include "kelvra_report/triagestats/statsfamily.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/value.h"
#include "zivuz/conditions/filteranswer.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

namespace rt {
class EditMask;
}

namespace triagestats {

// The statistics windows' one frame: a period in the window's own date-range
// object uo_1, the report grid dw_1 under a strip of buttons, the hidden
// carrier dw_2 whose columns the filter dialog offers, and the export, print,
// exit and row selection every statistics window shares.
//
// A retrieve goes ahead only once its period has been read and measured: the
// server time, the fields and the server's day count must all be there, or
// the user is told and nothing changes. The report's title, period and
// condition lines change with the rows they describe: a refused retrieve
// leaves them and the rows as they were, and a failed one shows the database
// error and puts back the report that was on screen.
class w_statwindow : public host::w_base
{
    Q_OBJECT
public:
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    rt::GroupBox gb_1;
    host::u_qbv_dw dw_2;
    host::u_qbv_dw dw_1;

    ~w_statwindow() override;

    const StatsFamily &family() const { return m_family; }

    // The retrieve by period, each window's own.
    virtual void cb_js_clicked() = 0;
    // Export behind the administrator lock.
    void cb_save_clicked();
    void cb_print_clicked();
    qint32 dw_1_rowfocuschanged(qint32 currentrow);
    qint32 dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);

protected:
    explicit w_statwindow(const StatsFamily &family);

    // Gives the frame's controls their texts and places, then adds them and
    // the window's own in the window's creation order. Buttons start at x on
    // the strip.
    void createControls(std::initializer_list<rt::Control *> order, int x);

    // The frame's opening: both dates the server's day, the grid bound and
    // titled, the carrier hidden.
    void openFrame(rt::EditMask &begin, rt::EditMask &end);

    struct Period
    {
        QDateTime sysdate;
        QDateTime begin;
        QDateTime end;
        qint32 days = 0;
    };
    // The server time and the period from the fields, the begin before the
    // end; fieldsError is the date-range object's complaint about its fields.
    // Nothing when refused, after the user has been told why.
    std::optional<Period> readPeriod(const QDateTime &begin, const QDateTime &end, const QString &fieldsError) const;
    // The server's day count of the period, at most 366; false when refused.
    bool measurePeriod(Period &period) const;

    struct Report
    {
        QString title;
        QString period;
        std::optional<QString> condition;   // the design text when none
        QString addition;                   // a second line under it, when not empty
        std::optional<QString> select;      // the design select when none
        std::vector<rt::Value> arguments;
        QString dataObject;                 // the grid's, kept with what was shown
    };
    // Reloads the grid's current object and retrieves the report inside the
    // wait box.
    bool retrieveReport(const Report &report);
    // After the grid's object changed: no report is on screen to put back.
    void forgetReport();

    // The filter dialog's answer over the carrier's columns: the condition
    // and its readable text; nothing when the user cancelled, or when the
    // condition would not stay inside its own brackets (the user is told).
    using FilterAnswer = zivuz::FilterAnswer;
    std::optional<FilterAnswer> askCondition();
    // Tells the user that a condition cannot be put into the report.
    static void refuseCondition();

    // "<institution><title>" for the report's title line.
    QString reportTitle(const QString &title) const;
    // The period line: the texts of the fields up to the end, or up to the
    // server time once the end is not in the past.
    QString periodLine(const Period &period, const QString &beginText, const QString &endText) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireScripts();
    void placeGrid();
    bool load(const Report &report);

    const StatsFamily &m_family;
    // The report last shown, to put back after a failed retrieve.
    std::optional<Report> m_shown;
};

} // namespace triagestats

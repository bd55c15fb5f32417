#pragma once

#include "kelvra_report/workreports/w_dayreport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace workreports {

// The patients present in the observation and resuscitation rooms at one
// moment of a day (or now), in two groups: stays begun that day and stays
// continuing from before, each with the hours stayed up to that moment.
class w_jzlqbrrbb : public w_dayreport
{
    Q_OBJECT
public:
    // Made before the controls of the day.
    host::u_ownbtn cb_sort{QStringLiteral("cb_sort")};
    host::u_qbv_dw dw_report;
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};

    QString is_oldselect;
    // A condition an opener presets for the next custom retrieve, used there
    // instead of asking the filter dialog, and its readable text.
    QString is_syntax;
    QString is_tjxx;

    w_jzlqbrrbb();
    ~w_jzlqbrrbb() override;

    void open();
    // The list of the day up to its moment, on the designed select.
    void cb_js_clicked();
    // The same with one condition, from the filter dialog or the preset.
    void cb_zdyjs_clicked();
    void cb_sort_clicked();
    void cb_print_clicked();
    // Shows the stay of the row in the entry registration window.
    void dw_1_doubleclicked(qint32 row);

    // The daily work report's drill-down: the day up to the time (its
    // minute counts), one department's stays.
    void drillDown(const QDate &day, const QString &endTime, const QString &department);

    // The select with " AND (" condition ")" in the where clause of both of
    // its parts; nothing when the condition does not stand on its own.
    static std::optional<QString> splicedSelect(const QString &select, const QString &condition);

private:
    struct Shown
    {
        QString select;
        QDateTime begin;
        QDateTime end;
    };

    void createControls();
    // Retrieves the select over the day up to the moment, which never lies
    // past the server time; the lines change only once the rows are in.
    void retrieveList(const QString &select, const QString &conditionLine);
    bool load(const Shown &shown);

    std::optional<Shown> m_shown;
};

} // namespace workreports

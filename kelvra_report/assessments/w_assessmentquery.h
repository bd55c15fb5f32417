#pragma once

#include "kelvra_report/assessments/assessmentfamily.h"
#include "kelvra_report/roomstays/w_stayreport.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/runtime/controls/groupbox.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace assessments {

// The assessment query windows' one design: a period in uo_1, the grid dw_1
// and the buttons on the strip gb_1 above it. The grid's conditions live in
// the grid alone: its current select and its extra-condition line st_tjtj.
// A period retrieve puts the designed select back, a custom retrieve starts
// from it with one condition, a filter adds one more to what the grid holds.
class w_assessmentquery : public roomstays::w_stayreport
{
    Q_OBJECT
public:
    host::uo_calendar2 uo_1;
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    rt::GroupBox gb_1;
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    host::u_ownbtn cb_filter{QStringLiteral("cb_filter")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_qbv_dw dw_1;

    // The select of dw_1 as designed, the base of the period and custom retrieves.
    QString is_oldselect;

    ~w_assessmentquery() override;

    const AssessmentFamily &family() const { return m_family; }

    void open();
    // Retrieve by period.
    void cb_js_clicked();
    // One condition from the filter dialog on the designed select.
    void cb_zdyjs_clicked();
    // One more condition on the grid's current select.
    void cb_filter_clicked();
    void cb_save_clicked();
    void cb_print_clicked();
    qint32 dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);

protected:
    explicit w_assessmentquery(const AssessmentFamily &family);

private:
    struct Period
    {
        QDateTime begin, end;
    };

    void createControls();
    void wireScripts();
    // The period of the fields, or nothing after telling the user which field
    // holds no date or time.
    std::optional<Period> fieldPeriod() const;
    // Whether a period may be retrieved: at most 366 days up to the server
    // time, or past that with the lock where the window lets it lift the
    // limit. A count the server cannot give refuses.
    bool spanAllowed(const Period &period) const;
    QString typedPeriodLine() const;
    QString periodLine(const QDateTime &sysdate, const QDateTime &end) const;
    void retrieve(const Period &period);

    const AssessmentFamily &m_family;
};

} // namespace assessments

#pragma once

#include "kelvra_report/triagestats/w_statwindow.h"
#include "platform/host/controls/uo_calendar2.h"

#include <memory>

namespace rt {
class Menu;
}

namespace monthlyreports {

// The monthly reports' host: it shows the report it is opened with (the data
// window object's name in Message.StringParm), switches among the reports of
// that report's family through the pop-up of cb_config, and retrieves the
// report shown for a period to the second, or with a condition the server
// writes into every block of its stored select.
class w_report : public triagestats::w_statwindow
{
    Q_OBJECT
public:
    host::u_ownbtn cb_config{QStringLiteral("cb_config")};
    host::uo_calendar2 uo_1;

    // The stored select of the report shown.
    QString is_oldselect;

    w_report();
    ~w_report() override;

    void kfx_preopen() override;
    void open();
    void cb_config_clicked();
    void cb_js_clicked() override;
    void cb_zdyjs_clicked();
    // The menu's switch: shows the report, empty, with its design texts.
    void wf_showreport(const QString &dataObject);

    // The menu popped up last, while it is up.
    rt::Menu *popup() const { return m_popup.get(); }

private:
    struct Period
    {
        QDateTime begin, end;
    };
    // The period of the fields, its end cut back to the server time; nothing
    // when refused, after the user has been told why.
    std::optional<Period> checkedPeriod() const;
    bool retrieve(const Period &period, const std::optional<QString> &condition, const std::optional<QString> &select);
    // The stored select with the condition in place of every block's marker,
    // as the server writes it; nothing when the server refused.
    std::optional<QString> rewrittenSelect(const QString &condition) const;
    void dropPopup();

    QString m_parm;       // the report to show, from the opener
    QString m_title;      // the shown report's design title
    std::unique_ptr<rt::Menu> m_popup;
};

} // namespace monthlyreports

#pragma once

#include "kelvra_report/regqueries/regqueryfamily.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace regqueries {

// The registration query windows' one family: a period in uo_1, the grid dw_1
// and the buttons on the strip gb_1 above it. The three window classes give
// it their RegQueryFamily record, their sort button (cb_sort or cb_1) and
// their hidden print grid, and make the controls through createControls().
//
// The custom retrieve, filter, sort, export and print buttons stand in place
// disabled until the condition and sort dialogs they open are there.
class w_regquery : public host::w_base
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

    // The select of dw_1 as designed, the base of every retrieve.
    QString is_oldselect;

    ~w_regquery() override;

    const RegQueryFamily &family() const { return m_family; }

    void open();
    // Retrieve by period.
    void cb_js_clicked();
    qint32 dw_1_rowfocuschanged(qint32 currentrow);
    qint32 dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);
    qint32 dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);

protected:
    explicit w_regquery(const RegQueryFamily &family);

    // Makes the controls in their creation order; report is the hidden print
    // grid, null in the window that has none.
    void createControls(host::u_ownbtn &sortButton, host::u_qbv_dw *report);

    // The converted period of a retrieve, before any check of it.
    virtual void keepPeriod(const QDateTime &, const QDateTime &) {}
    // Runs inside the wait box before the rows are fetched.
    virtual void beforeRetrieve(std::optional<qint32>, const QDateTime &, const QDateTime &) {}
    // Shows the triage record in the family's registration window.
    virtual void openRegistration(const QString &key);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireScripts();
    void placeGrid();
    QString periodLine(const QDateTime &sysdate, const QDateTime &end) const;

    const RegQueryFamily &m_family;
    host::u_qbv_dw *m_report = nullptr;
};

} // namespace regqueries

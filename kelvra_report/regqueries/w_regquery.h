#pragma once

#include "kelvra_report/regqueries/regqueryfamily.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/menu.h"
#include "zivuz/conditions/filteranswer.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace regqueries {

// The registration query windows' one family: a period in uo_1, the grid dw_1
// and the buttons on the strip gb_1 above it. The three window classes give
// it their RegQueryFamily record, their sort button (cb_sort or cb_1) and
// their hidden print grid, and make the controls through createControls().
//
// Every retrieve rewrites the grid's lines (and the period a later print or
// export reads) only once it goes ahead: a refused or cancelled click leaves
// them describing the rows on screen.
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
    // The period with one condition from the filter dialog (or a preset) on
    // the designed select.
    void cb_zdyjs_clicked();
    // One more condition from the filter dialog on the select dw_1 carries.
    void cb_filter_clicked();
    // Reorders the loaded rows by the sort dialog's answer.
    void sort_clicked();
    virtual void cb_save_clicked();
    virtual void cb_print_clicked();
    qint32 dw_1_rowfocuschanged(qint32 currentrow);
    qint32 dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);
    qint32 dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);

    // Printer set-up, then the grid as it shows.
    static void printGrid(host::u_qbv_dw &grid);

    // The pop-up menu of the last print or export click, kept while it shows.
    rt::Menu *popup() const { return m_popup.get(); }

    // A condition for the select and its readable text for st_tjtj.
    using Condition = zivuz::FilterAnswer;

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
    // A drill-down's condition, used instead of asking the filter dialog.
    virtual std::optional<Condition> presetCondition() const { return std::nullopt; }
    // After the custom retrieve's rows are in, inside the wait box.
    virtual void afterCustomRetrieve() {}
    // What stands between the condition line and a filter's text.
    virtual QString conditionJoin() const { return QString(); }

    // The lock, then dw_1 to a workbook (a crosstab to text); the current
    // folder goes back to the program folder afterwards.
    void exportGrid();
    // Every column read-only, as the grid shows rows only.
    void protectColumns();
    // Shows a fresh menu of the class, made by its name, at the button's
    // top-right corner: its own items, or those of its submenu at that
    // position. The menu's items do the work; it lives until the next pop-up.
    void popUp(const QString &menuClass, std::optional<int> submenu, const host::u_ownbtn &button);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireScripts();
    void placeGrid();
    QString periodLine(const QDateTime &sysdate, const QDateTime &end) const;
    QString typedPeriodLine() const;
    // The period of the date fields, or nullopt after telling the user why
    // it cannot be retrieved (not a date, too long without the lock, no
    // day count from the server).
    std::optional<std::pair<QDateTime, QDateTime>> checkedPeriod();
    // Asks the filter dialog on dw_1; nullopt when it was cancelled.
    std::optional<Condition> askCondition();
    // Puts the select into dw_1 and retrieves; false (the user told why)
    // when the condition or the select is refused.
    bool retrieveSpliced(const QString &base, const Condition &condition, const QDateTime &begin,
                         const QDateTime &end, const QString &conditionLine, bool custom);

    const RegQueryFamily &m_family;
    host::u_qbv_dw *m_report = nullptr;
    host::u_ownbtn *m_sortButton = nullptr;
    std::unique_ptr<rt::Menu> m_popup;
};

} // namespace regqueries

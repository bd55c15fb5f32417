#pragma once

#include "zivuz/findreplace/struct_call.h"

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/runtime/sql/cursor.h"
#include "platform/runtime/sql/descriptor.h"
#include "platform/runtime/sql/staging.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace zivuz {

// The code picker. The caller opens it with a struct_call; it runs the select
// through a dynamic cursor and lists its rows nine to a page, numbered 1 to 9
// within the page, and answers the chosen row's value of the return column:
// as text in Message.StringParm for text, date and date-time columns, as a
// number in Message.DoubleParm for the others, -1 when there is nothing to
// choose or the user leaves. A select that yields one row answers it at once
// when the caller asks (row = 1) and then sets login.select_one.
//
// Pages are fetched when the user pages past the last one loaded and stay in
// the grid. The arrows move within the page, PageUp and PageDown (and the
// buttons under the rows) between pages, a digit chooses that row of the
// page, Enter the current row, a click the row clicked, Esc or "退出(ESC)"
// leaves. However the window closes, it answers and closes its cursor. A
// select that fails shows the database's error.
class w_select : public rt::Window
{
    Q_OBJECT
public:
    w_select();
    ~w_select() override;

    dw::DataWindowControl dw_1;

    bool ib_page_end = false;
    qint16 dispnum = 0;
    qint32 il_page_nums = 0;
    qint32 il_page_cur = 0;
    rt::ParmType ip_outtype = rt::ParmType::TypeString;
    struct_call sele_info;

    void open();
    void ue_after();
    // Appends the next page from the cursor: true when one was appended, or
    // when there is none left to load; false when the cursor had no row.
    bool wf_show();
    qint32 closequery();

    qint32 dw_1_key(qint32 key, qint32 keyflags);
    qint32 dw_1_clicked(qint32 row);
    qint32 dw_1_rowfocuschanged(qint32 currentrow);
    qint32 dw_1_buttonclicked(const QString &dwo);

private:
    void createControls();
    bool openCursor();
    // Fetches the next row into the description area: true when one came.
    bool fetch();
    void closeCursor();
    QList<rt::Value> fetchedRow() const;
    rt::Value output(int n, rt::ParmType type) const;
    void layOut(const QStringList &titles, const QList<int> &widths);
    void writeRow(long row, int numberInPage, const QList<rt::Value> &values);
    void endOfFirstPage(qint32 written, qint32 fetches);
    void showPage(qint32 page);
    // Chooses the row's value; a row without one (a blank row) does nothing.
    void choose(long row);
    void answer(const std::optional<std::variant<double, QString>> &value);
    void tellFailure();
    rt::Transaction &transaction() const;

    rt::DynamicStagingArea m_sqlsa;
    rt::DynamicDescriptionArea m_sqlda;
    std::optional<rt::Cursor> my_curs;
    bool m_pending = false;   // a fetched row waits to be written
    bool m_failed = false;    // a statement of the select failed
    QString m_why;            // the database's words for the failure
    bool m_answering = false;
};

} // namespace zivuz

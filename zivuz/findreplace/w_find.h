#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/controls/u_qbv_cbx.h"
#include "platform/host/controls/u_qbv_ddlb.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_rb.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>
#include <QStringList>

namespace zivuz {

// The find dialog of a grid. The grid opens it on itself; the user picks a
// column by its heading, types a value, chooses match case, whole cell and a
// direction, and finds the next row whose cell matches as often as wanted,
// without closing. A row found is scrolled to, made the only selected row and
// the grid gets the focus; nothing found is silent. Each grid remembers the
// dialog's last column, value, options and direction (ii_column, is_value,
// ib_matchcase, ib_wholeword, ib_up of u_qbv_dw).
//
// The search is the grid's Find over an expression of the data window
// language: numbers, dates and times are compared as such, texts (and the
// shown text of drop-down columns) with Pos or =, the typed value always
// inside the language's own quoting.
class w_find : public w_dialog
{
    Q_OBJECT
public:
    w_find();
    ~w_find() override;

    rt::StaticText st_1;
    rt::StaticText st_2;
    host::u_qbv_sle sle_value;
    host::u_qbv_rb rb_up;
    host::u_qbv_rb rb_down;
    host::u_qbv_gb gb_1;
    host::u_qbv_cbx cbx_matchcase;
    host::u_qbv_cbx cbx_wholeword;
    host::u_qbv_ddlb ddlb_column;

    // The grid column of the chosen list item, and each item's column.
    QString is_column;
    QStringList is_columnname; // item k (from 1) at k - 1

    void kfx_preopen() override;
    void open();
    void kfx_postopen() override;
    virtual void close_();
    // Find next: the row found (1 or more), 0 for none, -1 when the search is
    // refused, or the grid's negative answer.
    qint32 kfx_find() override;
    // The find button's action; the dialog stays open (answers 0).
    rt::Value kfx_default() override;

    // A heading as the list shows it: tabs, line breaks and double quotes
    // become blanks, and the text is trimmed.
    void wf_strip(QString &as_zarg) const;
    // The search expression for the column and value, or "!" when the value
    // cannot be searched for in the current column.
    QString wf_buildexpre(const QString &as_column, const QString &as_value) const;
    // The first row from al_zivuz to al_end (backwards when al_end is lower)
    // that matches; 0 for none, -1 when refused.
    qint32 wf_find(qint32 al_zivuz, qint32 al_end);

protected:
    // What the column holds, for comparing a typed value with its cells.
    enum class ColumnKind { Text, Number, Date, DateTime, Time };
    ColumnKind wf_columnkind() const;
    // True when the column shows a code table's text in a drop-down.
    bool wf_isdropdown(const QString &column) const;
    // The find text, as the dialog compares it (case folded unless match
    // case is ticked).
    QString wf_foldcase(const QString &text) const;

    host::u_qbv_dw *grid() const { return idw_active(); }

    void sle_value_editchanged();
    void sle_value_losefocus();

private:
    void createControls();
    void fillColumns();
    void restoreMemory();
};

} // namespace zivuz

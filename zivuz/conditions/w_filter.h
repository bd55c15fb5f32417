#pragma once

#include "zivuz/conditions/conditionbuilder.h"
#include "zivuz/conditions/savedconditions.h"
#include "zivuz/conditions/w_filterframe.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace zivuz {

// The filter dialog: a condition on the rows of the target grid, written line
// by line (bracket, column, operator, value, join) in dw_filter.
//
// Opened by the target grid's kfx_filterdlg with the grid in
// Message.PowerObjectParm, after the caller set gi_filter: 0 asks for a find
// condition (title "查找条件", card readers, no condition library), any other
// value for a filter condition of a new retrieve ("过滤条件"). OK answers
// condition + "^" + readable text in Message.StringParm (see FilterAnswer)
// and first stores the lines as the user's automatic entry "自动存档" for the
// target's data window object, which the next opening loads; every way of
// cancelling answers "".
class w_filter : public w_filterframe
{
    Q_OBJECT
public:
    host::u_qbv_dw dw_filter;

    // Per-line lists, entry i for line i, written by wf_get_tjtj and stored
    // by wf_save_tjtj: the codes and the texts shown for them.
    QList<qint32> ii_column_number;
    QStringList is_sign, is_operator, is_value, is_join_operator;
    QStringList is_code1_name, is_code2_name, is_code3_name, is_code4_name, is_code5_name;

    w_filter();

    void kfx_preopen() override;
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_save_clicked();
    void cb_tj_clicked();
    qint32 dw_filter_itemchanged(qint32 row, const QString &dwo, const QString &data);
    void dw_filter_itemfocuschanged(qint32 row, const QString &dwo);
    void dw_filter_rowfocuschanged(qint32 currentrow);

    // Appends the lines' readable text to as_tjtj, one text line per line up
    // to the first without a column or an operator, and fills the per-line
    // lists for those lines.
    void wf_get_tjtj(QString &as_tjtj);
    // Replaces the lines with those of the saved condition al_jlxh, or of the
    // user's automatic entry for the target with 0. Saved lines are checked
    // first, since another user may have written them: a line with a code
    // outside its list or a column the target does not have loads nothing
    // and says so in the status line.
    void wf_set_tjtj(qint64 al_jlxh);
    // Stores the described lines under the name, in one transaction: true
    // when committed; false after a failure, rolled back and shown in
    // w_dberror.
    bool wf_save_tjtj(const QString &as_tjtjmc, const QString &as_tjtj);

    // The grid's lines as the condition builder reads them.
    std::vector<ConditionLine> wf_lines() const;

private:
    void wireScripts();
    bool wf_cardstep();
    void wf_buildvalues(long row);
    // Whether a saved line can stand in the grid of this target.
    bool wf_validline(const ConditionLine &line) const;
    bool wf_store(const QString &as_tjtjmc, const QString &as_tjtj);
};

} // namespace zivuz

/*
 * Runs the dialog in which the user builds a condition line by line, and returns it to the opener
 * as text. The lines live in dw_filter: opening loads the automatic entry into it, its scripts
 * keep the value list in step with the line's column, and OK passes the rows through wf_lines to
 * buildCondition. Saving takes another path: wf_get_tjtj fills the per-line lists and wf_store
 * writes them, so the first must run before the second. Find mode, gi_filter 0, shows card
 * controls in place of the buttons for lines and saved conditions.
 */
#include "zivuz/conditions/w_filter.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/uo_ylsmk.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditioncodes.h"
#include "zivuz/conditions/savedconditions.h"
#include "zivuz/conditions/valuechoices.h"
#include "zivuz/signin/str_login.h"

#include <algorithm>
#include <cmath>

namespace zivuz {

namespace {

// A static object, so the window class is registered under its name without a call from elsewhere.
const rt::WindowClass<w_filter> registered(QStringLiteral("w_filter"));

const QString kSavedLinesRefused = QStringLiteral("保存的统计条件无效，未载入！");

// Entry i (from 1) of a per-line list, which grows to hold it.
template <class List, class T>
void setEntry(List &list, qsizetype i, const T &value)
{
    // Blank entries fill any gap, and the list is never shortened: after a run over five lines and
    // then one over two, entries 3 to 5 are still the old ones. The index must be at least 1.
    while (list.size() < i)
        list.append(typename List::value_type());
    list[i - 1] = value;
}

qint32 columnOf(const rt::Value &value)
{
    // A line without a column holds null, which becomes 0, a number no column has.
    return value.isNull() ? 0 : qint32(value.toLong());
}

} // namespace

w_filter::w_filter()
{
    declareClass(QStringLiteral("w_filter"));
    setTitle(QStringLiteral("过滤条件"));
    dw_filter.setObjectName(QStringLiteral("dw_filter"));
    createControls(dw_filter, QStringLiteral("d_filter"),
                   QStringLiteral("1) 请指定合法的过滤（查找）条件，单击“增加”或“删除”按钮增减列表项；"),
                   QStringLiteral("2) 单击“确定”按钮以按指定的条件进行过滤（查找）。"));
    wireScripts();
}

void w_filter::wireScripts()
{
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
    host::scriptClick(cb_save, [this] { cb_save_clicked(); });
    host::scriptClick(cb_tj, [this] { cb_tj_clicked(); });
    dw_filter.setScript(QStringLiteral("itemchanged"), [this](const rt::ValueList &a) {
        return rt::Value(dw_filter_itemchanged(a.value(0).toLong(), a.value(1).toString(), a.value(2).toString()));
    });
    dw_filter.setScript(QStringLiteral("itemfocuschanged"), [this](const rt::ValueList &a) {
        dw_filter_itemfocuschanged(a.value(0).toLong(), a.value(1).toString());
        return rt::Value();
    });
    dw_filter.setScript(QStringLiteral("rowfocuschanged"), [this](const rt::ValueList &a) {
        dw_filter_rowfocuschanged(a.value(0).toLong());
        return rt::Value();
    });
}

void w_filter::kfx_preopen()
{
    w_filterframe::kfx_preopen();
    openOnTarget();
    // Find mode hides the buttons for adding, deleting, saving and loading, yet the automatic
    // entry is still loaded below and still saved by OK.
    if (host::gi_filter == 0) {
        setTitle(QStringLiteral("查找条件"));
        for (host::u_ownbtn *library : {&cb_tj, &cb_save, &cb_add, &cb_delete})
            library->setVisible(false);
        for (rt::Control *card : std::initializer_list<rt::Control *>{&cb_smk, &st_3, &st_4})
            card->setVisible(true);
        if (hasCitizenCardReader()) {
            cb_ck.setVisible(true);
            st_3.setText(QStringLiteral("磁卡请点击磁卡按钮后刷卡！"));
        }
    }
    // These defaults come before wf_set_tjtj, which resets the grid when it finds an automatic
    // entry; set afterwards, the "=" would overwrite the operator of the first saved line.
    dw_filter.setItem(1, QStringLiteral("operators"), rt::Value(QStringLiteral("=")));
    dw_filter.setColumn(QStringLiteral("value"));
    // Marks the value list as out of date; it is built when a value cell next gets the focus.
    ib_change = true;
    wf_set_tjtj(0);
}

std::vector<ConditionLine> w_filter::wf_lines() const
{
    // Unfinished rows are included. buildCondition judges them for the answer, and wf_store stops
    // at the first one without a column or an operator.
    std::vector<ConditionLine> lines;
    for (long i = 1; i <= dw_filter.rowCount(); ++i)
        lines.push_back({dw_filter.getItemString(i, QStringLiteral("sign")),
                         columnOf(dw_filter.getItem(i, QStringLiteral("column_number"))),
                         dw_filter.getItemString(i, QStringLiteral("operators")),
                         dw_filter.getItemString(i, QStringLiteral("value")),
                         dw_filter.getItemString(i, QStringLiteral("join_operator"))});
    return lines;
}

void w_filter::cb_ok_clicked()
{
    // Text still being typed reaches the row only through acceptText; without it the condition
    // would be built from the old value.
    dw_filter.acceptText();
    if (!wf_cardstep())
        return;
    const auto built = buildCondition(wf_lines(), target());
    // A refusal leaves the dialog open with its lines untouched. One marked neither for the status
    // line nor for the error box closes nothing and shows nothing.
    if (const auto *refusal = std::get_if<BuildRefusal>(&built)) {
        if (refusal->shown == BuildRefusal::Shown::StatusLine)
            wf_setmicrohelp(refusal->text);
        else if (refusal->shown == BuildRefusal::Shown::ErrorBox)
            host::msg(QStringLiteral("错误"), refusal->text, 1, 1, 1);
        return;
    }
    // The user's automatic entry; a failed save has been shown and the
    // answer goes out all the same.
    QString ls_tjtj;
    wf_get_tjtj(ls_tjtj);
    if (!ls_tjtj.isEmpty())
        wf_save_tjtj(QString::fromUtf16(kAutomaticEntry), ls_tjtj);
    closeWithReturn(std::get<FilterAnswer>(built).text());
}

// Find mode with line 1 on the visit-card number: the value becomes the card
// number, or the user is asked for a card. Only where line 1 compares with a
// value: "为空" and "不为空" need no card.
bool w_filter::wf_cardstep()
{
    if (host::gi_filter != 0 || dw_filter.rowCount() < 1
        || rt::text::pos(columnLabel(1), QString::fromUtf16(kCardColumn)) <= 0
        || !takesValue(dw_filter.getItemString(1, QStringLiteral("operators"))))
        return true;
    QString ls_value = rt::text::trim(dw_filter.getItemString(1, QStringLiteral("value")));
    host::uo_ylsmk().uf_jzkhcl(ls_value);
    // Written back before the test for empty, so the cell is already blank when the user is asked
    // for a card.
    dw_filter.setItem(1, QStringLiteral("value"), rt::Value(ls_value));
    if (!ls_value.isEmpty())
        return true;
    st_3.setText(hasCitizenCardReader() ? QStringLiteral("磁卡请点击磁卡按钮后刷卡！")
                                        : QStringLiteral("磁卡请直接刷卡！"));
    dw_filter.setColumn(QStringLiteral("value"));
    // The cursor waits in the value: a magnetic reader types the card there.
    host::focusAfterKey(dw_filter);
    // Stops cb_ok_clicked with the dialog still open; the next OK goes through this step again.
    return false;
}

void w_filter::cb_cancel_clicked()
{
    // An empty answer means cancelled: askFilterCondition returns nothing for it.
    closeWithReturn(QString());
}

qint32 w_filter::dw_filter_itemchanged(qint32 row, const QString &dwo, const QString &)
{
    // Moves the new entry into the row, where the card controls and the column test below look for
    // it.
    dw_filter.acceptText();
    // The changed item decides, not the current column, which the card
    // readers may move to the value: a new column always wants its choices,
    // also when the move to its value cell comes from the card readers.
    if (dwo.compare(QLatin1String("column_number"), Qt::CaseInsensitive) == 0)
        ib_change = true;
    wf_cardcontrols(row);
    if (dwo.compare(QLatin1String("join_operator"), Qt::CaseInsensitive) == 0 && row == dw_filter.rowCount()
        && columnOf(dw_filter.getItem(row, QStringLiteral("column_number"))) != 0)
        dw_filter.triggerEvent(QStringLiteral("kfx_addrow"));
    // For a DataWindow's itemchanged, 0 accepts the new value.
    return 0;
}

void w_filter::dw_filter_itemfocuschanged(qint32 row, const QString &)
{
    // Building waits until the value cell is entered, so passing through other cells costs
    // nothing, and coming back to the same line's value reuses the list.
    if (dw_filter.getColumnName().compare(QLatin1String("value"), Qt::CaseInsensitive) != 0 || !ib_change)
        return;
    wf_buildvalues(row);
}

void w_filter::wf_buildvalues(long row)
{
    const rt::PointerScope hourglass;
    dw::DataWindow *list = dw_filter.getChild(QStringLiteral("value"));
    if (list) {
        // Emptied first, so that a line without a column, for which valueChoices offers nothing,
        // does not keep the choices of the line before.
        list->reset();
        for (const QString &t : valueChoices(target(), columnOf(dw_filter.getItem(row, QStringLiteral("column_number"))))) {
            const long added = list->insertRow(0);
            list->setItem(added, 1, rt::Value(t));
        }
    }
    // Cleared even when there is no list to fill, so the attempt is not repeated at each focus.
    ib_change = false;
}

void w_filter::dw_filter_rowfocuschanged(qint32 currentrow)
{
    dw_filter.rowfocuschanged(currentrow);
    // The new line may compare another column, so the list built for the line just left no longer
    // counts.
    ib_change = true;
}

// Describes the lines as readable text and fills the per-line lists that wf_store saves. The text
// is appended to as_tjtj, so callers pass an empty string. It stops at the first line without a
// column or an operator, and only the lines before that one are in the text.
void w_filter::wf_get_tjtj(QString &as_tjtj)
{
    dw_filter.acceptText();
    const auto display = [this](long row, const char *column) {
        return dw_filter.lookupDisplay(dw_filter.columnNumber(QLatin1String(column)), row);
    };
    for (long i = 1; i <= dw_filter.rowCount(); ++i) {
        setEntry(is_sign, i, dw_filter.getItemString(i, QStringLiteral("sign")).isNull()
                                 ? QStringLiteral("")
                                 : dw_filter.getItemString(i, QStringLiteral("sign")));
        setEntry(is_code1_name, i, display(i, "sign"));
        const qint32 column = columnOf(dw_filter.getItem(i, QStringLiteral("column_number")));
        // Set before the test for 0, so a line that ends the loop still leaves some entries. The
        // lists can therefore differ in length, and is_code5_name, filled last, counts only lines
        // that got all of theirs.
        setEntry(ii_column_number, i, column);
        if (column == 0)
            return;
        setEntry(is_code2_name, i, display(i, "column_number"));
        const QString op = dw_filter.getItemString(i, QStringLiteral("operators"));
        setEntry(is_operator, i, op);
        if (op.isEmpty())
            return;
        setEntry(is_code3_name, i, display(i, "operators"));
        setEntry(is_value, i, dw_filter.getItemString(i, QStringLiteral("value")));
        setEntry(is_code4_name, i, QStringLiteral("‘") + display(i, "value") + QStringLiteral("’"));
        const QString join = dw_filter.getItemString(i, QStringLiteral("join_operator"));
        setEntry(is_join_operator, i, join.isNull() ? QStringLiteral("") : join);
        setEntry(is_code5_name, i, display(i, "join_operator"));
        // A line displayed as "(", "A", "=", "5" and "and" gives "( A=‘5’ and " and a line break;
        // without a bracket the text begins with a space.
        as_tjtj += is_code1_name[i - 1] + QLatin1Char(' ') + is_code2_name[i - 1] + is_code3_name[i - 1]
                   + is_code4_name[i - 1] + QLatin1Char(' ') + is_code5_name[i - 1] + QStringLiteral(" \r\n");
    }
}

bool w_filter::wf_validline(const ConditionLine &line) const
{
    // Empty codes and column 0 pass, because a saved line may lack them; any other code must be in
    // its table. For a target with 8 columns, 8 passes and 9 does not. The value itself is not
    // checked.
    const long columns = target().describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    return (line.sign.isEmpty() || codeDisplay(bracketCodes(), line.sign))
           && (line.op.isEmpty() || codeDisplay(operatorCodes(), line.op))
           && (line.join.isEmpty() || codeDisplay(joinCodes(), line.join))
           && line.column >= 0 && line.column <= columns;
}

// Loads a saved condition into the grid in place of its lines. The number 0 stands for the user's
// automatic entry for this grid, any positive number for that condition itself.
void w_filter::wf_set_tjtj(qint64 al_jlxh)
{
    if (al_jlxh == 0) {
        // The newest, should an earlier failure have left more than one.
        rt::Value ll_jlxh;
        host::sqlca.selectInto(QStringLiteral("SELECT MAX(jlxh) INTO :al_jlxh FROM tjtjb WHERE xtxh = :gi_xtxh "
                                              "AND dataobject = :ls_dataobject AND tjtjmc = '自动存档' "
                                              "AND yhdm = :ls_userid"),
                               {&ll_jlxh}, {host::gi_xtxh, target().dataObject(), login.userid});
        // MAX over no rows still returns one row, holding null, so a user without an automatic
        // entry ends up with 0 and leaves at the next test.
        al_jlxh = ll_jlxh.isNull() ? 0 : ll_jlxh.toLongLong();
    }
    if (al_jlxh <= 0)
        return;

    // All lines are read and checked before the grid changes: a failed read
    // or a line that cannot stand here leaves the lines the user had.
    std::vector<ConditionLine> saved;
    rt::Cursor cur = host::sqlca.declareCursor(
        QStringLiteral("SELECT code1, code2, code3, code4, code5 FROM tjtjmxb WHERE jlxh = :al_jlxh ORDER BY xh"));
    cur.open({al_jlxh});
    // A failed open leaves a code other than 0, so the loop is skipped and the load is given up
    // below.
    while (host::sqlca.sqlCode() == 0) {
        rt::Value code2;
        ConditionLine line;
        if (cur.fetchInto({&line.sign, &code2, &line.op, &line.value, &line.join}) != 0)
            break;
        line.column = code2.isNull() ? 0 : qint32(code2.toLong());
        saved.push_back(line);
    }
    // Code 100 means that the rows ran out, the one ending that proves all lines were read. It is
    // taken before the close, which may set the code anew.
    const bool complete = host::sqlca.sqlCode() == 100;
    cur.close();
    if (!complete)
        return;
    for (const ConditionLine &line : saved) {
        // One bad line refuses the whole condition, since the remaining lines alone would select
        // something else.
        if (!wf_validline(line)) {
            wf_setmicrohelp(kSavedLinesRefused);
            return;
        }
    }

    // Redraw stays off until the last line is in place, so a return added in between would leave
    // the grid frozen.
    dw_filter.setRedraw(false);
    dw_filter.reset();
    // Empty texts go into the grid as null, like cells never filled in; wf_get_tjtj turns null
    // brackets and joins back into empty text.
    const auto orNull = [](const QString &text) { return text.isEmpty() ? rt::Value() : rt::Value(text); };
    for (const ConditionLine &line : saved) {
        const long row = dw_filter.triggerEvent(QStringLiteral("kfx_addrow")).toLong();
        dw_filter.setItem(row, QStringLiteral("sign"), orNull(line.sign));
        dw_filter.setItem(row, QStringLiteral("column_number"),
                          line.column == 0 ? rt::Value() : rt::Value(line.column));
        dw_filter.setItem(row, QStringLiteral("operators"), orNull(line.op));
        dw_filter.setItem(row, QStringLiteral("value"), orNull(line.value));
        dw_filter.setItem(row, QStringLiteral("join_operator"), orNull(line.join));
    }
    dw_filter.setColumn(QStringLiteral("value"));
    // Selects the value's text, so that typing replaces it.
    dw_filter.selectText(1, 100);
    dw_filter.setRedraw(true);
}

bool w_filter::wf_save_tjtj(const QString &as_tjtjmc, const QString &as_tjtj)
{
    dw_filter.acceptText();
    if (wf_store(as_tjtjmc, as_tjtj))
        return true;
    // Reads the error from sqlca, so nothing may use that transaction between the failed statement
    // and this call.
    showSaveFailure(&dw_filter);
    return false;
}

// The statements of a save, up to its commit; false at the first that fails.
bool w_filter::wf_store(const QString &as_tjtjmc, const QString &as_tjtj)
{
    long n = 0;
    for (const ConditionLine &line : wf_lines()) {
        if (line.column == 0 || line.op.isEmpty())
            break;
        ++n;
    }
    // Only lines that wf_get_tjtj described have their entries.
    n = std::min(n, long(is_code5_name.size()));
    std::vector<StoredLine> lines;
    for (long i = 0; i < n; ++i)
        lines.push_back({is_sign[i], is_code1_name[i], ii_column_number[i], is_code2_name[i], is_operator[i],
                         is_code3_name[i], is_value[i], is_code4_name[i], is_join_operator[i], is_code5_name[i]});
    qint64 ll_jlxh = 0;
    if (!storeCondition(host::sqlca, host::gi_xtxh, target().dataObject(), as_tjtjmc, as_tjtj, login.userid, lines,
                        ll_jlxh))
        return false;
    // A failed commit counts as a failed save, so wf_save_tjtj shows it and rolls back.
    return host::sqlca.of_commit() == 0;
}

void w_filter::cb_save_clicked()
{
    QString ls_tjtj;
    wf_get_tjtj(ls_tjtj);
    if (ls_tjtj.isEmpty())
        return;
    // The host's message box numbers yes and no as style 3.
    if (host::msg(QStringLiteral("确认"), QStringLiteral("您确实要保存该统计条件么？"), 2, 3, 1) == 2)
        return;
    // Only the text handed to w_tjtj_add is trimmed; the save below stores it as wf_get_tjtj built
    // it.
    rt::openWindow(QStringLiteral("w_tjtj_add"), rt::OpenParm(rt::text::trim(ls_tjtj)));
    const QString ls_name = rt::message().StringParm;
    if (ls_name.isEmpty())
        return;
    // Only success is reported here, as wf_save_tjtj has already shown a failure.
    if (wf_save_tjtj(ls_name, ls_tjtj))
        host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    数据保存成功！"), 2, 1, 1);
}

void w_filter::cb_tj_clicked()
{
    if (rt::openWindow(QStringLiteral("w_tjtj_select"), rt::OpenParm(target().dataObject())) != 1)
        return;
    const qint64 ll_jlxh = qint64(std::trunc(rt::message().DoubleParm));
    // Also keeps 0 from reaching wf_set_tjtj, which would take it as a request for the automatic
    // entry.
    if (ll_jlxh <= 0)
        return;
    wf_set_tjtj(ll_jlxh);
}

} // namespace zivuz

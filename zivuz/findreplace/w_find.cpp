/*
 * Searches the caller's grid by turning the chosen column, the typed text and the options into an
 * expression for the grid's find(). kfx_preopen() takes the grid from the message, kfx_postopen()
 * fills the column list and restores the last search, and close_() stores the search in the grid,
 * where it outlasts the dialog. A click on cb_ok raises kfx_default, which raises kfx_find; that
 * picks the direction and calls wf_find(), which gets its expression from wf_buildexpre().
 * is_columnname runs parallel to the items of ddlb_column, so one place serves both.
 */
#include "zivuz/findreplace/w_find.h"

#include "platform/host/windows/windowbuilding.h"

#include "platform/datawindow/columntype.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_utility.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_find> registered(QStringLiteral("w_find"));

bool isBlank(const QString &text)
{
    return rt::text::trim(text).isEmpty();
}

// A typed number as a literal of the expression language: the number itself,
// so nothing else the text may hold reaches the expression.
QString numberLiteral(const QString &typed)
{
    // A number that parses exactly keeps its digits; otherwise the value rt::text::number() reads
    // from the text is used.
    if (const auto exact = rt::Value::parseNumber(typed))
        return exact->toString();
    return rt::Value(rt::text::number(typed)).toString();
}

} // namespace

w_find::w_find()
{
    declareClass(QStringLiteral("w_find"));
    setTitle(QStringLiteral("查找"));
    resize(1847, 540);
    createControls();

    event(QStringLiteral("open"), &w_find::open);
    event(QStringLiteral("close"), &w_find::close_);
    event(QStringLiteral("kfx_find"), &w_find::kfx_find);

    // Goes to kfx_default and not straight to kfx_find, because only the former scrolls to the row
    // found and selects it.
    host::scriptClick(cb_ok, [this] { triggerEvent(QStringLiteral("kfx_default")); });
    ddlb_column.extendScript(QStringLiteral("selectionchanged"), [this](const rt::ValueList &args) {
        // The event counts items from 1, the list from 0: item 3 is is_columnname[2]. An index
        // outside the list leaves the former column in force.
        const int index = args.value(0).toLong();
        if (index >= 1 && index <= is_columnname.size())
            is_column = is_columnname[index - 1];
        return rt::Value();
    });
    sle_value.setScript(QStringLiteral("editchanged"), [this](const rt::ValueList &) {
        sle_value_editchanged();
        return rt::Value();
    });
    sle_value.extendScript(QStringLiteral("losefocus"), [this](const rt::ValueList &) {
        sle_value_losefocus();
        return rt::Value();
    });
}

w_find::~w_find() = default;

void w_find::createControls()
{
    p_sign.setVisible(false);
    host::placeButton(cb_ok, 1303, 36, QStringLiteral("查找下一个(&F)"),
                QStringLiteral("pic\\ico\\find.ico&根据查找内容和选项查找下一个符合条件的项目（快捷键：ALT+F）"));
    cb_ok.resize(480, host::kButtonHeight);
    // Stays off while there is nothing to find; the edit's events and restoreMemory() switch it
    // on.
    cb_ok.setEnabled(false);
    cb_ok.setDefault(true);
    cb_ok.setTabOrder(60);
    host::placeButton(cb_cancel, 1303, 172, QStringLiteral("退出(ESC)"), QStringLiteral("pic\\ico\\exit.ico&"));
    cb_cancel.resize(480, host::kButtonHeight);
    cb_cancel.setCancel(true);
    cb_cancel.setTabOrder(70);
    host::placeButton(cb_help, 1303, 308, QStringLiteral("帮助(&H)"),
                QStringLiteral("pic\\ico\\help.ico&打开帮助说明（快捷键：ALT+H）"));
    cb_help.resize(480, host::kButtonHeight);
    cb_help.setTabOrder(80);

    host::placeLabel(st_1, QStringLiteral("st_1"), 41, 52, 361, 76, QStringLiteral("查找位置(&E)："));
    host::placeLabel(st_2, QStringLiteral("st_2"), 41, 160, 361, 76, QStringLiteral("查找内容(&N)："));
    host::place(sle_value, QStringLiteral("sle_value"), 402, 144, 850, 88);
    sle_value.setTabOrder(20);
    host::place(rb_up, QStringLiteral("rb_up"), 562, 320, 302, 72);
    rb_up.setText(QStringLiteral("向上(&U)"));
    host::place(rb_down, QStringLiteral("rb_down"), 914, 320, 302, 72);
    rb_down.setText(QStringLiteral("向下(&D)"));
    host::place(gb_1, QStringLiteral("gb_1"), 503, 268, 750, 152);
    gb_1.setText(QStringLiteral("方向"));
    gb_1.setTabOrder(50);
    host::place(cbx_matchcase, QStringLiteral("cbx_matchcase"), 46, 272, 439, 72);
    cbx_matchcase.setText(QStringLiteral("区分大小写(&C)"));
    cbx_matchcase.setTabOrder(30);
    host::place(cbx_wholeword, QStringLiteral("cbx_wholeword"), 46, 356, 439, 72);
    cbx_wholeword.setText(QStringLiteral("全字匹配(&W)"));
    cbx_wholeword.setTabOrder(40);
    host::place(ddlb_column, QStringLiteral("ddlb_column"), 402, 36, 850, 88);
    ddlb_column.setListHeight(392);
    ddlb_column.setTabOrder(10);
    for (rt::Control *control : std::initializer_list<rt::Control *>{
             &sle_value, &rb_up, &rb_down, &gb_1, &cbx_matchcase, &cbx_wholeword, &ddlb_column})
        control->setFont(QStringLiteral("宋体"), 9);
    for (rt::Control *control : std::initializer_list<rt::Control *>{
             &st_1, &st_2, &sle_value, &rb_up, &rb_down, &gb_1, &cbx_matchcase, &cbx_wholeword, &ddlb_column})
        addControl(*control);
}

// Has to run before kfx_postopen(), which fills nothing when no grid is set.
void w_find::kfx_preopen()
{
    setActiveGrid(rt::message().PowerObjectParm.object<host::u_qbv_dw>());
}

void w_find::open()
{
    // These controls take the window's own background, so they do not stand out as boxes on it.
    for (rt::Control *control : std::initializer_list<rt::Control *>{
             &gb_1, &st_1, &st_2, &cbx_matchcase, &cbx_wholeword, &rb_up, &rb_down})
        control->setBackColor(backColor());
    wf_setcenter();
}

void w_find::kfx_postopen()
{
    w_dialog::kfx_postopen();
    // Without a grid the dialog still opens, with an empty column list, and kfx_find() answers -1.
    if (!grid())
        return;
    const rt::PointerScope wait;
    // The columns come first: restoreMemory() chooses one by its place in the filled list.
    fillColumns();
    restoreMemory();
}

void w_find::fillColumns()
{
    const int columns = grid()->describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int i = 1; i <= columns; ++i) {
        // "#3.Name" asks for the name of the third column; the heading is then the text object
        // called that name plus "_t".
        const QString name = grid()->describe(QStringLiteral("#%1.Name").arg(i));
        QString header = grid()->describe(name + QStringLiteral("_t.Text"));
        // "!" is the answer for an object that does not exist. A column without a heading is left
        // out of both lists, so an item's place can differ from its column number.
        if (header == QLatin1String("!"))
            continue;
        wf_strip(header);
        // Item and name are added together; adding one without the other would make later choices
        // search the wrong column.
        ddlb_column.addItem(header);
        is_columnname.append(name);
    }
}

void w_find::restoreMemory()
{
    host::u_qbv_dw &dw = *grid();
    // A remembered place of 0 or less means no earlier choice and falls back to the first item.
    const int item = dw.ii_column > 0 ? dw.ii_column : 1;
    // is_column is set here directly, so a search works before the user touches the list. A place
    // beyond the list leaves it as it was.
    if (item <= is_columnname.size() && ddlb_column.selectItem(item) == item)
        is_column = is_columnname[item - 1];
    if (!dw.is_value.isNull())
        sle_value.setText(dw.is_value);
    cbx_matchcase.setChecked(dw.ib_matchcase);
    cbx_wholeword.setChecked(dw.ib_wholeword);
    rb_up.setChecked(dw.ib_up);
    rb_down.setChecked(!dw.ib_up);
    // The button is switched on by hand, without counting on setText() to raise editchanged.
    if (!isBlank(sle_value.text()))
        cb_ok.setEnabled(true);
    sle_value.setFocus();
    // The old text is selected up to 100 characters, so typing replaces it.
    sle_value.selectText(1, 100);
}

void w_find::close_()
{
    host::u_qbv_dw *dw = grid();
    // The search is remembered in the grid, so without one there is nowhere to keep it.
    if (!dw)
        return;
    // The item chosen itself, by its place: a later item whose heading begins
    // with the same text is not another chance to come back.
    dw->ii_column = qint16(ddlb_column.selectedIndex());
    dw->is_value = sle_value.text();
    dw->ib_matchcase = cbx_matchcase.checked();
    dw->ib_wholeword = cbx_wholeword.checked();
    dw->ib_up = rb_up.checked();
}

void w_find::sle_value_editchanged()
{
    cb_ok.setEnabled(!isBlank(sle_value.text()));
}

void w_find::sle_value_losefocus()
{
    cb_ok.setEnabled(!isBlank(sle_value.text()));
}

// Changes the text in place. Each tab, line break character and quotation mark becomes a space,
// and the trim takes those at the ends: a heading in quotation marks loses them, while a CR and LF
// between two words leaves two spaces.
void w_find::wf_strip(QString &as_zarg) const
{
    for (QChar &c : as_zarg) {
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'"')
            c = u' ';
    }
    as_zarg = rt::text::trim(as_zarg);
}

w_find::ColumnKind w_find::wf_columnkind() const
{
    const host::n_tpn_utility lnv_utility;
    const auto type = dw::ColumnType::parse(lnv_utility.of_getcolumntype(*grid(), is_column));
    // A type that cannot be parsed is searched as text, which needs no check of the typed value.
    if (!type)
        return ColumnKind::Text;
    switch (type->kind) {
    case dw::ColumnType::Kind::Date: return ColumnKind::Date;
    // A date and time is one value: a typed day finds every time of that day.
    case dw::ColumnType::Kind::DateTime:
    case dw::ColumnType::Kind::Timestamp: return ColumnKind::DateTime;
    case dw::ColumnType::Kind::Time: return ColumnKind::Time;
    default: return type->isNumber() ? ColumnKind::Number : ColumnKind::Text;
    }
}

// In these two styles the cell may show another text than the value it stores, which decides how
// wf_buildexpre() reads it.
bool w_find::wf_isdropdown(const QString &column) const
{
    const QString style = grid()->describe(column + QStringLiteral(".Edit.Style"));
    return style == QLatin1String("dddw") || style == QLatin1String("ddlb");
}

// Folds the typed side only. The cell's side is folded by Lower() inside the expression, and the
// two must go together or capital letters would never match.
QString w_find::wf_foldcase(const QString &text) const
{
    return cbx_matchcase.checked() ? text : rt::text::lower(text);
}

// Answers "!" when no expression can be made: no grid, no column, no value, or a value that does
// not fit the column's type. wf_find() takes that as a refusal and does not search.
QString w_find::wf_buildexpre(const QString &as_column, const QString &as_value) const
{
    const QString refused = QStringLiteral("!");
    if (!grid() || as_value.isEmpty() || isBlank(as_column))
        return refused;
    const QString &column = as_column;
    const bool dropdown = wf_isdropdown(column);
    // A drop-down is treated as text whatever its column type, because the user types what the
    // list shows. With 男 shown for the code 1, typing 男 has to find the rows holding 1.
    switch (dropdown ? ColumnKind::Text : wf_columnkind()) {
    case ColumnKind::Number:
        if (!rt::text::isNumber(as_value))
            return refused;
        // Typing 30 for a column nl gives nl = 30. The options for case and whole word have no
        // effect on numbers, dates and times.
        return column + QStringLiteral(" = ") + numberLiteral(as_value);
    case ColumnKind::Date:
        if (!rt::text::isDate(as_value))
            return refused;
        return column + QStringLiteral(" = Date (") + dw::textLiteral(as_value) + u')';
    case ColumnKind::DateTime:
        if (!rt::text::isDate(as_value))
            return refused;
        // A day alone finds the whole day; a time with it that moment.
        if (rt::text::trim(as_value).contains(u' '))
            return column + QStringLiteral(" = DateTime (") + dw::textLiteral(as_value) + u')';
        // The cell is cut down to its day before comparing, so its time plays no part.
        return QStringLiteral("Date (") + column + QStringLiteral(") = Date (") + dw::textLiteral(as_value) + u')';
    case ColumnKind::Time:
        if (!rt::text::isTime(as_value))
            return refused;
        return column + QStringLiteral(" = Time (") + dw::textLiteral(as_value) + u')';
    case ColumnKind::Text:
        break;
    }
    // LookUpDisplay() gives the text shown for the stored code, so the comparison below works on
    // what the user sees.
    const QString shown = dropdown ? QStringLiteral("LookUpDisplay(") + column + u')' : column;
    const QString cell = cbx_matchcase.checked() ? shown : QStringLiteral("Lower(") + shown + u')';
    const QString value = dw::textLiteral(wf_foldcase(as_value));
    // Whole word means the whole cell: the typed text must equal all of it, not just one word in
    // it.
    if (cbx_wholeword.checked())
        return cell + u'=' + value;
    // Pos() answers 0 when the text does not occur. Typing Li without the case option looks for li
    // anywhere in the lowered cell.
    return QStringLiteral("Pos(") + cell + u',' + value + QStringLiteral(") > 0");
}

qint32 w_find::wf_find(qint32 al_zivuz, qint32 al_end)
{
    const rt::PointerScope wait;
    // is_column is still blank when no column had a heading. A negative row is refused as well,
    // with the same -1 as an unusable value.
    if (isBlank(is_column) || isBlank(sle_value.text()) || al_zivuz < 0 || al_end < 0)
        return -1;
    const QString expression = wf_buildexpre(is_column, sle_value.text());
    if (expression == QLatin1String("!"))
        return -1;
    // The answer is the row found, or a value below 1 when there is none; kfx_default() tests for
    // just that.
    return qint32(grid()->find(expression, al_zivuz, al_end));
}

qint32 w_find::kfx_find()
{
    w_dialog::kfx_find();
    if (!grid())
        return -1;
    qint32 end = qint32(grid()->rowCount());
    // The selected row is where the last search ended, which is what makes repeated clicks move
    // on. It is 0 when no row is selected.
    const qint32 selected = qint32(grid()->getSelectedRow(0));
    qint32 start = 0;
    // Upwards the range runs from a higher row to a lower one, which makes the grid search
    // backwards: with row 5 selected it goes from 4 to 1. With row 1 or no row selected, start is
    // raised to 1.
    if (rb_up.checked()) {
        end = 1;
        start = selected - 1;
        if (start <= 0)
            start = 1;
    } else {
        // With row 5 of 10 selected the search covers 6 to 10; with none selected it starts at row
        // 1.
        start = selected + 1;
    }
    return wf_find(start, end);
}

rt::Value w_find::kfx_default()
{
    const qint32 found = qint32(triggerEvent(QStringLiteral("kfx_find")).toLongLong());
    // Every answer below 1 is no row: the grid's own errors included.
    if (found < 1) {
        // The dialog stays open and the focus returns to the text, ready to be changed.
        sle_value.setFocus();
        return rt::Value(qint32(0));
    }
    host::u_qbv_dw &dw = *grid();
    dw.scrollToRow(found);
    // Row 0 stands for all rows. Clearing them first leaves the found row as the only selected
    // one, and the next kfx_find() starts from it.
    dw.selectRow(0, false);
    dw.selectRow(found, true);
    dw.setFocus();
    return rt::Value(qint32(0));
}

} // namespace zivuz

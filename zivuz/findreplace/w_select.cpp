/*
 * Runs a select handed over by the caller, shows its rows nine to a page and closes with the value
 * of the row picked, or with -1 when nothing is chosen or the select fails. open takes the request
 * and posts ue_after, which opens a cursor and fills the first page; later pages are read only
 * when the user pages past the last one. m_sqlda holds one fetched row at a time and m_pending
 * says whether it still waits to be written, so a row must be written before the next fetch.
 * Digits, clicks and Enter lead to choose, and each way out goes through answer, which closes the
 * cursor first.
 */
#include "zivuz/findreplace/w_select.h"

#include "zivuz/signin/str_login.h"

#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/globals.h"
#include "platform/host/functions/msg.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/keystate.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/text.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/runtime/windowregistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

namespace zivuz {

namespace {

const rt::WindowClass<w_select> registered(QStringLiteral("w_select"));

// Nine, so that one digit key from 1 to 9 names each row of a page. The key handling and the row
// arithmetic both rest on this.
constexpr int kPageRows = 9;
constexpr int kShownColumns = 7; // field1 … field7 of d_select

QString textOf(const rt::Value &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Decides whether the window closes with a text or a number: dates go back as text too. output
// uses the same split to give a null its type.
bool answersText(rt::ParmType type)
{
    return type == rt::ParmType::TypeString || type == rt::ParmType::TypeDate || type == rt::ParmType::TypeDateTime;
}

dw::Property plain(const QString &value)
{
    return dw::Property{value, {}};
}

} // namespace

w_select::w_select()
    : rt::Window(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_select"));
    setTitle(QStringLiteral("代码选择"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    // Stays hidden until the first page is filled, because a select with no row, or with a single
    // row that answers at once, closes the window without showing it.
    setVisible(false);
    resize(1225, 916);
    createControls();

    event(QStringLiteral("open"), &w_select::open);
    event(QStringLiteral("ue_after"), &w_select::ue_after);
    event(QStringLiteral("closequery"), &w_select::closequery);
    dw_1.setScript(QStringLiteral("key"), [this](const rt::ValueList &args) {
        return rt::Value(dw_1_key(args.value(0).toLong(), args.value(1).toLong()));
    });
    dw_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &args) {
        return rt::Value(dw_1_clicked(args.value(2).toLong()));
    });
    dw_1.setScript(QStringLiteral("rowfocuschanged"), [this](const rt::ValueList &args) {
        return rt::Value(dw_1_rowfocuschanged(args.value(0).toLong()));
    });
    dw_1.setScript(QStringLiteral("buttonclicked"), [this](const rt::ValueList &args) {
        return rt::Value(dw_1_buttonclicked(args.value(2).toString()));
    });
}

w_select::~w_select() = default;

void w_select::createControls()
{
    dw_1.setObjectName(QStringLiteral("dw_1"));
    dw_1.setGeometry(0, 0, 1207, 896);
    dw_1.setTabOrder(10);
    dw_1.setDataObject(QStringLiteral("d_select"));
    addControl(dw_1);
}

void w_select::open()
{
    // The request is taken while Message still holds it; the select runs once
    // the window has opened.
    if (const auto request = rt::message().PowerObjectParm.structure<struct_call>())
        sele_info = *request;
    else
        sele_info.sql.clear();
    // The caller's transaction is used only when trans_flag is 1 or absent and a transaction was
    // given; otherwise sqlca takes its place. After this line trans is never null, which
    // transaction() relies on when it dereferences it.
    if (!(sele_info.trans_flag.value_or(1) == 1 && sele_info.trans))
        sele_info.trans = &host::sqlca;
    postEvent(QStringLiteral("ue_after"));
}

rt::Transaction &w_select::transaction() const
{
    return *sele_info.trans;
}

// --- Reading the select --------------------------------------------------------

bool w_select::openCursor()
{
    if (sele_info.sql.trimmed().isEmpty())
        return false;
    // describe runs only after prepare succeeds, and it fills m_sqlda with the output columns that
    // open and each fetch then work with.
    if (m_sqlsa.prepare(sele_info.sql, transaction()) != 0 || m_sqlsa.describe(m_sqlda) != 0)
        return false;
    my_curs.emplace(m_sqlsa);
    return my_curs->open(m_sqlda) == 0;
}

// Reads the next row into m_sqlda, over the one before. No row can mean the end or an error, and
// only sqlCode -1 marks an error. m_failed then stays set, and the first error text is kept in
// m_why, since later work on the transaction may change its own.
bool w_select::fetch()
{
    m_pending = my_curs && my_curs->isOpen() && my_curs->fetch(m_sqlda) == 0 && transaction().sqlCode() == 0;
    m_failed = m_failed || (!m_pending && transaction().sqlCode() == -1);
    if (m_failed && m_why.isEmpty())
        m_why = transaction().sqlErrText();
    return m_pending;
}

// Dropping the cursor object after closing it makes a second call do nothing, and a later fetch
// answers false.
void w_select::closeCursor()
{
    if (my_curs && my_curs->isOpen())
        my_curs->close();
    my_curs.reset();
}

rt::Value w_select::output(int n, rt::ParmType type) const
{
    // Null is asked for first, so the typed getters below run only for a real value.
    if (m_sqlda.isDynamicNull(n))
        return rt::Value::null(answersText(type) ? rt::Type::String : rt::Type::Double);
    switch (type) {
    case rt::ParmType::TypeString: return rt::Value(m_sqlda.getDynamicString(n));
    case rt::ParmType::TypeDate: return rt::Value(m_sqlda.getDynamicDate(n));
    case rt::ParmType::TypeDateTime: return rt::Value(m_sqlda.getDynamicDateTime(n));
    default: return rt::Value(m_sqlda.getDynamicNumber(n));
    }
}

// Outputs count from 1 and the list from 0, so output n lands at index n - 1; writeRow takes that
// shift into account.
QList<rt::Value> w_select::fetchedRow() const
{
    QList<rt::Value> values;
    for (int n = 1; n <= m_sqlda.numOutputs(); ++n)
        values.append(output(n, m_sqlda.outParmType(n)));
    return values;
}

void w_select::writeRow(long row, int numberInPage, const QList<rt::Value> &values)
{
    // The number stays also where the first column is null: digits and
    // arrows find the row by it.
    dw_1.setItem(row, 1, rt::Value(QString::number(numberInPage) + QStringLiteral(": ") + textOf(values.value(0))));
    // A display column beyond the select's outputs gets null. With 3 outputs and 5 widths, columns
    // 4 and 5 stay empty.
    for (int j = 2; j <= dispnum; ++j) {
        const rt::Value value = values.value(j - 1);
        dw_1.setItem(row, j, j <= values.size() && !value.isNull() ? rt::Value(value.toString())
                                                                   : rt::Value::null(rt::Type::String));
    }
    // The hidden answer of the row, kept as text whatever its type; choose turns it back. It may
    // come from an output that is not displayed. ue_after has checked returnfield against the
    // outputs before the first row is written.
    const rt::Value returned = values.value(sele_info.returnfield - 1);
    dw_1.setItem(row, QStringLiteral("reval"),
                 returned.isNull() ? rt::Value::null(rt::Type::String) : rt::Value(returned.toString()));
}

// --- The first page --------------------------------------------------------------

void w_select::ue_after()
{
    if (!openCursor()) {
        tellFailure();
        answer(-1.0);
        return;
    }
    // Splitting an empty text would give a list with one empty entry, and layOut would then make
    // room for a header, so no title becomes an empty list.
    const QStringList titles = sele_info.title.isEmpty() ? QStringList() : sele_info.title.split(u',');
    QList<int> widths;
    for (const QString &width : sele_info.displayfields.split(u','))
        widths.append(rt::text::integer(width));
    // At most seven columns are shown, however many widths are given. An empty displayfields still
    // splits into one entry, so at least one column is shown.
    dispnum = qint16(qMin<qsizetype>(widths.size(), kShownColumns));

    // The nine rows are made before anything is fetched; endOfFirstPage deletes those that stay
    // unfilled.
    for (int r = 0; r < kPageRows; ++r)
        dw_1.insertRow(0);
    il_page_nums = 1;
    il_page_cur = 1;
    ib_page_end = false;
    qint32 ll_row_cur = 0;
    qint32 i = 1;
    // i is the next row to write and ll_row_cur the number of fetches tried. With 3 rows in the
    // result the fourth fetch fails with both at 4.
    for (;;) {
        const bool fetched = fetch();
        ++ll_row_cur;
        if (!fetched) {
            endOfFirstPage(i, ll_row_cur);
            return;
        }
        // Done once, on the first row: the return column is checked and its type kept for choose,
        // and the columns are laid out. An empty result never gets here and is answered without
        // any layout.
        if (ll_row_cur == 1) {
            if (sele_info.returnfield < 1 || sele_info.returnfield > m_sqlda.numOutputs()) {
                host::msg(QStringLiteral("错误"), QStringLiteral("\r\n代码选择的返回列不在查询的结果中！"), 1, 1, 1);
                answer(-1.0);
                return;
            }
            ip_outtype = m_sqlda.outParmType(sele_info.returnfield);
            layOut(titles, widths);
        }
        writeRow(i, i, fetchedRow());
        ++i;
        // A full page is shown without reading a tenth row, so whether more rows follow is found
        // out only when the user pages down.
        if (i == kPageRows + 1) {
            setVisible(true);
            showPage(1);
            return;
        }
    }
}

// Works out positions from left to right, each width times 38 plus fixed gaps. For widths 10 and
// 20, field1 is 10 * 38 + 100 = 480 wide, field2 starts at 10 * 38 + 120 = 500 and is 760 wide,
// and left ends at 500 + 760 + 60 = 1320, which becomes the width of the grid.
void w_select::layOut(const QStringList &titles, const QList<int> &widths)
{
    const bool headed = !titles.isEmpty();
    dw_1.setProperty(QStringLiteral("DataWindow.Header.Height"), plain(headed ? QStringLiteral("100") : QStringLiteral("0")));
    // Grid and window grow by the height given to the header, so the titles take no room from the
    // rows.
    if (headed) {
        dw_1.resize(dw_1.width(), dw_1.height() + 100);
        resize(width(), height() + 100);
    }
    const int first = widths.value(0) * 38 + 100;
    dw_1.setProperty(QStringLiteral("field1.Width"), plain(QString::number(first)));
    dw_1.setObjectText(QStringLiteral("text1"), titles.value(0));
    dw_1.setProperty(QStringLiteral("text1.Width"), plain(QString::number(first)));
    int left = widths.value(0) * 38 + 120;
    for (int n = 2; n <= dispnum; ++n) {
        const int w = widths.value(n - 1) * 38;
        if (headed) {
            dw_1.setObjectText(QStringLiteral("text%1").arg(n), titles.value(n - 1));
            dw_1.setProperty(QStringLiteral("text%1.X").arg(n), plain(QString::number(left)));
            dw_1.setProperty(QStringLiteral("text%1.Width").arg(n), plain(QString::number(w)));
        }
        dw_1.setProperty(QStringLiteral("field%1.X").arg(n), plain(QString::number(left)));
        dw_1.setProperty(QStringLiteral("field%1.Width").arg(n), plain(QString::number(w)));
        left += w + 60;
    }
    dw_1.resize(left, dw_1.height());
    resize(dw_1.x() + left, height());
    move(sele_info.x, sele_info.y);
}

// Called when the result ends or fails before nine rows are filled. written is the first unfilled
// row. With fetches at 1 there was no row: the window answers -1, with a message only if the
// select failed and silently if it was merely empty.
void w_select::endOfFirstPage(qint32 written, qint32 fetches)
{
    if (fetches == 1) {
        if (m_failed)
            tellFailure();
        answer(-1.0);
        return;
    }
    // The one row answers at once, unless it has no value to answer.
    if (fetches == 2 && sele_info.row == 1 && !m_failed && !dw_1.getItem(1, QStringLiteral("reval")).isNull()) {
        // Tells the caller through the shared login that the row was taken without the user
        // choosing. After a failed second fetch this path is not taken, since the row may not be
        // the only one.
        login.select_one = true;
        choose(1);
        return;
    }
    ib_page_end = true;
    dw_1.setProperty(QStringLiteral("cb_pageup.Visible"), plain(QStringLiteral("0")));
    dw_1.setProperty(QStringLiteral("cb_pagedown.Visible"), plain(QStringLiteral("0")));
    dw_1.setProperty(QStringLiteral("cb_exit.X"), plain(QStringLiteral("0")));
    setVisible(true);
    // From the bottom up, so the numbers of the rows still to go do not shift. With 3 rows filled,
    // rows 9 down to 4 are deleted.
    for (qint32 j = kPageRows; j >= written; --j)
        dw_1.deleteRow(j);
    showPage(1);
    if (m_failed)
        tellFailure();
}

void w_select::tellFailure()
{
    // m_why is set only by fetch, so for a select that could not be prepared or opened the text
    // comes from the transaction.
    const QString why = m_why.isEmpty() ? transaction().sqlErrText() : m_why;
    host::msg(QStringLiteral("错误"),
              QStringLiteral("\r\n代码数据检索失败！") + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why), 1, 1, 1);
}

// --- Further pages -------------------------------------------------------------

bool w_select::wf_show()
{
    if (ib_page_end)
        return true;
    // Page 1 leaves no row pending; every later page leaves the row after it.
    if (il_page_nums == 1)
        fetch();
    // Reached when the rows read so far fill their pages exactly, as with 9 or 18 rows: no page is
    // added and the current one stays.
    if (!m_pending) {
        ib_page_end = true;
        if (m_failed)
            tellFailure();
        return false;
    }
    // The rows before the new page: 9 for page 2, 18 for page 3. It needs il_page_nums as it was,
    // which is why that grows only at the end.
    const long base = long(kPageRows) * il_page_nums;
    for (int r = 0; r < kPageRows; ++r)
        dw_1.insertRow(0);
    int i = 1;
    for (; i <= kPageRows && m_pending; ++i) {
        writeRow(base + i, i, fetchedRow());
        fetch();
    }
    if (i <= kPageRows)
        ib_page_end = true;
    // Fills up a short last page. With 12 rows, page 2 writes rows 10 to 12, leaves i at 4 and
    // blanks rows 13 to 18. The page keeps its nine rows, so it can be scrolled to the top, and
    // the null reval makes choose ignore the blank ones.
    for (; i <= kPageRows; ++i) {
        for (int j = 1; j <= dispnum; ++j)
            dw_1.setItem(base + i, j, rt::Value(QString()));
        dw_1.setItem(base + i, QStringLiteral("reval"), rt::Value::null(rt::Type::String));
    }
    if (m_failed)
        tellFailure();
    ++il_page_nums;
    il_page_cur = il_page_nums;
    return true;
}

// Page 3 starts at row 19, with 18 row heights scrolled away above it.
void w_select::showPage(qint32 page)
{
    const long first = long(kPageRows) * (page - 1) + 1;
    dw_1.setRow(first);
    // The page's first row at the top, so the nine rows of the page show.
    if (dw::BandedArea *rows = dw_1.view()->banded())
        rows->verticalScrollBar()->setValue(int((first - 1) * rows->rowHeight()));
}

// --- Keys, clicks and buttons --------------------------------------------------

qint32 w_select::dw_1_key(qint32 key, qint32)
{
    using K = rt::KeyCode;
    // A key counts when it is the one reported or is down at this moment.
    const auto held = [key](K k) { return key == int(k) || rt::keyDown(k); };
    if (held(K::DownArrow) || held(K::UpArrow)) {
        // The first character of field1 is the row's number in its page, so the arrows stop at 1
        // and 9 and on a blank row, and do not run into another page. Answering 0 leaves the move
        // to the grid.
        const QString first = dw_1.getItemString(dw_1.getRow(), QStringLiteral("field1")).left(1);
        if (key == int(K::DownArrow) && (first == QLatin1String("9") || first.isEmpty()))
            return 1;
        if (key == int(K::UpArrow) && first == QLatin1String("1"))
            return 1;
        return 0;
    }
    if (held(K::Escape)) {
        answer(-1.0);
        return 1;
    }
    if (held(K::PageUp)) {
        if (il_page_cur > 1)
            showPage(--il_page_cur);
        return 1;
    }
    if (key == int(K::PageDown)) {
        // Pages already read are only scrolled to; rows are fetched when the user is on the last
        // page read and the end is not known yet.
        if (il_page_cur != il_page_nums)
            showPage(++il_page_cur);
        else if (!ib_page_end && wf_show())
            showPage(il_page_cur);
        return 1;
    }
    int n = 0;
    // Counts down and stops at the first digit found, so with several held the highest wins. The
    // number pad counts like the digit row.
    for (int digit = 9; digit >= 1 && n == 0; --digit) {
        if (held(K(int(K::Digit0) + digit)) || held(K(int(K::Numpad0) + digit)))
            n = digit;
    }
    if (held(K::Enter)) {
        choose(dw_1.getRow());
        return 1;
    }
    if (n == 0)
        return 1;
    // Digit 4 on page 2 is row 9 + 4 = 13. On a short first page a digit past the last row is
    // ignored.
    const long row = long(kPageRows) * (il_page_cur - 1) + n;
    if (row <= dw_1.rowCount())
        choose(row);
    return 1;
}

qint32 w_select::dw_1_clicked(qint32 row)
{
    if (row >= 1)
        choose(row);
    return 0;
}

qint32 w_select::dw_1_rowfocuschanged(qint32 currentrow)
{
    // Row 0 stands for all rows, so the old highlight goes before the current row gets its own.
    dw_1.selectRow(0, false);
    dw_1.selectRow(currentrow, true);
    return 0;
}

// Turns the buttons into the keys they stand for, so paging and leaving are decided in dw_1_key
// alone. Any other name does nothing.
qint32 w_select::dw_1_buttonclicked(const QString &dwo)
{
    const QString name = dwo.toUpper();
    const int key = name == QLatin1String("CB_PAGEUP")     ? Qt::Key_PageUp
                    : name == QLatin1String("CB_PAGEDOWN") ? Qt::Key_PageDown
                    : name == QLatin1String("CB_EXIT")     ? Qt::Key_Escape
                                                           : 0;
    if (key == 0)
        return 0;
    // Pressed and released as if typed: the grid hears it after this click.
    QWidget *target = dw_1.view()->rows();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    return 0;
}

// --- Answering -----------------------------------------------------------------

void w_select::choose(long row)
{
    const rt::Value chosen = dw_1.getItem(row, QStringLiteral("reval"));
    if (row < 1 || chosen.isNull())
        return;
    const QString v = chosen.toString();
    // The text in reval goes back to the kind the return column had: text and dates as text, the
    // rest as a double, with integer and long types parsed as whole numbers first.
    if (answersText(ip_outtype))
        answer(v);
    else if (ip_outtype == rt::ParmType::TypeInteger)
        answer(double(rt::text::integer(v)));
    else if (ip_outtype == rt::ParmType::TypeLong)
        answer(double(rt::text::longValue(v)));
    else
        answer(rt::text::number(v));
}

// No value closes with -1, as leaving does. m_answering must be set before closeWithReturn,
// because closequery would otherwise take this close for the user's own and answer again.
void w_select::answer(const std::optional<std::variant<double, QString>> &value)
{
    closeCursor();
    m_answering = true;
    if (value && std::holds_alternative<QString>(*value))
        closeWithReturn(std::get<QString>(*value));
    else
        closeWithReturn(value ? std::get<double>(*value) : -1.0);
}

// Closing from the title bar arrives here with m_answering unset. answer then closes the window
// with -1, which passes through here again and is let through with 0, and the 1 returned at the
// end refuses the first close, which has been replaced.
qint32 w_select::closequery()
{
    if (m_answering)
        return 0;
    // Closed from its title bar: as if the user had left.
    answer(-1.0);
    return 1;
}

} // namespace zivuz

/*
 * Draws one month into the single row of a 42-cell grid and lets the user step through months and
 * days until one is picked. The shown date lives in ii_year, ii_month and ii_day, while
 * is_old_column names the cell that carries the mark. Opening and the arrow keys go through
 * init_cal, the step buttons through stepMonth and draw_month. Clicks and Enter meet in pickDay,
 * which closes the window with the date as its answer. init_cal has to run first, because it
 * inserts the row the other functions write to and read from.
 */
#include "zivuz/dates/w_date.h"

#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/clock.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"

#include <QWidget>

namespace zivuz {

namespace {

const rt::WindowClass<w_date> registered(QStringLiteral("w_date"));

// Six weeks of seven days. The longest case, 31 days starting on a Saturday, ends in cell 7 + 31 -
// 1 = 37, so a month always fits.
constexpr int kCells = 42;
// In Qt formats MM is the month and mm the minutes, so the capitals matter.
const QString kAnswerFormat = QStringLiteral("yyyy/MM/dd");

QString cellName(int number)
{
    return QStringLiteral("cell") + QString::number(number);
}

// The cell number of a marked cell's name, 0 for anything else.
int cellNumber(const QString &name)
{
    if (!name.startsWith(QLatin1String("cell")))
        return 0;
    bool ok = false;
    const int n = name.mid(4).toInt(&ok);
    // Checks the range as well as the digits: "cell11" gives 11, while "cell43" and "cellx" give
    // 0.
    return ok && n >= 1 && n <= kCells ? n : 0;
}

// Sunday 1 to Saturday 7, as the calendar's columns run.
int weekdayNumber(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 % 7 +
    // 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

// The date forms a caller may hand over; anything else is no date.
QDate readDate(const QString &text)
{
    // Single M and d also accept two digits, so "2011/1/9" and "2014/04/22" both match the first
    // form. A day that does not exist, such as "2014/02/30", matches none and yields the null
    // date.
    for (const char *format : {"yyyy/M/d", "yyyy-M-d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

w_date::w_date()
    : host::w_base(rt::WindowType::Response)
{
    declareClass(QStringLiteral("w_date"));
    setTitle(QStringLiteral("日历选择"));
    setControlMenu(false);
    setMaxBox(false);
    resize(846, 876);
    createControls();
    event(QStringLiteral("open"), &w_date::open);
    host::scriptClick(cb_backmonth, [this] { cb_backmonth_clicked(); });
    host::scriptClick(cb_backyear, [this] { cb_backyear_clicked(); });
    host::scriptClick(cb_forwardmonth, [this] { cb_forwardmonth_clicked(); });
    host::scriptClick(cb_forwardyear, [this] { cb_forwardyear_clicked(); });
    host::scriptClick(cb_1, [this] { cb_1_clicked(); });
    dw_cal.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &args) {
        // The fourth argument is the name of the clicked object, the same place in which
        // dw_cal_ue_keydown passes the marked cell.
        dw_cal_clicked(args.value(3).toString());
        return rt::Value();
    });
    dw_cal.extendScript(QStringLiteral("ue_keydown"), [this](const rt::ValueList &) {
        dw_cal_ue_keydown();
        return rt::Value();
    });
}

void w_date::createControls()
{
    host::place(dw_cal, QStringLiteral("dw_cal"), 5, 16, 832, 756);
    dw_cal.setDataObject(QStringLiteral("d_calendar"));
    dw_cal.setTabOrder(60);
    struct Step
    {
        host::u_ownbtn &button;
        int x;
        const char *picture;
        int tabOrder;
    };
    const Step steps[] = {
        {cb_backyear, 9, "pic\\ico\\arrowleft.ico&向前一年", 0},
        {cb_backmonth, 105, "pic\\ico\\arrowleft.ico&向前一月", 20},
        {cb_forwardmonth, 626, "pic\\ico\\arrowright.ico&向后一月", 40},
        {cb_forwardyear, 722, "pic\\ico\\arrowright.ico&向后一年", 50},
    };
    for (const Step &s : steps) {
        s.button.setGeometry(s.x, 12, 91, 72);
        s.button.setTag(QString::fromUtf8(s.picture));
        s.button.setTabOrder(s.tabOrder);
    }
    cb_1.setGeometry(443, 608, 343, 92);
    cb_1.setText(QStringLiteral("返回(&E)"));
    cb_1.setTag(QStringLiteral("pic\\ico\\exit.ico&"));
    cb_1.setTabOrder(30);
    cb_1.setCancel(true);

    addControl(dw_cal);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_backyear, &cb_backmonth, &cb_forwardmonth,
                                                               &cb_forwardyear, &cb_1}) {
        addControl(*c);
        // The buttons lie over the calendar, cb_1 over the empty end of its
        // last row.
        c->widget()->raise();
    }
}

void w_date::open()
{
    const int columns = dw_cal.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int n = 1; n <= columns; ++n)
        dw_cal.modify(QStringLiteral("#%1.Pointer='pic\\cur\\hand.cur'").arg(n));

    // Every opener hands over a structure; without one the calendar opens on
    // today, centred.
    const std::optional<str_calendar> parm = rt::message().PowerObjectParm.structure<str_calendar>();
    if (parm) {
        istr_cal = *parm;
        move(istr_cal.x, istr_cal.y);
    } else {
        wf_setcenter();
    }
    // Stays empty when no structure came, which leads below to today's date.
    dateparm = istr_cal.currentdate;

    // The server's date at sign-in; the workstation's only when nobody has
    // signed in, as a tool run on its own may open the calendar.
    const QDate today = login.today.isValid() ? login.today.date() : rt::today();
    dw_cal.setObjectText(QStringLiteral("st_1"), QStringLiteral("今天是") + today.toString(QStringLiteral("yyyy年M月d日")));

    QDate shown = readDate(dateparm);
    // Unreadable or empty text is turned into the marker date, so it takes the same branch as an
    // explicit "1900/01/01".
    if (!shown.isValid())
        shown = QDate(1900, 1, 1);
    dateparm = shown.toString(kAnswerFormat);
    if (dateparm == QLatin1String("1900/01/01")) {
        dateparm = today.toString(kAnswerFormat);
        id_date_selected = today;
        shown = today;
    }
    // These fields already match the date when init_cal compares months, so at opening it is the
    // missing row that makes it fill the grid.
    ii_year = qint16(shown.year());
    ii_month = qint16(shown.month());
    ii_day = qint16(shown.day());
    init_cal(shown);
    dw_cal.setFocus();
}

// --- The step buttons ------------------------------------------------------

void w_date::cb_backmonth_clicked()
{
    stepMonth(-1);
}

void w_date::cb_backyear_clicked()
{
    stepMonth(-12);
}

void w_date::cb_forwardmonth_clicked()
{
    stepMonth(1);
}

void w_date::cb_forwardyear_clicked()
{
    stepMonth(12);
}

void w_date::stepMonth(int months)
{
    // Counts months from year 0 so that year changes need no special case. December 2014 plus one
    // is 24179 + 1 = 24180, which gives year 2015 and remainder 0, January. January 2014 minus one
    // is 24167, which gives 2013 and remainder 11, December.
    const int index = ii_year * 12 + (ii_month - 1) + months;
    ii_year = qint16(index / 12);
    ii_month = qint16(index % 12 + 1);
    // The 31st of a month before a shorter one becomes the 1st, never the
    // shorter month's last day.
    if (!QDate::isValid(ii_year, ii_month, ii_day))
        ii_day = 1;
    // The day has to be settled before this call, since draw_month lowers a day that is too large
    // to the month's last: 31 January would land on 28 February instead of the 1st.
    draw_month(ii_year, ii_month);
    id_date_selected = QDate(ii_year, ii_month, ii_day);
    set_date(id_date_selected);
    dw_cal.setFocus();
}

// --- Picking a day ------------------------------------------------------------

void w_date::dw_cal_clicked(const QString &dwo)
{
    if (dwo.isEmpty() || !dwo.contains(QLatin1String("cell")))
        return;
    pickDay(dwo);
}

void w_date::pickDay(const QString &cell)
{
    // A cell outside the month is empty; the grid has its one row only.
    const QString ls_day = dw_cal.getItemString(1, cell);
    if (ls_day.isEmpty())
        return;
    ii_day = qint16(ls_day.toInt());
    // Uses the old name, so it must come before is_old_column takes the new cell.
    unhighlight_column(is_old_column);
    setBorder(cell, 5);
    is_old_column = cell;
    id_date_selected = QDate(ii_year, ii_month, ii_day);
    set_date(id_date_selected);
    closeWithReturn(id_date_selected.toString(kAnswerFormat));
}

void w_date::dw_cal_ue_keydown()
{
    using rt::KeyCode;
    const auto down = [](KeyCode key) { return rt::keyDown(key); };
    // The order of the tests decides. Control comes before Shift and the plain Page keys,
    // otherwise Ctrl+Page Up would step a month instead of a year. The plain arrows come last, so
    // Shift+Left is a month and not a day.
    if (down(KeyCode::Enter)) {
        // Enter goes through the grid's clicked event and so takes the same path as the mouse.
        // With no cell marked it does nothing.
        if (cellNumber(is_old_column) > 0)
            dw_cal.trigger(QStringLiteral("clicked"), 1, 1, 1, is_old_column);
    } else if (down(KeyCode::Control) && (down(KeyCode::LeftArrow) || down(KeyCode::PageUp))) {
        cb_backyear.triggerEvent(QStringLiteral("clicked"));
    } else if (down(KeyCode::Control) && (down(KeyCode::RightArrow) || down(KeyCode::PageDown))) {
        cb_forwardyear.triggerEvent(QStringLiteral("clicked"));
    } else if ((down(KeyCode::Shift) && down(KeyCode::LeftArrow)) || down(KeyCode::PageUp)) {
        cb_backmonth.triggerEvent(QStringLiteral("clicked"));
    } else if ((down(KeyCode::Shift) && down(KeyCode::RightArrow)) || down(KeyCode::PageDown)) {
        cb_forwardmonth.triggerEvent(QStringLiteral("clicked"));
    } else if (down(KeyCode::RightArrow)) {
        moveDay(1);
    } else if (down(KeyCode::LeftArrow)) {
        moveDay(-1);
    } else if (down(KeyCode::UpArrow)) {
        moveDay(-7);
    } else if (down(KeyCode::DownArrow)) {
        moveDay(7);
    }
}

void w_date::moveDay(int days)
{
    // addDays carries over month and year ends: 2014/12/28 plus 7 is 2015/01/04. id_date_selected
    // is left as it was, because moving the mark is not yet a pick.
    init_cal(QDate(ii_year, ii_month, ii_day).addDays(days));
}

void w_date::cb_1_clicked()
{
    closeWithReturn(QString());
}

// --- The window functions ---------------------------------------------------------

qint16 w_date::days_in_month(qint16 month, qint16 year) const
{
    static const qint16 days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table, so it must be 1 to 12. By the leap rule February has 29 days in
    // 2000 but 28 in 1900.
    return month == 2 && leap ? 29 : days[month - 1];
}

// Redraws the whole month around the current ii_day. It writes to row 1 without inserting it, so
// init_cal must have run before.
void w_date::draw_month(qint16 year, qint16 month)
{
    const rt::PointerScope wait;
    dw_cal.setRedraw(false);
    ii_month = month;
    ii_year = year;
    const qint16 days = days_in_month(ii_month, ii_year);
    if (ii_day > days)
        ii_day = days;
    const int first = weekdayNumber(QDate(ii_year, ii_month, 1));
    unhighlight_column(is_old_column);
    showMonthCaption();
    enter_day_numbers(qint16(first), days);
    // The 1st sits in the cell of its weekday and the other days follow. In April 2014 the 1st is
    // a Tuesday, cell 3, so the 22nd is in cell 3 + 22 - 1 = 24.
    const QString cell = cellName(first + ii_day - 1);
    highlight_column(cell);
    is_old_column = cell;
    dw_cal.setRedraw(true);
}

void w_date::init_cal(const QDate &ad_zivuz_date)
{
    dw_cal.setRedraw(false);
    if (!is_old_column.isEmpty())
        unhighlight_column(is_old_column);
    // Must be worked out before ii_month and ii_year are overwritten. Within the same month the
    // numbers and caption stay and just the mark moves; otherwise the grid is emptied and filled
    // again.
    const bool sameMonth = dw_cal.rowCount() == 1 && ii_month > 0 && ii_year > 0
                           && ii_month == ad_zivuz_date.month() && ii_year == ad_zivuz_date.year();
    if (!sameMonth) {
        ii_month = qint16(ad_zivuz_date.month());
        ii_year = qint16(ad_zivuz_date.year());
        dw_cal.reset();
        dw_cal.insertRow(0);
    }
    ii_day = qint16(ad_zivuz_date.day());
    const qint16 days = days_in_month(ii_month, ii_year);
    const int first = weekdayNumber(QDate(ii_year, ii_month, 1));
    const int number = first + ii_day - 1;
    if (!sameMonth) {
        showMonthCaption();
        enter_day_numbers(qint16(first), days);
    }
    dw_cal.setItem(1, number, rt::Value(QString::number(ii_day)));
    highlight_column(cellName(number));
    is_old_column = cellName(number);
    dw_cal.setRedraw(true);
    dw_cal.setFocus();
}

void w_date::enter_day_numbers(qint16 ai_zivuz_day_num, qint16 ai_days_in_month)
{
    // For a month of 31 days starting in cell 7 the last cell is 37. Cells outside the range get
    // empty text, which is how pickDay recognises them.
    const int last = ai_zivuz_day_num + ai_days_in_month - 1;
    for (int n = 1; n <= kCells; ++n) {
        const bool inMonth = n >= ai_zivuz_day_num && n <= last;
        dw_cal.setItem(1, n, rt::Value(inMonth ? QString::number(n - ai_zivuz_day_num + 1) : QString()));
    }
    // Filling the grid also drops the mark, so callers must highlight a cell and set is_old_column
    // afterwards.
    unhighlight_column(is_old_column);
    is_old_column.clear();
}

qint16 w_date::highlight_column(const QString &as_column)
{
    return setBorder(as_column, 5);
}

qint16 w_date::unhighlight_column(const QString &as_column)
{
    // No marked cell counts as success; without this the Modify text would begin with ".border="
    // and name no object.
    if (as_column.isEmpty())
        return 1;
    return setBorder(as_column, 0);
}

qint16 w_date::setBorder(const QString &column, int border)
{
    // Modify answers an empty string on success and an error text otherwise. The error is shown to
    // the user and reported as -1.
    const QString error = dw_cal.modify(column + QStringLiteral(".border=") + QString::number(border));
    if (error.isEmpty())
        return 1;
    rt::messageBox(QStringLiteral("Modify"), error);
    return -1;
}

QString w_date::get_month_string(qint16 ai_month) const
{
    static const char *const names[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
    // A month outside 1 to 12 leaves the name empty, so the result is the bare "月".
    const QString name = ai_month >= 1 && ai_month <= 12 ? QString::fromUtf8(names[ai_month - 1]) : QString();
    return name + QStringLiteral("月");
}

qint16 w_date::get_month_number(const QString &as_month) const
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (qint16 i = 0; i < 12; ++i) {
        // The comparison is case-sensitive: "Dec" gives 12, "dec" gives 0.
        if (as_month == QLatin1String(months[i]))
            return qint16(i + 1);
    }
    return 0;
}

void w_date::set_date(const QDate &ad_date)
{
    // An invalid date leaves the earlier text in place.
    if (ad_date.isValid())
        is_return_date = ad_date.toString(kAnswerFormat);
}

void w_date::set_date_format(const QString &as_date_format)
{
    is_dateformat = as_date_format;
    if (id_date_selected.isValid())
        set_date(id_date_selected);
}

void w_date::showMonthCaption()
{
    // Reads the fields, so ii_month and ii_year must hold the new month before this is called.
    dw_cal.setObjectText(QStringLiteral("st_month"), get_month_string(ii_month) + QLatin1Char(' ') + QString::number(ii_year));
}

} // namespace zivuz

/*
 * A page setup dialog that edits the print properties of a grid handed to it in the message
 * object. Opening runs in stages: kfx_preopen picks up the grid, open notes its preview state and
 * switches preview on, and kfx_postopen loads the current settings into the fields. Two flags
 * decide the ending: closequery puts the old settings back if something changed and ib_save is not
 * set. close_ then returns the preview to its earlier state in either case. Property writes made
 * here go through apply, which answers with an error text or an empty string.
 */
#include "zivuz/pagesetup/w_pageset.h"

#include "platform/host/windows/windowbuilding.h"

#include "platform/datawindow/print_pagination.h"
#include "platform/host/controls/hostpictures.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"

#include <utility>

namespace zivuz {

namespace {

// Makes the window available by name to the window registry.
const rt::WindowClass<w_pageset> registered(QStringLiteral("w_pageset"));

// Captions share one height and font, so a call gives only position, width and text.
void placeText(rt::StaticText &text, const QString &name, int x, int y, int width, const QString &caption)
{
    host::place(text, name, x, y, width, 64);
    text.setText(caption);
    text.setFont(QStringLiteral("宋体"), 9);
}

// Tab order 0 keeps a group box out of the tab sequence; a box that should take part has to be
// given a number afterwards, as gb_2 is.
void placeBox(host::u_qbv_gb &box, const QString &name, int x, int y, int width, int height, const QString &caption,
              const QString &tag)
{
    host::place(box, name, x, y, width, height);
    box.setText(caption);
    box.setTag(tag);
    box.setTabOrder(0);
    box.setFont(QStringLiteral("宋体"), 9);
}

// The mask governs what can be typed and how it shows, while min and max are passed on as the
// field's range, as with 1 to 100 for the columns.
void placeNumber(host::u_qbv_em &field, const QString &name, int x, int y, int width, const QString &mask, double min,
                 double max, int tab)
{
    host::place(field, name, x, y, width, 88);
    field.setMask(rt::MaskDataType::Numeric, mask);
    field.setSpin(true);
    field.setMinMax(min, max);
    field.setTabOrder(tab);
    field.setFont(QStringLiteral("宋体"), 9);
}

// The closed list is 88 high like the number fields; listHeight is for the part that drops down.
void placeList(host::u_qbv_ddlb &list, const QString &name, int x, int y, int width, int listHeight, int tab)
{
    host::place(list, name, x, y, width, 88);
    list.setListHeight(listHeight);
    list.setTabOrder(tab);
    list.setFont(QStringLiteral("宋体"), 9);
}

} // namespace

// The controls are created before scriptControls and the event registrations run.
w_pageset::w_pageset()
{
    declareClass(QStringLiteral("w_pageset"));
    setTitle(QStringLiteral("页面设置"));
    resize(1943, 1388);
    createControls();
    scriptControls();

    event(QStringLiteral("open"), &w_pageset::open);
    event(QStringLiteral("closequery"), &w_pageset::closequery);
    // Registered as close but named close_, because close() is the call that shuts the window.
    event(QStringLiteral("close"), &w_pageset::close_);
    event(QStringLiteral("kfx_printersetup"), &w_pageset::kfx_printersetup);
}

w_pageset::~w_pageset() = default;

// Creation order and tab order are separate. The tab numbers lead through the dialog by topic:
// paper 10 and 20, margins 30 to 60, columns 70 and 80, orientation 90, output 100 to 120, then
// the buttons from 130 to 160. A new control needs a number that fits this run.
void w_pageset::createControls()
{
    placeBox(gb_6, QStringLiteral("gb_6"), 1170, 920, 686, 184, QStringLiteral("页数"),
             QStringLiteral("按当前设定所需的纸张数"));
    placeBox(gb_4, QStringLiteral("gb_4"), 283, 800, 846, 304, QStringLiteral("分栏"), QStringLiteral("设定分栏数和宽度"));
    placeBox(gb_5, QStringLiteral("gb_5"), 1170, 504, 686, 400, QStringLiteral("输出"), QStringLiteral("文档输出选项"));
    placeBox(gb_3, QStringLiteral("gb_3"), 283, 320, 846, 468, QStringLiteral("边距"), QStringLiteral("设置页面的打印区域"));
    placeBox(gb_1, QStringLiteral("gb_1"), 283, 24, 1573, 284, QStringLiteral("纸张"),
             QStringLiteral("选择打印纸张的大小和来源"));
    host::place(rb_portrait, QStringLiteral("rb_portrait"), 1225, 380, 302, 72);
    rb_portrait.setText(QStringLiteral("纵向(&P)"));
    placeText(st_1, QStringLiteral("st_1"), 297, 96, 261, QStringLiteral("大小(&S):"));
    placeText(st_5, QStringLiteral("st_5"), 635, 368, 151, QStringLiteral("上(&T)"));
    placeText(st_6, QStringLiteral("st_6"), 361, 440, 151, QStringLiteral("左(&L)"));
    placeText(st_7, QStringLiteral("st_7"), 910, 624, 151, QStringLiteral("右(&R)"));
    placeText(st_8, QStringLiteral("st_8"), 635, 700, 151, QStringLiteral("下(&B)"));
    host::place(cb_printersetup, QStringLiteral("cb_printersetup"), 421, 1140, 421, host::kButtonHeight);
    cb_printersetup.setText(QStringLiteral("打印机(&N)..."));
    cb_printersetup.setTabOrder(130);
    placeText(st_9, QStringLiteral("st_9"), 1239, 688, 261, QStringLiteral("比例(&I):"));
    placeText(st_11, QStringLiteral("st_11"), 1239, 584, 261, QStringLiteral("质量(&Q):"));
    host::place(cbx_color, QStringLiteral("cbx_color"), 1280, 792, 411, 72);
    cbx_color.setText(QStringLiteral("单色打印(&C)"));
    cbx_color.setTabOrder(120);
    placeText(st_12, QStringLiteral("st_12"), 311, 876, 261, QStringLiteral("栏数(&V):"));
    placeText(st_13, QStringLiteral("st_13"), 311, 984, 261, QStringLiteral("栏宽(&W):"));
    placeText(st_14, QStringLiteral("st_14"), 297, 200, 261, QStringLiteral("来源(&U):"));
    host::place(rb_landscape, QStringLiteral("rb_landscape"), 1536, 380, 302, 72);
    rb_landscape.setText(QStringLiteral("横向(&O)"));
    placeBox(gb_2, QStringLiteral("gb_2"), 1170, 324, 686, 164, QStringLiteral("方向"),
             QStringLiteral("指定在打印页上定位文档的方向"));
    // Replaces the 0 set by placeBox, so the orientation choice has its place between column width
    // and quality.
    gb_2.setTabOrder(90);
    host::place(st_pagecount, QStringLiteral("st_pagecount"), 1486, 988, 160, 76);
    st_pagecount.setFont(QStringLiteral("宋体"), 9);
    st_pagecount.setAlignment(rt::Alignment::Center);
    st_pagecount.widget()->setStyleSheet(QStringLiteral("border: 1px solid gray"));
    placeText(st_2, QStringLiteral("st_2"), 1678, 1004, 87, QStringLiteral("页"));
    placeText(st_3, QStringLiteral("st_3"), 1257, 1004, 206, QStringLiteral("共计: "));
    placeText(st_unit1, QStringLiteral("st_unit1"), 795, 368, 302, QStringLiteral("<Unit>"));
    placeList(ddlb_source, QStringLiteral("ddlb_source"), 571, 188, 1234, 612, 20);
    placeList(ddlb_size, QStringLiteral("ddlb_size"), 571, 84, 1234, 708, 10);
    placeList(ddlb_quality, QStringLiteral("ddlb_quality"), 1554, 572, 242, 360, 100);
    // The literals are UTF-8 bytes and are decoded explicitly; the list shows them in this order.
    for (const char *quality : {"默认", "印刷", "一般", "高速", "草稿"})
        ddlb_quality.addItem(QString::fromUtf8(quality));
    placeText(st_unit2, QStringLiteral("st_unit2"), 841, 984, 219, QStringLiteral("<Unit>"));
    // Two places after the point: a stored 254 shows as 2.54, not rounded.
    const QString length = QStringLiteral("###0.##");
    // The mask has no decimal part and the minimum is 1, so the range excludes zero columns.
    placeNumber(em_columns, QStringLiteral("em_columns"), 603, 860, 219, QStringLiteral("####"), 1, 100, 70);
    // The column width and the four margins share the length mask and the range 0 to 1000, counted
    // in the shown unit and not the stored one.
    placeNumber(em_colwidth, QStringLiteral("em_colwidth"), 603, 968, 219, length, 0, 1000, 80);
    placeNumber(em_bottom, QStringLiteral("em_bottom"), 603, 588, 219, length, 0, 1000, 40);
    placeNumber(em_top, QStringLiteral("em_top"), 603, 452, 219, length, 0, 1000, 30);
    placeNumber(em_left, QStringLiteral("em_left"), 361, 520, 219, length, 0, 1000, 50);
    placeNumber(em_right, QStringLiteral("em_right"), 841, 520, 219, length, 0, 1000, 60);
    placeNumber(em_scale, QStringLiteral("em_scale"), 1554, 672, 242, QStringLiteral("###0"), 0, 100, 110);

    p_sign.setGeometry(64, 52, 146, 128);
    host::setSystemPicture(p_sign, QStringLiteral("pageset.bmp"));
    cb_ok.move(864, 1140);
    cb_ok.setTabOrder(140);
    cb_cancel.move(1202, 1140);
    cb_cancel.setTabOrder(150);
    // Lets the Esc key work this button.
    cb_cancel.setCancel(true);
    cb_help.move(1541, 1140);
    cb_help.setTabOrder(160);

    // Placing a control does not make it part of the window; addControl does. A control placed
    // above with one of the helpers has to be listed here too.
    for (rt::Control *control : std::initializer_list<rt::Control *>{
             &gb_6,         &gb_4,       &gb_5,           &gb_3,       &gb_1,        &rb_portrait, &st_1,
             &st_5,         &st_6,       &st_7,           &st_8,       &cb_printersetup, &st_9,   &st_11,
             &cbx_color,    &st_12,      &st_13,          &st_14,      &rb_landscape, &gb_2,      &st_pagecount,
             &st_2,         &st_3,       &st_unit1,       &ddlb_source, &ddlb_size,  &ddlb_quality, &st_unit2,
             &em_columns,   &em_colwidth, &em_bottom,     &em_top,     &em_left,     &em_right,   &em_scale})
        addControl(*control);
}

void w_pageset::kfx_preopen()
{
    w_dialog::kfx_preopen();
    // The grid arrives as a generic object in the message and is asked for as a u_qbv_dw. The
    // steps after this one all test idw_active() before using it.
    setActiveGrid(rt::message().PowerObjectParm.object<host::u_qbv_dw>());
    wf_setpreference(true);
}

void w_pageset::open()
{
    if (!idw_active())
        return;
    // The state is noted before it is changed, since close_ and restore write this string back.
    is_oldpreview = idw_active()->describe(QStringLiteral("datawindow.print.preview"));
    // Only a grid that answers no, in any letter case, is switched to preview; one already in
    // preview is left as it is.
    if (!is_oldpreview.isNull() && is_oldpreview.toLower() == QLatin1String("no"))
        idw_active()->triggerEvent(QStringLiteral("kfx_printpreview"));
}

void w_pageset::kfx_postopen()
{
    w_dialog::kfx_postopen();
    host::u_qbv_dw *grid = idw_active();
    // Without a grid there is nothing to set up, so the dialog closes itself before any field is
    // loaded.
    if (!grid) {
        close();
        return;
    }
    {
        const rt::PointerScope wait;
        // Drawing stays off while the fields are filled, so half-loaded values do not flicker
        // past.
        setRedraw(false);
        is_pbprinter = inv_printer.of_getpbprinter();
        const QString units = grid->describe(QStringLiteral("datawindow.units"));
        // Thousandths of an inch or of a centimetre show divided by 100; the
        // grids measured in window units or pixels show in millimetres.
        if (units == QLatin1String("0") || units == QLatin1String("1")) {
            const dw::PageSetup setup = dw::PageSetup::of(grid->definition());
            // A shown millimetre is 72 / 25.4, about 2.835 points, and dividing by the points in
            // one grid unit gives stored units. With a unitX of 0.75 the factor is about 3.78, so
            // 10 mm corresponds to about 37.8 stored units. X and Y are kept apart because the two
            // unit sizes can differ.
            m_storedPerShownX = 72.0 / 25.4 / setup.unitX;
            m_storedPerShownY = 72.0 / 25.4 / setup.unitY;
        }
        wf_getprintersize();
        wf_getdwsize();
        wf_getsource();
        wf_getorientation();
        wf_getmargins();
        wf_getnewspaper();
        wf_getquality();
        wf_getscale();
        wf_getcolor();
        wf_getpagecount();
        // Drawing is on again before showUnits, which may stop at a message box.
        setRedraw(true);
        showUnits();
    }
    // Cleared last, so nothing done while loading counts as a change by the user.
    ib_change = false;
    ib_save = false;
}

// Needs a grid, since idw_active() is used unchecked; kfx_postopen has tested it by then. For an
// answer outside 0 to 3 both labels keep their placeholder caption and a message appears instead.
void w_pageset::showUnits()
{
    const QString units = idw_active()->describe(QStringLiteral("datawindow.units"));
    if (units == QLatin1String("2")) {
        st_unit1.setText(QStringLiteral("单位: 英寸/10"));
        st_unit2.setText(QStringLiteral("英寸"));
    } else if (units == QLatin1String("3") || units == QLatin1String("0") || units == QLatin1String("1")) {
        st_unit1.setText(QStringLiteral("单位: 毫米"));
        st_unit2.setText(QStringLiteral("毫米"));
    } else {
        rt::messageBox(QStringLiteral("数据窗口单位设定不一致"),
                       QStringLiteral("页面设置窗口的单位为“厘米/英寸”,而数据窗口的内定单位为“PBU/像素”。"),
                       rt::MessageIcon::None, rt::MessageButtons::Ok);
    }
}

rt::Value w_pageset::kfx_default()
{
    // From here on closequery keeps the settings, even if ib_change is set.
    ib_save = true;
    return rt::Value(qint32(0));
}

void w_pageset::kfx_cancel()
{
    // Cleared before close(), so a save flag set earlier cannot stop the old settings from coming
    // back.
    ib_save = false;
    close();
}

qint32 w_pageset::closequery()
{
    // Three outcomes: saved keeps the new settings, unsaved with no change leaves the grid alone,
    // unsaved with a change restores it. The result is 0 each time, so this script does not hold
    // the window open.
    if (!ib_save && ib_change)
        restore();
    return 0;
}

// Writes back the strings noted for each property. Preview goes off first and its old value comes
// last in the table, so the paper, margins and columns are all back before preview can return.
void w_pageset::restore()
{
    host::u_qbv_dw *grid = idw_active();
    if (!grid)
        return;
    const rt::PointerScope wait;
    grid->setRedraw(false);
    apply(QStringLiteral("datawindow.print.preview"), QStringLiteral("no"));
    // Each setting on its own: one the grid refuses leaves the others to
    // come back all the same.
    const std::pair<const char *, const QString *> settings[] = {
        {"datawindow.print.paper.size", &is_oldsize},       {"datawindow.print.paper.source", &is_oldsource},
        {"datawindow.print.orientation", &is_oldorientation}, {"datawindow.print.margin.top", &is_oldtop},
        {"datawindow.print.margin.left", &is_oldleft},      {"datawindow.print.margin.right", &is_oldright},
        {"datawindow.print.margin.bottom", &is_oldbottom},  {"datawindow.print.columns", &is_oldcolumns},
        {"datawindow.print.columns.width", &is_oldcolwidth}, {"datawindow.print.quality", &is_oldquality},
        {"datawindow.print.scale", &is_oldscale},           {"datawindow.print.color", &is_oldcolor},
        {"datawindow.print.preview", &is_oldpreview},
    };
    // The answer of apply is dropped on purpose of the loop: a refusal neither stops it nor shows
    // a message.
    for (const auto &[property, value] : settings)
        apply(QLatin1String(property), *value);
    // Matches the setRedraw(false) above; there is no return in between that could leave the grid
    // without drawing.
    grid->setRedraw(true);
}

void w_pageset::close_()
{
    // After a restore this writes the same value a second time; after a save it is the only place
    // here that ends the preview the dialog switched on.
    if (idw_active())
        apply(QStringLiteral("datawindow.print.preview"), is_oldpreview);
}

// The answer goes on a line of its own below the text, after a fixed label.
void w_pageset::tellRefused(const QString &title, const QString &text, const QString &answer)
{
    rt::messageBox(title, text + QStringLiteral("\n错误消息：") + answer, rt::MessageIcon::Exclamation,
                   rt::MessageButtons::Ok);
}

// An empty result means the property was accepted, so callers test the text and not a flag.
// Without a grid it answers "no grid" and touches nothing.
QString w_pageset::apply(const QString &property, const QString &value)
{
    QString error;
    if (!idw_active())
        return QStringLiteral("no grid");
    // A refusal may come without a reason, and an empty text would then read as success. In that
    // case a text is made from the property, such as "the grid refused datawindow.print.scale"; a
    // reason given by the grid is kept.
    if (!idw_active()->setProperty(property, dw::Property{value, {}}, &error) && error.isEmpty())
        error = QStringLiteral("the grid refused %1").arg(property);
    return error;
}

} // namespace zivuz

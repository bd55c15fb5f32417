// The controls of w_pageset: every change the user makes goes to the grid at
// once and is recorded in ib_change, so that closing without OK puts back
// what the dialog found.

#include "zivuz/pagesetup/w_pageset.h"

#include "platform/runtime/text.h"

namespace zivuz {

namespace {

// Each handler is wrapped so that the script gives back an empty rt::Value. The handler is held by
// value in the script, so a temporary lambda can be passed in.
template <class Handler>
void onEvent(rt::PowerObject &control, const char *event, Handler handler)
{
    control.extendScript(QLatin1String(event), [handler](const rt::ValueList &args) {
        handler(args);
        return rt::Value();
    });
}

} // namespace

void w_pageset::scriptControls()
{
    // The setting goes first because wf_getpagecount reads the count back from the grid. A click
    // on the button that is already on counts as a change too.
    onEvent(rb_portrait, "clicked", [this](const rt::ValueList &) {
        apply(QStringLiteral("datawindow.print.orientation"), QStringLiteral("2"));
        wf_getpagecount();
        ib_change = true;
    });
    onEvent(rb_landscape, "clicked", [this](const rt::ValueList &) {
        apply(QStringLiteral("datawindow.print.orientation"), QStringLiteral("1"));
        wf_getpagecount();
        ib_change = true;
    });
    onEvent(cbx_color, "clicked", [this](const rt::ValueList &) {
        // A ticked box sends 0 and an empty one sends 1. wf_getcolor reads the setting by the same
        // rule, so the two must change together.
        apply(QStringLiteral("datawindow.print.color"), cbx_color.checked() ? QStringLiteral("0") : QStringLiteral("1"));
        ib_change = true;
    });
    onEvent(cb_printersetup, "clicked", [this](const rt::ValueList &) { triggerEvent(QStringLiteral("kfx_printersetup")); });
    onEvent(ddlb_source, "selectionchanged", [this](const rt::ValueList &args) {
        const int index = args.value(0).toLong();
        // List positions start at 1 and m_sourceCodes at 0, hence index - 1. An added thirteenth
        // entry that holds code 0 sends 0, not 13; a position outside the list is sent as it is.
        const QString refused = apply(QStringLiteral("datawindow.print.paper.source"),
                                      QString::number(m_sourceCodes.value(index - 1, index)));
        // The return comes before ib_change is set, so a refused source does not count as a change
        // by itself.
        if (!refused.isEmpty()) {
            tellRefused(QStringLiteral("设置纸张来源错误"), QStringLiteral("未能正确设置纸张来源，可能文档不支持此设置。"),
                        refused);
            return;
        }
        ib_change = true;
    });
    onEvent(ddlb_size, "selectionchanged", [this](const rt::ValueList &args) {
        const int index = args.value(0).toLong();
        // Slot 0 of the table is unused, and a position outside 1 to 256 gives paper code 0. With
        // papers 1, 5, 8, 9 and 11 in the list, position 2 gives code 5.
        ii_papersize = index >= 1 && index <= 256 ? ii_ddlb_point[size_t(index)] : 0;
        const QString refused = apply(QStringLiteral("datawindow.print.paper.size"), QString::number(ii_papersize));
        if (!refused.isEmpty()) {
            tellRefused(QStringLiteral("设置纸张大小错误"), QStringLiteral("未能正确设置纸张大小，可能文档不支持此规格的纸张。"),
                        refused);
            return;
        }
        ib_change = true;
        wf_getpagecount();
    });
    onEvent(ddlb_quality, "selectionchanged", [this](const rt::ValueList &args) {
        // Qualities count from 0 and entries from 1, so entry 5 sends 4; wf_getquality adds the 1
        // back.
        apply(QStringLiteral("datawindow.print.quality"), QString::number(args.value(0).toLong() - 1));
        ib_change = true;
    });
    onEvent(em_columns, "enchange", [this](const rt::ValueList &) {
        apply(QStringLiteral("datawindow.print.columns"), rt::text::trim(em_columns.text()));
        wf_getpagecount();
        ib_change = true;
    });
    // The user may empty the field while typing a new number, so a blank is replaced only once the
    // field is left.
    onEvent(em_columns, "losefocus", [this](const rt::ValueList &) {
        if (rt::text::trim(em_columns.text()).isEmpty())
            em_columns.setText(QStringLiteral("1"));
    });
    onEvent(em_colwidth, "enchange",
            [this](const rt::ValueList &) { lengthChanged(em_colwidth, QStringLiteral("datawindow.print.columns.width"), true); });
    onEvent(em_top, "enchange",
            [this](const rt::ValueList &) { lengthChanged(em_top, QStringLiteral("datawindow.print.margin.top"), false); });
    onEvent(em_bottom, "enchange", [this](const rt::ValueList &) {
        lengthChanged(em_bottom, QStringLiteral("datawindow.print.margin.bottom"), false);
    });
    onEvent(em_left, "enchange",
            [this](const rt::ValueList &) { lengthChanged(em_left, QStringLiteral("datawindow.print.margin.left"), true); });
    onEvent(em_right, "enchange",
            [this](const rt::ValueList &) { lengthChanged(em_right, QStringLiteral("datawindow.print.margin.right"), true); });
    onEvent(em_scale, "enchange", [this](const rt::ValueList &) {
        apply(QStringLiteral("datawindow.print.scale"), rt::text::trim(em_scale.text()));
        // The scale puts more or fewer rows on a page: the count shown follows.
        wf_getpagecount();
        ib_change = true;
    });
}

void w_pageset::lengthChanged(host::u_qbv_em &field, const QString &property, bool across)
{
    // The flag across picks the horizontal or the vertical factor, and it must match the one the
    // reader of the same field passes to shownLength.
    apply(property, storedLength(field.text(), across));
    wf_getpagecount();
    ib_change = true;
}

} // namespace zivuz

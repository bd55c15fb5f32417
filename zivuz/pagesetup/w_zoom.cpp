/*
 * Tries zooms on a grid's print preview while the dialog is open, with the grid itself holding the
 * current choice. Presets, typing and spinning all end in em_zoom_enchange(), which hands the text
 * of em_zoom to the grid and reports the result in the status line. kfx_preopen() has to set the
 * grid before open() reads its zoom into is_oldzoom, the value kfx_cancel() writes back.
 */
#include "zivuz/pagesetup/w_zoom.h"

#include "platform/host/windows/windowbuilding.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_zoom> registered(QStringLiteral("w_zoom"));
const QString kZoom = QStringLiteral("datawindow.print.preview.zoom");

} // namespace

w_zoom::w_zoom()
{
    declareClass(QStringLiteral("w_zoom"));
    setTitle(QStringLiteral("缩放"));
    resize(1170, 864);
    createControls();

    event(QStringLiteral("open"), &w_zoom::open);
    for (auto &[button, percent] : presets()) {
        // percent is captured by value because the list from presets() is gone after the loop. The
        // text goes into the field before enchange is triggered, as that script reads its
        // percentage there.
        button->extendScript(QStringLiteral("clicked"), [this, percent](const rt::ValueList &) {
            em_zoom.setText(percent);
            em_zoom.triggerEvent(QStringLiteral("enchange"));
            return rt::Value();
        });
    }
    em_zoom.extendScript(QStringLiteral("getfocus"), [this](const rt::ValueList &) {
        em_zoom_getfocus();
        return rt::Value();
    });
    em_zoom.setScript(QStringLiteral("enchange"), [this](const rt::ValueList &) {
        em_zoom_enchange();
        return rt::Value();
    });
}

w_zoom::~w_zoom() = default;

// The texts are compared as they stand with what the grid describes, so they carry no percent
// sign: "75" finds rb_75, "85" finds no button.
QList<std::pair<host::u_qbv_rb *, QString>> w_zoom::presets()
{
    return {{&rb_200, QStringLiteral("200")},
            {&rb_100, QStringLiteral("100")},
            {&rb_75, QStringLiteral("75")},
            {&rb_50, QStringLiteral("50")},
            {&rb_25, QStringLiteral("25")}};
}

void w_zoom::createControls()
{
    p_sign.setGeometry(64, 52, 146, 128);
    host::setSystemPicture(p_sign, QStringLiteral("zoom.bmp"));
    host::place(gb_1, QStringLiteral("gb_1"), 283, 24, 430, 680);
    gb_1.setText(QStringLiteral("比例"));
    gb_1.setTag(QStringLiteral("页面预览比例"));
    gb_1.setTabOrder(10);
    // One under the other, 92 apart; the access key of 200% is its first 0.
    struct Preset
    {
        host::u_qbv_rb &button;
        const char *name;
        const char *text;
    };
    // 25% has the 2 as its access key, so 200% needs another; the keys 0, 1, 7, 5 and 2 stay
    // distinct.
    const Preset buttons[] = {{rb_200, "rb_200", "2&00%"},
                              {rb_100, "rb_100", "&100%"},
                              {rb_75, "rb_75", "&75%"},
                              {rb_50, "rb_50", "&50%"},
                              {rb_25, "rb_25", "&25%"}};
    // The tops run 96, 188, 280, 372, 464; the last button ends at 536, above the field at 556.
    int y = 96;
    for (const Preset &preset : buttons) {
        host::place(preset.button, QLatin1String(preset.name), 361, y, 302, 72);
        preset.button.setText(QString::fromUtf8(preset.text));
        preset.button.setTabOrder(0);
        y += 92;
    }
    host::place(st_1, QStringLiteral("st_1"), 590, 572, 60, 64);
    st_1.setText(QStringLiteral("%"));
    st_1.setEnabled(false);
    st_1.setTabOrder(0);
    host::place(em_zoom, QStringLiteral("em_zoom"), 361, 556, 210, 88);
    em_zoom.setMask(rt::MaskDataType::Numeric, QStringLiteral("###"));
    em_zoom.setSpin(true);
    em_zoom.setIncrement(5);
    // The limits do not hold back a number half typed: a 5 still reaches the enchange script, and
    // there the grid refuses it.
    em_zoom.setMinMax(25, 200);
    em_zoom.widget()->setProperty("alignment", int(Qt::AlignRight | Qt::AlignVCenter));
    em_zoom.setTabOrder(20);
    cb_ok.move(773, 52);
    cb_ok.setTabOrder(30);
    cb_cancel.move(773, 168);
    cb_cancel.setTabOrder(40);
    cb_cancel.setCancel(true);
    cb_help.move(773, 612);
    cb_help.setTabOrder(50);
    for (rt::Control *control :
         std::initializer_list<rt::Control *>{&gb_1, &rb_200, &rb_100, &rb_75, &rb_50, &rb_25, &st_1, &em_zoom}) {
        control->setFont(QStringLiteral("宋体"), 9);
        addControl(*control);
    }
}

void w_zoom::kfx_preopen()
{
    setActiveGrid(rt::message().PowerObjectParm.object<host::u_qbv_dw>());
    wf_setcenter();
}

void w_zoom::open()
{
    if (!idw_active())
        return;
    is_oldzoom = idw_active()->describe(kZoom);
    bool preset = false;
    for (auto &[button, percent] : presets()) {
        if (is_oldzoom == percent) {
            button->setChecked(true);
            preset = true;
            break;
        }
    }
    em_zoom.setText(is_oldzoom);
    // The preset chosen stays to be seen: the first focus goes to OK, not to
    // the field, whose focus clears the presets.
    if (preset)
        cb_ok.setFocus();
    else
        em_zoom.setFocus();
}

// A percentage about to be typed need not match a preset, so none stays checked. The grid's zoom
// is left as it is.
void w_zoom::em_zoom_getfocus()
{
    for (auto &[button, percent] : presets())
        button->setChecked(false);
}

void w_zoom::em_zoom_enchange()
{
    if (!idw_active())
        return;
    // Tied to the scope, so the early return after a refusal gives the pointer back as well.
    const rt::PointerScope wait;
    QString refused;
    // A refused text leaves the grid at the last zoom it took and the status line as it was: 5
    // typed over 100 keeps 100.
    if (!idw_active()->setProperty(kZoom, dw::Property{rt::text::trim(em_zoom.text()), {}}, &refused)) {
        rt::messageBox(QStringLiteral("设置预览比例错误"),
                       QStringLiteral("未能正确设置预览比例，可能文档不支持此比例。") + QStringLiteral("\n错误消息：") + refused,
                       rt::MessageIcon::Exclamation, rt::MessageButtons::Ok);
        return;
    }
    // The percentage is read back from the grid, not from the field, so the line tells what the
    // grid holds.
    wf_setmicrohelp(QStringLiteral("当前显示页为实际大小的") + idw_active()->describe(kZoom) + QStringLiteral("%"), 1);
}

void w_zoom::kfx_cancel()
{
    if (idw_active())
        idw_active()->setProperty(kZoom, dw::Property{is_oldzoom, {}});
    close();
}

} // namespace zivuz

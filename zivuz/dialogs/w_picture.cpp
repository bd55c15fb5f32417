/*
 * Builds the popup in the constructor and lets open() read the parameter text and settle mode,
 * picture, size and labels from it. Labels are placed from the bottom edge, so open() works out
 * the size first, places them and then resizes. A size change travels from Qt into eventFilter(),
 * which raises the runtime's resize event, and resizeEvent() stretches the picture over the new
 * area. setInputEnabled() and p_1_clicked() share the window's enabled state, which lets a click
 * close the window in the help mode alone.
 */
#include "zivuz/dialogs/w_picture.h"

#include "platform/host/windows/windowbuilding.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/color.h"
#include "platform/runtime/message.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/text.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QResizeEvent>
#include <QWidget>

namespace zivuz {

namespace {

// Registered by name, because callers open the window through rt::openWindow() with the text
// "w_picture".
const rt::WindowClass<w_picture> registered(QStringLiteral("w_picture"));

const QString kHelp = QStringLiteral("help");
const QString kBackPicture = QStringLiteral("backpicture");
const QString kHint = QStringLiteral("点击退出关于窗口！");

void paintLabel(rt::StaticText &label, int x, int y, qint32 text, qint32 back)
{
    label.move(x, y);
    label.setTextColor(text);
    label.setBackColor(back);
}

} // namespace

w_picture::w_picture()
    : host::w_base(rt::WindowType::Popup)
{
    declareClass(QStringLiteral("w_picture"));
    setTitleBar(false);
    setControlMenu(false);
    setMaxBox(false);
    setBorder(false);
    resize(2487, height());
    createControls();
    // Input starts off; open() turns it on for "help", and the other modes keep this state.
    setInputEnabled(false);
    event(QStringLiteral("open"), &w_picture::open);
    event(QStringLiteral("resize"), &w_picture::resizeEvent);
    // The filter sits on the client area because that is the area the picture has to cover;
    // eventFilter() compares with the same object.
    clientArea()->installEventFilter(this);
}

void w_picture::createControls()
{
    host::placeLabel(st_xtgg, QStringLiteral("st_xtgg"), 14, 512, 1371, 144);
    host::place(p_1, QStringLiteral("p_1"), 0, 0, 1458, 988);
    p_1.setPointer(rt::Pointer::Hand);
    p_1.setTag(kHint + QLatin1Char('&'));
    p_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) { return rt::Value(p_1_clicked()); });
    host::placeLabel(st_tsxx, QStringLiteral("st_tsxx"), 14, 864, 713, 48, QStringLiteral("提示信息"));
    host::placeLabel(st_author, QStringLiteral("st_author"), 14, 656, 443, 48, QStringLiteral("作    者"));
    host::placeLabel(st_lxdh, QStringLiteral("st_lxdh"), 14, 732, 923, 48, QStringLiteral("联系电话"));
    host::placeLabel(st_email, QStringLiteral("st_email"), 14, 800, 923, 48, QStringLiteral("电子邮箱"));
    for (rt::Control *control : std::initializer_list<rt::Control *>{&st_xtgg, &p_1, &st_tsxx, &st_author,
                                                                      &st_lxdh, &st_email})
        addControl(*control);
    // The labels lie over the picture.
    for (rt::StaticText *label : {&st_xtgg, &st_tsxx, &st_author, &st_lxdh, &st_email})
        label->widget()->raise();
}

void w_picture::open()
{
    setTitle(QStringLiteral("登陆") + host::gs_xtmc);
    const host::n_tpn_publicfunction inv_function;
    const QString ls_msg = rt::message().StringParm;
    const QString ls_picturename = inv_function.uf_getparameter(ls_msg, 1, QStringLiteral("^"));
    // A part that is no number counts as 0, so a notice given the width "many" ends up 200 units
    // wide.
    const int li_width = rt::text::integer(inv_function.uf_getparameter(ls_msg, 2, QStringLiteral("^")));
    const int li_height = rt::text::integer(inv_function.uf_getparameter(ls_msg, 3, QStringLiteral("^")));
    is_window = inv_function.uf_getparameter(ls_msg, 4, QStringLiteral("^"));

    // The comparison is exact: "Help" with a capital letter opens as an ordinary notice.
    if (is_window == kHelp) {
        setInputEnabled(true);
        p_1.setTag(kHint);
    }
    p_1.setPictureName(host::systemPictureFile(ls_picturename));

    // Here the two numbers already are window units, so 800 and 600 give a window of 800 by 600.
    // The early return skips the pixel conversion, the label placing and the centring below.
    if (is_window == kBackPicture) {
        for (rt::StaticText *label : {&st_xtgg, &st_author, &st_lxdh, &st_email, &st_tsxx})
            label->setVisible(false);
        resize(li_width, li_height);
        return;
    }

    // From here on the numbers are pixels. The window gets 200 units more than the converted width
    // and 200 fewer than the converted height.
    const rt::Units units = rt::Units::forScreen();
    const int W = units.pixelsToX(li_width) + 200;
    const int H = units.pixelsToY(li_height) - 200;
    // The new height is handed over because the window itself still has its old one until resize()
    // below.
    placeNoticeLabels(H);
    st_xtgg.setVisible(true);
    st_tsxx.setVisible(true);
    if (is_window == kHelp) {
        st_xtgg.setVisible(false);
        placeContactLabels(W, H);
    } else {
        for (rt::StaticText *label : {&st_author, &st_lxdh, &st_email})
            label->setVisible(false);
    }
    // The picture follows through the resize event. Centring comes last so that it works with the
    // final size.
    resize(W, H);
    wf_setcenter();
}

// Places count up from the bottom edge. With H at 1000, systems 1 and 5 put st_xtgg at y 480 and
// st_tsxx at 870. In the other cases st_xtgg is not touched and keeps the place createControls()
// gave it, 14 and 512.
void w_picture::placeNoticeLabels(int H)
{
    switch (host::gi_xtxh) {
    case 4:
        paintLabel(st_tsxx, 100, H - 260, rt::color::rgb(109, 105, 188), rt::color::rgb(255, 255, 255));
        break;
    case 1:
    case 5:
        paintLabel(st_xtgg, 140, H - 520, rt::color::rgb(255, 0, 0), rt::color::rgb(255, 255, 255));
        paintLabel(st_tsxx, 140, H - 130, rt::color::rgb(53, 81, 181), rt::color::rgb(155, 205, 254));
        break;
    default:
        paintLabel(st_tsxx, 140, H - 130, rt::color::rgb(205, 206, 189), rt::color::rgb(4, 84, 164));
        break;
    }
}

void w_picture::placeContactLabels(int W, int H)
{
    const QList<rt::StaticText *> labels{&st_author, &st_lxdh, &st_email};
    switch (host::gi_xtxh) {
    // The return matters: the loop at the end would show the three labels again.
    case 4:
        for (rt::StaticText *label : labels)
            label->setVisible(false);
        return;
    case 1:
    case 5:
        // The rows lie 50 units apart: with H at 1000 they stand at 500, 550 and 600.
        for (int i = 0; i < labels.size(); ++i)
            paintLabel(*labels[i], 140, H - 500 + 50 * i, rt::color::rgb(53, 81, 181),
                       rt::color::rgb(255, 255, 255));
        break;
    default:
        // The column counts back from the right edge: W at 2000 and H at 1000 give x 920 and rows
        // at 830, 880 and 930.
        for (int i = 0; i < labels.size(); ++i)
            paintLabel(*labels[i], W - 1080, H - 170 + 50 * i, rt::color::rgb(205, 206, 189),
                       rt::color::rgb(4, 84, 164));
        break;
    }
    for (rt::StaticText *label : labels)
        label->setVisible(true);
}

void w_picture::resizeEvent(qint32 sizetype, qint32 newwidth, qint32 newheight)
{
    Q_UNUSED(sizetype);
    // Redrawing is held back during the change, so the picture is drawn at its new size only.
    p_1.setRedraw(false);
    p_1.resize(newwidth, newheight);
    p_1.setRedraw(true);
}

// A disabled window of the runtime greys its picture as well; this one keeps
// the picture in colour and only lets it take no mouse input.
void w_picture::setInputEnabled(bool on)
{
    setEnabled(on);
    // Must follow setEnabled(), which would otherwise leave the widget disabled and the picture
    // grey. enabled() still answers the value given, and p_1_clicked() relies on that.
    widget()->setEnabled(true);
    p_1.widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

qint32 w_picture::p_1_clicked()
{
    // A disabled window takes no clicks, whatever reaches its picture.
    if (!enabled())
        return 0;
    close();
    return 0;
}

// The runtime raises no resize event of its own: every size change of the
// window's area raises it here, with the new size in window units.
bool w_picture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clientArea() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        const rt::Units units = rt::Units::forScreen();
        // The window's own size, when it is that, keeps its units exactly;
        // going through pixels would round them.
        const bool own = size == QSize(units.xToPixels(width()), units.yToPixels(height()));
        // For a window of 800 by 600 units whose area has just that size in pixels, the event
        // carries 800 and 600 themselves. The leading 0 is the size type, which resizeEvent()
        // ignores.
        trigger(QStringLiteral("resize"), qint32(0), qint32(own ? width() : units.pixelsToX(size.width())),
                qint32(own ? height() : units.pixelsToY(size.height())));
    }
    // The event is passed on in every case, so the base class and Qt still handle the resize.
    return host::w_base::eventFilter(watched, event);
}

} // namespace zivuz

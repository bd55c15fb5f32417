/*
 * Gives windows their shared opening events, centring and status text. The opening hooks raise
 * events by name. The centring methods convert pixels to the runtime's units before centreIn()
 * does the arithmetic, since window positions and sizes are in those units.
 */
#include "platform/host/w_base.h"

#include "platform/host/globals.h"
#include "platform/host/w_main.h"
#include "platform/runtime/units.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace host {

w_base::w_base(rt::WindowType type)
    : rt::Window(type)
{
    declareClass(QStringLiteral("w_base"));
    setBackColor(gl_wincolor);
    event(QStringLiteral("kfx_preopen"), &w_base::kfx_preopen);
    event(QStringLiteral("kfx_postopen"), &w_base::kfx_postopen);
    event(QStringLiteral("kfx_find"), &w_base::kfx_find);
}

w_base::~w_base() = default;

void w_base::beforeOpen()
{
    triggerEvent(QStringLiteral("kfx_preopen"));
}

void w_base::afterOpen()
{
    triggerEvent(QStringLiteral("kfx_postopen"));
}

void w_base::setActiveGrid(u_qbv_dw *grid)
{
    m_active = grid;
}

// A window 400 wide in an area 1000 wide from 200 goes to 200 + 600 / 2 = 500. One wider than the
// area starts left of it.
void w_base::centreIn(int left, int top, int width, int height)
{
    move(left + (width - this->width()) / 2, top + (height - this->height()) / 2);
}

void w_base::wf_setcenter()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const rt::Units units = rt::Units::forScreen();
    centreIn(0, 0, units.pixelsToX(area.width()), units.pixelsToY(area.height()));
}

void w_base::wf_setcenter2()
{
    w_main *frame = w_main::current();
    // With no frame, or when this window is the frame, there is no sheet area to centre in, so the
    // screen serves.
    if (!frame || frame == this || !frame->mdiArea()) {
        wf_setcenter();
        return;
    }
    // A sheet is placed within the sheet area; any other window over the frame.
    const QWidget *area = frame->mdiArea();
    const rt::Units units = rt::Units::forScreen();
    const int width = units.pixelsToX(area->width());
    const int height = units.pixelsToY(area->height());
    if (parentWindow() == frame) {
        centreIn(0, 0, width, height);
        return;
    }
    // The area's corner is a screen position in pixels, so it needs converting as well.
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    centreIn(units.pixelsToX(origin.x()), units.pixelsToY(origin.y()), width, height);
}

void w_base::wf_setpreference(bool on)
{
    m_preference = on;
}

// Answers -1 when there is no main window to show the text; the number passed is ignored.
int w_base::wf_setmicrohelp(const QString &text, int)
{
    w_main *frame = w_main::current();
    if (!frame)
        return -1;
    frame->setMicroHelp(text);
    return 1;
}

} // namespace host

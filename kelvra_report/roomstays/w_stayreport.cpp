/*
 * Gives report windows built on this base their shared frame and grid behaviour. A derived window
 * hands its strip and grid to layOut(), and from then on resize events of the window's widget
 * reach placeGrid() through eventFilter(). The wire methods install scripts that hold references
 * to the controls, so those controls must live as long as the scripts can run. Export and print
 * act on whichever grid they are given.
 */
#include "kelvra_report/roomstays/w_stayreport.h"

#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/functions/msg.h"
#include "platform/host/functions/uf_save_dw_as_excel.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/files.h"
#include "zivuz/signin/administratorlock.h"

#include <QEvent>
#include <QWidget>

namespace roomstays {

w_stayreport::w_stayreport(const QString &title, int minWidth)
    : m_minWidth(minWidth)
{
    declareClass(QStringLiteral("w_stayreport"));
    setTitle(title);
    resize(3000, 2000);
    setWindowState(rt::WindowState::Maximized);
}

w_stayreport::~w_stayreport() = default;

void w_stayreport::layOut(rt::Control &strip, host::u_qbv_dw &grid)
{
    m_strip = &strip;
    m_grid = &grid;
    widget()->installEventFilter(this);
}

void w_stayreport::wireButton(host::u_ownbtn &button, std::function<void()> script)
{
    // The script is moved into the handler, which therefore owns it, while the button is held by
    // reference. The button's own clicked() comes first, so the window's script finds that work
    // already done.
    button.setScript(QStringLiteral("clicked"), [&button, script = std::move(script)](const rt::ValueList &) {
        button.clicked();
        script();
        return rt::Value();
    });
}

void w_stayreport::wireExit(host::u_ownbtn &button)
{
    button.setCancel(true);
    wireButton(button, [this] { close(); });
}

void w_stayreport::wireRowSelection(host::u_qbv_dw &grid, bool list)
{
    // A negative answer from the grid's own handler ends the script with -1, before the selection
    // is touched.
    grid.setScript(QStringLiteral("rowfocuschanged"), [&grid](const rt::ValueList &a) {
        if (grid.rowfocuschanged(a.value(0).toLong()) < 0)
            return rt::Value(qint32(-1));
        grid.selectCurrentRow(a.value(0).toLong());
        return rt::Value(qint32(0));
    });
    grid.setScript(QStringLiteral("clicked"), [&grid, list](const rt::ValueList &a) {
        if (grid.clicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(), a.value(3).toString()) < 0)
            return rt::Value(qint32(-1));
        const bool onRow = grid.selectClickedRow(a.value(2).toLong());
        // Answers 1 only when both hold: the grid was wired as a list and the click landed on a
        // row. A click elsewhere in a list grid answers 0.
        return rt::Value(qint32(list && onRow ? 1 : 0));
    });
}

void w_stayreport::exportGrid(host::u_qbv_dw &grid)
{
    if (!zivuz::administratorLockPassed())
        return;
    if (grid.describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("4")) {
        grid.setFocus();
        if (host::u_qbv_dw *active = idw_active())
            active->triggerEvent(QStringLiteral("kfx_saveasascii"));
    } else {
        host::uf_save_dw_as_excel(grid);
    }
    // Reached after both kinds of export, but not when the lock turns the user away.
    rt::changeDirectory(host::gnv_app.is_apppath);
}

void w_stayreport::printGrid(host::u_qbv_dw &grid)
{
    if (grid.kfx_printersetup() == 1)
        grid.kfx_print();
}

void w_stayreport::error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

bool w_stayreport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        placeGrid();
    return host::w_base::eventFilter(watched, event);
}

void w_stayreport::placeGrid()
{
    // A resize can arrive before layOut() has set both pointers; there is nothing to place then.
    if (!m_strip || !m_grid)
        return;
    host::placeStripAndGrid(*widget(), *m_strip, *m_grid, kStripHeight, m_minWidth);
}

} // namespace roomstays

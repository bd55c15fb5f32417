#pragma once

#include "platform/host/windows/w_base.h"

#include <QString>

#include <functional>

namespace rt {
class Control;
}

namespace host {
class u_ownbtn;
class u_qbv_dw;
} // namespace host

namespace roomstays {

// What the leave reports and the assessment queries have alike: a strip of
// controls along the top over the full width, the grid filling the window
// below it, buttons whose own script runs after the host button's, the grid's
// row selection, export behind the administrator lock and print after the
// printer's set-up.
class w_stayreport : public host::w_base
{
    Q_OBJECT
public:
    ~w_stayreport() override;

protected:
    static constexpr int kStripHeight = 236;
    static constexpr int kButtonY = 56;
    static constexpr int kButtonHeight = 128;

    // Opened maximised; restored, the window is at least minWidth wide so its
    // strip shows whole.
    w_stayreport(const QString &title, int minWidth);

    // The strip and the grid that placeGrid() keeps over the window's width.
    void layOut(rt::Control &strip, host::u_qbv_dw &grid);
    void wireButton(host::u_ownbtn &button, std::function<void()> script);
    void wireExit(host::u_ownbtn &button);
    // The current row, and a click on a row, leave that one row selected; a
    // click on the selected row unselects it. A list grid's click on a row
    // answers 1, so that it does not move the current row.
    void wireRowSelection(host::u_qbv_dw &grid, bool list);

    // After the lock: a crosstab through the active grid's own save-as, any
    // other grid as a workbook; the program folder is current again after.
    void exportGrid(host::u_qbv_dw &grid);
    static void printGrid(host::u_qbv_dw &grid);
    static void error(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void placeGrid();

private:

    rt::Control *m_strip = nullptr;
    host::u_qbv_dw *m_grid = nullptr;
    int m_minWidth = 0;
};

} // namespace roomstays

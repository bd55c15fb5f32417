#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/value.h"

#include <QString>

#include <vector>

namespace visitgraphs {

// What the two visit graph windows share: the period uo_1 on the strip gb_1,
// its buttons, the graph-type buttons under it and the graph grid dw_1 that
// fills the rest. Each window makes the controls in its own creation order
// and gives the buttons their captions and tags.
class w_visitgraph : public host::w_base
{
    Q_OBJECT
public:
    host::u_ownbtn cb_jtb{QStringLiteral("cb_jtb")};
    host::u_ownbtn cb_zdyjs{QStringLiteral("cb_zdyjs")};
    host::u_ownbtn cb_js{QStringLiteral("cb_js")};
    host::u_ownbtn cb_print{QStringLiteral("cb_print")};
    host::u_ownbtn cb_exit{QStringLiteral("cb_exit")};
    host::u_ownbtn cb_column{QStringLiteral("cb_column")};
    host::u_ownbtn cb_pie{QStringLiteral("cb_pie")};
    host::uo_calendar2 uo_1;
    rt::GroupBox gb_1;
    host::u_qbv_dw dw_1;

    // Retrieve by period.
    virtual void cb_js_clicked() = 0;
    // The period with a condition from the filter dialog.
    virtual void cb_zdyjs_clicked() = 0;
    // The graph's picture on the clipboard.
    void cb_jtb_clicked();
    // The counts of the data point under the pointer.
    qint32 dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo);

protected:
    w_visitgraph(const QString &title, int stripMinWidth);

    // The strip with its buttons and the graph in their design places: the
    // retrieve buttons from cbJsX, the clipboard, print and exit from cbJtbX.
    void placeStrip(int cbJsX, int cbJtbX);
    // Open: both dates on the server's today, the strip in the window's
    // colour, dw_1 bound to sqlca.
    void openPeriod();
    // Retrieves dw_1 inside the wait box with redraw off; the title is set
    // only when the retrieve went ahead. False when it failed.
    bool retrieveGraph(const std::vector<rt::Value> &arguments, const QString &title);

    bool eventFilter(QObject *watched, QEvent *event) override;

    static constexpr int kStripHeight = 236;
    static constexpr int kButtonY = 56;
    static constexpr int kButtonHeight = 128;
    static constexpr int kTypeButtonsHeight = 120;

private:
    void placeGraph();

    int m_stripMinWidth;
};

} // namespace visitgraphs

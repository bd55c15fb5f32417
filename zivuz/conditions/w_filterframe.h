#pragma once

#include "platform/datawindow/datawindow.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/statictext.h"

#include <QPointer>
#include <QString>

namespace zivuz {

// The frame that the filter dialog w_filter and the sort dialog w_sort share:
// the same window and controls, the list of the target grid's labelled
// columns, the line buttons, Enter as OK, and the card readers of find mode.
// Each dialog makes the controls through createControls() with its own grid
// and help lines.
//
// The target grid arrives in Message.PowerObjectParm; the frame only reads it.
class w_filterframe : public host::w_base
{
    Q_OBJECT
public:
    rt::StaticText st_4;
    rt::StaticText st_3;
    host::u_ownbtn cb_ck{QStringLiteral("cb_ck")};
    host::u_ownbtn cb_smk{QStringLiteral("cb_smk")};
    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_delete{QStringLiteral("cb_delete")};
    host::u_ownbtn cb_add{QStringLiteral("cb_add")};
    host::u_ownbtn cb_save{QStringLiteral("cb_save")};
    host::u_ownbtn cb_tj{QStringLiteral("cb_tj")};
    rt::StaticText st_2;
    rt::StaticText st_1;
    host::u_qbv_gb gb_1;

    // The grid the dialog was opened on; none until opening has read it.
    QPointer<dw::DataWindowControl> idw_toacton;
    // The value choices must be built again when a value cell next takes the focus.
    bool ib_change = false;

    ~w_filterframe() override;

    // Cleans a column label in place: tabs, line breaks and double quotes
    // become blanks, and the blanks at both ends go.
    void wf_strip(QString &as_text) const;

    void cb_add_clicked();
    void cb_delete_clicked();
    // Reads a card into line 1's value when line 1 is on the visit-card
    // number column, then presses OK: the magnetic reader, the citizen card.
    void cb_ck_clicked();
    void cb_smk_clicked();
    qint32 grid_ue_keydown(qint32 key, qint32 keyflags);
    qint32 grid_kfx_addrow();
    // The shared part of the grid's item change: the card readers follow the
    // changed line's column in find mode.
    void wf_cardcontrols(long row);

protected:
    w_filterframe();

    // Makes the controls in their creation order around the dialog's grid.
    void createControls(host::u_qbv_dw &grid, const QString &dataObject, const QString &help1,
                        const QString &help2);
    host::u_qbv_dw &grid() const { return *m_grid; }

    // The target grid: the one opened on, or an empty stand-in without one.
    dw::DataWindow &target();
    const dw::DataWindow &target() const;
    // Opening's shared steps: the target, colours, the column list and the
    // first line with the first listed column.
    void openOnTarget();

    // The display text of a line's column: its label in the column list.
    QString columnLabel(long row) const;

private:
    void wireScripts();
    void wf_columnlist();
    void readCard(bool citizenCard);

    host::u_qbv_dw *m_grid = nullptr;
    dw::DataWindow m_noTarget;
};

// The label of the visit-card number column, which the card readers fill.
inline constexpr char16_t kCardColumn[] = u"就诊卡号";

// Whether the installed reader is the citizen-card reader, which also reads
// magnetic cards on request.
bool hasCitizenCardReader();

} // namespace zivuz

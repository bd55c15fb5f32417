#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/controls/u_qbv_em.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_rb.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>

namespace zivuz {

// The zoom of a grid's print preview: five presets and a field for any
// percentage. Each choice goes to the grid at once and the status line says
// what the preview shows; "取消" puts back the zoom found at opening, "确定"
// keeps the last one.
class w_zoom : public w_dialog
{
    Q_OBJECT
public:
    w_zoom();
    ~w_zoom() override;

    host::u_qbv_gb gb_1;
    host::u_qbv_rb rb_200;
    host::u_qbv_rb rb_100;
    host::u_qbv_rb rb_75;
    host::u_qbv_rb rb_50;
    host::u_qbv_rb rb_25;
    rt::StaticText st_1;
    host::u_qbv_em em_zoom;

    QString is_oldzoom;

    void kfx_preopen() override;
    void open();
    void kfx_cancel() override;

    void em_zoom_getfocus();
    void em_zoom_enchange();

private:
    void createControls();
    QList<std::pair<host::u_qbv_rb *, QString>> presets();
};

} // namespace zivuz

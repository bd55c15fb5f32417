#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/controls/u_qbv_mle.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// The dialog every window shows after a failed database statement, with the
// host's error record (n_tpn_dberrorattrib) in Message.PowerObjectParm. It
// logs the error in czrzb on sqlca2 as it opens and, when the user confirms
// with OK, stores a picture of the application's windows in czrzb_tp under
// the log row's record number. It answers nothing.
class w_dberror : public w_dialog
{
    Q_OBJECT
public:
    w_dberror();

    host::u_qbv_mle mle_errmsg;
    rt::StaticText st_usermsg;
    rt::GroupBox gb_1;

    // The log row's record number, and whether that row was written: a
    // picture is stored only under a row of the log.
    qint64 il_jlxh = 0;
    bool ib_logged = false;

    void kfx_preopen() override;
    // cb_ok's own click: the screenshot, then close.
    qint32 cb_ok_clicked();

    // Stores the picture file under the record number, replacing the one it
    // had, and commits. True when there is no file name to handle or the
    // picture was stored; false for an empty, missing or unreadable file and
    // for a store the database refused.
    bool wf_tpcl(qint64 al_jlxh, const QString &as_path);

private:
    void createControls();
    void logError(qint32 code, const QString &errorText, const QString &syntax);
};

} // namespace zivuz

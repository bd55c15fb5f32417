#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/groupbox.h"
#include "zivuz/upgrade/programfilestore.h"
#include "zivuz/upgrade/st_fileversion.h"

namespace zivuz {

// 服务器端上传: the program files stored for the workstations (d_filetable
// on updatetrans), with the upload of a new signed version of a file, and
// deleting, restoring and downloading a stored one. The caption of gb_1 is
// the window's status line. Only a user whom the rights grant this window
// changes the store; the list is read-only. Opened by class name without a
// parameter; answers nothing.
class w_uploadprogram : public host::w_base
{
    Q_OBJECT
public:
    w_uploadprogram();

    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_download{QStringLiteral("cb_download")};
    host::u_ownbtn cb_retrieve{QStringLiteral("cb_retrieve")};
    host::u_ownbtn cb_delete{QStringLiteral("cb_delete")};
    host::u_ownbtn cb_restore{QStringLiteral("cb_restore")};
    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_qbv_dw dw_1;
    rt::GroupBox gb_1;
    rt::GroupBox gb_brjbxx;

    // Whether the signed-in user may change the store, read as the window opens.
    bool ib_maychange = false;

    void open();
    void kfx_postopen() override;
    void cb_ok_clicked();
    void cb_retrieve_clicked();
    void dw_1_clicked(long row);
    void cb_delete_clicked();
    void cb_restore_clicked();
    void cb_download_clicked();

    // Reads the file's version block; false once the failure is shown.
    bool wf_getfileinfo(const QString &as_filename, st_fileversion &ast_fileversion);

private:
    void createControls();
    void setStatus(const QString &text) { gb_1.setText(text); }
    // The upload of the chosen file after the checks of the version block.
    void upload(const QString &ls_path, const QString &ls_filename);
    // The file's bytes, read in pieces, each read checked; false when the
    // file cannot be opened or gives fewer bytes than its length.
    bool readProgram(const QString &ls_path, QByteArray &lb_file, QString &ls_error);
    // The selected row for delete, restore and download.
    bool selectedFile(programfiles::StoredFile &file) const;
    // Notices a user without the right to change the store.
    bool refusedChange();
};

} // namespace zivuz

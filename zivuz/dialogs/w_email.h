#pragma once

#include "zivuz/dialogs/w_dialog.h"

#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/controls/u_qbv_p.h"
#include "platform/host/controls/u_qbv_rb.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// The problem report: the user describes a problem, or takes the program-error
// or database-error log into the mail field, and gives a mail address. It
// answers the mail text, unchanged, in Message.StringParm, or "No Send"; the
// confirmed address goes to gnv_app. Sending is the host's.
class w_email : public w_dialog
{
    Q_OBJECT
public:
    w_email();

    host::u_qbv_mle mle_mail;
    host::u_qbv_rb rb_3;
    host::u_qbv_rb rb_1;
    host::u_qbv_rb rb_2;
    host::u_qbv_p p_2;
    rt::StaticText st_1;
    host::u_qbv_sle sle_address;
    rt::StaticText st_2;
    rt::StaticText st_3;
    host::u_qbv_p p_1;

    void kfx_preopen() override;
    void kfx_postopen() override;
    // Replace the dialog base's: they answer.
    void kfx_ok() override;
    void kfx_cancel() override;
    qint32 paint(qint32 hdc) override;
    qint32 closequery();

    void rb_3_clicked();
    void rb_1_clicked();
    void rb_2_clicked();

private:
    void createControls();
    void createChoices();
    void showLog(const QString &fileName, const QString &notice);
    void answer(const QString &text);

    bool m_answered = false;
};

} // namespace zivuz

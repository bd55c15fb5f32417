#pragma once

#include "platform/host/controls/u_qbv_cbx.h"
#include "platform/host/controls/u_qbv_ddlb.h"
#include "platform/host/controls/u_qbv_gb.h"
#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/host/objects/n_cst_tr.h"
#include "platform/runtime/controls/statictext.h"
#include "zivuz/dialogs/w_dialog.h"

#include <QPointer>

namespace zivuz {

// The connection dialog: shows and edits the connection settings of one
// transaction, connects it and, once connected, stores the settings
// enciphered in the registry, where the host's start-up reads them.
//
// The host sets gs_transname (shown in the title), gs_transpath (the
// registry sub-key) and gs_key (the settings key) for the transaction and
// opens the dialog by class name with the transaction as its parameter:
//     host::gs_transname = "主数据库"; host::gs_transpath = "sqlca";
//     rt::openWindow("w_dbconnect", rt::OpenParm(&host::sqlca));
//     if (rt::message().DoubleParm == 0) … connected and stored
// It answers 0 (connected and stored) or -1 (cancelled) in Message.DoubleParm;
// a failed attempt keeps it open. The transaction stays the host's, with
// whatever was applied to it, also after a cancel.
//
// While the institution is the vault hospital (gnv_app.of_usesvault) the
// password comes from the native library's password vault and is not stored.
class w_dbconnect : public w_dialog
{
    Q_OBJECT
public:
    rt::StaticText st_11;
    host::u_qbv_mle mle_errortext;
    host::u_ownbtn cb_advanced{QStringLiteral("cb_advanced")};
    host::u_qbv_gb gb_1;
    rt::StaticText st_title;
    rt::StaticText st_1;
    host::u_qbv_sle sle_logid;
    rt::StaticText st_2;
    host::u_qbv_sle sle_logpassword;
    host::u_qbv_gb gb_2;
    rt::StaticText st_10;
    rt::StaticText st_3;
    host::u_qbv_ddlb ddlb_dbms;
    rt::StaticText st_4;
    host::u_qbv_sle sle_servername;
    rt::StaticText st_5;
    host::u_qbv_sle sle_database;
    rt::StaticText st_6;
    host::u_qbv_sle sle_userid;
    rt::StaticText st_7;
    host::u_qbv_sle sle_databasepassword;
    rt::StaticText st_8;
    host::u_qbv_sle sle_lock;
    rt::StaticText st_9;
    host::u_qbv_ddlb ddlb_dbparm;
    host::u_qbv_cbx cbx_autocommit;

    QPointer<host::n_cst_tr> itr_trans;

    w_dbconnect();

    void kfx_preopen() override;
    void open();
    void kfx_advanced();
    void kfx_apply() override;
    void kfx_ok() override;
    void kfx_cancel() override;
    void cb_advanced_clicked();

private:
    void createControls();
    void wf_fillfields();
    void wf_store();
    void wf_connectfailed();
    void wf_compact();
};

} // namespace zivuz

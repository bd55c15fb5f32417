#include "zivuz/dialogs/w_dberror.h"

#include "platform/host/controls/hostpictures.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_bitmap.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/color.h"
#include "platform/runtime/files.h"
#include "platform/runtime/message.h"
#include "platform/runtime/text.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

const rt::WindowClass<w_dberror> registered(QStringLiteral("w_dberror"));

// zdrz is VARCHAR2(4000): a longer error text and statement would lose the
// whole log row, so the tail of the statement gives way.
constexpr qsizetype kLogBytes = 4000;

// The dialog's statements on sqlca2 stand after this savepoint: when they
// fail, only they are undone, and work another window has pending on sqlca2
// is kept for that window's own commit.
const QString kSavepoint = QStringLiteral("SAVEPOINT w_dberror");
const QString kUndoOwn = QStringLiteral("ROLLBACK TO SAVEPOINT w_dberror");

void setLabelFont(rt::Control &control)
{
    control.setFont(QStringLiteral("宋体"), 9, 400);
}

} // namespace

w_dberror::w_dberror()
{
    declareClass(QStringLiteral("w_dberror"));
    resize(1298, 796);
    setTitle(QStringLiteral("数据库错误"));
    createControls();
}

void w_dberror::createControls()
{
    host::place(p_sign, QStringLiteral("p_sign"), 78, 28, 174, 152);
    p_sign.setVisible(false);
    host::setSystemPicture(p_sign, QStringLiteral("excl.bmp"));

    host::place(cb_ok, QStringLiteral("cb_ok"), 439, 560, 366, 108);
    cb_ok.setTag(QStringLiteral("pic\\ico\\ok.ico&"));
    cb_ok.setTabOrder(10);
    cb_ok.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        return rt::Value(cb_ok_clicked());
    });
    for (host::u_ownbtn *hidden : {&cb_cancel, &cb_help}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    cb_cancel.move(1024, 596);
    cb_help.move(1353, 596);

    host::place(mle_errmsg, QStringLiteral("mle_errmsg"), 23, 156, 1234, 360);
    mle_errmsg.setDisplayOnly(true);
    mle_errmsg.setTabOrder(0);
    mle_errmsg.setTag(QStringLiteral("由数据库管理系统返回的错误信息"));
    setLabelFont(mle_errmsg);

    host::place(st_usermsg, QStringLiteral("st_usermsg"), 23, 12, 1234, 144);
    st_usermsg.setEnabled(false);
    st_usermsg.setTextColor(rt::color::WindowText);
    setLabelFont(st_usermsg);

    host::place(gb_1, QStringLiteral("gb_1"), 23, 520, 1234, 172);
    gb_1.setTabOrder(20);

    addControl(mle_errmsg);
    addControl(st_usermsg);
    addControl(gb_1);
}

void w_dberror::kfx_preopen()
{
    w_dialog::kfx_preopen();
    setBackColor(host::gl_wincolor);
    for (rt::Control *control : std::initializer_list<rt::Control *>{&st_usermsg, &mle_errmsg, &gb_1})
        control->setBackColor(backColor());
    wf_setcenter();

    // Every caller passes its error record; without one there is nothing to
    // log, and the dialog shows an empty error.
    const host::n_tpn_dberrorattrib empty;
    const auto *record = rt::message().PowerObjectParm.object<host::n_tpn_dberrorattrib>();
    if (record)
        logError(record->il_sqldbcode, record->is_sqlerrtext, record->is_sqlsyntax);
    else
        record = &empty;

    st_usermsg.setText(QStringLiteral("对数据库提交的操作没有被成功执行,发生 ")
                       + QString::number(record->il_sqldbcode)
                       + QStringLiteral(" 号错误，请查阅下面的错误信息，检查原因后重新执行。"));
    mle_errmsg.setText(record->is_sqlerrtext);
}

void w_dberror::logError(qint32 code, const QString &errorText, const QString &syntax)
{
    // Without a number of its own the row would share 0 with every other
    // failed read, and each screenshot would overwrite the last.
    qint64 next = 0;
    host::sqlca2.selectInto(QStringLiteral("SELECT seq_czrzb_jlxh.NEXTVAL INTO :il_jlxh FROM dual"), {&next});
    if (host::sqlca2.sqlCode() != 0)
        return;
    il_jlxh = next;
    if (host::sqlca2.execute(kSavepoint) != 0)
        return;

    const QString zdrz = rt::text::leftA(errorText + QLatin1Char('|') + syntax, kLogBytes);
    host::sqlca2.execute(QStringLiteral("INSERT INTO czrzb (jlxh, czmc, czsj, jqm, ipdz, bm, gjz, zdrz) "
                                        "VALUES (:il_jlxh, 'dberror', SYSDATE, NULL, NULL, NULL, :ll_code, :ls_zdrz)"),
                         {il_jlxh, code, zdrz});
    ib_logged = host::sqlca2.sqlCode() == 0 && host::sqlca2.commit() == 0;
    if (!ib_logged)
        host::sqlca2.execute(kUndoOwn);
}

qint32 w_dberror::cb_ok_clicked()
{
    const QString ls_path = host::gnv_app.is_apppath + QStringLiteral("\\temp.jpg");
    if (ib_logged) {
        const host::n_bitmap lnv_bitmap;
        // The dialog is still on the screen: the picture shows it over the
        // window that failed.
        lnv_bitmap.of_writeblob(ls_path, lnv_bitmap.of_screencapture(false));
        wf_tpcl(il_jlxh, ls_path);
    }
    rt::fileDelete(ls_path);
    close();
    return rt::message().ReturnValue;
}

bool w_dberror::wf_tpcl(qint64 al_jlxh, const QString &as_path)
{
    if (as_path.isEmpty())
        return true;
    const qint64 ll_length = rt::fileLength(as_path);
    if (ll_length <= 0)
        return false;
    const qint64 ll_pieces = (ll_length + rt::kFilePiece - 1) / rt::kFilePiece;

    const int li_file = rt::fileOpen(as_path, rt::FileMode::Stream, rt::FileAccess::Read, rt::FileLock::Read);
    if (li_file < 1) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n    打开照片出错！"), 1, 1, 1);
        rt::fileClose(li_file);
        return false;
    }
    QByteArray lb_tp;
    for (qint64 i = 0; i < ll_pieces; ++i) {
        QByteArray piece;
        if (rt::fileRead(li_file, piece) <= 0)
            break;
        lb_tp += piece;
    }
    rt::fileClose(li_file);

    // One picture per log row; committed at once, since an open write on
    // sqlca2 would hold the database's one write lock until the next error.
    if (host::sqlca2.execute(kSavepoint) != 0)
        return false;
    const bool stored =
        host::sqlca2.execute(QStringLiteral("DELETE FROM czrzb_tp WHERE jlxh = :al_jlxh"), {al_jlxh}) == 0
        && host::sqlca2.execute(QStringLiteral("INSERT INTO czrzb_tp (jlxh) VALUES (:al_jlxh)"), {al_jlxh}) == 0
        && host::sqlca2.updateBlob(QStringLiteral("UPDATEBLOB czrzb_tp SET tp = :lb_tp WHERE jlxh = :al_jlxh"),
                                   {lb_tp, al_jlxh}) == 0
        && host::sqlca2.commit() == 0;
    if (!stored)
        host::sqlca2.execute(kUndoOwn);
    return stored;
}

} // namespace zivuz

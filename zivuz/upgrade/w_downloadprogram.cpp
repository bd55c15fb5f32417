/*
 * Copies the stored files of one program version from filetable to disk and can then run the first
 * of them. open() splits the caret-separated parameter into fields; kfx_postopen() builds its
 * queries from them, walks the rows in name order, verifies each file in memory before writing it,
 * and reports the end through finish(). The path, size and signature kept from the first file are
 * what cb_ok_clicked() later hands to the check that precedes a start.
 */
#include "zivuz/upgrade/w_downloadprogram.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/cursor.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/upgrade/programcheck.h"
#include "zivuz/upgrade/programfilestore.h"
#include "zivuz/upgrade/programsignature.h"

#include <QDir>
#include <QFileInfo>

namespace zivuz {

namespace {

const rt::WindowClass<w_downloadprogram> registered(QStringLiteral("w_downloadprogram"));


// The rows of the download: the system's files of the version, or the one
// named.
QString rowsOf(const QString &onlyFile)
{
    // The caller binds its values in this order: system, version and, when one file is named, that
    // name. An extra or missing value would no longer match the text.
    return QStringLiteral("FROM filetable WHERE xtmc = :ls_xtmc AND version = :ls_version")
           + (onlyFile.isEmpty() ? QString() : QStringLiteral(" AND filename = :ls_file"));
}

} // namespace

w_downloadprogram::w_downloadprogram()
    : w_programtransfer(QStringLiteral("w_downloadprogram"), QStringLiteral("文件下载"), QStringLiteral("立即打开(&O)"),
                        QStringLiteral("退出(ESC)"))
{
    cb_cancel.setCancel(true);
    event(QStringLiteral("open"), &w_downloadprogram::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
}

void w_downloadprogram::open()
{
    w_programtransfer::open();
    const host::n_tpn_publicfunction inv_function;
    // With "9.9^C:/t/setup.exe" the version is 9.9 and the path is C:/t/setup.exe; the blank third
    // field then falls back to the running system, and the blank fourth means all files of the
    // version.
    const QString ls_parm = rt::message().StringParm;
    is_appversion = inv_function.uf_getparameter(ls_parm, 1, QStringLiteral("^"));
    is_filepath = inv_function.uf_getparameter(ls_parm, 2, QStringLiteral("^"));
    is_xtmc = inv_function.uf_getparameter(ls_parm, 3, QStringLiteral("^"));
    is_onlyfile = inv_function.uf_getparameter(ls_parm, 4, QStringLiteral("^"));
    if (is_xtmc.isEmpty())
        is_xtmc = host::gs_xtmc;
    if (is_appversion.isEmpty())
        close();
}

QString w_downloadprogram::targetOf(int fileNumber, const QString &filename) const
{
    // Numbers start at 1. With the path D:/t/mine.exe, file 1 becomes mine.exe and a second row
    // other.exe becomes D:/t/other.exe. QDir::filePath() returns an absolute name unchanged, so a
    // name has to pass isPlainFileName() before it gets here.
    if (fileNumber == 1)
        return is_filepath;
    return QFileInfo(is_filepath).absoluteDir().filePath(filename);
}

void w_downloadprogram::kfx_postopen()
{
    w_programtransfer::kfx_postopen();
    const QString ls_rows = rowsOf(is_onlyfile);
    rt::SqlValues values{is_xtmc, is_appversion};
    if (!is_onlyfile.isEmpty())
        values << is_onlyfile;
    qint64 ll_count = 0;
    qint64 ll_total = 0;
    // NVL turns the null sum of an empty selection into 0, so a version without files is no error
    // here and is recognised after the loop.
    host::updatetrans.selectInto(QStringLiteral("SELECT COUNT(*), NVL(SUM(filesize), 0) INTO :ll_count, :ll_total ")
                                     + ls_rows,
                                 {&ll_count, &ll_total}, values);
    if (host::updatetrans.sqlCode() != 0) {
        st_1.setText(QStringLiteral("程序下载失败！"));
        finish(false, host::updatetrans.sqlErrText());
        return;
    }
    st_1.setText(QStringLiteral("程序正在处理下载！"));
    st_2.setText(QStringLiteral("下载文件大小约为：") + megabytes(double(ll_total)) + QStringLiteral("M字节"));

    // The order decides which file gets the chosen path and can be run, because the first row is
    // treated differently from the rest.
    rt::Cursor cur_file = host::updatetrans.declareCursor(QStringLiteral("SELECT filename, filesize, signature ") + ls_rows
                                                          + QStringLiteral(" ORDER BY filename"));
    cur_file.open(values);
    int li_fileno = 1;
    qint64 ll_done = 0;
    QString ls_name;
    qint64 ll_size = 0;
    QString ls_signature;
    while (cur_file.fetchInto({&ls_name, &ll_size, &ls_signature}) == 0) {
        QString ls_reason;
        QByteArray lb_file;
        // A refused row ends the whole download, not just its own file. Files written in earlier
        // rounds stay on disk.
        if (!programfiles::isPlainFileName(ls_name)) {
            ls_reason = QStringLiteral("文件名【") + ls_name + QStringLiteral("】不能作为程序文件名！");
        } else {
            host::updatetrans.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb_file FROM filetable "
                                                        "WHERE xtmc = :ls_xtmc AND version = :ls_version "
                                                        "AND filename = :ls_name"),
                                         &lb_file, {is_xtmc, is_appversion, ls_name});
            // The read result is tested first, so verify() sees just a blob that was really
            // fetched. A filled ls_reason is what keeps the bytes from reaching writeFile().
            if (host::updatetrans.sqlCode() != 0)
                ls_reason = host::updatetrans.sqlErrText();
            else if (const auto proof = programsignature::verify(lb_file, ls_signature,
                                                                 programsignature::installedPublicKey());
                     proof != programsignature::Proof::Valid)
                ls_reason = programsignature::refusal(proof);
        }
        if (!ls_reason.isEmpty()) {
            cur_file.close();
            st_3.setText(QStringLiteral("文件：") + ls_name + QStringLiteral("不能下载：") + ls_reason);
            finish(false, ls_reason);
            return;
        }
        const QString ls_target = targetOf(li_fileno, ls_name);
        // ll_done still holds the bytes of the earlier files, without this one.
        if (!writeFile(ls_target, lb_file, int(ll_count), li_fileno, ll_done, ll_total)) {
            cur_file.close();
            finish(false, st_3.text());
            // closequery() turned the close request down while the file was being written. The
            // writing has ended, so closing again now succeeds, after the opener has been told.
            if (ib_exit)
                close();
            return;
        }
        if (li_fileno == 1) {
            is_filename = ls_name;
            il_filesize = ll_size;
            is_signature = ls_signature;
        }
        ll_done += ll_size;
        showFileDone(int(ll_count), li_fileno, ll_done, ll_total);
        ++li_fileno;
    }
    cur_file.close();
    st_1.setText(QStringLiteral("程序下载已经完成！"));
    cb_ok.setEnabled(true);
    // The number is still 1 when no row was fetched.
    if (li_fileno == 1) {
        finish(false, QStringLiteral("服务器端没有该版本的程序文件！"));
        return;
    }
    finish(true, {});
}

void w_downloadprogram::finish(bool ok, const QString &reason)
{
    // Every state has a way out: 退出 is there also when the download stopped.
    cb_cancel.setEnabled(true);
    if (ion_finished) {
        // The callback is moved out and the field cleared before the call. It therefore runs at
        // most once, even if it leads back here, and it stays alive until it returns.
        const auto finished = std::move(ion_finished);
        ion_finished = nullptr;
        finished(ok, reason);
    }
}

void w_downloadprogram::cb_ok_clicked()
{
    // The file is checked as it is on disk at the moment of the click, since it may have changed
    // after it was written.
    wf_runchecked(is_filepath, {il_filesize, programfiles::kSystemName, is_appversion, is_signature});
}

void w_downloadprogram::cb_cancel_clicked()
{
    wf_leave();
}

} // namespace zivuz

/*
 * Replaces outdated client programs with the current files in the database, then hands over to the
 * last one. kfx_postopen() counts the rows, compares their size with the free disk space, and for
 * each file either skips a recent fetch or verifies, writes and logs it. After that a countdown
 * starts; its end and the button both lead to cb_ok_clicked(), which checks the file described by
 * the fields of the last row. Errors that end the download go through stop(), which leaves just
 * the cancel button enabled.
 */
#include "zivuz/upgrade/w_upgradeprogram.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/sql/cursor.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/str_login.h"
#include "zivuz/upgrade/programcheck.h"
#include "zivuz/upgrade/programfilestore.h"
#include "zivuz/upgrade/programsignature.h"

#include <cmath>

namespace zivuz {

namespace {

const rt::WindowClass<w_upgradeprogram> registered(QStringLiteral("w_upgradeprogram"));

// In seconds, one timer tick each. The text set in st_2 before the countdown spells out 60 itself,
// so the two have to be changed together.
constexpr qint32 kCountDown = 60;

// The running system's current files whose version is not the running one.
const QString kRows = QStringLiteral("FROM filetable WHERE xtmc = :gs_xtmc AND filegroupid = :ls_current "
                                     "AND version <> :gs_appversion");

} // namespace

w_upgradeprogram::w_upgradeprogram()
    : w_programtransfer(QStringLiteral("w_upgradeprogram"), QStringLiteral("文件升级"), QStringLiteral("立即更新(&O)"),
                        QStringLiteral("稍后更新(&C)"))
{
    // The open and closequery events keep the handlers bound by the base constructor.
    event(QStringLiteral("timer"), &w_upgradeprogram::timer);
    event(QStringLiteral("close"), &w_upgradeprogram::closeEvent);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_cancel, [this] { cb_cancel_clicked(); });
}

QString w_upgradeprogram::updateFolder()
{
    return host::gnv_app.is_apppath + QStringLiteral("/UPDATE");
}

void w_upgradeprogram::kfx_postopen()
{
    w_programtransfer::kfx_postopen();
    // Looked up once here and reused by logFetch() for each file.
    const host::n_tpn_publicfunction inv_function;
    is_hostname = inv_function.uf_get_hostname();
    is_ipaddress = inv_function.uf_getip(is_hostname);

    // In the order of the placeholders in kRows. The version is compared for inequality, so a
    // current file with a lower version than the running one is fetched too.
    const rt::SqlValues values{host::gs_xtmc, programfiles::kCurrent, host::gs_appversion};
    qint64 ll_count = 0;
    qint64 ll_total = 0;
    host::updatetrans.selectInto(QStringLiteral("SELECT COUNT(*), NVL(SUM(filesize), 0) INTO :ll_count, :ll_total ")
                                     + kRows,
                                 {&ll_count, &ll_total}, values);
    if (host::updatetrans.sqlCode() != 0) {
        // The message is built before the rollback, so it shows the error of the failed query.
        stop(QStringLiteral("检查服务器端的程序失败：") + host::updatetrans.sqlErrText());
        host::updatetrans.rollback();
        return;
    }
    // The first character of the program path is taken as the drive letter, "D" for D:/app. It is
    // used for the messages alone.
    const QString ls_drive = host::gnv_app.is_apppath.left(1);
    st_1.setText(QStringLiteral("系统监测到服务器端有更新版本的程序，自动更新程序正在处理下载！"));
    st_2.setText(QStringLiteral("磁盘") + ls_drive + QStringLiteral("可用空间约为：")
                 + megabytes(host::gnv_app.ir_diskfreespace) + QStringLiteral("M字节") + QStringLiteral(" 下载文件大小约为：")
                 + megabytes(double(ll_total)) + QStringLiteral("M字节"));
    // Equality also stops: 50 MB to fetch with exactly 50 MB free is refused. The total covers all
    // rows, including files that may be skipped below.
    if (double(ll_total) >= host::gnv_app.ir_diskfreespace) {
        stop(QStringLiteral("磁盘") + ls_drive + QStringLiteral("空间不足，请先整理磁盘以便腾出空间来存放下载的程序！"));
        return;
    }

    // In file-name order, so that the file that runs (the last) is always
    // the same one.
    rt::Cursor cur_file = host::updatetrans.declareCursor(QStringLiteral("SELECT filename, filesize, version, signature ")
                                                          + kRows + QStringLiteral(" ORDER BY filename"));
    cur_file.open(values);
    int li_fileno = 1;
    qint64 ll_done = 0;
    QString ls_name, ls_version, ls_signature;
    qint64 ll_size = 0;
    while (cur_file.fetchInto({&ls_name, &ll_size, &ls_version, &ls_signature}) == 0) {
        if (!programfiles::isPlainFileName(ls_name)) {
            cur_file.close();
            stop(QStringLiteral("文件名【") + ls_name + QStringLiteral("】不能作为程序文件名，程序更新已停止！"));
            return;
        }
        // Set before the skip below, so that the fields describe the last row even when it is not
        // fetched again. With a.dll and setup.exe in the list, setup.exe is run although it was
        // already in the folder.
        is_filename = ls_name;
        il_filesize = ll_size;
        is_fileversion = ls_version;
        is_signature = ls_signature;
        // A skipped file is neither written nor logged, and it does not advance the file number or
        // the byte count.
        if (fetchedRecently(ls_name, ls_version))
            continue;
        QByteArray lb_file;
        // The name is appended to kRows, so its value comes last in the list.
        host::updatetrans.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb_file ") + kRows
                                         + QStringLiteral(" AND filename = :ls_name"),
                                     &lb_file, {host::gs_xtmc, programfiles::kCurrent, host::gs_appversion, ls_name});
        // A failed read is treated as an invalid signature, so a blob that was not fetched cannot
        // pass.
        const programsignature::Proof proof =
            host::updatetrans.sqlCode() == 0
                ? programsignature::verify(lb_file, ls_signature, programsignature::installedPublicKey())
                : programsignature::Proof::Invalid;
        if (proof != programsignature::Proof::Valid) {
            // Looks at the result of the blob query again, so no other statement may run on
            // updatetrans in between; the cursor is closed afterwards.
            const QString ls_why = host::updatetrans.sqlCode() == 0 ? programsignature::refusal(proof)
                                                                      : host::updatetrans.sqlErrText();
            cur_file.close();
            stop(QStringLiteral("文件：") + ls_name + QStringLiteral("不能更新：") + ls_why);
            return;
        }
        if (!wf_write(updateFolder(), ls_name, lb_file, int(ll_count), li_fileno, ll_done, ll_total)) {
            cur_file.close();
            // On a close request the window goes away without a message. Otherwise st_3 already
            // holds the write error, and stop() enables the way out.
            if (ib_exit)
                close();
            else
                stop(st_3.text());
            return;
        }
        ll_done += ll_size;
        showFileDone(int(ll_count), li_fileno, ll_done, ll_total);
        ++li_fileno;
        // Logged after the file is complete, because fetchedRecently() takes the log row as a sign
        // that the version was fetched. A failed log entry does not stop the update.
        logFetch(ls_name, ll_size, ls_version);
    }
    cur_file.close();
    // With no row at all the name is empty and the brackets are left out.
    st_1.setText(QStringLiteral("程序下载已经完成，系统即将自动退出并重新运行安装程序进行程序更新处理！")
                 + (is_filename.isEmpty() ? QString() : QStringLiteral("（") + is_filename + QStringLiteral("）")));
    st_2.setText(QStringLiteral("系统将在60秒后自动退出，请及时处理您手头的工作，并将尚未保存的数据进行保存！"));
    startCountDown();
}

bool w_upgradeprogram::fetchedRecently(const QString &ls_filename, const QString &ls_version) const
{
    const host::n_tpn_publicfunction inv_function;
    // While gb_update is set, files are fetched again regardless of the log. A file that is not on
    // disk needs no query.
    if (host::gb_update || inv_function.uf_file_isavailable(updateFolder() + QLatin1Char('/') + ls_filename) != 1)
        return false;
    qint64 ll_count = 0;
    // Oracle counts dates in days, so 1 / 48 is 24 * 60 / 48 = 30 minutes: a fetch logged at 10:00
    // counts until 10:30. Both times come from the database, so the workstation's clock plays no
    // part.
    host::sqlca.selectInto(QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM filetranslog WHERE xtmc = :gs_xtmc "
                                          "AND filegroupid = :ls_current AND version = :ls_version "
                                          "AND nicaddress = :gs_nicaddress AND czsj > SYSDATE - 1 / 48"),
                           {&ll_count}, {host::gs_xtmc, programfiles::kCurrent, ls_version, host::gs_nicaddress});
    // A failed query counts as not fetched, which costs another download instead of leaving a file
    // out.
    return host::sqlca.sqlCode() == 0 && ll_count > 0;
}

bool w_upgradeprogram::wf_write(const QString &as_path, const QString &as_fname, const QByteArray &ab_file,
                                int ai_filecount, int ai_fileno, qint64 al_dwnfilesize, qint64 al_totalfilesize)
{
    return writeFile(as_path + QLatin1Char('/') + as_fname, ab_file, ai_filecount, ai_fileno, al_dwnfilesize,
                     al_totalfilesize);
}

void w_upgradeprogram::logFetch(const QString &ls_filename, qint64 ll_filesize, const QString &ls_version)
{
    // The placeholder :ls_current stands twice, for operation and for filegroupid, but has one
    // entry in the list: twelve placeholders, eleven values.
    host::updatetrans.execute(
        QStringLiteral("INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, jqm, ipaddress, nicaddress, "
                       "filegroupid, filepath, filename, filesize, version) VALUES (SEQ_FILETRANSLOG_JLXH.NEXTVAL, "
                       ":gi_xtxh, :gs_xtmc, :ls_userid, :ls_current, SYSDATE, :ls_hostname, :ls_ip, :gs_nicaddress, "
                       ":ls_current, :ls_path, :ls_filename, :ll_filesize, :ls_version)"),
        {qint64(host::gi_xtxh), host::gs_xtmc, login.userid, programfiles::kCurrent, is_hostname, is_ipaddress,
         host::gs_nicaddress, updateFolder(), ls_filename, ll_filesize, ls_version});
    if (host::updatetrans.sqlCode() == 0 && host::updatetrans.of_commit() == 0)
        return;
    host::n_tpn_dberrorattrib lnv_error;
    // Code and text are copied before of_rollback(), so the error window gets those of the failed
    // statement.
    lnv_error.il_sqldbcode = qint32(host::updatetrans.sqlDbCode());
    lnv_error.is_sqlerrtext = QStringLiteral("记录文件下载日志出错！\r\n") + host::updatetrans.sqlErrText();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&lnv_error));
    host::updatetrans.of_rollback();
}

void w_upgradeprogram::stop(const QString &ls_text)
{
    // cb_ok is not touched: it was disabled by the base constructor and is enabled in
    // startCountDown(), which is not reached after a stop.
    st_3.setText(ls_text);
    cb_cancel.setEnabled(true);
}

void w_upgradeprogram::startCountDown()
{
    cb_ok.setEnabled(true);
    cb_cancel.setEnabled(true);
    // timer() reads the bar to see whether the time is up. Left at 100 by the last file, it would
    // run the program at the first tick.
    hpb_1.setPosition(0);
    ii_second = 0;
    // Qualified because this class has a timer() without parameters that hides the inherited one.
    Window::timer(1);
}

void w_upgradeprogram::timer()
{
    // Second 59 gives 98 percent and second 60 gives 100, with 0 seconds shown. The program is
    // therefore started by the tick after that, the 61st.
    if (hpb_1.position() >= 100) {
        // Pressed once: after a failed check the user decides, and the
        // window does not press 立即更新 again every second.
        Window::timer(0);
        cb_ok_clicked();
        return;
    }
    ++ii_second;
    st_3.setText(QStringLiteral("最后倒计时：还剩") + QString::number(kCountDown - ii_second) + QStringLiteral("秒"));
    hpb_1.setPosition(int(std::lround(std::round(double(ii_second) / kCountDown * 100.0))));
}

void w_upgradeprogram::cb_ok_clicked()
{
    // A click may come in the middle of the countdown. Without stopping it, ticks would go on
    // behind an error message and trigger the start again.
    Window::timer(0);
    // When no row was found the path ends in a slash, which wf_runchecked() reports as missing.
    wf_runchecked(updateFolder() + QLatin1Char('/') + is_filename,
                  {il_filesize, programfiles::kSystemName, is_fileversion, is_signature});
}

void w_upgradeprogram::cb_cancel_clicked()
{
    wf_leave();
}

void w_upgradeprogram::closeEvent()
{
    // From then on fetchedRecently() consults the disk and the log again.
    host::gb_update = false;
}

} // namespace zivuz

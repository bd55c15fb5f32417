#pragma once

#include "zivuz/upgrade/w_programtransfer.h"

namespace zivuz {

// 文件升级: the client's self-update at start-up. It fetches every current
// program file of the running system whose version is not the running one,
// in file-name order, into the UPDATE folder of the program folder, logs
// each fetch in filetranslog, and counts down 60 seconds; then, or at
// 立即更新, it checks the last file of the list (its size, version block and
// signature), starts it and ends the application. 稍后更新 ends the
// application before the frame exists and otherwise only closes. Every close
// sets gb_update to false. Opened by class name without a parameter.
class w_upgradeprogram : public w_programtransfer
{
    Q_OBJECT
public:
    w_upgradeprogram();

    qint32 ii_second = 0;
    QString is_filename;    // the last row fetched: the file that runs
    qint64 il_filesize = 0;
    QString is_fileversion;
    QString is_signature;

    void kfx_postopen() override;
    void timer();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void closeEvent();

    // Writes the content into as_path/as_fname.
    bool wf_write(const QString &as_path, const QString &as_fname, const QByteArray &ab_file, int ai_filecount,
                  int ai_fileno, qint64 al_dwnfilesize, qint64 al_totalfilesize);

    // The folder the files go to: the program folder's UPDATE.
    static QString updateFolder();

private:
    // Whether this workstation fetched the version of the file in the last
    // 30 minutes and still has it (unless an upgrade is under way).
    bool fetchedRecently(const QString &ls_filename, const QString &ls_version) const;
    void logFetch(const QString &ls_filename, qint64 ll_filesize, const QString &ls_version);
    // Ends the download where it cannot go on, leaving 稍后更新 as the way out.
    void stop(const QString &ls_text);
    void startCountDown();

    QString is_hostname;
    QString is_ipaddress;
};

} // namespace zivuz

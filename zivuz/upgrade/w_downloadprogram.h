#pragma once

#include "zivuz/upgrade/w_programtransfer.h"

#include <functional>

namespace zivuz {

// 文件下载: writes a stored program file to a path of this computer, then
// offers to run it (立即打开) once it is proven. Opened by class name with
// "version^path", or "version^path^system^file name" for one row of the
// store: without the last two, the running system's files of that version,
// the first to the path and any further ones beside it under their own
// names. Its opener may set ion_finished to hear how the download ended.
class w_downloadprogram : public w_programtransfer
{
    Q_OBJECT
public:
    w_downloadprogram();

    QString is_appversion;
    QString is_filepath;
    QString is_xtmc;      // the system of the files
    QString is_onlyfile;  // the one file of the version to fetch, or empty for all
    QString is_filename;  // the row being fetched
    qint64 il_filesize = 0;
    QString is_signature; // of the file at is_filepath

    // Called once when the download has ended: true when every file was
    // written, false with the reason otherwise.
    std::function<void(bool ok, const QString &reason)> ion_finished;

    void open();
    void kfx_postopen() override;
    void cb_ok_clicked();
    void cb_cancel_clicked();

private:
    void finish(bool ok, const QString &reason);
    // Where the file of the list goes: the path for the first, beside it for
    // the others.
    QString targetOf(int fileNumber, const QString &filename) const;
};

} // namespace zivuz

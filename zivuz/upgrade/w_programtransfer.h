#pragma once

#include "platform/runtime/controls/progressbar.h"
#include "platform/runtime/controls/statictext.h"
#include "zivuz/dialogs/w_dialog.h"
#include "zivuz/upgrade/programcheck.h"
#include "zivuz/upgrade/programpieces.h"

namespace zivuz {

// What the download window and the client upgrade window share: a main
// window of its own (not a response window) with three lines of text, a
// progress bar and two buttons, that writes fetched program files in pieces,
// shows the progress and yields after each piece. A request to close while a
// file is written is refused but remembered: the writing stops after the
// current piece, and the window then closes.
class w_programtransfer : public w_dialog
{
    Q_OBJECT
public:
    w_programtransfer(const QString &className, const QString &title, const QString &okText,
                      const QString &cancelText);

    rt::StaticText st_1;
    rt::StaticText st_2;
    rt::StaticText st_3;
    rt::HProgressBar hpb_1;

    bool ib_download = false; // a file is being written
    bool ib_exit = false;     // a request to close came

    void open();
    qint32 closequery();

    // Writes the content into the file at the path, showing "共有 N 个文件
    // 正在下载第 n 个文件 下载进度：…" after each piece. True when every piece
    // was written; false when the file cannot be opened (st_3 names it) or a
    // close request stopped the writing.
    bool writeFile(const QString &as_path, const QByteArray &ab_file, int ai_filecount, int ai_fileno,
                   qint64 al_dwnfilesize, qint64 al_totalfilesize);
    // Checks the file at the path before it runs (a missing one, an empty
    // path, is reported as not there), starts it and ends the application so
    // that it can replace this one; a refusal leaves the window as it is.
    void wf_runchecked(const QString &as_path, const ExpectedProgram &expected);
    // Leaves the window: before the frame exists that ends the application.
    void wf_leave();
    // "共有 N 个文件 正在下载第 n 个文件 总下载进度：D M字节/T M字节" after a file.
    void showFileDone(int ai_filecount, int ai_fileno, qint64 al_dwnfilesize, qint64 al_totalfilesize);

private:
    void createControls(const QString &okText, const QString &cancelText);
};

} // namespace zivuz

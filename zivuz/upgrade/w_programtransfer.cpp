/*
 * Lays out the shared transfer window, writes files with visible progress, and checks and starts a
 * program. writeFile() yields after each piece, which lets closequery() run in the middle of the
 * writing. The two communicate through flags: ib_download makes closequery() refuse, and ib_exit
 * makes the next piece stop. A caller that gets false reads ib_exit to tell a close request from a
 * failure and closes the window itself.
 */
#include "zivuz/upgrade/w_programtransfer.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/pointer.h"

#include <QFileInfo>

namespace zivuz {

namespace {

// Both amounts are in bytes and converted here. The literal in what is read as UTF-8.
QString progressText(int count, int number, const char *what, double done, double total)
{
    return QStringLiteral("共有") + QString::number(count) + QStringLiteral("个文件 正在下载第") + QString::number(number)
           + QStringLiteral("个文件 ") + QString::fromUtf8(what) + megabytes(done) + QStringLiteral("M字节/")
           + megabytes(total) + QStringLiteral("M字节");
}

} // namespace

w_programtransfer::w_programtransfer(const QString &className, const QString &title, const QString &okText,
                                     const QString &cancelText)
{
    declareClass(className);
    setWindowType(rt::WindowType::Main);
    setTitle(title);
    resize(2551, 616);
    setControlMenu(false);
    createControls(okText, cancelText);
    event(QStringLiteral("open"), &w_programtransfer::open);
    event(QStringLiteral("closequery"), &w_programtransfer::closequery);
}

void w_programtransfer::createControls(const QString &okText, const QString &cancelText)
{
    // The lines are 80 high with a gap of 4, so they start at 32, 116 and 200 and end above the
    // bar at 312.
    int y = 32;
    for (auto [line, name] : {std::pair{&st_1, "st_1"}, std::pair{&st_2, "st_2"}, std::pair{&st_3, "st_3"}}) {
        host::place(*line, QString::fromLatin1(name), 5, y, 2537, 80);
        line->setFont(QStringLiteral("宋体"), 9, 400);
        y += 84;
    }
    host::place(hpb_1, QStringLiteral("hpb_1"), 5, 312, 2537, 80);
    hpb_1.setMaxPosition(100);
    hpb_1.setSetStep(10);

    host::place(cb_ok, QStringLiteral("cb_ok"), 1600, 408, 448, 108);
    cb_ok.setText(okText);
    cb_ok.setTag(QStringLiteral("pic\\ico\\ok.ico&"));
    host::place(cb_cancel, QStringLiteral("cb_cancel"), 2057, 408, 448, 108);
    cb_cancel.setText(cancelText);
    cb_cancel.setTag(QStringLiteral("pic\\ico\\exit.ico&"));
    cb_cancel.setTabOrder(30);
    // Both buttons stay disabled until a derived window has an outcome; enabling cb_ok earlier
    // would offer a file that is still being written.
    for (host::u_ownbtn *button : {&cb_ok, &cb_cancel})
        button->setEnabled(false);
    cb_help.setVisible(false);
    p_sign.setVisible(false);
    for (rt::Control *control : std::initializer_list<rt::Control *>{&st_1, &st_2, &st_3, &hpb_1})
        addControl(*control);
}

void w_programtransfer::open()
{
    wf_setcenter();
    for (rt::StaticText *line : {&st_1, &st_2, &st_3})
        line->setBackColor(backColor());
}

qint32 w_programtransfer::closequery()
{
    // The request is recorded even when it is refused. Returning 1 keeps the window open, 0 lets
    // it close.
    ib_exit = true;
    return ib_download ? 1 : 0;
}

bool w_programtransfer::writeFile(const QString &as_path, const QByteArray &ab_file, int ai_filecount, int ai_fileno,
                                  qint64 al_dwnfilesize, qint64 al_totalfilesize)
{
    ib_download = true;
    const PieceWrite outcome = writeInPieces(as_path, ab_file, [&](qint64 i) {
        // Tested before anything is shown, so a request that came in during the previous yield
        // stops the writing here.
        if (ib_exit)
            return false;
        // Counted in whole pieces on top of the bytes of earlier files, so it is approximate
        // within a file; the bar is capped at its maximum of 100.
        const qint64 ll_done = i * rt::kFilePiece + al_dwnfilesize;
        st_3.setText(progressText(ai_filecount, ai_fileno, "下载进度：", double(ll_done), double(al_totalfilesize)));
        hpb_1.setPosition(qMin(100, progressPercent(ll_done, al_totalfilesize)));
        // Handles waiting events. Without it closequery() could not run and set ib_exit before the
        // file was complete.
        rt::yield();
        return true;
    });
    // Has to be cleared before returning, or the caller's own close() would be refused as well.
    ib_download = false;
    // Callers pass this text on as the reason, so it must be in st_3 before the return.
    if (outcome == PieceWrite::CannotOpen)
        st_3.setText(QStringLiteral("写入文件") + as_path + QStringLiteral("出错！"));
    return outcome == PieceWrite::Written;
}

void w_programtransfer::wf_runchecked(const QString &as_path, const ExpectedProgram &expected)
{
    QString ls_reason;
    // A path such as ".../UPDATE/" has no file name; it counts as missing without being checked.
    const ProgramCheck check = QFileInfo(as_path).fileName().isEmpty() ? ProgramCheck::Missing
                                                                       : checkProgram(as_path, expected, ls_reason);
    if (check == ProgramCheck::Refused) {
        if (!ls_reason.isEmpty())
            host::msg(QStringLiteral("错误"), ls_reason, 1, 1, 1);
        return;
    }
    // A missing file is not started, and a start that fails gets the same message. The application
    // ends just when the start succeeded.
    if (check == ProgramCheck::Missing || !startProgram(as_path)) {
        host::msg(QStringLiteral("错误"), as_path + QStringLiteral("不存在！"), 1, 1, 1);
        return;
    }
    endApplication();
}

void w_programtransfer::wf_leave()
{
    if (!host::w_main::current()) {
        endApplication();
        return;
    }
    close();
}

void w_programtransfer::showFileDone(int ai_filecount, int ai_fileno, qint64 al_dwnfilesize, qint64 al_totalfilesize)
{
    // The amount already includes the file just finished. The bar is left as it is.
    st_3.setText(progressText(ai_filecount, ai_fileno, "总下载进度：", double(al_dwnfilesize), double(al_totalfilesize)));
}

} // namespace zivuz

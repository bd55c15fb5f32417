/*
 * Lists the program files stored behind host::updatetrans and lets a permitted user add, delete or
 * restore them, while download stays open to a user without that right. The constructor binds
 * events to handlers, open() reads the right into ib_maychange, and kfx_postopen() connects the
 * list and fills it. After that, control enters only through clicks. A change passes
 * refusedChange(), gets its file from the dialog or from selectedFile(), calls programfiles, and
 * then retrieves dw_1 again so the rows match the store. Errors come back as text that the handler
 * shows, while progress and success go to the caption of gb_1.
 */
#include "zivuz/upgrade/w_uploadprogram.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/rights/windowrights.h"
#include "zivuz/upgrade/programcheck.h"
#include "zivuz/upgrade/programfilestore.h"
#include "zivuz/upgrade/programpieces.h"
#include "zivuz/upgrade/programsignature.h"
#include "zivuz/upgrade/w_downloadprogram.h"

#include <QFile>
#include <QFileInfo>

namespace zivuz {

namespace {

// Registers the class under its name during static initialisation, which is what lets
// rt::openWindow create the window from the string alone.
const rt::WindowClass<w_uploadprogram> registered(QStringLiteral("w_uploadprogram"));

const QString kAnimation = QStringLiteral("setup.avi");

// The wait box for as long as a click's handling lasts, whichever step ends it.
class WaitBox
{
public:
    explicit WaitBox(const QString &text) { m_function.openbox(kAnimation, text); }
    ~WaitBox() { m_function.delbox(); }
    // A copy would call delbox a second time for a single openbox, so copying is ruled out.
    WaitBox(const WaitBox &) = delete;
    WaitBox &operator=(const WaitBox &) = delete;

private:
    host::n_tpn_publicfunction m_function;
};

void error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace

w_uploadprogram::w_uploadprogram()
{
    declareClass(QStringLiteral("w_uploadprogram"));
    setTitle(QStringLiteral("服务器端上传"));
    move(5, 248);
    resize(3726, 1928);
    setMaxBox(false);
    createControls();
    event(QStringLiteral("open"), &w_uploadprogram::open);
    host::scriptClick(cb_ok, [this] { cb_ok_clicked(); });
    host::scriptClick(cb_retrieve, [this] { cb_retrieve_clicked(); });
    host::scriptClick(cb_delete, [this] { cb_delete_clicked(); });
    host::scriptClick(cb_restore, [this] { cb_restore_clicked(); });
    host::scriptClick(cb_download, [this] { cb_download_clicked(); });
    host::scriptClick(cb_cancel, [this] { close(); });
    // The row is the third event argument, after two numbers: a trigger with 0, 0, 2 and a text
    // passes row 2 to dw_1_clicked.
    dw_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &args) {
        dw_1_clicked(long(args.value(2).toLong()));
        return rt::Value();
    });
}

void w_uploadprogram::createControls()
{
    struct Button
    {
        host::u_ownbtn &button;
        int x;
        const char *text;
        const char *picture;
        int tabOrder;
    };
    // Captions and pictures are plain char pointers holding UTF-8, so the loop below has to
    // convert them with fromUtf8 for the Chinese text to survive.
    const Button buttons[] = {
        {cb_ok, 27, "上传(&U)", "pic\\ico\\ok.ico&将选择的程序上传到服务器端", 0},
        {cb_download, 398, "下载(&D)", "pic\\ico\\ok.ico&", 40},
        {cb_retrieve, 768, "检索(&R)", "pic\\ico\\recycle.ico", 20},
        {cb_delete, 1138, "删除", "pic\\ico\\delete.ico&删除服务器端指定的文件", 30},
        {cb_restore, 1509, "恢复", "pic\\ico\\undo.ico&恢复服务器端指定的文件", 30},
        {cb_cancel, 1879, "退出(ESC)", "pic\\ico\\exit.ico&退出服务器端程序上传", 40},
    };
    for (const Button &b : buttons) {
        host::placeButton(b.button, b.x, 1700, QString::fromUtf8(b.text), QString::fromUtf8(b.picture));
        b.button.setTabOrder(b.tabOrder);
    }
    // No row is selected yet, and cb_download_clicked gives no notice in that case, so the button
    // stays off until dw_1_clicked selects a row.
    cb_download.setEnabled(false);
    cb_cancel.setCancel(true);

    host::place(dw_1, QStringLiteral("dw_1"), 18, 100, 3643, 1516);
    dw_1.setDataObject(QStringLiteral("d_filetable"));
    dw_1.setTabOrder(50);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 32, 3689, 1624);
    gb_1.setFont(QStringLiteral("宋体"), 9, 400);
    host::place(gb_brjbxx, QStringLiteral("gb_brjbxx"), 0, 1652, 3689, 184);
    gb_brjbxx.setTabOrder(60);

    for (rt::Control *control : std::initializer_list<rt::Control *>{&cb_ok, &cb_download, &cb_retrieve, &cb_delete,
                                                                      &cb_restore, &cb_cancel, &dw_1, &gb_1,
                                                                      &gb_brjbxx})
        addControl(*control);
    // gb_1 covers the same area as the list and is added after it, so the list has to be raised to
    // stay in front of the group box.
    dw_1.widget()->raise();
}

void w_uploadprogram::open()
{
    setBackColor(host::gl_wincolor);
    const int li_count = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    // Columns are addressed by number from 1, as in "#1.Protect = 1", so the list becomes
    // read-only whatever columns d_filetable has. If the count is not a number, toInt gives 0 and
    // nothing is protected.
    for (int n = 1; n <= li_count; ++n)
        dw_1.modify(QStringLiteral("#") + QString::number(n) + QStringLiteral(".Protect = 1"));
    // The menu offers the window only where the rights grant it; a window
    // opened otherwise (by class name) lists, but changes nothing.
    ib_maychange = userMayOpen(QStringLiteral("w_uploadprogram"));
    // cb_download is left out because it changes nothing in the store. cb_restore may be on here
    // before a row is selected; its handler then asks for a selection.
    for (host::u_ownbtn *button : {&cb_ok, &cb_delete, &cb_restore})
        button->setEnabled(ib_maychange);
}

void w_uploadprogram::kfx_postopen()
{
    host::w_base::kfx_postopen();
    const WaitBox box(QStringLiteral("正在处理连接和检索，请稍后...."));
    setStatus(QStringLiteral("正在连接程序更新服务器并检索已上传文件，请稍后......"));
    if (host::updatetrans.of_isconnected()) {
        // The transaction has to be set before the first retrieve, and the later retrieve calls in
        // the click handlers rely on it as well.
        dw_1.of_settransobject(host::updatetrans);
        dw_1.retrieve();
        setStatus(QStringLiteral("连接程序更新服务器成功，请选择上传文件！"));
    } else {
        setStatus(QStringLiteral("连接程序更新服务器失败，无法上传文件！"));
        // Only the upload has to be switched off here. The list stays empty, so delete and restore
        // return at their row count check, and download is still disabled.
        cb_ok.setEnabled(false);
    }
}

// The reader has already shown its own failure when this gives false; upload() then adds its
// general message, so a bad file can produce two messages.
bool w_uploadprogram::wf_getfileinfo(const QString &as_filename, st_fileversion &ast_fileversion)
{
    return readVersionShowingFailure(as_filename, ast_fileversion);
}

// Disabling the buttons is not enough, because a script can still trigger their clicked event.
// Each handler that changes the store therefore asks here before it acts.
bool w_uploadprogram::refusedChange()
{
    if (ib_maychange)
        return false;
    error(QStringLiteral("\r\n您没有维护服务器端程序文件的权限！"));
    return true;
}

void w_uploadprogram::cb_ok_clicked()
{
    if (refusedChange())
        return;
    QString ls_path;
    QString ls_filename;
    // Any answer other than 1 means no file was chosen, and the click ends without a message or a
    // change of the status line.
    if (rt::getFileOpenName(QStringLiteral("选择文件"), ls_path, ls_filename, QStringLiteral("exe"),
                            QStringLiteral("Exe files (*.exe),*.exe"), QStringLiteral("D:\\"))
        != 1)
        return;
    if (ls_path.isEmpty()) {
        host::msg(QStringLiteral("提示"), QStringLiteral("请您先选择上传文件，然后再重试！"), 2, 1, 1);
        return;
    }
    upload(ls_path, ls_filename);
}

// Runs the checks from cheap to costly: version block, product name, file name, key, stored
// versions, and only then the file's content and signature. Each failure shows one reason and
// returns, and nothing is written before store().
void w_uploadprogram::upload(const QString &ls_path, const QString &ls_filename)
{
    st_fileversion lst_fileversion;
    if (!wf_getfileinfo(ls_path, lst_fileversion)) {
        error(QStringLiteral("无效的升级程序！"));
        return;
    }
    // The comparison is exact, so a program whose version block has no product name is refused
    // here too.
    if (lst_fileversion.productname != programfiles::kSystemName) {
        error(QStringLiteral("该程序不是正确的【") + programfiles::kSystemName + QStringLiteral("】升级程序！"));
        return;
    }
    // Every workstation writes the file under this name into its UPDATE folder.
    if (!programfiles::isPlainFileName(ls_filename)) {
        error(QStringLiteral("文件名【") + ls_filename + QStringLiteral("】不能作为程序文件名！"));
        return;
    }
    // The key is fetched before the database is asked or the file is read, since without it no
    // signature could be verified and the upload could not succeed.
    const QString ls_key = programsignature::installedPublicKey();
    if (ls_key.isEmpty()) {
        error(QStringLiteral("文件：") + ls_filename + QStringLiteral("上传失败！\r\n")
              + programsignature::refusal(programsignature::Proof::NoKey));
        return;
    }
    const QString ls_version = lst_fileversion.productversion;
    // A negative count means the query failed, and a positive one that a stored version is the
    // same or newer. Versions compare as text: with 1.9 stored, 1.10 is refused because "1" sorts
    // before "9" at the third character.
    const qint64 ll_count = programfiles::notOlderCount(host::updatetrans, programfiles::kSystemName, ls_filename, ls_version);
    if (ll_count < 0) {
        error(QStringLiteral("文件：") + ls_filename + QStringLiteral("上传失败！\r\n") + host::updatetrans.sqlErrText());
        return;
    }
    if (ll_count > 0) {
        error(QStringLiteral("当前上传的该版本【") + ls_version + QStringLiteral("】的升级程序不是最新的程序！"));
        return;
    }

    setStatus(QStringLiteral("正在上传文件，请稍候......"));
    // Relative paths resolve against the working directory, so it is set to the application's
    // folder again after the file dialog.
    rt::changeDirectory(host::gnv_app.is_apppath);
    const WaitBox box(QStringLiteral("系统正在上传文件，请稍候..."));
    QByteArray lb_file;
    QString ls_error;
    if (!readProgram(ls_path, lb_file, ls_error)) {
        error(ls_error);
        return;
    }
    QFile signatureFile(programsignature::signaturePath(ls_path));
    // At most 1024 bytes are read, and trimming keeps a trailing line break from spoiling the
    // signature. A signature file that cannot be opened leaves the text empty, which verify()
    // reports as a refusal.
    const QString ls_signature = signatureFile.open(QIODevice::ReadOnly)
                                     ? QString::fromLatin1(signatureFile.read(1024)).trimmed()
                                     : QString();
    // The check covers the bytes in lb_file, and the same buffer goes into the store. Reading the
    // file again for storing would allow it to differ from what was verified.
    const programsignature::Proof proof = programsignature::verify(lb_file, ls_signature, ls_key);
    if (proof != programsignature::Proof::Valid) {
        error(QStringLiteral("文件：") + ls_filename + QStringLiteral("上传失败！\r\n") + programsignature::refusal(proof));
        return;
    }
    const programfiles::Upload upload{programfiles::kSystemName, ls_filename, ls_version, lst_fileversion.comments, lb_file,
                                      ls_signature};
    if (!programfiles::store(host::updatetrans, upload, ls_error)) {
        error(QStringLiteral("文件：") + ls_filename + QStringLiteral("上传失败！\r\n") + ls_error);
        return;
    }
    setStatus(QStringLiteral("正在检索已上传文件，请稍后......"));
    dw_1.retrieve();
    setStatus(QStringLiteral("文件：") + ls_filename + QStringLiteral("上传成功！"));
}

bool w_uploadprogram::readProgram(const QString &ls_path, QByteArray &lb_file, QString &ls_error)
{
    // The length is taken first so that readInPieces can tell a complete read from a short one. A
    // negative length means the file could not be opened.
    const qint64 ll_length = rt::fileLength(ls_path);
    if (ll_length < 0) {
        ls_error = QStringLiteral("打开文件出错！");
        return false;
    }
    if (readInPieces(ls_path, ll_length, lb_file))
        return true;
    ls_error = QStringLiteral("文件：") + QFileInfo(ls_path).fileName()
               + QStringLiteral("上传失败！\r\n读取文件出错，没有读到完整的文件。");
    return false;
}

void w_uploadprogram::cb_retrieve_clicked()
{
    dw_1.retrieve();
}

// Keeps at most one row selected and sets the buttons to fit it. A click outside the rows arrives
// as a row below 1 and leaves both selection and buttons as they are.
void w_uploadprogram::dw_1_clicked(long row)
{
    if (row < 1)
        return;
    if (dw_1.isSelected(row)) {
        dw_1.selectRow(row, false);
        cb_download.setEnabled(false);
        cb_restore.setEnabled(false);
        return;
    }
    // Row 0 stands for all rows here, so the old selection is cleared before the new row is
    // marked. selectedFile() counts on there being a single one.
    dw_1.selectRow(0, false);
    dw_1.selectRow(row, true);
    cb_download.setEnabled(true);
    // Restoring makes sense only for a backup, so a current file enables download alone. The right
    // is tested again, because otherwise a click on a backup would undo the disabling done in
    // open().
    cb_restore.setEnabled(ib_maychange && dw_1.getItemString(row, QStringLiteral("filegroupid")) == programfiles::kBackup);
}

bool w_uploadprogram::selectedFile(programfiles::StoredFile &file) const
{
    const long ll_row = dw_1.getSelectedRow(0);
    if (ll_row < 1)
        return false;
    // The order of the values has to match the order of StoredFile's fields, as they are assigned
    // by position. The version belongs to the key, since one file name can be stored in several
    // versions.
    file = {dw_1.getItemString(ll_row, QStringLiteral("xtmc")), dw_1.getItemString(ll_row, QStringLiteral("filegroupid")),
                dw_1.getItemString(ll_row, QStringLiteral("filename")), dw_1.getItemString(ll_row, QStringLiteral("version"))};
    return true;
}

void w_uploadprogram::cb_delete_clicked()
{
    // The row count comes first, so an empty list ends the click silently, even for a user without
    // the right.
    if (dw_1.rowCount() < 1 || refusedChange())
        return;
    programfiles::StoredFile file;
    if (!selectedFile(file)) {
        host::msg(QStringLiteral("提示"), QStringLiteral("请先选择需要删除的程序文件！"), 2, 1, 1);
        return;
    }
    // The answer 2 is "no" and leaves the store untouched.
    if (host::msg(QStringLiteral("提示"), QStringLiteral("您确实要删除该程序文件吗？\r\n请慎重操作！"), 2, 2, 2) == 2)
        return;
    setStatus(QStringLiteral("正在删除文件，请稍后......"));
    const WaitBox box(QStringLiteral("系统正在删除文件，请稍候..."));
    QString ls_error;
    if (!programfiles::remove(host::updatetrans, file, ls_error)) {
        error(QStringLiteral("程序文件：") + file.filename + QStringLiteral("删除失败！\r\n") + ls_error);
        return;
    }
    // file holds its values apart from the list, so its name is still there for the status text
    // after the rows are read again.
    dw_1.retrieve();
    setStatus(QStringLiteral("程序文件：") + file.filename + QStringLiteral("删除成功！"));
}

void w_uploadprogram::cb_restore_clicked()
{
    if (dw_1.rowCount() < 1 || refusedChange())
        return;
    programfiles::StoredFile file;
    if (!selectedFile(file)) {
        host::msg(QStringLiteral("提示"), QStringLiteral("请先选择需要恢复的程序文件！"), 2, 1, 1);
        return;
    }
    if (host::msg(QStringLiteral("提示"), QStringLiteral("您确实要恢复该程序文件吗？\r\n请慎重操作！"), 2, 2, 2) == 2)
        return;
    setStatus(QStringLiteral("正在恢复文件，请稍后......"));
    const WaitBox box(QStringLiteral("系统正在恢复文件，请稍候..."));
    QString ls_error;
    // The restored backup becomes the current file and the current one a backup: with 1.0 in
    // backup and 1.1 current, 1.0 ends up current and 1.1 in backup. Both rows change, hence the
    // retrieve that follows.
    if (!programfiles::restore(host::updatetrans, file, ls_error)) {
        error(QStringLiteral("程序文件：") + file.filename + QStringLiteral("恢复失败！\r\n") + ls_error);
        return;
    }
    dw_1.retrieve();
    setStatus(QStringLiteral("程序文件：") + file.filename + QStringLiteral("恢复成功！"));
}

void w_uploadprogram::cb_download_clicked()
{
    programfiles::StoredFile file;
    if (!selectedFile(file))
        return;
    // Both values are suggestions that the dialog may replace. ls_path then names the target,
    // while the stored file is still identified by file.filename.
    QString ls_path = QStringLiteral("D:\\") + file.filename;
    QString ls_filename = file.filename;
    if (rt::getFileSaveName(QStringLiteral("选择文件"), ls_path, ls_filename, QStringLiteral("exe"),
                            QStringLiteral("Exe files (*.exe),*.exe"), QStringLiteral("D:\\"))
        != 1)
        return;
    setStatus(QStringLiteral("正在下载文件，请稍候......"));
    rt::changeDirectory(host::gnv_app.is_apppath);
    // The download runs in its own window once this click has ended; its
    // outcome is reported here when it has finished.
    // The parameter names the row: its version and the target, then its
    // system and file name, so that exactly this file is written there.
    rt::openWindow(QStringLiteral("w_downloadprogram"),
                   rt::OpenParm(file.version + QLatin1Char('^') + ls_path + QLatin1Char('^') + file.xtmc
                                + QLatin1Char('^') + file.filename));
    auto *download = qobject_cast<w_downloadprogram *>(rt::findWindow(QStringLiteral("w_downloadprogram")));
    // The cast gives null when no such window is found, and a window that did not stay open cannot
    // report a result, so both cases count as a failed download.
    if (!download || !download->isOpen()) {
        error(QStringLiteral("文件：") + ls_filename + QStringLiteral("下载失败！"));
        return;
    }
    // The user may close this window while the download runs. The guarded pointer then becomes
    // null, and the callback returns without touching a destroyed window.
    QPointer<w_uploadprogram> self(this);
    download->ion_finished = [self, ls_filename](bool ok, const QString &errorText) {
        if (!self)
            return;
        if (ok)
            self->setStatus(QStringLiteral("文件：") + ls_filename + QStringLiteral("下载成功！"));
        else
            error(QStringLiteral("文件：") + ls_filename + QStringLiteral("下载失败！\r\n") + errorText);
    };
}

} // namespace zivuz

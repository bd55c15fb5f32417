/*
 * Tests the download window against rows in the store, twice through the upload window's download
 * button and once by opening it directly. Downloads run from the event loop, so each test calls
 * processEvents() before it looks at texts, buttons and files. The services object supplies the
 * save dialog's answer and records started programs, while ends counts how often the application
 * was ended.
 */
#include "zivuz/upgrade/upgrade_testing.h"
#include "zivuz/upgrade/w_downloadprogram.h"
#include "zivuz/upgrade/w_uploadprogram.h"

#include "platform/runtime/windowregistry.h"

namespace zivuz {
namespace {

using testing::systemProgram;

class DownloadWindow : public testing::UpgradeTest
{
protected:
    void SetUp() override
    {
        UpgradeTest::SetUp();
        login.userid = QStringLiteral("0001");
    }
    // Equal versions must give equal bytes, because a written file is compared with a freshly
    // built program.
    QByteArray program(const char *version) { return testing::pe::program(systemProgram(QString::fromLatin1(version))); }

    w_uploadprogram *openUpload()
    {
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_uploadprogram")), 1);
        // Lets queued work of the window run before a test reads its list.
        QCoreApplication::processEvents();
        return qobject_cast<w_uploadprogram *>(rt::findWindow(QStringLiteral("w_uploadprogram")));
    }
    w_downloadprogram *download() const
    {
        return qobject_cast<w_downloadprogram *>(rt::findWindow(QStringLiteral("w_downloadprogram")));
    }
    QByteArray contentOf(const QString &path) const
    {
        QFile file(path);
        // The marker text tells a file that cannot be opened from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(DownloadWindow, WritesTheSelectedRowAndReportsWhenItHasFinished)
{
    // Two files of one version, and the same version of the other system:
    // only the selected row's file goes to the chosen path.
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    // Each extra row differs from the wanted one in one key, the file name here and the system in
    // the next. A query that dropped either condition would pick up a wrong row.
    storeRow(QStringLiteral("程序更新"), QStringLiteral("other.exe"), QStringLiteral("1.0.1"), "another file");
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), "the other system's",
             QStringLiteral("鹤汀协同平台"));
    // Subtracting 1 from an Oracle date goes back one day. With the two other rows older, the
    // wanted one is expected as row 1, which the assertion below confirms before it is clicked.
    run({"UPDATE filetable SET scrq = scrq - 1 WHERE filename = 'other.exe' OR xtmc = '鹤汀协同平台'"});
    w_uploadprogram *w = openUpload();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_1.getItemString(1, QStringLiteral("filename")), QStringLiteral("setup.exe"));
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, qint32(1), QString());
    const QString target = folder.filePath(QStringLiteral("mine.exe"));
    // The answer is queued before the click that asks for it. Its name differs from the stored
    // setup.exe, which shows that the chosen path wins.
    services.fileDialog.saveAnswers << rt::FileDialogAnswer{1, target, QStringLiteral("mine.exe")};
    w->cb_download.triggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    EXPECT_EQ(services.fileDialog.saveRequests[0].path, QStringLiteral("D:\\setup.exe"));
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("正在下载文件，请稍候......")); // not yet done
    QCoreApplication::processEvents();
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("文件：mine.exe下载成功！"));
    EXPECT_EQ(contentOf(target), program("1.0.1"));
    // Neither setup.exe nor other.exe may appear beside the chosen file.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.exe")}), QStringList({"mine.exe"}));
    w_downloadprogram *d = download();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->st_1.text(), QStringLiteral("程序下载已经完成！"));
    EXPECT_TRUE(d->cb_ok.enabled() && d->cb_cancel.enabled());

    // 立即打开: proven, started, and the program ends for it.
    d->cb_ok.triggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(services.programRunner.started.size(), 1);
    EXPECT_EQ(services.programRunner.started[0].program, target);
    EXPECT_EQ(ends, 1);
}

TEST_F(DownloadWindow, AStoredFileTheKeyDoesNotProveIsReportedAndNotWritten)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    QByteArray changed = program("1.0.1");
    // One byte changes and the length stays the same, so a comparison of sizes could not notice
    // it. Just the blob is updated; the row keeps the signature made for the old content.
    changed[0x10] = 'Z';
    ASSERT_EQ(host::updatetrans.updateBlob(QStringLiteral("UPDATEBLOB filetable SET source = :s"), {changed}), 0);
    ASSERT_EQ(host::updatetrans.commit(), 0);
    w_uploadprogram *w = openUpload();
    ASSERT_NE(w, nullptr);
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, qint32(1), QString());
    const QString target = folder.filePath(QStringLiteral("setup.exe"));
    services.fileDialog.saveAnswers << rt::FileDialogAnswer{1, target, QStringLiteral("setup.exe")};
    w->cb_download.triggerEvent(QStringLiteral("clicked"));
    QCoreApplication::processEvents();
    // The opener shows this text, built from the reason that finish() passed on.
    EXPECT_EQ(shownTexts(), QStringList({"错误|文件：setup.exe下载失败！\r\n程序文件的签名验证失败，文件可能已被篡改！"}));
    // Verification comes before writing, so not even a partial file is left.
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_NE(download(), nullptr);
    EXPECT_FALSE(download()->cb_ok.enabled());
    EXPECT_TRUE(download()->cb_cancel.enabled()); // the way out
}

TEST_F(DownloadWindow, AVersionWithoutFilesFinishesEmptyAndOpensNothing)
{
    const QString target = folder.filePath(QStringLiteral("setup.exe"));
    // The parameter has no system and no file name, so all files of version 9.9 of the running
    // system are asked for, and there are none.
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_downloadprogram"), rt::OpenParm(QStringLiteral("9.9^") + target)), 1);
    QCoreApplication::processEvents();
    w_downloadprogram *d = download();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->st_2.text(), QStringLiteral("下载文件大小约为：0M字节"));
    EXPECT_EQ(d->st_1.text(), QStringLiteral("程序下载已经完成！"));
    d->cb_ok.triggerEvent(QStringLiteral("clicked"));
    // Nothing was written to the target, so the check before the start reports it as missing.
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("错误|") + target + QStringLiteral("不存在！")}));
    EXPECT_TRUE(services.programRunner.started.isEmpty());
    // 退出 without the frame ends the program.
    d->cb_cancel.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(ends, 1);

    // The end of the application was merely counted, so the window is still there and has to be
    // closed before the next one is opened.
    d->close();
    QCoreApplication::processEvents();

    // An empty version closes the window at once: nothing is fetched.
    rt::openWindow(QStringLiteral("w_downloadprogram"), rt::OpenParm(QStringLiteral("^") + target));
    QCoreApplication::processEvents();
    // Either outcome is accepted: the window is gone, or it is still found but no longer open.
    EXPECT_TRUE(download() == nullptr || !download()->isOpen());
}

} // namespace
} // namespace zivuz

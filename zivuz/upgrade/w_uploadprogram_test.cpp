/*
 * Drives the upload window from outside: it is opened by class name, its buttons are pressed
 * through triggered events, and dialogs are answered from prepared lists. Results are checked in
 * three places, namely the messages shown, the window's controls and status line, and the rows of
 * filetable read by SQL. Rows are placed in the store before open(), because the window reads its
 * list while opening. The helpers that press buttons or read the list use w, so open() has to come
 * first in each test.
 */
#include "zivuz/upgrade/upgrade_testing.h"
#include "zivuz/upgrade/w_uploadprogram.h"

#include "platform/runtime/windowregistry.h"

namespace zivuz {
namespace {

using testing::systemProgram;

class UploadWindow : public testing::UpgradeTest
{
protected:
    void SetUp() override
    {
        UpgradeTest::SetUp();
        login.userid = QStringLiteral("0001"); // the administrator: his group holds m_uploadprogram
    }

    void open()
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_uploadprogram")), 1);
        // Pending events have to run before the checks, so that the connection and first retrieve
        // of kfx_postopen have happened when a test reads the status line or the rows.
        QCoreApplication::processEvents();
        w = qobject_cast<w_uploadprogram *>(rt::findWindow(QStringLiteral("w_uploadprogram")));
        ASSERT_NE(w, nullptr);
    }

    // Chooses the file in the open dialog and presses 上传.
    void upload(const QString &path, const QString &name)
    {
        // The 1 reports a chosen file. The answer has to be queued before the click, because the
        // handler asks the dialog while the event is being triggered.
        services.fileDialog.openAnswers << rt::FileDialogAnswer{1, path, name};
        w->cb_ok.triggerEvent(QStringLiteral("clicked"));
    }
    // writeFile puts a matching signature beside the program unless its third argument is false,
    // so the result passes every check that its version and product allow.
    QString signedProgram(const QString &name, const QString &version,
                          const QString &product = QStringLiteral("澜星医务平台"))
    {
        return writeFile(name, testing::pe::program(systemProgram(version, product)));
    }

    // Sorted by version as text and not by group, so a current file can stand before, between or
    // after its backups.
    QStringList stored() { return rows(QStringLiteral("SELECT filegroupid, filename, version FROM filetable "
                                                      "ORDER BY filename, version")); }
    // Takes the last message because a file without a readable version block can show the reader's
    // own message first. An empty text means that nothing was shown.
    QString lastMessage() const
    {
        return services.messageBox.shown.isEmpty() ? QString() : services.messageBox.shown.last().text;
    }
    // Gives the rows in the order the window shows them, unlike stored(), so it also fixes which
    // row number belongs to which version.
    QStringList listed() const
    {
        QStringList out;
        for (long row = 1; row <= w->dw_1.rowCount(); ++row)
            out << w->dw_1.getItemString(row, QStringLiteral("filegroupid")) + QLatin1Char('|')
                       + w->dw_1.getItemString(row, QStringLiteral("version"));
        return out;
    }

    w_uploadprogram *w = nullptr;
};

TEST_F(UploadWindow, OpensOnTheStoreOrSaysItCannotUpload)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("other.exe"), QStringLiteral("3.0"), "x",
             QStringLiteral("鹤汀协同平台"));
    open();
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("连接程序更新服务器成功，请选择上传文件！"));
    EXPECT_EQ(w->dw_1.rowCount(), 1); // every system's files
    EXPECT_TRUE(w->cb_ok.enabled());
    EXPECT_FALSE(w->cb_download.enabled());
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("xtmc.Protect")), QStringLiteral("1"));
    // The first window is closed and its events are run before the same class name is opened
    // again, so that findWindow gives the second one.
    w->close();
    QCoreApplication::processEvents();

    // Without a connection the list is never retrieved, so the row count is 0 although filetable
    // still holds the row.
    host::updatetrans.of_disconnect();
    open();
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("连接程序更新服务器失败，无法上传文件！"));
    EXPECT_FALSE(w->cb_ok.enabled());
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

TEST_F(UploadWindow, StoresOnlyAVersionNewerAsTextAndKeepsFive)
{
    open();
    struct Step
    {
        const char *version;
        const char *message; // empty: stored
    };
    const Step steps[] = {
        {"1.1", ""},   // the first upload: nothing moves to the backups
        {"1.1", "当前上传的该版本【1.1】的升级程序不是最新的程序！"}, // the same version
        {"1.0", "当前上传的该版本【1.0】的升级程序不是最新的程序！"}, // an older one
        {"1.9", ""},
        {"1.10", "当前上传的该版本【1.10】的升级程序不是最新的程序！"}, // newer as a number, older as text
        {"2.0", ""},
        {"2.1", ""},
        {"2.2", ""},
        {"2.3", ""},   // the sixth version: the smallest text, 1.1, goes
    };
    for (const Step &s : steps) {
        // Cleared for each step, as a successful upload shows no message and the last refusal
        // would otherwise be read again.
        services.messageBox.shown.clear();
        upload(signedProgram(QStringLiteral("setup.exe"), QString::fromLatin1(s.version)), QStringLiteral("setup.exe"));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(s.message)) << s.version;
        if (!*s.message) {
            EXPECT_EQ(w->gb_1.text(), QStringLiteral("文件：setup.exe上传成功！")) << s.version;
        }
    }
    // After 2.2 the store holds 1.1, 1.9, 2.0, 2.1 and 2.2. Uploading 2.3 moves 2.2 to the backups
    // and makes six, so 1.1 is dropped and four backups remain beside the current file.
    EXPECT_EQ(stored(), QStringList({"程序备份|setup.exe|1.9", "程序备份|setup.exe|2.0", "程序备份|setup.exe|2.1",
                                     "程序备份|setup.exe|2.2", "程序更新|setup.exe|2.3"}));
    EXPECT_EQ(listed().size(), 5);
    const QByteArray newest = testing::pe::program(systemProgram(QStringLiteral("2.3")));
    QByteArray source;
    ASSERT_EQ(host::updatetrans.selectBlob(QStringLiteral("SELECTBLOB source INTO :s FROM filetable WHERE version = '2.3'"),
                                           &source),
              0);
    EXPECT_EQ(source, newest);
    // Signing the same bytes with the same key has to give the same text again, or the stored
    // signature could not be compared with a fresh one.
    EXPECT_EQ(rows(QStringLiteral("SELECT remark, filesize, signature FROM filetable WHERE version = '2.3'")),
              QStringList({QStringLiteral("急诊信息系统|%1|%2").arg(newest.size())
                               .arg(programsignature::sign(newest, keys.secretKey))}));
}

TEST_F(UploadWindow, RefusesAFileThatIsNotThisSystemsSignedProgram)
{
    open();
    const QByteArray program = testing::pe::program(systemProgram(QStringLiteral("1.0")));
    QByteArray tampered = program;
    // Flipping one bit is certain to change the byte. The version block stays readable, so the
    // file passes the product check and is refused for its signature alone.
    tampered[0x10] = char(tampered[0x10] ^ 0x20); // a byte the version block does not use
    const QString tamperedPath = writeFile(QStringLiteral("tampered.exe"), program);
    writeFile(QStringLiteral("tampered.exe"), tampered, false); // the original's signature stays beside it
    testing::PeVersion noProduct = systemProgram(QStringLiteral("1.0"));
    // Removes only the product name and leaves the rest of the version block, so the refusal comes
    // from the name comparison and not from an unreadable file.
    noProduct.texts.removeIf([](const auto &t) { return t.first == QLatin1String("ProductName"); });
    struct Case
    {
        const char *what;
        QString path;
        QString name;
        const char *message;
    };
    // Each file fails at one check and passes those before it; a..exe, for example, carries a
    // valid signature, so its name is the only reason left. The expected message shows which check
    // stopped it.
    const Case cases[] = {
        {"a data file", writeFile(QStringLiteral("data.exe"), "data"), QStringLiteral("data.exe"), "无效的升级程序！"},
        {"the other system's program", signedProgram(QStringLiteral("ht.exe"), QStringLiteral("1.0"),
                                                     QStringLiteral("鹤汀协同平台")),
         QStringLiteral("ht.exe"), "该程序不是正确的【澜星医务平台】升级程序！"},
        {"a program without a product name", writeFile(QStringLiteral("np.exe"), testing::pe::program(noProduct)),
         QStringLiteral("np.exe"), "该程序不是正确的【澜星医务平台】升级程序！"},
        {"an unsigned program", writeFile(QStringLiteral("unsigned.exe"), program, false),
         QStringLiteral("unsigned.exe"), "文件：unsigned.exe上传失败！\r\n程序文件没有签名！"},
        {"a changed byte", tamperedPath, QStringLiteral("tampered.exe"),
         "文件：tampered.exe上传失败！\r\n程序文件的签名验证失败，文件可能已被篡改！"},
        {"a name with ..", signedProgram(QStringLiteral("a..exe"), QStringLiteral("1.0")), QStringLiteral("a..exe"),
         "文件名【a..exe】不能作为程序文件名！"},
    };
    for (const Case &c : cases) {
        services.messageBox.shown.clear();
        upload(c.path, c.name);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.what;
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(w->gb_1.text().endsWith(QStringLiteral("上传成功！")));

    // Without a key nothing is stored, whatever its signature.
    configure(QString());
    services.messageBox.shown.clear();
    upload(signedProgram(QStringLiteral("setup.exe"), QStringLiteral("1.0")), QStringLiteral("setup.exe"));
    EXPECT_EQ(lastMessage(), QStringLiteral("文件：setup.exe上传失败！\r\n"
                                            "本机没有配置程序签名公钥（upgrade_public_key），无法验证程序文件！"));
    EXPECT_TRUE(stored().isEmpty());

    // A cancelled dialog changes nothing, not even the status line.
    services.messageBox.shown.clear();
    // No dialog answer is queued this time, so the dialog does not report a chosen file and the
    // handler returns before its first check.
    w->cb_ok.triggerEvent(QStringLiteral("clicked"));
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

TEST_F(UploadWindow, AFailedStatementStoresNothingAndMovesNothing)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0"), "x");
    open();
    // A version of 21 characters: the insert fails after the stored version
    // was moved to the backups, and the move is undone with it.
    const QString version = QStringLiteral("2") + QStringLiteral(".0").repeated(10);
    upload(signedProgram(QStringLiteral("setup.exe"), version), QStringLiteral("setup.exe"));
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("文件：setup.exe上传失败！\r\nORA-")))
        << lastMessage().toStdString();
    EXPECT_EQ(stored(), QStringList({"程序更新|setup.exe|1.0"}));
    // The status line still shows the running upload, because a failed store() returns before the
    // text is set again.
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("正在上传文件，请稍候......"));
    EXPECT_EQ(w->dw_1.rowCount(), 1);
}

TEST_F(UploadWindow, TheListSelectsOneRowAndDeletesOrRestoresIt)
{
    storeRow(QStringLiteral("程序备份"), QStringLiteral("setup.exe"), QStringLiteral("1.0"), "a");
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.1"), "b");
    // A transfer log row for the current version, so that the last check can show that neither
    // restoring nor deleting removes it.
    run({"INSERT INTO filetranslog (jlxh, xtmc, filegroupid, filename, version) "
         "VALUES (1, '澜星医务平台', '程序更新', 'setup.exe', '1.1')"});
    // Dates the backup one day earlier, which settles the order used below: row 1 is the current
    // 1.1 and row 2 the backup 1.0.
    run({"UPDATE filetable SET scrq = scrq - 1 WHERE version = '1.0'"});
    open();
    ASSERT_EQ(listed(), QStringList({"程序更新|1.1", "程序备份|1.0"}));

    // Nothing selected: the notices.
    w->cb_delete.triggerEvent(QStringLiteral("clicked"));
    w->cb_restore.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(shownTexts(), QStringList({"提示|请先选择需要删除的程序文件！", "提示|请先选择需要恢复的程序文件！"}));

    struct Click
    {
        long row;
        bool selected, download, restore;
    };
    // The steps build on each other. Row 0 finds both buttons off after the unselecting click and
    // must leave them so, and the last click selects the backup again for the restore that
    // follows.
    const Click clicks[] = {
        {1, true, true, false},  // the current file: download, no restore
        {2, true, true, true},   // a backup: both
        {2, false, false, false}, // the selected row again: unselected
        {0, false, false, false}, // outside the rows: nothing changes
        {2, true, true, true},
    };
    for (const Click &c : clicks) {
        w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, qint32(c.row), QString());
        // Row 0 is no row of the list, so only the buttons are checked for it.
        if (c.row > 0) {
            EXPECT_EQ(w->dw_1.isSelected(c.row), c.selected) << c.row;
        }
        EXPECT_EQ(w->cb_download.enabled(), c.download) << c.row;
        EXPECT_EQ(w->cb_restore.enabled(), c.restore) << c.row;
    }

    services.messageBox.shown.clear();
    // The refusal comes first on purpose: the store must be unchanged after it, and the selection
    // must survive it for the second press.
    services.messageBox.answers = {2}; // no
    w->cb_restore.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(shownTexts(), QStringList({"提示|您确实要恢复该程序文件吗？\r\n请慎重操作！"}));
    EXPECT_EQ(stored(), QStringList({"程序备份|setup.exe|1.0", "程序更新|setup.exe|1.1"}));

    services.messageBox.answers = {1};
    w->cb_restore.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("程序文件：setup.exe恢复成功！"));
    // The versions keep their places in the sorted result while their groups are exchanged, so the
    // restore swaps the two rows' roles and loses neither.
    EXPECT_EQ(stored(), QStringList({"程序更新|setup.exe|1.0", "程序备份|setup.exe|1.1"}));

    // The restore has retrieved the list again, so a row is selected anew before deleting. Only
    // the number of remaining rows is checked.
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, qint32(2), QString());
    services.messageBox.answers = {1};
    w->cb_delete.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("程序文件：setup.exe删除成功！"));
    EXPECT_EQ(stored().size(), 1);
    // The transfer log keeps the fetches of what was deleted or restored.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM filetranslog")), QStringList({"1"}));
}

TEST_F(UploadWindow, AUserWithoutTheRightListsButChangesNothing)
{
    storeRow(QStringLiteral("程序备份"), QStringLiteral("setup.exe"), QStringLiteral("1.0"), "a");
    // Set before open(), because the window works out the right while opening and keeps it in
    // ib_maychange.
    login.userid = QStringLiteral("0002");
    open();
    EXPECT_EQ(w->dw_1.rowCount(), 1);
    for (host::u_ownbtn *button : {&w->cb_ok, &w->cb_delete, &w->cb_restore})
        EXPECT_FALSE(button->enabled());
    // The row is a backup, which would enable restore for a permitted user, so the button staying
    // off is due to the missing right alone.
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, qint32(1), QString());
    EXPECT_FALSE(w->cb_restore.enabled());
    EXPECT_TRUE(w->cb_download.enabled());
    // A press that reaches the buttons anyway (a script) is refused.
    services.messageBox.answers = {1, 1, 1};
    for (host::u_ownbtn *button : {&w->cb_ok, &w->cb_delete, &w->cb_restore})
        button->triggerEvent(QStringLiteral("clicked"));
    // Three presses give three messages, one refusal each, so no handler went on to ask for a
    // confirmation.
    EXPECT_EQ(services.messageBox.shown.size(), 3);
    EXPECT_EQ(stored(), QStringList({"程序备份|setup.exe|1.0"}));
}

} // namespace
} // namespace zivuz

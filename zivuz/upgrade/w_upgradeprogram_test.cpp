/*
 * Drives the upgrade window from download to program start. Opening it fetches the stored files
 * into the update folder and logs each one; the timer then counts down to a press of the update
 * button, which checks the file again before starting it. Rows, signing key, free space and
 * network card address therefore have to be set before open(), while anything meant to spoil a
 * finished download comes after it. Results are read from the folder, the log table, the window's
 * labels, the started programs and ends, the count of program ends.
 */
#include "zivuz/upgrade/upgrade_testing.h"
#include "zivuz/upgrade/w_upgradeprogram.h"

#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {
namespace {

using testing::systemProgram;

class UpgradeWindow : public testing::UpgradeTest
{
protected:
    // The card address, the free space and the fixed clock are the values the download goes by:
    // which recent fetches are its own, whether a file fits, and what time is logged. Tests that
    // need a refusal change one of them afterwards.
    void SetUp() override
    {
        UpgradeTest::SetUp();
        login.userid = QStringLiteral("0001");
        host::gs_nicaddress = QStringLiteral("AABBCCDDEEFF");
        host::gnv_app.ir_diskfreespace = 1e12;
        run({"ALTER SYSTEM SET CLOCK = 'FIXED 2026-12-26 10:00:00'"});
        // Both connections are made anew only after the login and the clock are set.
        host::sqlca.of_disconnect();
        connect(host::sqlca);
        host::updatetrans.of_disconnect();
        connect(host::updatetrans);
        // A failed log insert shows the database-error dialog: noted, closed.
        rt::testing::whenOpened(QStringLiteral("w_dberror"), [this](rt::Window &dialog) {
            // The dialog's record travels in the message object. If it is missing or of another
            // type, an empty text is noted, so dbErrors still shows that an error came up.
            const auto *record = rt::message().PowerObjectParm.object<host::n_tpn_dberrorattrib>();
            dbErrors << (record ? record->is_sqlerrtext : QString());
            dialog.close();
        });
    }

    // Tests call this again to work out expected sizes, so one version has to give the same length
    // each time.
    QByteArray program(const char *version) { return testing::pe::program(systemProgram(QString::fromLatin1(version))); }

    void open()
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_upgradeprogram")), 1);
        w = qobject_cast<w_upgradeprogram *>(rt::findWindow(QStringLiteral("w_upgradeprogram")));
        ASSERT_NE(w, nullptr);
        // Runs whatever opening queued, so that a test can look at the files and the log right
        // after open().
        QCoreApplication::processEvents();
    }
    // Raises the timer event directly, so a minute of countdown needs no waiting and the database
    // clock stays where it is.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            w->triggerEvent(QStringLiteral("timer"));
    }
    // Ordered by jlxh, the rows show the order in which the files were fetched, which the sorted
    // folder listing of written() cannot.
    QStringList logged()
    {
        return rows(QStringLiteral("SELECT xtxh, xtmc, yhdm, operation, czsj, nicaddress, filegroupid, filename, "
                                   "filesize, version FROM filetranslog ORDER BY jlxh"));
    }
    QStringList written() const { return QDir(updateFolder()).entryList(QDir::Files, QDir::Name); }

    QPointer<w_upgradeprogram> w;
    QStringList dbErrors;
};

TEST_F(UpgradeWindow, FetchesTheDifferingCurrentFilesInNameOrderAndLogsEach)
{
    // Stored out of order, b.exe before a.exe, to show that the fetch goes by name. The other
    // three must stay out: c.exe is in another group, d.exe carries version 1.0.0, and e.exe
    // belongs to another system.
    storeRow(QStringLiteral("程序更新"), QStringLiteral("b.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    storeRow(QStringLiteral("程序更新"), QStringLiteral("a.exe"), QStringLiteral("1.0.2"), program("1.0.2"));
    storeRow(QStringLiteral("程序备份"), QStringLiteral("c.exe"), QStringLiteral("0.9"), program("0.9"));
    storeRow(QStringLiteral("程序更新"), QStringLiteral("d.exe"), QStringLiteral("1.0.0"), program("1.0.0"));
    storeRow(QStringLiteral("程序更新"), QStringLiteral("e.exe"), QStringLiteral("2.0"), program("2.0"),
             QStringLiteral("鹤汀协同平台"));
    open();
    EXPECT_EQ(written(), QStringList({"a.exe", "b.exe"}));
    // The group name appears twice in each row, as operation and as filegroupid. The size is the
    // length of the stored program.
    EXPECT_EQ(logged(), QStringList({"1|澜星医务平台|0001|程序更新|D:2026-12-26 10:00:00|AABBCCDDEEFF|程序更新|a.exe|"
                                     + QString::number(program("1.0.2").size()) + "|1.0.2",
                                     "1|澜星医务平台|0001|程序更新|D:2026-12-26 10:00:00|AABBCCDDEEFF|程序更新|b.exe|"
                                     + QString::number(program("1.0.1").size()) + "|1.0.1"}));
    EXPECT_EQ(w->is_filename, QStringLiteral("b.exe")); // the last of the name order runs
    EXPECT_TRUE(w->st_1.text().startsWith(QStringLiteral("程序下载已经完成")));
    EXPECT_TRUE(w->st_1.text().contains(QStringLiteral("b.exe")));
    EXPECT_EQ(w->st_2.text(), QStringLiteral("系统将在60秒后自动退出，请及时处理您手头的工作，并将尚未保存的数据进行保存！"));
    EXPECT_TRUE(w->cb_ok.enabled() && w->cb_cancel.enabled() && w->timerRunning());
    // The bar is back at 0 after the download, because the countdown uses it next.
    EXPECT_EQ(w->hpb_1.position(), 0);
}

TEST_F(UpgradeWindow, TheCountDownPressesUpdateOnceAndStops)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    open();
    struct Tick
    {
        int ticks;           // in all so far
        const char *left;    // st_3
        int bar;
    };
    // The bar shows the elapsed share of 60 seconds, rounded: 1 tick is 1.67 percent and shows 2,
    // 30 ticks show 50, 60 show 100.
    const Tick ticks[] = {{1, "最后倒计时：还剩59秒", 2}, {30, "最后倒计时：还剩30秒", 50}, {60, "最后倒计时：还剩0秒", 100}};
    int done = 0;
    for (const Tick &t : ticks) {
        // Ticks are given as totals, so only the difference is sent: 1, then 29, then 30.
        tick(t.ticks - done);
        done = t.ticks;
        EXPECT_EQ(w->st_3.text(), QString::fromUtf8(t.left)) << t.ticks;
        EXPECT_EQ(w->hpb_1.position(), t.bar) << t.ticks;
        // Even with 0 seconds left nothing has ended; that takes one more tick.
        EXPECT_EQ(ends, 0);
    }
    tick(1); // the sixty-first presses 立即更新: checked, started, the program ends
    EXPECT_FALSE(w->timerRunning());
    ASSERT_EQ(services.programRunner.started.size(), 1);
    EXPECT_EQ(services.programRunner.started[0].program, updateFolder() + QStringLiteral("/setup.exe"));
    EXPECT_TRUE(services.programRunner.started[0].arguments.isEmpty());
    EXPECT_EQ(ends, 1);
}

TEST_F(UpgradeWindow, NothingRunsThatTheKeyDoesNotProve)
{
    struct Case
    {
        const char *what;
        std::function<void()> spoil; // after the download
        const char *message;         // the check's refusal, at the start
    };
    // Every case lets the download succeed and changes something afterwards, so the refusal comes
    // from the check made at the start of the program, not from the one made while fetching.
    const Case cases[] = {
        {"a byte changed on disk", [this] {
             // One overwritten byte leaves the length alone, so only the signature can tell. The
             // file is flushed and closed when f leaves scope, before the button is pressed.
             QFile f(updateFolder() + QStringLiteral("/setup.exe"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(0x10);
             f.write("X");
         }, "文件：setup.exe不能运行：程序文件的签名验证失败，文件可能已被篡改！"},
        {"a file cut short", [this] {
             // Here the sizes differ, and the message about the size comes up rather than the one
             // about the signature.
             QFile f(updateFolder() + QStringLiteral("/setup.exe"));
             ASSERT_TRUE(f.resize(100));
         }, "的大小（100字节）与服务器端记录的大小"},
        {"no key configured", [this] { configure(QString()); },
         "本机没有配置程序签名公钥（upgrade_public_key），无法验证程序文件！"},
        {"the file gone", [this] { QFile::remove(updateFolder() + QStringLiteral("/setup.exe")); },
         "/UPDATE/setup.exe不存在！"},
    };
    for (const Case &c : cases) {
        // Puts the key back, since the case without a key removes it and the next download needs
        // it.
        configure(keys.publicKey);
        host::gs_nicaddress = QStringLiteral("AABBCCDDEEFF");
        // Each case fetches anew: no recent fetch of this card is logged.
        run({"DELETE FROM filetable", "DELETE FROM filetranslog"});
        storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
        open();
        c.spoil();
        // Drops anything shown so far, so that the last message belongs to the press.
        services.messageBox.shown.clear();
        w->cb_ok.triggerEvent(QStringLiteral("clicked"));
        ASSERT_FALSE(services.messageBox.shown.isEmpty()) << c.what;
        EXPECT_TRUE(services.messageBox.shown.last().text.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << services.messageBox.shown.last().text.toStdString();
        EXPECT_TRUE(services.programRunner.started.isEmpty()) << c.what;
        EXPECT_EQ(ends, 0) << c.what;
        // A refused start neither ends the program nor closes the window.
        EXPECT_TRUE(w->isOpen()) << c.what;
        EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join(QLatin1Char(' ')).toStdString();
        w->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(UpgradeWindow, AStoredFileTheKeyDoesNotProveIsNotEvenWritten)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    QByteArray other = program("1.0.1");
    // Changes a byte without changing the length, so the stored size still fits and the signature
    // is what fails.
    other[0x10] = 'Z';
    // The update has no condition; it relies on setup.exe being the only row stored. The commit
    // makes the change visible to other connections.
    ASSERT_EQ(host::updatetrans.updateBlob(QStringLiteral("UPDATEBLOB filetable SET source = :s"), {other}), 0);
    ASSERT_EQ(host::updatetrans.commit(), 0);
    open();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(logged().isEmpty());
    // The text says the file cannot be updated, not that it cannot be run: the check fails before
    // anything reaches the disk.
    EXPECT_EQ(w->st_3.text(),
              QStringLiteral("文件：setup.exe不能更新：程序文件的签名验证失败，文件可能已被篡改！"));
    EXPECT_FALSE(w->cb_ok.enabled());
    EXPECT_TRUE(w->cb_cancel.enabled()); // the way out
    EXPECT_FALSE(w->timerRunning());
}

TEST_F(UpgradeWindow, WithoutAKeyNothingIsWrittenOrRun)
{
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    // The key is taken away before opening, so the fetch itself is refused;
    // NothingRunsThatTheKeyDoesNotProve takes it away after the download.
    configure(QString());
    open();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(w->st_3.text(), QStringLiteral("文件：setup.exe不能更新：本机没有配置程序签名公钥（upgrade_public_key），"
                                             "无法验证程序文件！"));
    EXPECT_FALSE(w->cb_ok.enabled());
    EXPECT_TRUE(w->cb_cancel.enabled());
    EXPECT_TRUE(services.programRunner.started.isEmpty());
}

TEST_F(UpgradeWindow, SkipsAFileThisCardFetchedInTheLastHalfHour)
{
    struct Case
    {
        const char *what;
        const char *loggedAt;
        const char *nic;
        bool update;  // gb_update
        bool skipped;
    };
    // Against the clock at 10:00, a fetch at 09:31 is 29 minutes old and one at 09:29 is 31. Only
    // a recent fetch by the same card, with no upgrade under way, makes the window skip.
    const Case cases[] = {
        {"29 minutes ago, this card", "2026-12-26 09:31:00", "AABBCCDDEEFF", false, true},
        {"31 minutes ago, this card", "2026-12-26 09:29:00", "AABBCCDDEEFF", false, false},
        {"29 minutes ago, another card", "2026-12-26 09:31:00", "001122334455", false, false},
        {"29 minutes ago, an upgrade under way", "2026-12-26 09:31:00", "AABBCCDDEEFF", true, false},
    };
    for (const Case &c : cases) {
        run({"DELETE FROM filetable", "DELETE FROM filetranslog"});
        // The test counts by version, not by file: only a.exe is on disk.
        QDir(updateFolder()).removeRecursively();
        QDir().mkpath(updateFolder());
        storeRow(QStringLiteral("程序更新"), QStringLiteral("a.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
        storeRow(QStringLiteral("程序更新"), QStringLiteral("b.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
        writeFile(QStringLiteral("program/UPDATE/a.exe"), "an earlier fetch", false);
        // This row names no file, only system, group, version and card, so it fits a.exe and b.exe
        // alike. b.exe is fetched all the same because it is not on disk. Number 100 lets the
        // query below leave this row out.
        run({QStringLiteral("INSERT INTO filetranslog (jlxh, xtmc, filegroupid, version, nicaddress, czsj) VALUES "
                            "(100, '澜星医务平台', '程序更新', '1.0.1', '%1', TO_DATE('%2', 'yyyy-mm-dd hh24:mi:ss'))")
                 .arg(QLatin1String(c.nic), QLatin1String(c.loggedAt))});
        host::gb_update = c.update;
        open();
        const QStringList log = rows(QStringLiteral("SELECT filename FROM filetranslog WHERE jlxh <> 100 ORDER BY jlxh"));
        EXPECT_EQ(log, c.skipped ? QStringList({"b.exe"}) : QStringList({"a.exe", "b.exe"})) << c.what;
        EXPECT_TRUE(dbErrors.isEmpty()) << dbErrors.join(QLatin1Char(' ')).toStdString();
        if (c.skipped) {
            // The skipped a.exe still counts in the total of 2, while b.exe is numbered as the
            // first download.
            EXPECT_TRUE(w->st_3.text().startsWith(QStringLiteral("共有2个文件 正在下载第1个文件 总下载进度："))) << c.what;
        }
        EXPECT_EQ(w->is_filename, QStringLiteral("b.exe")) << c.what;
        w->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(host::gb_update) << c.what; // every close ends the upgrade
    }
}

TEST_F(UpgradeWindow, StopsWithAWayOutWhereItCannotGoOn)
{
    // One stored file serves both halves: neither run gets as far as logging a fetch, so the
    // second is not skipped as a recent one.
    storeRow(QStringLiteral("程序更新"), QStringLiteral("setup.exe"), QStringLiteral("1.0.1"), program("1.0.1"));
    const qint64 size = program("1.0.1").size();
    host::gnv_app.ir_diskfreespace = double(size); // equal counts as too little
    open();
    EXPECT_TRUE(w->st_3.text().endsWith(QStringLiteral("空间不足，请先整理磁盘以便腾出空间来存放下载的程序！")));
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(w->cb_cancel.enabled());
    EXPECT_FALSE(w->cb_ok.enabled());
    w->close();
    QCoreApplication::processEvents();

    host::gnv_app.ir_diskfreespace = 1e12;
    // There is space enough now, but no folder to write into, so the write itself fails and no
    // fetch is logged.
    QDir(updateFolder()).removeRecursively();
    open();
    EXPECT_EQ(w->st_3.text(), QStringLiteral("写入文件") + updateFolder() + QStringLiteral("/setup.exe出错！"));
    EXPECT_TRUE(w->cb_cancel.enabled());
    EXPECT_TRUE(logged().isEmpty());

    // 稍后更新 before the frame exists ends the program.
    w->cb_cancel.triggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(ends, 1);
}

TEST_F(UpgradeWindow, ABaseNameIsTheOnlyNameAFileIsWrittenUnder)
{
    // Covers both kinds of slash, the bare parent name, and a..b.exe, which has no separator and
    // is refused for its two dots in a row.
    for (const char *name : {"../evil.exe", "sub/setup.exe", "..\\setup.exe", "..", "a..b.exe"}) {
        run({"DELETE FROM filetable"});
        storeRow(QStringLiteral("程序更新"), QString::fromLatin1(name), QStringLiteral("1.0.1"), program("1.0.1"));
        open();
        EXPECT_TRUE(w->st_3.text().contains(QStringLiteral("不能作为程序文件名"))) << name;
        EXPECT_TRUE(written().isEmpty()) << name;
        // written() lists the update folder only; this looks one level up, where ../evil.exe would
        // land.
        EXPECT_FALSE(QFile::exists(host::gnv_app.is_apppath + QStringLiteral("/evil.exe"))) << name;
        EXPECT_TRUE(logged().isEmpty()) << name;
        w->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(UpgradeWindow, NothingToFetchCountsDownToAMissingFile)
{
    open();
    EXPECT_TRUE(w->st_2.text().startsWith(QStringLiteral("系统将在60秒后")));
    tick(61);
    // With no file fetched the name stays empty, so the path ends at the slash. The sixty-first
    // tick presses the update button, which reports that path as missing and stops the timer.
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("错误|") + updateFolder() + QStringLiteral("/不存在！")}));
    EXPECT_FALSE(w->timerRunning());
    // With the frame open, 稍后更新 closes only the window.
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    w->cb_cancel.triggerEvent(QStringLiteral("clicked"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isOpen());
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace zivuz

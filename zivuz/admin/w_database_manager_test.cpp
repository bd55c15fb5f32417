/*
 * Drives the table maintenance window through its own controls and compares what it leaves behind
 * in the dictionary, in tableinfo and in the message boxes. SetUp pins the clock and seeds
 * tableinfo and a small table before a window exists, because opening the sheet already brings
 * tableinfo into step with the dictionary. openManager then sets the shared pointer on which the
 * list helpers work. The second fixture adds a temporary folder with a parameter file, hands a
 * backup command to the application configuration and starts it from the window, so its tests
 * cover the way from the button to the dump file.
 */
#include "zivuz/admin/admin_testing.h"
#include "zivuz/admin/w_database_manager.h"

#include "platform/datawindow/editstyle.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/oracle/server.h"
#include "zivuz/dialogs/w_dberror.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace zivuz {
namespace {

// The pointer w stays null until openManager has run, so listed, rowOf and tickOnly may be called
// only after it.
class TableManager : public testing::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // The stamps that counting and analysing store are compared to the second, so the clock
        // has to stand still before the window does any work.
        fixClock("2026-12-26 10:00:00");
        // Left behind by a dropped table, under two system numbers.
        run({"INSERT INTO tableinfo (table_id, xtxh) VALUES ('GONE', 1)",
             "INSERT INTO tableinfo (table_id, xtxh) VALUES ('GONE', 2)",
             "CREATE TABLE ksdmb (ksdm VARCHAR2(10), ksmc VARCHAR2(50))",
             "COMMENT ON TABLE ksdmb IS '科室代码表'",
             "INSERT INTO ksdmb VALUES ('NK', '内科')",
             "INSERT INTO ksdmb VALUES ('WK', '外科')"});
    }

    w_database_manager *openManager()
    {
        w = openSheet<w_database_manager>("w_database_manager");
        EXPECT_NE(w, nullptr);
        return w;
    }

    QStringList listed() const
    {
        // Rows of the list are numbered from 1, hence the loop up to and including rowCount, while
        // the string list it fills starts at 0.
        QStringList out;
        for (long row = 1; row <= w->dw_1.rowCount(); ++row)
            out << w->dw_1.getItemString(row, QStringLiteral("table_id"));
        return out;
    }

    // indexOf answers -1 for a missing name, so adding one gives either a row number or 0: the
    // third name becomes row 3, an unlisted one becomes 0. The comparison heeds case, so names are
    // passed in upper case as the dictionary holds them.
    long rowOf(const char *table) const { return long(listed().indexOf(QLatin1String(table))) + 1; }

    // Leaves only these tables ticked.
    void tickOnly(const QStringList &tables)
    {
        // Both values are written, because the window opens with every row ticked and a row left
        // alone would stay in the run. An empty list of tables clears all ticks, and a name that
        // is not listed has no effect.
        for (long row = 1; row <= w->dw_1.rowCount(); ++row)
            w->dw_1.setItem(row, QStringLiteral("flag"),
                            rt::Value(tables.contains(w->dw_1.getItemString(row, QStringLiteral("table_id"))) ? 1 : 0));
    }

    // How long a write waits for another session's lock.
    void setBusyTimeout(int ms)
    {
        sqlite3 *db = nullptr;
        oracle::Error error;
        // The setting goes in over a connection of its own, apart from the session that the window
        // uses.
        ASSERT_TRUE(oracle::Server::open(server.path, db, error));
        sqlite3_exec(db, QStringLiteral("INSERT OR REPLACE INTO ora_settings VALUES ('busy_timeout_ms', '%1')")
                             .arg(ms).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // The session is closed and made anew so that it starts with the setting in place. For
        // that reason the timeout is set before the window is opened.
        host::sqlca.of_disconnect();
        connect(host::sqlca);
    }

    w_database_manager *w = nullptr;
};

TEST_F(TableManager, OpensInStepWithTheDictionaryAllTicked)
{
    openManager();
    EXPECT_EQ(w->title(), QStringLiteral("数据库维护"));
    // The expected names are read from the dictionary, so a table added to the schema does not
    // break the test.
    QStringList expected = rows("SELECT table_name FROM user_tables ORDER BY table_name");
    // Never counted: the empty counts come first, then by name.
    EXPECT_EQ(listed(), expected);
    // Both seeded rows must be gone, which shows that the clearing does not stop at one system
    // number.
    EXPECT_TRUE(rows("SELECT xtxh FROM tableinfo WHERE table_id = 'GONE'").isEmpty());
    EXPECT_EQ(w->dw_1.getItemString(rowOf("KSDMB"), QStringLiteral("comments")), QStringLiteral("科室代码表"));
    for (long row = 1; row <= w->dw_1.rowCount(); ++row) {
        EXPECT_EQ(w->dw_1.getItemNumber(row, QStringLiteral("flag")), 1);
        for (int column = 1; column <= 8; ++column)
            EXPECT_EQ(dw::isEditable(w->dw_1, row, column), column == 8) << row << " " << column;
    }
    EXPECT_EQ(w->cb_do.text(), QStringLiteral("分析(&A)"));
    // The caption is already set while the button is hidden, so the two are checked apart.
    EXPECT_FALSE(w->cb_do.visible());
}

TEST_F(TableManager, TheSideBarEmptiesTheListAndOnlyTheBackupShowsItsButton)
{
    openManager();
    const long all = w->dw_1.rowCount();
    struct Case { long barRow; const char *caption; long rows; bool shown; };
    // The analysis entry comes last on purpose: after three entries that empty the list, the full
    // row count shows that the list is read again and not merely left standing.
    const Case cases[] = {
        {3, "恢复(&R)", 0, false}, {4, "转移(&M)", 0, false}, {5, "备份(&B)", 0, true}, {2, "分析(&A)", all, false}};
    for (const Case &c : cases) {
        // The bar row travels as the third argument, behind the pointer position, which is left at
        // 0.
        w->dw_bar.trigger(QStringLiteral("clicked"), 0, 0, qint32(c.barRow), QString());
        EXPECT_EQ(w->cb_do.text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->dw_1.rowCount(), c.rows) << c.caption;
        EXPECT_EQ(w->cb_do.visible(), c.shown) << c.caption;
    }
}

TEST_F(TableManager, CountsAndAnalysesTheTickedTablesOnly)
{
    openManager();
    tickOnly({"KSDMB", "XTCSB"});
    rt::testing::click(w->cb_count);
    // How many rows XTCSB has depends on the schema's own data, so the number is asked for. KSDMB
    // has the two rows from SetUp.
    const QString xtcsb = rows("SELECT COUNT(*) FROM xtcsb").value(0);
    EXPECT_EQ(rows("SELECT table_id, count, to_char(count_date, 'yyyy-mm-dd hh24:mi:ss') FROM tableinfo "
                   "WHERE count IS NOT NULL ORDER BY table_id"),
              QStringList({"KSDMB|2|2026-12-26 10:00:00", "XTCSB|" + xtcsb + "|2026-12-26 10:00:00"}));
    // The list comes back by count, every table ticked again.
    EXPECT_EQ(listed().value(listed().size() - 1), QStringLiteral("KSDMB"));
    EXPECT_EQ(w->dw_1.getItemNumber(rowOf("KSDMB"), QStringLiteral("flag")), 1);
    // Tables that were not counted hold no number and add nothing to the sum, so the total is 2
    // for KSDMB plus the rows of XTCSB.
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('sum(count for all)', 1)")).toLong(), 2 + xtcsb.toLong());

    // The count has brought back a fully ticked list. Without ticking anew, the analysis would run
    // over all tables and the next check would find more than KSDMB.
    tickOnly({"KSDMB"});
    rt::testing::click(w->cb_analyze);
    // The result is checked in three places: the dictionary shows that the statement reached the
    // server, tableinfo that the stamp was stored, and the list that it was read again afterwards.
    EXPECT_EQ(rows("SELECT table_name FROM user_tables WHERE last_analyzed IS NOT NULL"), QStringList({"KSDMB"}));
    EXPECT_EQ(rows("SELECT table_id, to_char(last_analyzed, 'yyyy-mm-dd hh24:mi:ss') FROM tableinfo "
                   "WHERE last_analyzed IS NOT NULL"),
              QStringList({"KSDMB|2026-12-26 10:00:00"}));
    EXPECT_EQ(w->dw_1.getItemDateTime(rowOf("KSDMB"), QStringLiteral("last_analyzed")).toString(),
              QStringLiteral("2026-12-26 10:00:00"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'\n').toStdString();

    // With nothing ticked, nothing is counted and the list comes back whole.
    tickOnly({});
    rt::testing::click(w->cb_count);
    // All ticks were taken off just before, so a tick in the first row can come only from a fresh
    // read of the list.
    EXPECT_EQ(w->dw_1.getItemNumber(1, QStringLiteral("flag")), 1);
}

TEST_F(TableManager, ATableNameTheDictionaryLacksReachesNoStatement)
{
    // A second name in tableinfo (it shows no name and is not counted as a
    // table in the summary), and a hostile name that lists nowhere.
    run({"INSERT INTO tableinfo (table_id, table_name, xtxh) VALUES ('KSDMB', 'SECOND', 1)",
         "INSERT INTO tableinfo (table_id, xtxh) VALUES ('K);DROP TABLE xtcsb--', 1)"});
    openManager();
    // Row 0 is the helper's answer for a name that is not in the list.
    EXPECT_EQ(rowOf("K);DROP TABLE xtcsb--"), 0);
    EXPECT_TRUE(w->dw_1.getItemString(rowOf("KSDMB"), QStringLiteral("table_name")).isEmpty());
    // The count passes over empty names, and KSDMB has none to show, so the result is one less
    // than the number of rows.
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('count(table_name for all)', 1)")).toLong(),
              w->dw_1.rowCount() - 1);

    // A name changed under the list is refused before any statement.
    const QStringList hostile = {"KSDMB\" ; DROP TABLE xtcsb --", "NOSUCH"};
    // The first name holds a quote and a further statement, the second is merely absent. Both must
    // end in the same message, with the name quoted back unchanged.
    for (const QString &name : hostile) {
        services.messageBox.shown.clear();
        tickOnly({"KSDMB"});
        // The row is looked up by its true name in both passes, so the second pass relies on the
        // list having been read afresh after the first refusal.
        w->dw_1.setItem(rowOf("KSDMB"), QStringLiteral("table_id"), rt::Value(name));
        rt::testing::click(w->cb_count);
        EXPECT_EQ(shownTexts(), QStringList({"错误|\r\n    数据库中没有数据表【" + name + "】！"}));
        // A refused name must not leave a count behind, not even under the true name of the row.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM tableinfo WHERE count IS NOT NULL"), QStringList({"0"}));
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM user_tables WHERE table_name = 'XTCSB'"), QStringList({"1"}));
}

TEST_F(TableManager, AFailedStatementIsShownAndTheRunGoesOn)
{
    // The wait applies to each failing count, so two tables at 100 ms cost about 200 ms if both
    // wait in full. The call reconnects the session and therefore precedes the opening.
    setBusyTimeout(100);
    openManager();
    tickOnly({"KSDMB", "XTCSB"});
    // Another session holds the write lock: each count fails with ORA-00054.
    auto other = server.connect();
    oracle::Error error;
    // The update sets a column to itself, so no data changes, but the uncommitted transaction
    // keeps the lock. It comes after openManager, since opening the window writes to tableinfo and
    // would run into the lock itself.
    ASSERT_TRUE(other->execute(QStringLiteral("UPDATE ksdmb SET ksmc = ksmc"), error)) << error.text.toStdString();
    QStringList reported;
    // One handler is set up for each of the two expected dialogs, before the click, because the
    // dialogs open while the click is being handled.
    for (int i = 0; i < 2; ++i) {
        rt::testing::whenOpened(QStringLiteral("w_dberror"), [&reported](rt::Window &dialog) {
            // Nine characters are just the length of "ORA-00054"; the text behind the code is not
            // part of the check.
            reported << static_cast<w_dberror &>(dialog).mle_errmsg.text().left(9);
            dialog.close();
        });
    }
    rt::testing::click(w->cb_count);
    EXPECT_EQ(reported, QStringList({"ORA-00054", "ORA-00054"}));
    ASSERT_TRUE(other->rollback(error));
    // A run with failures must still give the window back: the busy mark is off and the list is
    // complete again.
    EXPECT_FALSE(w->ib_busy);
    EXPECT_EQ(w->dw_1.rowCount(), long(rows("SELECT table_name FROM user_tables").size()));
}

TEST_F(TableManager, FilterKeepsTheTablesItFinds)
{
    openManager();
    struct Case { const char *answer; QStringList left; const char *status; };
    // The condition stands before the ^ and its wording for the reader after it; the second answer
    // carries no wording.
    const Case cases[] = {
        {"( tableinfo.comments like '%科室%' )^注释 模糊等于 ‘科室’", {"KSDMB"}, ""},
        {" tableinfo.comments = '没有' ^", {}, "检索无记录！"},
    };
    for (const Case &c : cases) {
        // Bar row 2 brings the whole list back before each case, otherwise the second condition
        // would search only what the first had left. The status line is emptied for the same
        // reason, so that an old text cannot pass for a new one.
        w->dw_bar.trigger(QStringLiteral("clicked"), 0, 0, 2, QString());
        frame->setMicroHelp(QString());
        answerFilter(w->dw_1, QString::fromUtf8(c.answer));
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(askedWith, 0);
        EXPECT_EQ(listed(), c.left) << c.answer;
        EXPECT_EQ(frame->microHelp(), QString::fromUtf8(c.status));
    }
    const long before = w->dw_1.rowCount();
    // An empty answer brings no condition, and the row count must stay where the last case left
    // it.
    answerFilter(w->dw_1, QString());
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(w->dw_1.rowCount(), before);
}

TEST_F(TableManager, ClicksSelectRowsAsTheKeysSay)
{
    openManager();
    struct Case { std::initializer_list<rt::KeyCode> held; qint32 row; const char *event; QList<long> selected; };
    QStringList asked;
    // Recorders take the place of the two selection events, so the test sees which event a held
    // key raises and in what order, not which rows it would select.
    for (const char *event : {"kfx_shiftselectrow", "kfx_controlselectrow"}) {
        w->dw_1.setScript(QString::fromLatin1(event), [&asked, event](const rt::ValueList &) {
            asked << QString::fromLatin1(event);
            return rt::Value(1);
        });
    }
    // A plain click selects its row alone, a second click on the same row takes the selection off,
    // and a click on row 0, which is no row, leaves nothing selected.
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 2, QString());
    EXPECT_TRUE(w->dw_1.isSelected(2));
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 3, QString());
    EXPECT_FALSE(w->dw_1.isSelected(2));
    EXPECT_TRUE(w->dw_1.isSelected(3));
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 3, QString());
    EXPECT_FALSE(w->dw_1.isSelected(3));
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 0, QString());
    EXPECT_EQ(w->dw_1.getSelectedRow(0), 0);

    w->dw_1.trigger(QStringLiteral("rbuttondown"), 0, 0, 4, QString());
    EXPECT_EQ(w->dw_1.getSelectedRow(0), 4);
    // With rows 4 and 5 selected, a right click on 5 must keep both, so that a menu can act on the
    // whole selection. On an unselected row, as with 4 before, it selects that row.
    w->dw_1.selectRow(5, true);
    w->dw_1.trigger(QStringLiteral("rbuttondown"), 0, 0, 5, QString());
    EXPECT_TRUE(w->dw_1.isSelected(4));

    services.keyState.held = {rt::KeyCode::Shift};
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 2, QString());
    services.keyState.held = {rt::KeyCode::Control};
    w->dw_1.trigger(QStringLiteral("clicked"), 0, 0, 2, QString());
    services.keyState.held.clear();
    EXPECT_EQ(asked, QStringList({"kfx_shiftselectrow", "kfx_controlselectrow"}));
}

class Backup : public TableManager
{
protected:
    void SetUp() override
    {
        TableManager::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The password travels in this file, so the command built below can name the user without
        // it.
        writePrivate(QStringLiteral("backup.par"), "password=" + QByteArray(libsentrel::testing::SecurityServerFixture::kAccountPassword) + "\n");
    }

    void writePrivate(const QString &name, const QByteArray &content)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // The file may hold a password, so reading and writing are left to its owner. It is closed
        // and written out when f goes out of scope, before the helper returns.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Starts the backup as the administrator does: 数据备份, then its button.
    void backUp(const QString &command)
    {
        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        config.systemNumber = QStringLiteral("1");
        // The configuration is set up anew on each call and before the window opens, so one test
        // can try several commands in turn.
        config.backupCommand = command;
        QString message;
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
        openManager();
        w->dw_bar.trigger(QStringLiteral("clicked"), 0, 0, 5, QString());
        rt::testing::click(w->cb_do);
    }

    // The export tool is found relative to the test program, so the two must keep their places in
    // the build tree.
    QString oraexp() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../platform/oracle/oraexp"); }
    QString dump() const { return folder.filePath(QStringLiteral("DATA/temp.dmp")); }
    QString command(const QString &parfile) const
    {
        // The DATA folder for the dump and the log is not created by this fixture; it has to come
        // into being during the run.
        return oraexp() + QStringLiteral(" UserId=sentrel@") + server.path + QStringLiteral(" buffer=809600  file=") + dump()
               + QStringLiteral(" log=") + folder.filePath(QStringLiteral("DATA/log.txt"))
               + QStringLiteral(" GRANTS=Y INDEXES=Y ROWS=Y parfile=") + parfile;
    }

    QTemporaryDir folder;
};

TEST_F(Backup, CopiesTheDatabaseThatTheCopyRestores)
{
    backUp(command(folder.filePath(QStringLiteral("backup.par"))));
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("数据备份成功！"));
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    // The command appears in the message word for word, since it holds no password to hide.
    EXPECT_EQ(services.messageBox.shown[0].text, command(folder.filePath(QStringLiteral("backup.par"))));
    EXPECT_FALSE(w->ib_busy);

    // Restoring is copying the files back; the copy has the rows of then.
    run({"DELETE FROM ksdmb"});
    // Both sessions have to end before the files are exchanged, since an open one would go on
    // working with the old file.
    host::sqlca.of_disconnect();
    host::sqlca2.of_disconnect();
    // With the last session gone the server file holds every change.
    ASSERT_FALSE(QFile::exists(server.path + QStringLiteral("-wal")));
    // The database consists of the main file and a companion ending in -seq, and both must come
    // from the same copy. QFile::copy does not overwrite, so the old file is removed first.
    for (const char *suffix : {"", "-seq"}) {
        QFile::remove(server.path + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(dump() + QLatin1String(suffix), server.path + QLatin1String(suffix))) << suffix;
    }
    EXPECT_EQ(rows("SELECT ksdm, ksmc FROM ksdmb ORDER BY ksdm"), QStringList({"NK|内科", "WK|外科"}));
}

TEST_F(Backup, AFailingExportIsReportedWithItsLog)
{
    writePrivate(QStringLiteral("wrong.par"), "password=wrong\n");
    struct Case { QString command; const char *shown; };
    // The causes lie at different stages: the login, the parameter file, a program named without
    // its full path, no command at all and a program that does not exist.
    const Case cases[] = {
        {command(folder.filePath(QStringLiteral("wrong.par"))), "ORA-01017"},
        {command(folder.filePath(QStringLiteral("nosuch.par"))), "cannot read the parameter file"},
        {QStringLiteral("oraexp UserId=sentrel@edis file=x log=y"), "完整路径"},
        {QString(), "没有设置"},
        {folder.filePath(QStringLiteral("nosuch-tool")) + QStringLiteral(" file=x"), ""},
    };
    for (const Case &c : cases) {
        services.messageBox.shown.clear();
        backUp(c.command);
        EXPECT_EQ(w->gb_1.text(), QStringLiteral("数据备份失败！")) << c.command.toStdString();
        EXPECT_TRUE(shownTexts().join(u'\n').contains(QString::fromUtf8(c.shown)))
            << c.command.toStdString() << "\n" << shownTexts().join(u'\n').toStdString();
        // A failed run must leave no dump, because a file in that place could be taken for a
        // usable backup.
        EXPECT_FALSE(QFile::exists(dump()));
        // The next pass opens a window of its own and points w at it, so this one is closed first.
        w->close();
    }
}

TEST_F(Backup, APasswordLeftInTheCommandIsNotShown)
{
    backUp(oraexp() + QStringLiteral(" UserId=sentrel/Secret-1@edis file=") + dump() + QStringLiteral(" log=")
           + folder.filePath(QStringLiteral("DATA/log.txt")));
    ASSERT_FALSE(services.messageBox.shown.isEmpty());
    EXPECT_FALSE(services.messageBox.shown[0].text.contains(QStringLiteral("Secret-1")));
    // The mask has six stars for a password of eight characters, so it does not give the length
    // away, while the user and the database stay readable.
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("UserId=sentrel/******@edis")));
    EXPECT_EQ(w->gb_1.text(), QStringLiteral("数据备份失败！"));
    // The failure code has to reach the administrator besides the masked command.
    EXPECT_TRUE(shownTexts().join(u'\n').contains(QStringLiteral("EXP-00004")));
}

} // namespace
} // namespace zivuz

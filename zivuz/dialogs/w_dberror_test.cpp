/*
 * Runs w_dberror against a test database and checks the rows it leaves in czrzb and czrzb_tp. A
 * test adjusts the shared error record, opens the dialog with a script that acts on it while it is
 * shown, and afterwards reads the tables back. Screen capture and message boxes are fakes, so a
 * test chooses the picture that is captured and can count captures and messages. The later tests
 * call wf_tpcl directly, drop tables or leave out the sequence to reach the failure paths.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_dberror.h"

#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/runtime/files.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/text.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace zivuz {
namespace {

using testing::LogDatabaseFixture;

struct LogRow
{
    qint64 jlxh = 0;
    QString czmc, jqm, ipdz, bm, zdrz;
    qint64 gjz = 0;
    QDateTime czsj;
};

class DbErrorDialog : public LogDatabaseFixture
{
protected:
    void SetUp() override
    {
        LogDatabaseFixture::SetUp();
        // The 64 by 48 size is read back from the stored JPEG in the screenshot test, so the two
        // must change together.
        fakes.screenCapture.picture = QImage(64, 48, QImage::Format_RGB32);
        fakes.screenCapture.picture.fill(Qt::darkCyan);
        // The default error. Tests that need another code or statement overwrite these fields
        // before they open the dialog.
        record.il_sqldbcode = 942;
        record.is_sqlerrtext = QStringLiteral("ORA-00942: table or view does not exist");
        record.is_sqlsyntax = QStringLiteral("SELECT * FROM nosuch");
    }

    // Opens the dialog on the record and runs the script on it once shown.
    void openDialog(std::function<void(w_dberror &)> script)
    {
        // The record goes in by address. It is a member of the fixture and so outlives the dialog,
        // and a change made before this call is what the dialog gets to see.
        openWith<w_dberror>(QStringLiteral("w_dberror"), rt::OpenParm(&record), script);
    }

    // Reads the whole log in order of record number, so that last() is the row with the highest
    // number, which the tests take as the newest one.
    QList<LogRow> logRows()
    {
        QList<LogRow> rows;
        rt::Cursor cur = reader.declareCursor(QStringLiteral(
            "SELECT jlxh, czmc, czsj, jqm, ipdz, bm, gjz, zdrz FROM czrzb ORDER BY jlxh"));
        cur.open();
        LogRow r;
        while (cur.fetchInto({&r.jlxh, &r.czmc, &r.czsj, &r.jqm, &r.ipdz, &r.bm, &r.gjz, &r.zdrz}) == 0) {
            rows << r;
            // A fresh row for the next fetch, so that no value of the previous row can carry over
            // into it.
            r = LogRow();
        }
        cur.close();
        reader.commit();
        return rows;
    }

    // The status of the select is not looked at: a caller that gets an empty array cannot tell a
    // failed read from an empty picture.
    QByteArray picture(qint64 jlxh)
    {
        QByteArray tp;
        reader.selectBlob(QStringLiteral("SELECTBLOB tp INTO :tp FROM czrzb_tp WHERE jlxh = :jlxh"), &tp, {jlxh});
        reader.commit();
        return tp;
    }

    // Where the tests look for the screenshot's file. It must be gone after OK, whether the
    // capture worked or not.
    QString tempJpg() const { return host::gnv_app.is_apppath + QStringLiteral("/temp.jpg"); }

    host::n_tpn_dberrorattrib record;
};

// The log is read inside the script, while the dialog is still open, which proves that the row is
// written on opening and does not wait for a button.
TEST_F(DbErrorDialog, LogsRowBeforeUserActsAndShowsTheError)
{
    openDialog([this](w_dberror &d) {
        const QList<LogRow> rows = logRows();
        ASSERT_EQ(rows.size(), 1) << "committed while the dialog is open";
        EXPECT_EQ(rows[0].jlxh, d.il_jlxh);
        EXPECT_EQ(rows[0].czmc, QStringLiteral("dberror"));
        EXPECT_TRUE(rows[0].czsj.isValid());
        EXPECT_TRUE(rows[0].jqm.isEmpty() && rows[0].ipdz.isEmpty() && rows[0].bm.isEmpty());
        EXPECT_EQ(rows[0].gjz, 942);
        // The error text and the statement share one column, joined by a bar.
        EXPECT_EQ(rows[0].zdrz, QStringLiteral("ORA-00942: table or view does not exist|SELECT * FROM nosuch"));

        EXPECT_EQ(d.title(), QStringLiteral("数据库错误"));
        EXPECT_EQ(d.st_usermsg.text(), QStringLiteral("对数据库提交的操作没有被成功执行,发生 942 号错误，"
                                                      "请查阅下面的错误信息，检查原因后重新执行。"));
        EXPECT_EQ(d.mle_errmsg.text(), record.is_sqlerrtext);
        EXPECT_TRUE(d.cb_ok.visible() && d.cb_ok.enabled());
        EXPECT_FALSE(d.cb_cancel.visible() || d.cb_help.visible() || d.p_sign.visible());
        // Closes the widget as the title bar's close box does, without passing through cb_ok,
        // hence the count of 0 pictures below.
        d.widget()->close();
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb_tp")), 0) << "the close box stores no picture";
}

// With an empty or a null statement the bar still ends the text, as in "ORA-00942: table or view
// does not exist|". A code of -1 must reach both the sentence and gjz with its minus sign.
TEST_F(DbErrorDialog, LogTextKeepsTheBarAndTheCodeItsSign)
{
    struct Case { qint32 code; const char *syntax; const char *zdrz; const char *sentence; };
    const Case cases[] = {
        {-1, "", "ORA-00942: table or view does not exist|", " -1 "},
        {1017, nullptr, "ORA-00942: table or view does not exist|", " 1017 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        record.il_sqldbcode = c.code;
        record.is_sqlsyntax = c.syntax ? QString::fromUtf8(c.syntax) : QString();
        openDialog([&](w_dberror &d) {
            EXPECT_TRUE(d.st_usermsg.text().contains(QString::fromUtf8(c.sentence)));
            d.close();
        });
        // Each pass adds a row to the same log, so the row of this case is the last one.
        EXPECT_EQ(logRows().last().zdrz, QString::fromUtf8(c.zdrz));
        EXPECT_EQ(logRows().last().gjz, c.code);
    }
}

TEST_F(DbErrorDialog, LongStatementIsCutToTheLogColumn)
{
    // Counted in characters, 3000 would fit into 4000. Counted in bytes, at two or more for each
    // of these characters, the statement takes at least 6000 and has to be cut, while the error
    // text and the bar in front of it must survive.
    record.is_sqlsyntax = QString(3000, QChar(u'表'));
    openDialog([](w_dberror &d) { d.close(); });
    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].zdrz.startsWith(record.is_sqlerrtext + QLatin1Char('|')));
    EXPECT_LE(rt::text::lenA(rows[0].zdrz), 4000);
}

TEST_F(DbErrorDialog, OkStoresTheScreenshotUnderTheRowAndRemovesTheFile)
{
    qint64 first = 0;
    qint64 second = 0;
    // Two openings in one test show that the second gets a record number of its own and does not
    // overwrite the first one's picture.
    for (qint64 *jlxh : {&first, &second}) {
        openDialog([&](w_dberror &d) {
            *jlxh = d.il_jlxh;
            rt::testing::click(d.cb_ok);
            EXPECT_FALSE(d.isOpen());
        });
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(fakes.screenCapture.captures, 2);
    for (qint64 jlxh : {first, second}) {
        SCOPED_TRACE(jlxh);
        QByteArray jpeg = picture(jlxh);
        QBuffer buffer(&jpeg);
        // Within this loop body the name hides the fixture's database reader. picture() is a
        // member function and still uses the fixture's.
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(64, 48));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb")), 2);
    EXPECT_FALSE(QFile::exists(tempJpg()));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST_F(DbErrorDialog, FailedCaptureStoresNothingAndStillCloses)
{
    // A null image plays the failed capture. The dialog must then close without a picture row, a
    // left-over file or a message.
    fakes.screenCapture.picture = QImage();
    openDialog([](w_dberror &d) {
        rt::testing::click(d.cb_ok);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb_tp")), 0);
    EXPECT_FALSE(QFile::exists(tempJpg()));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST_F(DbErrorDialog, PictureFileIsStoredWholeInPiecesAndReplacesTheRecordsPicture)
{
    // The dialog is constructed but never opened, so no log row is written. wf_tpcl takes the
    // record number as an argument and does not need one.
    w_dberror d;
    const QString path = host::gnv_app.is_apppath + QStringLiteral("/picture.bin");
    struct Case { qint64 size; char fill; };
    // All three files go under record number 7. Each must read back byte for byte, and the final
    // count of 1 shows that a later picture replaces the earlier one instead of adding a row.
    for (const Case c : {Case{32765, 'a'}, Case{32766, 'b'}, Case{70000, 'c'}}) {
        SCOPED_TRACE(c.size);
        QByteArray bytes(c.size, c.fill);
        bytes[c.size - 1] = 'z'; // the last byte must arrive
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(d.wf_tpcl(7, path));
        EXPECT_EQ(picture(7), bytes);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb_tp")), 1);
}

// An empty path answers true, as there is nothing to do. A missing or an empty file answers false
// without a message, and a file that cannot be opened answers false with one.
TEST_F(DbErrorDialog, PictureFunctionAnswersForMissingEmptyAndLockedFiles)
{
    w_dberror d;
    EXPECT_TRUE(d.wf_tpcl(1, QString())) << "nothing to store";
    EXPECT_FALSE(d.wf_tpcl(1, host::gnv_app.is_apppath + QStringLiteral("/missing.jpg")));
    const QString empty = host::gnv_app.is_apppath + QStringLiteral("/empty.jpg");
    // The temporary creates the file with no content and closes it again when it is destroyed at
    // the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(d.wf_tpcl(1, empty));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

    // A file another handle holds against writers cannot be opened for reading
    // with others locked out.
    const QString held = host::gnv_app.is_apppath + QStringLiteral("/held.jpg");
    QFile file(held);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    const int handle = rt::fileOpen(held, rt::FileMode::Stream, rt::FileAccess::Write, rt::FileLock::ReadWrite,
                                    rt::WriteMode::Append);
    ASSERT_GT(handle, 0);
    EXPECT_FALSE(d.wf_tpcl(1, held));
    // Releases the file before the checks, since a failing ASSERT leaves the test at once and
    // would skip the close.
    rt::fileClose(handle);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("\r\n    打开照片出错！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb_tp")), 0);
}

// A log or picture statement that fails undoes the dialog's own statements
// only: what another window has pending on sqlca2 stays for its commit.
TEST_F(DbErrorDialog, AFailedLogOrPictureKeepsOtherWorkPendingOnTheConnection)
{
    struct Case
    {
        const char *missing;   // the table whose statements fail
        bool pendingBeforeOpening;
    } cases[] = {{"czrzb_tp", false}, {"czrzb", true}};   // without czrzb no picture is tried
    auto session = m_server.connect();
    ASSERT_TRUE(session);
    oracle::testing::TestServer::run(*session, {"CREATE TABLE pending_work (id NUMBER(4))"});
    // The drops add up: the first pass lacks czrzb_tp, the second lacks both tables.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing);
        // Empties the table so that the count of 1 below belongs to this pass alone.
        oracle::testing::TestServer::run(*session, {"DELETE FROM pending_work"});
        backend::Error error;
        ASSERT_TRUE(session->execute(QStringLiteral("DROP TABLE ") + QLatin1String(c.missing), error))
            << error.text.toStdString();
        const auto addPending = [] {
            EXPECT_EQ(host::sqlca2.execute(QStringLiteral("INSERT INTO pending_work (id) VALUES (1)")), 0)
                << host::sqlca2.sqlErrText().toStdString();
        };
        // The pending row must be there when the failing statement runs, but not before a commit
        // that succeeds. With czrzb in place the log row is committed on opening, so the insert
        // waits until the dialog is shown. With czrzb gone the log itself fails, so the insert
        // comes first.
        if (c.pendingBeforeOpening)
            addPending();
        QString shown;
        openDialog([&](w_dberror &d) {
            if (!c.pendingBeforeOpening)
                addPending();
            shown = d.mle_errmsg.text();
            rt::testing::click(d.cb_ok);
        });
        EXPECT_EQ(shown, record.is_sqlerrtext);
        // This commit makes the pending row permanent. Had the dialog rolled back the whole
        // transaction, the count would be 0.
        ASSERT_EQ(host::sqlca2.commit(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pending_work")), 1);
    }
}

// Overrides the fixture's hook so that the database comes without the sequence, and opening the
// dialog can log no row.
class DbErrorDialogWithoutSequence : public DbErrorDialog
{
protected:
    bool withSequence() const override { return false; }
};

TEST_F(DbErrorDialogWithoutSequence, WritesNoRowAndNoPictureButStillShowsTheError)
{
    // The second pass shows that one failed log does not stop the next error from being shown.
    for (int i = 0; i < 2; ++i) {
        openDialog([this](w_dberror &d) {
            EXPECT_EQ(d.mle_errmsg.text(), record.is_sqlerrtext);
            EXPECT_TRUE(d.st_usermsg.text().contains(QStringLiteral(" 942 ")));
            rt::testing::click(d.cb_ok);
        });
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM czrzb_tp")), 0);
    // Without a log row OK does not even take the screenshot, as there is no row to store it
    // under.
    EXPECT_EQ(fakes.screenCapture.captures, 0);
}

} // namespace
} // namespace zivuz

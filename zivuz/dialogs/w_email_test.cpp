/*
 * Drives the dialog through answerOf, which opens it, runs a test's script on it and returns what
 * it left in Message. Around that the tests check the focus, the stored address and the files
 * read. The expected texts are written out here instead of being shared with the dialog, so a
 * changed wording makes a test fail. The log test writes real files at the paths the host objects
 * give and clears them before each case.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_email.h"

#include "platform/base/gbk.h"
#include "platform/host/objects/n_cst_err.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/runtime/files.h"
#include "platform/runtime/message.h"
#include "platform/runtime/text.h"

#include <QFile>
#include <QWidget>

namespace zivuz {
namespace {

const QString kPrompt = QStringLiteral("请在此输入您需要解决的问题。");

class ProblemReport : public testing::DialogFixture
{
protected:
    void SetUp() override
    {
        testing::DialogFixture::SetUp();
        // The address lives in the global gnv_app and would carry over from one test to the next;
        // each test starts from this one.
        host::gnv_app.of_setmailaddress(QStringLiteral("it@hospital.example"));
    }

    // Opens the dialog, runs the script once shown and answers its answer;
    // "(open)" when the script left it open.
    static QString answerOf(std::function<void(w_email &)> script)
    {
        bool leftOpen = false;
        openWith<w_email>(QStringLiteral("w_email"), {}, [&](w_email &w) {
            script(w);
            // Read before the cancel button is pressed, since that press closes the dialog.
            // Cancelling would leave "No Send" in Message, so a dialog the script left open is
            // reported as "(open)" and the two outcomes stay distinct.
            leftOpen = w.isOpen();
            if (leftOpen)
                w.cb_cancel.press();
        });
        return leftOpen ? QStringLiteral("(open)") : rt::message().StringParm;
    }

    static bool focused(const rt::Control &control)
    {
        // Asks the window which child holds its focus, which also works while the window is not
        // the active one; QWidget::hasFocus would then be false.
        return control.widget()->window()->focusWidget() == control.widget();
    }

    static void writeGbk(const QString &path, const QString &text)
    {
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the calling test. When it succeeds, the
        // QFile destructor closes the file on return, so the text is on disk before the dialog
        // reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk::encode(text));
    }
};

TEST_F(ProblemReport, OpensOnThePromptSelectedAndTheStoredAddress)
{
    answerOf([](w_email &w) {
        EXPECT_EQ(w.title(), QStringLiteral("疑难解答和维护"));
        EXPECT_TRUE(w.rb_3.checked());
        EXPECT_FALSE(w.rb_1.checked() || w.rb_2.checked());
        EXPECT_EQ(w.mle_mail.text(), kPrompt);
        EXPECT_EQ(w.mle_mail.selectedText(), kPrompt) << "typing replaces the prompt";
        EXPECT_EQ(w.sle_address.text(), QStringLiteral("it@hospital.example"));
        EXPECT_EQ(rt::message().StringParm, QStringLiteral("No Send"));
        EXPECT_TRUE(w.preference());

        // Each repaint redraws the two report pictures as well, once.
        int paints = 0;
        // Counts the paints of one picture, to show that the dialog's paint reaches it and that
        // redrawing it does not set off another paint.
        w.p_2.extendScript(QStringLiteral("kfx_paint"), [&paints](const rt::ValueList &) {
            ++paints;
            return rt::Value();
        });
        w.clientArea()->repaint();
        testing::settle();
        const int once = paints;
        // The exact number of paints is left open; what matters is at least one, and no further
        // ones after settling again.
        EXPECT_GE(once, 1);
        testing::settle();
        EXPECT_EQ(paints, once);
    });
}

TEST_F(ProblemReport, RefusesTheDialogsOwnTextsAndBadAddressesByFocusAlone)
{
    // Mail and Address name the field that must receive the focus on refusal; Sent means the
    // dialog closed with an answer.
    enum Field { Mail, Address, Sent };
    struct Case { const char *what; QString mail; const char *address; Field outcome; };
    const Case cases[] = {
        {"the prompt untouched", kPrompt, "it@hospital.example", Mail},
        {"blanks only", QStringLiteral("   "), "it@hospital.example", Mail},
        {"the program notice", QStringLiteral("没有收集到有效的程序错误信息。"), "it@hospital.example", Mail},
        {"the database notice", QStringLiteral("没有收集到有效的数据库错误信息。"), "it@hospital.example", Mail},
        {"line breaks and tabs", QStringLiteral("\n\t\n"), "it@hospital.example", Sent},
        {"the prompt and one more", kPrompt + QStringLiteral("！"), "it@hospital.example", Sent},
        {"the prompt and a blank", kPrompt + QStringLiteral(" "), "it@hospital.example", Sent},
        {"two bytes with @", QStringLiteral("打印机坏了"), "a@", Address},
        {"two bytes after trimming", QStringLiteral("打印机坏了"), "  a@  ", Address},
        {"no @", QStringLiteral("打印机坏了"), "it.hospital.example", Address},
        {"three bytes with @", QStringLiteral("打印机坏了"), "a@b", Sent},
        {"one Chinese character and @", QStringLiteral("打印机坏了"), "张@", Sent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A sent case stores its own address, so the old one is put back each time; otherwise a
        // later refusal could not be seen to leave it alone.
        host::gnv_app.of_setmailaddress(QStringLiteral("old@hospital.example"));
        bool mailFocused = false;
        bool addressFocused = false;
        const QString answer = answerOf([&](w_email &w) {
            w.mle_mail.setText(c.mail);
            w.sle_address.setText(QString::fromUtf8(c.address));
            w.cb_ok.press();
            // For a sent case both flags must be false, so these reads also show that a successful
            // send moves the focus to neither field.
            mailFocused = focused(w.mle_mail);
            addressFocused = focused(w.sle_address);
            if (w.isOpen()) {
                EXPECT_EQ(w.mle_mail.text(), c.mail) << "what the user typed stays";
            }
        });
        // A sent mail must come back unchanged: "the prompt and a blank" is answered with its
        // trailing blank.
        EXPECT_EQ(answer, c.outcome == Sent ? c.mail : QStringLiteral("(open)"));
        EXPECT_EQ(mailFocused, c.outcome == Mail);
        EXPECT_EQ(addressFocused, c.outcome == Address);
        EXPECT_EQ(host::gnv_app.of_getmailaddress(), c.outcome == Sent
                                                         ? rt::text::trim(QString::fromUtf8(c.address))
                                                         : QStringLiteral("old@hospital.example"));
    }
    // Refusals show themselves by the focus alone, so no message box may have appeared.
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST_F(ProblemReport, CancelAndTheCloseBoxAnswerNoSendAndKeepTheAddress)
{
    EXPECT_EQ(answerOf([](w_email &w) {
                  w.sle_address.setText(QStringLiteral("new@hospital.example"));
                  w.cb_cancel.press();
              }),
              QStringLiteral("No Send"));
    EXPECT_EQ(answerOf([](w_email &w) {
                  w.mle_mail.setText(QStringLiteral("打印机坏了"));
                  // closequery refuses this first close and queues the "No Send" answer; settle
                  // lets the queued call run, and only then is the dialog closed.
                  w.widget()->close();
                  testing::settle();
                  EXPECT_FALSE(w.isOpen());
              }),
              QStringLiteral("No Send"));
    EXPECT_EQ(host::gnv_app.of_getmailaddress(), QStringLiteral("it@hospital.example"));
}

TEST_F(ProblemReport, LogChoicesBringTheWholeLogOrTheirNotice)
{
    const QString programLog = host::error.of_getlogfile();
    const QString databaseLog = host::n_tpn_dberrorattrib().of_getlogfile();
    // Longer than one stream read, with the piece boundary inside a character.
    const QString longLog = QStringLiteral("a") + QString(20000, QChar(u'错')) + QStringLiteral("\n末尾");
    // A null fileText writes no file, "" writes an empty one, and "long" stands for longLog. In
    // GBK that log takes 1 + 40000 + 1 + 4 = 40006 bytes; its leading one-byte "a" puts each 错 at
    // an odd offset, so a first piece of any even length within that run cuts a character in two.
    struct Case { const char *what; const char *fileText; bool database; QString shown; };
    const Case cases[] = {
        {"no program log", nullptr, false, QStringLiteral("没有收集到有效的程序错误信息。")},
        {"no database log", nullptr, true, QStringLiteral("没有收集到有效的数据库错误信息。")},
        {"empty database log", "", true, QStringLiteral("没有收集到有效的数据库错误信息。")},
        {"a long program log", "long", false, longLog},
        {"a database log", "2026-12-26 08:00:00 ORA-00942", true, QStringLiteral("2026-12-26 08:00:00 ORA-00942")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both logs are removed, so a file written by an earlier case cannot stand in for a
        // missing one.
        QFile::remove(programLog);
        QFile::remove(databaseLog);
        if (c.fileText)
            writeGbk(c.database ? databaseLog : programLog,
                     QByteArray(c.fileText) == "long" ? longLog : QString::fromUtf8(c.fileText));
        answerOf([&](w_email &w) {
            rt::testing::click(c.database ? w.rb_2 : w.rb_1);
            EXPECT_EQ(w.mle_mail.text(), c.shown);
            // Unlike the prompt, a log or a notice is put in without being selected.
            EXPECT_EQ(w.mle_mail.selectedText(), QString());
            if (!c.fileText) {
                // The notice is refused like the prompt.
                w.cb_ok.press();
                EXPECT_TRUE(w.isOpen());
            }
            // Back to the user's own report: the prompt again, selected.
            w.mle_mail.setText(QStringLiteral("edited"));
            rt::testing::click(w.rb_3);
            EXPECT_EQ(w.mle_mail.selectedText(), kPrompt);
        });
    }
    // Each log that was opened must have been closed again, the long one read in several pieces
    // included.
    EXPECT_EQ(rt::fileTable().openCount(), 0);
}

} // namespace
} // namespace zivuz

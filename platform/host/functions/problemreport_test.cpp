/*
 * Tests the mail URL by itself, then the sending with fake services in place of the desktop's. The
 * first test takes the finished URL apart again and compares its pieces with what went in. The
 * second lets the fake URL opener accept or refuse the mail and checks the answer, the message
 * shown and the clipboard.
 */
#include "platform/host/functions/problemreport.h"

#include "platform/testing/fakeservices.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace host {
namespace {

// The query is split while still encoded and the value decoded afterwards; decoded first, a "&" or
// "=" inside the report would count as a separator.
QString itemOf(const QUrl &mail, const QString &name)
{
    return QUrlQuery(mail.query(QUrl::FullyEncoded)).queryItemValue(name, QUrl::FullyDecoded);
}

// The report reaches the mail program whole, for one recipient, whatever the
// user typed into it or into the address.
TEST(ProblemReportMail, CarriesTheReportWholeToTheOneRecipient)
{
    const struct
    {
        const char *what;
        const char *address;
        const char *report;
        const char *recipient;
        const char *body;
    } cases[] = {
        {"a plain report", "it@hospital.example", "打印机坏了", "it@hospital.example", "打印机坏了"},
        {"line breaks become CRLF", "it@hospital.example", "第一行\n第二行\r\n第三行", "it@hospital.example",
         "第一行\r\n第二行\r\n第三行"},
        {"the characters of an address's query stay text", "it@hospital.example",
         "a&b=c?d#e%f+g 100%", "it@hospital.example", "a&b=c?d#e%f+g 100%"},
        {"an address cannot add recipients or fields", "it@hospital.example?cc=x@y.example&body=hi",
         "报告", "it@hospital.example?cc=x@y.example&body=hi", "报告"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QUrl mail = problemReportMail(QString::fromUtf8(c.address), QStringLiteral("问题报告"),
                                            QString::fromUtf8(c.report));
        ASSERT_TRUE(mail.isValid()) << mail.errorString().toStdString();
        EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
        // The typed "?cc=" must come back as part of the path. Had it gone in unencoded, the path
        // would end at the "?" and the query would hold additional items.
        EXPECT_EQ(mail.path(QUrl::FullyDecoded), QString::fromUtf8(c.recipient));
        const QList<QPair<QString, QString>> items = QUrlQuery(mail.query(QUrl::FullyEncoded)).queryItems();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].first, QStringLiteral("subject"));
        EXPECT_EQ(items[1].first, QStringLiteral("body"));
        EXPECT_EQ(itemOf(mail, QStringLiteral("subject")), QStringLiteral("问题报告"));
        EXPECT_EQ(itemOf(mail, QStringLiteral("body")), QString::fromUtf8(c.body));
    }
}

TEST(ProblemReportMail, SaysWhetherAMailProgramTookTheReportAndLosesNothing)
{
    // Each character takes three UTF-8 bytes and nine characters once encoded, so the body alone
    // comes to 180,000, well over the limit of 32,000.
    const QString longReport(20000, QChar(u'错'));
    const struct
    {
        const char *what;
        bool taken;
        QString report;
        const char *title;
        const char *says;
        bool onClipboard;
        bool bodyIsReport;
    } cases[] = {
        {"taken", true, QStringLiteral("打印机坏了"), "提示", "问题报告已交给邮件程序", false, true},
        {"no mail program", false, QStringLiteral("打印机坏了"), "错误", "没有可用的邮件程序", true, true},
        {"too long for a mail address", true, longReport, "提示", "已复制到剪贴板", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that recorded mails, messages and clipboard text start empty
        // for each case.
        rt::testing::FakeServices fakes;
        fakes.urlOpener.answer = c.taken;
        EXPECT_EQ(sendProblemReport(QStringLiteral("it@hospital.example"), c.report), c.taken ? 1 : -1);
        // One attempt in each case: a long report is replaced before opening, and a refused mail
        // is not offered again.
        ASSERT_EQ(fakes.urlOpener.opened.size(), 1);
        EXPECT_EQ(fakes.urlOpener.opened[0].path(QUrl::FullyDecoded), QStringLiteral("it@hospital.example"));
        // Compares two truth values: for the long report the body must differ from the report,
        // since it carries the note instead.
        EXPECT_EQ(itemOf(fakes.urlOpener.opened[0], QStringLiteral("body")) == c.report, c.bodyIsReport);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1);
        EXPECT_EQ(fakes.messageBox.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QString::fromUtf8(c.says)))
            << fakes.messageBox.shown[0].text.toStdString();
        EXPECT_EQ(fakes.clipboard.text(), c.onClipboard ? c.report : QString());
    }
}

} // namespace
} // namespace host

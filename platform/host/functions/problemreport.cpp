/*
 * Turns a problem report into a mailto URL and hands it to the desktop's URL opener. The encoded
 * URL is measured first; a report that makes it too long travels by clipboard, with a short note
 * as the mail's body. Either way the user gets one message about the outcome.
 */
#include "platform/host/functions/problemreport.h"

#include "platform/host/functions/msg.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/services/services.h"

namespace host {

namespace {

// Mail programs and the desktop's launcher take addresses of some tens of
// kilobytes; a log taken into the report can be longer.
constexpr qsizetype kLongestMail = 32000;

QByteArray encoded(const QString &text, const QByteArray &keep = {})
{
    return QUrl::toPercentEncoding(text, keep);
}

QString subject()
{
    return gnv_app.is_user + gnv_app.is_appname + QStringLiteral("问题报告");
}

} // namespace

QUrl problemReportMail(const QString &address, const QString &subject, const QString &report)
{
    QString body = report;
    // CRLF is first reduced to LF, then LF widened to CRLF; widening alone would turn an existing
    // CRLF into CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QUrl::fromEncoded("mailto:" + encoded(address, "@") + "?subject=" + encoded(subject) + "&body="
                                 + encoded(body),
                             QUrl::StrictMode);
}

int sendProblemReport(const QString &address, const QString &report)
{
    QUrl mail = problemReportMail(address, subject(), report);
    // The limit applies to the encoded form, where a Chinese character of three UTF-8 bytes takes
    // nine characters: about 3,500 of them already fill it.
    const bool tooLong = mail.toEncoded().size() > kLongestMail;
    if (tooLong) {
        rt::services().clipboard().setText(report);
        mail = problemReportMail(address, subject(), QStringLiteral("（报告内容已复制到剪贴板，请粘贴到此处。）"));
    }
    if (!rt::services().urlOpener().open(mail)) {
        rt::services().clipboard().setText(report);
        msg(QStringLiteral("错误"),
            QStringLiteral("\r\n没有可用的邮件程序，问题报告未能发送。\r\n报告内容已复制到剪贴板，请用其他方式发送至 %1。")
                .arg(address),
            1, 1, 1);
        return -1;
    }
    msg(QStringLiteral("提示"),
        tooLong ? QStringLiteral("\r\n问题报告已交给邮件程序；报告内容已复制到剪贴板，请粘贴到邮件中发送。")
                : QStringLiteral("\r\n问题报告已交给邮件程序，请在邮件程序中发送。"),
        2, 1, 1);
    return 1;
}

} // namespace host

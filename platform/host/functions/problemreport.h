#pragma once

#include <QString>
#include <QUrl>

namespace host {

// The mail of a problem report for the desktop's mail program: a mailto
// address for the one recipient, with the subject and the report as its body.
// Each part is percent-encoded whole, so nothing in them (a "?" or "&" in a
// typed address) adds a recipient or a header field; line breaks become the
// CRLF of mail bodies.
QUrl problemReportMail(const QString &address, const QString &subject, const QString &report);

// Hands the report to the desktop's mail program, addressed as the user
// confirmed, and tells the user so, or that no mail program took it. A report
// too long for a mail address, or one that no program took, is put on the
// clipboard, so that nothing the user wrote is lost. 1 handed over, -1 not.
int sendProblemReport(const QString &address, const QString &report);

} // namespace host

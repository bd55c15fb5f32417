#pragma once

#include <QString>

namespace host {

// The system's message box: modal, answering the pressed button's number
// counted from 1. icon: 1 error, 2 information, 3 question, 4 exclamation,
// anything else none. style: 1 OK, 2 and 3 yes/no, 4 yes/no/cancel,
// 5 retry/cancel, 6 abort/retry/ignore; another value shows OK alone.
// defaultButton outside the style's buttons makes the first the default.
// With the system's message window w_message registered, it shows the
// messages it can (OK alone, yes and no, a text that fits its field) unless
// another message-box service than the desktop's is installed; Message is
// left as the caller had it. Other messages go to the message box service,
// whose box sizes itself to its text.
int msg(const QString &title, const QString &text, int icon = 2, int style = 1, int defaultButton = 1);

} // namespace host

/*
 * Translates the system's numeric icon and style codes into the runtime's message-box types and
 * passes the message on, answering what the message box answers.
 */
#include "platform/host/msg.h"

#include "platform/runtime/services/messagebox.h"

namespace host {

namespace {

rt::MessageIcon iconOf(int icon)
{
    switch (icon) {
    case 1:
        return rt::MessageIcon::StopSign;
    case 2:
        return rt::MessageIcon::Information;
    case 3:
        return rt::MessageIcon::Question;
    case 4:
        return rt::MessageIcon::Exclamation;
    default:
        return rt::MessageIcon::None;
    }
}

// The style decides what an answer means to the caller: 2 is Cancel under style 2 but No under
// styles 3 and 4.
rt::MessageButtons buttonsOf(int style)
{
    switch (style) {
    case 2:
        return rt::MessageButtons::OkCancel;
    case 3:
        return rt::MessageButtons::YesNo;
    case 4:
        return rt::MessageButtons::YesNoCancel;
    case 5:
        return rt::MessageButtons::RetryCancel;
    case 6:
        return rt::MessageButtons::AbortRetryIgnore;
    default:
        return rt::MessageButtons::Ok;
    }
}

} // namespace

int msg(const QString &title, const QString &text, int icon, int style, int defaultButton)
{
    const rt::MessageButtons buttons = buttonsOf(style);
    // The range depends on the translated style: a default of 2 holds for OK/Cancel, but falls
    // back to 1 where OK stands alone.
    if (defaultButton < 1 || defaultButton > rt::buttonCount(buttons))
        defaultButton = 1;
    return rt::messageBox(title, text, iconOf(icon), buttons, defaultButton);
}

} // namespace host

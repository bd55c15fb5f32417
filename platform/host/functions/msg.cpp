#include "platform/host/functions/msg.h"

#include "platform/runtime/fontfaces.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"

#include <QFontMetrics>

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

rt::MessageButtons buttonsOf(int style)
{
    switch (style) {
    // The system asks its questions with style 2 and reads 1 as yes and 2
    // as no, as its message window shows style 2: "是" and "否".
    case 2:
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

const QString kMessageWindow = QStringLiteral("w_message");

// The system's message window shows one button or yes and no, and takes its
// values joined by "^". Where it cannot show what was asked, and wherever a
// message-box service other than the desktop's answers (a test's), the
// message box service shows the message.
// The message window shows its text in a field that never grows: 1394 by 564
// units of 楷体_GB2312, 12 points bold, less the field's margins. A longer
// text goes to the message box service, whose box sizes itself to its text.
bool fitsMessageWindow(const QString &text)
{
    constexpr int kMargins = 10;
    const rt::Units units = rt::Units::forScreen();
    const int width = units.xToPixels(1394) - kMargins;
    const int height = units.yToPixels(564) - kMargins;
    const QFontMetrics metrics(rt::systemFont(QStringLiteral("楷体_GB2312"), 12, 700));
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, height * 100), Qt::TextWordWrap,
                                              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return needed.width() <= width && needed.height() <= height;
}

bool messageWindowCanShow(const QString &title, const QString &text, rt::MessageButtons buttons)
{
    if (buttons != rt::MessageButtons::Ok && buttons != rt::MessageButtons::YesNo)
        return false;
    if (!fitsMessageWindow(text))
        return false;
    if (title.contains(QLatin1Char('^')) || text.contains(QLatin1Char('^')))
        return false;
    return rt::WindowRegistry::instance().contains(kMessageWindow)
        && dynamic_cast<rt::QtMessageBox *>(&rt::services().messageBox()) != nullptr;
}

// The window answers through Message, which stays the caller's: what a
// window had there before its message is there again afterwards.
int openMessageWindow(const QString &title, const QString &text, int icon, rt::MessageButtons buttons,
                      int defaultButton)
{
    rt::Message &message = rt::message();
    const QString stringParm = message.StringParm;
    const double doubleParm = message.DoubleParm;
    const rt::ObjectParm objectParm = message.PowerObjectParm;
    const qint32 returnValue = message.ReturnValue;

    const int style = buttons == rt::MessageButtons::Ok ? 1 : 2;
    const QStringList parts{title, text, QString::number(icon), QString::number(style),
                            QString::number(defaultButton)};
    rt::openWindow(kMessageWindow, rt::OpenParm(parts.join(QLatin1Char('^'))));
    int answer = int(message.DoubleParm);
    // Closed without a button (the program ending): the last button, as the
    // message box answers then.
    if (answer < 1 || answer > rt::buttonCount(buttons))
        answer = rt::buttonCount(buttons);

    message.StringParm = stringParm;
    message.DoubleParm = doubleParm;
    message.PowerObjectParm = objectParm;
    message.ReturnValue = returnValue;
    return answer;
}

} // namespace

int msg(const QString &title, const QString &text, int icon, int style, int defaultButton)
{
    const rt::MessageButtons buttons = buttonsOf(style);
    if (defaultButton < 1 || defaultButton > rt::buttonCount(buttons))
        defaultButton = 1;
    if (messageWindowCanShow(title, text, buttons))
        return openMessageWindow(title, text, icon, buttons, defaultButton);
    return rt::messageBox(title, text, iconOf(icon), buttons, defaultButton);
}

} // namespace host

#pragma once

#include <QString>

namespace rt {

// The plain message box of the runtime.
enum class MessageIcon { None, Information, StopSign, Exclamation, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageBoxRequest
{
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 1; // counted from 1, left to right
};

// Number of buttons a style shows.
int buttonCount(MessageButtons buttons);

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Modal; answers the pressed button's number (1 = first). Closing the box
    // without a button answers the last button (Cancel, No), or 1 with OK alone.
    virtual int show(const MessageBoxRequest &request) = 0;
};

class QtMessageBox final : public MessageBoxService
{
public:
    int show(const MessageBoxRequest &request) override;
};

} // namespace rt

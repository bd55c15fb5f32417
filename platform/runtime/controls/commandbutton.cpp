#include "platform/runtime/controls/commandbutton.h"

#include <QPushButton>

namespace rt {

CommandButton::CommandButton()
    : Control(std::make_unique<QPushButton>())
{
    declareClass(QStringLiteral("commandbutton"));
    // The window routes Enter itself, so Qt's own default-button handling stays off.
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, this,
                     [this] { triggerEvent(QStringLiteral("clicked")); });
}

QString CommandButton::text() const
{
    return button()->text();
}

void CommandButton::setText(const QString &text)
{
    button()->setText(text);
}

void CommandButton::setDefault(bool on)
{
    m_default = on;
}

bool CommandButton::press()
{
    if (!enabled() || !visible() || !parentWindow())
        return false;
    button()->click();
    return true;
}

QPushButton *CommandButton::button() const
{
    return widgetAs<QPushButton>();
}

} // namespace rt

#include "platform/runtime/controls/commandbutton.h"

#include "platform/runtime/window.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace rt {

CommandButton::CommandButton()
    : Control(std::make_unique<QPushButton>())
{
    declareClass(QStringLiteral("commandbutton"));
    // The window routes Enter itself, so Qt's own default-button handling stays off.
    button()->setAutoDefault(false);
    // The press takes the focus itself, once it is a click (see pressed()).
    button()->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button(), &QPushButton::clicked, this, [this] { pressed(); });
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
    m_fromKeyboard = true;
    button()->click();
    m_fromKeyboard = false;
    return true;
}

void CommandButton::pressed()
{
    if (!m_fromKeyboard) {
        const QPointer<CommandButton> alive(this);
        takeFocusFromField();
        // The field's modified may have closed the window.
        if (!alive || !parentWindow() || !parentWindow()->isOpen())
            return;
    }
    triggerEvent(QStringLiteral("clicked"));
}

void CommandButton::takeFocusFromField()
{
    Window *window = parentWindow();
    QWidget *focus = QApplication::focusWidget();
    if (!window || !focus || focus == widget() || !window->widget()->isAncestorOf(focus))
        return;
    const QPointer<Control> field(Control::holding(focus));
    const QPointer<CommandButton> alive(this);
    m_pressing = true;
    setFocus();
    // Focus events reach only an active window; the change is committed
    // either way, once.
    if (field)
        field->commitEdit();
    if (alive)
        m_pressing = false;
}

QPushButton *CommandButton::button() const
{
    return widgetAs<QPushButton>();
}

} // namespace rt

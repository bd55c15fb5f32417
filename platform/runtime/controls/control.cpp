#include "platform/runtime/controls/control.h"

#include "platform/runtime/color.h"
#include "platform/runtime/fontfaces.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/units.h"
#include "platform/runtime/window.h"

#include <QEvent>
#include <QKeyEvent>

namespace rt {

namespace {

// The widget's property that names its control.
constexpr char kControlProperty[] = "rt_control";

} // namespace

Control::Control(std::unique_ptr<QWidget> widget)
    : m_widget(widget.release())
{
    declareClass(QStringLiteral("dragobject"));
    m_widget->installEventFilter(this);
    // The widget dies with its control, so the property never names a
    // control that has gone.
    m_widget->setProperty(kControlProperty, QVariant::fromValue<QObject *>(this));
}

Control::~Control()
{
    if (m_window)
        m_window->forgetControl(this);
    delete m_widget.data();
}

void Control::attach(Window &window, QWidget *container)
{
    m_window = &window;
    m_widget->setParent(container);
    applyGeometry();
    applyColors();
    m_widget->setEnabled(m_enabled);
    m_widget->setVisible(m_visible);
    attached();
}

void Control::detach()
{
    m_window = nullptr;
}

void Control::setEnabled(bool on)
{
    m_enabled = on;
    m_widget->setEnabled(on);
}

void Control::setVisible(bool on)
{
    m_visible = on;
    // An unattached widget shown would become a window of its own.
    if (m_window)
        m_widget->setVisible(on);
}

void Control::move(int x, int y)
{
    m_x = x;
    m_y = y;
    applyGeometry();
}

void Control::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::setGeometry(int x, int y, int width, int height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::applyGeometry()
{
    const Units units = Units::forScreen();
    m_widget->setGeometry(units.xToPixels(m_x), units.yToPixels(m_y),
                          units.xToPixels(m_width), units.yToPixels(m_height));
}

void Control::setBackColor(qint32 bgr)
{
    m_backColor = bgr;
    applyColors();
}

void Control::setTextColor(qint32 bgr)
{
    m_textColor = bgr;
    applyColors();
}

void Control::applyColors()
{
    QPalette palette = m_widget->palette();
    if (m_backColor != -1) {
        palette.setColor(QPalette::Window, color::toQColor(m_backColor));
        palette.setColor(QPalette::Base, color::toQColor(m_backColor));
        m_widget->setAutoFillBackground(true);
    }
    if (m_textColor != -1) {
        palette.setColor(QPalette::WindowText, color::toQColor(m_textColor));
        palette.setColor(QPalette::Text, color::toQColor(m_textColor));
        palette.setColor(QPalette::ButtonText, color::toQColor(m_textColor));
    }
    m_widget->setPalette(palette);
}

void Control::setFont(const QString &face, int points, int weight)
{
    m_widget->setFont(systemFont(face, points, weight));
}

int Control::setFocus()
{
    if (!m_window || !m_visible || !m_enabled)
        return -1;
    m_widget->setFocus(Qt::OtherFocusReason);
    return 1;
}

void Control::setRedraw(bool on)
{
    m_widget->setUpdatesEnabled(on);
}

Control *Control::holding(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *control = qobject_cast<Control *>(w->property(kControlProperty).value<QObject *>()))
            return control;
    }
    return nullptr;
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        triggerEvent(QStringLiteral("getfocus"));
        break;
    case QEvent::FocusOut:
        leavingFocus();
        triggerEvent(QStringLiteral("losefocus"));
        break;
    case QEvent::KeyPress: {
        auto &key = static_cast<QKeyEvent &>(*event);
        keyPressed(key);
        trigger(QStringLiteral("key"), int(keyCode(key)), keyFlags(key));
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace rt

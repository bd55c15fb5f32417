#include "platform/host/controls/u_toolbarstrip.h"

#include "platform/host/controls/hosticons.h"
#include "platform/runtime/units.h"

#include <QToolButton>

namespace host {

u_toolbarbutton::u_toolbarbutton()
{
    declareClass(QStringLiteral("u_toolbarbutton"));
}

u_toolbarbutton::~u_toolbarbutton()
{
    delete m_button;
}

qint32 u_toolbarbutton::of_init(u_toolbarstrip &strip, const QString &picture, const QString &text, const QString &tip,
                                const QString &microhelp)
{
    delete m_button;
    m_strip = &strip;
    m_button = new QToolButton(strip.widget());
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setText(text);
    m_button->setToolTip(tip);
    if (!picture.isEmpty())
        m_button->setIcon(systemIcon(picture));
    m_button->adjustSize();
    m_button->setVisible(strip.ib_draw);
    m_microhelp = microhelp;
    QObject::connect(m_button, &QToolButton::clicked, this, [this] { triggerEvent(QStringLiteral("clicked")); });
    return 1;
}

qint32 u_toolbarbutton::of_move(int x, int y)
{
    if (!m_button)
        return -1;
    m_x = x;
    m_y = y;
    const rt::Units units = rt::Units::forScreen();
    m_button->move(units.xToPixels(x), units.yToPixels(y));
    m_strip->repaint();
    return 1;
}

int u_toolbarbutton::width() const
{
    return m_button ? rt::Units::forScreen().pixelsToX(m_button->width()) : 0;
}

QString u_toolbarbutton::text() const
{
    return m_button ? m_button->text() : QString();
}

u_toolbarstrip::u_toolbarstrip()
    : rt::Control(std::make_unique<QWidget>())
{
    declareClass(QStringLiteral("u_toolbarstrip"));
}

u_toolbarstrip::~u_toolbarstrip() = default;

qint32 u_toolbarstrip::of_getmaxwidth() const
{
    qint32 right = 0;
    for (const auto &b : m_buttons)
        right = std::max(right, qint32(b->x() + b->width()));
    return right;
}

qint32 u_toolbarstrip::of_add(std::unique_ptr<u_toolbarbutton> button)
{
    if (!button || button->m_strip != this)
        return -1;
    m_buttons.push_back(std::move(button));
    repaint();
    return qint32(m_buttons.size());
}

void u_toolbarstrip::repaint()
{
    if (!ib_draw)
        return;
    for (const auto &b : m_buttons) {
        if (b->m_button)
            b->m_button->setVisible(true);
    }
    widget()->update();
}

} // namespace host

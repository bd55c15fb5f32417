/*
 * Turns a press of the button named cb_ok or cb_cancel into its window's kfx_ok or kfx_cancel
 * event. The constructor binds clicked by name, and setTag feeds the icon and the tooltip from one
 * text. Key presses go on to scripts as ue_keydown.
 */
#include "platform/host/controls/u_ownbtn.h"

#include "platform/host/controls/hosticons.h"
#include "platform/runtime/keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace host {

u_ownbtn::u_ownbtn(const QString &name)
{
    declareClass(QStringLiteral("u_ownbtn"));
    setObjectName(name);
    event(QStringLiteral("clicked"), &u_ownbtn::clicked);
}

void u_ownbtn::setTag(const QString &pictureText)
{
    rt::Control::setTag(pictureText);
    // Everything after the first "&" is the tooltip, "&" included in it.
    const qsizetype amp = pictureText.indexOf(QLatin1Char('&'));
    // "save.bmp&Save&Close" splits at index 8 into the icon "save.bmp" and the tooltip
    // "Save&Close"; without an "&" the whole text is the icon and the old tooltip is cleared.
    const QString icon = amp < 0 ? pictureText : pictureText.left(amp);
    const QString tip = amp < 0 ? QString() : pictureText.mid(amp + 1);
    widgetAs<QPushButton>()->setIcon(systemIcon(icon));
    widget()->setToolTip(tip);
}

QString u_ownbtn::tooltip() const
{
    return widget()->toolTip();
}

qint32 u_ownbtn::clicked()
{
    // A window that scripts the button itself decides what the press does.
    rt::Window *window = parentWindow();
    if (!window || hasObjectScript(QStringLiteral("clicked")))
        return 0;
    // Lower case makes "CB_OK" match too.
    const QString name = objectName().toLower();
    if (name == QLatin1String("cb_ok"))
        window->triggerEvent(QStringLiteral("kfx_ok"));
    else if (name == QLatin1String("cb_cancel"))
        window->triggerEvent(QStringLiteral("kfx_cancel"));
    return 0;
}

void u_ownbtn::keyPressed(QKeyEvent &event)
{
    trigger(QStringLiteral("ue_keydown"), int(rt::keyCode(event)), rt::keyFlags(event));
}

} // namespace host

#include "zivuz/signin/windowbuilding.h"

#include <QTimer>
#include <QWidget>

namespace zivuz {

void place(rt::Control &control, const QString &name, int x, int y, int width, int height)
{
    control.setObjectName(name);
    control.setGeometry(x, y, width, height);
}

void placeButton(host::u_ownbtn &button, int x, int y, const QString &text, const QString &pictureText)
{
    button.setGeometry(x, y, kButtonWidth, kButtonHeight);
    button.setText(text);
    button.setTag(pictureText);
}

void scriptClick(host::u_ownbtn &button, std::function<void()> script)
{
    button.extendScript(QStringLiteral("clicked"), [script = std::move(script)](const rt::ValueList &) {
        script();
        return rt::Value();
    });
}

void keepBehind(rt::GroupBox &box)
{
    box.widget()->lower();
}

void focusAfterKey(rt::Control &control)
{
    QTimer::singleShot(0, &control, [&control] {
        if (rt::Window *window = control.parentWindow(); window && window->isOpen())
            control.setFocus();
    });
}

} // namespace zivuz

/*
 * Places runtime controls in window units and connects window scripts to their events. The placing
 * functions act on the control at once, while the scripting functions store a callable that runs
 * when the control's event fires. Focus changes are put off to the event loop, and only the report
 * layout converts from pixels.
 */
#include "platform/host/windows/windowbuilding.h"

#include "platform/runtime/color.h"
#include "platform/runtime/units.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace host {

void place(rt::Control &control, const QString &name, int x, int y, int width, int height)
{
    control.setObjectName(name);
    control.setGeometry(x, y, width, height);
}

void placeButton(u_ownbtn &button, int x, int y, const QString &text, const QString &pictureText)
{
    button.setGeometry(x, y, kButtonWidth, kButtonHeight);
    button.setText(text);
    button.setTag(pictureText);
}

void placeLabel(rt::StaticText &label, const QString &name, int x, int y, int width, int height,
                const QString &caption, int weight)
{
    place(label, name, x, y, width, height);
    label.setText(caption);
    label.setFont(QStringLiteral("宋体"), 9, weight);
    // An explicit colour holds for the disabled state too, which Qt greys.
    label.setTextColor(rt::color::WindowText);
    label.setBackColor(rt::color::ButtonFace);
    label.setEnabled(false);
}

void scriptClick(u_ownbtn &button, std::function<void()> script)
{
    button.extendScript(QStringLiteral("clicked"), [script = std::move(script)](const rt::ValueList &) {
        script();
        return rt::Value();
    });
}

void scriptKeydown(rt::Control &field, std::function<qint32(qint32, qint32)> script)
{
    field.setScript(QStringLiteral("ue_keydown"), [script = std::move(script)](const rt::ValueList &args) {
        return rt::Value(script(args.value(0).toLong(), args.value(1).toLong()));
    });
    // The runtime's own key event of the field is the system's key-down.
    field.setScript(QStringLiteral("key"), [&field](const rt::ValueList &args) {
        // Passes the key's arguments on unchanged and returns the script's result as the result of
        // the key event.
        return field.triggerEvent(QStringLiteral("ue_keydown"), args);
    });
}

void focusAfterKey(rt::Control &control)
{
    // The zero timer fires after the current event returns. Having the control as its context
    // drops the call if the control is destroyed first.
    QTimer::singleShot(0, &control, [&control] {
        if (rt::Window *window = control.parentWindow(); window && window->isOpen())
            control.setFocus();
    });
}

void placeStripAndGrid(const QWidget &window, rt::Control &strip, rt::Control &grid, int stripHeight, int minWidth)
{
    const rt::Units units = rt::Units::forScreen();
    const int width = std::max(units.pixelsToX(window.width()), minWidth);
    // The grid keeps at least 400 units: a window 500 units high with a strip of 200 leaves 300,
    // so the grid reaches 100 units below the window.
    const int height = std::max(units.pixelsToY(window.height()) - stripHeight, 400);
    strip.resize(width, stripHeight - 8);
    grid.setGeometry(0, stripHeight, width, height);
}

} // namespace host

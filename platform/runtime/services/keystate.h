#pragma once

#include <QObject>
#include <QSet>

namespace rt {

// KeyDown(key): whether a key is held at this moment. Keys are Qt::Key values;
// Qt::Key_Shift, Qt::Key_Control and Qt::Key_Alt stand for either side.
class KeyState
{
public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(int key) const = 0;
};

// KeyDown(key) through the installed service.
bool keyDown(int key);

// Modifiers come from the window system; other keys are followed through the
// application's key events (a key pressed while another program had the focus
// is not seen).
class ApplicationKeyState final : public QObject, public KeyState
{
    Q_OBJECT
public:
    ApplicationKeyState();
    bool isKeyDown(int key) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> m_held;
};

} // namespace rt

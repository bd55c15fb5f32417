#pragma once

#include <QObject>

namespace rt {

class Window;

// Tells whoever listens when a window is shown to the user for the first time:
// once it has opened and become visible (a window opened hidden, when it is
// first made visible). The tour signs in through it; tests drive windows
// through it.
class WindowAnnouncer : public QObject
{
    Q_OBJECT
public:
    static WindowAnnouncer &instance();

signals:
    void shown(rt::Window *window);
};

} // namespace rt

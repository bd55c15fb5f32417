#include "platform/testing/driving.h"

#include "platform/runtime/menu.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowannouncer.h"

#include <QHash>
#include <QList>

namespace rt::testing {

namespace {

using Script = std::function<void(Window &)>;

QHash<QString, QList<Script>> &pending()
{
    static QHash<QString, QList<Script>> scripts;
    return scripts;
}

void windowShown(Window &window)
{
    auto it = pending().find(window.className().toLower());
    if (it == pending().end() || it->isEmpty())
        return;
    userinput::afterOpening(window, it->takeFirst());
}

// The scripts wait for the windows the runtime announces as shown.
void listen()
{
    static const QMetaObject::Connection connection = QObject::connect(
        &WindowAnnouncer::instance(), &WindowAnnouncer::shown, [](Window *window) { windowShown(*window); });
    Q_UNUSED(connection);
}

} // namespace

void whenOpened(const QString &className, std::function<void(Window &)> script)
{
    listen();
    pending()[className.toLower()].append(std::move(script));
}

void clearWhenOpened()
{
    pending().clear();
}

void choose(Menu &item)
{
    item.choose();
}

} // namespace rt::testing

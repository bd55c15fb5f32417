#include "platform/runtime/inet.h"

#include "platform/runtime/services/services.h"

#include <QUrl>

namespace rt {

int Inet::hyperlinkToUrl(const QString &url) const
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        return -1;
    // "www.example.org" is a web address as a user writes it.
    const QUrl target = QUrl::fromUserInput(address);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return -1;
    return services().urlOpener().open(target) ? 1 : -1;
}

} // namespace rt

/*
 * Opens w_security and, only if that returns 1, compares Message's text exactly with OK.
 */
#include "zivuz/signin/administratorlock.h"

#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

bool administratorLockPassed()
{
    return rt::openWindow(QStringLiteral("w_security")) == 1 && rt::message().StringParm == QLatin1String("OK");
}

} // namespace zivuz

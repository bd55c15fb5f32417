/*
 * Fills the notice's two places in one arg() call, so a percent sign in either text stays as
 * written.
 */
#include "app/standin.h"

#include "platform/runtime/services/messagebox.h"
#include "platform/runtime/services/services.h"

namespace app {

void showStandIn(const QString &title, const QString &missingClass, const QString &consequence)
{
    rt::messageBox(title, QStringLiteral("本程序尚未提供窗口 %1。\n\n%2").arg(missingClass, consequence),
                   rt::MessageIcon::Exclamation);
}

} // namespace app

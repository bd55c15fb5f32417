#pragma once

#include <QString>

namespace app {

// Until the framework window of a start-up step is there, the host shows this
// plain notice in its place: which window is missing and what follows from
// it. The system message box, so it needs nothing of the framework.
void showStandIn(const QString &title, const QString &missingClass, const QString &consequence);

} // namespace app

#include "platform/runtime/sheetarea.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace rt {

SheetArea::SheetArea()
{
    connect(this, &QMdiArea::subWindowActivated, this, &SheetArea::sheetActivated);
}

// The area watches its sheets' events already (Qt installs it on each).
bool SheetArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == activeSubWindow()) {
        // Read before the close: Qt restores a closing sheet on its way out.
        m_closingMaximised = activeSubWindow()->isMaximized();
        // The next sheet is activated within the close; with none left the
        // mode ends with it.
        QTimer::singleShot(0, this, [this] { m_closingMaximised = false; });
    }
    return QMdiArea::eventFilter(watched, event);
}

void SheetArea::sheetActivated(QMdiSubWindow *sheet)
{
    if (!sheet || !m_closingMaximised)
        return;
    m_closingMaximised = false;
    if (!sheet->isMinimized() && !sheet->isMaximized())
        sheet->showMaximized();
}

} // namespace rt

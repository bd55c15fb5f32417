#include "platform/runtime/sheetarea.h"

#include <QEvent>
#include <QMdiSubWindow>

#include <algorithm>

namespace rt {

SheetArea::SheetArea()
{
    connect(this, &QMdiArea::subWindowActivated, this, &SheetArea::sheetActivated);
}

// The area watches its sheets' events already (Qt installs it on each).
bool SheetArea::eventFilter(QObject *watched, QEvent *event)
{
    QMdiSubWindow *closing = activeSubWindow();
    if (event->type() == QEvent::Close && closing && watched == closing) {
        // Read before the close: Qt restores a closing sheet on its way out.
        // The next sheet becomes active within the close, or once the
        // window system has moved the focus, so the mode waits for it.
        const QList<QMdiSubWindow *> sheets = subWindowList();
        m_closingMaximised = closing->isMaximized()
                             && std::any_of(sheets.begin(), sheets.end(), [closing](const QMdiSubWindow *sheet) {
                                    return sheet != closing && sheet->isVisible();
                                });
    }
    return QMdiArea::eventFilter(watched, event);
}

void SheetArea::sheetActivated(QMdiSubWindow *sheet)
{
    if (!sheet || !m_closingMaximised || !sheet->widget() || sheet->widget()->isHidden())
        return;
    m_closingMaximised = false;
    if (!sheet->isMinimized() && !sheet->isMaximized())
        sheet->showMaximized();
}

} // namespace rt

#include "platform/runtime/windowwidget.h"

#include "platform/runtime/sheetarea.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace rt {

WindowWidget::WindowWidget(Owner owner)
    : m_owner(std::move(owner))
{
    setCentralWidget(new QWidget);
}

void WindowWidget::useSheetArea()
{
    setCentralWidget(new SheetArea);
}

void WindowWidget::closeEvent(QCloseEvent *event)
{
    // A close the runtime started has run closequery and close already.
    if (m_owner.closing()) {
        event->accept();
        return;
    }
    event->ignore();
    m_owner.close();
}

void WindowWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_owner.key(*event))
        return;
    QMainWindow::keyPressEvent(event);
}

} // namespace rt

#include "platform/runtime/windowwidget.h"

#include "platform/runtime/keys.h"
#include "platform/runtime/sheetarea.h"
#include "platform/runtime/window.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace rt {

WindowWidget::WindowWidget(Window &window)
    : m_window(window)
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
    if (m_window.m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    m_window.close();
}

void WindowWidget::keyPressEvent(QKeyEvent *event)
{
    const KeyCode key = keyCode(*event);
    m_window.trigger(QStringLiteral("key"), int(key), keyFlags(*event));
    if (key == KeyCode::Escape && m_window.pressCancel())
        return;
    if (key == KeyCode::Enter && m_window.pressDefault())
        return;
    QMainWindow::keyPressEvent(event);
}

} // namespace rt

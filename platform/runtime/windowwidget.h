#pragma once

#include <QMainWindow>

namespace rt {

class Window;

// The Qt side of a Window: a main window whose central widget is the client area
// the controls are placed in (or the sheet area of a frame). It turns the close
// box into the runtime's close, and Esc and Enter into presses of the window's
// cancel and default buttons.
class WindowWidget : public QMainWindow
{
    Q_OBJECT
public:
    explicit WindowWidget(Window &window);

    QWidget *clientArea() const { return centralWidget(); }
    void useSheetArea();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Window &m_window;
};

} // namespace rt

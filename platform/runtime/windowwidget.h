#pragma once

#include <QMainWindow>

#include <functional>

namespace rt {

// The Qt side of a Window: a main window whose central widget is the client area
// the controls are placed in (or the sheet area of a frame). It turns the close
// box into the runtime's close, and Esc and Enter into presses of the window's
// cancel and default buttons.
class WindowWidget : public QMainWindow
{
    Q_OBJECT
public:
    // What the window does with its widget's close box and keys.
    struct Owner
    {
        std::function<bool()> closing;          // a close the runtime started is under way
        std::function<void()> close;            // the close box: the runtime's close
        std::function<bool(QKeyEvent &)> key;   // true when the window used the key
    };

    explicit WindowWidget(Owner owner);

    QWidget *clientArea() const { return centralWidget(); }
    void useSheetArea();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Owner m_owner;
};

} // namespace rt

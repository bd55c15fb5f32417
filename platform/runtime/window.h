#pragma once

#include "platform/runtime/menu.h"
#include "platform/runtime/object.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QEventLoop;
class QKeyEvent;
class QMdiArea;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;

namespace rt {

class Control;
class WindowWidget;

enum class WindowType { Main, Child, Popup, Response, Mdi, MdiHelp };
enum class WindowState { Normal, Minimized, Maximized };

// A window of the runtime. A window class of the system derives from it (through
// the host's w_base), builds its controls in its constructor in creation order
// with addControl(), and is opened by class name through openWindow() or
// openSheet() (windowregistry.h), which runs the opening order:
//
//     constructors (create) -> beforeOpen() -> open -> shown -> posted afterOpen()
//
// Positions and sizes are in window units; colours are BGR longs.
class Window : public PowerObject
{
    Q_OBJECT
public:
    explicit Window(WindowType type = WindowType::Main);
    ~Window() override;

    WindowType windowType() const { return m_type; }
    void setWindowType(WindowType type);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // The name the desktop shows for a window without a title of its own (an
    // empty one, or the runtime's "Untitled"), and for the application's
    // other windows: the system's name, set once at start-up.
    static QString applicationTitle();
    static void setApplicationTitle(const QString &name);
    bool titleBar() const { return m_titleBar; }
    void setTitleBar(bool on);
    bool controlMenu() const { return m_controlMenu; }
    void setControlMenu(bool on);
    bool minBox() const { return m_minBox; }
    void setMinBox(bool on);
    bool maxBox() const { return m_maxBox; }
    void setMaxBox(bool on);
    bool resizable() const { return m_resizable; }
    void setResizable(bool on);
    bool border() const { return m_border; }
    void setBorder(bool on);

    bool visible() const { return m_visible; }
    void setVisible(bool on);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void move(int x, int y);
    void resize(int width, int height);

    qint32 backColor() const { return m_backColor; }
    void setBackColor(qint32 bgr);
    WindowState windowState() const { return m_state; }
    void setWindowState(WindowState state);

    // The controls in creation order.
    const QList<Control *> &controls() const { return m_controls; }

    // Closing asks closequery first: an answer of 1 keeps the window open and
    // close() answers -1. Otherwise the close event runs and the window goes.
    int close();
    // Closes a response window with an answer for its opener: a number arrives
    // in Message.DoubleParm, a text in Message.StringParm.
    int closeWithReturn(double number);
    int closeWithReturn(const QString &text);
    bool isOpen() const { return m_opened && !m_closed; }

    // The opener of a response or child window; the frame of a sheet.
    Window *parentWindow() const { return m_parent; }

    void setMenu(Menu *menu);
    // Makes this the menu's parent window (Menu::parentWindow): the menu's
    // items show their microhelp here, its pop-ups open over the client area.
    void adoptMenu(Menu &menu);
    Menu *menu() const { return m_menu; }
    // Raises the timer event every interval; 0 stops the timer.
    int timer(double seconds);
    // Whether the timer runs.
    bool timerRunning() const;
    void setRedraw(bool on);
    // The frame's status line text; any other window passes it on to the
    // window that opened it, up to the frame.
    void setMicroHelp(const QString &text);

    // The mouse position over the client area, in window units (for PopMenu).
    int pointerX() const;
    int pointerY() const;

    // The Qt side, for the host's frame and for tests.
    QWidget *widget() const;
    QWidget *clientArea() const;
    QMdiArea *mdiArea() const;
    QToolBar *toolBar() const;

    // Presses the window's cancel or default button as Esc or Enter do; false
    // when there is none that can be pressed.
    bool pressCancel();
    bool pressDefault();

protected:
    // Appends a control to the control list and places it in the client area.
    void addControl(Control &control);

    // Hooks for the host's window ancestor: beforeOpen() runs after the
    // constructors and before the open event, while Message still holds the
    // opener's parameter; afterOpen() is posted after the open event, so it runs
    // once the window is shown.
    virtual void beforeOpen();
    virtual void afterOpen();

private:
    friend class Opening;
    friend class Control;

    int closeWith(std::optional<std::variant<double, QString>> answer);
    bool closeSheets();
    void applyFrameFlags();
    void applyGeometry();
    void applyTabOrder();
    QList<Control *> tabChain() const;
    void takeFocus();
    void forgetControl(Control *control);
    void announceShown();
    bool keyPressed(QKeyEvent &event);
    void showTitle();

    WindowType m_type;
    QString m_title = QStringLiteral("Untitled");
    bool m_titleBar = true;
    bool m_controlMenu = true;
    bool m_minBox = true;
    bool m_maxBox = true;
    bool m_resizable = true;
    bool m_border = true;
    bool m_visible = true;
    bool m_enabled = true;
    int m_x = 0;
    int m_y = 0;
    int m_width = 1600;
    int m_height = 1200;
    qint32 m_backColor;
    WindowState m_state = WindowState::Normal;

    QList<Control *> m_controls;
    QPointer<Window> m_parent;
    QList<QPointer<Window>> m_sheets; // opened into this frame, in order
    QPointer<Menu> m_menu;

    // The window owns its widget; a frame's sheet area hosts a sheet's.
    QPointer<WindowWidget> m_widget;
    QPointer<QWidget> m_outer; // the sheet's frame around m_widget, or m_widget itself
    std::unique_ptr<QTimer> m_timer;

    // The opening and closing state the open call reads.
    bool m_opened = false;
    bool m_closing = false;
    bool m_closed = false;
    bool m_announced = false; // shown to the user once
    QEventLoop *m_loop = nullptr;
    std::function<void(Window &)> m_release; // what the opener does once it has closed
    std::optional<std::variant<double, QString>> m_answer;
};

} // namespace rt

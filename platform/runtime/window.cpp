#include "platform/runtime/window.h"

#include "platform/runtime/color.h"
#include "platform/runtime/controls/commandbutton.h"
#include "platform/runtime/controls/control.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowannouncer.h"
#include "platform/runtime/windowwidget.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace rt {

Window::Window(WindowType type)
    : m_type(type)
    , m_backColor(color::ButtonFace)
    , m_widget(new WindowWidget({[this] { return m_closing; }, [this] { close(); },
                                 [this](QKeyEvent &event) { return keyPressed(event); }}))
    , m_outer(m_widget.data())
{
    declareClass(QStringLiteral("window"));
    if (type == WindowType::Mdi || type == WindowType::MdiHelp)
        m_widget->useSheetArea();
    if (type == WindowType::MdiHelp)
        m_widget->statusBar();
    showTitle();
}

Window::~Window()
{
    for (Control *control : std::as_const(m_controls))
        control->detach();
    if (m_outer && m_outer != m_widget.data())
        delete m_outer.data();
    delete m_widget.data();
}

void Window::setWindowType(WindowType type)
{
    m_type = type;
}

void Window::setTitle(const QString &title)
{
    m_title = title;
    showTitle();
}

namespace {

const QString kUntitled = QStringLiteral("Untitled");

QString &applicationName()
{
    static QString name;
    return name;
}

} // namespace

QString Window::applicationTitle()
{
    return applicationName().isEmpty() ? QCoreApplication::applicationName() : applicationName();
}

void Window::setApplicationTitle(const QString &name)
{
    applicationName() = name;
}

// The desktop lists every window by its title (the task bar, the window
// switcher): one the system leaves untitled goes by the system's name, not
// by the runtime's placeholder.
void Window::showTitle()
{
    const bool untitled = m_title.trimmed().isEmpty() || m_title == kUntitled;
    m_widget->setWindowTitle(untitled ? applicationTitle() : m_title);
}

void Window::setTitleBar(bool on) { m_titleBar = on; }
void Window::setControlMenu(bool on) { m_controlMenu = on; }
void Window::setMinBox(bool on) { m_minBox = on; }
void Window::setMaxBox(bool on) { m_maxBox = on; }
void Window::setResizable(bool on) { m_resizable = on; }
void Window::setBorder(bool on) { m_border = on; }

void Window::setVisible(bool on)
{
    m_visible = on;
    if (m_opened && !m_closed) {
        m_outer->setVisible(on);
        if (on)
            announceShown();
    }
}

void Window::setEnabled(bool on)
{
    m_enabled = on;
    m_widget->setEnabled(on);
}

void Window::move(int x, int y)
{
    m_x = x;
    m_y = y;
    applyGeometry();
}

void Window::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Window::applyGeometry()
{
    const Units units = Units::forScreen();
    const QSize size(units.xToPixels(m_width), units.yToPixels(m_height));
    m_outer->move(units.xToPixels(m_x), units.yToPixels(m_y));
    if (m_resizable)
        m_outer->resize(size);
    else
        m_widget->setFixedSize(size);
}

void Window::setBackColor(qint32 bgr)
{
    m_backColor = bgr;
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, color::toQColor(bgr));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

void Window::setWindowState(WindowState state)
{
    m_state = state;
    if (!m_opened || m_closed)
        return;
    switch (state) {
    case WindowState::Normal: m_outer->showNormal(); break;
    case WindowState::Minimized: m_outer->showMinimized(); break;
    case WindowState::Maximized: m_outer->showMaximized(); break;
    }
}

void Window::addControl(Control &control)
{
    m_controls.append(&control);
    control.attach(*this, clientArea());
}

void Window::forgetControl(Control *control)
{
    m_controls.removeAll(control);
}

// A frame goes only once all its sheets have gone; a sheet that keeps itself
// open keeps the frame open too.
bool Window::closeSheets()
{
    if (!mdiArea())
        return true;
    for (const QPointer<Window> &sheet : QList<QPointer<Window>>(m_sheets)) {
        if (sheet && sheet->isOpen() && sheet->close() != 1)
            return false;
    }
    return true;
}

int Window::close()
{
    return closeWith(std::nullopt);
}

int Window::closeWithReturn(double number)
{
    return closeWith(number);
}

int Window::closeWithReturn(const QString &text)
{
    return closeWith(text);
}

int Window::closeWith(std::optional<std::variant<double, QString>> answer)
{
    if (m_closing || m_closed)
        return -1;
    const Value keep = triggerEvent(QStringLiteral("closequery"));
    if (!keep.isNull() && keep.toLongLong() == 1)
        return -1;
    if (!closeSheets())
        return -1;
    m_closing = true;
    triggerEvent(QStringLiteral("close"));
    m_answer = std::move(answer);
    m_closed = true;
    if (m_timer)
        m_timer->stop();
    m_outer->close();
    if (m_loop)
        m_loop->exit();
    if (m_release)
        m_release(*this);
    return 1;
}

void Window::adoptMenu(Menu &menu)
{
    menu.m_window = this;
    menu.m_windowLife = this;
    menu.m_windowArea = clientArea();
    QObject::disconnect(menu.m_helpShown);
    menu.m_helpShown = QObject::connect(&menu, &Menu::microHelpShown, this, &Window::setMicroHelp);
}

void Window::setMenu(Menu *menu)
{
    m_menu = menu;
    if (!menu) {
        m_widget->setMenuBar(nullptr);
        return;
    }
    adoptMenu(*menu);
    menu->showAsMenuBar(*m_widget);
}

int Window::timer(double seconds)
{
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, this,
                         [this] { triggerEvent(QStringLiteral("timer")); });
    }
    if (seconds <= 0) {
        m_timer->stop();
        return 1;
    }
    m_timer->start(int(seconds * 1000));
    return 1;
}

bool Window::timerRunning() const
{
    return m_timer && m_timer->isActive();
}

void Window::setRedraw(bool on)
{
    m_widget->setUpdatesEnabled(on);
}

void Window::setMicroHelp(const QString &text)
{
    // Only a frame has a status line; a sheet's, or a dialog's over it (the
    // help of their context menus' items), goes to the frame's.
    if (m_type == WindowType::MdiHelp)
        m_widget->statusBar()->showMessage(text);
    else if (m_parent)
        m_parent->setMicroHelp(text);
}

int Window::pointerX() const
{
    return Units::forScreen().pixelsToX(clientArea()->mapFromGlobal(QCursor::pos()).x());
}

int Window::pointerY() const
{
    return Units::forScreen().pixelsToY(clientArea()->mapFromGlobal(QCursor::pos()).y());
}

QWidget *Window::widget() const
{
    return m_widget.data();
}

QWidget *Window::clientArea() const
{
    return m_widget->clientArea();
}

QMdiArea *Window::mdiArea() const
{
    return qobject_cast<QMdiArea *>(m_widget->clientArea());
}

QToolBar *Window::toolBar() const
{
    return m_widget->findChild<QToolBar *>();
}

namespace {

bool pressable(const CommandButton *button)
{
    return button && button->enabled() && button->visible();
}

} // namespace

bool Window::pressCancel()
{
    for (Control *control : std::as_const(m_controls)) {
        auto *button = qobject_cast<CommandButton *>(control);
        if (pressable(button) && button->cancel())
            return button->press();
    }
    return false;
}

bool Window::pressDefault()
{
    // Enter presses the button that has the focus, as on any dialog of the
    // desktop; elsewhere it presses the default button.
    QWidget *focus = QApplication::focusWidget();
    for (Control *control : std::as_const(m_controls)) {
        auto *button = qobject_cast<CommandButton *>(control);
        if (pressable(button) && focus && button->widget() == focus)
            return button->press();
    }
    for (Control *control : std::as_const(m_controls)) {
        auto *button = qobject_cast<CommandButton *>(control);
        if (pressable(button) && button->isDefault())
            return button->press();
    }
    return false;
}

void Window::applyFrameFlags()
{
    // Child windows open as windows of their own here; pop-ups stay above the
    // application's other windows. A response window never has a minimise or
    // maximise box: the opener waits on it.
    Qt::WindowFlags flags = Qt::Window;
    if (m_type == WindowType::Response)
        flags = Qt::Dialog;
    else if (m_type == WindowType::Popup)
        flags = Qt::Tool;
    if (!m_titleBar || !m_border) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_controlMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_minBox && m_type != WindowType::Response)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_maxBox && m_type != WindowType::Response)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    m_widget->setWindowFlags(flags);
    if (m_type == WindowType::Response)
        m_widget->setWindowModality(Qt::ApplicationModal);
}

// The controls Tab visits, in the order it visits them: declared orders first,
// by their number; the rest keep creation order. Tab order 0 leaves a control
// out.
QList<Control *> Window::tabChain() const
{
    QList<Control *> chain;
    for (Control *control : std::as_const(m_controls)) {
        if (control->tabOrder() != 0)
            chain.append(control);
    }
    std::stable_sort(chain.begin(), chain.end(), [](const Control *a, const Control *b) {
        const int ka = a->tabOrder() < 0 ? INT_MAX : a->tabOrder();
        const int kb = b->tabOrder() < 0 ? INT_MAX : b->tabOrder();
        return ka < kb;
    });
    return chain;
}

void Window::applyTabOrder()
{
    for (Control *control : std::as_const(m_controls)) {
        if (control->tabOrder() == 0)
            control->widget()->setFocusPolicy(Qt::ClickFocus);
    }
    const QList<Control *> chain = tabChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->widget(), chain[i]->widget());
}

// The window's key event, then Esc and Enter as presses of its cancel and
// default buttons; true when one of them was pressed.
bool Window::keyPressed(QKeyEvent &event)
{
    const KeyCode key = keyCode(event);
    trigger(QStringLiteral("key"), int(key), keyFlags(event));
    if (key == KeyCode::Escape && pressCancel())
        return true;
    return key == KeyCode::Enter && pressDefault();
}

namespace {

// The widget the focus goes to when a control gets it from Tab: the control's
// own (or its focus proxy), else the first of its parts that takes Tab, for a
// user object made of controls.
QWidget *tabStopOf(QWidget *widget)
{
    if (!widget->isVisible() || !widget->isEnabled())
        return nullptr;
    QWidget *target = widget;
    while (target->focusProxy())
        target = target->focusProxy();
    if (target->focusPolicy() & Qt::TabFocus)
        return target;
    for (QWidget *w = widget->nextInFocusChain(); w && w != widget; w = w->nextInFocusChain()) {
        if (widget->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy())
            return w;
    }
    return nullptr;
}

} // namespace

// A window the user has just opened is where the keyboard goes. Qt activates
// a window of its own and focuses its first control, but a sheet stays
// inactive: the access keys of its buttons then do nothing, and Tab runs on
// in the sheet that had the focus. The control the open event gave the focus
// keeps it; otherwise the first in tab order takes it.
void Window::takeFocus()
{
    if (auto *sheet = qobject_cast<QMdiSubWindow *>(m_outer.data())) {
        if (QMdiArea *area = sheet->mdiArea())
            area->setActiveSubWindow(sheet);
    } else {
        m_widget->activateWindow();
    }
    QWidget *focus = m_widget->focusWidget();
    if (!focus || !m_widget->isAncestorOf(focus) || !focus->isVisible() || !focus->isEnabled()) {
        focus = nullptr;
        for (const Control *control : tabChain()) {
            if ((focus = tabStopOf(control->widget())))
                break;
        }
    }
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

// Listeners wait for the window the user would see: a window opened hidden
// counts as shown when it first becomes visible.
void Window::announceShown()
{
    if (m_announced)
        return;
    m_announced = true;
    emit WindowAnnouncer::instance().shown(this);
}

void Window::beforeOpen() {}
void Window::afterOpen() {}

} // namespace rt

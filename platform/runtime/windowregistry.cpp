/*
 * Opens windows by class name and owns them until they close. openWindow and openSheet create the
 * object and hand it to Opening::run, which files it in the Desktop list, fills Message, runs the
 * open event, shows the window and, for a response window, waits in a nested event loop. The
 * release hook lets other windows go, while a response window is destroyed by the call that waited
 * for it.
 */
#include "platform/runtime/windowregistry.h"

#include "platform/runtime/windowwidget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <vector>

namespace rt {

namespace {

// The open windows, owned here from the open call until they close.
struct Desktop
{
    std::vector<std::unique_ptr<Window>> windows;

    Desktop()
    {
        // Widgets must go before the application object does.
        qAddPostRoutine([] { Desktop::instance().windows.clear(); });
    }

    static Desktop &instance()
    {
        static Desktop desktop;
        return desktop;
    }

    // Hands ownership to the caller and drops the entry, so searches no longer see the window.
    // Null when it is not in the list, as on a second take.
    std::unique_ptr<Window> take(Window &window)
    {
        auto it = std::find_if(windows.begin(), windows.end(),
                               [&window](const auto &w) { return w.get() == &window; });
        if (it == windows.end())
            return nullptr;
        std::unique_ptr<Window> owned = std::move(*it);
        windows.erase(it);
        return owned;
    }
};

// A response window belongs to its open call until that returns; any other
// is deleted once the event that closed it has finished.
void release(Window &window)
{
    // waitForClose still reads the answer from a closed response window, so it must not be deleted
    // here.
    if (window.windowType() == WindowType::Response)
        return;
    if (std::unique_ptr<Window> owned = Desktop::instance().take(window))
        owned.release()->deleteLater();
}

} // namespace

// The steps of the opening order, in one place.
class Opening
{
public:
    static int run(std::unique_ptr<Window> owned, const OpenParm &parm, Window *parent,
                   Window *frame, ArrangeOpen arrange)
    {
        Window &window = *owned;
        Desktop::instance().windows.push_back(std::move(owned));
        parm.applyTo(message());
        window.m_parent = frame ? frame : parent;
        // Set before any event runs, since the window may close itself in beforeOpen or open.
        // release only defers the deletion, so m_closed can still be read below.
        window.m_release = release;
        prepare(window, frame);

        window.beforeOpen();
        if (!window.m_closed)
            window.triggerEvent(QStringLiteral("open"));
        if (!window.m_closed)
            show(window, frame, arrange);
        if (window.m_type == WindowType::Response)
            return waitForClose(window);
        return 1;
    }

private:
    static void prepare(Window &window, Window *frame)
    {
        window.m_opened = true;
        window.applyFrameFlags();
        window.applyTabOrder();
        window.applyGeometry();
        if (frame) {
            QMdiSubWindow *sheet = frame->mdiArea()->addSubWindow(window.m_widget.data());
            // Otherwise Qt would delete the sheet on closing, with the window's widget inside it,
            // while the Window object is still alive.
            sheet->setAttribute(Qt::WA_DeleteOnClose, false);
            window.m_outer = sheet;
            window.applyGeometry();
            frame->m_sheets.removeIf([](const QPointer<Window> &s) { return !s || !s->isOpen(); });
            frame->m_sheets.append(&window);
        }
    }

    static void show(Window &window, Window *frame, ArrangeOpen arrange)
    {
        if (window.m_visible) {
            window.setWindowState(window.m_state);
            if (frame && arrange == ArrangeOpen::Layered)
                window.m_outer->showMaximized();
            else
                window.m_outer->show();
            if (frame && arrange == ArrangeOpen::Cascaded)
                frame->mdiArea()->cascadeSubWindows();
            window.takeFocus();
        }
        QPointer<Window> guard(&window);
        // Posted, so it runs later from an event loop: for a response window, the one in
        // waitForClose. It is queued before announceShown so that what a listener posts comes
        // after it. The guard and m_closed skip a window that has gone or closed in between.
        QMetaObject::invokeMethod(
            &window,
            [guard] {
                if (guard && !guard->m_closed)
                    guard->afterOpen();
            },
            Qt::QueuedConnection);
        if (window.m_visible)
            window.announceShown();
    }

    // The opener waits here. Whatever way the window closed, Message then
    // holds its answer or nothing: an empty text and 0 mean "cancelled".
    static int waitForClose(Window &window)
    {
        // A window that closed during its open event would never end the loop, so the wait is
        // skipped.
        if (!window.m_closed) {
            QEventLoop loop;
            window.m_loop = &loop;
            loop.exec();
            window.m_loop = nullptr;
        }
        // Copied out before the window is destroyed. Message is written last, so nothing the
        // window left in these two fields survives: an answer of 5 gives DoubleParm 5 and an empty
        // StringParm, the text "A12" gives StringParm "A12" and DoubleParm 0.
        const auto answer = window.m_answer;
        std::unique_ptr<Window> owned = Desktop::instance().take(window);
        owned.reset();
        Message &m = message();
        m.StringParm.clear();
        m.DoubleParm = 0;
        if (answer) {
            if (const auto *number = std::get_if<double>(&*answer))
                m.DoubleParm = *number;
            else
                m.StringParm = std::get<QString>(*answer);
        }
        return 1;
    }

};

int openWindow(const QString &className, const OpenParm &parm, Window *parent)
{
    std::unique_ptr<Window> window = WindowRegistry::instance().create(className);
    if (!window) {
        qWarning("openWindow: no window class %s", qPrintable(className));
        return -1;
    }
    return Opening::run(std::move(window), parm, parent, nullptr, ArrangeOpen::Original);
}

// A response window, a pop-up or a child window opens as its type says also
// when asked for as a sheet: over the frame, not inside it.
int openSheet(const QString &className, const OpenParm &parm, Window *frame, int position,
              ArrangeOpen arrange)
{
    Q_UNUSED(position);
    if (!frame || !frame->mdiArea()) {
        qWarning("openSheet: %s needs an MDI frame", qPrintable(className));
        return -1;
    }
    // Names match in any case, so "W_List" finds an open "w_list". When one is found, parm is not
    // used and Message keeps what it held.
    for (const auto &open : Desktop::instance().windows) {
        if (open->parentWindow() == frame && open->isOpen()
            && open->className().compare(className, Qt::CaseInsensitive) == 0) {
            auto *sheet = qobject_cast<QMdiSubWindow *>(open->widget()->parentWidget());
            if (sheet) {
                frame->mdiArea()->setActiveSubWindow(sheet);
                sheet->raise();
            }
            return 1;
        }
    }
    std::unique_ptr<Window> window = WindowRegistry::instance().create(className);
    if (!window) {
        qWarning("openSheet: no window class %s", qPrintable(className));
        return -1;
    }
    const WindowType type = window->windowType();
    // The frame goes in as the parent only, so run skips the MDI steps; a response window then
    // blocks here until it closes.
    if (type == WindowType::Response || type == WindowType::Popup || type == WindowType::Child)
        return Opening::run(std::move(window), parm, frame, nullptr, ArrangeOpen::Original);
    return Opening::run(std::move(window), parm, nullptr, frame, arrange);
}

Window *findWindow(const QString &className)
{
    for (const auto &open : Desktop::instance().windows) {
        // A closed response window stays in the list until its open call takes it, hence the
        // isOpen check.
        if (open->isOpen() && open->className().compare(className, Qt::CaseInsensitive) == 0)
            return open.get();
    }
    return nullptr;
}

QList<Window *> openWindows()
{
    // A snapshot: closing windows does not disturb a walk over it, but each pointer dies with its
    // window.
    QList<Window *> list;
    for (const auto &open : Desktop::instance().windows) {
        if (open->isOpen())
            list.append(open.get());
    }
    return list;
}

} // namespace rt

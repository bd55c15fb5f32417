/*
 * Maps pointers to Qt cursors, shows one for the length of a scope and lets waiting events run.
 * PointerScope pushes onto the application's stack of override cursors and pops the top one, so
 * scopes must end in reverse order.
 */
#include "platform/runtime/pointer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

namespace rt {

QCursor cursorFor(Pointer pointer)
{
    switch (pointer) {
    case Pointer::Arrow: return QCursor(Qt::ArrowCursor);
    case Pointer::Cross: return QCursor(Qt::CrossCursor);
    case Pointer::HourGlass: return QCursor(Qt::WaitCursor);
    case Pointer::IBeam: return QCursor(Qt::IBeamCursor);
    case Pointer::SizeNS: return QCursor(Qt::SizeVerCursor);
    case Pointer::SizeWE: return QCursor(Qt::SizeHorCursor);
    case Pointer::Hand: return QCursor(Qt::PointingHandCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

PointerScope::PointerScope(Pointer pointer)
{
    QApplication::setOverrideCursor(cursorFor(pointer));
}

PointerScope::~PointerScope()
{
    QApplication::restoreOverrideCursor();
}

bool yield()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    // Does not block when nothing waits; without a dispatcher the answer is false.
    const bool waiting = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    // Delivers calls still queued, which do not change the answer.
    QCoreApplication::sendPostedEvents();
    return waiting;
}

} // namespace rt

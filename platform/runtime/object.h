#pragma once

#include "platform/runtime/eventargs.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace rt {

// The root of every window, control, menu and non-visual object of the runtime.
//
// An object carries the runtime's class name and its ancestor chain: each
// constructor of the hierarchy names its class with declareClass(), so the
// chain is built base first, exactly as the runtime's inheritance reads.
//
// Events are called by name. A class of the system declares its events as
// ordinary member functions and registers them once, in its constructor:
//
//     class w_dialog : public w_base {
//     public:
//         w_dialog() {
//             declareClass("w_dialog");
//             event("kfx_ok", &w_dialog::kfx_ok);
//             event("paint", &w_dialog::paint);
//         }
//         virtual void kfx_ok();
//         virtual qint32 paint(qint32 hdc);
//     };
//
// Arguments and answers keep their C++ types; triggerEvent() converts from and
// to Values. A descendant extends an inherited event by overriding the virtual
// member and calling the ancestor's member first; it replaces it by not
// calling it. Scripts written for one object rather than a class (a window's
// script for its button cb_ok) go through setScript() or extendScript().
class PowerObject : public QObject
{
    Q_OBJECT
public:
    using Script = std::function<Value(const ValueList &)>;

    explicit PowerObject(QObject *parent = nullptr);
    ~PowerObject() override;

    // The runtime class name of the most derived class, e.g. "w_dialog".
    QString className() const;
    // The class name first, then each ancestor up to the runtime's own class.
    QStringList ancestry() const;
    // True when the object is of that class or descends from it (any case).
    bool isKindOf(const QString &className) const;

    // Runs the event now and answers its value; a missing event answers null.
    Value triggerEvent(const QString &name, const ValueList &args = {});
    template <class... A>
    Value trigger(const QString &name, A &&...args)
    {
        return triggerEvent(name, ValueList{toValue(std::forward<A>(args))...});
    }
    // Queues the event to run after the current one has finished; events posted
    // to any object run in the order they were posted. A posted event of an
    // object destroyed in the meantime is dropped.
    void postEvent(const QString &name, const ValueList &args = {});
    bool hasEvent(const QString &name) const;

    // Gives this one object a script for the event, replacing what it had.
    void setScript(const QString &name, Script script);
    // Adds a script that runs after the one the object already has; the answer
    // is the added script's.
    void extendScript(const QString &name, Script script);
    // True when the event has a script given to this object (setScript or
    // extendScript), not only its class's: the host's button routes a press
    // to the window only when the button has no click script of its own.
    bool hasObjectScript(const QString &name) const;

protected:
    void declareClass(const QString &name);

    // Registers a member function as the event of that name.
    template <class T, class R, class... A>
    void event(const QString &name, R (T::*member)(A...))
    {
        T *self = static_cast<T *>(this);
        setClassEvent(name, [self, member](const ValueList &args) {
            return invoke(self, member, args, std::index_sequence_for<A...>{});
        });
    }

private:
    void setClassEvent(const QString &name, Script script);

    template <class T, class R, class... A, std::size_t... I>
    static Value invoke(T *self, R (T::*member)(A...), const ValueList &args,
                        std::index_sequence<I...>)
    {
        auto arg = [&args](std::size_t i) { return i < std::size_t(args.size()) ? args[int(i)] : Value(); };
        if constexpr (std::is_void_v<R>) {
            (self->*member)(EventArg<std::decay_t<A>>::from(arg(I))...);
            return Value();
        } else {
            return toValue((self->*member)(EventArg<std::decay_t<A>>::from(arg(I))...));
        }
    }

    QStringList m_ancestry; // most derived first
    QHash<QString, Script> m_events; // by lower-case name
    QSet<QString> m_objectScripts;   // names given a script of this object
};

} // namespace rt

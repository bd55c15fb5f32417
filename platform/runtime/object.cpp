/*
 * Keeps an object's ancestor chain and a table of events by name, and runs events at once or from
 * Qt's queue. Class events and object scripts share that table, so the last one stored under a
 * name is the one that runs. A separate set remembers which names were given to the single object.
 */
#include "platform/runtime/object.h"

#include <QMetaObject>

namespace rt {

namespace {

// The runtime matches event and class names without regard to case.
QString key(const QString &name)
{
    return name.toLower();
}

} // namespace

PowerObject::PowerObject(QObject *parent)
    : QObject(parent)
{
    declareClass(QStringLiteral("powerobject"));
}

PowerObject::~PowerObject() = default;

QString PowerObject::className() const
{
    // Never empty, since the base constructor declares "powerobject" first.
    return m_ancestry.first();
}

QStringList PowerObject::ancestry() const
{
    return m_ancestry;
}

bool PowerObject::isKindOf(const QString &className) const
{
    return m_ancestry.contains(className, Qt::CaseInsensitive);
}

Value PowerObject::triggerEvent(const QString &name, const ValueList &args)
{
    const auto it = m_events.constFind(key(name));
    if (it == m_events.constEnd())
        return Value();
    // A copy: the script may replace itself while it runs.
    const Script script = it.value();
    return script(args);
}

void PowerObject::postEvent(const QString &name, const ValueList &args)
{
    // The lambda copies name and arguments, and the script is looked up when the call runs, so one
    // set after posting is used.
    QMetaObject::invokeMethod(
        this, [this, name, args] { triggerEvent(name, args); }, Qt::QueuedConnection);
}

bool PowerObject::hasEvent(const QString &name) const
{
    return m_events.contains(key(name));
}

void PowerObject::setScript(const QString &name, Script script)
{
    m_objectScripts.insert(key(name));
    m_events.insert(key(name), std::move(script));
}

void PowerObject::setClassEvent(const QString &name, Script script)
{
    m_events.insert(key(name), std::move(script));
}

bool PowerObject::hasObjectScript(const QString &name) const
{
    return m_objectScripts.contains(key(name));
}

void PowerObject::extendScript(const QString &name, Script script)
{
    const auto it = m_events.constFind(key(name));
    if (it == m_events.constEnd()) {
        setScript(name, std::move(script));
        return;
    }
    // Copied because setScript overwrites the entry that the iterator points to.
    Script ancestor = it.value();
    setScript(name, [ancestor, script](const ValueList &args) {
        ancestor(args);
        return script(args);
    });
}

void PowerObject::declareClass(const QString &name)
{
    m_ancestry.prepend(name);
}

} // namespace rt

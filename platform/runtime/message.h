#pragma once

#include "platform/runtime/object.h"

#include <QPointer>

#include <any>
#include <optional>
#include <variant>

namespace rt {

// What Message.PowerObjectParm holds: an object, which stays the caller's and
// is seen by reference, or a structure, which travels as a copy so that the
// receiver's changes never reach the sender.
class ObjectParm
{
public:
    ObjectParm() = default;
    ObjectParm(PowerObject *object);

    template <class T>
    static ObjectParm structure(T value)
    {
        ObjectParm p;
        p.m_structure = std::move(value);
        return p;
    }

    bool isNull() const;
    PowerObject *object() const;
    template <class T>
    T *object() const
    {
        return qobject_cast<T *>(object());
    }
    // A copy of the structure, or nothing when it holds no structure of type T.
    template <class T>
    std::optional<T> structure() const
    {
        if (const T *s = std::any_cast<T>(&m_structure))
            return *s;
        return std::nullopt;
    }

private:
    QPointer<PowerObject> m_object;
    std::any m_structure;
};

// The global Message object: how a window's parameter reaches it and how its
// answer reaches the opener.
class Message : public PowerObject
{
    Q_OBJECT
public:
    Message();

    QString StringParm;
    double DoubleParm = 0;
    ObjectParm PowerObjectParm;
    qint32 ReturnValue = 0;
};

Message &message();

// The parameter of an open call: nothing, a text, a number or an object.
// Applying it puts it into its Message field and clears the other two, so a
// window never reads what an earlier opener left there.
class OpenParm
{
public:
    OpenParm() = default;
    OpenParm(const QString &text);
    OpenParm(const char *text);
    OpenParm(double number);
    OpenParm(int number);
    OpenParm(PowerObject *object);
    OpenParm(ObjectParm object);

    void applyTo(Message &message) const;

private:
    std::variant<std::monostate, QString, double, ObjectParm> m_value;
};

} // namespace rt

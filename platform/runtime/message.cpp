/*
 * Carries the parameter of an open call into a Message. The OpenParm constructor decides which
 * type its variant holds, and applyTo resets the three parameter fields before filling the one for
 * that type. message() gives all callers the same object, made at the first call.
 */
#include "platform/runtime/message.h"

namespace rt {

ObjectParm::ObjectParm(PowerObject *object)
    : m_object(object)
{
}

bool ObjectParm::isNull() const
{
    // An object destroyed since counts as null, because QPointer clears itself.
    return m_object.isNull() && !m_structure.has_value();
}

PowerObject *ObjectParm::object() const
{
    return m_object.data();
}

Message::Message()
{
    declareClass(QStringLiteral("message"));
}

Message &message()
{
    static Message global;
    return global;
}

OpenParm::OpenParm(const QString &text)
    : m_value(text)
{
}

OpenParm::OpenParm(const char *text)
    : m_value(QString::fromUtf8(text))
{
}

OpenParm::OpenParm(double number)
    : m_value(number)
{
}

OpenParm::OpenParm(int number)
    : m_value(double(number))
{
}

OpenParm::OpenParm(PowerObject *object)
    : m_value(ObjectParm(object))
{
}

OpenParm::OpenParm(ObjectParm object)
    : m_value(std::move(object))
{
}

void OpenParm::applyTo(Message &message) const
{
    // ReturnValue is not touched.
    message.StringParm.clear();
    message.DoubleParm = 0;
    message.PowerObjectParm = ObjectParm();
    if (const auto *text = std::get_if<QString>(&m_value))
        message.StringParm = *text;
    else if (const auto *number = std::get_if<double>(&m_value))
        message.DoubleParm = *number;
    else if (const auto *object = std::get_if<ObjectParm>(&m_value))
        message.PowerObjectParm = *object;
}

} // namespace rt

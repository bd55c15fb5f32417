#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace rt {

// Classes of one kind (windows, menus) created by class name, matched in any
// case. A class registers itself once with a static object in its own .cpp, so
// the host can create it without naming the library that holds it. One
// registry per kind, made on first use so that registration order across
// object files does not matter.
template <class Base>
class ClassRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static ClassRegistry &instance()
    {
        static ClassRegistry registry;
        return registry;
    }

    void add(const QString &className, Factory factory)
    {
        m_factories.insert(className.toLower(), std::move(factory));
    }

    bool contains(const QString &className) const { return m_factories.contains(className.toLower()); }

    // A new object of that class, or null when none is registered.
    std::unique_ptr<Base> create(const QString &className) const
    {
        const auto it = m_factories.constFind(className.toLower());
        if (it == m_factories.constEnd())
            return nullptr;
        return it.value()();
    }

private:
    QHash<QString, Factory> m_factories; // by lower-case name
};

// The static object that registers class C under a name:
//     static const rt::RegisteredClass<Window, w_dberror> registered("w_dberror");
template <class Base, class C>
struct RegisteredClass
{
    explicit RegisteredClass(const QString &className)
    {
        ClassRegistry<Base>::instance().add(className, [] { return std::make_unique<C>(); });
    }
};

} // namespace rt

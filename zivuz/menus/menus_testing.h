#pragma once

#include "platform/runtime/menu.h"
#include "platform/runtime/object.h"
#include "platform/testing/driving.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zivuz::testing {

// Gives the object a script for each event that notes "name(arguments)".
inline void recordEvents(rt::PowerObject &object, QStringList &log, const QStringList &events)
{
    for (const QString &name : events) {
        object.setScript(name, [&log, name](const rt::ValueList &args) {
            QStringList texts;
            for (const rt::Value &v : args)
                texts << v.toString();
            log << name + '(' + texts.join(',') + ')';
            return rt::Value();
        });
    }
}

// One item as the user sees it, and what choosing it leaves in the log.
struct ItemCase
{
    rt::Menu *item;
    QString text;
    QString help;
    bool enabled;
    bool checked;
    QStringList logged;
};

// The list holds exactly these items in this order, each as given; choosing
// each (as the user does) logs what the case says. settle() runs between
// choosing and looking, for events that are posted.
inline void expectItems(const rt::Menu &list, const std::vector<ItemCase> &cases, QStringList &log,
                        const std::function<void()> &settle = {})
{
    QList<rt::Menu *> expected;
    for (const ItemCase &c : cases)
        expected << c.item;
    EXPECT_EQ(list.items(), expected) << "items of " << list.text().toStdString();
    for (const ItemCase &c : cases) {
        const std::string name = c.text.toStdString();
        EXPECT_EQ(c.item->text(), c.text);
        EXPECT_EQ(c.item->microHelp(), c.help) << name;
        EXPECT_EQ(c.item->enabled(), c.enabled) << name;
        EXPECT_EQ(c.item->checked(), c.checked) << name;
        EXPECT_TRUE(c.item->visible()) << name;
        log.clear();
        rt::testing::choose(*c.item);
        if (settle)
            settle();
        EXPECT_EQ(log, c.logged) << name;
    }
}

} // namespace zivuz::testing

#include "app/framemenu.h"

#include "platform/host/w_main.h"
#include "platform/runtime/windowregistry.h"

namespace app {

FrameMenu::FrameMenu()
{
    declareClass(QStringLiteral("m_frame"));
    for (const CatalogEntry::Group group : catalogGroups()) {
        rt::Menu &list = makeItem(*this, groupTitle(group));
        for (const CatalogEntry &entry : windowCatalog()) {
            if (entry.group != group)
                continue;
            rt::Menu &item = makeItem(list, entry.title);
            item.setTag(entry.className);
            item.setMicroHelp(entry.title);
            item.setEnabled(rt::WindowRegistry::instance().contains(entry.className));
            item.setScript(QStringLiteral("clicked"), [this, entry](const rt::ValueList &) {
                return rt::Value(open(entry));
            });
        }
    }
    rt::Menu &system = makeItem(*this, QStringLiteral("系统(&S)"));
    rt::Menu &exit = makeItem(system, QStringLiteral("退出(&X)"));
    exit.setMicroHelp(QStringLiteral("退出"));
    exit.setScript(QStringLiteral("clicked"), [](const rt::ValueList &) {
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        return rt::Value();
    });
}

FrameMenu::~FrameMenu() = default;

rt::Menu &FrameMenu::makeItem(rt::Menu &parent, const QString &text)
{
    m_items.push_back(std::make_unique<rt::Menu>());
    rt::Menu &item = *m_items.back();
    item.setText(text);
    parent.addItem(item);
    return item;
}

int FrameMenu::open(const CatalogEntry &entry)
{
    host::w_main *frame = host::w_main::current();
    if (!frame || !rt::WindowRegistry::instance().contains(entry.className))
        return -1;
    rt::OpenParm parm;
    if (entry.parm == CatalogEntry::Parm::Text)
        parm = rt::OpenParm(entry.text);
    else if (entry.parm == CatalogEntry::Parm::FrameMenu)
        parm = rt::OpenParm(static_cast<rt::PowerObject *>(this));
    if (entry.sheet)
        return frame->openSheet(entry.className, parm);
    return rt::openWindow(entry.className, parm, frame);
}

rt::Menu *FrameMenu::item(const QString &className) const
{
    for (const auto &item : m_items) {
        if (item->tag().compare(className, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

} // namespace app

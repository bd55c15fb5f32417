/*
 * Builds the menu bar from the window catalog and turns a choice in it into an open window. The
 * constructor makes a list per group and an item per entry, and each item's clicked script leads
 * to open(), which tests rights and registration again before it asks the current frame for a
 * sheet. Visibility is settled once, from the rights copied at construction, so changed rights
 * need a new FrameMenu.
 */
#include "app/framemenu.h"

#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/windowregistry.h"

namespace app {

FrameMenu::FrameMenu(const zivuz::UserRights &rights)
    : m_rights(rights)
    , m_bar(rt::MenuRegistry::instance().create(QStringLiteral("m_mdi")))
{
    // Noted before the fallback fills m_bar, since afterwards the pointer no longer tells which
    // bar it is.
    const bool framework = m_bar != nullptr;
    if (!framework)
        m_bar = std::make_unique<rt::Menu>(QStringLiteral("m_frame"));
    for (const CatalogEntry::Group group : catalogGroups()) {
        rt::Menu &list = makeItem(*m_bar, groupMenuName(group), groupTitle(group));
        // One visible item shows the list: with two entries of which only the second is granted,
        // this goes false, then true.
        bool offered = false;
        for (const CatalogEntry &entry : windowCatalog()) {
            if (entry.group != group)
                continue;
            rt::Menu &item = makeItem(list, menuItemName(entry), entry.title);
            item.setTag(entry.className);
            item.setMicroHelp(entry.title);
            item.setEnabled(rt::WindowRegistry::instance().contains(entry.className));
            item.setVisible(offers(entry));
            offered = offered || item.visible();
            // The entry is captured by value because the script outlives the loop; the captured
            // this must still exist when the script runs.
            item.setScript(QStringLiteral("clicked"), [this, entry](const rt::ValueList &) {
                return rt::Value(open(entry));
            });
        }
        list.setVisible(offered);
    }
    if (!framework)
        addOwnSystemList();
}

void FrameMenu::addOwnSystemList()
{
    rt::Menu &system = makeItem(*m_bar, QStringLiteral("m_s"), QStringLiteral("系统(&S)"));
    rt::Menu &exit = makeItem(system, QStringLiteral("m_x"), QStringLiteral("退出(&X)"));
    exit.setMicroHelp(QStringLiteral("退出"));
    exit.setScript(QStringLiteral("clicked"), [](const rt::ValueList &) {
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        return rt::Value();
    });
}

FrameMenu::~FrameMenu() = default;

void FrameMenu::setFrame(rt::Window &frame)
{
    frame.setMenu(m_bar.get());
    // The toolbar's pictures are not part of the system: the buttons start
    // with their labels below, and m_mdi's label items show that mode.
    m_bar->trigger(QStringLiteral("mf_settextmode"), qint32(1));
    frame.triggerEvent(QStringLiteral("ue_bottomtext"));
}

rt::Menu &FrameMenu::makeItem(rt::Menu &parent, const QString &name, const QString &text)
{
    // Held by pointer, so the item keeps its address when the vector grows and the references
    // handed out stay valid.
    m_items.push_back(std::make_unique<rt::Menu>(name));
    rt::Menu &item = *m_items.back();
    item.setText(text);
    parent.addItem(item);
    return item;
}

bool FrameMenu::offers(const CatalogEntry &entry) const
{
    // The item's name is the right its window takes.
    return m_rights.grants(menuItemName(entry));
}

int FrameMenu::open(const CatalogEntry &entry)
{
    host::w_main *frame = host::w_main::current();
    // Callers can come here without a click, so a hidden or disabled item alone would not stop
    // them.
    if (!frame || !offers(entry) || !rt::WindowRegistry::instance().contains(entry.className))
        return -1;
    if (entry.mailed) {
        frame->ue_problemreport();
        return 1;
    }
    rt::OpenParm parm;
    if (entry.parm == CatalogEntry::Parm::Text)
        parm = rt::OpenParm(entry.text);
    else if (entry.parm == CatalogEntry::Parm::FrameMenu)
        parm = rt::OpenParm(static_cast<rt::PowerObject *>(m_bar.get()));
    // Report, query and maintenance windows become sheets; the dialogs open
    // over the frame, as their window type says.
    return frame->openSheet(entry.className, parm, host::gi_ckcdxh);
}

rt::Menu *FrameMenu::item(const QString &className) const
{
    // Runs in creation order over the items made by makeItem(); those m_mdi brought with it are
    // not searched.
    for (const auto &item : m_items) {
        if (item->tag().compare(className, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

} // namespace app

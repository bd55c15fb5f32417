/*
 * Keeps each menu item's state in the Menu itself and mirrors it into two Qt actions, one for
 * menus and one for the toolbar. Setters that change what the actions show go through
 * syncActions(), and a click on either action comes back through choose(), which raises the
 * clicked event. Items form a tree by addItem(); the window is known only at its root, so hover
 * help, parentWindow() and pop-up placement climb there. Nothing here owns the items: lists and
 * parent pointers only refer to them.
 */
#include "platform/runtime/menu.h"

#include "platform/runtime/units.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace rt {

namespace {

ToolbarPictureLookup &toolbarPictures()
{
    // A function's static, so a look-up can be installed before anything else here has been used.
    static ToolbarPictureLookup lookup = nullptr;
    return lookup;
}

QIcon toolbarPicture(const QString &file)
{
    if (file.isEmpty())
        return {};
    return toolbarPictures() ? toolbarPictures()(file) : QIcon(file);
}

} // namespace

void setToolbarPictureLookup(ToolbarPictureLookup lookup)
{
    // Pictures are fetched in syncActions(), so buttons already made keep their icon until their
    // item next syncs.
    toolbarPictures() = lookup;
}

Menu::Menu()
    : m_action(std::make_unique<QAction>())
    , m_toolbarAction(std::make_unique<QAction>())
{
    declareClass(QStringLiteral("menu"));
    for (QAction *action : {m_action.get(), m_toolbarAction.get()}) {
        QObject::connect(action, &QAction::triggered, this, [this] { choose(); });
        QObject::connect(action, &QAction::hovered, this, [this] {
            // Sent from the root, so one connection there hears all items of the tree.
            emit rootMenu()->microHelpShown(m_microHelp);
            triggerEvent(QStringLiteral("selected"));
        });
    }
}

Menu::Menu(const QString &itemName)
    : Menu()
{
    declareClass(itemName);
}

Menu::~Menu()
{
    // Items and their actions may go in any order; the lists only refer.
    if (m_submenu) {
        m_action->setMenu(static_cast<QMenu *>(nullptr));
        // The items' actions have no parent, so clearing the list takes them out without deleting
        // them.
        m_submenu->clear();
    }
    returnBorrowed();
    // Items that are members of a derived menu are destroyed before this base part, and take
    // themselves off its list here.
    if (m_parentMenu)
        m_parentMenu->m_items.removeAll(this);
    for (Menu *item : std::as_const(m_items))
        item->m_parentMenu = nullptr;
}

void Menu::setText(const QString &text)
{
    m_text = text;
    syncActions();
}

void Menu::setEnabled(bool on)
{
    m_enabled = on;
    syncActions();
}

void Menu::setChecked(bool on)
{
    m_checked = on;
    syncActions();
}

void Menu::setVisible(bool on)
{
    m_visible = on;
    syncActions();
}

void Menu::setToolbarItemName(const QString &file)
{
    m_toolbarName = file;
    syncActions();
}

void Menu::setToolbarItemText(const QString &text)
{
    m_toolbarText = text;
    syncActions();
}

void Menu::syncActions()
{
    // A separator keeps "-" as the item's text, but its line carries none:
    // some styles draw a separator's text beside the line.
    m_action->setText(isSeparator() ? QString() : m_text);
    m_action->setSeparator(isSeparator());
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    // The tick is the menu's own state; Qt must not flip it on a click.
    m_action->setCheckable(m_checked);
    // An unticked item is not checkable, so a click cannot tick it; a ticked one is put right in
    // choose().
    m_action->setChecked(m_checked);
    m_toolbarAction->setText(m_toolbarText);
    m_toolbarAction->setIcon(toolbarPicture(m_toolbarName));
    m_toolbarAction->setEnabled(m_enabled);
    m_toolbarAction->setVisible(m_visible);
    m_toolbarAction->setCheckable(m_checked);
    m_toolbarAction->setChecked(m_checked);
}

void Menu::addItem(Menu &item)
{
    item.m_parentMenu = this;
    m_items.append(&item);
    // Without a first item there is no QMenu, and popMenu() answers -1.
    ensureSubmenu()->addAction(item.action());
}

QMenu *Menu::ensureSubmenu()
{
    if (!m_submenu) {
        m_submenu = std::make_unique<QMenu>();
        m_action->setMenu(m_submenu.get());
        // Fires when the user opens the list and when popUp() does, before it is drawn, so ticks
        // set by the script are already right.
        QObject::connect(m_submenu.get(), &QMenu::aboutToShow, this, [this] {
            if (m_enabled && m_visible)
                triggerEvent(QStringLiteral("clicked"));
        });
    }
    return m_submenu.get();
}

const Menu *Menu::rootMenu() const
{
    const Menu *root = this;
    while (root->m_parentMenu)
        root = root->m_parentMenu;
    return root;
}

Menu *Menu::rootMenu()
{
    // The as_const picks the const overload; without it this would call itself.
    return const_cast<Menu *>(std::as_const(*this).rootMenu());
}

Window *Menu::parentWindow() const
{
    const Menu *root = rootMenu();
    // The life pointer turns null when the window is destroyed, while the raw pointer would
    // dangle.
    return root->m_windowLife ? root->m_window : nullptr;
}

int Menu::popMenu(int x, int y)
{
    QMenu *menu = popupMenu();
    if (!menu)
        return -1;
    return popUp(*menu, x, y);
}

int Menu::popMenu(int x, int y, Menu &more)
{
    QMenu *own = popupMenu();
    if (!own)
        return -1;
    // Takes back what an earlier pop-up may still have on loan, or its items would be listed
    // twice.
    returnBorrowed();
    if (QMenu *extra = more.popupMenu(); extra && !extra->actions().isEmpty()) {
        if (!m_borrowedLine) {
            m_borrowedLine = std::make_unique<QAction>();
            m_borrowedLine->setSeparator(true);
        }
        m_borrowed.append(m_borrowedLine.get());
        for (QAction *action : extra->actions())
            m_borrowed.append(action);
        // The very actions of the other menu are added, not copies: their text, visibility and
        // clicks stay that menu's. The pointers are guarded because that menu may go first.
        for (const QPointer<QAction> &action : std::as_const(m_borrowed))
            own->addAction(action);
    }
    // Given back once the list has closed and the chosen item has run, so
    // the list stays the framework's own.
    QObject::connect(
        own, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { returnBorrowed(); }); },
        Qt::SingleShotConnection);
    return popUp(*own, x, y);
}

void Menu::returnBorrowed()
{
    if (m_submenu) {
        for (const QPointer<QAction> &action : std::as_const(m_borrowed)) {
            // Removing does not delete; an action destroyed meanwhile has already left the list.
            if (action)
                m_submenu->removeAction(action);
        }
    }
    m_borrowed.clear();
}

int Menu::popUp(QMenu &menu, int x, int y)
{
    const Units units = Units::forScreen();
    QPoint at(units.xToPixels(x), units.yToPixels(y));
    // With no window area known, the position is taken as one on the screen.
    if (const QWidget *area = rootMenu()->m_windowArea)
        at = area->mapToGlobal(at);
    // Returns at once, without waiting for a choice.
    menu.popup(at);
    return 1;
}

QMenu *Menu::popupMenu()
{
    return m_submenu.get();
}

bool Menu::choose()
{
    // Qt has already unticked a ticked action when its click arrives. Restoring the tick first
    // means the clicked script starts from the item's own state and alone decides whether it
    // changes.
    syncActions();
    if (!m_enabled || !m_visible || isSeparator())
        return false;
    triggerEvent(QStringLiteral("clicked"));
    return true;
}

void Menu::collectToolbarItems(QList<Menu *> &list)
{
    for (Menu *item : std::as_const(m_items)) {
        if (!item->m_toolbarName.isEmpty())
            list.append(item);
        // An item comes before its children, which gives the menu order that the stable sort keeps
        // among equal places.
        item->collectToolbarItems(list);
    }
}

void Menu::showAsMenuBar(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    bar->clear();
    for (Menu *item : std::as_const(m_items))
        bar->addAction(item->action());

    QList<Menu *> buttons;
    collectToolbarItems(buttons);
    std::stable_sort(buttons.begin(), buttons.end(), [](const Menu *a, const Menu *b) {
        return a->m_toolbarOrder < b->m_toolbarOrder;
    });
    QToolBar *toolbar = window.findChild<QToolBar *>();
    if (!toolbar)
        toolbar = window.addToolBar(QString());
    toolbar->clear();
    for (Menu *item : std::as_const(buttons)) {
        // Any positive space gives one separator, whatever its size, and none before the first
        // button.
        if (item->m_toolbarSpace > 0 && !toolbar->actions().isEmpty())
            toolbar->addSeparator();
        toolbar->addAction(item->m_toolbarAction.get());
    }
}

} // namespace rt

#pragma once

#include "platform/runtime/object.h"

#include <QIcon>
#include <QList>
#include <QPointer>

#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace rt {

class Window;

// Where the pictures of toolbar buttons come from: the host installs its
// look-up (the program folder's files, else pictures of its own); without one
// a picture is read from the file of that name.
using ToolbarPictureLookup = QIcon (*)(const QString &file);
void setToolbarPictureLookup(ToolbarPictureLookup lookup);

// A menu and a menu item are one class, as in the runtime: a menu class of the
// system derives from Menu, holds its items as members (themselves Menus) and
// adds them in menu order with addItem(). Choosing an item raises its clicked
// event; opening an item's list of items raises that item's clicked too, which
// is where a menu updates ticks just before the user sees them. A text of "-"
// makes a separator.
class Menu : public PowerObject
{
    Q_OBJECT
public:
    Menu();
    // An item of a menu class, named as the class declares it (m_mdi's m_aa):
    // the runtime reports an item's object name as its class name, and the
    // rights of a group name the items so.
    explicit Menu(const QString &itemName);
    ~Menu() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString microHelp() const { return m_microHelp; }
    void setMicroHelp(const QString &text) { m_microHelp = text; }
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool checked() const { return m_checked; }
    void setChecked(bool on);
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    bool isSeparator() const { return m_text == QLatin1String("-"); }

    // The item's toolbar button: a picture file (no picture, no button), its
    // text, its place (buttons are ordered by it, menu order among equals) and
    // the gap left before it.
    QString toolbarItemName() const { return m_toolbarName; }
    void setToolbarItemName(const QString &file);
    QString toolbarItemText() const { return m_toolbarText; }
    void setToolbarItemText(const QString &text);
    int toolbarItemOrder() const { return m_toolbarOrder; }
    void setToolbarItemOrder(int order) { m_toolbarOrder = order; }
    int toolbarItemSpace() const { return m_toolbarSpace; }
    void setToolbarItemSpace(int space) { m_toolbarSpace = space; }

    void addItem(Menu &item);
    const QList<Menu *> &items() const { return m_items; }
    Menu *parentMenu() const { return m_parentMenu; }

    // The window the menu belongs to: the frame it is the menu of, or the window
    // it was given for showing as a pop-up (Window::adoptMenu).
    Window *parentWindow() const;

    // Shows the item's list as a pop-up at a position of the parent window's
    // client area, in window units.
    int popMenu(int x, int y);
    // The same with the items of `more` after the list's, set off by a line,
    // while it shows: the host shows commands of its own in a menu of the
    // framework's without that menu knowing of them.
    int popMenu(int x, int y, Menu &more);

    // Chooses the item as the user does; a disabled, hidden or separator item
    // ignores it. True when clicked was raised.
    bool choose();

    // Rendering on a window: the top-level items become the menu bar, the items
    // with a toolbar picture the toolbar.
    void showAsMenuBar(QMainWindow &window);
    QMenu *popupMenu();
    QAction *action() const { return m_action.get(); }

signals:
    // An item of the menu is under the pointer: its microhelp, for the
    // parent window's status line.
    void microHelpShown(const QString &text);

private:
    const Menu *rootMenu() const;
    Menu *rootMenu();
    QMenu *ensureSubmenu();
    int popUp(QMenu &menu, int x, int y);
    void returnBorrowed();
    void collectToolbarItems(QList<Menu *> &list);
    void syncActions();

    QString m_text;
    QString m_microHelp;
    QString m_tag;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    QString m_toolbarName;
    QString m_toolbarText;
    int m_toolbarOrder = 0;
    int m_toolbarSpace = 0;

    QList<Menu *> m_items;
    QPointer<Menu> m_parentMenu;
    // The parent window, set by it; the pointers guard that it still lives.
    friend class Window;
    Window *m_window = nullptr;
    QPointer<QObject> m_windowLife;
    QPointer<QWidget> m_windowArea;   // its client area, where pop-ups are placed
    QMetaObject::Connection m_helpShown;

    std::unique_ptr<QAction> m_action;
    std::unique_ptr<QAction> m_toolbarAction;
    std::unique_ptr<QMenu> m_submenu;
    QList<QPointer<QAction>> m_borrowed;   // another menu's items, shown after the list's own
    std::unique_ptr<QAction> m_borrowedLine; // the line before them
};

} // namespace rt

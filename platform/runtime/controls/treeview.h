#pragma once

#include "platform/runtime/controls/control.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QTreeWidget;
class QTreeWidgetItem;

namespace rt {

// One item of a tree view as scripts read and write it. Picture indexes count
// from 1 in the tree's picture list; 0 shows no picture.
struct TreeViewItem
{
    QString label;
    Value data;
    int pictureIndex = 0;
    int selectedPictureIndex = 0;
    int statePictureIndex = 0;
    bool expanded = false;
    bool selected = false;
    int level = 0;          // read only: 1 for a root item
    qint32 itemHandle = 0;  // read only
};

enum class TreeNavigation { Root, Next, Previous, Parent, Child, Current };

// A tree of items addressed by handles (longs that stay valid until the item is
// deleted; 0 stands for "no item" and, as a parent, for the top level). Raises
// selectionchanged (old handle, new handle) when the current item changes,
// clicked and doubleclicked (handle). An item's state picture shows before its
// picture; clickedOnStatePicture() tells a click on it from one on the rest.
class TreeView : public Control
{
    Q_OBJECT
public:
    TreeView();
    ~TreeView() override;

    // Adds a picture file, or a picture at hand, to the picture list (the
    // state pictures' list); answers its index.
    int addPicture(const QString &file);
    int addPicture(const QPixmap &picture);
    int addStatePicture(const QString &file);
    int addStatePicture(const QPixmap &picture);
    // True while the last click, as its clicked event runs and after, hit the
    // item's state picture.
    bool clickedOnStatePicture() const { return m_stateClick; }
    // The area of the item's state picture, in the tree's viewport; empty when
    // the item shows none.
    QRect statePictureRect(qint32 handle) const;

    // Inserts under the parent (0 for the top level) as its last or first
    // child; answers the new handle, -1 for an unknown parent.
    qint32 insertItemLast(qint32 parent, const TreeViewItem &item);
    qint32 insertItemLast(qint32 parent, const QString &label, int pictureIndex);
    qint32 insertItemFirst(qint32 parent, const TreeViewItem &item);

    // The item related to the handle; -1 when there is none.
    qint32 findItem(TreeNavigation navigation, qint32 handle) const;
    int getItem(qint32 handle, TreeViewItem &item) const;
    int setItem(qint32 handle, const TreeViewItem &item);
    int expandItem(qint32 handle);
    int expandAll(qint32 handle);
    int collapseItem(qint32 handle);
    int selectItem(qint32 handle);
    // Deletes the item with everything under it; 0 deletes all items.
    int deleteItem(qint32 handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *tree() const;
    QTreeWidgetItem *itemOf(qint32 handle) const;
    qint32 handleOf(const QTreeWidgetItem *item) const;
    qint32 insert(qint32 parent, const TreeViewItem &item, bool first);
    void apply(QTreeWidgetItem &widgetItem, const TreeViewItem &item);
    void applyPicture(QTreeWidgetItem &widgetItem);
    void forget(QTreeWidgetItem *item);

    QList<QPixmap> m_pictures;
    QList<QPixmap> m_statePictures;
    QPoint m_pressAt;
    bool m_stateClick = false;
    QHash<qint32, QTreeWidgetItem *> m_items;
    QHash<const QTreeWidgetItem *, TreeViewItem> m_data;
    qint32 m_nextHandle = 1;
};

} // namespace rt

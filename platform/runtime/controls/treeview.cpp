/*
 * Runs a tree widget whose items are addressed by handle instead of pointer. m_items leads from
 * handle to widget item and m_data from widget item to its stored TreeViewItem; insert fills both
 * and forget empties both, so the two must change together. Picture numbers count from 1 and are
 * resolved by applyPicture, which runs again when the current item changes. Qt's signals become
 * events that carry handles, and the methods that change an existing item answer -1 for an unknown
 * handle.
 */
#include "platform/runtime/controls/treeview.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>

namespace rt {

TreeView::TreeView()
    : Control(std::make_unique<QTreeWidget>())
{
    declareClass(QStringLiteral("treeview"));
    tree()->setHeaderHidden(true);
    QObject::connect(tree(), &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem *now, QTreeWidgetItem *before) {
                         // An item being deleted is already forgotten.
                         if (before && m_data.contains(before))
                             applyPicture(*before);
                         if (now && m_data.contains(now))
                             applyPicture(*now);
                         trigger(QStringLiteral("selectionchanged"), handleOf(before), handleOf(now));
                     });
    QObject::connect(tree(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // itemClicked brings no position, so the last press decides whether the state picture was
        // hit. This is set before the event is raised, so it is current while handlers run.
        m_stateClick = statePictureRect(handleOf(item)).contains(m_pressAt);
        trigger(QStringLiteral("clicked"), handleOf(item));
    });
    // The tree's mouse events go to its viewport, so the filter must sit there to see the press.
    tree()->viewport()->installEventFilter(this);
    QObject::connect(tree(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        trigger(QStringLiteral("doubleclicked"), handleOf(item));
    });
}

TreeView::~TreeView() = default;

int TreeView::addPicture(const QString &file)
{
    return addPicture(QPixmap(file));
}

int TreeView::addPicture(const QPixmap &picture)
{
    // A null pixmap, as from an unreadable file, still takes a number, so the pictures after it do
    // not shift.
    m_pictures << picture;
    return int(m_pictures.size());
}

int TreeView::addStatePicture(const QString &file)
{
    return addStatePicture(QPixmap(file));
}

int TreeView::addStatePicture(const QPixmap &picture)
{
    m_statePictures << picture;
    // Room for the state picture and the picture side by side.
    const int side = tree()->style()->pixelMetric(QStyle::PM_SmallIconSize);
    tree()->setIconSize(QSize(2 * side, side));
    return int(m_statePictures.size());
}

QRect TreeView::statePictureRect(qint32 handle) const
{
    const QTreeWidgetItem *item = itemOf(handle);
    // An empty rectangle contains no point, so a click on such an item does not count as one on a
    // state picture.
    if (!item || m_data.value(item).statePictureIndex <= 0)
        return QRect();
    const QRect row = tree()->visualItemRect(item);
    const int side = tree()->iconSize().height();
    // The decoration starts after the style's margin at the left of the cell.
    const int margin = tree()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // With 16 pixel icons and a margin of 3, this covers the left 19 pixels over the row's whole
    // height.
    return QRect(row.left(), row.top(), margin + side, row.height());
}

bool TreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
    return Control::eventFilter(watched, event);
}

qint32 TreeView::insertItemLast(qint32 parent, const TreeViewItem &item)
{
    return insert(parent, item, false);
}

qint32 TreeView::insertItemLast(qint32 parent, const QString &label, int pictureIndex)
{
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = pictureIndex;
    // The same number for both states keeps the picture unchanged when the item becomes current.
    item.selectedPictureIndex = pictureIndex;
    return insert(parent, item, false);
}

qint32 TreeView::insertItemFirst(qint32 parent, const TreeViewItem &item)
{
    return insert(parent, item, true);
}

qint32 TreeView::insert(qint32 parent, const TreeViewItem &item, bool first)
{
    QTreeWidgetItem *parentItem = nullptr;
    // 0 puts the item at the top level; any other handle must be known, which is checked before
    // the widget item is allocated.
    if (parent != 0) {
        parentItem = itemOf(parent);
        if (!parentItem)
            return -1;
    }
    auto *widgetItem = new QTreeWidgetItem;
    if (!parentItem)
        tree()->insertTopLevelItem(first ? 0 : tree()->topLevelItemCount(), widgetItem);
    else
        parentItem->insertChild(first ? 0 : parentItem->childCount(), widgetItem);
    const qint32 handle = m_nextHandle++;
    m_items.insert(handle, widgetItem);
    TreeViewItem stored = item;
    stored.itemHandle = handle;
    m_data.insert(widgetItem, stored);
    // This comes last: applyPicture reads the entry from m_data, and setExpanded works only on an
    // item that is already in a tree.
    apply(*widgetItem, stored);
    return handle;
}

qint32 TreeView::findItem(TreeNavigation navigation, qint32 handle) const
{
    const QTreeWidgetItem *item = itemOf(handle);
    const QTreeWidgetItem *found = nullptr;
    switch (navigation) {
    case TreeNavigation::Root:
        found = tree()->topLevelItem(0);
        break;
    case TreeNavigation::Current:
        found = tree()->currentItem();
        break;
    case TreeNavigation::Child:
        found = item && item->childCount() > 0 ? item->child(0) : nullptr;
        break;
    case TreeNavigation::Parent:
        found = item ? item->parent() : nullptr;
        break;
    case TreeNavigation::Next:
    case TreeNavigation::Previous: {
        if (!item)
            break;
        // The neighbour is looked up among siblings only; Qt answers null for a place before the
        // first or past the last, which becomes -1.
        const int step = navigation == TreeNavigation::Next ? 1 : -1;
        if (const QTreeWidgetItem *parent = item->parent())
            found = parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem *>(item)) + step);
        else
            found = tree()->topLevelItem(tree()->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) + step);
        break;
    }
    }
    return found ? handleOf(found) : -1;
}

int TreeView::getItem(qint32 handle, TreeViewItem &item) const
{
    const QTreeWidgetItem *widgetItem = itemOf(handle);
    if (!widgetItem)
        return -1;
    item = m_data.value(widgetItem);
    // Expansion and selection are read from the tree, since a change the user makes there does not
    // update m_data.
    item.expanded = widgetItem->isExpanded();
    item.selected = tree()->currentItem() == widgetItem;
    int level = 1;
    for (const QTreeWidgetItem *p = widgetItem->parent(); p; p = p->parent())
        ++level;
    item.level = level;
    return 1;
}

int TreeView::setItem(qint32 handle, const TreeViewItem &item)
{
    QTreeWidgetItem *widgetItem = itemOf(handle);
    if (!widgetItem)
        return -1;
    TreeViewItem stored = item;
    stored.itemHandle = handle;
    m_data.insert(widgetItem, stored);
    apply(*widgetItem, stored);
    return 1;
}

void TreeView::apply(QTreeWidgetItem &widgetItem, const TreeViewItem &item)
{
    widgetItem.setText(0, item.label);
    widgetItem.setExpanded(item.expanded);
    applyPicture(widgetItem);
}

void TreeView::applyPicture(QTreeWidgetItem &widgetItem)
{
    // operator[] adds an empty entry for an item it does not know, so callers register the item
    // first or check with contains.
    const TreeViewItem &item = m_data[&widgetItem];
    const bool current = tree()->currentItem() == &widgetItem;
    const int index = current && item.selectedPictureIndex > 0 ? item.selectedPictureIndex : item.pictureIndex;
    const QPixmap picture = index >= 1 && index <= m_pictures.size() ? m_pictures[index - 1] : QPixmap();
    const int state = item.statePictureIndex;
    const QPixmap statePicture = state >= 1 && state <= m_statePictures.size() ? m_statePictures[state - 1] : QPixmap();
    // An item with neither picture takes no room for them.
    if (m_statePictures.isEmpty() || (statePicture.isNull() && picture.isNull())) {
        widgetItem.setIcon(0, picture.isNull() ? QIcon() : QIcon(picture));
        return;
    }
    // One icon of two halves: the state picture, then the picture.
    const QSize size = tree()->iconSize();
    QPixmap both(size);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    const int side = size.height();
    if (!statePicture.isNull())
        painter.drawPixmap(QRect(0, 0, side, side), statePicture);
    if (!picture.isNull())
        painter.drawPixmap(QRect(side, 0, side, side), picture);
    painter.end();
    widgetItem.setIcon(0, QIcon(both));
}

int TreeView::expandItem(qint32 handle)
{
    QTreeWidgetItem *item = itemOf(handle);
    if (!item)
        return -1;
    item->setExpanded(true);
    return 1;
}

int TreeView::expandAll(qint32 handle)
{
    QTreeWidgetItem *item = itemOf(handle);
    if (!item)
        return -1;
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
        expandAll(handleOf(item->child(i)));
    return 1;
}

int TreeView::collapseItem(qint32 handle)
{
    QTreeWidgetItem *item = itemOf(handle);
    if (!item)
        return -1;
    // Descendants keep their own expansion and show it again when this item is reopened.
    item->setExpanded(false);
    return 1;
}

int TreeView::selectItem(qint32 handle)
{
    QTreeWidgetItem *item = itemOf(handle);
    if (!item)
        return -1;
    // Qt emits currentItemChanged here, so the pictures are swapped and selectionchanged is raised
    // as for a user's selection; neither happens if the item is already current.
    tree()->setCurrentItem(item);
    return 1;
}

int TreeView::deleteItem(qint32 handle)
{
    if (handle == 0) {
        while (tree()->topLevelItemCount() > 0)
            deleteItem(handleOf(tree()->topLevelItem(0)));
        return 1;
    }
    QTreeWidgetItem *item = itemOf(handle);
    if (!item)
        return -1;
    // Must come before the delete: Qt may change the current item while deleting, and the handler
    // tells by m_data that this item is gone.
    forget(item);
    delete item; // takes its children with it
    return 1;
}

void TreeView::forget(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    // The handle is looked up in m_data, so that entry has to go last.
    m_items.remove(handleOf(item));
    m_data.remove(item);
}

QTreeWidget *TreeView::tree() const
{
    return widgetAs<QTreeWidget>();
}

QTreeWidgetItem *TreeView::itemOf(qint32 handle) const
{
    return m_items.value(handle, nullptr);
}

qint32 TreeView::handleOf(const QTreeWidgetItem *item) const
{
    return item ? m_data.value(item).itemHandle : 0;
}

} // namespace rt

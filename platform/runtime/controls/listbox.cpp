#include "platform/runtime/controls/listbox.h"

#include <QListWidget>

namespace rt {

ListBox::ListBox()
    : ListControl(std::make_unique<QListWidget>())
{
    declareClass(QStringLiteral("listbox"));
    // itemClicked and itemDoubleClicked come from the user only.
    QObject::connect(list(), &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        trigger(QStringLiteral("selectionchanged"), int(list()->row(item)) + 1);
    });
    QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        trigger(QStringLiteral("doubleclicked"), int(list()->row(item)) + 1);
    });
}

bool ListBox::multiSelect() const
{
    return list()->selectionMode() == QAbstractItemView::MultiSelection;
}

void ListBox::setMultiSelect(bool on)
{
    list()->setSelectionMode(on ? QAbstractItemView::MultiSelection
                                : QAbstractItemView::SingleSelection);
}

int ListBox::selectItem(int index)
{
    if (index < 0 || index > count())
        return -1;
    if (index == 0)
        list()->clearSelection();
    else
        makeCurrent(index - 1);
    return index;
}

int ListBox::selectedIndex() const
{
    const QList<QListWidgetItem *> selected = list()->selectedItems();
    return selected.isEmpty() ? -1 : int(list()->row(selected.first())) + 1;
}

QString ListBox::selectedItem() const
{
    const int index = selectedIndex();
    return index > 0 ? itemText(index) : QString();
}

bool ListBox::state(int index) const
{
    return index >= 1 && index <= count() && list()->item(index - 1)->isSelected();
}

int ListBox::setState(int index, bool selected)
{
    if (index < 1 || index > count())
        return -1;
    list()->item(index - 1)->setSelected(selected);
    return 1;
}

int ListBox::count() const { return list()->count(); }
QString ListBox::textAt(int row) const { return list()->item(row)->text(); }
void ListBox::insertAt(int row, const QString &text) { list()->insertItem(row, text); }
void ListBox::removeAt(int row) { delete list()->takeItem(row); }
void ListBox::removeAll() { list()->clear(); }
void ListBox::makeCurrent(int row) { list()->setCurrentRow(row); }

QListWidget *ListBox::list() const
{
    return widgetAs<QListWidget>();
}

} // namespace rt

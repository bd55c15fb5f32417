#include "platform/runtime/controls/listcontrol.h"

#include "platform/base/gbk.h"

namespace rt {

void ListControl::setSorted(bool on)
{
    m_sorted = on;
    if (!on)
        return;
    const QStringList unsorted = items();
    removeAll();
    for (const QString &item : unsorted)
        addItem(item);
}

int ListControl::addItem(const QString &text)
{
    int position = count() + 1;
    if (m_sorted) {
        // After the items that come before it or equal it.
        position = 1;
        while (position <= count() && gbk::compare(textAt(position - 1), text) <= 0)
            ++position;
    }
    insertAt(position - 1, text);
    return position;
}

int ListControl::insertItem(const QString &text, int index)
{
    if (m_sorted)
        return addItem(text);
    const int position = qBound(1, index, count() + 1);
    insertAt(position - 1, text);
    return position;
}

int ListControl::deleteItem(int index)
{
    if (index < 1 || index > count())
        return -1;
    removeAt(index - 1);
    return count();
}

int ListControl::reset()
{
    removeAll();
    return 1;
}

QString ListControl::itemText(int index) const
{
    return index >= 1 && index <= count() ? textAt(index - 1) : QString();
}

int ListControl::selectItem(const QString &text, int start)
{
    const int index = find(text, start);
    if (index > 0)
        makeCurrent(index - 1);
    return index;
}

int ListControl::findItem(const QString &text, int start) const
{
    const int index = find(text, start);
    return index > 0 ? index : -1;
}

int ListControl::find(const QString &text, int start) const
{
    for (int i = qMax(start, 1); i <= count(); ++i) {
        if (textAt(i - 1).startsWith(text))
            return i;
    }
    return 0;
}

QStringList ListControl::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << textAt(i);
    return list;
}

} // namespace rt

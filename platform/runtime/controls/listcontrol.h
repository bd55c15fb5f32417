#pragma once

#include "platform/runtime/controls/control.h"

#include <QStringList>

namespace rt {

// What the list controls share: items added in order or sorted (GBK order, the
// database's order of texts), found by the text they begin with, and indexes
// counted from 1.
class ListControl : public Control
{
    Q_OBJECT
public:
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);

    // Answers the new item's index.
    int addItem(const QString &text);
    int insertItem(const QString &text, int index);
    // Answers the number of items left, -1 for an index out of range.
    int deleteItem(int index);
    int reset();
    int totalItems() const { return count(); }
    QString itemText(int index) const;
    // Selects the first item from start that begins with the text; answers
    // its index, 0 when none does.
    int selectItem(const QString &text, int start = 1);
    // The first item from start that begins with the text, -1 when none.
    int findItem(const QString &text, int start = 1) const;

protected:
    using Control::Control;

    virtual int count() const = 0;
    virtual QString textAt(int row) const = 0;
    virtual void insertAt(int row, const QString &text) = 0;
    virtual void removeAt(int row) = 0;
    virtual void removeAll() = 0;
    virtual void makeCurrent(int row) = 0;

private:
    QStringList items() const;
    int find(const QString &text, int start) const;

    bool m_sorted = false;
};

} // namespace rt

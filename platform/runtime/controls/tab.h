#pragma once

#include "platform/runtime/controls/control.h"

#include <QList>

class QTabWidget;

namespace rt {

// One page of a tab: a caption and the controls on it, in creation order.
class TabPage : public Control
{
    Q_OBJECT
public:
    TabPage();

    QString text() const { return m_text; }
    void setText(const QString &text);
    const QList<Control *> &controls() const { return m_controls; }
    // Places a control on the page; its parent window is the tab's. The tab
    // goes on its window first, then its pages, then their controls: -1 when
    // the page is not on a window yet.
    int addControl(Control &control);

private:
    friend class Tab;
    QString m_text;
    QList<Control *> m_controls;
};

// Pages shown one at a time. Raises selectionchanged (old index, new index),
// indexes from 1, whenever another page comes forward.
class Tab : public Control
{
    Q_OBJECT
public:
    Tab();

    // -1 when the tab is not on a window yet.
    int addPage(TabPage &page);
    int selectTab(int index);
    int selectedTab() const;
    const QList<TabPage *> &pages() const { return m_pages; }

private:
    QTabWidget *tabs() const;

    QList<TabPage *> m_pages;
    int m_selected = 0;
};

} // namespace rt

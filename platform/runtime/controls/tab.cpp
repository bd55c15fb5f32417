/*
 * Shows pages in a Qt tab widget, with indexes from 1 outside and from 0 inside. Pages and their
 * controls are attached to the window of their container, which must therefore be on one already.
 * A change of page, by the user or by selectTab, arrives through currentChanged, which updates
 * m_selected and raises the event.
 */
#include "platform/runtime/controls/tab.h"

#include <QTabWidget>

namespace rt {

TabPage::TabPage()
    : Control(std::make_unique<QWidget>())
{
    declareClass(QStringLiteral("userobject"));
}

void TabPage::setText(const QString &text)
{
    // For a page not yet on a tab this is all that happens; addPage later reads the caption from
    // here.
    m_text = text;
    // A page on a tab sits in the tab's page stack.
    QWidget *stack = widget()->parentWidget();
    if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
        tabs->setTabText(tabs->indexOf(widget()), text);
}

int TabPage::addControl(Control &control)
{
    Window *window = parentWindow();
    if (!window) {
        qWarning("TabPage::addControl: the page is not on a window yet");
        return -1;
    }
    m_controls.append(&control);
    control.attach(*window, widget());
    return 1;
}

Tab::Tab()
    : Control(std::make_unique<QTabWidget>())
{
    declareClass(QStringLiteral("tab"));
    QObject::connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        const int before = m_selected;
        m_selected = index + 1;
        trigger(QStringLiteral("selectionchanged"), before, m_selected);
    });
}

int Tab::addPage(TabPage &page)
{
    Window *window = parentWindow();
    if (!window) {
        qWarning("Tab::addPage: the tab is not on a window yet");
        return -1;
    }
    // Listed before addTab runs: the first page becomes current at once, so selectionchanged (0,
    // 1) is raised during that call.
    m_pages.append(&page);
    page.attach(*window, tabs());
    tabs()->addTab(page.widget(), page.text());
    return 1;
}

int Tab::selectTab(int index)
{
    if (index < 1 || index > m_pages.size())
        return -1;
    tabs()->setCurrentIndex(index - 1);
    return 1;
}

int Tab::selectedTab() const
{
    return m_selected;
}

QTabWidget *Tab::tabs() const
{
    return widgetAs<QTabWidget>();
}

} // namespace rt

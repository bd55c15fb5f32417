/*
 * Fills a frame's menu bar with a file list, a nested list of label modes and a system list. Both
 * builders go through addFrameItems, which sets caption, help, tag and toolbar data row by row.
 * postsToFrame then ties an item's click to an event name: the item's own ticks change first, and
 * the event is posted to the parent window after that. Exit takes a shorter path and closes the
 * parent directly.
 */
#include "zivuz/menus/m_mdi.h"

#include "platform/runtime/menuregistry.h"
#include "platform/runtime/window.h"
#include "zivuz/menus/menuitems.h"

namespace zivuz {

namespace {

// Constructing this object at start-up enters the class under its name, which is how a frame can
// create the menu without naming the C++ type.
const rt::MenuClass<m_mdi> registered(QStringLiteral("m_mdi"));

// An item of the frame menu with its toolbar button; an item without a
// picture has no button.
struct FrameItem
{
    // A reference, so the row sets up the menu's own member and not a copy.
    rt::Menu &item;
    QString text;
    QString help;
    QString tag;
    QString picture;
    QString buttonText;
    int order;
    int space;
};

// Rows are appended in the order written, so that order is the menu order; the order field affects
// the toolbar alone.
void addFrameItems(rt::Menu &list, std::initializer_list<FrameItem> items)
{
    for (const FrameItem &f : items) {
        addMenuItem(list, f.item, f.text, f.help);
        f.item.setTag(f.tag);
        f.item.setToolbarItemName(f.picture);
        f.item.setToolbarItemText(f.buttonText);
        f.item.setToolbarItemOrder(f.order);
        f.item.setToolbarItemSpace(f.space);
    }
}

} // namespace

m_mdi::m_mdi()
{
    declareClass(QStringLiteral("m_mdi"));
    event(QStringLiteral("mf_settextmode"), &m_mdi::mf_settextmode);
    buildFileList();
    buildSystemList();
}

void m_mdi::buildFileList()
{
    addMenuItem(*this, m_aa, QStringLiteral("文件(&F)"));
    addFrameItems(m_aa, {
        {m_bb, QStringLiteral("新建窗口(&N)"), QStringLiteral("新建窗口"), QStringLiteral("新建窗口"),
         QStringLiteral("tbs_add.bmp"), QStringLiteral("新建"), 0, 0},
        {m_cc, QStringLiteral("关闭窗口(&C)"), {}, QStringLiteral("关闭窗口"), QStringLiteral("tbs_del.bmp"),
         QStringLiteral("关闭"), 0, 0},
        {m_dd, QStringLiteral("-"), {}, {}, {}, {}, 0, 0},
        {m_ee, QStringLiteral("按钮标签"), {}, QStringLiteral("按钮标签"), QStringLiteral("tbs_about.bmp"),
         QStringLiteral("标签"), 0, 1},
        {m_cache, QStringLiteral("使用缓冲"), QStringLiteral("使用缓冲"), QStringLiteral("使用缓冲"),
         QStringLiteral("tbs_save.bmp"), QStringLiteral("缓冲"), 1, 1},
        {m_, QStringLiteral("使用灰度图"), {}, QStringLiteral("鼠标不在按钮上时显示灰度图"), QStringLiteral("tbs_gray.bmp"),
         QStringLiteral("灰度"), 2, 0},
    });
    // m_ee is already an item of m_aa; giving it items of its own makes it a nested list.
    addFrameItems(m_ee, {
        {m_notext, QStringLiteral("无标签"), {}, QStringLiteral("无标签"), QStringLiteral("tbs_notext.bmp"),
         QStringLiteral("无标签"), 0, 1},
        {m_bottomtext, QStringLiteral("下侧"), {}, QStringLiteral("下侧"), QStringLiteral("tbs_bottomtext.bmp"),
         QStringLiteral("下侧"), 0, 0},
        {m_righttext, QStringLiteral("右侧"), {}, QStringLiteral("右侧"), QStringLiteral("tbs_righttext.bmp"),
         QStringLiteral("右侧"), 0, 0},
    });
    m_cc.setEnabled(false);
    m_dd.setEnabled(false);
    // The starting ticks must agree with each other: only one label item is ticked, as after
    // mf_settextmode(0).
    m_notext.setChecked(true);
    m_cache.setChecked(true);
    m_.setChecked(true);

    postsToFrame(m_bb, QStringLiteral("ue_new"));
    postsToFrame(m_cc, QStringLiteral("ue_close"));
    // The label items set a mode, so choosing a ticked one leaves it ticked; m_cache and m_ flip
    // their tick at each choice.
    postsToFrame(m_notext, QStringLiteral("ue_notext"), [this] { mf_settextmode(0); });
    postsToFrame(m_bottomtext, QStringLiteral("ue_bottomtext"), [this] { mf_settextmode(1); });
    postsToFrame(m_righttext, QStringLiteral("ue_righttext"), [this] { mf_settextmode(2); });
    postsToFrame(m_cache, QStringLiteral("ue_cache"), [this] { m_cache.setChecked(!m_cache.checked()); });
    postsToFrame(m_, QStringLiteral("ue_gray"), [this] { m_.setChecked(!m_.checked()); });
}

void m_mdi::buildSystemList()
{
    addMenuItem(*this, m_s, QStringLiteral("系统(&S)"));
    addFrameItems(m_s, {
        {m_x, QStringLiteral("退出(&X)"), QStringLiteral("退出"), QStringLiteral("退出"), QStringLiteral("tbs_close.bmp"),
         QStringLiteral("退出"), 2, 1},
    });
    // The frame itself, not a sheet of it.
    onClicked(m_x, [this] {
        // The parent is looked up at the click, so the menu can be built before a frame takes it;
        // without a frame nothing happens.
        if (rt::Window *frame = parentWindow())
            frame->close();
    });
}

void m_mdi::postsToFrame(rt::Menu &item, const QString &event, std::function<void()> first)
{
    // The script outlives this call, so event is copied and first is moved into it; this stays
    // valid because the items are members of the menu.
    onClicked(item, [this, event, first = std::move(first)] {
        // Items without a tick pass no function, and calling an empty std::function would throw.
        if (first)
            first();
        if (rt::Window *frame = parentWindow())
            frame->postEvent(event);
    });
}

void m_mdi::mf_settextmode(qint32 k)
{
    m_notext.setChecked(k == 0);
    m_bottomtext.setChecked(k == 1);
    m_righttext.setChecked(k == 2);
}

} // namespace zivuz

#pragma once

// For the tests of the rights editor and its dialogs: a main database with
// the framework tables, the departments and the parameters, two systems with
// three groups, users in several groups, and a small frame menu whose items
// are the rights; sqlca and sqlca2 connected, login signed in to system 1.

#include "platform/runtime/controls/treeview.h"
#include "platform/runtime/menu.h"
#include "zivuz/signin/signin_testing.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zivuz::testing {

// The rows every test starts from. System 1: 系统管理员 (1) and 急诊医护 (2);
// system 2: 他院 (3). 0003 belongs to both groups of system 1; the code 0002
// has an account in each system. Group 1 holds m_cx and the finer right
// CX_EXPORT, group 2 m_tj, group 3 of the other system m_cx.
inline const QStringList kRightsRows = {
    "INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 1, '系统管理员', 1)",
    "INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 2, '急诊医护', 2)",
    "INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (2, 3, '他院', 1)",
    "INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm, yhzxh) VALUES (1, '0001', '系统管理员', 'XTGLY', 'pw-0001', 'JZZX', 1)",
    "INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm, yhzxh) VALUES (1, '0002', '张医生', 'Z', 'pw-0002', 'JZNK', 2)",
    "INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm, yhzxh) VALUES (1, '0003', '李护士', NULL, NULL, 'JZWK', NULL)",
    "INSERT INTO yhb (xtxh, yhdm, yhm, srm, yhmm, ksdm, yhzxh) VALUES (2, '0002', '张医生', 'OLD', 'pw-other', 'JZNK', 3)",
    "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0001', 1, 1)",
    "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0003', 1, 0)",
    "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 2, 0)",
    "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0003', 2, 1)",
    "INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (2, '0002', 3, 0)",
    "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cx')",
    "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'CX_EXPORT')",
    "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_tj')",
    "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (2, 3, 'm_cx')",
    "INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_cx', 'CX_EXPORT', '导出')",
    "INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_nowhere', 'NOWHERE', '不在菜单')",
    "INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (2, 'm_tj', 'TJ_OTHER', '他院明细')",
};

// A frame menu in the shape the rights editor reads: items named by their
// object names, a separator, an item without text and one with blanks.
//   查询 m_cx: 预检 m_cx1, -, 留抢 m_cx3
//   统计 m_tj: 人次 m_tj1
//   (no text) m_hidden: 隐藏 m_hidden1
//   "  " m_blank
class RightsMenu
{
public:
    RightsMenu()
    {
        rt::Menu &cx = add(bar, "m_cx", "查询");
        add(cx, "m_cx1", "预检");
        add(cx, "m_dash", "-");
        add(cx, "m_cx3", " 留抢 ");
        add(add(bar, "m_tj", "统计"), "m_tj1", "人次");
        rt::Menu &hidden = add(bar, "m_hidden", nullptr);
        add(hidden, "m_hidden1", "隐藏");
        add(bar, "m_blank", "  ");
    }
    rt::Menu bar{QStringLiteral("m_frame")};

private:
    rt::Menu &add(rt::Menu &parent, const char *name, const char *text)
    {
        items.push_back(std::make_unique<rt::Menu>(QString::fromLatin1(name)));
        rt::Menu &item = *items.back();
        if (text)
            item.setText(QString::fromUtf8(text));
        parent.addItem(item);
        return item;
    }
    std::vector<std::unique_ptr<rt::Menu>> items;
};

// The item of a tree whose data is the code, searched depth first; -1.
inline qint32 treeItemOf(const rt::TreeView &tree, const QString &code, qint32 parent = 0)
{
    for (qint32 h = parent == 0 ? tree.findItem(rt::TreeNavigation::Root, 0)
                                : tree.findItem(rt::TreeNavigation::Child, parent);
         h != -1; h = tree.findItem(rt::TreeNavigation::Next, h)) {
        rt::TreeViewItem item;
        tree.getItem(h, item);
        if (item.data.toString() == code)
            return h;
        if (const qint32 below = treeItemOf(tree, code, h); below != -1)
            return below;
    }
    return -1;
}

class RightsTest : public SigninTest
{
protected:
    void SetUp() override
    {
        SigninTest::SetUp();
        ASSERT_TRUE(server.runScript(dbFolder() + QStringLiteral("/schema/codes.sql"))
                    && server.runScript(dbFolder() + QStringLiteral("/seed/codes.sql")))
            << server.error.text.toStdString();
        run({"DELETE FROM yhzqx", "DELETE FROM yhqx", "DELETE FROM yhz", "DELETE FROM qxmxb"});
        run(kRightsRows);
        login.userid = QStringLiteral("0001");
        login.yhzdj = 1;
    }

    // The texts of the message boxes shown so far, and forgets them.
    QStringList takeShown()
    {
        const QStringList texts = shownTexts();
        services.messageBox.shown.clear();
        return texts;
    }
};

} // namespace zivuz::testing

#include "app/framemenu.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/dialogs/w_email.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace app {
namespace {

// The rights of a group name the items by these object names (the seed's
// yhzqx.cdx values among them), so they must not drift.
TEST(FrameMenu, ItemsCarryTheNamesTheRightsUse)
{
    FrameMenu menu;
    const QStringList topLevel = [&] {
        QStringList names;
        for (const rt::Menu *item : menu.bar().items())
            names << item->className();
        return names;
    }();
    // The catalog's groups follow the framework's 文件 and 系统.
    ASSERT_GE(topLevel.size(), 6);
    EXPECT_EQ(topLevel.mid(topLevel.indexOf(QStringLiteral("m_cx")), 5),
              (QStringList{"m_cx", "m_tj", "m_gzbb", "m_tx", "m_xtwh"}));
    const struct
    {
        const char *className;
        const char *itemName;
    } cases[] = {
        {"w_jzyjbrdjcx", "m_jzyjbrdjcx"},
        {"w_jzlqxxdjcx0", "m_jzlqxxdjcx0"},
        {"w_cssz", "m_cssz"},
        {"w_rights", "m_rights"},
        {"w_database_manager", "m_database_manager"},
        {"w_report", "m_jzyjrctj_xtyjfj_month"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        const rt::Menu *item = menu.item(QString::fromLatin1(c.className));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->className(), QString::fromLatin1(c.itemName));
        // A window that is not built yet shows, but cannot be chosen.
        EXPECT_EQ(item->enabled(), rt::WindowRegistry::instance().contains(QString::fromLatin1(c.className)));
    }
}

TEST(FrameMenu, ExitClosesTheFrameAndAMissingClassDoesNotOpen)
{
    FrameMenu menu;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    menu.setFrame(*frame);
    EXPECT_EQ(frame->menu(), &menu.bar());

    CatalogEntry missing{CatalogEntry::Group::Statistics, QStringLiteral("w_not_built"), QStringLiteral("-"),
                         CatalogEntry::Parm::None, {}, false};
    EXPECT_EQ(menu.open(missing), -1);
    EXPECT_TRUE(frame->sheets().isEmpty());

    rt::Menu *exit = nullptr;
    for (rt::Menu *list : menu.bar().items()) {
        if (list->text() == QStringLiteral("系统(&S)"))
            exit = list->items().first();
    }
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(exit->text(), QStringLiteral("退出(&X)"));
    rt::testing::choose(*exit);
    QCoreApplication::processEvents();
    EXPECT_EQ(host::w_main::current(), nullptr);
}

// 疑难解答和维护: the report the user confirms goes to the desktop's mail
// program, to the address confirmed with it; a cancelled one goes nowhere.
TEST(FrameMenu, TheProblemReportGoesToTheMailProgram)
{
    rt::testing::FakeServices fakes;
    FrameMenu menu;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    menu.setFrame(*frame);
    rt::Menu *item = menu.item(QStringLiteral("w_email"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->enabled());

    const struct
    {
        const char *what;
        bool send;
        int mails;
    } cases[] = {
        {"sent", true, 1},
        {"cancelled", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fakes.urlOpener.opened.clear();
        fakes.messageBox.shown.clear();
        rt::testing::whenOpened(QStringLiteral("w_email"), [&c](rt::Window &w) {
            auto &dialog = dynamic_cast<zivuz::w_email &>(w);
            dialog.mle_mail.setText(QStringLiteral("打印机坏了\n请尽快处理"));
            dialog.sle_address.setText(QStringLiteral(" it@hospital.example "));
            (c.send ? dialog.cb_ok : dialog.cb_cancel).press();
        });
        rt::testing::choose(*item);
        ASSERT_EQ(fakes.urlOpener.opened.size(), c.mails);
        EXPECT_EQ(fakes.messageBox.shown.size(), c.mails);
        if (c.mails == 0)
            continue;
        const QUrl mail = fakes.urlOpener.opened[0];
        EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(mail.path(QUrl::FullyDecoded), QStringLiteral("it@hospital.example"));
        EXPECT_EQ(QUrlQuery(mail.query(QUrl::FullyEncoded)).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                  QStringLiteral("打印机坏了\r\n请尽快处理"));
        EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("提示"));
    }
    frame->close();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace app

/*
 * Checks the frame menu from its item names to the windows and mails a choice leads to. The plain
 * tests build a FrameMenu from rights given in code and drive it through a real w_main. The
 * SeededRights tests load the schema and the rights seed into a database of their own, read a
 * user's rights through sqlca and compare the visible menu with the catalog. Both sqlca and
 * zivuz::login are global, so the fixture sets them before each test and resets them afterwards.
 */
#include "app/framemenu.h"
#include "app/startup_testing.h"
#include "db/demo/demo_database.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/dialogs/w_email.h"
#include "zivuz/signin/str_login.h"

#include <QCoreApplication>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace app {
namespace {

// The rights of a group name the items by these object names (the seed's
// yhzqx.cdx values among them), so they must not drift.
TEST(FrameMenu, ItemsCarryTheNamesTheRightsUse)
{
    FrameMenu menu{zivuz::UserRights()};
    const QStringList topLevel = [&] {
        QStringList names;
        for (const rt::Menu *item : menu.bar().items())
            names << item->className();
        return names;
    }();
    // The catalog's groups follow the framework's 文件 and 系统.
    ASSERT_GE(topLevel.size(), 6);
    // Takes five names from m_cx on, so the groups must be adjacent and in this order, whatever
    // lists stand before them.
    EXPECT_EQ(topLevel.mid(topLevel.indexOf(QStringLiteral("m_cx")), 5),
              (QStringList{"m_cx", "m_tj", "m_gzbb", "m_tx", "m_xtwh"}));
    // Pairs the window class, by which item() searches, with the menu item's own name. For
    // w_report, which several entries share, the name expected is that of the first one.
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
        // Compared with the registry instead of a fixed true, so the test holds whether or not the
        // class is linked in.
        EXPECT_EQ(item->className(), QString::fromLatin1(c.itemName));
        // A window that is not built yet shows, but cannot be chosen.
        EXPECT_EQ(item->enabled(), rt::WindowRegistry::instance().contains(QString::fromLatin1(c.className)));
    }
}

TEST(FrameMenu, ExitClosesTheFrameAndAMissingClassDoesNotOpen)
{
    FrameMenu menu{zivuz::UserRights()};
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    menu.setFrame(*frame);
    EXPECT_EQ(frame->menu(), &menu.bar());

    // A frame is open at this point, so the -1 cannot come from a missing frame; it has to come
    // from the entry itself.
    CatalogEntry missing{CatalogEntry::Group::Statistics, QStringLiteral("w_not_built"), QStringLiteral("-"),
                         CatalogEntry::Parm::None, {}, false};
    EXPECT_EQ(menu.open(missing), -1);
    EXPECT_TRUE(frame->sheets().isEmpty());

    // Found by its text and not by its name, so the search works for m_mdi's list as well as for
    // the one FrameMenu adds itself.
    rt::Menu *exit = nullptr;
    for (rt::Menu *list : menu.bar().items()) {
        if (list->text() == QStringLiteral("系统(&S)"))
            exit = list->items().first();
    }
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(exit->text(), QStringLiteral("退出(&X)"));
    rt::testing::choose(*exit);
    // Events posted by the choice are delivered only here; without this the frame could still be
    // current below.
    QCoreApplication::processEvents();
    EXPECT_EQ(host::w_main::current(), nullptr);
}

// The seed's groups on a database of their own, sqlca connected to it.
class SeededRights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto session = server.connect();
        oracle::Error error;
        // The order matters: the schema makes the tables that the seed then fills.
        for (const char *file : {"/schema/framework.sql", "/seed/rights.sql"})
            ASSERT_TRUE(demo::runSqlFile(*session, QStringLiteral(EDIS_DB_DIR) + QLatin1String(file), error))
                << file << ": " << error.text.toStdString();
        // Only the users are added here. What groups 0001 and 0002 belong to has to come from the
        // seed, and 0009 is the user it does not know.
        oracle::testing::TestServer::run(*session, {
            "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0001', '系统管理员')",
            "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0002', '张医生')",
            "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0009', '无组')",
        });
        ASSERT_TRUE(testing::connectTo(host::sqlca, server.path));
        // Starts from an empty login, so nothing an earlier test left behind counts; xtxh 1
        // matches the rows inserted above.
        zivuz::login = zivuz::str_login();
        zivuz::login.xtxh = 1;
    }
    void TearDown() override
    {
        // Disconnects while the server still exists, as the fixture's members are destroyed only
        // after TearDown().
        host::sqlca.disconnect();
        zivuz::login = zivuz::str_login();
    }
    static zivuz::UserRights rightsOf(const char *user)
    {
        // The user is passed through the global login, which keeps this id until the next call or
        // TearDown().
        zivuz::login.userid = QString::fromLatin1(user);
        return zivuz::UserRights::ofSignedInUser(host::sqlca);
    }
    // The frame menu's items as the user finds them: each list he sees with
    // the windows it offers.
    static QStringList offered(FrameMenu &menu)
    {
        QStringList lines;
        for (const rt::Menu *list : menu.bar().items()) {
            // A hidden list is left out whole, whatever its items say, because the user cannot
            // reach them.
            if (!list->visible())
                continue;
            QStringList items;
            for (const rt::Menu *item : list->items()) {
                if (item->visible() && !item->isSeparator())
                    items << item->className();
            }
            lines << list->className() + u':' + items.join(u' ');
        }
        return lines;
    }
    oracle::testing::TestServer server;
};

// Writes a whole catalog group in the format of offered(), such as "m_cx:a b" for a list m_cx with
// items a and b. Equal strings therefore mean that every entry is offered, in catalog order.
QString itemsOf(CatalogEntry::Group group)
{
    QStringList names;
    for (const CatalogEntry &entry : windowCatalog()) {
        if (entry.group == group)
            names << menuItemName(entry);
    }
    return groupMenuName(group) + u':' + names.join(u' ');
}

// The administrator sees every window, the clinician the query, statistics,
// work report and graph windows, a user of no group none; the frame's own
// lists are there for everybody.
TEST_F(SeededRights, TheMenuOffersTheWindowsTheUsersGroupsGrant)
{
    using G = CatalogEntry::Group;
    // These two lists are m_mdi's and come before the groups. FrameMenu's own fallback bar would
    // have no m_aa and would put m_s last, so the test needs m_mdi to be registered.
    const QString file = QStringLiteral("m_aa:m_bb m_cc m_ee m_cache m_");
    const QString system = QStringLiteral("m_s:m_x");
    struct Case
    {
        const char *user;
        QStringList lists;
    };
    const Case cases[] = {
        {"0001", {file, system, itemsOf(G::Queries), itemsOf(G::Statistics), itemsOf(G::WorkReports),
                  itemsOf(G::Graphs), itemsOf(G::Maintenance)}},
        {"0002", {file, system, itemsOf(G::Queries), itemsOf(G::Statistics), itemsOf(G::WorkReports),
                  itemsOf(G::Graphs)}},
        {"0009", {file, system}},
        {"", {file, system}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        // A new menu for each user, since visibility is fixed in the constructor.
        FrameMenu menu(rightsOf(c.user));
        EXPECT_EQ(offered(menu), c.lists);
        const CatalogEntry *rights = catalogEntry(QStringLiteral("w_rights"), std::nullopt);
        ASSERT_NE(rights, nullptr);
        // Wrapped in QLatin1String to compare the characters; two char pointers would compare
        // addresses.
        EXPECT_EQ(menu.offers(*rights), QLatin1String(c.user) == QLatin1String("0001"));
    }
    // A read that fails grants nothing.
    oracle::testing::TestServer::run(*server.connect(), {"DROP TABLE yhzqx"});
    // The administrator is asked again because he saw every list above, so the lists now gone can
    // only be due to the dropped table.
    FrameMenu menu(rightsOf("0001"));
    EXPECT_EQ(offered(menu), (QStringList{file, system}));
}

// The administrators' group holds every item of the frame's menu and every
// finer right; the clinicians' group every item but the maintenance list's.
TEST_F(SeededRights, TheSeedGrantsTheAdministratorsEveryItem)
{
    FrameMenu menu{zivuz::UserRights()};
    QStringList every;
    // Walks the bar to any depth and collects list names as well as item names, hidden ones
    // included. It is a std::function because the lambda has to call itself by name.
    std::function<void(const rt::Menu &)> collect = [&](const rt::Menu &list) {
        for (const rt::Menu *item : list.items()) {
            if (!item->text().isNull() && !item->isSeparator())
                every << item->className();
            collect(*item);
        }
    };
    collect(menu.bar());
    auto session = server.connect();
    oracle::Error error;
    const QStringList finer = oracle::testing::TestServer::rows(*session, QStringLiteral("SELECT qxdm FROM qxmxb"), {}, error);
    // Returns sets, so row order and duplicates do not count, while a right too many fails the
    // comparison just as a missing one does.
    const auto granted = [&](int group) {
        const QStringList rows = oracle::testing::TestServer::rows(
            *session, QStringLiteral("SELECT cdx FROM yhzqx WHERE xtxh = 1 AND yhzxh = %1").arg(group), {}, error);
        return QSet<QString>(rows.begin(), rows.end());
    };
    EXPECT_EQ(granted(1), QSet<QString>(every.begin(), every.end()) + QSet<QString>(finer.begin(), finer.end()));
    // The finer rights are not added here, so a single one granted to group 2 makes the last
    // comparison fail.
    QStringList clinical = every;
    clinical.removeAll(groupMenuName(CatalogEntry::Group::Maintenance));
    for (const CatalogEntry &entry : windowCatalog()) {
        if (entry.group == CatalogEntry::Group::Maintenance)
            clinical.removeAll(menuItemName(entry));
    }
    EXPECT_EQ(granted(2), QSet<QString>(clinical.begin(), clinical.end()));
}

// 疑难解答和维护: the report the user confirms goes to the desktop's mail
// program, to the address confirmed with it; a cancelled one goes nowhere.
TEST(FrameMenu, TheProblemReportGoesToTheMailProgram)
{
    rt::testing::FakeServices fakes;
    // Grants m_email alone, which is enough for open() to accept the entry.
    FrameMenu menu{zivuz::UserRights({QStringLiteral("m_email")})};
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
        // Expected number of mails and also of message boxes: a sent report shows one box, a
        // cancelled one none.
        int mails;
    } cases[] = {
        {"sent", true, 1},
        {"cancelled", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share the fakes. Without clearing, the cancelled case would still count the
        // first case's mail and find 1 instead of 0.
        fakes.urlOpener.opened.clear();
        fakes.messageBox.shown.clear();
        // Has to be set before the choice, because the results are read straight after choose()
        // returns and the dialog must have been answered by then.
        rt::testing::whenOpened(QStringLiteral("w_email"), [&c](rt::Window &w) {
            auto &dialog = dynamic_cast<zivuz::w_email &>(w);
            dialog.mle_mail.setText(QStringLiteral("打印机坏了\n请尽快处理"));
            // The blanks around the address are deliberate: the mail's path below is expected
            // without them.
            dialog.sle_address.setText(QStringLiteral(" it@hospital.example "));
            (c.send ? dialog.cb_ok : dialog.cb_cancel).press();
        });
        rt::testing::choose(*item);
        // Stops the test on a wrong count, which keeps the access to element 0 below within the
        // list.
        ASSERT_EQ(fakes.urlOpener.opened.size(), c.mails);
        EXPECT_EQ(fakes.messageBox.shown.size(), c.mails);
        if (c.mails == 0)
            continue;
        const QUrl mail = fakes.urlOpener.opened[0];
        EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(mail.path(QUrl::FullyDecoded), QStringLiteral("it@hospital.example"));
        // The line feed typed in the dialog is expected as CR LF, the line break a mailto body
        // uses.
        EXPECT_EQ(QUrlQuery(mail.query(QUrl::FullyEncoded)).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                  QStringLiteral("打印机坏了\r\n请尽快处理"));
        EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("提示"));
    }
    // Closes the frame so that the next test does not find it as the current one.
    frame->close();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace app

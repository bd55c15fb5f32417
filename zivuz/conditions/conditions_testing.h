#pragma once

// For the tests of the condition dialogs: the framework tables with the
// condition library and the operation log on a server file, sqlca and sqlca2
// connected, user 0002 of system 1 signed in, the frame open for the status
// line, and a target grid of triage registrations to open the dialogs on.

#include "platform/datawindow/loader.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "zivuz/signin/signin_testing.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

namespace zivuz::testing {

// Triage registrations as a query grid shows them. Column 2 has no heading,
// and the headings of 3 and 5 carry what the column list cleans away; 8's
// heading is too long for the stored display text of a line (50 bytes).
inline constexpr char kTriageTarget[] = R"yaml(name: d_triagetarget
processing: grid
columns:
  - {name: jlxh, dbname: jz_jzyjbrdjb.jlxh, type: char(18)}
  - {name: djr, dbname: jz_jzyjbrdjb.djr, type: char(10)}
  - {name: brxm, dbname: jz_jzyjbrdjb.brxm, type: char(50)}
  - {name: jzkh, dbname: jz_jzyjbrdjb.jzkh, type: char(20)}
  - {name: ksmc, dbname: jz_jzyjbrdjb.ksmc, type: char(50)}
  - {name: rysj, dbname: jz_jzyjbrdjb.rysj, type: datetime}
  - {name: xb, dbname: jz_jzyjbrdjb.xb, type: char(4), edit: {style: ddlb}, values: "男\t男/女\t女/"}
  - {name: bz, dbname: jz_jzyjbrdjb.bz, type: char(100)}
objects:
  - {type: text, name: jlxh_t, band: header, text: 记录序号}
  - {type: text, name: brxm_t, band: header, text: "病人 姓名："}
  - {type: text, name: jzkh_t, band: header, text: 就诊卡号}
  - {type: text, name: ksmc_t, band: header, text: "分诊\r\n科室"}
  - {type: text, name: rysj_t, band: header, text: 预检时间}
  - {type: text, name: xb_t, band: header, text: 性别}
  - {type: text, name: bz_t, band: header, text: 这是一个为了说明而写得很长很长的急诊病人备注说明栏目标题}
)yaml";

class ConditionsTest : public SigninTest
{
protected:
    void SetUp() override
    {
        SigninTest::SetUp();
        ASSERT_TRUE(server.runScript(dbFolder() + QStringLiteral("/schema/conditions.sql"))
                    && server.runScript(dbFolder() + QStringLiteral("/schema/log.sql")))
            << server.error.text.toStdString();
        run({QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0001', '系统管理员')"),
             QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (1, '0002', '张医生')"),
             QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (2, '0002', '张医生')")});
        login.userid = QStringLiteral("0002");
        login.today = QDateTime(QDate(2014, 3, 1), QTime(8, 5, 9), Qt::UTC);
        m_savedFilter = host::gi_filter;
        host::gi_filter = 1;
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);

        QString error;
        auto d = dw::parseDefinition(kTriageTarget, QStringLiteral("d_triagetarget.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        target.setDefinition(*d);
    }

    void TearDown() override
    {
        host::gi_filter = m_savedFilter;
        SigninTest::TearDown();
    }

    // Opens the dialog on the target, runs the script once it is shown and
    // answers what the opener reads in Message.StringParm.
    template <class W>
    QString openOnTarget(const QString &className, std::function<void(W &)> script)
    {
        rt::testing::whenOpened(className, [script](rt::Window &w) { script(static_cast<W &>(w)); });
        rt::message().StringParm = QStringLiteral("stale");
        EXPECT_EQ(rt::openWindow(className, rt::OpenParm(static_cast<rt::PowerObject *>(&target))), 1);
        return rt::message().StringParm;
    }

    QString statusLine() const
    {
        host::w_main *frame = host::w_main::current();
        return frame ? frame->microHelp() : QStringLiteral("no frame");
    }

    // Saved conditions, as "jlxh|xtxh|dataobject|tjtjmc|yhdm", newest last.
    QStringList conditions() { return rows(QStringLiteral("SELECT jlxh, xtxh, dataobject, tjtjmc, yhdm FROM tjtjb ORDER BY jlxh")); }
    QStringList linesOf(qint64 jlxh)
    {
        return rows(QStringLiteral("SELECT code1, code2, code3, code4, code5 FROM tjtjmxb WHERE jlxh = %1 ORDER BY xh")
                        .arg(jlxh));
    }

    // Makes every later commit on the server report a failure: the server's
    // clock setting, which a session reads again after each commit, is no
    // clock any more (the work itself is committed by then).
    void breakCommits()
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(server.path.toUtf8().constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "INSERT OR REPLACE INTO ora_settings (name, value) VALUES ('clock', 'BROKEN')",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }

    host::u_qbv_dw target;

private:
    qint16 m_savedFilter = 0;
};

} // namespace zivuz::testing

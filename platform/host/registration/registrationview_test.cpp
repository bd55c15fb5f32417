#include "platform/host/globals.h"
#include "platform/host/registration/w_jzcspgdj.h"
#include "platform/host/registration/w_jzlqxxdj.h"
#include "platform/host/registration/w_jzlqxxdj0.h"
#include "platform/host/registration/w_jzrypgdj.h"
#include "platform/host/registration/w_jzyjbrdj.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sqlscript.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A server with the registration tables and a few registrations, sqlca
// connected to it, and the frame the registration sheets open in.
class RegistrationWindows : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    host::w_main *frame = nullptr;

    void SetUp() override
    {
        const QString server = dir.filePath(QStringLiteral("server.db"));
        backend::Error error;
        ASSERT_TRUE(oracle::Server::create(server, QStringLiteral("edis"), QStringLiteral("edis-test"), error))
            << error.text.toStdString();
        host::sqlca.setDbms(QStringLiteral("O84 Oracle8/8i"));
        host::sqlca.setServerName(server);
        host::sqlca.setLogId(QStringLiteral("edis"));
        host::sqlca.setLogPass(QStringLiteral("edis-test"));
        ASSERT_EQ(host::sqlca.connect(), 0) << host::sqlca.sqlErrText().toStdString();
        runScript(QStringLiteral(EMERGENCY_SCHEMA));
        run("INSERT INTO jz_jzyjbrdjb (jlxh, brxm, xb, rysj, ksmc, tw, yjfj) VALUES "
            "('202403050001', '张三', '男', TO_DATE('2024-03-05 08:10:00','yyyy-mm-dd hh24:mi:ss'), '内科', -1, 'Ⅱ级')");
        run("INSERT INTO jz_jzyjbrdjb (jlxh, brxm, xb, rysj, ksmc, tw) VALUES "
            "('202403050002', '李四', '女', TO_DATE('2024-03-05 09:00:00','yyyy-mm-dd hh24:mi:ss'), '外科', 38.5)");
        run("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, cwh, lstd) VALUES "
            "(1, '202403050001', TO_DATE('2024-03-05 10:30:00','yyyy-mm-dd hh24:mi:ss'), '内科', 'A01', 1)");
        run("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, cwh, lstd) VALUES "
            "(2, '202403050002', TO_DATE('2024-03-05 11:00:00','yyyy-mm-dd hh24:mi:ss'), '外科', 'B07', 0)");
        run("INSERT INTO jz_jzcspgdjb (jlxh, yjjlxh, crams, rts, gcs, djrq) VALUES "
            "(5, '202403050002', 8, 11, 14, TO_DATE('2024-03-05 09:20:00','yyyy-mm-dd hh24:mi:ss'))");
        run("INSERT INTO jz_jzcspgdjb (jlxh, yjjlxh, crams, rts, gcs, djrq) VALUES "
            "(6, '202403050002', 6, 9, 12, TO_DATE('2024-03-05 12:00:00','yyyy-mm-dd hh24:mi:ss'))");
        run("COMMIT");

        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        for (rt::Window *w : rt::openWindows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host::sqlca.disconnect();
    }

    void run(const char *sql)
    {
        ASSERT_EQ(host::sqlca.execute(QString::fromUtf8(sql)), 0) << sql << ": " << host::sqlca.sqlErrText().toStdString();
    }
    void runScript(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const oracle::ScriptStatement &s : oracle::splitSqlScript(QString::fromUtf8(file.readAll())))
            run(s.text.toUtf8().constData());
    }

    template <class W>
    W *sheet(const char *className) const
    {
        return dynamic_cast<W *>(frame->sheet(QString::fromLatin1(className)));
    }
};

TEST_F(RegistrationWindows, OpenedByKeyShowsThatRecordReadOnly)
{
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqxxdj"), rt::OpenParm(QStringLiteral("202403050001")), 3), 1);
    auto *window = sheet<host::w_jzlqxxdj>("w_jzlqxxdj");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "急诊留抢病人登记");
    EXPECT_EQ(window->is_jlxh(), "202403050001");
    EXPECT_EQ(window->fieldText("brxm"), "张三") << "the patient from the triage record";
    EXPECT_EQ(window->fieldText("lqsj"), "2024-03-05 10:30:00");
    EXPECT_EQ(window->fieldText("cwh"), "A01");
    EXPECT_EQ(window->fieldText("lstd"), "是") << "a flag shows through its code table";
    EXPECT_EQ(window->st_hint.text(), "预检记录序号：202403050001");
    for (rt::Control *c : window->controls()) {
        if (auto *field = dynamic_cast<host::u_qbv_sle *>(c)) {
            EXPECT_TRUE(field->displayOnly());
        }
    }
}

// The query windows' double-click: an open window is brought forward (no
// second one, no new open) and told the next record through wf_jsxx.
TEST_F(RegistrationWindows, OpenWindowIsReusedThroughWfJsxx)
{
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqxxdj"), rt::OpenParm(QStringLiteral("202403050001")), 3), 1);
    auto *window = sheet<host::w_jzlqxxdj>("w_jzlqxxdj");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqxxdj"), rt::OpenParm(QStringLiteral("202403050002")), 3), 1);
    EXPECT_EQ(sheet<host::w_jzlqxxdj>("w_jzlqxxdj"), window);
    EXPECT_EQ(window->fieldText("brxm"), "张三") << "bringing it forward runs no open";

    EXPECT_EQ(window->triggerEvent(QStringLiteral("wf_jsxx"), {rt::Value("202403050002"), rt::Value("")}).toLong(), 1);
    EXPECT_EQ(window->fieldText("brxm"), "李四");
    EXPECT_EQ(window->fieldText("cwh"), "B07");
    EXPECT_EQ(window->fieldText("lstd"), "否");

    // The triage window opens without a parameter and is told its record.
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzyjbrdj"), {}, 3), 1);
    auto *triage = sheet<host::w_jzyjbrdj>("w_jzyjbrdj");
    ASSERT_NE(triage, nullptr);
    EXPECT_EQ(triage->fieldText("brxm"), "");
    EXPECT_EQ(triage->wf_jsxx(QStringLiteral("202403050001")), 1);
    EXPECT_EQ(triage->fieldText("brxm"), "张三");
    EXPECT_EQ(triage->fieldText("rysj"), "2024-03-05 08:10:00");
    EXPECT_EQ(triage->fieldText("tw"), "不升");
    EXPECT_EQ(triage->fieldText("yjfj"), "Ⅱ级");
}

TEST_F(RegistrationWindows, EachWindowShowsItsRegistrationOrSaysThereIsNone)
{
    struct Case
    {
        const char *className;
        const char *key;
        const char *column;
        const char *text;
        int answer;
    } cases[] = {
        {"w_jzyjbrdj", "202403050002", "tw", "38.5", 1},
        {"w_jzlqxxdj0", "202403050001", "lqqx", "", 0},
        {"w_jzcspgdj", "202403050002", "gcs", "12", 1},
        {"w_jzrypgdj", "202403050002", "brxm", "", 0},
    };
    for (const Case &c : cases) {
        const QString className = QString::fromLatin1(c.className);
        ASSERT_EQ(frame->openSheet(className, {}, 3), 1) << c.className;
        auto *window = dynamic_cast<host::RegistrationView *>(frame->sheet(className));
        ASSERT_NE(window, nullptr) << c.className;
        EXPECT_EQ(window->RegistrationView::wf_jsxx(QString::fromLatin1(c.key)), c.answer) << c.className;
        EXPECT_EQ(window->fieldText(QString::fromLatin1(c.column)), QString::fromUtf8(c.text)) << c.className;
        if (c.answer == 0) {
            EXPECT_EQ(window->st_hint.text(), QStringLiteral("没有找到预检记录序号为“%1”的登记信息。").arg(c.key));
        }
    }
    auto *trauma = sheet<host::w_jzcspgdj>("w_jzcspgdj");
    EXPECT_EQ(trauma->fieldText("djrq"), "2024-03-05 12:00:00") << "the latest of two assessments";
}

TEST_F(RegistrationWindows, RefusedRetrieveIsShownNotTakenForNoRecord)
{
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqxxdj0"), {}, 3), 1);
    auto *window = sheet<host::w_jzlqxxdj0>("w_jzlqxxdj0");
    ASSERT_NE(window, nullptr);
    run("DROP TABLE jz_jzlqxxdjb0");
    EXPECT_EQ(window->wf_jsxx(QStringLiteral("202403050001"), QString()), -1);
    EXPECT_TRUE(window->st_hint.text().startsWith("登记信息检索失败：")) << window->st_hint.text().toStdString();
    EXPECT_TRUE(window->st_hint.text().contains("ORA-00942")) << window->st_hint.text().toStdString();
}

} // namespace

#pragma once

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/testserver.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zivuz::testing {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The fakes of every service, a program folder of its own, and nothing left
// open or waiting afterwards.
class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        m_savedAppPath = host::gnv_app.is_apppath;
        host::gnv_app.is_apppath = m_programDir.path();
    }
    void TearDown() override
    {
        rt::testing::clearWhenOpened();
        for (rt::Window *w : rt::openWindows())
            w->close();
        settle();
        host::gnv_app.is_apppath = m_savedAppPath;
    }

    // Opens the window by class name and runs the script once it is shown.
    template <class W>
    static void openWith(const QString &className, const rt::OpenParm &parm, std::function<void(W &)> script)
    {
        rt::testing::whenOpened(className, [script](rt::Window &w) { script(static_cast<W &>(w)); });
        EXPECT_EQ(rt::openWindow(className, parm), 1);
    }

    rt::testing::FakeServices fakes;
    QTemporaryDir m_programDir;
    QString m_savedAppPath;
};

// A server file with the operation log, sqlca2 connected to it, and a
// second connection that reads what sqlca2 committed.
class LogDatabaseFixture : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        auto session = m_server.connect();
        ASSERT_TRUE(session);
        oracle::testing::TestServer::run(*session, {
            "CREATE TABLE czrzb (jlxh NUMBER(12) NOT NULL, czmc VARCHAR2(50), czsj DATE, jqm VARCHAR2(50), "
            "ipdz VARCHAR2(45), bm VARCHAR2(50), gjz NUMBER(11), zdrz VARCHAR2(4000), "
            "CONSTRAINT pk_czrzb PRIMARY KEY (jlxh))",
            "CREATE TABLE czrzb_tp (jlxh NUMBER(12) NOT NULL, tp BLOB, CONSTRAINT pk_czrzb_tp PRIMARY KEY (jlxh))",
        });
        if (withSequence())
            oracle::testing::TestServer::run(*session, {"CREATE SEQUENCE seq_czrzb_jlxh START WITH 1 INCREMENT BY 1"});
        ASSERT_EQ(connect(host::sqlca2), 0) << host::sqlca2.sqlErrText().toStdString();
        ASSERT_EQ(connect(reader), 0) << reader.sqlErrText().toStdString();
    }
    void TearDown() override
    {
        DialogFixture::TearDown();
        host::sqlca2.disconnect();
    }
    virtual bool withSequence() const { return true; }

    int connect(rt::Transaction &trans)
    {
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(m_server.path);
        trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
        trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
        return trans.connect();
    }

    qint64 count(const QString &sql)
    {
        qint64 n = -1;
        EXPECT_EQ(reader.selectInto(sql, {&n}), 0) << reader.sqlErrText().toStdString();
        reader.commit();
        return n;
    }

    oracle::testing::TestServer m_server;
    host::n_cst_tr reader;
};

} // namespace zivuz::testing

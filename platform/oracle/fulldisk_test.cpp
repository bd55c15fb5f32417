// A server on a disk that fills up: a small file system of its own (tmpfs in a
// mount namespace of this process), so that SQLite's writes fail as they do
// on a full disk.

#include "platform/oracle/session.h"

#include "platform/testing/testserver.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(path));
        // The mount stays in this thread's own namespace, unseen by the machine.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=4m,mode=0700")
                   != 0)
            GTEST_SKIP() << "no small file system can be mounted here: " << strerror(errno);
        mounted = true;
        server = path + QStringLiteral("/server.db");
        Error error;
        ASSERT_TRUE(Server::create(server, QString::fromLatin1(oracle::testing::kUser), QString::fromLatin1(oracle::testing::kPassword), error))
            << error.text.toStdString();
    }

    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }

    std::unique_ptr<Session> connect()
    {
        Error error;
        auto s = oracle::connect(server, QString::fromLatin1(oracle::testing::kUser), QString::fromLatin1(oracle::testing::kPassword), error);
        EXPECT_TRUE(s) << error.text.toStdString();
        return s;
    }

    // Takes what room is left on the disk.
    void fill()
    {
        QFile filler(path + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    void makeRoom() { QFile::remove(path + QStringLiteral("/filler")); }

    QTemporaryDir dir;
    QString path;
    QString server;
    bool mounted = false;
};

TEST_F(FullDisk, ASequenceNeverHandsOutANumberTwice)
{
    auto s = connect();
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE SEQUENCE s_full START WITH 1"});
    QList<qint64> numbers;
    int failures = 0;
    const auto next = [&] {
        Error error;
        const QStringList got = TestServer::rows(*s, QStringLiteral("SELECT s_full.NEXTVAL FROM dual"), {}, error);
        if (error.ok())
            numbers << got.value(0).toLongLong();
        else
            ++failures;
    };
    next();
    next();
    fill();
    for (int i = 0; i < 5; ++i)
        next();
    EXPECT_GT(failures, 0) << "a number whose write failed was handed out";
    makeRoom();
    next();
    next();
    ASSERT_GE(numbers.size(), 4);
    for (qsizetype i = 1; i < numbers.size(); ++i)
        EXPECT_GT(numbers[i], numbers[i - 1]) << "handed out again: " << numbers[i];
}

TEST_F(FullDisk, NoChangeAnsweredDoneIsLostUnsaid)
{
    auto s = connect();
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE TABLE t (id NUMBER(10) PRIMARY KEY, v VARCHAR2(4000))"});
    // More than SQLite keeps in memory: the transaction spills to the disk
    // before it is committed, and the disk fills up under a statement. The
    // caller goes on inserting after the first failure, as a loop that logs
    // its errors would.
    qint64 answeredDone = 0;
    QList<Error> failures;
    const QString row(3000, QLatin1Char('x'));
    for (int id = 1; id <= 5000 && failures.size() < 20; ++id) {
        Error error;
        auto st = s->prepare(QStringLiteral("INSERT INTO t VALUES (:id, :v)"), error);
        ASSERT_TRUE(st) << error.text.toStdString();
        st->bind(QStringLiteral("id"), Datum(qint64(id)));
        st->bind(QStringLiteral("v"), Datum(row));
        if (st->step() == Statement::Step::Done)
            ++answeredDone;
        else
            failures << st->error();
    }
    ASSERT_FALSE(failures.isEmpty()) << "the disk never filled";
    // Either a failed statement was undone alone and the work before it
    // stands, or the whole transaction is gone and every statement after says
    // so until it ends.
    const qsizetype lostAt = std::find_if(failures.cbegin(), failures.cend(), [](const Error &e) {
                                 return e.code == 2091;
                             }) - failures.cbegin();
    for (qsizetype i = lostAt; i < failures.size(); ++i)
        EXPECT_EQ(failures[i].code, 2091) << failures[i].text.toStdString();
    Error error;
    const bool committed = s->commit(error);
    EXPECT_FALSE(lostAt < failures.size() && committed);
    auto reader = connect();
    Error readError;
    const QStringList stored = TestServer::rows(*reader, QStringLiteral("SELECT count(*) FROM t"), {}, readError);
    ASSERT_TRUE(readError.ok()) << readError.text.toStdString();
    EXPECT_EQ(stored.value(0).toLongLong(), committed ? answeredDone : 0)
        << answeredDone << " inserts answered done, the commit " << (committed ? "succeeded" : "failed");

    // the session goes on once the transaction is over
    ASSERT_TRUE(s->rollback(error)) << error.text.toStdString();
    EXPECT_TRUE(s->execute(QStringLiteral("INSERT INTO t VALUES (-1, 'again')"), error)) << error.text.toStdString();
    EXPECT_TRUE(s->commit(error)) << error.text.toStdString();
}

} // namespace

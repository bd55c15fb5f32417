// Twenty workstations at once on one department's PostgreSQL database, each a
// thread with its own transaction, through the system's own paths: a report
// data window retrieved, conditions saved as the filter dialog saves them,
// and a registration's record changed as the runtime's embedded SQL does.

#include "db/demo/demo_database.h"
#include "platform/datawindow/datawindow.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"
#include "zivuz/conditions/savedconditions.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using oracle::testing::kPassword;
using oracle::testing::kUser;
using oracle::testing::TestServer;

// The expected totals are computed from these two constants, so either can change alone. With 20
// clients and 5 rounds the big test expects 100 registration changes, 200 returned condition
// numbers, 120 stored conditions and 240 condition lines.
constexpr int kClients = 20;
constexpr int kRounds = 5;
constexpr char kReport[] = "d_jzyjrjrcfktj";
constexpr char kGrid[] = "d_jzyjbrdjcx";

// The period covers the three days that department() generates, 2 to 4 March, up to the last
// second, so the report has rows to compare.
const QDateTime kFrom(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2026, 3, 4), QTime(23, 59, 59), Qt::UTC);

// The department every client works on: a small generated one.
class ConcurrentClientsTest : public oracle::testing::PgClusterTest {
protected:
    void SetUp() override
    {
        PgClusterTest::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be checked here before the cluster is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The static counter outlives each fixture object, so every test in the process gets a
        // department of its own: clients1, clients2 and so on.
        static int made = 0;
        QString why;
        target = cluster().createDepartment(QStringLiteral("clients%1").arg(++made), QString::fromLatin1(kUser),
                                            QString::fromLatin1(kPassword), why);
        ASSERT_FALSE(target.isEmpty()) << why.toStdString();
        backend::Error error;
        session = oracle::connect(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        ASSERT_TRUE(session) << error.text.toStdString();
        demo::DemoWriter::Counts counts;
        ASSERT_TRUE(demo::buildDemoDatabase(*session, department(), counts, error)) << error.text.toStdString();
        // Taking the smallest number picks the same record on every run. With no rows value(0)
        // gives an empty string, which the assertion below catches.
        registration = TestServer::rows(*session, QStringLiteral("SELECT MIN(jlxh) FROM jz_jzyjbrdjb"), {}, error)
                           .value(0);
        ASSERT_FALSE(registration.isEmpty()) << error.text.toStdString();
        // Starting mb at 0 turns it into a counter: its final value is the number of changes that
        // were kept.
        TestServer::run(*session, {"UPDATE jz_jzyjbrdjb SET mb = 0"});
    }

    // Both the PostgreSQL department and the server file are built from this one description,
    // which is what makes their contents comparable.
    static demo::DemoBuild department()
    {
        demo::DemoBuild build;
        build.dbDir = QStringLiteral(EDIS_DB_DIR);
        build.department.now = kTo;
        build.department.days = 3;
        build.department.perDay = 30;
        build.department.firstDay = kFrom.date();
        build.userPassword = build.lockPassword = QStringLiteral("demo-pw");
        return build;
    }

    // A workstation's transaction, connected as the frame connects sqlca.
    std::unique_ptr<rt::Transaction> connectClient(const QString &server = {}) const
    {
        // Only the settings are filled in here. Each caller runs connect() itself, so it can check
        // the result and report the error on its own thread.
        auto trans = std::make_unique<rt::Transaction>();
        trans->setDbms(QStringLiteral("O84 Oracle8/8i"));
        // With no argument the client goes to the fixture's department; the comparison test passes
        // the path of its server file instead.
        trans->setServerName(server.isEmpty() ? target : server);
        trans->setLogId(QString::fromLatin1(kUser));
        trans->setLogPass(QString::fromLatin1(kPassword));
        return trans;
    }

    // The report as one client alone retrieves it.
    long reportRows(rt::Transaction &trans, dw::DataWindow &report) const
    {
        // The arguments are the same for every caller, so any two results can be compared item for
        // item.
        report.setTransObject(&trans);
        return report.retrieve({kFrom, kTo, 0});
    }

    // Two lines make up one condition, the first opening the parenthesis and the second closing
    // it; for client 7 the first compares 姓名 with 客户7. The expected count of rows in tjtjmxb
    // depends on there being exactly two.
    static std::vector<zivuz::StoredLine> lines(int client)
    {
        return {{QStringLiteral("("), QStringLiteral("("), 3, QStringLiteral("姓名"), QStringLiteral("="),
                 QStringLiteral("等于"), QStringLiteral("客户%1").arg(client), QStringLiteral("‘客户%1’").arg(client),
                 QStringLiteral("AND"), QStringLiteral("并且")},
                {QString(), QString(), 4, QStringLiteral("性别"), QStringLiteral("="), QStringLiteral("等于"),
                 QStringLiteral("男"), QStringLiteral("‘男’"), QStringLiteral(")"), QStringLiteral(")")}};
    }

    // Pads the number to two digits, so client 3 becomes C03 and client 12 becomes C12. Each
    // client is thus a different user, which COUNT(DISTINCT yhdm) relies on.
    static QString userOf(int client) { return QStringLiteral("C%1").arg(client, 2, 10, QLatin1Char('0')); }

    // Saves one condition as the filter dialog does, and commits it.
    static bool saveCondition(rt::Transaction &trans, int client, const QString &name, qint64 &jlxh)
    {
        // The commit runs only when the condition was stored. The condition's number comes back
        // through jlxh, and true means that both steps succeeded.
        return zivuz::storeCondition(trans, 1, QString::fromLatin1(kGrid), name,
                                     QStringLiteral("( 姓名 等于 ‘客户%1’ )").arg(client), userOf(client),
                                     lines(client), jlxh)
               && trans.commit() == 0;
    }

    int updateRegistration(rt::Transaction &trans) const
    {
        // The addition happens inside the statement, so a client that waited for the row adds to
        // the value committed before it rather than to one it read earlier. The row stays locked
        // until the caller's transaction ends. Returns 0 on success.
        return trans.execute(QStringLiteral("UPDATE jz_jzyjbrdjb SET mb = mb + 1 WHERE jlxh = :jlxh"), {registration});
    }

    // The server name that createDepartment returned; clients connect to it unless they are given
    // another.
    QString target;
    QString registration;   // the record every client changes
    // The fixture's own session, used for building the data and for checking the tables from the
    // main thread, never by the client threads.
    std::unique_ptr<backend::Session> session;
};

// The data windows are all created on the calling thread before any client starts, so the threads
// only retrieve into them, each into its own.
std::vector<std::unique_ptr<dw::DataWindow>> reports(int n)
{
    std::vector<std::unique_ptr<dw::DataWindow>> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(std::make_unique<dw::DataWindow>());
        QString why;
        // A fatal assertion can't be used in a function that returns a value, so a failure is
        // recorded here and the loop goes on.
        EXPECT_TRUE(out.back()->setDataObject(QString::fromLatin1(kReport), &why)) << why.toStdString();
    }
    return out;
}

// Every item of a retrieved data window as text, row by row.
QStringList itemsOf(const dw::DataWindow &d)
{
    QStringList rows;
    // describe() answers in text, hence the conversion. Rows and columns are both counted from 1.
    const int columns = d.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (long row = 1; row <= d.rowCount(); ++row) {
        QStringList items;
        for (int c = 1; c <= columns; ++c)
            items << d.getItem(row, c).toString();
        // A row whose first item is empty starts with the separator, which the comparison test
        // uses to detect missing values.
        rows << items.join(QLatin1Char('|'));
    }
    return rows;
}

// A data window retrieved from the PostgreSQL department shows what the same
// one shows from a server file built from the same seed: the user's rights,
// which the frame's menu is made of, and a report.
TEST_F(ConcurrentClientsTest, DataWindowsShowWhatTheServerFileShows)
{
    TestServer file;
    {
        // The inner block closes this building session before the transactions below open the
        // file.
        std::unique_ptr<backend::Session> s = file.connect();
        ASSERT_TRUE(s);
        backend::Error error;
        demo::DemoWriter::Counts counts;
        ASSERT_TRUE(demo::buildDemoDatabase(*s, department(), counts, error)) << error.text.toStdString();
        // The fixture resets mb in its department, so the file needs the same reset for the two to
        // hold equal data.
        TestServer::run(*s, {"UPDATE jz_jzyjbrdjb SET mb = 0"});
    }
    struct Case {
        const char *dataObject;
        std::vector<rt::Value> arguments;
    };
    // Each case pairs a data object with its retrieval arguments, in the order the data object
    // declares them.
    const Case cases[] = {
        {"d_yhqx", {rt::Value(qint16(1)), rt::Value(QStringLiteral("0001"))}},
        {kReport, {kFrom, kTo, 0}},
    };
    std::unique_ptr<rt::Transaction> postgres = connectClient(), stand = connectClient(file.path);
    ASSERT_EQ(postgres->connect(), 0) << postgres->sqlErrText().toStdString();
    ASSERT_EQ(stand->connect(), 0) << stand->sqlErrText().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataObject);
        dw::DataWindow onPostgres, onFile;
        ASSERT_TRUE(onPostgres.setDataObject(QString::fromLatin1(c.dataObject)));
        ASSERT_TRUE(onFile.setDataObject(QString::fromLatin1(c.dataObject)));
        onPostgres.setTransObject(postgres.get());
        onFile.setTransObject(stand.get());
        // The file's result is the reference. Requiring at least one row keeps two empty results
        // from passing as equal, and makes items.first() below valid.
        ASSERT_GT(onFile.retrieve(c.arguments), 0) << stand->sqlErrText().toStdString();
        EXPECT_EQ(onPostgres.retrieve(c.arguments), onFile.rowCount()) << postgres->sqlErrText().toStdString();
        const QStringList items = itemsOf(onFile);
        // The first row must have a value in its first column, so that rows of blanks on both
        // sides would not count as a match.
        EXPECT_FALSE(items.first().startsWith(QLatin1Char('|')));
        EXPECT_EQ(itemsOf(onPostgres), items);
    }
}

// Every client retrieves the report, saves a named condition and its
// automatic entry, and changes the shared registration, round after round:
// each sees the report a client alone sees, item for item, every condition number is
// handed out once, each user keeps one automatic entry, and no change of the
// registration is lost.
TEST_F(ConcurrentClientsTest, TwentyWorkstationsLoseNothing)
{
    // One data window more than there are clients: indexes 0 to 19 belong to the threads and index
    // 20 to the lone retrieval that gives the reference.
    std::vector<std::unique_ptr<dw::DataWindow>> report = reports(kClients + 1);
    std::unique_ptr<rt::Transaction> alone = connectClient();
    ASSERT_EQ(alone->connect(), 0) << alone->sqlErrText().toStdString();
    ASSERT_GT(reportRows(*alone, *report[kClients]), 0) << alone->sqlErrText().toStdString();
    // Taken before any thread starts and only read afterwards, so the clients can compare against
    // it without a lock.
    const QStringList expected = itemsOf(*report[kClients]);

    // Guards numbers and failures, the two vectors that all client threads append to.
    std::mutex m;
    std::vector<qint64> numbers;
    std::vector<QString> failures;
    const auto client = [&](int who) {
        std::unique_ptr<rt::Transaction> trans = connectClient();
        // Problems are collected as text with the user and the transaction's error, and the main
        // thread asserts on them after the join.
        const auto failed = [&](const QString &what) {
            const std::lock_guard<std::mutex> lock(m);
            failures.push_back(QStringLiteral("%1 %2: %3").arg(userOf(who), what, trans->sqlErrText()));
        };
        // Without a connection the client stops here; later failures are recorded and the client
        // carries on with its rounds.
        if (trans->connect() != 0)
            return failed(QStringLiteral("connect"));
        for (int round = 0; round < kRounds; ++round) {
            // A negative count means that the retrieval failed. Otherwise the items must equal the
            // reference, although other clients are changing the registration and saving
            // conditions meanwhile.
            if (const long rows = reportRows(*trans, *report[who]); rows < 0 || itemsOf(*report[who]) != expected)
                failed(QStringLiteral("report of %1 rows").arg(rows));
            qint64 named = 0, automatic = 0;
            // The named condition gets a new name in each round, while the automatic entry keeps
            // one name and replaces the user's previous one. After five rounds a user therefore
            // has five named conditions and one automatic entry.
            if (!saveCondition(*trans, who, QStringLiteral("条件%1").arg(round), named)
                || !saveCondition(*trans, who, QString::fromUtf16(zivuz::kAutomaticEntry), automatic))
                failed(QStringLiteral("condition"));
            // Committing at once releases the row, so the other clients wait for one short change
            // and not for a whole round.
            if (updateRegistration(*trans) != 0 || trans->commit() != 0)
                failed(QStringLiteral("registration"));
            // Taken only after the database work, so clients don't queue on the mutex while they
            // use the database. Nothing after this in the round may call failed(), which locks the
            // same non-recursive mutex.
            const std::lock_guard<std::mutex> lock(m);
            numbers.insert(numbers.end(), {named, automatic});
        }
        trans->disconnect();
    };
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back(client, c);
    // The threads use this function's local variables by reference, so they must all end before
    // the vectors are read without the lock.
    for (std::thread &t : threads)
        t.join();

    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    std::sort(numbers.begin(), numbers.end());
    // After sorting, equal numbers stand next to each other, so a single pass finds any number
    // that was handed out twice.
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a condition number twice";
    EXPECT_EQ(numbers.size(), size_t(kClients * kRounds * 2));
    backend::Error error;
    // Expects 120|20|20: 20 users with six conditions each, 20 different users, and 20 automatic
    // entries in all.
    EXPECT_EQ(TestServer::rows(*session,
                               QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT yhdm), "
                                              "SUM(DECODE(tjtjmc, '自动存档', 1, 0)) FROM tjtjb"),
                               {}, error),
              QStringList{QStringLiteral("%1|%2|%2").arg(kClients * (kRounds + 1)).arg(kClients)})
        << error.text.toStdString();
    // Replacing an automatic entry must remove its old lines as well, so no line may refer to a
    // condition that is gone.
    EXPECT_EQ(TestServer::rows(*session,
                               QStringLiteral("SELECT COUNT(*) FROM tjtjmxb WHERE jlxh NOT IN (SELECT jlxh FROM tjtjb)"),
                               {}, error),
              QStringList{"0"});
    // Two lines for each of the 120 conditions that remain, so 240.
    EXPECT_EQ(TestServer::rows(*session, QStringLiteral("SELECT COUNT(*) FROM tjtjmxb"), {}, error),
              QStringList{QString::number(kClients * (kRounds + 1) * 2)});
    // Each client added 1 in each round, so 20 times 5 gives 100; a lost change would leave a
    // smaller number.
    EXPECT_EQ(TestServer::rows(*session, QStringLiteral("SELECT mb FROM jz_jzyjbrdjb WHERE jlxh = :jlxh"),
                               {{QStringLiteral("jlxh"), backend::Datum(registration)}}, error),
              QStringList{QString::number(kClients * kRounds)});
}

// One workstation keeps the registration locked beyond the lock timeout:
// every other one that changes it gets ORA-00054 after the timeout, never a
// hang, and the rest of its work (a condition saved before in the same
// transaction) commits; the holder's change is the one kept.
TEST_F(ConcurrentClientsTest, AHeldRecordFailsOnlyTheChangesThatWaitForIt)
{
    std::unique_ptr<rt::Transaction> holder = connectClient();
    ASSERT_EQ(holder->connect(), 0) << holder->sqlErrText().toStdString();
    // Left uncommitted on purpose: the row stays locked until the holder commits, after all the
    // other clients have finished.
    ASSERT_EQ(updateRegistration(*holder), 0) << holder->sqlErrText().toStdString();

    std::mutex m;
    std::vector<long> codes;
    std::vector<QString> failures;
    std::atomic<qint64> longestWaitMs = 0;
    const auto client = [&](int who) {
        std::unique_ptr<rt::Transaction> trans = connectClient();
        if (trans->connect() != 0) {
            const std::lock_guard<std::mutex> lock(m);
            failures.push_back(trans->sqlErrText());
            return;
        }
        qint64 jlxh = 0;
        // Stored without a commit, unlike in saveCondition(), because the failed change has to
        // fall into the same transaction as the condition.
        const bool stored = zivuz::storeCondition(*trans, 1, QString::fromLatin1(kGrid), QStringLiteral("条件"),
                                                  QStringLiteral("( 姓名 等于 ‘客户%1’ )").arg(who), userOf(who),
                                                  lines(who), jlxh);
        QElapsedTimer waited;
        waited.start();
        const int updated = updateRegistration(*trans);
        // Read straight after the update, before the commit below can set another code.
        const long code = trans->sqlDbCode();
        qint64 ms = waited.elapsed();
        qint64 seen = longestWaitMs.load();
        // Keeps the largest wait without a lock. When another thread got in first, the exchange
        // loads its value into seen: with ms at 1200 and 1500 just stored by another, the loop
        // ends and 1500 stays.
        while (ms > seen && !longestWaitMs.compare_exchange_weak(seen, ms)) {
        }
        const bool committed = trans->commit() == 0;
        const std::lock_guard<std::mutex> lock(m);
        // A change that went through is noted as 0, so it would stand out among the expected
        // codes.
        codes.push_back(updated == 0 ? 0 : code);
        if (!stored || !committed)
            failures.push_back(trans->sqlErrText());
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the holder takes the place of client 0, which leaves 19 clients to wait.
    for (int c = 1; c < kClients; ++c)
        threads.emplace_back(client, c);
    for (std::thread &t : threads)
        t.join();
    // The holder commits only after the join, so no client can get the row because the lock was
    // released early.
    ASSERT_EQ(holder->commit(), 0) << holder->sqlErrText().toStdString();

    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    // Each of the 19 clients must have received 54, the number of ORA-00054.
    EXPECT_EQ(codes, std::vector<long>(kClients - 1, 54));
    // An upper bound on the longest wait, in milliseconds: 15 seconds.
    EXPECT_LT(longestWaitMs.load(), 15000);
    backend::Error error;
    // Only the holder's addition counts, so mb went from 0 to 1.
    EXPECT_EQ(TestServer::rows(*session, QStringLiteral("SELECT mb FROM jz_jzyjbrdjb WHERE jlxh = :jlxh"),
                               {{QStringLiteral("jlxh"), backend::Datum(registration)}}, error),
              QStringList{"1"});
    // The conditions of all 19 waiting clients were committed, each under its own number.
    EXPECT_EQ(TestServer::rows(*session, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT jlxh) FROM tjtjb"), {}, error),
              QStringList{QStringLiteral("%1|%1").arg(kClients - 1)});
}

} // namespace

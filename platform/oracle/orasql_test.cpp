// orasql as an administrator runs it: a separate process on a server file.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    // Stays -1 for a process that crashed, which no expected status matches.
    int exitCode = -1;
    QString out;
    QString err;
};

class OrasqlTest : public ::testing::Test {
protected:
    // Runs before each test. The password file must be written first because --init reads it; if
    // --init fails, the assertion stops the test before its body runs.
    void SetUp() override
    {
        writeFile(QStringLiteral("pw"), "Adm1n-pw\n");
        const Outcome init = orasql({QStringLiteral("--init"), db(), QStringLiteral("-u"), QStringLiteral("admin"),
                                 QStringLiteral("-p"), file(QStringLiteral("pw"))});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }

    QString file(const QString &name) const { return dir.filePath(name); }
    QString db() const { return file(QStringLiteral("server.db")); }

    // ASSERT_TRUE returns from this helper only, so a test goes on after a failed write, though it
    // is marked as failed.
    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Runs the program that lies beside the test binary and waits up to a minute. The input is
    // written whole and the channel then closed, because orasql reads standard input to its end
    // before it runs anything.
    Outcome orasql(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess p;
        p.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/orasql"));
        p.setArguments(arguments);
        p.start();
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Returns a new list each time, so tests can append their own options with << without touching
    // one another.
    QStringList logOn() const
    {
        return {QStringLiteral("-S"), db(), QStringLiteral("-u"), QStringLiteral("admin"), QStringLiteral("-p"),
                file(QStringLiteral("pw"))};
    }

    // Each test gets its own fixture and so its own directory and server file, which are removed
    // with it.
    QTemporaryDir dir;
};

TEST_F(OrasqlTest, RunsScriptsFromStandardInput)
{
    // The script holds the cases a plain split at ';' would get wrong: one inside a string, one
    // inside a comment, and a statement ended by '/' instead.
    const Outcome r = orasql(logOn(), "CREATE TABLE t (a VARCHAR2(10), n NUMBER);\n"
                                  "INSERT INTO t VALUES ('x;y', 1)\n"
                                  "/\n"
                                  "-- a comment; with a semicolon\n"
                                  "INSERT INTO t VALUES ('急诊', NULL);\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A second process sees the rows, which shows that the first one committed them at its end.
    const Outcome csv = orasql(logOn() << QStringLiteral("--csv") << QStringLiteral("-c")
                                   << QStringLiteral("SELECT a, n, a || 'z' c FROM t ORDER BY a"));
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The NULL in N comes out as an empty field between two commas.
    EXPECT_EQ(csv.out, QStringLiteral("A,N,C\nx;y,1,x;yz\n急诊,,急诊z\n"));

    const Outcome table = orasql(logOn() << QStringLiteral("-c") << QStringLiteral("SELECT n, a FROM t ORDER BY n"));
    // Column A is four wide because 急诊 counts two for each character, hence the four dashes. The
    // NULL number sorts last and is padded to one blank, followed by the blank between columns.
    EXPECT_EQ(table.out, QStringLiteral("N A\n- ----\n1 x;y\n  急诊\n\n2 rows selected.\n\n"));
}

TEST_F(OrasqlTest, FailsWhenAnyStatementFails)
{
    const Outcome r = orasql(logOn(), "SELECT 1 FROM dual;\nSELECT * FROM nosuch;\nSELECT 2 FROM dual;\n");
    // The failure in the middle shows in the exit status although the last statement succeeded.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("ORA-00942: table or view does not exist\n"));
    EXPECT_EQ(r.out.count(QLatin1String("1 row selected.")), 2);   // the statement after it still ran

    writeFile(QStringLiteral("wrong"), "nope\n");
    const Outcome bad = orasql({QStringLiteral("-S"), db(), QStringLiteral("-u"), QStringLiteral("admin"),
                            QStringLiteral("-p"), file(QStringLiteral("wrong")), QStringLiteral("-c"),
                            QStringLiteral("SELECT 1 FROM dual")});
    EXPECT_EQ(bad.exitCode, 1);
    // The comparison is with the whole error output, so a failed logon must print this line and
    // nothing more.
    EXPECT_EQ(bad.err, QStringLiteral("ORA-01017: invalid username/password; logon denied\n"));

    // --init on a server that exists must fail rather than start it afresh.
    const Outcome existing = orasql({QStringLiteral("--init"), db(), QStringLiteral("-u"), QStringLiteral("x"),
                                 QStringLiteral("-p"), file(QStringLiteral("pw"))});
    EXPECT_NE(existing.exitCode, 0);
}

// Four processes run at once and draw 25 numbers each; together they must get 100 different ones.
// Gaps would pass, a number given twice would not.
TEST_F(OrasqlTest, SequencesStayUniqueAcrossProcesses)
{
    ASSERT_EQ(orasql(logOn() << QStringLiteral("-c") << QStringLiteral("CREATE SEQUENCE seq_x START WITH 1")).exitCode, 0);
    QByteArray script;
    for (int i = 0; i < 25; ++i)
        script += "SELECT seq_x.NEXTVAL FROM dual;\n";
    std::vector<std::unique_ptr<QProcess>> running;
    for (int p = 0; p < 4; ++p) {
        auto process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/orasql"),
                       logOn() << QStringLiteral("--csv"));
        process->write(script);
        process->closeWriteChannel();
        // All are started before any is waited for, otherwise they would run one after another and
        // not compete.
        running.push_back(std::move(process));
    }
    QSet<qint64> seen;
    for (auto &process : running) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        qint64 last = 0;
        for (const QByteArray &line : process->readAllStandardOutput().split('\n')) {
            bool number = false;
            const qint64 v = line.toLongLong(&number);
            // Headings and the empty piece after the last line end are not numbers and are passed
            // over.
            if (!number)
                continue;
            // last begins at 0, just below the sequence's start of 1, so the first number passes
            // too.
            EXPECT_GT(v, last);     // increasing within a session
            EXPECT_FALSE(seen.contains(v)) << v;
            last = v;
            seen.insert(v);
        }
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST_F(OrasqlTest, ManagesAccountsAfterLogOn)
{
    writeFile(QStringLiteral("nurse"), "Nurse-pw\n");
    EXPECT_EQ(orasql(logOn() << QStringLiteral("--create-user") << QStringLiteral("nurse")
                             << QStringLiteral("--new-password-file") << file(QStringLiteral("nurse")))
                  .exitCode,
              0);
    const QStringList asNurse = {QStringLiteral("-S"), db(), QStringLiteral("-u"), QStringLiteral("nurse"),
                                 QStringLiteral("-p"), file(QStringLiteral("nurse")), QStringLiteral("-c"),
                                 QStringLiteral("SELECT 1 FROM dual")};
    // The logon must work before the account is disabled; only then does the later failure prove
    // that disabling caused it.
    EXPECT_EQ(orasql(asNurse).exitCode, 0);
    // Created as nurse and disabled as NURSE: account names do not depend on case.
    EXPECT_EQ(orasql(logOn() << QStringLiteral("--disable-user") << QStringLiteral("NURSE")).exitCode, 0);
    const Outcome locked = orasql(asNurse);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.err, QStringLiteral("ORA-28000: the account is locked\n"));
}

TEST_F(OrasqlTest, OnlyTheAdministratorManagesOtherAccounts)
{
    writeFile(QStringLiteral("nurse"), "Nurse-pw\n");
    writeFile(QStringLiteral("new"), "Nurse-pw2\n");
    ASSERT_EQ(orasql(logOn() << QStringLiteral("--create-user") << QStringLiteral("nurse")
                             << QStringLiteral("--new-password-file") << file(QStringLiteral("nurse")))
                  .exitCode,
              0);
    const QStringList asNurse = {QStringLiteral("-S"), db(), QStringLiteral("-u"), QStringLiteral("nurse"),
                                 QStringLiteral("-p"), file(QStringLiteral("nurse"))};
    // Arguments added to the nurse's logon, with the exit status and the exact error text they
    // must give.
    struct Case { QStringList arguments; int exitCode; const char *err; };
    const Case cases[] = {
        {{QStringLiteral("--create-user"), QStringLiteral("intruder"), QStringLiteral("--new-password-file"),
          file(QStringLiteral("new"))},
         1, "ORA-01031: insufficient privileges\n"},
        {{QStringLiteral("--disable-user"), QStringLiteral("admin")}, 1, "ORA-01031: insufficient privileges\n"},
        {{QStringLiteral("--set-password"), QStringLiteral("admin"), QStringLiteral("--new-password-file"),
          file(QStringLiteral("new"))},
         1, "ORA-01031: insufficient privileges\n"},
        {{QStringLiteral("-c"), QStringLiteral("ALTER SYSTEM SET CLOCK = 'REAL'")}, 1,
         "ORA-01031: insufficient privileges\n"},
        {{QStringLiteral("-c"), QStringLiteral("SELECT digest FROM ora_accounts")}, 1,
         "ORA-00942: table or view does not exist\n"},
        // her own password is hers to set
        {{QStringLiteral("--set-password"), QStringLiteral("nurse"), QStringLiteral("--new-password-file"),
          file(QStringLiteral("new"))},
         0, ""},
    };
    // The order of the cases matters: the last one changes the nurse's password, after which the
    // logon in asNurse no longer fits. New cases go before it.
    for (const Case &c : cases) {
        const Outcome r = orasql(asNurse + c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err.toStdString(), c.err) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    // The administrator still logs on with the old password, so the refused attempts to disable
    // the account and change its password had no effect.
    EXPECT_EQ(orasql(logOn() << QStringLiteral("-c") << QStringLiteral("SELECT 1 FROM dual")).exitCode, 0);
}

} // namespace

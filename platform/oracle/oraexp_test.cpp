// oraexp as the table manager's backup runs it: a separate process that
// copies a server file, checked by opening the copy with orasql, or dumps a
// PostgreSQL database, checked by restoring the dump into another.

#include "platform/oracle/accountsession.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/pgexport.h"
#include "platform/oracle/pgroles.h"
#include "platform/oracle/pgserver.h"
#include "platform/oracle/server.h"
#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    // `-1` stands for a process that did not exit normally, so it never equals an exit status a
    // test expects.
    int exitCode = -1;
    QString out;
    QString err;
};

// A private folder for the files of a run, and the programs run on them.
class Workspace
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // An `ASSERT` in here leaves only this method: the caller runs on, though the test is marked
    // as failed.
    void writeFile(const QString &name, const QByteArray &content, bool isPrivate)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Set outright, so the umask of the machine does not matter. `ReadOther` is among the bits
        // for which `oraexp` refuses a parameter file; the owner's bits alone pass.
        f.setPermissions(isPrivate ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }

    // Programs are looked for beside the test's own executable, so they must be built into the
    // same folder.
    Outcome run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess p;
        p.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program);
        p.setArguments(arguments);
        p.start();
        p.write(input);
        // Ends the child's standard input. A program that reads its script to the end would
        // otherwise wait until the time limit.
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QString log() const
    {
        // No test makes the `DATA` folder: `oraexp` creates it for its log and dump. A log that
        // cannot be opened reads as empty, so the checks on its content fail.
        QFile f(path("DATA/log.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Removed with the fixture. Each test gets a new one, so no dump or log passes from one test
    // to the next; the cases inside one test do share it.
    QTemporaryDir dir;
};

// Runs against a server file that `SetUp` creates afresh, with one table of two rows and a
// sequence already in use. The programs are separate processes, so they share nothing with the
// test but files, arguments and standard streams.
class OraexpTest : public ::testing::Test, protected Workspace
{
protected:
    void SetUp() override
    {
        // Must come first: `--init` below reads the administrator's password from this file, as
        // every later `orasql` call does. A failed `ASSERT` in `SetUp` keeps the test body from
        // running.
        writeFile(QStringLiteral("pw"), "Adm1n-pw\n", true);
        ASSERT_EQ(run(QStringLiteral("orasql"), {QStringLiteral("--init"), db(), QStringLiteral("-u"),
                                                 QStringLiteral("admin"), QStringLiteral("-p"), path("pw")})
                      .exitCode,
                  0);
        // The sequence is drawn twice, giving 1 and 2. A copy that kept its state therefore gives
        // 3 next, where one started anew would give 1.
        const Outcome filled = orasql(db(), "CREATE TABLE ksdmb (ksdm VARCHAR2(10), ksmc VARCHAR2(50));\n"
                                            "CREATE SEQUENCE seq_x START WITH 1;\n"
                                            "INSERT INTO ksdmb VALUES ('NK', '内科');\n"
                                            "INSERT INTO ksdmb VALUES ('WK', '外科');\n"
                                            "SELECT seq_x.NEXTVAL FROM dual;\n"
                                            "SELECT seq_x.NEXTVAL FROM dual;\n");
        ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    }

    QString db() const { return path("server.db"); }

    // Signs in as the administrator whatever the server. This works on a dump as well, since the
    // copy carries the accounts along.
    Outcome orasql(const QString &server, const QByteArray &script)
    {
        return run(QStringLiteral("orasql"), {QStringLiteral("-S"), server, QStringLiteral("-u"), QStringLiteral("admin"),
                                              QStringLiteral("-p"), path("pw"), QStringLiteral("--csv")},
                   script);
    }

    // The backup's command line, as the table manager's setting has it.
    QStringList backup(const QStringList &more = {}) const
    {
        // The mixed case of the keys is deliberate input: `oraexp` lowers them. `more` stands last
        // because a later entry replaces an earlier one with the same key, so `ROWS=N` in it
        // overrides the `ROWS=Y` here.
        return QStringList{QStringLiteral("UserId=admin@") + db(), QStringLiteral("buffer=809600"),
                           QStringLiteral("file=") + path("DATA/temp.dmp"), QStringLiteral("log=") + path("DATA/log.txt"),
                           QStringLiteral("GRANTS=Y"), QStringLiteral("INDEXES=Y"), QStringLiteral("ROWS=Y")}
               + more;
    }
};

TEST_F(OraexpTest, TheDumpOpensAsTheServerDidWithItsRowsAndSequences)
{
    // The `#` line also checks that comments are passed over in the parameter file.
    writeFile(QStringLiteral("backup.par"), "# the export account\npassword=Adm1n-pw\n", true);
    const Outcome exported = run(QStringLiteral("oraexp"), backup({QStringLiteral("parfile=") + path("backup.par")}));
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString() << log().toStdString();
    // The table was created as `ksdmb` without quotes, so its name is kept in upper case.
    EXPECT_TRUE(log().contains(QStringLiteral("KSDMB")));
    EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated successfully without warnings.\n")));

    // Written after the export: not in the dump.
    ASSERT_EQ(orasql(db(), "INSERT INTO ksdmb VALUES ('EK', '儿科');\n").exitCode, 0);
    // The dump is opened in place, as a server of its own, with the same account and password as
    // the original.
    const Outcome copy =
        orasql(path("DATA/temp.dmp"), "SELECT ksdm, ksmc FROM ksdmb ORDER BY ksdm;\nSELECT seq_x.NEXTVAL FROM dual;\n");
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    // The missing `EK` row shows that the copy stands apart from its source, and the 3 that the
    // sequence goes on after the two draws of `SetUp`.
    EXPECT_EQ(copy.out, QStringLiteral("KSDM,KSMC\nNK,内科\nWK,外科\nSEQ_X.NEXTVAL\n3\n"));
}

TEST_F(OraexpTest, ThePasswordMayComeOnStandardInput)
{
    // With no `parfile=` and no password in `userid`, `oraexp` has nothing left but the first line
    // of its standard input.
    const Outcome exported = run(QStringLiteral("oraexp"), backup(), "Adm1n-pw\n");
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(orasql(path("DATA/temp.dmp"), "SELECT COUNT(*) FROM ksdmb;\n").out, QStringLiteral("COUNT(*)\n2\n"));
}

// Every case uses the same dump path and none may create the file, so a dump left by one case
// would fail the later ones too.
TEST_F(OraexpTest, FailuresSayWhyAndLeaveNoDump)
{
    // The password in it is the right one, so only the permissions can cause the refusal.
    writeFile(QStringLiteral("open.par"), "password=Adm1n-pw\n", false);
    // The same password in two forms: bare for `orasql --new-password-file`, and as `password=`
    // for the parameter file of `oraexp`.
    writeFile(QStringLiteral("nurse.pw"), "Nurse-pw1\n", true);
    writeFile(QStringLiteral("nurse.par"), "password=Nurse-pw1\n", true);
    // The account must exist and sign in with its true password. Otherwise its case would end in
    // ORA-01017 and never reach the check of its rights.
    ASSERT_EQ(run(QStringLiteral("orasql"), {QStringLiteral("-S"), db(), QStringLiteral("-u"), QStringLiteral("admin"),
                                             QStringLiteral("-p"), path("pw"), QStringLiteral("--create-user"),
                                             QStringLiteral("nurse"), QStringLiteral("--new-password-file"),
                                             path("nurse.pw")})
                  .exitCode,
              0);
    writeFile(QStringLiteral("wrong.par"), "password=nope\n", true);
    struct Case
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        // Looked for both on standard error and in the log.
        const char *said;
    };
    // Status 2 comes from reading the parameters, before any server is opened; status 1 comes from
    // the export itself. That is why the `ROWS=N` case gives 2 although its password is wrong, and
    // why it expects `rows=N`, with the key lowered. In the first case `log=` follows the refused
    // `UserId`, and is still read, so the log can give the reason.
    const Case cases[] = {
        {"a password on the command line", {QStringLiteral("UserId=admin/Adm1n-pw@") + db(),
                                            QStringLiteral("file=") + path("DATA/temp.dmp"),
                                            QStringLiteral("log=") + path("DATA/log.txt")},
         2, "EXP-00004"},
        {"a parameter file others may read", backup({QStringLiteral("parfile=") + path("open.par")}), 2,
         "must be private"},
        {"a wrong password", backup({QStringLiteral("parfile=") + path("wrong.par")}), 1, "ORA-01017"},
        {"no such server", {QStringLiteral("UserId=admin@") + path("nosuch.db"), QStringLiteral("file=") + path("DATA/temp.dmp"),
                            QStringLiteral("log=") + path("DATA/log.txt"), QStringLiteral("parfile=") + path("wrong.par")},
         1, "ORA-"},
        // the copy holds every account's digest
        {"an account not the administrator",
         {QStringLiteral("UserId=nurse@") + db(), QStringLiteral("file=") + path("DATA/temp.dmp"),
          QStringLiteral("log=") + path("DATA/log.txt"), QStringLiteral("parfile=") + path("nurse.par")},
         1, "ORA-01031"},
        {"rows left out", backup({QStringLiteral("parfile=") + path("wrong.par"), QStringLiteral("ROWS=N")}), 2,
         "rows=N"},
    };
    for (const Case &c : cases) {
        // Without this, a run that wrote no log could pass on the text of the case before.
        QFile::remove(path("DATA/log.txt"));
        const Outcome r = run(QStringLiteral("oraexp"), c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.said))) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(log().contains(QLatin1String(c.said))) << c.name << ": " << log().toStdString();
        EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated unsuccessfully.\n"))) << c.name;
        EXPECT_FALSE(QFile::exists(path("DATA/temp.dmp"))) << c.name;
    }
}

// oraexp on a department's PostgreSQL database: the dump, restored into a
// database made ready as the first was, holds the rows and sequences of the
// moment of the export.
class PgOraexpTest : public oracle::testing::PgClusterTest, protected Workspace
{
protected:
    // Returns an empty string on failure. `ASSERT` cannot be used in a method that returns a
    // value, so callers must check the result before going on.
    QString department(const QString &name)
    {
        QString why;
        const QString target = cluster().createDepartment(name, QString::fromLatin1(oracle::testing::kUser),
                                                          QString::fromLatin1(oracle::testing::kPassword), why);
        EXPECT_FALSE(target.isEmpty()) << why.toStdString();
        return target;
    }

    // Hides `oracle::connect` inside the fixture, hence the qualified call. The session is null
    // when the sign-on failed, and callers must test it.
    std::unique_ptr<oracle::Session> connect(const QString &target) const
    {
        oracle::Error error;
        auto s = oracle::connect(target, QString::fromLatin1(oracle::testing::kUser),
                                 QString::fromLatin1(oracle::testing::kPassword), error);
        EXPECT_TRUE(s) << error.text.toStdString();
        return s;
    }

    QStringList backup(const QString &account, const QString &target, const char *parfile) const
    {
        // The target holds `=` signs of its own. That does no harm, because `oraexp` splits an
        // entry at the first one only.
        return {QStringLiteral("UserId=%1@%2").arg(account, target), QStringLiteral("file=") + path("DATA/temp.dmp"),
                QStringLiteral("log=") + path("DATA/log.txt"), QStringLiteral("parfile=") + path(parfile)};
    }

    // The role the department's administrator signs in as.
    static QString administratorRole(const QString &target)
    {
        // Takes the word behind `dbname=`: from `host=h dbname=exp_copy port=1` it gets
        // `exp_copy`. The role depends on the database as well as on the account, so source and
        // copy are each asked for their own.
        const QString database = target.section(QStringLiteral("dbname="), 1).section(QLatin1Char(' '), 0, 0);
        QString role;
        oracle::Error error;
        EXPECT_TRUE(oracle::PgRoles::roleName(database, QString::fromLatin1(oracle::testing::kUser), role, error));
        return role;
    }

    // pg_restore as the department's administrator, the password in its
    // environment only.
    Outcome restore(const QString &target) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(oracle::testing::kPassword));
        // Keeps a password file of whoever runs the tests out of the sign-on.
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProgram(oracle::postgresProgram(QStringLiteral("pg_restore")));
        // `--exit-on-error` is needed because `pg_restore` otherwise carries on after a failed
        // statement. `--no-password` forbids a prompt, which would hang the test. `--no-owner`
        // leaves the restored objects with the role that signs in here, not with the owner
        // recorded in the dump.
        p.setArguments({QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                        QStringLiteral("--exit-on-error"), QStringLiteral("--no-password"),
                        QStringLiteral("--username=") + administratorRole(target),
                        QStringLiteral("--dbname=") + oracle::Server::postgresConninfo(target), path("DATA/temp.dmp")});
        p.start();
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

// Goes the whole way round: fill one department, export it, change it, restore into a second one,
// and read that. The source session stays open throughout, so the export runs beside another
// connection.
TEST_F(PgOraexpTest, TheDumpRestoresWithItsRowsAndSequences)
{
    using oracle::testing::TestServer;
    const QString source = department(QStringLiteral("exp_source"));
    ASSERT_FALSE(source.isEmpty());
    std::unique_ptr<oracle::Session> s = connect(source);
    ASSERT_TRUE(s);
    TestServer::run(*s, {"CREATE TABLE ksdmb (ksdm VARCHAR2(10), ksmc VARCHAR2(50))", "CREATE SEQUENCE seq_x START WITH 1",
                         "INSERT INTO ksdmb VALUES ('NK', '内科')", "INSERT INTO ksdmb VALUES ('WK', '外科')"});
    oracle::Error error;
    // Draws 1 and 2, so the restored sequence must give 3.
    for (int i = 0; i < 2; ++i)
        TestServer::rows(*s, QStringLiteral("SELECT seq_x.NEXTVAL FROM dual"), {}, error);
    ASSERT_TRUE(error.ok()) << error.text.toStdString();

    writeFile(QStringLiteral("backup.par"),
              QByteArray("password=") + oracle::testing::kPassword + '\n', true);
    const Outcome exported = run(QStringLiteral("oraexp"),
                                 backup(QString::fromLatin1(oracle::testing::kUser), source, "backup.par"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString() << log().toStdString();
    // The log pads the name to 32 columns and the count to 10, so a run of spaces stands between
    // them.
    EXPECT_TRUE(log().contains(QRegularExpression(QStringLiteral("exporting table KSDMB +2 rows exported"))))
        << log().toStdString();
    EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated successfully without warnings.\n")));

    // Written after the export: not in the dump.
    TestServer::run(*s, {"INSERT INTO ksdmb VALUES ('EK', '儿科')"});
    // Made by the same call as the source, so it has an administrator with the same name and
    // password before anything is restored.
    const QString copy = department(QStringLiteral("exp_copy"));
    ASSERT_FALSE(copy.isEmpty());
    const Outcome restored = restore(copy);
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // and made ready again, which gives the department's accounts their rights
    ASSERT_TRUE(oracle::PgServer::initialise(oracle::Server::postgresConninfo(copy),
                                             QString::fromLatin1(oracle::testing::kUser),
                                             QString::fromLatin1(oracle::testing::kPassword), error))
        << error.text.toStdString();
    // Opened only after the restore and `initialise`, so it sees the finished database.
    std::unique_ptr<oracle::Session> c = connect(copy);
    ASSERT_TRUE(c);
    // `rows` gives one string a row, with the columns joined by `|`.
    EXPECT_EQ(TestServer::rows(*c, QStringLiteral("SELECT ksdm, ksmc FROM ksdmb ORDER BY ksdm"), {}, error),
              (QStringList{"NK|内科", "WK|外科"}))
        << error.text.toStdString();
    EXPECT_EQ(TestServer::rows(*c, QStringLiteral("SELECT seq_x.NEXTVAL FROM dual"), {}, error), QStringList{"3"});
    // The whole list is compared, so `dual` must still answer with exactly one row after the
    // restore.
    EXPECT_EQ(TestServer::rows(*c, QStringLiteral("SELECT dummy FROM dual"), {}, error), QStringList{"X"});
}

TEST_F(PgOraexpTest, FailuresSayWhyAndLeaveNoDump)
{
    const QString source = department(QStringLiteral("exp_refused"));
    ASSERT_FALSE(source.isEmpty());
    // Another account of the department, which does not own it.
    {
        // The inner block closes the administrator's session before the exports start.
        std::unique_ptr<oracle::Session> admin = connect(source);
        ASSERT_TRUE(admin);
        oracle::Error error;
        // The cast is to a reference: a session of another kind would throw and fail the test, not
        // go on with a null pointer.
        ASSERT_TRUE(dynamic_cast<oracle::AccountSession &>(*admin).createAccount(QStringLiteral("clerk"),
                                                                                QStringLiteral("Clerk-pw1"), error))
            << error.text.toStdString();
    }
    // The clerk's own password is right, so the refusal expected below is about ownership and not
    // the sign-on.
    writeFile(QStringLiteral("clerk.par"), "password=Clerk-pw1\n", true);
    writeFile(QStringLiteral("wrong.par"), "password=nope\n", true);
    struct Case
    {
        const char *name;
        QStringList arguments;
        const char *said;
    };
    // Both get past the reading of the parameters and fail in the export, so the status is 1 for
    // each.
    const Case cases[] = {
        {"an account that does not own the department", backup(QStringLiteral("clerk"), source, "clerk.par"),
         "ORA-01031"},
        {"a wrong password", backup(QString::fromLatin1(oracle::testing::kUser), source, "wrong.par"), "ORA-01017"},
    };
    // The log is not removed between the cases. `oraexp` empties it on opening, and the two
    // expected codes differ, so an old message cannot pass for a new one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(QStringLiteral("oraexp"), c.arguments);
        EXPECT_EQ(o.exitCode, 1) << o.err.toStdString();
        EXPECT_TRUE(log().contains(QLatin1String(c.said))) << log().toStdString();
        EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated unsuccessfully.\n")));
        EXPECT_FALSE(QFile::exists(path("DATA/temp.dmp")));
        // Nothing may stay under the `.part` name either, where a broken dump could be taken for a
        // whole one.
        EXPECT_FALSE(QFile::exists(path("DATA/temp.dmp.part")));
    }
}

} // namespace

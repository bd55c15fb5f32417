// oraexp as the table manager's backup runs it: a separate process that
// copies a server file, checked by opening the copy with orasql.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

class OraexpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(QStringLiteral("pw"), "Adm1n-pw\n", true);
        ASSERT_EQ(run(QStringLiteral("orasql"), {QStringLiteral("--init"), db(), QStringLiteral("-u"),
                                                 QStringLiteral("admin"), QStringLiteral("-p"), path("pw")})
                      .exitCode,
                  0);
        const Outcome filled = orasql(db(), "CREATE TABLE ksdmb (ksdm VARCHAR2(10), ksmc VARCHAR2(50));\n"
                                            "CREATE SEQUENCE seq_x START WITH 1;\n"
                                            "INSERT INTO ksdmb VALUES ('NK', '内科');\n"
                                            "INSERT INTO ksdmb VALUES ('WK', '外科');\n"
                                            "SELECT seq_x.NEXTVAL FROM dual;\n"
                                            "SELECT seq_x.NEXTVAL FROM dual;\n");
        ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString db() const { return path("server.db"); }

    void writeFile(const QString &name, const QByteArray &content, bool isPrivate)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.setPermissions(isPrivate ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }

    Outcome run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess p;
        p.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program);
        p.setArguments(arguments);
        p.start();
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    Outcome orasql(const QString &server, const QByteArray &script)
    {
        return run(QStringLiteral("orasql"), {QStringLiteral("-S"), server, QStringLiteral("-u"), QStringLiteral("admin"),
                                              QStringLiteral("-p"), path("pw"), QStringLiteral("--csv")},
                   script);
    }

    // The backup's command line, as the table manager's setting has it.
    QStringList backup(const QStringList &more = {}) const
    {
        return QStringList{QStringLiteral("UserId=admin@") + db(), QStringLiteral("buffer=809600"),
                           QStringLiteral("file=") + path("DATA/temp.dmp"), QStringLiteral("log=") + path("DATA/log.txt"),
                           QStringLiteral("GRANTS=Y"), QStringLiteral("INDEXES=Y"), QStringLiteral("ROWS=Y")}
               + more;
    }

    QString log() const
    {
        QFile f(path("DATA/log.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
};

TEST_F(OraexpTest, TheDumpOpensAsTheServerDidWithItsRowsAndSequences)
{
    writeFile(QStringLiteral("backup.par"), "# the export account\npassword=Adm1n-pw\n", true);
    const Outcome exported = run(QStringLiteral("oraexp"), backup({QStringLiteral("parfile=") + path("backup.par")}));
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString() << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("KSDMB")));
    EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated successfully without warnings.\n")));

    // Written after the export: not in the dump.
    ASSERT_EQ(orasql(db(), "INSERT INTO ksdmb VALUES ('EK', '儿科');\n").exitCode, 0);
    const Outcome copy =
        orasql(path("DATA/temp.dmp"), "SELECT ksdm, ksmc FROM ksdmb ORDER BY ksdm;\nSELECT seq_x.NEXTVAL FROM dual;\n");
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    EXPECT_EQ(copy.out, QStringLiteral("KSDM,KSMC\nNK,内科\nWK,外科\nSEQ_X.NEXTVAL\n3\n"));
}

TEST_F(OraexpTest, ThePasswordMayComeOnStandardInput)
{
    const Outcome exported = run(QStringLiteral("oraexp"), backup(), "Adm1n-pw\n");
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(orasql(path("DATA/temp.dmp"), "SELECT COUNT(*) FROM ksdmb;\n").out, QStringLiteral("COUNT(*)\n2\n"));
}

TEST_F(OraexpTest, FailuresSayWhyAndLeaveNoDump)
{
    writeFile(QStringLiteral("open.par"), "password=Adm1n-pw\n", false);
    writeFile(QStringLiteral("wrong.par"), "password=nope\n", true);
    struct Case
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *said;
    };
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
        {"rows left out", backup({QStringLiteral("parfile=") + path("wrong.par"), QStringLiteral("ROWS=N")}), 2,
         "rows=N"},
    };
    for (const Case &c : cases) {
        QFile::remove(path("DATA/log.txt"));
        const Outcome r = run(QStringLiteral("oraexp"), c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.said))) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(log().contains(QLatin1String(c.said))) << c.name << ": " << log().toStdString();
        EXPECT_TRUE(log().endsWith(QStringLiteral("Export terminated unsuccessfully.\n"))) << c.name;
        EXPECT_FALSE(QFile::exists(path("DATA/temp.dmp"))) << c.name;
    }
}

} // namespace

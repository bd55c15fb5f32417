#pragma once

// Test support: a throwaway PostgreSQL cluster in a temporary folder, reached
// only on a Unix socket in that folder (no network), stopped when the object
// goes. Its superuser's password is made up for the run, kept in memory and
// handed to initdb in a file only the owner may read, removed at once.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace oracle::testing {

class PgCluster {
public:
    // Makes and starts the cluster; check started() (and why()) before use.
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Where initdb and pg_ctl are, or empty when PostgreSQL is not installed.
    static QString binDirectory();
    // Why a test that needs a cluster cannot run here, or empty when it can:
    // the binaries missing (a reason to skip, except on CI, where
    // scripts/setup installs them and their absence is a failure).
    static QString missingReason();

    bool started() const { return m_started; }
    const QString &why() const { return m_why; }

    // libpq keywords for the socket and a database, without account or password.
    QString conninfo(const QString &database = QStringLiteral("postgres")) const;
    static QString superuser() { return QStringLiteral("edis_cluster"); }
    const QString &superuserPassword() const { return m_password; }
    // The server's log, which a test reads for what reached the server.
    QString logPath() const { return m_dir.filePath(QStringLiteral("server.log")); }

    // Runs statements as the superuser on database; false with the reason.
    bool run(const QString &database, const QStringList &statements, QString &why) const;
    // A new empty database owned by the superuser.
    bool createDatabase(const QString &name, QString &why) const;
    // A new empty database and its owner, user's role of that department
    // (see PgRoles) that may manage roles, as a server's administrator makes
    // them before the system makes the database ready.
    bool createOwnedDatabase(const QString &database, const QString &user, const QString &password,
                             QString &why) const;
    // A new database made ready for the system (PgServer::initialise), owned
    // by its administrator user, a role of that department (see PgAccounts)
    // that may manage roles. Returns the server target
    // ("postgresql:…") that oracle::connect takes, or empty with why.
    QString createDepartment(const QString &database, const QString &user, const QString &password,
                             QString &why) const;

private:
    bool runTool(const QString &tool, const QStringList &arguments, QString &why) const;
    bool initialise();
    bool start();

    QTemporaryDir m_dir;
    QString m_password;
    QString m_why;
    bool m_started = false;
};

// The one cluster of a test program, started when first asked for; null
// with why when it cannot run (why is then the reason to skip, see
// PgCluster::missingReason, or the failure to report). stopSharedCluster
// stops it, at the end of a suite.
const PgCluster *sharedCluster(QString &why);
void stopSharedCluster();
// Whether a test without PostgreSQL's programs is skipped (not on CI).
bool skipWithoutPostgres();

// The fixture of tests that need a cluster, stopped after the suite.
// Without PostgreSQL's programs a test is skipped with the reason, or fails
// on CI.
class PgClusterTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { stopSharedCluster(); }
    void SetUp() override;
    const PgCluster &cluster() const { return *m_cluster; }
    // A new department (PgCluster::createDepartment) named prefix and a
    // number of its own; its server target, or empty after a failure.
    QString newDepartment(const QString &prefix, const QString &user, const QString &password) const;

private:
    const PgCluster *m_cluster = nullptr;
};

} // namespace oracle::testing

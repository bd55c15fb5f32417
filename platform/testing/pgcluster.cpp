/*
 * Builds a PostgreSQL cluster for tests and lets them fill it with databases. The constructor
 * finds the tools, hands the folder to the server's account when running as root, makes a
 * password, then runs initdb and pg_ctl start; a step that fails leaves its reason in m_why and
 * m_started false. Programs go through runTool, the SQL issued here through libpq as the
 * superuser. sharedCluster keeps one instance for the process, which PgClusterTest fetches before
 * each test and stopSharedCluster destroys.
 */
#include "platform/testing/pgcluster.h"

#include "platform/oracle/pgroles.h"
#include "platform/oracle/pgserver.h"
#include "platform/oracle/serverfile.h"
#include "platform/oracle/translator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <libpq-fe.h>
#include <sodium.h>

#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace oracle::testing {

namespace {

constexpr int kToolTimeoutMs = 120000;

// Returns 24 random bytes as 48 hex digits, so the password needs no quoting and fits on one line
// of initdb's password file. An empty result means libsodium failed.
QString randomPassword()
{
    if (sodium_init() < 0)
        return {};
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

// PostgreSQL's server refuses to run as root: there it runs as the account
// the Debian packages made for it, which then owns the cluster's folder.
constexpr char kServerAccount[] = "postgres";

bool asRoot()
{
    return geteuid() == 0;
}

// Without root nothing changes hands, because the server then runs as the current user; why is
// written only on failure.
bool giveToServerAccount(const QString &path, QString &why)
{
    if (!asRoot())
        return true;
    const passwd *pw = getpwnam(kServerAccount);
    if (!pw || chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0) {
        why = QStringLiteral("cannot give %1 to the account %2").arg(path, QLatin1String(kServerAccount));
        return false;
    }
    return true;
}

// PQconnectdbParams returns an object even for a failed connection, and PQfinish must release that
// one too.
struct ConnectionCloser {
    void operator()(PGconn *c) const { PQfinish(c); }
};

} // namespace

QString PgCluster::binDirectory()
{
    const QString fromEnv = qEnvironmentVariable("EDIS_PG_BINDIR");
    QStringList places;
    if (!fromEnv.isEmpty())
        places << fromEnv;
    // Debian keeps the server's programs out of PATH, one folder a version.
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    // Reversed name order puts 15 before 14, so the later of the two is tried first.
    for (const QString &v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        places << versions.filePath(v + QStringLiteral("/bin"));
    // When places has entries the search looks only there, so PATH is the fallback when none of
    // them has initdb.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"), places);
    const QString found = initdb.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("initdb")) : initdb;
    if (found.isEmpty())
        return {};
    const QString dir = QFileInfo(found).absolutePath();
    // initdb and pg_ctl must share a folder, since runTool builds both paths from this one result.
    return QFileInfo(dir + QStringLiteral("/pg_ctl")).isExecutable() ? dir : QString();
}

QString PgCluster::missingReason()
{
    if (!binDirectory().isEmpty())
        return {};
    return QStringLiteral("PostgreSQL's initdb and pg_ctl are not installed (scripts/setup installs postgresql-15)");
}

PgCluster::PgCluster()
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return;
    }
    m_why = missingReason();
    if (!m_why.isEmpty())
        return;
    if (!giveToServerAccount(m_dir.path(), m_why))
        return;
    m_password = randomPassword();
    if (m_password.isEmpty()) {
        m_why = QStringLiteral("libsodium could not be initialised");
        return;
    }
    // start() needs the data folder that initialise() makes, so the && also fixes the order;
    // whichever fails has set m_why.
    m_started = initialise() && start();
}

// The body runs before m_dir is destroyed, so pg_ctl stops the server before its folder is
// deleted. Fast mode disconnects clients instead of waiting for them, and -w waits for the
// shutdown to end.
PgCluster::~PgCluster()
{
    if (!m_started)
        return;
    QString why;
    runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
            why);
}

bool PgCluster::runTool(const QString &tool, const QStringList &arguments, QString &why) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = binDirectory() + QLatin1Char('/') + tool;
    // The -- ends runuser's own options, so that -D and the like reach the program.
    if (asRoot())
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QLatin1String(kServerAccount),
                                                       QStringLiteral("--"), program}
                                               + arguments);
    else
        p.start(program, arguments);
    if (!p.waitForStarted(kToolTimeoutMs) || !p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        why = QStringLiteral("%1 did not finish: %2").arg(tool, p.errorString());
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool PgCluster::initialise()
{
    // The password reaches initdb in a file only this user may read, in a
    // folder only this user may enter, and is gone before the server starts.
    const QString pwfile = m_dir.filePath(QStringLiteral("pw"));
    backend::Error error;
    if (!createOwnerOnlyFile(pwfile, true, error)) {
        m_why = error.text;
        return false;
    }
    QFile f(pwfile);
    // As root, initdb runs under the server's account and could not otherwise read this owner-only
    // file.
    if (!giveToServerAccount(pwfile, m_why))
        return false;
    if (!f.open(QIODevice::WriteOnly) || f.write(m_password.toLatin1() + '\n') <= 0) {
        m_why = QStringLiteral("cannot write %1: %2").arg(pwfile, f.errorString());
        return false;
    }
    // Closing flushes the buffered password into the file, which initdb reads next.
    f.close();
    // scram-sha-256 makes socket connections need the password as well. --no-sync skips flushing
    // to disk, which a throwaway cluster can do without.
    const bool ok = runTool(QStringLiteral("initdb"),
                            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                             superuser(), QStringLiteral("--pwfile=") + pwfile,
                             QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                             QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                            m_why);
    QFile::remove(pwfile);
    return ok;
}

bool PgCluster::start()
{
    // No TCP at all: the socket sits in the cluster's own folder, open to its owner only.
    const QString options = QStringLiteral("-c listen_addresses= -c unix_socket_directories=%1 "
                                           "-c unix_socket_permissions=0700 -c fsync=off")
                                .arg(m_dir.path());
    // -w returns once the server accepts connections, so after a true result run() can connect. -l
    // sends the server's output to the log rather than to the pipe that runTool reads.
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                    logPath(), QStringLiteral("-o"), options,
                    QStringLiteral("-w"), QStringLiteral("start")},
                   m_why);
}

// libpq takes a host that begins with a slash as a socket folder: with the folder /tmp/x and the
// database d1 the result is "host=/tmp/x dbname=d1".
QString PgCluster::conninfo(const QString &database) const
{
    return QStringLiteral("host=%1 dbname=%2").arg(m_dir.path(), database);
}

// Each statement is its own PQexec and, unless the list opens a transaction, commits by itself:
// when the third fails, the first two stay in effect. CREATE DATABASE needs this, as it cannot run
// inside a transaction block.
bool PgCluster::run(const QString &database, const QStringList &statements, QString &why) const
{
    // values keeps bare pointers into these arrays, so they need names that outlive the connect
    // call.
    const QByteArray info = conninfo(database).toUtf8(), user = superuser().toUtf8(), pw = m_password.toUtf8();
    const char *keys[] = {"dbname", "user", "password", nullptr};
    const char *values[] = {info.constData(), user.constData(), pw.constData(), nullptr};
    // dbname holding a whole conninfo is expanded by libpq (expand_dbname).
    const std::unique_ptr<PGconn, ConnectionCloser> c(PQconnectdbParams(keys, values, 1));
    if (PQstatus(c.get()) != CONNECTION_OK) {
        why = QString::fromUtf8(PQerrorMessage(c.get()));
        return false;
    }
    for (const QString &sql : statements) {
        PGresult *r = PQexec(c.get(), sql.toUtf8().constData());
        // The status is read before PQclear frees the result; the error text belongs to the
        // connection and is still there afterwards.
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            why = sql + QStringLiteral(": ") + QString::fromUtf8(PQerrorMessage(c.get()));
            return false;
        }
    }
    return true;
}

bool PgCluster::createDatabase(const QString &name, QString &why) const
{
    return run(QStringLiteral("postgres"),
               {QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name)}, why);
}

bool PgCluster::createOwnedDatabase(const QString &database, const QString &user, const QString &password,
                                    QString &why) const
{
    backend::Error error;
    QString role;
    if (!PgRoles::roleName(database, user, role, error)) {
        why = error.text;
        return false;
    }
    // The owner's password reaches the server as a SCRAM verifier, as an
    // account's does.
    const QByteArray info = conninfo(QStringLiteral("postgres")).toUtf8(), su = superuser().toUtf8(),
                     pw = m_password.toUtf8();
    const char *keys[] = {"dbname", "user", "password", nullptr};
    const char *values[] = {info.constData(), su.constData(), pw.constData(), nullptr};
    const std::unique_ptr<PGconn, ConnectionCloser> c(PQconnectdbParams(keys, values, 1));
    // The verifier is computed on the client, so the CREATE ROLE text never holds the plain
    // password. A failed connection gives null here too, and its message is read the same way.
    char *verifier = PQstatus(c.get()) == CONNECTION_OK
                         ? PQencryptPasswordConn(c.get(), password.toUtf8().constData(), role.toUtf8().constData(),
                                                 "scram-sha-256")
                         : nullptr;
    if (!verifier) {
        why = QString::fromUtf8(PQerrorMessage(c.get()));
        return false;
    }
    const QString make = QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD %2")
                             .arg(sqlIdentifier(role), sqlLiteral(QString::fromLatin1(verifier)));
    PQfreemem(verifier);
    // The role comes first because OWNER must name an existing one; if creating the database then
    // fails, the role stays.
    return run(QStringLiteral("postgres"),
               {make, QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8'")
                          .arg(sqlIdentifier(database), sqlIdentifier(role))},
               why);
}

QString PgCluster::createDepartment(const QString &database, const QString &user, const QString &password,
                                   QString &why) const
{
    if (!createOwnedDatabase(database, user, password, why))
        return {};
    backend::Error error;
    if (!PgServer::initialise(conninfo(database), user, password, error)) {
        why = error.text;
        return {};
    }
    return QStringLiteral("postgresql:") + conninfo(database);
}

namespace {

std::unique_ptr<PgCluster> &theCluster()
{
    static std::unique_ptr<PgCluster> cluster;
    return cluster;
}

} // namespace

const PgCluster *sharedCluster(QString &why)
{
    why = PgCluster::missingReason();
    if (!why.isEmpty())
        return nullptr;
    std::unique_ptr<PgCluster> &cluster = theCluster();
    // A cluster that failed to start is kept as well, so later calls report the same reason
    // without running initdb again.
    if (!cluster)
        cluster = std::make_unique<PgCluster>();
    if (!cluster->started()) {
        why = cluster->why();
        return nullptr;
    }
    return cluster.get();
}

// Pointers from sharedCluster dangle after this; the next call there builds a fresh cluster.
void stopSharedCluster()
{
    theCluster().reset();
}

// Only the exact value true counts as CI: with CI=1 and no tools the test is skipped.
bool skipWithoutPostgres()
{
    return !PgCluster::missingReason().isEmpty() && qEnvironmentVariable("CI") != QLatin1String("true");
}

// Skipping covers missing programs only; a cluster that has its tools but does not start fails the
// test.
void PgClusterTest::SetUp()
{
    QString why;
    m_cluster = sharedCluster(why);
    if (!m_cluster && skipWithoutPostgres())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(m_cluster) << why.toStdString();
}

// The counter is shared by the whole program, so calls with the same prefix get different names:
// prefixes a, b and a give a1, b2 and a3. EXPECT_FALSE is used because gtest's fatal assertions
// need a void function.
QString PgClusterTest::newDepartment(const QString &prefix, const QString &user, const QString &password) const
{
    static int made = 0;
    QString why;
    const QString target = m_cluster->createDepartment(prefix + QString::number(++made), user, password, why);
    EXPECT_FALSE(target.isEmpty()) << why.toStdString();
    return target;
}

} // namespace oracle::testing

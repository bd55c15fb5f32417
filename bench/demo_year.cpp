#include "bench/demo_year.h"

#include "db/demo/demo_database.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"
#include "platform/runtime/sql/transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace bench {

namespace {

// A year of a busy department, 400 visits a day.
constexpr int kDays = 365;
constexpr int kPerDay = 400;
const QDate kFirstDay(2025, 1, 1);

int positiveSetting(const char *name, int fallback)
{
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    if (!ok || value <= 0)
        qFatal("bench: %s takes a whole number above 0", name);
    return value;
}

QString setting(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// What decides the year's contents besides its parameters: the scripts it is
// made of, and the generator and stand-in libraries that write it.
QString fingerprint()
{
    QStringList files;
    const QDir db(QStringLiteral(EDIS_DB_DIR));
    for (const char *folder : {"schema", "seed"}) {
        const QDir d(db.filePath(QString::fromLatin1(folder)));
        for (const QString &name : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << d.filePath(name);
    }
    files << QString::fromUtf8(EDIS_BENCH_YEAR_LIBRARIES).split(u'|', Qt::SkipEmptyParts);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("bench: cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        hash.addData(QFileInfo(path).fileName().toUtf8());
        hash.addData(&file);
    }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

void mustCheckpoint(const QString &file)
{
    // The year moves out of the write-ahead log into the file, so that no
    // benchmark pays for reading the log on its first run. On a connection of
    // its own: a session's statements do not reach SQLite's pragmas.
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                    && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        qFatal("bench: cannot write the demo year out of its log");
}

// Years of an earlier fingerprint are of code that is gone: only the current
// one's are kept, of whatever parameters. A partial year found while the lock
// is held is what a build that did not finish left.
void removeStaleYears(const QDir &folder, const QString &current)
{
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(current) || name.contains(QLatin1String(".partial-")))
            QDir(folder.filePath(name)).removeRecursively();
    }
}

} // namespace

const DemoYear &DemoYear::get()
{
    static const DemoYear year;
    return year;
}

DemoYear::Parameters DemoYear::chosen()
{
    Parameters p;
    p.firstDay = kFirstDay;
    p.days = positiveSetting("EDIS_BENCH_DAYS", kDays);
    p.perDay = positiveSetting("EDIS_BENCH_PER_DAY", kPerDay);
    p.seed = demo::DemoDepartment::Settings().seed;
    return p;
}

DemoYear::DemoYear() : m_parameters(chosen())
{
    // The demo generator's own account settings, so that the year opens as
    // a demo database does.
    m_user = setting("EDIS_DEMO_DB_USER", QStringLiteral("edis"));
    m_password = setting("EDIS_DEMO_DB_PASSWORD", setting("EDIS_DEMO_PASSWORD", QStringLiteral("demo")));

    const QString print = fingerprint();
    const QString name = QStringLiteral("%1-%2-%3d-%4pd-s%5-%6")
                             .arg(print, m_parameters.firstDay.toString(Qt::ISODate))
                             .arg(m_parameters.days)
                             .arg(m_parameters.perDay)
                             .arg(m_parameters.seed)
                             .arg(m_user.toLower());
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("demo-year")));
    if (!folder.mkpath(QStringLiteral(".")))
        qFatal("bench: cannot make %s", qPrintable(folder.path()));
    m_path = QDir(folder.filePath(name)).filePath(QStringLiteral("year.db"));

    // Programs started together wait for one build instead of making two.
    QLockFile lock(folder.filePath(QStringLiteral("build.lock")));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        qFatal("bench: cannot lock %s", qPrintable(folder.path()));
    if (opens())
        return;
    QDir(folder.filePath(name)).removeRecursively();   // one that does not open is built anew
    removeStaleYears(folder, print);
    build(folder.path(), name);
}

QDateTime DemoYear::begin() const
{
    return QDateTime(m_parameters.firstDay, QTime(0, 0), Qt::UTC);
}

QDateTime DemoYear::end() const
{
    return QDateTime(m_parameters.firstDay.addDays(m_parameters.days - 1), QTime(23, 59, 59), Qt::UTC);
}

std::unique_ptr<backend::Session> DemoYear::connect() const
{
    backend::Error error;
    auto session = oracle::connect(m_path, m_user, m_password, error);
    if (!session)
        qFatal("bench: %s: %s", qPrintable(m_path), qPrintable(error.text));
    return session;
}

void DemoYear::connect(rt::Transaction &transaction) const
{
    connect(transaction, m_path, m_user, m_password);
}

void DemoYear::connect(rt::Transaction &transaction, const QString &server, const QString &user,
                       const QString &password)
{
    transaction.setDbms(QStringLiteral("O84 Oracle8/8i"));
    transaction.setServerName(server);
    transaction.setLogId(user);
    transaction.setLogPass(password);
    if (transaction.connect() != 0)
        qFatal("bench: %s: %s", qPrintable(server), qPrintable(transaction.sqlErrText()));
}

demo::DemoBuild DemoYear::demoBuild(const Parameters &parameters, const QString &password)
{
    demo::DemoBuild build;
    build.dbDir = QStringLiteral(EDIS_DB_DIR);
    build.department.firstDay = parameters.firstDay;
    build.department.days = parameters.days;
    build.department.perDay = parameters.perDay;
    build.department.seed = parameters.seed;
    build.userPassword = build.lockPassword = password;
    return build;
}

bool DemoYear::opens() const
{
    if (!QFileInfo::exists(m_path))
        return false;
    backend::Error error;
    return oracle::connect(m_path, m_user, m_password, error) != nullptr;
}

// Into a folder of its own first, renamed into place only when whole: an
// interrupted build leaves no year that looks finished.
void DemoYear::build(const QString &folder, const QString &name) const
{
    std::fprintf(stderr, "bench: building the demo year (%d days from %s, %d visits a day) in %s\n",
                 m_parameters.days, qPrintable(m_parameters.firstDay.toString(Qt::ISODate)),
                 m_parameters.perDay, qPrintable(folder));
    QElapsedTimer timer;
    timer.start();
    QTemporaryDir partial(QDir(folder).filePath(name + QStringLiteral(".partial-XXXXXX")));
    if (!partial.isValid())
        qFatal("bench: cannot make a folder in %s", qPrintable(folder));
    const QString file = partial.filePath(QStringLiteral("year.db"));
    backend::Error error;
    if (!oracle::Server::create(file, m_user, m_password, error))
        qFatal("bench: %s: %s", qPrintable(file), qPrintable(error.text));
    const demo::DemoBuild build = demoBuild(m_parameters, m_password);
    demo::DemoWriter::Counts counts;
    {
        auto session = oracle::connect(file, m_user, m_password, error);
        if (!session || !demo::buildDemoDatabase(*session, build, counts, error))
            qFatal("bench: the demo year: %s", qPrintable(error.text));
    }
    mustCheckpoint(file);
    if (!QDir().rename(partial.path(), QDir(folder).filePath(name)))
        qFatal("bench: cannot move the demo year into %s", qPrintable(folder));
    partial.setAutoRemove(false);
    std::fprintf(stderr, "bench: %lld triage visits, %lld room entries, %lld departures in %.1f s\n",
                 qint64(counts.visits), qint64(counts.entries), qint64(counts.departures),
                 double(timer.elapsed()) / 1000.0);
}

} // namespace bench

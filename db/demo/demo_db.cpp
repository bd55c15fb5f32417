// edis-demo-db: creates a server file and fills it with the demo department,
// or fills a department's PostgreSQL database with it.
//
//   edis-demo-db [--days N] [--per-day N] [--seed N] --db-dir DIR FILE
//   edis-demo-db [--days N] [--per-day N] [--seed N] --db-dir DIR --server SERVER [--replace]
//
// SERVER is a name in the server directory or "postgresql:<connection string>"
// naming a PostgreSQL database; its account must own the database. A database
// that already holds a department is kept unless --replace is given.
//
// The demo's passwords are settings of the demo, read from the environment:
// EDIS_DEMO_PASSWORD for the users 0001 and 0002 and EDIS_DEMO_LOCK_PASSWORD for
// the administrator lock (default: the user password). The server file's
// account (and the PostgreSQL database's) is EDIS_DEMO_DB_USER (default "edis")
// with EDIS_DEMO_DB_PASSWORD (default: the demo password).

#include "db/demo/demo_database.h"
#include "db/demo/demo_postgres.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

QString setting(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// The wall clock as the naive time the database keeps, in whole seconds.
QDateTime wallClock()
{
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

bool positive(const QCommandLineParser &parser, const QString &name, int fallback, int &out)
{
    if (!parser.isSet(name)) {
        out = fallback;
        return true;
    }
    bool ok = false;
    out = parser.value(name).toInt(&ok);
    return ok && out > 0;
}

// The libpq connection string of a server that names a PostgreSQL database;
// empty with the error otherwise.
QString postgresTarget(const QString &server, backend::Error &error)
{
    QString path;
    if (!oracle::Server::resolve(server, path, error))
        return {};
    const QString conninfo = oracle::Server::postgresConninfo(path);
    if (conninfo.isEmpty())
        error = backend::Error{-1, QStringLiteral("%1 is not a PostgreSQL database; give a server file as FILE")
                                       .arg(server)};
    return conninfo;
}

// Makes the server file, or readies the PostgreSQL database; the session
// that builds the department in it.
std::unique_ptr<backend::Session> openTarget(const QString &file, const QString &conninfo, bool replace,
                                             const QString &user, const QString &password, backend::Error &error)
{
    if (conninfo.isEmpty()) {
        if (!oracle::Server::create(file, user, password, error))
            return nullptr;
        return oracle::connect(file, user, password, error);
    }
    if (!demo::preparePostgresDepartment(conninfo, user, password, replace, error))
        return nullptr;
    return oracle::connect(QStringLiteral("postgresql:") + conninfo, user, password, error);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the demo emergency department in a new server file."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("days"), QStringLiteral("Days up to today (400)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("per-day"), QStringLiteral("Mean visits a day (300)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the generator."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("db-dir"), QStringLiteral("Folder with schema/ and seed/."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("server"), QStringLiteral("The PostgreSQL database to fill instead of a file."),
                      QStringLiteral("SERVER")});
    parser.addOption({QStringLiteral("replace"), QStringLiteral("Drop a department the database already holds.")});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The server file to create; it must not exist."));
    parser.process(app);

    int days = 0, perDay = 0;
    if (!positive(parser, QStringLiteral("days"), 400, days)
        || !positive(parser, QStringLiteral("per-day"), 300, perDay)) {
        err << "edis-demo-db: --days and --per-day take a whole number above 0\n";
        return 2;
    }
    const bool toServer = parser.isSet(QStringLiteral("server"));
    if (parser.positionalArguments().size() != (toServer ? 0 : 1) || !parser.isSet(QStringLiteral("db-dir"))
        || (parser.isSet(QStringLiteral("replace")) && !toServer)) {
        err << "edis-demo-db: give --db-dir and one server file, or --server SERVER [--replace]\n";
        return 2;
    }
    const QString file = toServer ? parser.value(QStringLiteral("server")) : parser.positionalArguments().first();

    demo::DemoBuild build;
    build.dbDir = parser.value(QStringLiteral("db-dir"));
    build.department.now = wallClock();
    build.department.days = days;
    build.department.perDay = perDay;
    build.department.firstDay = build.department.now.date().addDays(1 - days);
    if (parser.isSet(QStringLiteral("seed")))
        build.department.seed = parser.value(QStringLiteral("seed")).toULongLong();
    build.userPassword = setting("EDIS_DEMO_PASSWORD", QStringLiteral("demo"));
    build.lockPassword = setting("EDIS_DEMO_LOCK_PASSWORD", build.userPassword);

    const QString user = setting("EDIS_DEMO_DB_USER", QStringLiteral("edis"));
    const QString password = setting("EDIS_DEMO_DB_PASSWORD", build.userPassword);
    backend::Error error;
    const QString conninfo = toServer ? postgresTarget(file, error) : QString();
    if (!error.ok()) {
        err << "edis-demo-db: " << error.text << '\n';
        return 1;
    }
    auto session = openTarget(file, conninfo, parser.isSet(QStringLiteral("replace")), user, password, error);
    if (!session) {
        err << "edis-demo-db: " << file << ": " << error.text << '\n';
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    demo::DemoWriter::Counts counts;
    if (!demo::buildDemoDatabase(*session, build, counts, error)) {
        err << "edis-demo-db: " << error.text << '\n';
        session.reset();
        backend::Error cleanup;
        if (!conninfo.isEmpty() && !demo::discardPostgresDepartment(conninfo, user, password, cleanup))
            err << "edis-demo-db: the schema and seed stay in the database: " << cleanup.text << '\n';
        return 1;
    }
    out << "edis-demo-db: " << file << ": " << days << " days from "
        << build.department.firstDay.toString(Qt::ISODate) << ", " << counts.visits << " triage visits, "
        << counts.entries << " room entries, " << counts.departures << " departures, "
        << counts.admissions << " admission and " << counts.traumas << " trauma assessments in "
        << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

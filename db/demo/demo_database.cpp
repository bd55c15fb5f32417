/*
 * Fills an empty database in two stages, each with its own commit. createSchema() runs the schema
 * and seed scripts; buildDemoDatabase() then writes the accounts and the generated visits and
 * commits once at the end. A failure while writing these therefore leaves the schema and seed in
 * place, without accounts or visits. The error returned is the one set by the step that failed.
 */
#include "db/demo/demo_database.h"

#include "db/demo/demo_accounts.h"
#include "platform/oracle/sqlscript.h"

#include <QDir>
#include <QFile>

namespace demo {

namespace {

QStringList scriptsIn(const QString &dir, const QStringList &excluded)
{
    QStringList paths;
    const QDir d(dir);
    for (const QString &name : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (!excluded.contains(name))
            paths << d.filePath(name);
    }
    return paths;
}

// Keeps the first error: the rollback's own outcome would only hide it.
bool rollBack(backend::Session &session)
{
    backend::Error ignored;
    session.rollback(ignored);
    // Constant, so that a caller can undo its work and report the failure in one return statement.
    return false;
}

} // namespace

bool runSqlFile(backend::Session &session, const QString &path, backend::Error &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = backend::Error{-1, QStringLiteral("%1: %2").arg(path, file.errorString())};
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());
    for (const oracle::ScriptStatement &s : oracle::splitSqlScript(script)) {
        if (!session.execute(s.text, error) || !error.ok()) {
            error.text = QStringLiteral("%1:%2: %3").arg(path).arg(s.line).arg(error.text);
            // A failure that came without a code gets one, so that a caller looking only at the
            // code sees it too.
            if (error.code == 0)
                error.code = -1;
            return false;
        }
    }
    return true;
}

bool createSchema(backend::Session &session, const QString &dbDir, backend::Error &error)
{
    const QDir db(dbDir);
    QStringList scripts = scriptsIn(db.filePath(QStringLiteral("schema")), {QStringLiteral("security.sql")});
    // The seed scripts come after all schema scripts, since they fill the tables those create.
    scripts << scriptsIn(db.filePath(QStringLiteral("seed")), {});
    // A folder that does not exist lists no files, so a wrong dbDir ends here and does not pass as
    // an empty success.
    if (scripts.isEmpty()) {
        error = backend::Error{-1, QStringLiteral("%1: no schema scripts").arg(dbDir)};
        return false;
    }
    for (const QString &path : scripts) {
        if (!runSqlFile(session, path, error))
            return rollBack(session);
    }
    return session.commit(error);
}

bool buildDemoDatabase(backend::Session &session, const DemoBuild &build,
                       DemoWriter::Counts &counts, backend::Error &error)
{
    // No rollback is needed for a failed script, as createSchema() has already done it.
    if (!createSchema(session, build.dbDir, error))
        return false;
    if (!writeDemoAccounts(session, build.userPassword, build.lockPassword, error))
        return rollBack(session);

    auto writer = DemoWriter::open(session, error);
    if (!writer)
        return rollBack(session);
    DemoDepartment department(build.department);
    while (!department.atEnd()) {
        for (const Visit &v : department.nextDay()) {
            if (!writer->write(v, error))
                return rollBack(session);
        }
    }
    // Set before the commit, so the counts stand for stored rows only when this function returns
    // true.
    counts = writer->counts();
    return session.commit(error);
}

} // namespace demo

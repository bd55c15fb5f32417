#pragma once

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/base/backend.h"
#include "platform/testing/pgcluster.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {
class w_main;
}
namespace oracle {
class PgConnection;
}

namespace bench {

// The generated year (bench/demo_year.h: the same parameters and seed) in a
// PostgreSQL cluster the program starts itself on a private socket, built once
// a process and stopped when it ends.
class PgYear
{
public:
    static const PgYear &get();

    const DemoYear::Parameters &parameters() const { return m_parameters; }
    QDateTime begin() const;
    QDateTime end() const;
    const QString &target() const { return m_target; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }

    // A session of the backend, as the windows' transaction has.
    std::unique_ptr<backend::Session> connect() const;
    // A connection of libpq alone.
    std::unique_ptr<oracle::PgConnection> plain() const;
    // The libpq connection under a session of connect(), for the
    // hand-written selects: both sides of a pair are then served by one
    // server process. On this machine one server process can take 1.8× as
    // long as another over the same select, steadily for minutes (60 against
    // 110 ms), which a pair on two connections measured as much as the SQL.
    static oracle::PgConnection &plainOf(backend::Session &session);

private:
    PgYear();
    void build() const;

    oracle::testing::PgCluster m_cluster;
    DemoYear::Parameters m_parameters;
    QString m_user;
    QString m_password;
    QString m_target;
};

using Binds = std::vector<std::pair<QString, backend::Datum>>;

// One select of a window, as the window writes it and as written by hand for
// PostgreSQL, with the binds of each.
struct ReportSelect
{
    const char *name;
    std::function<QString()> oracle;
    std::function<Binds(const PgYear &)> oracleBinds;
    // Its parameters: $1 the period's start, $2 its end, $3 a grading mode of 0.
    std::function<QString()> postgres;
    int postgresParameters = 2;
    // Where the window's period is not the year's: the hand-written select's
    // parameters, in place of the three above.
    std::function<std::vector<backend::Datum>(const PgYear &)> postgresBinds = {};
};

// The whole year as the period, bound to the two names given.
Binds period(const PgYear &y, const char *from, const char *to);
// A table of the department's schema, quoted as PostgreSQL names it.
QString pgTable(const char *name);

// Every value of every row, read as the data window reads it.
Rows stepTranslated(backend::Session &session, const ReportSelect &select, const PgYear &year);
// Every value of every row of the hand-written select on libpq alone, read
// as the session reads a query: rows as they arrive, values as it takes them.
Rows stepByHand(oracle::PgConnection &conn, const ReportSelect &select, const QString &sql, const PgYear &year);
// Why the select does not translate; empty when it does.
QString untranslated(backend::Session &session, const QString &sql);

// Registers BM_PgReportSelect/<name> for each select: translated against by
// hand, paired. A select the translation refuses is skipped with its reason.
bool registerReportSelects(const std::vector<ReportSelect> &selects);

// The frame on the PostgreSQL year, its transaction connected once a process.
host::w_main &pgFrame();

} // namespace bench

#include "platform/oracle/pgconnection.h"

#include "platform/oracle/pgerrors.h"
#include "platform/oracle/pgroles.h"

namespace oracle {

namespace {

struct ConninfoFree {
    void operator()(PQconninfoOption *o) const { PQconninfoFree(o); }
};

// Type numbers of PostgreSQL's catalog the binds are sent as.
constexpr Oid kUnknownOid = 0;
constexpr Oid kInt8Oid = 20;
constexpr Oid kNumericOid = 1700;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kByteaOid = 17;

// One bound value as libpq takes it. Texts go untyped, so that PostgreSQL
// reads them as the column or operand they meet wants, as Oracle converts a
// text bind for a number column; '' is NULL, as in Oracle.
struct Param {
    Oid type = kUnknownOid;
    QByteArray bytes;
    bool null = true;
    bool binary = false;
};

Param param(const backend::Datum &v)
{
    Param p;
    if (const auto *i = std::get_if<qint64>(&v))
        p = {kInt8Oid, QByteArray::number(*i), false, false};
    else if (const auto *d = std::get_if<double>(&v))
        p = {kNumericOid, QByteArray::number(*d, 'g', 17), false, false};
    else if (const auto *s = std::get_if<QString>(&v); s && !s->isEmpty())
        p = {kUnknownOid, s->toUtf8(), false, false};
    else if (const auto *t = std::get_if<QDateTime>(&v); t && t->isValid())
        p = {kTimestampOid, t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(), false, false};
    else if (const auto *b = std::get_if<QByteArray>(&v))
        p = {kByteaOid, *b, false, true};
    return p;
}

// The database conninfo names, as libpq reads it (a service's file
// included): libpq works the options out before it reaches the server, and
// the attempt is dropped at once, before the server could ask for a
// password. The placeholder only keeps libpq from looking for one in a file.
bool databaseOf(const QByteArray &conninfo, QString &database, Error &error)
{
    const char *keys[] = {"dbname", "password", nullptr};
    const char *values[] = {conninfo.constData(), "unused", nullptr};
    PGconn *c = PQconnectStartParams(keys, values, 1);
    const char *name = c ? PQdb(c) : nullptr;
    database = QString::fromUtf8(name ? name : "");
    const QString message = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QString();
    PQfinish(c);
    if (database.isEmpty()) {
        error = oraError(12154, message.isEmpty() ? QString::fromUtf8(conninfo) : message);
        return false;
    }
    return true;
}

} // namespace

bool PgConnection::checkConninfo(const QString &conninfo, Error &error)
{
    char *message = nullptr;
    const std::unique_ptr<PQconninfoOption, ConninfoFree> options(PQconninfoParse(conninfo.toUtf8().constData(), &message));
    if (!options) {
        error = oraError(12154, message ? QString::fromUtf8(message).trimmed() : conninfo);
        PQfreemem(message);
        return false;
    }
    bool named = false;
    for (const PQconninfoOption *o = options.get(); o->keyword; ++o) {
        if (o->val && (qstrcmp(o->keyword, "password") == 0 || qstrcmp(o->keyword, "passfile") == 0)) {
            error = oraError(12154, QStringLiteral("a server entry must not hold a password"));
            return false;
        }
        // The department's roles carry its database's name, which must
        // not fall back to libpq's default (the account's own name).
        if (o->val && *o->val && (qstrcmp(o->keyword, "dbname") == 0 || qstrcmp(o->keyword, "service") == 0))
            named = true;
    }
    if (!named)
        error = oraError(12154, QStringLiteral("a server entry must name its database (dbname or service)"));
    return named;
}

std::unique_ptr<PgConnection> PgConnection::open(const QString &conninfo, const QString &user,
                                                 const QString &password, Error &error)
{
    if (!checkConninfo(conninfo, error))
        return nullptr;
    // No password is no log-on, as in Oracle; libpq would look in a file.
    if (password.isEmpty()) {
        error = oraError(1017);
        return nullptr;
    }
    const QByteArray info = conninfo.toUtf8();
    QString database, role;
    if (!databaseOf(info, database, error))
        return nullptr;
    if (!PgRoles::roleName(database, user, role, error)) {
        error = oraError(1017);   // no such account, as for any other unknown name
        return nullptr;
    }
    const QByteArray u = role.toUtf8(), pw = password.toUtf8();
    // The account's own password only: never one from ~/.pgpass, which would
    // let a wrong one in.
    const char *keys[] = {"dbname", "user", "password", "passfile", "client_encoding", nullptr};
    const char *values[] = {info.constData(), u.constData(), pw.constData(), "/dev/null", "UTF8", nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        // A wrong password and an unknown account read alike, as in Oracle.
        // The server checks the password before whether the role may log
        // in: a disabled account is told so only when its password is right.
        const bool logon = message.contains(QLatin1String("password authentication failed"))
                           || message.contains(QLatin1String("no password supplied"))
                           || (message.contains(QLatin1String("role")) && message.contains(QLatin1String("does not exist")))
                           || message.contains(QLatin1String("permission denied for database"));
        if (message.contains(QLatin1String("is not permitted to log in")))
            error = oraError(28000);
        else
            error = logon ? oraError(1017) : oraError(12541, message);
        return nullptr;
    }
    // The server's notices (an identifier shortened …) are no failure, and
    // the runtime has nowhere to show them.
    PQsetNoticeProcessor(c, [](void *, const char *) {}, nullptr);
    std::unique_ptr<PgConnection> conn(new PgConnection(c, database, role));
    // No JIT compilation: a report of one select block per day (the leave
    // lengths of a year: 365 blocks) is costed high enough to be compiled,
    // which took 18 of its 20 s; the system's selects never run long enough
    // to win it back.
    const QString setup = QStringLiteral("SET standard_conforming_strings = on; SET DateStyle = 'ISO, YMD'; "
                                         "SET bytea_output = 'hex'; SET extra_float_digits = 3; "
                                         "SET search_path = pg_catalog; SET lock_timeout = %1; SET jit = off")
                              .arg(kLockTimeoutMs);
    if (!conn->command(setup, user, error))
        return nullptr;
    return conn;
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

namespace {

// The parameters as PQexecParams and PQsendQueryParams take them, kept
// alive as long as the call.
struct Params {
    explicit Params(const std::vector<backend::Datum> &params)
    {
        p.reserve(params.size());
        for (const backend::Datum &v : params)
            p.push_back(param(v));
        for (const Param &x : p) {
            types.push_back(x.type);
            values.push_back(x.null ? nullptr : x.bytes.constData());
            lengths.push_back(int(x.bytes.size()));
            formats.push_back(x.binary ? 1 : 0);
        }
    }
    std::vector<Param> p;
    std::vector<Oid> types;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
};

} // namespace

PgResult PgConnection::exec(const QString &sql, const std::vector<backend::Datum> &params, const QString &owner,
                            Error &error)
{
    settle();
    const Params p(params);
    PgResult r(PQexecParams(m_conn, sql.toUtf8().constData(), int(p.p.size()), p.types.data(), p.values.data(),
                            p.lengths.data(), p.formats.data(), 0));
    if (succeeded(r.get(), owner, error))
        return r;
    return nullptr;
}

bool PgConnection::send(const QString &sql, const std::vector<backend::Datum> &params, Error &error)
{
    settle();
    const Params p(params);
    if (PQsendQueryParams(m_conn, sql.toUtf8().constData(), int(p.p.size()), p.types.data(), p.values.data(),
                          p.lengths.data(), p.formats.data(), 0)
        && PQsetSingleRowMode(m_conn))
        return true;
    error = oraError(3113, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    while (nextResult()) {
    }
    return false;
}

PgResult PgConnection::nextResult()
{
    return PgResult(PQgetResult(m_conn));
}

void PgConnection::settle()
{
    // Taken first: reading to the end lets the reader go.
    if (const std::function<void()> reader = std::exchange(m_reader, nullptr))
        reader();
}

bool PgConnection::command(const QString &sql, const QString &owner, Error &error)
{
    settle();
    const PgResult r(PQexec(m_conn, sql.toUtf8().constData()));
    return succeeded(r.get(), owner, error);
}

bool PgConnection::succeeded(const PGresult *r, const QString &owner, Error &error) const
{
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return true;
    // no SQLSTATE: the server was never reached or the connection broke
    if (r && PQresultErrorField(r, PG_DIAG_SQLSTATE))
        error = fromPostgres(r, owner);
    else
        error = oraError(3113, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    return false;
}

bool PgConnection::scramVerifier(const QString &password, const QString &role, QByteArray &verifier,
                                 Error &error) const
{
    const QByteArray pw = password.toUtf8(), r = role.toUtf8();
    char *made = PQencryptPasswordConn(m_conn, pw.constData(), r.constData(), "scram-sha-256");
    if (!made) {
        error = oraError(600, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
        return false;
    }
    verifier = QByteArray(made);
    PQfreemem(made);
    return true;
}

bool PgConnection::inTransaction()
{
    settle();
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

} // namespace oracle

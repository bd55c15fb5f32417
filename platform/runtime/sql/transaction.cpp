/*
 * Runs SQL over one session and leaves the outcome in the four result fields. connect() opens
 * m_session; execute() and selectInto() then take a local SqlStatement through prepare, bind and
 * run, and the blob and immediate forms hand their text on to those two. The report functions set
 * all four fields together, so no value of an earlier statement remains beside a new one.
 * m_statements lists the open statements: they are read ahead before a commit or rollback, closed
 * before disconnect() ends the session, and detached when the transaction is destroyed.
 */
#include "platform/runtime/sql/transaction.h"
#include "platform/oracle/connect.h"

#include "platform/base/backend.h"
#include "platform/runtime/sql/cursor.h"
#include "platform/runtime/sql/procedure.h"
#include "platform/runtime/sql/statement.h"
#include "platform/runtime/sql/text.h"

namespace rt {

namespace {

// The DBMS codes of the runtime's Oracle interfaces; the text after the code is
// only a description.
bool isOracleDbms(const QString &dbms)
{
    static const QStringList codes = {QStringLiteral("O73"), QStringLiteral("O84"),
                                      QStringLiteral("O90"), QStringLiteral("O10")};
    // The first word alone decides: "O84 Oracle8/8i" gives "O84" and passes, "OLE DB" gives "OLE"
    // and does not. Trimming first keeps a leading blank from making that word empty.
    const QString code = dbms.trimmed().section(u' ', 0, 0);
    return codes.contains(code, Qt::CaseInsensitive);
}

// Errors of the runtime itself, not of the database, carry no database number.
constexpr long kRuntimeError = -1;

} // namespace

Transaction::Transaction() = default;

Transaction::~Transaction()
{
    // The session goes with the transaction, so a statement still open must not
    // keep pointing at either.
    const auto open = m_statements;
    // Walks a copy, so a statement may untrack itself meanwhile. m_session still exists here,
    // because members are destroyed after this body.
    for (SqlStatement *statement : open)
        statement->detach();
}

// Reads the pairs from left to right and stops at the first whose name matches, so the earlier of
// two equal names wins. In "CommitOnDisconnect='No',PBCatalogOwner=''" the first '=' is at 18, the
// value No is read from 20, and the scan goes on at 24, behind the comma.
QString Transaction::dbParmValue(const QString &dbParm, const QString &name)
{
    qsizetype i = 0;
    const qsizetype n = dbParm.size();
    while (i < n) {
        const qsizetype eq = dbParm.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = dbParm.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && dbParm.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && dbParm.at(i) == u'\'') {
            // A quoted value may hold commas; '' inside it is one quote.
            ++i;
            while (i < n) {
                if (dbParm.at(i) == u'\'') {
                    if (i + 1 < n && dbParm.at(i + 1) == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += dbParm.at(i++);
            }
            // Skips whatever stands between the closing quote and the next comma. Searching from
            // here, and not from the start of the value, is what lets a quoted value hold commas.
            const qsizetype comma = dbParm.indexOf(u',', i);
            i = comma < 0 ? n : comma + 1;
        } else {
            const qsizetype comma = dbParm.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            value = dbParm.mid(i, end - i).trimmed();
            // Behind the last value this is n + 1, which ends the loop just as n does.
            i = end + 1;
        }
        // A value of '' has left the text null, so it is turned into an empty one that is not
        // null. Callers can then tell an empty value from a missing pair.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QStringLiteral("") : value;
    }
    return QString();
}

int Transaction::connect()
{
    if (isConnected()) {
        reportError(kRuntimeError, QStringLiteral("Transaction already connected"));
        return -1;
    }
    if (!isOracleDbms(m_dbms)) {
        const QString dbms = m_dbms.trimmed();
        reportError(kRuntimeError,
                    dbms.isEmpty() ? QStringLiteral("DBMS is not specified")
                                   : QStringLiteral("DBMS %1 is not supported in your current installation").arg(dbms));
        return -1;
    }
    backend::Error error;
    m_session = oracle::connect(m_serverName, m_logId, m_logPass, error);
    if (!m_session) {
        // A logon that fails without giving an error of its own is reported as ORA-12154, so
        // SQLCode is -1 after every failed logon.
        reportError(error.ok() ? oracle::oraError(12154) : error);
        return -1;
    }
    reportSuccess(0);
    return 0;
}

int Transaction::disconnect()
{
    if (!requireConnection())
        return -1;
    // Comes before the commit or rollback and before the session is reset, since an open statement
    // still uses the session. Closing also means that no rows need to be read ahead here.
    closeStatements();
    backend::Error error;
    const bool ended = commitOnDisconnect() ? m_session->commit(error) : m_session->rollback(error);
    // The session ends either way; a failed commit has lost its work, and says so.
    m_session.reset();
    if (!ended) {
        reportError(error);
        return -1;
    }
    reportSuccess(0);
    return 0;
}

int Transaction::commit()
{
    return endWork(true);
}

int Transaction::rollback()
{
    return endWork(false);
}

int Transaction::endWork(bool commit)
{
    if (!requireConnection())
        return -1;
    // A null exception means that every open query is read ahead, so cursors can go on delivering
    // their rows after the work has ended.
    readAheadOthers(nullptr);
    backend::Error error;
    if (!(commit ? m_session->commit(error) : m_session->rollback(error))) {
        reportError(error);
        return -1;
    }
    reportSuccess(0);
    return 0;
}

int Transaction::execute(const QString &sql, const SqlValues &values)
{
    SqlStatement statement;
    // prepare() and bind() have already put their failure on this transaction, so passing on -1 is
    // enough.
    if (!statement.prepare(*this, sql) || !statement.bind(values))
        return -1;
    return statement.execute();
}

int Transaction::executeImmediate(const QString &sql)
{
    return execute(sql);
}

// Oracle's singleton select: exactly one row, or 100 for none and ORA-01422 for
// more, and in both cases the host variables keep what they held.
int Transaction::selectInto(const QString &sql, const HostVariables &into, const SqlValues &values)
{
    const sqltext::SelectInto split = sqltext::splitInto(sql);
    // Compares the number of variables, not their names, and does so before anything is sent to
    // the server. Without an INTO list this check does not apply, and assign() judges the count
    // against the columns.
    if (!split.into.isEmpty() && split.into.size() != into.size()) {
        reportError(kRuntimeError, QStringLiteral("The INTO list names %1 host variables, %2 given")
                                       .arg(split.into.size())
                                       .arg(into.size()));
        return -1;
    }
    SqlStatement statement;
    if (!statement.prepare(*this, split.sql) || !statement.bind(values))
        return -1;
    QList<backend::Datum> row;
    const int code = statement.fetchRow(row);
    if (code != 0)
        return code;
    QList<backend::Datum> another;
    // The second fetch is there to prove that no other row exists, so 100 is the good answer here.
    // The first row waits in row until then, which is why the host variables are untouched when
    // there are two rows.
    switch (statement.fetchRow(another)) {
    case 0:
        reportError(oracle::oraError(1422));
        return -1;
    case 100:
        break;
    default:
        return -1;
    }
    if (!statement.assign(row, into))
        return -1;
    // Needed after the end-of-rows fetch, so that the caller sees SQLCode 0 and one row.
    reportSuccess(1);
    return 0;
}

int Transaction::selectBlob(const QString &sql, const HostVariable &into, const SqlValues &values)
{
    // The keyword has to be replaced first, because splitInto() looks for an INTO list only behind
    // the word SELECT. "SELECTBLOB b INTO :x FROM t" becomes "SELECT b INTO :x FROM t", and
    // selectInto() then runs "SELECT b FROM t".
    return selectInto(sqltext::replaceLeadingKeyword(sql, QStringLiteral("SELECTBLOB"), QStringLiteral("SELECT")),
                      {into}, values);
}

int Transaction::updateBlob(const QString &sql, const SqlValues &values)
{
    return execute(sqltext::replaceLeadingKeyword(sql, QStringLiteral("UPDATEBLOB"), QStringLiteral("UPDATE")),
                   values);
}

Cursor Transaction::declareCursor(const QString &sql)
{
    return Cursor(*this, sql);
}

Procedure Transaction::declareProcedure(const QString &call)
{
    return Procedure(*this, call);
}

bool Transaction::commitOnDisconnect() const
{
    const QString v = dbParmValue(m_dbParm, QStringLiteral("CommitOnDisconnect")).trimmed();
    // Commits unless the value is No in upper or lower case; a missing pair, an empty value and
    // any other word all commit.
    return v.isNull() || v.compare(QLatin1StringView("No"), Qt::CaseInsensitive) != 0;
}

void Transaction::closeStatements()
{
    // A copy again, as closing a statement may take it off the list.
    const auto open = m_statements;
    for (SqlStatement *statement : open)
        statement->close();
}

void Transaction::readAheadOthers(const SqlStatement *except)
{
    // Walks the list itself, not a copy, so readAhead() must not track or untrack a statement.
    for (SqlStatement *statement : std::as_const(m_statements)) {
        if (statement != except)
            statement->readAhead();
    }
}

void Transaction::reportSuccess(long rows)
{
    m_sqlCode = 0;
    m_sqlDbCode = 0;
    m_sqlErrText.clear();
    m_sqlNRows = rows;
}

void Transaction::reportNotFound()
{
    m_sqlCode = 100;
    m_sqlDbCode = 0;
    m_sqlErrText.clear();
    m_sqlNRows = 0;
}

void Transaction::reportError(const backend::Error &error)
{
    reportError(error.code, error.text);
}

void Transaction::reportError(long dbCode, const QString &text)
{
    m_sqlCode = -1;
    m_sqlDbCode = dbCode;
    m_sqlErrText = text;
    m_sqlNRows = 0;
}

bool Transaction::requireConnection()
{
    if (isConnected())
        return true;
    reportError(kRuntimeError, QStringLiteral("Transaction not connected"));
    return false;
}

void Transaction::endOfStatement(bool succeeded)
{
    if (!m_autoCommit || !m_session)
        return;
    backend::Error error;
    if (succeeded) {
        // A commit that fails replaces the statement's success, so the caller gets -1 in SQLCode
        // although the statement itself ran.
        if (!m_session->commit(error))
            reportError(error);
    } else {
        // The failed statement's error stays what the caller sees.
        m_session->rollback(error);
    }
}

} // namespace rt

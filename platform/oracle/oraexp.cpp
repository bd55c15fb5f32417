// oraexp: the export tool of the table manager's backup. It copies a server
// file and its sequences, consistently, into a dump that a server opens as it
// opens the original (restore: copy both files back), and writes a log. A
// server naming a PostgreSQL database is dumped in PostgreSQL's archive format
// instead (restore: pg_restore --clean --if-exists into a database made ready
// with orasql --init), see pgexport.h.
//
//   oraexp userid=USER@SERVER file=DUMP log=LOG [parfile=FILE]
//          [buffer=N] [grants=Y] [indexes=Y] [rows=Y]
//
// Keys are read without regard to case, from the command line and from the
// parameter file, one "key=value" a line ('#' starts a comment). The
// account's password never stands on the command line, where every user of
// the machine can read it: it comes from the parameter file (password=…, or
// userid=USER/PASSWORD@SERVER there), which must be private to its owner, or
// else from the first line of standard input.
//
// Exit status 0 when the dump was written, 1 when the export failed (the log
// and standard error say why), 2 for arguments it cannot use.

#include "platform/base/backend.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/export.h"
#include "platform/oracle/pgexport.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace oracle;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Parameters
{
    QHash<QString, QString> values;   // by lower-case key
    QString problem;                  // why they cannot be used; empty when they can
};

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The account part of userid=USER[/PASSWORD]@SERVER; the server may be a path.
QString accountPart(const QString &userid)
{
    const qsizetype at = userid.lastIndexOf(QLatin1Char('@'));
    return at < 0 ? userid : userid.left(at);
}

// Takes one entry; the first problem is kept, and the later entries are still
// read, so that the log named after a bad entry can say what was wrong.
bool take(Parameters &p, const QString &entry, bool fromCommandLine)
{
    const auto refuse = [&p](const QString &problem) {
        if (p.problem.isEmpty())
            p.problem = problem;
        return false;
    };
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return refuse(QStringLiteral("EXP-00019: cannot read the parameter \"%1\"").arg(entry));
    const QString key = entry.left(eq).trimmed().toLower();
    const QString value = entry.mid(eq + 1).trimmed();
    static const QStringList known = {QStringLiteral("userid"),  QStringLiteral("password"), QStringLiteral("file"),
                                      QStringLiteral("log"),     QStringLiteral("parfile"),  QStringLiteral("buffer"),
                                      QStringLiteral("grants"),  QStringLiteral("indexes"),  QStringLiteral("rows")};
    if (!known.contains(key))
        return refuse(QStringLiteral("EXP-00019: unknown parameter \"%1\"").arg(key));
    if (fromCommandLine
        && (key == QLatin1String("password")
            || (key == QLatin1String("userid") && accountPart(value).contains(QLatin1Char('/')))))
        return refuse(QStringLiteral("EXP-00004: the password must not stand on the command line; "
                                     "give it in the parameter file or on standard input"));
    p.values.insert(key, value);
    return true;
}

bool readParameterFile(Parameters &p, const QString &path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                          | QFileDevice::WriteOther;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        p.problem = QStringLiteral("EXP-00000: cannot read the parameter file %1").arg(path);
        return false;
    }
    if (info.permissions() & open) {
        p.problem = QStringLiteral("EXP-00000: the parameter file %1 holds a password and must be private to its owner")
                        .arg(path);
        return false;
    }
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        take(p, line, false);
    }
    return p.problem.isEmpty();
}

Parameters readParameters(const QStringList &arguments)
{
    Parameters p;
    for (const QString &argument : arguments)
        take(p, argument, true);
    if (!p.problem.isEmpty())
        return p;
    if (p.values.contains(QStringLiteral("parfile")) && !readParameterFile(p, p.values.value(QStringLiteral("parfile"))))
        return p;
    for (const char *required : {"userid", "file", "log"}) {
        if (p.values.value(QString::fromLatin1(required)).isEmpty()) {
            p.problem = QStringLiteral("EXP-00019: %1= is missing").arg(QLatin1String(required));
            return p;
        }
    }
    for (const char *flag : {"grants", "indexes", "rows"}) {
        const QString value = p.values.value(QString::fromLatin1(flag), QStringLiteral("Y"));
        // The dump is a copy of the whole server file: it cannot leave them out.
        if (value.compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0) {
            p.problem = QStringLiteral("EXP-00019: %1=%2 is not supported; the dump always holds them")
                            .arg(QLatin1String(flag), value);
            return p;
        }
    }
    return p;
}

// The account, its password and the server out of userid (and password=).
bool logOnOf(const Parameters &p, QString &user, QString &password, QString &server)
{
    const QString full = p.values.value(QStringLiteral("userid"));
    const qsizetype at = full.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    server = full.mid(at + 1);
    const QString userid = accountPart(full);
    const qsizetype slash = userid.indexOf(QLatin1Char('/'));
    user = slash < 0 ? userid : userid.left(slash);
    password = slash < 0 ? p.values.value(QStringLiteral("password")) : userid.mid(slash + 1);
    if (password.isEmpty()) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    return !user.isEmpty() && !server.isEmpty();
}

class Log
{
public:
    explicit Log(const QString &path)
        : m_file(path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        m_stream.setDevice(&m_file);
    }
    bool isOpen() const { return m_open; }
    void line(const QString &text)
    {
        if (m_open)
            m_stream << text << '\n';
    }
    int fail(const QString &text)
    {
        err() << text << Qt::endl;
        line(text);
        line(QStringLiteral("Export terminated unsuccessfully."));
        return kFailed;
    }

private:
    QFile m_file;
    QTextStream m_stream;
    bool m_open = false;
};

int exportTo(const Parameters &p)
{
    Log log(p.values.value(QStringLiteral("log")));
    if (!log.isOpen()) {
        err() << "EXP-00000: cannot write the log " << p.values.value(QStringLiteral("log")) << Qt::endl;
        return kFailed;
    }
    log.line(QStringLiteral("Export started %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
    QString user, password, server;
    if (!logOnOf(p, user, password, server))
        return log.fail(QStringLiteral("EXP-00056: userid must name the account and the server: USER@SERVER"));
    Error error;
    QString path;
    if (!Server::resolve(server, path, error))
        return log.fail(QStringLiteral("EXP-00056: ORACLE error %1 encountered\n%2").arg(error.code).arg(error.text));
    const QString conninfo = Server::postgresConninfo(path);
    std::unique_ptr<Session> session;
    std::unique_ptr<PgConnection> postgres;
    if (conninfo.isNull())
        session = connect(path, user, password, error);
    else
        postgres = PgConnection::open(conninfo, user, password, error);
    if (!session && !postgres)
        return log.fail(QStringLiteral("EXP-00056: ORACLE error %1 encountered\n%2").arg(error.code).arg(error.text));
    log.line(QStringLiteral("Connected to %1 as %2.").arg(server, user.toUpper()));

    const QString dump = p.values.value(QStringLiteral("file"));
    QDir().mkpath(QFileInfo(dump).absolutePath());
    ExportReport report;
    const bool exported = session ? exportServer(static_cast<SqliteSession &>(*session), dump, report, error)
                                  : exportPostgres(*postgres, conninfo, user, password, dump, report, error);
    if (!exported)
        return log.fail(QStringLiteral("EXP-00008: ORACLE error %1 encountered\n%2").arg(error.code).arg(error.text));
    log.line(QStringLiteral(". exporting %1 tables to %2").arg(report.tables.size()).arg(dump));
    for (qsizetype i = 0; i < report.tables.size(); ++i)
        log.line(QStringLiteral(". . exporting table %1 %2 rows exported")
                     .arg(report.tables[i], -32)
                     .arg(report.rows[i], 10));
    log.line(QStringLiteral("Export terminated successfully without warnings."));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oraexp"));
    const Parameters parameters = readParameters(app.arguments().mid(1));
    if (!parameters.problem.isEmpty()) {
        // Where a log was named, it says why too, so the table manager can show it.
        if (const QString path = parameters.values.value(QStringLiteral("log")); !path.isEmpty())
            Log(path).fail(parameters.problem);
        else
            err() << parameters.problem << Qt::endl;
        err() << "usage: oraexp userid=USER@SERVER file=DUMP log=LOG [parfile=FILE] "
                 "[buffer=N] [grants=Y] [indexes=Y] [rows=Y]"
              << Qt::endl;
        return kUsage;
    }
    return exportTo(parameters);
}

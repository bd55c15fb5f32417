// orasql: the administrators' shell for Oracle SQL on a server file.
//
//   orasql [-S server] [-u user] [-p password-file] [--csv] [-c statement | file]
//   orasql --init FILE -u user -p password-file [--name NAME]
//   orasql --init postgresql:CONNINFO -u owner -p password-file [--name NAME]
//   orasql [-S server] -u user -p password-file --create-user NAME --new-password-file F
//   orasql [-S server] -u user -p password-file --set-password NAME --new-password-file F
//   orasql [-S server] -u user -p password-file --disable-user NAME | --enable-user NAME
//
// Without -c or a file, statements come from standard input, each ended by ';'
// or by a line holding only '/'. Passwords are read from files (first line) or
// from $EDIS_ORACLE_PASSWORD, never from the command line, where other users
// of the machine could read them. Exit status 0 only when everything succeeded.

#include "platform/base/backend.h"
#include "platform/base/gbk.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/pgserver.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"
#include "platform/oracle/sqlscript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>

namespace {

using namespace oracle;

// One stream serves the whole process: several QTextStreams on stdout would each hold their own
// buffer, and their text could come out in the wrong order. What no flush() has sent is written
// when the static is destroyed at exit, as with the lines that initServer and manageAccount print.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Qt::endl flushes, so an error shows at once, while text in out() waits for its own flush.
void report(const Error &error)
{
    err() << error.text << Qt::endl;
}

// Prints its own message before returning false, so callers only choose the exit status. An empty
// file name, as when -p is not given, selects the environment variable.
bool readSecret(const QString &file, QString &secret)
{
    if (file.isEmpty()) {
        secret = qEnvironmentVariable("EDIS_ORACLE_PASSWORD");
        if (secret.isEmpty()) {
            err() << "orasql: no password: give -p FILE or set EDIS_ORACLE_PASSWORD" << Qt::endl;
            return false;
        }
        return true;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "orasql: cannot read " << file << Qt::endl;
        return false;
    }
    // readLine() keeps the line end, so trimmed() is needed to drop it. It also strips blanks at
    // either end, so a password in a file cannot begin or end with one.
    secret = QString::fromUtf8(f.readLine()).trimmed();
    return true;
}

// Quotes inside a quoted field are doubled: the text a "b", c goes out as "a ""b"", c". Text
// without a comma, quote or line feed goes out bare.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    // The copy is needed because replace() edits in place and text is const.
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Screen width: CJK characters take two columns, as their two GBK bytes do.
qsizetype width(const QString &text)
{
    return gbk::byteLength(text);
}

// Works in two passes, since a column's width is known only when its heading and all its cells
// have been measured. Each row needs as many cells as header, and rightAligned one entry for each
// column.
void printTable(const QStringList &header, const QList<QStringList> &rows, const std::vector<bool> &rightAligned)
{
    std::vector<qsizetype> widths(size_t(header.size()));
    for (int c = 0; c < header.size(); ++c) {
        widths[size_t(c)] = width(header[c]);
        for (const QStringList &row : rows)
            widths[size_t(c)] = qMax(widths[size_t(c)], width(row[c]));
    }
    auto line = [&](const QStringList &cells, bool isHeader) {
        QStringList padded;
        for (int c = 0; c < cells.size(); ++c) {
            const QString pad(widths[size_t(c)] - width(cells[c]), QLatin1Char(' '));
            // Headings stay on the left even over numbers: in a column three wide, the heading N
            // is followed by two blanks and the value 7 has two before it.
            padded << (!isHeader && rightAligned[size_t(c)] ? pad + cells[c] : cells[c] + pad);
        }
        QString text = padded.join(QLatin1Char(' '));
        // Padding the last column, or an empty last cell, would otherwise leave blanks at the end
        // of the line.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out() << text << '\n';
    };
    line(header, true);
    QStringList rules;
    for (qsizetype w : widths)
        rules << QString(w, QLatin1Char('-'));
    out() << rules.join(QLatin1Char(' ')) << '\n';
    for (const QStringList &row : rows)
        line(row, false);
    out() << '\n' << rows.size() << (rows.size() == 1 ? " row selected." : " rows selected.") << "\n\n";
}

// Runs one statement to its end and prints only then, so a statement that fails halfway shows its
// error and none of its rows. False means the error has been reported; the caller may go on with
// the next statement.
bool runStatement(Session &session, const QString &sql, bool csv)
{
    Error error;
    std::unique_ptr<Statement> st = session.prepare(sql, error);
    if (!st) {
        report(error);
        return false;
    }
    // The shell has no way to give a bind its value, so a statement with parameters is refused
    // before its first step.
    if (!st->parameterNames().isEmpty()) {
        report(oraError(1008));
        return false;
    }
    QList<QStringList> rows;
    std::vector<bool> numeric;
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row) {
        QStringList row;
        for (int i = 0; i < st->columnCount(); ++i)
            row << backend::datumText(st->value(i));
        rows << row;
    }
    // The loop above ends both at the last row and on failure; without this test a broken result
    // would be printed as a complete one.
    if (step == Statement::Step::Failed) {
        report(st->error());
        return false;
    }
    const int columns = st->columnCount();
    // No columns means the statement was not a query. With --csv the count is left out, so that
    // standard output holds nothing but data.
    if (columns == 0) {
        if (!csv)
            out() << st->rowsAffected() << (st->rowsAffected() == 1 ? " row" : " rows") << " affected.\n";
        out().flush();
        return true;
    }
    QStringList header;
    for (int i = 0; i < columns; ++i) {
        header << st->columnName(i);
        numeric.push_back(st->columnKind(i) == ColumnKind::Number);
    }
    if (csv) {
        auto csvLine = [](const QStringList &cells) {
            QStringList fields;
            for (const QString &c : cells)
                fields << csvField(c);
            out() << fields.join(QLatin1Char(',')) << '\n';
        };
        csvLine(header);
        for (const QStringList &row : rows)
            csvLine(row);
    } else {
        printTable(header, rows, numeric);
    }
    // Flushed after each statement, so that results and the errors of later statements appear in
    // the order they happened when both streams go to one screen.
    out().flush();
    return true;
}

// Returns an exit status: 2 when the user or password is lacking and nothing was attempted, 1 when
// making or registering the server failed.
int initServer(const QString &file, const QString &user, const QString &passwordFile, const QString &name)
{
    QString password;
    if (user.isEmpty()) {
        err() << "orasql: --init needs -u USER for the first account" << Qt::endl;
        return 2;
    }
    // The password is read before anything is created, so an unreadable password file leaves no
    // half-made server behind.
    if (!readSecret(passwordFile, password))
        return 2;
    Error error;
    // a PostgreSQL database is made by its server's administrator first:
    // --init makes it ready for the system, as its owner
    const bool postgres = !Server::postgresConninfo(file).isNull();
    if (postgres ? !PgServer::initialise(Server::postgresConninfo(file), user, password, error)
                 : !Server::create(file, user, password, error)) {
        report(error);
        return 1;
    }
    // By now the server exists. If the name cannot be added, the status is 1 but the server stays;
    // nothing here takes it back.
    if (!name.isEmpty() && !Server::addToDirectory(name, file, error)) {
        report(error);
        return 1;
    }
    if (postgres)
        out() << "Database " << file << " made ready for account " << user.toUpper() << ".\n";
    else
        out() << "Server file " << file << " created with account " << user.toUpper() << ".\n";
    return 0;
}

// Relies on main having seen one of the four account options, so the last branch can take
// --set-password for granted. Returns 2 when the new password cannot be read and 1 when the
// session refuses the change.
int manageAccount(AccountSession &session, const QCommandLineParser &args)
{
    Error error;
    bool ok = false;
    // Enabling and disabling come first because they need no new password, and readSecret would
    // fail without one.
    if (args.isSet(QStringLiteral("disable-user")) || args.isSet(QStringLiteral("enable-user"))) {
        const bool enable = args.isSet(QStringLiteral("enable-user"));
        const QString user = args.value(enable ? QStringLiteral("enable-user") : QStringLiteral("disable-user"));
        ok = session.setAccountEnabled(user, enable, error);
    } else {
        QString password;
        if (!readSecret(args.value(QStringLiteral("new-password-file")), password))
            return 2;
        if (args.isSet(QStringLiteral("create-user")))
            ok = session.createAccount(args.value(QStringLiteral("create-user")), password, error);
        else
            ok = session.setAccountPassword(args.value(QStringLiteral("set-password")), password, error);
    }
    if (!ok) {
        report(error);
        return 1;
    }
    out() << "Account changed.\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orasql"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Runs Oracle SQL against an edis server file."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("S"), QStringLiteral("Server name or file (default $EDIS_SERVER, else edis)."), QStringLiteral("server")},
        {QStringLiteral("u"), QStringLiteral("Account name."), QStringLiteral("user")},
        {QStringLiteral("p"), QStringLiteral("File whose first line is the password."), QStringLiteral("password-file")},
        {QStringLiteral("c"), QStringLiteral("Run this one statement."), QStringLiteral("statement")},
        {QStringLiteral("csv"), QStringLiteral("Print results as CSV.")},
        {QStringLiteral("init"), QStringLiteral("Create a new server file with its first account."), QStringLiteral("file")},
        {QStringLiteral("name"), QStringLiteral("With --init: add the file to the server directory under this name."), QStringLiteral("name")},
        {QStringLiteral("create-user"), QStringLiteral("Create an account."), QStringLiteral("name")},
        {QStringLiteral("set-password"), QStringLiteral("Change an account's password."), QStringLiteral("name")},
        {QStringLiteral("new-password-file"), QStringLiteral("File with the new account's password."), QStringLiteral("file")},
        {QStringLiteral("disable-user"), QStringLiteral("Disable an account."), QStringLiteral("name")},
        {QStringLiteral("enable-user"), QStringLiteral("Enable an account again."), QStringLiteral("name")},
    });
    args.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A script of statements."));
    // Ends the process itself for --help or an unknown option, so the code below sees only
    // arguments that parsed.
    args.process(app);

    const QString user = args.value(QStringLiteral("u"));
    // Handled before connect(), since the server to log on to does not exist yet.
    if (args.isSet(QStringLiteral("init")))
        return initServer(args.value(QStringLiteral("init")), user, args.value(QStringLiteral("p")),
                          args.value(QStringLiteral("name")));

    QString server = args.value(QStringLiteral("S"));
    if (server.isEmpty())
        server = qEnvironmentVariable("EDIS_SERVER", QStringLiteral("edis"));
    QString password;
    if (!readSecret(args.value(QStringLiteral("p")), password))
        return 2;
    Error error;
    std::unique_ptr<Session> session = connect(server, user, password, error);
    if (!session) {
        report(error);
        return 1;
    }
    // The first option found decides and main returns from inside the loop, so -c or a script
    // given beside it is not run.
    for (const char *admin : {"create-user", "set-password", "disable-user", "enable-user"}) {
        if (args.isSet(QString::fromLatin1(admin))) {
            // Account management is an interface that a session may or may not have; a null result
            // becomes an ordinary Oracle error.
            auto *accounts = dynamic_cast<AccountSession *>(session.get());
            if (!accounts) {
                report(oraError(3001, QStringLiteral("accounts on this server")));
                return 1;
            }
            return manageAccount(*accounts, args);
        }
    }

    QList<ScriptStatement> statements;
    if (args.isSet(QStringLiteral("c"))) {
        // The text of -c goes through the same splitter as a script.
        statements = splitSqlScript(args.value(QStringLiteral("c")));
    } else {
        QFile input;
        const QStringList files = args.positionalArguments();
        // The comma expression sets the file name before open() uses it. Only the first positional
        // argument is read.
        const bool opened = files.isEmpty() ? input.open(stdin, QIODevice::ReadOnly)
                                            : (input.setFileName(files.first()), input.open(QIODevice::ReadOnly));
        if (!opened) {
            err() << "orasql: cannot read " << (files.isEmpty() ? QStringLiteral("standard input") : files.first())
                  << Qt::endl;
            return 2;
        }
        // All input is read before the first statement runs, so statements typed at a terminal
        // wait for end of input.
        statements = splitSqlScript(QString::fromUtf8(input.readAll()));
    }

    // One failure does not stop the script: the rest still runs and is committed below, but the
    // exit status becomes 1.
    bool allOk = true;
    for (const ScriptStatement &statement : statements) {
        if (!runStatement(*session, statement.text, args.isSet(QStringLiteral("csv"))))
            allOk = false;
    }
    // What a script leaves pending is committed, as a shell's clean exit does.
    if (!session->commit(error)) {
        report(error);
        allOk = false;
    }
    return allOk ? 0 : 1;
}

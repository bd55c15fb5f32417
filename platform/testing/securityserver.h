#pragma once

// For tests and benchmarks: a security server file in a temporary folder with
// the account "sentrel", the tables of db/schema/security.sql and a few staff
// accounts, and a private settings file of the library that points at it.

#include "platform/base/backend.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sqlscript.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace libsentrel::testing {

class SecurityServerFixture
{
public:
    static constexpr char kAccountPassword[] = "Sec0nd2024";

    // schemaFile: db/schema/security.sql, or empty for a server without the tables.
    explicit SecurityServerFixture(const QString &schemaFile)
    {
        path = dir.filePath(QStringLiteral("security.db"));
        settingsFile = dir.filePath(QStringLiteral("sentrel.conf"));
        ready = oracle::Server::create(path, QStringLiteral("sentrel"),
                                       QString::fromLatin1(kAccountPassword), error)
            && (schemaFile.isEmpty() || runScript(schemaFile));
        writeSettings(QString::fromLatin1(kAccountPassword));
    }

    std::unique_ptr<backend::Session> connect()
    {
        return oracle::connect(path, QStringLiteral("sentrel"), QString::fromLatin1(kAccountPassword), error);
    }

    // The script's statements, committed.
    bool runScript(const QString &file)
    {
        QFile script(file);
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error = {-1, QStringLiteral("cannot read ") + file};
            return false;
        }
        QStringList statements;
        for (const oracle::ScriptStatement &s : oracle::splitSqlScript(QString::fromUtf8(script.readAll())))
            statements << s.text;
        return run(statements);
    }

    bool run(const QStringList &statements)
    {
        const std::unique_ptr<backend::Session> session = connect();
        if (!session)
            return false;
        for (const QString &sql : statements) {
            if (!session->execute(sql, error)) {
                error.text += QStringLiteral(" in: ") + sql;
                return false;
            }
        }
        return session->commit(error);
    }

    void writeSettings(const QString &accountPassword)
    {
        QFile file(settingsFile);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("security_server = " + path.toUtf8() + "\nsecurity_account_password = "
                   + accountPassword.toUtf8() + "\ncipher_key1 = edisvault1\ncipher_key2 = edissecure\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QTemporaryDir dir;
    QString path;
    QString settingsFile;
    backend::Error error;
    bool ready = false;
};

} // namespace libsentrel::testing

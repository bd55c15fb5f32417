#pragma once

#include "db/demo/demo_database.h"
#include "platform/base/backend.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace rt {
class Transaction;
}

namespace bench {

// The year every benchmark runs on: the demo generator's department (schema,
// seed, accounts and a generated year of visits) in a server file of its own.
//
// It is built on first use and kept in the build folder beside the programs,
// under a name made of its parameters and a fingerprint of what decides its
// contents (the schema and seed scripts, the generator and the Oracle stand-in
// as built): later runs, of any benchmark, open the same file, and a change of
// any of those builds it anew. The calendar year is fixed, so that figures of
// different days are of the same rows. EDIS_BENCH_DAYS and EDIS_BENCH_PER_DAY
// make a smaller year, for profiling. Benchmarks only read it.
class DemoYear
{
public:
    struct Parameters
    {
        QDate firstDay;
        int days = 0;
        int perDay = 0;
        quint64 seed = 0;
    };

    // Builds the year when no cached one fits; a build that fails ends the
    // program with its error, leaving nothing behind.
    static const DemoYear &get();
    // The parameters of the year get() opens, known without building it.
    static Parameters chosen();
    // What the demo generator builds the year of parameters from, its
    // accounts with password.
    static demo::DemoBuild demoBuild(const Parameters &parameters, const QString &password);
    // Connects a transaction as the system's windows use one, to the server
    // named; the program ends when it cannot.
    static void connect(rt::Transaction &transaction, const QString &server, const QString &user,
                        const QString &password);

    const Parameters &parameters() const { return m_parameters; }
    QString path() const { return m_path; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    // The first second of the first day and the last second of the last one.
    QDateTime begin() const;
    QDateTime end() const;

    // A new session on the year, as the system's transactions open one.
    std::unique_ptr<backend::Session> connect() const;
    // Connects a transaction as the system's windows use one.
    void connect(rt::Transaction &transaction) const;

    DemoYear(const DemoYear &) = delete;
    DemoYear &operator=(const DemoYear &) = delete;

private:
    DemoYear();
    bool opens() const;
    void build(const QString &folder, const QString &name) const;

    Parameters m_parameters;
    QString m_user;
    QString m_password;
    QString m_path;
};

} // namespace bench

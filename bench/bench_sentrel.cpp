// The native library's calls as the host makes them: libsentrel.so loaded with
// dlopen, each call connecting to a security server file, running one operation
// and disconnecting.
//
//     build/relwithdebinfo/bench/bench_sentrel
//
// Connecting checks the security account's Argon2id digest, once a process:
// the first call of a process, which every sign-in pays, is timed in a process
// of its own for each sample (the library's loading included; target under
// 150 ms), against checking the same digest with libsodium in a fresh process.
// The calls after it find the account checked; they are timed against
// reading the same rows straight through SQLite.

#include "bench/fresh_process.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "platform/testing/securityserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sodium.h>
#include <sqlite3.h>

#include <dlfcn.h>

namespace {

using Entry = unsigned char (*)(char *, char *, char *, char *, char *);

constexpr char kServerVariable[] = "EDIS_BENCH_SECURITY_SERVER";
constexpr char kStaff[] = "0101";
constexpr char kStaffPassword[] = "Doctor1";

QString besideThisProgram(const QString &relative)
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir().filePath(relative);
}

// SENTREL_LIBRARY, else the library of the same build; loaded once a process.
Entry loadEntry()
{
    const QString path = qEnvironmentVariableIsEmpty("SENTREL_LIBRARY")
        ? besideThisProgram(QStringLiteral("../sentrel/libsentrel.so"))
        : qEnvironmentVariable("SENTREL_LIBRARY");
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        qFatal("bench: %s: %s", qPrintable(path), dlerror());
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "sentrel"));
    if (!entry)
        qFatal("bench: %s has no sentrel", qPrintable(path));
    return entry;
}

// One call as the host makes it; 1 or 0 as the library answers.
bench::Rows call(Entry entry, const char *operation, const char *serverName, const char *user, const char *text)
{
    QByteArray op(operation), s(serverName), u(user);
    char password[101] = {};
    char result[401] = {};
    qstrncpy(password, text, sizeof password);
    return bench::Rows(entry(op.data(), s.data(), u.data(), password, result));
}

bench::Rows verifyCall(Entry entry)
{
    return call(entry, "verify", "orcl", "edis", "");
}

bench::Rows loginCall(Entry entry)
{
    return call(entry, "LOGIN", "", kStaff, kStaffPassword);
}

// The security server with a stored database password and a staff account,
// made once by the program that measures; the library's settings, and the
// server's path for the baselines, are handed to the processes it starts.
struct Security
{
    libsentrel::testing::SecurityServerFixture server{
        QDir(QStringLiteral(EDIS_DB_DIR)).filePath(QStringLiteral("schema/security.sql"))};
    Entry entry = loadEntry();

    static Security &get()
    {
        static Security s;
        return s;
    }

private:
    Security()
    {
        if (!server.ready)
            qFatal("bench: the security server was not made: %s", qPrintable(server.error.text));
        qputenv("SENTREL_SETTINGS", server.settingsFile.toLocal8Bit());
        qputenv(kServerVariable, server.path.toLocal8Bit());
        const QByteArray digest = QCryptographicHash::hash(kStaffPassword, QCryptographicHash::Md5).toHex();
        if (!server.run({QStringLiteral("insert into gyzd_rsgl_zgda_dlkl (zggh, dlkl) values ('%1', '%2')")
                             .arg(QLatin1String(kStaff), QLatin1String(digest))})
            || call(entry, "PassWorD", "orcl", "edis", "Db#2026") != bench::Rows(1))
            qFatal("bench: the security server was not filled: %s", qPrintable(server.error.text));
    }
};

// The security server straight through SQLite, opened for each read as the
// library connects for each call.
class PlainServer
{
public:
    explicit PlainServer(const QByteArray &path)
    {
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("bench: %s: %s", path.constData(), sqlite3_errmsg(m_db));
        bench::addGbkCollation(m_db);
    }
    ~PlainServer() { sqlite3_close(m_db); }
    PlainServer(const PlainServer &) = delete;
    PlainServer &operator=(const PlainServer &) = delete;

    // The rows of a select of text binds, and the first column of the last one.
    bench::Rows select(const char *sql, std::initializer_list<QByteArray> binds, QByteArray *first = nullptr) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("bench: %s: %s", sql, sqlite3_errmsg(m_db));
        int n = 0;
        for (const QByteArray &b : binds)
            sqlite3_bind_text(st, ++n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        qint64 rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            if (first)
                *first = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        return bench::Rows(rows);
    }

private:
    sqlite3 *m_db = nullptr;
};

PlainServer plainServer()
{
    return PlainServer(qgetenv(kServerVariable));
}

// Connecting as the security account, by hand: its digest read from the
// server's accounts and checked against the password.
bench::Rows checkAccount()
{
    QByteArray digest;
    plainServer().select("SELECT digest FROM ora_accounts WHERE username = 'SENTREL'", {}, &digest);
    const QByteArray password(libsentrel::testing::SecurityServerFixture::kAccountPassword);
    if (sodium_init() < 0 || digest.isEmpty())
        return bench::Rows(0);
    return bench::Rows(crypto_pwhash_str_verify(digest.constData(), password.constData(), quint64(password.size())) == 0);
}

const bench::FreshProcess firstVerify(QStringLiteral("first_verify"), [] { return verifyCall(loadEntry()); });
const bench::FreshProcess firstLogin(QStringLiteral("first_login"), [] { return loginCall(loadEntry()); });
const bench::FreshProcess firstCheck(QStringLiteral("first_check"), [] { return checkAccount(); });

void firstCall(benchmark::State &state, const char *work)
{
    Security::get();
    bench::compareTimedPair(
        state, [&] { return bench::FreshProcess::run(QString::fromLatin1(work)); },
        [] { return bench::FreshProcess::run(QStringLiteral("first_check")); });
}

void BM_FirstVerifyOfProcess(benchmark::State &state)
{
    firstCall(state, "first_verify");
}
BENCHMARK(BM_FirstVerifyOfProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(15));

void BM_FirstLoginOfProcess(benchmark::State &state)
{
    firstCall(state, "first_login");
}
BENCHMARK(BM_FirstLoginOfProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(15));

void BM_Verify(benchmark::State &state)
{
    const Security &s = Security::get();
    bench::comparePair(state, [&] { return verifyCall(s.entry); }, [] {
        return plainServer().select("SELECT a003 FROM security020223", {});
    });
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(200));

void BM_Login(benchmark::State &state)
{
    const Security &s = Security::get();
    const QByteArray digest = QCryptographicHash::hash(kStaffPassword, QCryptographicHash::Md5).toHex();
    bench::comparePair(state, [&] { return loginCall(s.entry); }, [&] {
        return bench::Rows(plainServer().select("SELECT 1 FROM gyzd_rsgl_zgda_dlkl WHERE zggh = ?1 AND dlkl = ?2",
                                                {QByteArray(kStaff), digest}).count > 0);
    });
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(200));

// The stand-in's connection alone, the account already checked, against
// opening the file and reading the account's digest.
void BM_ConnectOnly(benchmark::State &state)
{
    Security &s = Security::get();
    bench::comparePair(state, [&] { return bench::Rows(s.server.connect() != nullptr); }, [] {
        return plainServer().select("SELECT digest FROM ora_accounts WHERE username = 'SENTREL'", {});
    });
}
BENCHMARK(BM_ConnectOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(200));

} // namespace

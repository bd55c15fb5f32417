// The native library's calls as the host makes them: libsentrel.so loaded with
// dlopen, each call connecting to a security server file, running one operation
// and disconnecting. Connecting checks the account's Argon2id digest, which is
// most of a call; BM_ConnectOnly shows that share.

#include "platform/base/gbk.h"
#include "platform/testing/securityserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstring>

namespace {

using Entry = unsigned char (*)(char *, char *, char *, char *, char *);

QString besideThisProgram(const QString &relative)
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir().filePath(relative);
}

// SENTREL_LIBRARY, else the library of the same build.
Entry loadEntry()
{
    const QString path = qEnvironmentVariableIsEmpty("SENTREL_LIBRARY")
        ? besideThisProgram(QStringLiteral("../sentrel/libsentrel.so"))
        : qEnvironmentVariable("SENTREL_LIBRARY");
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Entry>(dlsym(handle, "sentrel")) : nullptr;
}

struct Bench
{
    libsentrel::testing::SecurityServerFixture server{
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../db/schema/security.sql"))};
    Entry entry = loadEntry();
    char password[101] = {};
    char result[401] = {};

    bool ready(benchmark::State &state)
    {
        if (!server.ready || !entry) {
            state.SkipWithError(server.ready ? "libsentrel.so not found" : "security server not made");
            return false;
        }
        qputenv("SENTREL_SETTINGS", server.settingsFile.toLocal8Bit());
        return true;
    }

    unsigned char call(const char *operation, const char *serverName, const char *user, const char *text)
    {
        QByteArray op(operation), s(serverName), u(user);
        qstrncpy(password, text, sizeof password);
        return entry(op.data(), s.data(), u.data(), password, result);
    }
};

void BM_Verify(benchmark::State &state)
{
    Bench bench;
    if (!bench.ready(state) || !bench.call("PassWorD", "orcl", "edis", "Db#2026")) {
        state.SkipWithError("could not store the password");
        return;
    }
    for (auto _ : state) {
        if (!bench.call("verify", "orcl", "edis", ""))
            state.SkipWithError(bench.result);
    }
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond);

void BM_Login(benchmark::State &state)
{
    Bench bench;
    const QByteArray digest = QCryptographicHash::hash("Doctor1", QCryptographicHash::Md5).toHex();
    if (!bench.ready(state)
        || !bench.server.run({QStringLiteral("insert into gyzd_rsgl_zgda_dlkl (zggh, dlkl) values ('0101', '%1')")
                                  .arg(QString::fromLatin1(digest))})) {
        state.SkipWithError("could not add the staff account");
        return;
    }
    for (auto _ : state) {
        if (!bench.call("LOGIN", "", "0101", "Doctor1"))
            state.SkipWithError(bench.result);
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

void BM_ConnectOnly(benchmark::State &state)
{
    Bench bench;
    if (!bench.ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.server.connect());
}
BENCHMARK(BM_ConnectOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

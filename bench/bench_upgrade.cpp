// The program upgrade's transfers of a 50 MB program file on the embedded
// database: the upload's piecewise read, signature proof and store in one
// transaction, and the download's fetch, proof and piecewise write with the
// progress it shows after each piece. Each must stay under 3 s.
//
//     build/relwithdebinfo/bench/bench_upgrade

#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/settings/hostconfiguration.h"
#include "platform/testing/securityserver.h"
#include "zivuz/upgrade/programfilestore.h"
#include "zivuz/upgrade/programpieces.h"
#include "zivuz/upgrade/programsignature.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times both directions of the transfer against one shared fixture, which owns the database
// server, the connected host::updatetrans, the key pair, the file's bytes and their signature. The
// upload stores a new version in each iteration; the download fetches what is stored under the
// current file group. The fixture's version counter links them: while it is still 0, the download
// stores the file itself first. A failure while the fixture is set up ends the program, whereas
// one inside a loop marks that benchmark as failed.
constexpr qsizetype kFileBytes = 50 * 1024 * 1024;

namespace sig = zivuz::programsignature;

// The store on updatetrans, a 50 MB program file on disk with its signature.
struct Upgrade
{
    // The steps depend on each other: the server must be ready before updatetrans connects to its
    // path, and the signature needs both the keys and the finished bytes. The local QFile closes
    // when the constructor returns, so the file is flushed before a benchmark opens it.
    Upgrade() : server(QStringLiteral(EDIS_DB_DIR "/schema/upgrade.sql"))
    {
        if (!server.ready)
            qFatal("bench: %s", qPrintable(server.error.text));
        host::updatetrans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        host::updatetrans.setServerName(server.path);
        host::updatetrans.setLogId(QStringLiteral("sentrel"));
        host::updatetrans.setLogPass(QString::fromLatin1(libsentrel::testing::SecurityServerFixture::kAccountPassword));
        host::updatetrans.setAutoCommit(false);
        if (host::updatetrans.connect() != 0)
            qFatal("bench: %s", qPrintable(host::updatetrans.sqlErrText()));
        keys = sig::makeKeyPair();
        bytes = QByteArray(kFileBytes, '\0');
        // Marks the first byte of each 4096-byte block with the block's number cut to a char, so
        // the blocks are not all alike: offset 4096 gets 1, and offset 1048576, block 256, wraps
        // to 0.
        for (qsizetype i = 0; i < bytes.size(); i += 4096)
            bytes[i] = char(i / 4096);
        path = folder.filePath(QStringLiteral("setup.exe"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("bench: cannot write %s", qPrintable(path));
        signature = sig::sign(bytes, keys.secretKey);
    }

    libsentrel::testing::SecurityServerFixture server;
    QTemporaryDir folder;
    sig::KeyPair keys;
    QByteArray bytes;
    QString path;
    QString signature;
    // Number of the last version stored by either benchmark; 0 while nothing is stored.
    int version = 0;
};

Upgrade &upgrade()
{
    // Built on the first call, which both benchmarks make before their loop, so the setup is not
    // timed.
    static Upgrade u;
    return u;
}

void BM_Upload50MB(benchmark::State &state)
{
    Upgrade &u = upgrade();
    for (auto _ : state) {
        QByteArray read;
        // The proof runs only if the read succeeded, and on the bytes read from disk, not on the
        // copy in memory.
        if (!zivuz::readInPieces(u.path, kFileBytes, read)
            || sig::verify(read, u.signature, u.keys.publicKey) != sig::Proof::Valid)
            state.SkipWithError("the file did not read or prove");
        // The counter is padded to six digits, 1 giving 000001 and 2 giving 000002, so no
        // iteration repeats an earlier version.
        const zivuz::programfiles::Upload upload{zivuz::programfiles::kSystemName, QStringLiteral("setup.exe"),
                                                 QStringLiteral("%1").arg(++u.version, 6, 10, QLatin1Char('0')),
                                                 QStringLiteral("bench"), read, u.signature};
        QString error;
        if (!zivuz::programfiles::store(host::updatetrans, upload, error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["MB"] = double(kFileBytes) / 1024 / 1024;
}
BENCHMARK(BM_Upload50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Download50MB(benchmark::State &state)
{
    Upgrade &u = upgrade();
    // Applies when the download runs without the upload before it, as under a filter. Setting the
    // counter to 1 matches the 000001 stored here, so a later upload goes on with 000002.
    if (u.version == 0) {
        QString error;
        zivuz::programfiles::store(host::updatetrans,
                                   {zivuz::programfiles::kSystemName, QStringLiteral("setup.exe"),
                                    QStringLiteral("000001"), QStringLiteral("bench"), u.bytes, u.signature},
                                   error);
        u.version = 1;
    }
    const QString target = u.folder.filePath(QStringLiteral("fetched.exe"));
    qint64 pieces = 0;
    for (auto _ : state) {
        QByteArray source;
        host::updatetrans.selectBlob(QStringLiteral("SELECTBLOB source INTO :lb_file FROM filetable "
                                                    "WHERE filegroupid = :ls_current AND filename = 'setup.exe'"),
                                     &source, {zivuz::programfiles::kCurrent});
        if (sig::verify(source, u.signature, u.keys.publicKey) != sig::Proof::Valid)
            state.SkipWithError("the stored file did not prove");
        // The progress the window shows after each piece: its text and bar.
        QString shown;
        int bar = 0;
        // Reset in each iteration, so the counter reports the pieces of one download, not the sum
        // of all.
        pieces = 0;
        zivuz::writeInPieces(target, source, [&](qint64 i) {
            // Piece i stands for i times 32765 bytes. 1600 pieces make 52424000 bytes, 4800 short
            // of the file; 1601 make 52456765, past its end, and the check below asks only for a
            // bar of at least 100.
            shown = zivuz::megabytes(double(i) * 32765);
            bar = zivuz::progressPercent(i * 32765, kFileBytes);
            ++pieces;
            return true;
        });
        if (bar < 100 || QFile(target).size() != kFileBytes)
            state.SkipWithError("the progress or the file came short");
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_Download50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

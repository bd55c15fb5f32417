/*
 * Measures work in a child process of the same executable and reads the figures back as text.
 * run() starts the program with an option and a name; in the child, serve() finds the work under
 * that name, times it and prints the one line that parseSample() reads in the parent. The registry
 * is filled by static objects in both processes, which is why a name is enough to pass.
 */
#include "bench/fresh_process.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <map>

namespace bench {

namespace {

constexpr char kOption[] = "--bench-fresh-process";

// Created on first use, so that static FreshProcess objects in other source files can register
// whatever the order of static initialisation.
std::map<QString, Side> &registry()
{
    static std::map<QString, Side> works;
    return works;
}

// One line on standard output: rows, checksum, elapsed and processor seconds.
QByteArray sampleLine(const Run &r)
{
    // 17 significant digits bring a double back exactly. One row in a quarter of a second may read
    // "1 0 0.25 0.125".
    return QByteArray::number(r.rows.count) + ' ' + QByteArray::number(r.rows.checksum) + ' '
        + QByteArray::number(r.time.wall, 'g', 17) + ' ' + QByteArray::number(r.time.cpu, 'g', 17) + '\n';
}

std::optional<Run> parseSample(const QByteArray &line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    // Anything else the work prints to standard output ends up in this text too, and usually
    // spoils the count of four.
    if (parts.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    Run r{Rows(parts[0].toLongLong(&ok[0]), parts[1].toULongLong(&ok[1])),
          Timing{parts[2].toDouble(&ok[2]), parts[3].toDouble(&ok[3])}};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return std::nullopt;
    return r;
}

} // namespace

FreshProcess::FreshProcess(const QString &name, Side work)
{
    // A name registered twice keeps the later work.
    registry()[name] = std::move(work);
}

Run FreshProcess::run(const QString &name)
{
    QProcess p;
    // The child's messages go straight to this process's standard error; its standard output stays
    // captured for the sample.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOption), name});
    // Two minutes at most. A crash, a timeout and the exit code 2 of an unknown name all end the
    // benchmark program here.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("bench: the process for %s failed: %s", qPrintable(name), qPrintable(p.errorString()));
    const std::optional<Run> r = parseSample(p.readAllStandardOutput());
    if (!r)
        qFatal("bench: the process for %s answered no sample", qPrintable(name));
    return *r;
}

std::optional<int> FreshProcess::serve(int argc, char **argv)
{
    // No match means an ordinary start, and main goes on to its own set-up.
    if (argc != 3 || std::strcmp(argv[1], kOption) != 0)
        return std::nullopt;
    // As in the system's programs, the application object exists before the work.
    QCoreApplication app(argc, argv);
    const auto work = registry().find(QString::fromLocal8Bit(argv[2]));
    if (work == registry().end()) {
        std::fprintf(stderr, "bench: no work named %s\n", argv[2]);
        return 2;
    }
    // Started after the application object and the lookup, so neither is in the sample.
    const Stopwatch watch;
    const Rows rows = work->second();
    const Timing time = watch.elapsed();
    const QByteArray line = sampleLine(Run{rows, time});
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    return 0;
}

} // namespace bench

/*
 * Starts programs through QProcess, passing program and arguments separately: startDetached leaves
 * the child on its own, while run waits for it and collects its output and the way it ended.
 */
#include "platform/runtime/services/programrunner.h"

#include <QProcess>

namespace rt {

bool QtProgramRunner::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

ProcessResult QtProgramRunner::run(const QString &program, const QStringList &arguments,
                                   const QString &workingFolder, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.start();
    // The time-out applies to starting and to finishing separately, each with the full timeoutMs.
    result.started = process.waitForStarted(timeoutMs);
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Gives the killed process up to a second to end, so its exit status and remaining output
        // can be collected.
        process.waitForFinished(1000);
    }
    // A process killed at the time-out can count as crashed too, so check finished first.
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.finished && !result.crashed ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    return result;
}

} // namespace rt

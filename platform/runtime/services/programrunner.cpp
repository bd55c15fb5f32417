#include "platform/runtime/services/programrunner.h"

#include "platform/runtime/files.h"
#include "platform/runtime/services/services.h"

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
    result.started = process.waitForStarted(timeoutMs);
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.finished && !result.crashed ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    return result;
}

int runProgram(const QString &command, RunWindowState state)
{
    Q_UNUSED(state); // a started X11/Wayland program places its own windows
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return -1;
    const QString program = nativePath(parts.takeFirst());
    return services().programRunner().startDetached(program, parts, QString()) ? 1 : -1;
}

} // namespace rt

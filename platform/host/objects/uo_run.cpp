#include "platform/host/objects/uo_run.h"

#include "platform/runtime/files.h"

#include <QProcess>
#include <QThread>

namespace host {

uo_run::uo_run() = default;

uo_run::~uo_run()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    if (ib_destroy_after_wait)
        m_process->waitForFinished(-1);
    else {
        m_process->kill();
        m_process->waitForFinished();
    }
}

bool uo_run::uf_createprocess(const QString &appName, const QString &commandLine, bool flag)
{
    Q_UNUSED(flag);
    if (m_process && m_process->state() != QProcess::NotRunning)
        return false; // one program at a time: its exit code is still to be read
    QStringList arguments = QProcess::splitCommand(commandLine);
    QString program = appName;
    if (program.isEmpty()) {
        if (arguments.isEmpty())
            return false;
        program = arguments.takeFirst();
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(rt::nativePath(program));
    process->setArguments(arguments);
    // Nobody reads the program's output here; a pipe left full would stall it.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        il_processid = 0;
        return false;
    }
    // Nor does anybody write to it: a program that reads its input (a
    // password it was not given otherwise) sees the end at once, not a wait.
    process->closeWriteChannel();
    il_processid = process->processId();
    m_process = std::move(process);
    return true;
}

int uo_run::getexitcodeprocess(qint64 processId, quint32 &exitCode)
{
    if (!m_process || processId == 0 || processId != il_processid)
        return 0;
    // Lets the process object notice an end without an event loop.
    m_process->waitForFinished(0);
    if (m_process->state() != QProcess::NotRunning)
        exitCode = kStillActive;
    else
        exitCode = m_process->exitStatus() == QProcess::CrashExit ? 1 : quint32(m_process->exitCode());
    return 1;
}

void uo_run::sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(ulong(milliseconds));
}

} // namespace host

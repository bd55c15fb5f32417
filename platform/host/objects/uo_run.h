#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace host {

// The process runner: starts a program, lets the caller poll for its end and
// read its exit code, as the table manager's backup does. A program is given
// as a command line whose first word names it (quoted as a command line is
// quoted; backslashes allowed); it is started directly, never through a shell,
// so no text of the line can start anything else.
class uo_run
{
public:
    // What getexitcodeprocess() reports while the program still runs.
    static constexpr quint32 kStillActive = 259;

    uo_run();
    // A program still running is waited for when ib_destroy_after_wait is
    // set (its work, a dump say, is not cut off), and ended otherwise.
    ~uo_run();
    uo_run(const uo_run &) = delete;
    uo_run &operator=(const uo_run &) = delete;

    bool ib_destroy_after_wait = false;
    qint64 il_processid = 0; // the started program's process id

    // Starts the program named by appName, or when it is empty by the first
    // word of the command line, with the rest of the line as its arguments.
    // The flag (inherit handles) has no meaning here. True when it started.
    bool uf_createprocess(const QString &appName, const QString &commandLine, bool flag);
    // 1 with the exit code (kStillActive while it runs; a crashed program
    // answers 1 as its code), 0 for a process this runner did not start.
    int getexitcodeprocess(qint64 processId, quint32 &exitCode);
    // Pauses the caller for that many milliseconds.
    void sleep(int milliseconds);

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace host

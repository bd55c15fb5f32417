#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rt {

// Window state asked of a started program (Run's second argument). Honoured
// where the desktop lets a starter choose; it never changes what runs.
enum class RunWindowState { Normal, Minimized, Maximized };

struct ProcessResult
{
    bool started = false;
    bool finished = false; // false: still running at the time-out, now killed
    bool crashed = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errorOutput;
};

// Runs programs with argument lists: a program path and its arguments, never a
// shell line, so no text can change what runs beyond the program it names.
class ProgramRunner
{
public:
    virtual ~ProgramRunner() = default;
    // Starts and does not wait; true when the program started.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingFolder) = 0;
    // Starts and waits at most timeoutMs (then kills it).
    virtual ProcessResult run(const QString &program, const QStringList &arguments,
                              const QString &workingFolder, int timeoutMs) = 0;
};

class QtProgramRunner final : public ProgramRunner
{
public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder) override;
    ProcessResult run(const QString &program, const QStringList &arguments,
                      const QString &workingFolder, int timeoutMs) override;
};

} // namespace rt

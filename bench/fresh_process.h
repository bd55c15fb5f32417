#pragma once

#include "bench/paired_runs.h"

#include <QString>

#include <optional>

namespace bench {

// Work whose cost is what only the first time in a process pays (loading a
// library, the first sign-in's password check): each sample starts this
// program anew, which does the work once, times it itself and hands back
// the rows and the time. The process's start-up is not in the time.
//
// A benchmark program registers its work by name with a static object:
//
//     const bench::FreshProcess firstCall("first_call", [] { ...; return bench::Rows(1); });
class FreshProcess
{
public:
    FreshProcess(const QString &name, Side work);

    // Runs the named work in a new process of this program; a process that
    // fails ends this one with its error.
    static Run run(const QString &name);
    // For main, before anything else: when this process was started to do a
    // piece of work, does it and answers the exit code.
    static std::optional<int> serve(int argc, char **argv);
};

} // namespace bench

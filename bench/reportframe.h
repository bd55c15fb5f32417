#pragma once

#include "bench/paired_runs.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace host {
class w_main;
}

namespace bench {

// The frame the report benchmarks open their windows in, on the demo year,
// made on first use.
host::w_main &reportFrame();
// Opens the frame on sqlca as it is connected, sized as a workstation's screen.
host::w_main &openFrame();

// A hand-written query's rows stepped through, every value read; counted as a
// report's lines, the distinct values of its first column. `bind` binds the
// statement's parameters.
Rows linesOf(sqlite3 *db, const char *sql, const std::function<void(sqlite3_stmt *)> &bind);

} // namespace bench

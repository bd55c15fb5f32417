#pragma once

#include "bench/paired_runs.h"

struct sqlite3_stmt;

namespace backend {
class Statement;
}

namespace bench {

// Steps a prepared and bound statement to its last row and answers its rows:
// their number and, where asked, a checksum of their values as text (NULL as
// "~"), sorted, so that rows in another order among equal keys still agree.
// A statement that stops on an error ends the benchmark program with it: a
// side that fails must not pass for a fast one.
Rows stepRows(backend::Statement &statement, bool digest);
// The same on plain SQLite; the statement stays the caller's to finalize.
Rows stepRows(sqlite3_stmt *statement, bool digest);

} // namespace bench

#pragma once

#include "platform/oracle/clock.h"

struct sqlite3;

namespace bench {

// Texts of the connection sort as the stand-in sorts its text columns: by
// their GBK bytes. Ends the program when SQLite refuses it.
void addGbkCollation(sqlite3 *db);

// The year's file opened read-only straight through SQLite, for the baselines
// written by hand: texts sort with the GBK collation, and nothing else of the
// stand-in is there, unless its functions are asked for (the database's own
// grade, age and early-warning score among them), which also put Oracle's in
// place of SQLite's substr, instr, length and the like.
class PlainYear
{
public:
    enum class Functions { SqliteOnly, StandIn };

    explicit PlainYear(Functions functions = Functions::SqliteOnly);
    ~PlainYear();
    PlainYear(const PlainYear &) = delete;
    PlainYear &operator=(const PlainYear &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    oracle::Clock m_clock;   // the stand-in's SYSDATE, for as long as the connection
};

} // namespace bench

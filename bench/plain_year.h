#pragma once

struct sqlite3;

namespace bench {

// Texts of the connection sort as the stand-in sorts its text columns: by
// their GBK bytes. Ends the program when SQLite refuses it.
void addGbkCollation(sqlite3 *db);

// The year's file opened read-only straight through SQLite, for the baselines
// written by hand: texts sort with the GBK collation, and nothing else of the
// stand-in is there.
class PlainYear
{
public:
    PlainYear();
    ~PlainYear();
    PlainYear(const PlainYear &) = delete;
    PlainYear &operator=(const PlainYear &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace bench

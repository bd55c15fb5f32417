#pragma once

#include <QString>

namespace dw {
class DataWindow;
}

namespace zivuz {

// Saves a grid whose columns come from two joined tables: once with its own
// update settings, which must name the first table, then with the settings
// switched to the second table (its columns updatable, its keys the keys),
// and switches them back. Tables and keys are database names ("TABLE" and
// "TABLE.COLUMN", any letter case); an empty second key means a one-column
// key. The first save keeps the rows' change flags for the second, which
// clears them. True when both saves answered 1. Whatever the outcome, the
// settings are then as they came, and after a failure the rows keep their
// flags, so that the caller, who alone commits or rolls back, can roll back
// and save both tables again.
// Shows no message; saves on the grid's transaction.
bool gf_update_dw_2table(dw::DataWindow &adw_dw, const QString &as_table1, const QString &as_table1_key1,
                         const QString &as_table1_key2, const QString &as_table2, const QString &as_table2_key1,
                         const QString &as_table2_key2);

} // namespace zivuz

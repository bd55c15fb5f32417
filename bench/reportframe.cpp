/*
 * Opens the main window for benchmarks and counts the lines of hand-written queries. reportFrame()
 * connects host::sqlca before it calls openFrame(), and does both only on its first call;
 * openFrame() opens the window again each time it is called.
 */
#include "bench/reportframe.h"

#include "bench/demo_year.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"

#include <QSet>
#include <QWidget>

#include <sqlite3.h>

namespace bench {

host::w_main &reportFrame()
{
    static host::w_main *const opened = [] {
        DemoYear::get().connect(host::sqlca);
        return &openFrame();
    }();
    return *opened;
}

host::w_main &openFrame()
{
    host::gi_xtxh = 1;
    rt::openWindow(QStringLiteral("w_main"));
    host::w_main *f = host::w_main::current();
    f->widget()->resize(1440, 900);
    return *f;
}

Rows linesOf(sqlite3 *db, const char *sql, const std::function<void(sqlite3_stmt *)> &bind)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    bind(st);
    QSet<QByteArray> lines;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The set copies the text, since SQLite may reuse its buffer at the next step. First
        // columns A, A, B count as 2 lines, and NULL counts as an empty text.
        lines.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        for (int c = 1; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return Rows(lines.size());
}

} // namespace bench

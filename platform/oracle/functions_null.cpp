// NVL, NVL2, ISNULL, GREATEST and LEAST. COALESCE and NULLIF are SQLite's own,
// which already behave as Oracle's once the empty text is NULL.

#include "platform/base/gbk.h"
#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

namespace oracle::fn {

namespace {

bool isNullValue(sqlite3_value *v)
{
    return kindOf(v) == Kind::Null;
}

void nvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isNullValue(argv[0]) ? argv[1] : argv[0]);
}

void nvl2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isNullValue(argv[0]) ? argv[2] : argv[1]);
}

int compareText(sqlite3_value *a, sqlite3_value *b)
{
    const TextArg x(a);
    const TextArg y(b);
    return gbk::compareUtf8(x.data(), x.size(), y.data(), y.size());
}

// GREATEST and LEAST compare in the type of their first argument: numbers as
// numbers (a text that is no number is ORA-01722), texts and dates as text in the
// database's order. Any NULL makes the result NULL.
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv, int wanted)
{
    for (int i = 0; i < argc; ++i) {
        if (isNullValue(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    if (kindOf(argv[0]) == Kind::Number) {
        Number best;
        toNumber(argv[0], best);
        for (int i = 1; i < argc; ++i) {
            Number n;
            if (!toNumber(argv[i], n)) {
                resultInvalidNumber(ctx);
                return;
            }
            const bool better = n.isInteger && best.isInteger
                ? (wanted > 0 ? n.i > best.i : n.i < best.i)
                : (wanted > 0 ? n.toDouble() > best.toDouble() : n.toDouble() < best.toDouble());
            if (better)
                best = n;
        }
        resultNumber(ctx, best);
        return;
    }
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        const int c = compareText(argv[i], argv[best]);
        if ((wanted > 0 && c > 0) || (wanted < 0 && c < 0))
            best = i;
    }
    const TextArg text(argv[best]);
    resultTransientText(ctx, text.data(), text.size());
}

void greatest(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    extreme(ctx, argc, argv, 1);
}

void least(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    extreme(ctx, argc, argv, -1);
}

} // namespace

bool registerNullFunctions(sqlite3 *db)
{
    return defineFunction(db, "nvl", 2, nvl) && defineFunction(db, "isnull", 2, nvl)
        && defineFunction(db, "nvl2", 3, nvl2) && defineFunction(db, "greatest", -1, greatest)
        && defineFunction(db, "least", -1, least);
}

} // namespace oracle::fn

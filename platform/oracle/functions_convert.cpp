// TO_CHAR, TO_DATE and TO_NUMBER.

#include "platform/oracle/format_date.h"
#include "platform/oracle/format_number.h"
#include "platform/oracle/functions_cache.h"
#include "platform/oracle/functions_groups.h"

#include <string>

namespace oracle::fn {

namespace {

void toCharDefault(sqlite3_context *ctx, sqlite3_value *v)
{
    switch (kindOf(v)) {
    case Kind::Null:
        sqlite3_result_null(ctx);
        return;
    case Kind::Number: {
        const TextArg text(v);
        resultTransientText(ctx, text.data(), text.size());
        return;
    }
    default:
        // A DATE keeps its stored form; a text is itself.
        sqlite3_result_value(ctx, v);
        return;
    }
}

// TO_CHAR(value, picture) as text in out. False when the result is already
// set: NULL, or an error.
bool toCharText(sqlite3_context *ctx, sqlite3_value *value, sqlite3_value *picture, std::string &out)
{
    DateTime d;
    const Kind kind = kindOf(value, &d);
    if (kind == Kind::Null || kindOf(picture) == Kind::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (kind == Kind::Date) {
        const CachedModel<DateFormat> model(ctx, 1, picture);
        if (model->error()) {
            resultError(ctx, model->error());
            return false;
        }
        out = model->format(d);
        return true;
    }
    Number n;
    if (!toNumber(value, n)) {
        resultInvalidNumber(ctx);
        return false;
    }
    const CachedModel<NumberFormat> model(ctx, 1, picture);
    if (model->error()) {
        resultError(ctx, model->error());
        return false;
    }
    out = model->format(n);
    return true;
}

void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc == 1) {
        toCharDefault(ctx, argv[0]);
        return;
    }
    std::string text;
    if (toCharText(ctx, argv[0], argv[1], text))
        resultTransientText(ctx, text.data(), int(text.size()));
}

// SUBSTR(TO_CHAR(value, picture), start[, count]) in one call: the label
// pieces of the report selects, without handing the text over between two.
void toCharSubstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    std::string text;
    if (toCharText(ctx, argv[0], argv[1], text))
        resultSubstr(ctx, text.empty() ? nullptr : text.data(), int(text.size()), argv[2], argc > 3 ? argv[3] : nullptr);
}

// The DATE v reads as in the model. False when the result is already set (an error).
bool parseWith(sqlite3_context *ctx, const DateFormat &model, bool sameStatement, sqlite3_value *v, DateTime &d)
{
    if (model.error()) {
        resultError(ctx, model.error());
        return false;
    }
    const TextArg text(v);
    const auto *clock = static_cast<const Clock *>(sqlite3_user_data(ctx));
    if (const char *error = model.parse(text.data(), text.size(), clock, sameStatement, d)) {
        resultError(ctx, error);
        return false;
    }
    return true;
}

void parseWith(sqlite3_context *ctx, const DateFormat &model, bool sameStatement, sqlite3_value *v)
{
    DateTime d;
    if (parseWith(ctx, model, sameStatement, v, d))
        resultDate(ctx, d);
}

const DateFormat &storedDateForm()
{
    static const auto model = [] {
        static constexpr char kForm[] = "YYYY-MM-DD HH24:MI:SS";
        return DateFormat::compile(kForm, int(sizeof kForm) - 1);
    }();
    return *model;
}

void toDateFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const Kind kind = kindOf(argv[0]);
    if (kind == Kind::Null || (argc > 1 && kindOf(argv[1]) == Kind::Null)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (kind == Kind::Other) {
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected DATE got BLOB");
        return;
    }
    if (argc == 1) {
        // Without a model a text is read in the stored form.
        if (kind == Kind::Date)
            sqlite3_result_value(ctx, argv[0]);
        else
            parseWith(ctx, storedDateForm(), false, argv[0]);
        return;
    }
    const CachedModel<DateFormat> model(ctx, 1, argv[1]);
    parseWith(ctx, *model, true, argv[0]);
}

// TO_DATE(text, picture) + days, or − days when the fourth argument is −1, in
// one call: the date is not written out as text to be read again at once.
void toDatePlus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Kind kind = kindOf(argv[0]);
    if (kind == Kind::Null || kindOf(argv[1]) == Kind::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    if (kind == Kind::Other) {
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected DATE got BLOB");
        return;
    }
    DateTime d;
    const CachedModel<DateFormat> model(ctx, 1, argv[1]);
    if (parseWith(ctx, *model, true, argv[0], d))
        resultDatePlus(ctx, d, argv[2], sqlite3_value_int(argv[3]));
}

// TO_NUMBER's model only says how the text is laid out; group separators, the
// currency sign and blanks carry no value.
void toNumberFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (kindOf(argv[0]) == Kind::Null || (argc > 1 && kindOf(argv[1]) == Kind::Null)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number n;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        toNumber(argv[0], n);
        resultNumber(ctx, n);
        return;
    }
    const TextArg text(argv[0]);
    bool ok = false;
    if (argc == 1) {
        ok = parseNumberText(text.data(), text.size(), n);
    } else {
        std::string plain;
        for (int i = 0; i < text.size(); ++i)
            if (text.data()[i] != ',' && text.data()[i] != '$')
                plain.push_back(text.data()[i]);
        ok = parseNumberText(plain.data(), int(plain.size()), n);
    }
    if (!ok)
        resultInvalidNumber(ctx);
    else
        resultNumber(ctx, n);
}

} // namespace

bool registerConversions(sqlite3 *db, const Clock *clock)
{
    auto *user = const_cast<Clock *>(clock);
    return defineFunction(db, "to_char", 1, toChar) && defineFunction(db, "to_char", 2, toChar)
        && defineFunction(db, "to_char", 3, toChar)
        && defineFunction(db, "ora_to_char_substr", 3, toCharSubstr)
        && defineFunction(db, "ora_to_char_substr", 4, toCharSubstr)
        && defineFunction(db, "to_date", 1, toDateFunction, user)
        && defineFunction(db, "to_date", 2, toDateFunction, user)
        && defineFunction(db, "to_date", 3, toDateFunction, user)
        && defineFunction(db, "ora_to_date_plus", 4, toDatePlus, user)
        && defineFunction(db, "to_number", 1, toNumberFunction)
        && defineFunction(db, "to_number", 2, toNumberFunction)
        && defineFunction(db, "to_number", 3, toNumberFunction);
}

} // namespace oracle::fn

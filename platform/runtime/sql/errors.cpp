/*
 * Builds client-side errors from a small table and leaves other codes to oraError.
 */
#include "platform/runtime/sql/errors.h"

namespace rt {

backend::Error clientError(int code)
{
    struct Text {
        int code;
        const char *text;
    };
    static constexpr Text kTexts[] = {
        {932, "inconsistent datatypes"},
        {947, "not enough values"},
        {1001, "invalid cursor"},
        {1036, "illegal variable name/number"},
        {1455, "converting column overflows integer datatype"},
    };
    for (const Text &t : kTexts) {
        // The code is padded to five digits: 932 gives "ORA-00932: inconsistent datatypes".
        if (t.code == code)
            return {code, QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(QLatin1StringView(t.text))};
    }
    return oracle::oraError(code);
}

} // namespace rt

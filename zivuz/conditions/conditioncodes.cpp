/*
 * Holds the code lists for the bracket, operator and join of a condition line, with lookups over
 * them. Callers share the lists by constant reference. An unknown code yields an empty optional,
 * which keeps it distinct from a known code whose display is a blank.
 */
#include "zivuz/conditions/conditioncodes.h"

namespace zivuz {

const std::vector<ConditionCode> &bracketCodes()
{
    // Built on the first call, so use during static initialization elsewhere does not depend on
    // file order.
    static const std::vector<ConditionCode> codes = {
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("("), QStringLiteral("(")},
    };
    return codes;
}

const std::vector<ConditionCode> &operatorCodes()
{
    static const std::vector<ConditionCode> codes = {
        {QStringLiteral("="), QStringLiteral("等于")},
        {QStringLiteral("<"), QStringLiteral("小于")},
        {QStringLiteral(">"), QStringLiteral("大于")},
        {QStringLiteral("<="), QStringLiteral("小于或等于")},
        {QStringLiteral(">="), QStringLiteral("大于或等于")},
        {QStringLiteral("<>"), QStringLiteral("不等于")},
        {QStringLiteral("like"), QStringLiteral("模糊等于")},
        {QStringLiteral("not like"), QStringLiteral("不模糊等于")},
        {QStringLiteral("is null"), QStringLiteral("为空")},
        {QStringLiteral("is not null"), QStringLiteral("不为空")},
    };
    return codes;
}

const std::vector<ConditionCode> &joinCodes()
{
    static const std::vector<ConditionCode> codes = {
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("AND"), QStringLiteral("并且")},
        {QStringLiteral("OR"), QStringLiteral("或者")},
        {QStringLiteral(") AND"), QStringLiteral(") 并且")},
        {QStringLiteral(") OR"), QStringLiteral(") 或者")},
        {QStringLiteral(")"), QStringLiteral(")")},
    };
    return codes;
}

std::optional<QString> codeDisplay(const std::vector<ConditionCode> &codes, const QString &code)
{
    for (const ConditionCode &c : codes) {
        // The match is exact in case and blanks: "and" or ")AND" is not found.
        if (c.code == code)
            return c.display;
    }
    return std::nullopt;
}

// An unknown operator also answers true, so this does not replace a lookup in operatorCodes().
bool takesValue(const QString &op)
{
    return op != QLatin1String("is null") && op != QLatin1String("is not null");
}

int joinDepth(const QString &join)
{
    // Only the first character decides: ") OR" gives -1, "OR" or a null string 0.
    return join.startsWith(QLatin1Char(')')) ? -1 : 0;
}

} // namespace zivuz

/*
 * Supplies the three fixed records that let one window class serve three queries. Each accessor
 * builds its record in a function-local static on the first call and returns a reference to it, so
 * the reference a window stores stays valid for as long as the window lives. The tooltips are
 * joined to their icon paths by withTags(), which works on a copy of the record.
 */
#include "kelvra_report/regqueries/regqueryfamily.h"

namespace regqueries {

namespace {

// The picture texts differ only in the noun of their tooltip.
RegQueryFamily withTags(RegQueryFamily f, const char *save, const char *zdyjs, const char *filter,
                        const char *print, const char *exit)
{
    // The nouns arrive as narrow UTF-8 literals, hence fromUtf8. tagJs is not set here; it keeps
    // what the record gave it.
    f.tagSave = QStringLiteral("pic\\ico\\save.ico&") + QString::fromUtf8(save);
    f.tagZdyjs = QStringLiteral("pic\\ico\\find.ico&") + QString::fromUtf8(zdyjs);
    f.tagFilter = QStringLiteral("pic\\ico\\filter.ico&") + QString::fromUtf8(filter);
    f.tagPrint = QStringLiteral("pic\\ico\\print.ico&") + QString::fromUtf8(print);
    f.tagExit = QStringLiteral("pic\\ico\\exit.ico&") + QString::fromUtf8(exit);
    return f;
}

} // namespace

const RegQueryFamily &RegQueryFamily::triage()
{
    // The initialiser is positional: a field added or moved in the struct shifts the values here.
    // The last five braces stand for tagSave to tagExit, which withTags() fills.
    static const RegQueryFamily f = withTags(
        {QStringLiteral("急诊预检病人登记查询"), QStringLiteral("d_jzyjbrdjcx"), QStringLiteral("统计条件：按入院时间为"),
         QStringLiteral("bah_t"), QStringLiteral("jlxh"), QStringLiteral("w_jzyjbrdj"), QStringLiteral("cb_sort"), true,
         QString(), {}, {}, {}, {}, {}},
        "保存急诊预检病人登记查询信息", "自定义检索急诊预检病人登记信息", "过滤急诊预检病人登记查询信息",
        "打印急诊预检病人登记查询信息", "退出急诊预检病人登记查询");
    return f;
}

const RegQueryFamily &RegQueryFamily::entry()
{
    // hasReportGrid is false here, matching the window that passes nullptr to createControls().
    static const RegQueryFamily f = withTags(
        {QStringLiteral("急诊留抢信息登记查询"), QStringLiteral("d_jzlqxxdjcx"), QStringLiteral("统计条件：按留抢时间为"),
         QStringLiteral("bah_t"), QStringLiteral("yjjlxh"), QStringLiteral("w_jzlqxxdj"), QStringLiteral("cb_1"), false,
         QStringLiteral("&按日期检索急诊留抢登记信息"), {}, {}, {}, {}, {}},
        "保存急诊留抢信息登记查询信息", "自定义检索急诊留抢登记信息", "过滤急诊留抢登记查询信息",
        "打印急诊留抢登记查询信息", "退出急诊留抢信息登记查询");
    return f;
}

const RegQueryFamily &RegQueryFamily::departure()
{
    static const RegQueryFamily f = withTags(
        {QStringLiteral("急诊离抢信息登记查询"), QStringLiteral("d_jzlqxxdjcx0"), QStringLiteral("统计条件：按离抢时间为"),
         QStringLiteral("zyh_t"), QStringLiteral("yjjlxh"), QStringLiteral("w_jzlqxxdj0"), QStringLiteral("cb_sort"), true,
         QStringLiteral("&按日期检索急诊离抢登记信息"), {}, {}, {}, {}, {}},
        "保存急诊离抢登记查询信息", "自定义检索急诊离抢登记信息", "过滤急诊离抢登记查询信息",
        "打印急诊离抢登记查询信息", "退出急诊离抢信息登记查询");
    return f;
}

} // namespace regqueries

/*
 * Builds the fixed texts that tell the statistics windows apart. Each accessor fills a
 * function-local static on its first call and returns a reference to it, so callers share one
 * constant record that stays valid until the program ends. The records pass through two helpers:
 * family() sets the title, layouts and period line, and withTags() then adds the button texts.
 */
#include "kelvra_report/triagestats/statsfamily.h"

namespace triagestats {

namespace {

// Most picture texts differ only in the noun of their tooltip.
StatsFamily withTags(StatsFamily f, const char *save, const char *js, const char *zdyjs, const char *print,
                     const char *exit)
{
    // The icon path and the tooltip are joined by "&"; for visits() this gives
    // "pic\ico\save.ico&保存急诊预检人次分科统计信息".
    f.tagSave = QStringLiteral("pic\\ico\\save.ico&") + QString::fromUtf8(save);
    f.tagJs = QStringLiteral("pic\\ico\\find.ico&") + QString::fromUtf8(js);
    // A null text means the window has no custom retrieve, as in intervals(); tagZdyjs then stays
    // an empty string.
    if (zdyjs)
        f.tagZdyjs = QStringLiteral("pic\\ico\\find.ico&") + QString::fromUtf8(zdyjs);
    f.tagPrint = QStringLiteral("pic\\ico\\print.ico&") + QString::fromUtf8(print);
    f.tagExit = QStringLiteral("pic\\ico\\exit.ico&") + QString::fromUtf8(exit);
    return f;
}

StatsFamily family(const char *title, const char *dataObject, const char *carrier, const char *periodLine)
{
    // exitIsCancel is not set here, so a record keeps the default of true unless its accessor
    // changes it.
    StatsFamily f;
    f.title = QString::fromUtf8(title);
    f.dataObject = QString::fromUtf8(dataObject);
    f.carrier = QString::fromUtf8(carrier);
    f.periodLine = QString::fromUtf8(periodLine);
    return f;
}

} // namespace

const StatsFamily &StatsFamily::visits()
{
    static const StatsFamily f = withTags(
        family("急诊预检人次分科统计", "d_jzrcfktj", "d_jzyjbrdjcx", "统计条件：按预检时间为"),
        "保存急诊预检人次分科统计信息", "按日期检索急诊预检人次分科统计信息", "自定义检索急诊每日留抢人次分科统计信息",
        "打印急诊预检人次分科统计信息", "退出急诊预检人次分科统计");
    return f;
}

const StatsFamily &StatsFamily::intervals()
{
    // The record is const once stored, so the lambda changes exitIsCancel on a local copy before
    // the static is initialised from it.
    static const StatsFamily f = [] {
        StatsFamily f = withTags(family("急诊预检人次分时统计", "d_jzrcfstj", "", "统计条件：按预检时间为"),
                                 "保存检索急诊预检人次分时统计信息", "按日期检索急诊预检人次分时统计信息", nullptr,
                                 "打印急诊预检人次分时统计信息", "退出急诊预检人次分时统计");
        f.exitIsCancel = false;
        return f;
    }();
    return f;
}

const StatsFamily &StatsFamily::monthly()
{
    static const StatsFamily f = withTags(
        family("急诊预检日均人次分科统计", "d_jzyjrjrcfktj", "d_jzyjbrdjcx", "统计条件：按预检时间为"),
        "保存急诊预检日均人次分科统计信息", "按日期检索急诊预检日均人次分科统计信息",
        "自定义检索急诊预检日均人次分科统计信息", "打印急诊预检日均人次分科统计信息", "退出急诊预检日均人次分科统计");
    return f;
}

const StatsFamily &StatsFamily::roomDaily()
{
    static const StatsFamily f = withTags(
        family("急诊每日留抢人次分科统计", "d_jzmrlqrcfktj", "d_jzlqxxdjcx", "统计条件：按日期为"),
        "保存急诊每日留抢人次分科统计信息", "按日期检索急诊每日留抢人次分科统计信息",
        "自定义检索急诊每日留抢人次分科统计信息", "打印急诊每日留抢人次分科统计信息", "退出急诊每日留抢人次分科统计");
    return f;
}

const StatsFamily &StatsFamily::roomMonthly()
{
    static const StatsFamily f = withTags(
        family("急诊留抢日均人次分科统计", "d_jzlqrjrcfktj", "d_jzlqxxdjcx", "统计条件：按日期为"),
        "保存急诊留抢日均人次分科统计信息", "按日期检索急诊留抢日均人次分科统计信息",
        "自定义检索急诊留抢日均人次分科统计信息", "打印急诊急诊留抢日均人次分科统计信息", "退出急诊留抢日均人次分科统计");
    return f;
}

} // namespace triagestats

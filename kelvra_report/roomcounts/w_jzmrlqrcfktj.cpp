/*
 * Registers the daily variant of w_roomcount and gives it its title and period texts; the base
 * class does the retrieving.
 */
#include "kelvra_report/roomcounts/w_jzmrlqrcfktj.h"

#include "platform/runtime/windowregistry.h"

namespace roomcounts {

namespace {
const rt::WindowClass<w_jzmrlqrcfktj> registered(QStringLiteral("w_jzmrlqrcfktj"));
}

w_jzmrlqrcfktj::w_jzmrlqrcfktj()
    : w_roomcount(triagestats::StatsFamily::roomDaily())
{
    declareClass(QStringLiteral("w_jzmrlqrcfktj"));
}

QString w_jzmrlqrcfktj::titleFor(const QString &rule) const
{
    return QStringLiteral("急诊每日") + rule + QStringLiteral("人次分科统计");
}

// The dates stand as entered, without times, so both kinds of retrieve write the same period line.
QString w_jzmrlqrcfktj::beginText() const
{
    return uo_1.em_1.text();
}

QString w_jzmrlqrcfktj::endText() const
{
    return uo_1.em_2.text();
}

} // namespace roomcounts

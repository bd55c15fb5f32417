/*
 * Registers the monthly variant of w_roomcount and gives it its title and the texts of its period
 * line, while the retrieve itself runs in the base class.
 */
#include "kelvra_report/roomcounts/w_jzlqrjrcfktj.h"

#include "platform/runtime/windowregistry.h"

namespace roomcounts {

namespace {
const rt::WindowClass<w_jzlqrjrcfktj> registered(QStringLiteral("w_jzlqrjrcfktj"));
}

w_jzlqrjrcfktj::w_jzlqrjrcfktj()
    : w_roomcount(triagestats::StatsFamily::roomMonthly())
{
    declareClass(QStringLiteral("w_jzlqrjrcfktj"));
}

QString w_jzlqrjrcfktj::titleFor(const QString &rule) const
{
    return QStringLiteral("急诊") + rule + QStringLiteral("日均人次分科统计");
}

// The period of whole days shows its times.
QString w_jzlqrjrcfktj::beginText() const
{
    return uo_1.em_1.text() + QStringLiteral(" 00:00:00");
}

// Used by a retrieve by period; a custom one shows the bare date instead.
QString w_jzlqrjrcfktj::endText() const
{
    return uo_1.em_2.text() + QStringLiteral(" 23:59:59");
}

} // namespace roomcounts

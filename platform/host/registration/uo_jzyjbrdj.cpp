/*
 * Answers -1 for whatever period it is given, without looking at it.
 */
#include "platform/host/registration/uo_jzyjbrdj.h"

namespace host {

qint32 uo_jzyjbrdj::uf_auto_jzyjbrdj(const QDateTime &, const QDateTime &) const
{
    return -1;
}

} // namespace host

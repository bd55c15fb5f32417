/*
 * Creates the process's one announcer on first use, shared by every caller.
 */
#include "platform/runtime/windowannouncer.h"

namespace rt {

WindowAnnouncer &WindowAnnouncer::instance()
{
    static WindowAnnouncer announcer;
    return announcer;
}

} // namespace rt

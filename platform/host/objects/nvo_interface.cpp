/*
 * Defines the shared gnvo_interface, whose look-up ignores both arguments and answers false.
 */
#include "platform/host/objects/nvo_interface.h"

namespace host {

nvo_interface gnvo_interface;

bool nvo_interface::uf_get_zgxx(const QString &, rt::Transaction &) const
{
    return false;
}

} // namespace host

/*
 * Returns a constant, so repeated calls make no difference.
 */
#include "zivuz/functions/gf_initdatabase.h"

namespace zivuz {

bool gf_initdatabase()
{
    return true;
}

} // namespace zivuz

#include "platform/host/objects/str_zgxx.h"

namespace host {

str_zgxx zgxx;

} // namespace host

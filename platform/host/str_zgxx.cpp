#include "platform/host/str_zgxx.h"

namespace host {

str_zgxx zgxx;

} // namespace host

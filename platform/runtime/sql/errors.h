#pragma once

#include "platform/oracle/errors.h"

namespace rt {

// The Oracle errors that the client side raises itself, without asking the
// server: a host variable that cannot hold its column, too many or too few
// variables, a cursor that is not open. Each comes with Oracle's own text; any
// other code is the server's (oracle::oraError).
backend::Error clientError(int code);

} // namespace rt

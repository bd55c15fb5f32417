#pragma once

namespace zivuz {

// Kept for the host, which may call it by name at start-up: it reads and
// writes nothing and answers true, with or without a connection.
bool gf_initdatabase();

} // namespace zivuz

#pragma once

#include "platform/base/backend.h"

#include <QString>

#include <memory>

namespace oracle {

// A session for the account on a server: the server by its name in the
// server directory, or a path used as it is; a session of the stand-in on a
// server file, or on a PostgreSQL database where the entry names one. Null with the error
// (ORA-12154 an unknown server, ORA-01017 a wrong account or password …).
std::unique_ptr<backend::Session> connect(const QString &server, const QString &user,
                                          const QString &password, backend::Error &error);

} // namespace oracle

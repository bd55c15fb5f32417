#pragma once

#include <QString>

namespace backend {

// A failure of the backend, as the runtime reports it: SQLDBCode is the
// number, SQLErrText the text.
struct Error {
    int code = 0;       // the ORA number; 0 when nothing failed
    QString text;       // "ORA-00942: table or view does not exist"
    bool ok() const { return code == 0; }
};

} // namespace backend

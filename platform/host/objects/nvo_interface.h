#pragma once

#include <QString>

namespace rt {
class Transaction;
}

namespace host {

// The interface to the hospital information system. Its staff register is
// that system's, and no interface to it is installed on this machine: a
// look-up answers false and leaves zgxx as it was.
class nvo_interface
{
public:
    // Looks the staff member up by user code on the connection given
    // (histrans or sqlca); true when found, the record then in zgxx.
    bool uf_get_zgxx(const QString &userCode, rt::Transaction &transaction) const;
};

extern nvo_interface gnvo_interface;

} // namespace host

#pragma once

#include <QString>

namespace host {

// A staff member's record as the hospital system hands it to the user
// dialog's look-up by user code.
struct str_zgxx
{
    QString zgid;
    QString zggh;
    QString xm;   // name
    QString xb;   // sex
    QString srm;  // input code
    QString sql;
};

// Filled by gnvo_interface.uf_get_zgxx (nvo_interface.h).
extern str_zgxx zgxx;

} // namespace host
